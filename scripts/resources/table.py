"""snapHost's translation table: rows read from the data files, written as translation.xml.

The rows live in JSON Lines files (one JSON value per line, UTF-8) in snaphost/resources/source/:
  translation-rows.jsonl   the whole table in order, section by section
  capture-rows.jsonl       the capture editor's and the pinned-image window's rows
A line is either a row, ["KEY", "English text", "Chinese text"], or the head of a section,
{"section": "name", ...}, whose optional fields lay out the entries of its rows in the file:
  "chinese_first": true    the entry lists its Chinese text before the English one
  "indent": "\\t"           one level of indentation (four spaces unless given)
  "rows_from": "FILE"      the section's rows come first from FILE (rows only) in the same folder
JSON quotes every text, so each character of it stays exactly as written, spaces at either end
included.
"""

import json
import os
from typing import NamedTuple

TABLE_FILE = "translation-rows.jsonl"
CAPTURE_FILE = "capture-rows.jsonl"
SECTION_FIELDS = {"section", "chinese_first", "indent", "rows_from"}


class Row(NamedTuple):
    key: str
    english: str
    chinese: str
    chinese_first: bool  # the entry lists its Chinese text before the English one
    indent: str  # one level of the entry's indentation
    origin: str  # "file:line" of the row in the data files

    @property
    def capture(self):
        """Whether the row is one of the capture editor's and the pinned-image window's."""
        return self.origin.startswith(CAPTURE_FILE + ":")


class DataError(Exception):
    pass


def read_lines(path):
    """Yields (line number, JSON value) for every line of a JSON Lines file."""
    with open(path, encoding="utf-8", newline="") as data:
        for number, line in enumerate(data, 1):
            try:
                yield number, json.loads(line)
            except json.JSONDecodeError as error:
                raise DataError(f"{os.path.basename(path)}:{number}: {error}") from None


def row_of(value, origin, section):
    if not (isinstance(value, list) and len(value) == 3 and all(isinstance(t, str) for t in value)):
        raise DataError(f"{origin}: a row is three texts: key, English, Chinese")
    return Row(*value, section.get("chinese_first", False), section.get("indent", "    "), origin)


def read_rows(folder):
    """All rows of the table, in the order of its entries."""
    rows = []
    section = None
    for number, value in read_lines(os.path.join(folder, TABLE_FILE)):
        origin = f"{TABLE_FILE}:{number}"
        if isinstance(value, dict):
            if "section" not in value or not set(value) <= SECTION_FIELDS:
                raise DataError(f"{origin}: a section head has the fields {sorted(SECTION_FIELDS)}")
            section = value
            if "rows_from" in section:
                name = section["rows_from"]
                rows += [row_of(v, f"{name}:{n}", section) for n, v in read_lines(os.path.join(folder, name))]
        elif section is None:
            raise DataError(f"{origin}: a row before the first section head")
        else:
            rows.append(row_of(value, origin, section))
    return rows


def translation_xml(rows):
    """UTF-8 with a byte-order mark, CR LF line ends, one element per line."""
    lines = ['\ufeff<?xml version="1.0" encoding="UTF-8"?>', "<root>"]
    for row in rows:
        texts = [("english", row.english), ("chinese", row.chinese)]
        lines.append(f"{row.indent}<translation>")
        lines += [f"{row.indent * 2}<{name}>{text}</{name}>"
                  for name, text in [("source", row.key)] + (texts[::-1] if row.chinese_first else texts)]
        lines.append(f"{row.indent}</translation>")
    lines.append("</root>")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")
