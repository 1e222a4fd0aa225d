#!/usr/bin/env bash
# Builds the lexing benchmark, writes a ~10 MB HTML corpus and prints the
# lexing throughput of the HTML master parser next to the line-split floor.
#   bench/highlight/run.sh [megabytes, default 10] [repetitions, default 5]
# The build goes to $QV_BUILD_DIR (default build/, always optimised: a
# Release build unless that tree was configured otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
mb=${1:-10}
reps=${2:-5}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QV_BUILD_TYPE:-Release} >/dev/null
fi
cmake --build "$build" --target highlight_corpus highlight_lexbench >/dev/null
corpus="$build/bench/highlight-corpus-${mb}MB.html"
mkdir -p "$(dirname "$corpus")"
[ -f "$corpus" ] || "$build/bin/highlight_corpus" "$corpus" "$mb"
grep -m1 -o 'CMAKE_BUILD_TYPE:STRING=.*' "$build/CMakeCache.txt" || true
"$build/bin/highlight_lexbench" "$corpus" "$reps"
