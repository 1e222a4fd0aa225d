#!/bin/sh
# Opens generated HTML pages of 10 and 20 MB (or the sizes given) in plain
# QPlainTextEdit (the reference), in our editor alone and in the main window,
# each in its own process so that peak memory belongs to one of them, and
# prints the figures next to each other: first page, colouring, waits, then
# Ctrl+End, Page Down from the top and the time per keystroke typing at the
# end of the page (the median of 400 keys; QV_BENCH_KEYS sets another count),
# and the same in pages that are one line of 1 and 5 MB; then Enter at the
# top of a wrapped page of about 1M lines, and keys at the start of a line
# of 50M characters.
# Where an X server is set in DISPLAY and geany and xdotool are installed,
# geany runs beside them as a timing reference (driven from outside, each
# step timed until its window's pixels change).
# Usage: bench/editor/run.sh [build-dir] [megabytes...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-10 20}
bin="$build/bin/editor_bench"
[ -x "$bin" ] || { echo "build the editor_bench target first ($bin)"; exit 1; }
file=$(mktemp /tmp/qv-editor-bench-XXXXXX.html)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# The main window keeps its settings and files in a scratch home.
scratch=$(mktemp -d)
trap 'rm -f "$file"; rm -rf "$scratch"' EXIT
peer() {
  if [ -n "$DISPLAY" ] && command -v geany > /dev/null && command -v xdotool > /dev/null; then
    "$bin" peer "$1"
  fi
}
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
for mb in $sizes; do
  "$bin" generate "$file" "$mb"
  echo "== $(du -m "$file" | cut -f1) MB, $(wc -l < "$file") lines"
  for run in 1 2; do
    "$bin" plain "$file"
    "$bin" editor "$file"
    "$bin" window "$file"
    peer "$file"
  done
done
# Minified pages: the same markup as one line of 1 and 5 MB. Our window
# types at the line's end; the plain reference lays the whole line out at
# every key, so it types fewer keys.
for mb in 1 5; do
  "$bin" generate "$file" "$mb"
  tr -d '\n' < "$file" > "$file.line"
  mv "$file.line" "$file"
  echo "== one line of $(wc -c < "$file") bytes"
  for run in 1 2; do
    QV_BENCH_ONE_LINE=1 QV_BENCH_KEYS=${QV_BENCH_PLAIN_KEYS:-8} "$bin" plain "$file"
    QV_BENCH_ONE_LINE=1 QV_BENCH_KEYS=${QV_BENCH_KEYS:-60} "$bin" window "$file"
    peer "$file"
  done
done
# Enter at the top of a page of about 1M short lines, with word wrap on and
# (the reference of the same run) off.
"$bin" generate "$file" "${QV_BENCH_ENTER_MB:-48}"
echo "== $(wc -l < "$file") lines"
"$bin" enter "$file"
# A one-line page of 50M characters, typed at its start (every key moves
# what follows it on the line).
"$bin" generate "$file" "${QV_BENCH_LONG_MB:-48}"
tr -d '\n' < "$file" > "$file.line"
mv "$file.line" "$file"
echo "== one line of $(wc -c < "$file") bytes, typed at its start"
QV_BENCH_ONE_LINE=1 QV_BENCH_AT_START=1 QV_BENCH_KEYS=${QV_BENCH_KEYS:-60} "$bin" window "$file"
