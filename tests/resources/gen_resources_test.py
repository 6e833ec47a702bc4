#!/usr/bin/python3
"""scripts/gen-resources: its output is the committed resources byte for byte, and rows that the
table cannot carry are refused with the place they come from."""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(TOP, "snaphost", "resources")
sys.path.insert(0, os.path.join(TOP, "scripts"))

from resources import checks, table  # noqa: E402

# Files in the resource folder that the generator reads or leaves alone.
NOT_GENERATED = {"README.md", "source"}


def files_below(folder):
    found = {}
    for root, dirs, names in os.walk(folder):
        if root == folder:
            dirs[:] = [d for d in dirs if d not in NOT_GENERATED]
            names = [n for n in names if n not in NOT_GENERATED]
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as data:
                found[os.path.relpath(path, folder)] = data.read()
    return found


class Output(unittest.TestCase):
    def test_reproduces_the_committed_resources_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([os.path.join(TOP, "scripts", "gen-resources"), out],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            written = files_below(out)
        committed = files_below(RESOURCES)
        self.assertEqual(sorted(written), sorted(committed))
        for name, data in committed.items():
            self.assertTrue(written[name] == data, name)


class Rows(unittest.TestCase):
    def table_from(self, edit):
        """Reads and checks a copy of the data files, the table's file changed by edit(lines)."""
        with tempfile.TemporaryDirectory() as folder:
            for name in os.listdir(os.path.join(RESOURCES, "source")):
                shutil.copy(os.path.join(RESOURCES, "source", name), folder)
            path = os.path.join(folder, table.TABLE_FILE)
            with open(path, encoding="utf-8") as data:
                lines = data.read().splitlines()
            edit(lines)
            with open(path, "w", encoding="utf-8") as data:
                data.write("".join(line + "\n" for line in lines))
            rows = table.read_rows(folder)
        xml = table.translation_xml(rows)
        checks.check_table(rows, xml)
        return rows, xml

    def test_the_data_as_committed_passes_and_keeps_the_capture_rows_spaces(self):
        rows, xml = self.table_from(lambda lines: None)
        ends_in_space = [row for row in rows if row.chinese.endswith(" ")]
        self.assertEqual([row.capture for row in ends_in_space], [True])
        self.assertIn(f"<chinese>{ends_in_space[0].chinese}</chinese>\r\n".encode(), xml)

    def test_rows_the_table_cannot_carry_are_refused_with_their_place(self):
        ok = '["TRANS_OK", "OK", "确定"]'

        def replace(old, new):
            def edit(lines):
                lines[lines.index(old)] = new
            return edit

        cases = [  # what is wrong, the edit, what the message says
            ("a space at the end outside the capture rows", replace(ok, '["TRANS_OK", "OK ", "确定"]'),
             r"translation-rows.jsonl:\d+: 'OK ' begins or ends with a space"),
            ("a space at the start", replace(ok, '["TRANS_OK", "OK", " 确定"]'), "begins or ends with a space"),
            ("markup", replace(ok, '["TRANS_OK", "<b>OK</b>", "确定"]'), "needs escaping in XML"),
            ("an ampersand", replace(ok, '["TRANS_OK", "OK & on", "确定"]'), "needs escaping in XML"),
            ("a tab", replace(ok, '["TRANS_OK", "O\\tK", "确定"]'), "needs escaping in XML"),
            ("an empty text", replace(ok, '["TRANS_OK", "", "确定"]'), "is empty"),
            ("two texts", replace(ok, '["TRANS_OK", "OK"]'), "a row is three texts"),
            ("a number", replace(ok, '["TRANS_OK", "OK", 1]'), "a row is three texts"),
            ("not JSON", replace(ok, "TRANS_OK | OK | 确定"), r"translation-rows.jsonl:\d+: Expecting value"),
            ("a row before any section", lambda lines: lines.insert(0, ok),
             "translation-rows.jsonl:1: a row before the first section head"),
            ("a misspelt section field", replace('{"section": "search", "chinese_first": true}',
                                                 '{"section": "search", "reversed": true}'),
             "a section head has the fields"),
            ("a capture row's key again", lambda lines: lines.append('["TRANS_SCREENSHOT_PIN", "Pin", "钉"]'),
             "TRANS_SCREENSHOT_PIN is a capture row's key"),
            ("the capture rows left out",
             replace('{"section": "capture editor and pinned images", "rows_from": "capture-rows.jsonl"}',
                     '{"section": "capture editor and pinned images"}'),
             "takes no rows from capture-rows.jsonl"),
        ]
        for what, edit, message in cases:
            with self.subTest(what):
                with self.assertRaisesRegex((table.DataError, checks.CheckFailed), message):
                    self.table_from(edit)


class Compression(unittest.TestCase):
    def test_rccs_decision_must_be_clear_of_its_threshold(self):
        noise = random.Random(7)

        def saving_of(share):  # bytes that do not compress, then zeros: the share decides the saving
            data = bytes(noise.randrange(256) for _ in range(int(4000 * share))) + bytes(4000 - int(4000 * share))
            return checks.rcc_saving(data), data

        cases = {share: saving_of(share) for share in (0.05, 0.29, 0.6)}
        self.assertTrue(checks.stored_compressed("mostly zeros", cases[0.05][1]))
        self.assertFalse(checks.stored_compressed("mostly noise", cases[0.6][1]))
        saving, near = cases[0.29]
        self.assertLess(abs(saving - checks.RCC_THRESHOLD), checks.RCC_MARGIN)
        with self.assertRaisesRegex(checks.CheckFailed, f"near: rcc saves {saving} per cent"):
            checks.stored_compressed("near", near)


if __name__ == "__main__":
    unittest.main()
