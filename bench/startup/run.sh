#!/bin/sh
# Start-up, three ways.
# 1. From main() to the main window's first paint, and from its close to the
#    end of the program (settings written back), with an empty settings hive
#    next to one of 10 MB (or the size given): each start a process of its own,
#    three rounds alternating the two hives, the medians compared.
# 2. The first way again with data files of 100 MB each against the shipped
#    ones (they are skipped and named, so the window shows as quickly).
# 3. The program as a user starts it, measured from the outside on a virtual X
#    server of its own, next to Geany (where it is installed) on the same
#    server in the same rounds: from the start of the process to the first
#    paint of the main window, until the program is idle, and its resident
#    memory then (the empty window). QV_BENCH_ROUNDS sets the rounds (5).
# Usage: bench/startup/run.sh [build-dir] [megabytes]
set -e
build=${1:-build}
mb=${2:-10}
bin="$build/bin/startup_bench"
probe="$build/bin/window_probe"
program="$build/bin/qvx10"
[ -x "$bin" ] || { echo "build the startup_bench target first ($bin)"; exit 1; }
tmp=$(mktemp -d /tmp/qv-startup-bench-XXXXXX)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
for h in empty big; do mkdir -p "$tmp/$h/config/Oxbrin" "$tmp/$h/data" "$tmp/$h/home"; done
"$bin" generate "$tmp/empty/config/Oxbrin/registry.ini" 0
"$bin" generate "$tmp/big/config/Oxbrin/registry.ini" "$mb"
echo "== hives: empty and $(du -m "$tmp/big/config/Oxbrin/registry.ini" | cut -f1) MB ($(wc -l < "$tmp/big/config/Oxbrin/registry.ini") lines)"
export XDG_RUNTIME_DIR="$tmp/run" QV_DIALOG_LOG="$tmp/dialogs.log"
# start_once <label> <profile> <program>: one start and close of the program
# with the profile's folders, its line kept in the results under the label.
start_once() {
  line=$(QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" XDG_CONFIG_HOME="$tmp/$2/config" \
    XDG_DATA_HOME="$tmp/$2/data" HOME="$tmp/$2/home" "$3" run 2>/dev/null)
  echo "$1 $line" | tee -a "$tmp/results"
}
for round in 1 2 3; do
  for h in empty big; do start_once "$h" "$h" "$bin"; done
done
# median <file> <label> <key>: the middle value of key over the lines of label.
median() {
  grep "^$2 " "$1" | sed "s/.*$3=\([0-9.]*\).*/\1/" | sort -n \
    | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}
se=$(median "$tmp/results" empty shown_ms); sb=$(median "$tmp/results" big shown_ms)
ce=$(median "$tmp/results" empty close_ms); cb=$(median "$tmp/results" big close_ms)
echo "median start -> window: empty $se ms, $mb MB $sb ms, ratio $(echo "$sb $se" | awk '{printf "%.2f", $1 / $2}') (goal <= 1.5)"
echo "median close -> end:    empty $ce ms, $mb MB $cb ms"

# Data files far larger than such a file can be: 100 MB each of the editor
# settings, the three code-template files and the two libraries, in a copy of
# the program's folder, against a copy with the shipped ones.
for d in shipped huge; do
  mkdir -p "$tmp/$d"
  cp "$bin" "$tmp/$d/"
  cp -r "$build/bin/Data" "$tmp/$d/Data"
  [ -d "$build/bin/Help" ] && cp -r "$build/bin/Help" "$tmp/$d/Help"
done
for f in editor.dlb html.tpl css.tpl script.tpl def_html.lib css2.lib; do
  "$bin" generate "$tmp/huge/Data/$f" 100
done
echo "== data files: shipped and 100 MB each"
for round in 1 2 3; do
  for d in shipped huge; do start_once "$d" empty "$tmp/$d/startup_bench"; done
done
ds=$(median "$tmp/results" shipped shown_ms); dh=$(median "$tmp/results" huge shown_ms)
echo "median start -> window: shipped data files $ds ms, 100 MB data files $dh ms, ratio $(echo "$dh $ds" | awk '{printf "%.2f", $1 / $2}') (goal: within 1000 ms, ratio <= 1.5)"

if [ ! -x "$probe" ] || [ ! -x "$program" ] || ! command -v Xvfb > /dev/null; then
  echo "== the outside measurement needs $probe, $program and Xvfb: skipped"
  exit 0
fi
. "$(dirname "$0")/../virtualx.sh"
start_virtual_x "$tmp"
geany=$(command -v geany || true)
rounds=${QV_BENCH_ROUNDS:-5}
echo "== the empty window from the outside on Xvfb $DISPLAY, $rounds rounds${geany:+, next to Geany}"
: > "$tmp/outside"
# Round 0 warms both up (the file system cache, fonts, the root window's
# notes) and is not counted.
for round in $(seq 0 "$rounds"); do
  # Fresh settings and data for every start, as on a first start.
  fresh="$tmp/q$round"
  mkdir -p "$fresh/config" "$fresh/data" "$fresh/home"
  line=$(QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$fresh/config" XDG_DATA_HOME="$fresh/data" HOME="$fresh/home" \
    "$probe" Quorvane -- "$program" 2>/dev/null || echo failed)
  [ "$round" -gt 0 ] && echo "quorvane $line" | tee -a "$tmp/outside"
  if [ -n "$geany" ]; then
    mkdir -p "$tmp/g$round"
    line=$("$probe" Geany -- "$geany" -c "$tmp/g$round" 2>/dev/null || echo failed)
    [ "$round" -gt 0 ] && echo "geany $line" | tee -a "$tmp/outside"
  fi
done
qs=$(median "$tmp/outside" quorvane shown_ms); qi=$(median "$tmp/outside" quorvane idle_ms)
qr=$(median "$tmp/outside" quorvane rss_kib)
echo "median quorvane: window $qs ms, idle $qi ms, memory $(echo "$qr" | awk '{printf "%.1f", $1 / 1024}') MiB (goal <= 70)"
if [ -n "$geany" ]; then
  gs=$(median "$tmp/outside" geany shown_ms); gi=$(median "$tmp/outside" geany idle_ms)
  gr=$(median "$tmp/outside" geany rss_kib)
  echo "median geany:    window $gs ms, idle $gi ms, memory $(echo "$gr" | awk '{printf "%.1f", $1 / 1024}') MiB"
  echo "window quorvane / geany: $(echo "$qs $gs" | awk '{printf "%.2f", $1 / $2}') (goal <= 1.00)"
fi
