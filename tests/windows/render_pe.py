#!/usr/bin/env python3
"""Reads render.rc's resources back from a PE that carries them and checks each fact the product
ships with: icon group 107, the version block (language 2052) and the application manifest."""

import sys
import xml.etree.ElementTree as ElementTree

import pefile

CHINESE_PRC = 0x0804
ICON_GROUP = 107
MANIFEST_ID = 1
STRINGS = {
    "FileVersion": "1.0.0.1",
    "ProductVersion": "1.0.0.1",
    "OriginalFilename": "render.exe",
    "InternalName": "cef_render.exe",
}
ASM = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
SUPPORTED_OS = {
    "Windows Vista": "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
    "Windows 7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "Windows 8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "Windows 8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "Windows 10": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


class Check:
    def __init__(self):
        self.failures = []

    def that(self, fact, holds):
        print(("ok   " if holds else "FAIL ") + fact)
        if not holds:
            self.failures.append(fact)


def resources(pe, type_id):
    """{(name or id, language): data} of one resource type."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != type_id:
            continue
        for entry in kind.directory.entries:
            key = entry.id if entry.id is not None else str(entry.name)
            for language in entry.directory.entries:
                data = language.data.struct
                found[(key, language.id)] = pe.get_data(data.OffsetToData, data.Size)
    return found


def check_icon(check, pe):
    groups = resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    check.that("icon group 107 in language 0x0804", (ICON_GROUP, CHINESE_PRC) in groups)
    group = groups.get((ICON_GROUP, CHINESE_PRC), b"")
    count = int.from_bytes(group[4:6], "little") if len(group) >= 6 else 0
    icons = {key for key, _ in resources(pe, pefile.RESOURCE_TYPE["RT_ICON"])}
    members = [int.from_bytes(group[6 + 14 * k + 12:6 + 14 * k + 14], "little") for k in range(count)]
    check.that("icon group 107 names images that the file holds",
               count > 0 and all(m in icons for m in members))


def check_version(check, pe):
    versions = resources(pe, pefile.RESOURCE_TYPE["RT_VERSION"])
    check.that("version resource in language 0x0804", any(lang == CHINESE_PRC for _, lang in versions))
    tables = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                tables[table.LangID.decode()] = {k.decode(): v.decode() for k, v in table.entries.items()}
    check.that("string block 080404b0", "080404b0" in tables)
    for name, value in STRINGS.items():
        got = tables.get("080404b0", {}).get(name)
        check.that("%s is %r (is %r)" % (name, value, got), got == value)
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    check.that("fixed file and product version 1.0.0.1",
               fixed is not None and (fixed.FileVersionMS, fixed.FileVersionLS,
                                      fixed.ProductVersionMS, fixed.ProductVersionLS)
               == (0x10000, 0x1, 0x10000, 0x1))


def check_manifest(check, pe):
    manifests = resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    text = next((data for (key, _), data in manifests.items() if key == MANIFEST_ID), None)
    check.that("application manifest (id 1)", text is not None)
    try:
        root = ElementTree.fromstring(text or b"<none/>")
    except ElementTree.ParseError:
        root = ElementTree.Element("unreadable")
    levels = [e.get("level") for e in root.iter(ASM3 + "requestedExecutionLevel")]
    check.that("execution level asInvoker", levels == ["asInvoker"])
    common_controls = [e.get("version") for e in root.iter(ASM + "assemblyIdentity")
                       if e.get("name") == "Microsoft.Windows.Common-Controls"]
    check.that("depends on Common-Controls 6.0.0.0", common_controls == ["6.0.0.0"])
    supported = {e.get("Id") for e in root.iter(COMPAT + "supportedOS")}
    for system, guid in SUPPORTED_OS.items():
        check.that("declares support for " + system, guid in supported)


def main():
    if len(sys.argv) != 2:
        print("usage: render_pe.py FILE.exe")
        return 2
    pe = pefile.PE(sys.argv[1])
    check = Check()
    check.that("32-bit x86 program",
               pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"])
    check.that("Windows GUI subsystem",
               pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])
    check_icon(check, pe)
    check_version(check, pe)
    check_manifest(check, pe)
    print("render's resources: %d facts failed" % len(check.failures))
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
