#!/usr/bin/env python3
"""Runs castprobe's process cases (tests/castprobe/process_cases.json, the table of the Linux
process tests) against a Windows build of castprobe and the SDK stand-in under wine64.

Every case runs in its own folder holding castprobe.exe and the vantucore.dll it asks for (the
scripted one records every call, the shipped one nothing), and is judged by its standard output and
its call trace, byte for byte, besides its exit code: a program that never ran can still end with
the code a case expects."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

END_LIMIT = 60.0  # seconds; generous, wine starts slowly on a loaded machine
IDLE_WATCH = 1.0  # how long a run that should idle is watched for ending by itself
POLL = 0.05


def expected_trace(table, case):
    own = case.get("windows", {}).get("trace", case["trace"])
    return table["groups"][case["after"]] + own


def windows_path(path):
    # Wine's drive Z: is the root of the Unix file system.
    return "Z:" + path.replace("/", "\\")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def wait_until(done, limit):
    deadline = time.monotonic() + limit
    while not done():
        if time.monotonic() >= deadline:
            return False
        time.sleep(POLL)
    return True


def run_case(options, table, case, folder):
    shutil.copy(options.exe, folder)
    dll = options.shipped_dll if case.get("sdk") == "shipped" else options.scripted_dll
    shutil.copy(dll, folder)
    trace = os.path.join(folder, "trace")
    env = {k: v for k, v in os.environ.items() if not k.startswith("VANTU_")}
    env.update({
        # The Windows ANSI code page follows the language of the Unix locale: Western here.
        "LC_ALL": "C.UTF-8",
        "VANTU_TRACE": windows_path(trace),
        "VANTU_RESULTS": case.get("results", ""),
        "VANTU_DATA": case.get("data", ""),
    })
    lines = expected_trace(table, case)
    want_trace = "".join(line + "\n" for line in lines).encode()
    want_output = (table["usage"] if case.get("printsUsage") else "").encode()

    output = os.path.join(folder, "stdout")
    with open(output, "wb") as out, open(os.path.join(folder, "stderr"), "wb") as err:
        probe = subprocess.Popen([options.wine, os.path.join(folder, "castprobe.exe")] + case["args"],
                                 cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=err)
    problems = []
    try:
        if case.get("idles"):
            if lines and not wait_until(lambda: lines[-1].encode() + b"\n" in read(trace), END_LIMIT):
                problems.append("never wrote %r" % lines[-1])
            elif wait_until(lambda: probe.poll() is not None, IDLE_WATCH):
                problems.append("ended by itself with exit code %d" % probe.returncode)
        else:
            try:
                probe.wait(END_LIMIT)
            except subprocess.TimeoutExpired:
                problems.append("did not end")
            else:
                if probe.returncode != case["exit"]:
                    problems.append("exit code %d, expected %d" % (probe.returncode, case["exit"]))
    finally:
        if probe.poll() is None:
            probe.kill()
            probe.wait()
    if read(output) != want_output:
        problems.append("output %r, expected %r" % (read(output), want_output))
    if read(trace) != want_trace:
        problems.append("trace %r, expected %r" % (read(trace), want_trace))
    if problems:
        problems.append("wine's messages: %r" % read(os.path.join(folder, "stderr"))[-2000:])
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cases", required=True, help="process_cases.json")
    parser.add_argument("--exe", required=True, help="castprobe.exe")
    parser.add_argument("--scripted-dll", required=True, help="vantucore.dll, scripted build")
    parser.add_argument("--shipped-dll", required=True, help="vantucore.dll, shipped build")
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    options = parser.parse_args()

    with open(options.cases, encoding="utf-8") as f:
        table = json.load(f)
    failed = 0
    for case in table["cases"]:
        with tempfile.TemporaryDirectory(prefix="castprobe-wine-") as folder:
            problems = run_case(options, table, case, folder)
        print(("FAIL " if problems else "ok   ") + case["name"])
        for problem in problems:
            print("       " + problem)
        failed += bool(problems)
    print("castprobe under wine64: %d of %d cases failed" % (failed, len(table["cases"])))
    return 1 if failed or not table["cases"] else 0


if __name__ == "__main__":
    sys.exit(main())
