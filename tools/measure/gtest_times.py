#!/usr/bin/env python3
"""Measures every GoogleTest test of a test executable, one test group at a time, a few groups at once, and writes
the cost table CMake reads to give CTest one test a GoogleTest test.

    tools/measure/gtest_times.py run EXE [--jobs N] [--out DIR] [--filter F]   run the groups, reports into DIR
    tools/measure/gtest_times.py report DIR [--table FILE]                      the times, and the cost table
    tools/measure/gtest_times.py check EXE TABLE                                 every test the table names exists

A group is a GoogleTest test suite (a parameterised one with its prefix). Each group runs in its own process with
--gtest_output=json; the process's CPU seconds come from its own rusage. Run it with the test environment of
cmake/GameTargets.cmake (GAME_BUNDLE_DIR, GAME_EXECUTABLE, ...), under nice.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys
import time


def list_tests(exe, extra_filter):
    command = [exe, "--gtest_list_tests"] + ([f"--gtest_filter={extra_filter}"] if extra_filter else [])
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    groups = {}
    group = None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            group = line.split()[0].rstrip(".")
            groups[group] = []
        elif group is not None:
            groups[group].append(line.split()[0])
    return groups


def run_group(exe, group, out_dir):
    safe = re.sub(r"[^A-Za-z0-9_]", "_", group)
    report = out_dir / f"{safe}.json"
    started = time.monotonic()
    with open(out_dir / f"{safe}.log", "w") as log:
        process = subprocess.Popen([exe, f"--gtest_filter={group}.*", f"--gtest_output=json:{report}"],
                                   stdout=log, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - started
    cpu = usage.ru_utime + usage.ru_stime
    (out_dir / f"{safe}.cpu").write_text(f"{group} {cpu:.1f} {wall:.1f} {os.waitstatus_to_exitcode(status)}\n")
    return group, cpu, wall, os.waitstatus_to_exitcode(status)


def run(args):
    out_dir = pathlib.Path(args.out).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    args.exe = str(pathlib.Path(args.exe).resolve())
    groups = list_tests(args.exe, args.filter)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_group, args.exe, group, out_dir) for group in groups]
        for future in concurrent.futures.as_completed(futures):
            group, cpu, wall, status = future.result()
            print(f"{cpu:8.1f} s CPU {wall:8.1f} s  {group}{'' if status == 0 else f' (status {status})'}",
                  flush=True)
    return 0


def read_cases(out_dir):
    cases = []
    for report_file in sorted(out_dir.glob("*.json")):
        try:
            data = json.loads(report_file.read_text())
        except (OSError, ValueError):
            continue
        for suite in data.get("testsuites", []):
            for case in suite.get("testsuite", []):
                seconds = float(str(case.get("time", "0s")).rstrip("s") or 0)
                cases.append((seconds, f"{suite['name']}.{case['name']}"))
    return cases


def read_cpu(out_dir):
    groups = {}
    for cpu_file in out_dir.glob("*.cpu"):
        group, cpu, wall, status = cpu_file.read_text().split()
        groups[group] = (float(cpu), float(wall), int(status))
    return groups


def report(args):
    out_dir = pathlib.Path(args.dir).resolve()
    cases = read_cases(out_dir)
    groups = read_cpu(out_dir)
    total_cpu = sum(g[0] for g in groups.values())
    total_wall = sum(g[1] for g in groups.values())
    print(f"groups: {len(groups)}, CPU {total_cpu:.0f} s, wall {total_wall:.0f} s; tests: {len(cases)}, "
          f"{sum(c[0] for c in cases):.0f} s")
    print("groups by CPU:")
    for group, (cpu, wall, status) in sorted(groups.items(), key=lambda g: -g[1][0])[:15]:
        print(f"  {cpu:8.1f} s CPU {wall:8.1f} s  {group}{'' if status == 0 else f' (status {status})'}")
    print("longest tests (wall):")
    for seconds, name in sorted(cases, reverse=True)[:15]:
        print(f"  {seconds:8.1f} s  {name}")
    if args.table:
        write_table(pathlib.Path(args.table), cases, args.min_seconds)
    return 0


def write_table(table, cases, min_seconds):
    """One line a test worth a CTest test of its own: its full name and its seconds; the rest share one entry."""
    lines = [f"{name} {seconds:.1f}" for seconds, name in sorted(cases, reverse=True) if seconds >= min_seconds]
    header = ("# Measured seconds of the longest GoogleTest tests (tools/measure/gtest_times.py), longest first:\n"
              "# each line becomes a CTest test of its own with this COST; every other test runs in the rest.\n")
    table.write_text(header + "\n".join(lines) + "\n")
    print(f"{table}: {len(lines)} tests")


def check(args):
    """A table line naming no test would give CTest a test that runs nothing and passes."""
    groups = list_tests(args.exe, "")
    names = {f"{group}.{test}" for group, tests in groups.items() for test in tests}
    stale = []
    for line in pathlib.Path(args.table).read_text().splitlines():
        if line.strip() and not line.startswith("#") and line.split()[0] not in names:
            stale.append(line.split()[0])
    for name in stale:
        print(f"{args.table}: no such test: {name}")
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="action", required=True)
    run_parser = sub.add_parser("run")
    run_parser.add_argument("exe")
    run_parser.add_argument("--jobs", type=int, default=3)
    run_parser.add_argument("--out", default="build/measure/gtest-times")
    run_parser.add_argument("--filter", default="")
    report_parser = sub.add_parser("report")
    report_parser.add_argument("dir")
    report_parser.add_argument("--table", default="")
    report_parser.add_argument("--min-seconds", type=float, default=1.0)
    check_parser = sub.add_parser("check")
    check_parser.add_argument("exe")
    check_parser.add_argument("table")
    args = parser.parse_args()
    return {"run": run, "report": report, "check": check}[args.action](args)


if __name__ == "__main__":
    sys.exit(main())
