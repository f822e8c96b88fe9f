#!/usr/bin/env python3
"""Measures a cold ./test: the CPU time and peak memory of every compile and link step, the time of every CTest test
and GoogleTest test, and the phases ./test prints.

    tools/measure/measure.py run [--build DIR] [--cores N]   a cold ./test (compiler cache off) into DIR, then report
    tools/measure/measure.py report [--build DIR]            the report of an earlier run

--cores N pins the run to the first N cores (taskset), as on a smaller machine. The run keeps its records in DIR:
steps.log (one line a step: wall, user and system seconds, peak kilobytes, output), test.log (./test's output)
and gtest/ (GoogleTest's JSON reports).
"""
import argparse
import collections
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIMIT_CPU = 60.0
LIMIT_KB = 1.5 * 1024 * 1024


def run(build, cores):
    shutil.rmtree(build, ignore_errors=True)
    build.mkdir(parents=True)
    steps = build / "steps.log"
    steps.write_text("")
    timer = ROOT / "tools/measure/timed_step.sh"
    launcher = f"{timer};{steps}"
    env = dict(os.environ, CCACHE_DISABLE="1", GAME_TEST_BUILD=str(build),
               GTEST_OUTPUT=f"json:{build / 'gtest'}/",
               GAME_CMAKE_ARGS=f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher} -DCMAKE_C_COMPILER_LAUNCHER={launcher} "
                               f"-DCMAKE_CXX_LINKER_LAUNCHER={launcher}")
    command = [str(ROOT / "test")]
    if cores:
        command = ["taskset", "-c", f"0-{cores - 1}"] + command
    with open(build / "test.log", "w") as log:
        status = subprocess.run(command, cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT).returncode
    print(f"measure: ./test ended with status {status}")
    report(build)
    return status


def read_steps(build):
    steps = []
    for line in (build / "steps.log").read_text().splitlines():
        parts = line.split(maxsplit=4)
        if len(parts) == 5 and re.match(r"^[\d.]+$", parts[0]):
            wall, user, system, kb, output = parts
            steps.append((float(user) + float(system), float(wall), int(kb), output))
    return steps


def target_of(output):
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    return match.group(1) if match else os.path.basename(output)


def report_steps(steps):
    total = sum(step[0] for step in steps)
    print(f"compile and link steps: {len(steps)}, CPU {total:.0f} s")
    by_target = collections.Counter()
    for cpu, _, _, output in steps:
        by_target[target_of(output)] += cpu
    print("CPU by target:")
    for target, cpu in by_target.most_common(15):
        print(f"  {cpu:8.0f} s  {target}")
    print("longest steps (CPU s, peak MB):")
    for cpu, _, kb, output in sorted(steps, reverse=True)[:15]:
        print(f"  {cpu:7.1f} {kb / 1024:7.0f}  {output}")
    print("largest steps (peak MB, CPU s):")
    for cpu, _, kb, output in sorted(steps, key=lambda step: -step[2])[:5]:
        print(f"  {kb / 1024:7.0f} {cpu:7.1f}  {output}")
    over = [step for step in steps if step[0] > LIMIT_CPU or step[2] > LIMIT_KB]
    print(f"steps over {LIMIT_CPU:.0f} s of CPU or {LIMIT_KB / 1024 / 1024:.1f} GB: {len(over)}")
    for cpu, _, kb, output in over:
        print(f"  {cpu:7.1f} s {kb / 1024:7.0f} MB  {output}")


def report_tests(build):
    log = (build / "test.log").read_text(errors="replace") if (build / "test.log").exists() else ""
    tests = re.findall(r"Test\s+#\d+: (\S+) \.+\**\s*(\w+)\s+([\d.]+) sec", log)
    if tests:
        print(f"CTest tests: {len(tests)}, {sum(float(t[2]) for t in tests):.0f} s in all")
        for name, result, seconds in sorted(tests, key=lambda t: -float(t[2]))[:15]:
            print(f"  {float(seconds):7.1f} s  {name} ({result})")
    cases = []
    for report_file in sorted((build / "gtest").glob("*.json")):
        try:
            data = json.loads(report_file.read_text())
        except (OSError, ValueError):
            continue
        suite_name = re.sub(r"(_\d+)?\.json$", "", report_file.name)
        for suite in data.get("testsuites", []):
            for case in suite.get("testsuite", []):
                seconds = float(str(case.get("time", "0s")).rstrip("s") or 0)
                cases.append((seconds, f"{suite_name}: {suite['name']}.{case['name']}"))
    if cases:
        by_suite = collections.Counter()
        for seconds, name in cases:
            by_suite[name.split(":")[0]] += seconds
        print(f"GoogleTest tests: {len(cases)}, {sum(c[0] for c in cases):.0f} s in all; by executable:")
        for suite, seconds in by_suite.most_common():
            print(f"  {seconds:8.0f} s  {suite}")
        print("longest GoogleTest tests:")
        for seconds, name in sorted(cases, reverse=True)[:20]:
            print(f"  {seconds:7.1f} s  {name}")
    phases = re.findall(r"^test: (set-up.*)$", log, re.M)
    if phases:
        print(f"phases: {phases[-1]}")


def report(build):
    if (build / "steps.log").exists():
        report_steps(read_steps(build))
    report_tests(build)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("action", choices=["run", "report"])
    parser.add_argument("--build", default=str(ROOT / "build/measure"))
    parser.add_argument("--cores", type=int, default=0)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    if args.action == "run":
        return run(build, args.cores)
    report(build)
    return 0


if __name__ == "__main__":
    sys.exit(main())
