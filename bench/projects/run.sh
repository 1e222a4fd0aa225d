#!/bin/sh
# Adding files to a large project against a small one, in one run: a project
# of 1,000 images and one of 200,000 (or the sizes given), 100 adds to each
# (or QV_BENCH_ADDS) with the Images node collapsed and as many expanded.
# Next to the time per add, the parts of an add that grow with the project,
# each done once: the list's new value set in the project's INI and the file
# serialized, and the file written whole; then a refill of the tree, which
# an add no longer does. What an add costs beyond those two parts should not
# grow with the project.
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
    rest = v["add_ms"] - v["ini_ms"] - v["write_ms"]
    printf "%7d files, %4.1f MB: add %8.2f ms (expanded %8.2f) | ini rewrite %7.2f ms, file write %7.2f ms, the rest %6.2f ms | tree refill %8.2f ms\n",
           v["files"], v["bytes"] / 1048576, v["add_ms"], v["add_expanded_ms"], v["ini_ms"], v["write_ms"], rest, v["refill_ms"]
    if (NR == 1) { first = v["add_ms"]; firstrest = rest }
    last = v["add_ms"]; lastrest = rest }
  END { if (NR > 1) printf "per add, largest project over smallest: %.1fx; the rest: %.2f ms against %.2f ms\n",
                           last / first, lastrest, firstrest }'
