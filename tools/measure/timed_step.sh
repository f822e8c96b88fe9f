#!/bin/sh
# A compiler and linker launcher: runs the step under /usr/bin/time and appends one line to the log named first:
# wall seconds, user seconds, system seconds, peak resident kilobytes, the step's output file.
log=$1
shift
out=-
prev=
for arg in "$@"; do
    [ "$prev" = "-o" ] && out=$arg
    prev=$arg
done
exec /usr/bin/time -a -o "$log" -f "%e %U %S %M $out" "$@"
