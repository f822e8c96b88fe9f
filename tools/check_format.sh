#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from .clang-format. With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list() { git ls-files -z '*.cpp' '*.h'; }
else
    list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0; }
fi
if [ "${1:-}" = --fix ]; then
    list | xargs -0 -P "$(nproc)" -n 40 "$format" -i
    exit 0
fi
if ! list | xargs -0 -P "$(nproc)" -n 40 "$format" --dry-run -Werror --ferror-limit=1 2>/tmp/check_format.$$; then
    grep -o '^[^:]*\.\(cpp\|h\):' /tmp/check_format.$$ | sort -u | sed 's/:$/: differs from .clang-format/' >&2
    rm -f /tmp/check_format.$$
    echo "check_format: run tools/check_format.sh --fix" >&2
    exit 1
fi
rm -f /tmp/check_format.$$
