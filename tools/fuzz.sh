#!/usr/bin/env bash
# Runs each libFuzzer target over a corpus grown from its committed seeds (tests/fuzz/seeds/<target>/), printing its
# execution rate.
#   tools/fuzz.sh [--smoke] [--build DIR] [SECONDS] [TARGET...]
# SECONDS per target (default 60); --smoke runs 5 seconds per target over a scratch copy of the seeds (./test uses
# it). A finding stops the run with status 1 and leaves the input in <build>/findings/.
# --build DIR runs the targets of a build configured with -DGAME_FUZZ=ON (./test's own sanitizer build, where g++
# compiles the libraries once for the tests and the targets: libFuzzer drives them, guided by the distinct log lines
# each input makes). Without it the targets are built with clang-14 in build/fuzz, with its coverage instrumentation
# through every library, for longer runs. The libraries build with clang-14 there, which does not let a lambda
# capture a structured binding: copy the binding into a named variable first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=
smoke=0
if [ "${1:-}" = "--smoke" ]; then
    smoke=1
    shift
fi
if [ "${1:-}" = "--build" ]; then
    build=$(cd "$2" && pwd)
    shift 2
fi
seconds=60
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
[ $smoke = 1 ] && [ "$seconds" = 60 ] && seconds=5
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in "$root"/tests/fuzz/seeds/*/; do
        targets+=("$(basename "$dir")")
    done
fi

if [ -z "$build" ]; then
    if ! command -v clang++-14 >/dev/null; then
        echo "fuzz: clang++-14 is not installed (tools/setup.sh installs it)" >&2
        exit 1
    fi
    build="$root/build/fuzz"
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    mkdir -p "$build"
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGAME_TESTS=OFF -DGAME_SANITIZE=ON -DGAME_FUZZ=ON > "$build.configure.log"
    cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-3}" --target "${targets[@]}" > "$build.build.log" ||
        { tail -30 "$build.build.log" >&2; exit 1; }
fi

findings="$build/findings"
mkdir -p "$findings" "$build/fuzzlogs"

# Runs one target and leaves its one-line result in fuzzlogs/<target>.result (status 1 on a finding).
run_target() {
    local target=$1 corpus log
    if [ $smoke = 1 ]; then
        corpus=$(mktemp -d)
    else
        corpus="$build/corpus/$target"
        mkdir -p "$corpus"
    fi
    log="$build/fuzzlogs/$target.log"
    if ASAN_OPTIONS=detect_stack_use_after_return=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" "$build/tests/fuzz/$target" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$corpus" "$root/tests/fuzz/seeds/$target" > "$log" 2>&1; then
        local runs rate
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s (${rate:-?}/s), no finding" > "$log.result"
    else
        { echo "fuzz: $target: FINDING (see $log and $findings/)"
          grep -m 5 -E "ERROR|runtime error|SUMMARY" "$log" || true; } > "$log.result"
    fi
    [ $smoke = 1 ] && rm -rf "$corpus"
    return 0
}

# The targets run side by side, one per core (each runs on one thread).
parallel=${FUZZ_JOBS:-$(nproc)}
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n
    done
    run_target "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
    result="$build/fuzzlogs/$target.log.result"
    if [ ! -f "$result" ]; then
        echo "fuzz: $target: no result" >&2
        status=1
    elif grep -q FINDING "$result"; then
        cat "$result" >&2
        status=1
    else
        cat "$result"
    fi
    rm -f "$result"
done
exit $status
