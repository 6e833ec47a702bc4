#!/usr/bin/env python3
"""The installed 32-bit snapHost folder, read back: 32-bit Windows cannot run on these machines.

snapHost.exe must be a 32-bit GUI program importing Qt5Core.dll, the engine and compkit and
carrying its embedded resources (the translation table and the capture icons); every DLL that
it, the engine, compkit and the plugins import must be in the folder or be part of Windows, so
that the folder runs on its own; the plugins, qt.conf and the language data must be in place.
Prints a line per check and exits non-zero when one fails.
"""
import os
import sys

import pefile

# DLLs that come with Windows (the system's and the API sets), which a folder never carries.
SYSTEM = {
    "advapi32.dll", "comdlg32.dll", "crypt32.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll",
    "gdi32.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll",
    "netapi32.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "opengl32.dll", "dnsapi.dll", "bcrypt.dll", "secur32.dll", "setupapi.dll", "wininet.dll",
    "d3d11.dll", "dxgi.dll", "d2d1.dll",
}

failed = 0


def check(ok, what):
    global failed
    print(("ok   " if ok else "FAIL ") + what)
    failed += not ok


def imports(pe):
    if not hasattr(pe, "DIRECTORY_ENTRY_IMPORT"):
        return []
    return [entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT]


def is_system(name):
    return name in SYSTEM or name.startswith("api-ms-win-")


def main():
    folder = sys.argv[1]
    exe = os.path.join(folder, "snapHost.exe")
    pe = pefile.PE(exe)
    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"],
          "snapHost.exe is a 32-bit program")
    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "snapHost.exe is a GUI program (no console)")
    own = imports(pe)
    for dll in ("qt5core.dll", "qt5widgets.dll", "qt5network.dll", "shotengine.dll",
                "compkit.dll"):
        check(dll in own, "snapHost.exe imports %s" % dll)
    # rcc keeps every resource's name in UTF-16, big-endian.
    data = open(exe, "rb").read()
    for name in ("translation.xml", "capture", "business"):
        check(name.encode("utf-16-be") in data, "snapHost.exe embeds the resource %r" % name)

    for relative in ("platforms/qwindows.dll", "imageformats/qsvg.dll",
                     "iconengines/qsvgicon.dll", "qt.conf", "tessdata/eng.traineddata",
                     "tessdata/chi_sim.traineddata"):
        check(os.path.isfile(os.path.join(folder, relative)), "the folder holds %s" % relative)

    present = {name.lower() for name in os.listdir(folder)}
    modules = [exe] + [os.path.join(root, name) for root, _, names in os.walk(folder)
                       for name in names if name.lower().endswith(".dll")]
    for module in sorted(modules):
        missing = [dll for dll in imports(pefile.PE(module, fast_load=False))
                   if dll not in present and not is_system(dll)]
        check(not missing, "%s finds what it imports%s" % (
            os.path.relpath(module, folder), (": not " + ", ".join(missing)) if missing else ""))
    print("snapHost's 32-bit folder: %d checks failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
