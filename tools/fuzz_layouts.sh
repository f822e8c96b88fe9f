#!/bin/sh
# Runs the layout reader's libFuzzer target (clang, AddressSanitizer and UndefinedBehaviorSanitizer) over a corpus
# seeded with the compiled seed layouts and the benchmarks' layouts.
#   tools/fuzz_layouts.sh [SECONDS] [JOBS]      defaults: 60 seconds, 1 job
# The build lives in build/fuzz; the corpus grows in build/fuzz/sgb_corpus; crashes are written to build/fuzz/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=${1:-60}
jobs=${2:-1}

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGAME_TESTS=OFF -DGAME_SANITIZE=ON -DGAME_FUZZ=ON > "$build.configure.log"
cmake --build "$build" -j3 --target SGBReaderFuzzer sgbc

corpus="$build/sgb_corpus"
mkdir -p "$corpus"
seeds="$root/tests/extensions/fuzz/seeds"
for source in "$seeds"/*.sgbt "$root"/bench/extensions/layouts/*.sgbt; do
    [ -f "$source" ] || continue
    layouts=$(dirname "$source")
    name=$(basename "$source" .sgbt)
    ASAN_OPTIONS=detect_leaks=0 "$build/sgbc" compile "$source" -o "$corpus/seed-$name.sgbi" \
        --layouts "$layouts" --sheets "$root/art/sheets"
done

cd "$build"
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    ./tests/fuzz/SGBReaderFuzzer -max_total_time="$seconds" -max_len=65536 -jobs="$jobs" -workers="$jobs" "$corpus"
