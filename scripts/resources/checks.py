"""Checks on the generated resources, run before anything is written, and their inventory.

The checks hold for any contents: pictures that differ, entries that rcc compresses or stores
clearly (rcc compresses with zlib level 9 and keeps the compressed form only where it saves at
least 70 per cent, counting the 4-byte length in front of the stream; a margin on both sides
keeps another zlib build deciding the same way), texts that the table can carry as they are.
The numbers the program relies on are stated in tests/resources/ (resources_test.cpp, its
totals in inventory.h); the inventory printed here is what those tests compare.
"""

import re
import zlib

from . import table

RCC_LEVEL, RCC_THRESHOLD, RCC_MARGIN = 9, 70, 5


class CheckFailed(Exception):
    pass


def rcc_saving(data):
    compressed = len(zlib.compress(data, RCC_LEVEL)) + 4
    return int(100.0 * (len(data) - compressed) / len(data))


def stored_compressed(name, data):
    """Whether rcc stores the entry compressed; fails where the saving is near the threshold."""
    saving = rcc_saving(data)
    if abs(saving - RCC_THRESHOLD) < RCC_MARGIN:
        raise CheckFailed(f"{name}: rcc saves {saving} per cent, too close to {RCC_THRESHOLD}")
    return saving >= RCC_THRESHOLD


def check_images(images):
    if len(set(images.values())) != len(images):
        raise CheckFailed("two pictures are identical")
    for name, data in images.items():
        stored_compressed(name, data)


def check_table(rows, xml):
    for row in rows:
        for text in (row.key, row.english, row.chinese):
            if not text or re.search(r"[&<>\r\n\t]", text):
                raise CheckFailed(f"{row.origin}: {text!r} is empty or needs escaping in XML")
            # The capture rows are exactly as the programs expect them, spaces included.
            if text != text.strip() and not row.capture:
                raise CheckFailed(f"{row.origin}: {text!r} begins or ends with a space")
    capture_keys = {row.key for row in rows if row.capture}
    if not capture_keys:
        raise CheckFailed(f"{table.TABLE_FILE} takes no rows from {table.CAPTURE_FILE}")
    for row in rows:
        if row.key in capture_keys and not row.capture:
            raise CheckFailed(f"{row.origin}: {row.key} is a capture row's key")
    if not stored_compressed("translation.xml", xml):
        raise CheckFailed("rcc would store the translation table uncompressed")


def inventory(images, rows, xml):
    """The counts the C++ test states, as lines to print."""
    kinds = {}
    for name in images:
        folder, kind = name.rsplit("/", 1)[0], name.rsplit(".", 1)[1]
        kinds.setdefault(folder, {}).setdefault(kind, 0)
        kinds[folder][kind] += 1
    lines = [f"{len(images)} pictures:"]
    lines += [f"  {folder:<44} " + ", ".join(f"{n} {kind}" for kind, n in sorted(counts.items()))
              for folder, counts in sorted(kinds.items())]
    compressed = sorted(name for name, data in images.items() if stored_compressed(name, data))
    lines.append(f"  stored compressed ({len(compressed)}): " + " ".join(compressed))

    plain = re.compile(r"[A-Z]+(_[A-Z]+)*")
    occurrences = {}
    for row in rows:
        occurrences[row.key] = occurrences.get(row.key, 0) + 1
    repeated = ", ".join(f"{key} {n}" for key, n in sorted(occurrences.items()) if n > 1)
    well_formed = [row.key for row in rows if plain.fullmatch(row.key)]
    prefixed = {prefix: sum(key.startswith(prefix) for key in well_formed) for prefix in ("TRANS_", "TRNAS_")}
    same = sum(row.english == row.chinese for row in rows)
    markers = {m: sum(m in row.english or m in row.chinese for row in rows) for m in ("%1", "%s")}
    lines += [
        f"translation table: {len(xml)} bytes, {len(rows)} entries "
        f"({sum(row.chinese_first for row in rows)} with the Chinese text first), {len(occurrences)} distinct keys",
        f"  keys more than once: {repeated}",
        f"  keys: {len(well_formed)} plain ({prefixed['TRANS_']} TRANS_, {prefixed['TRNAS_']} TRNAS_), "
        f"{len(rows) - len(well_formed)} other",
        f"  texts: {same} entries the same in both languages, "
        + ", ".join(f"{n} with {m}" for m, n in markers.items()),
    ]
    return lines
