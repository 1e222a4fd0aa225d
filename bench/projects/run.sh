#!/bin/sh
# Adding files to a large project against a small one, in one run: a project
# of 1,000 images and one of 200,000 (or the sizes given), 100 adds to each
# (or QV_BENCH_ADDS) with the Images node collapsed and as many expanded.
# Next to the time per add: the page faults per add (every add builds the
# whole file anew in fresh memory, and where a fault is dear, as in a virtual
# machine, they take most of its time), the file written whole once, which
# every add does, and the tree refilled once, which an add no longer does.
# Usage: bench/projects/run.sh [build-dir] [files...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-1000 200000}
bin="$build/bin/project_bench"
[ -x "$bin" ] || { echo "build the project_bench target first ($bin)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp" XDG_DATA_HOME="$tmp" HOME="$tmp"
"$bin" "${QV_BENCH_ADDS:-100}" $sizes | awk '
  { for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    printf "%7d files, %4.1f MB: add %8.2f ms (expanded %8.2f), %6d page faults | file written once %7.2f ms | tree refilled %8.2f ms\n",
           v["files"], v["bytes"] / 1048576, v["add_ms"], v["add_expanded_ms"], v["faults"], v["write_ms"], v["refill_ms"]
    if (NR == 1) { first = v["add_ms"]; firstn = v["files"] }
    last = v["add_ms"]; lastn = v["files"] }
  END { if (NR > 1) printf "time per add, %d files against %d: %.1fx\n", lastn, firstn, last / first }'
