#!/bin/sh
# The memory of the whole program with its main window, measured from the
# outside on a virtual X server of its own once the program has gone idle:
# the empty window, then generated pages of 1, 10 and 100 MB (or the sizes
# given), and the growth per MB of text over the empty window. Next to each,
# a plain process holding the page as one QString and, where it is
# installed, Geany with the same file on the same server.
# Usage: bench/memory/run.sh [build-dir] [megabytes...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-1 10 100}
program="$build/bin/qvx10"
probe="$build/bin/window_probe"
plain="$build/bin/memory_bench"
gen="$build/bin/editor_bench"
for b in "$program" "$probe" "$plain" "$gen"; do
  [ -x "$b" ] || { echo "build qvx10, window_probe, memory_bench and editor_bench first ($b)"; exit 1; }
done
command -v Xvfb > /dev/null || { echo "Xvfb is needed"; exit 1; }
tmp=$(mktemp -d /tmp/qv-memory-bench-XXXXXX)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run" QV_DIALOG_LOG="$tmp/dialogs.log"
. "$(dirname "$0")/../virtualx.sh"
start_virtual_x "$tmp"
geany=$(command -v geany || true)

# mib <probe line>: its resident memory in MiB.
mib() { echo "$1" | sed -n 's/.*rss_kib=\([0-9]*\).*/\1/p' | awk '{ printf "%.1f", $1 / 1024 }'; }
# ours|geany <file or nothing>: the probe's line for that program.
ours() {
  fresh=$(mktemp -d "$tmp/q-XXXXXX")
  QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$fresh" XDG_DATA_HOME="$fresh" HOME="$fresh" \
    "$probe" --timeout-ms 180000 Quorvane -- "$program" "$@" 2>/dev/null || echo failed
}
peer() {
  [ -n "$geany" ] || return 0
  "$probe" --timeout-ms 180000 Geany -- "$geany" -c "$(mktemp -d "$tmp/g-XXXXXX")" "$@" 2>/dev/null || echo failed
}

ours > /dev/null # warms the file system cache and the server up
: > "$tmp/empty.txt"
q0=$(mib "$(ours)")
p0=$("$plain" qstring "$tmp/empty.txt" | sed -n 's/.*rss_kib=\([0-9]*\).*/\1/p' | awk '{ printf "%.1f", $1 / 1024 }')
g0=$(mib "$(peer)")
printf "%-14s quorvane %7s MiB | QString %7s MiB | geany %7s MiB\n" "empty window" "$q0" "$p0" "${g0:--}"
for mb in $sizes; do
  page="$tmp/page-$mb.html"
  "$gen" generate "$page" "$mb"
  size=$(wc -c < "$page")
  q=$(mib "$(ours "$page")")
  p=$("$plain" qstring "$page" | sed -n 's/.*rss_kib=\([0-9]*\).*/\1/p' | awk '{ printf "%.1f", $1 / 1024 }')
  g=$(mib "$(peer "$page")")
  grow() { [ -n "$1" ] && [ -n "$2" ] && echo "$1 $2 $size" | awk '{ printf "%.2f", ($1 - $2) / ($3 / 1048576) }'; }
  printf "%-14s quorvane %7s MiB | QString %7s MiB | geany %7s MiB\n" \
    "$(echo "$size" | awk '{ printf "%.1f MB page", $1 / 1048576 }')" "$q" "$p" "${g:--}"
  printf "%-14s quorvane %7s      | QString %7s      | geany %7s      (MiB per MB of text over the empty window)\n" \
    "  growth" "$(grow "$q" "$q0")" "$(grow "$p" "$p0")" "$(grow "$g" "$g0" || true)"
done
echo "goals: the 10 MB page at most 120 MiB, growth at most 2 MiB per MB, the empty window at most 70 MiB"
