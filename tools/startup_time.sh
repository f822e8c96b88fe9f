#!/usr/bin/env bash
# Seconds from the game's window opening to its welcome screen, on fresh data, RUNS times (default 3), in a window on
# DISPLAY (an Xvfb display, say). Prints one figure a run: the window's first sight (polled with xwininfo) and the
# log's "screen: push CUniverseJoinPopup", both timed from the start of the process.
#
#   DISPLAY=:57 tools/startup_time.sh [RUNS]     (GAME_BUILD=build/run by default)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${GAME_BUILD:-build/run}"
RUNS="${1:-3}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
for run in $(seq 1 "$RUNS"); do
  home="$WORK/home$run"
  mkdir -p "$home"
  start=$(date +%s.%N)
  XDG_DATA_HOME="$home" "$BUILD/game" --data "$BUILD/bundle" --window --frames 2000 2>&1 |
    while IFS= read -r line; do echo "$(date +%s.%N) $line"; done > "$WORK/log$run.txt" &
  game=$!
  window=""
  while [ -z "$window" ] && kill -0 "$game" 2>/dev/null; do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Kelo'; then window=$(date +%s.%N); fi
    sleep 0.02
  done
  while kill -0 "$game" 2>/dev/null && ! grep -q "push CUniverseJoinPopup" "$WORK/log$run.txt"; do sleep 0.05; done
  welcome=$(awk '/push CUniverseJoinPopup/ {print $1; exit}' "$WORK/log$run.txt")
  wait "$game" || true
  awk -v s="$start" -v w="$window" -v c="$welcome" \
    'BEGIN { printf "run %d: window %.2f s, welcome %.2f s, window to welcome %.2f s\n", '"$run"', w - s, c - s, c - w }'
done
