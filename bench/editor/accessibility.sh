#!/bin/sh
# The time per keystroke in the main window with Qt's accessibility off, on
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1), and on while a client listens as a
# screen reader does (screenreader.py: every text, caret and selection event,
# and the line at each caret move read back), on a generated page of 20 MB
# (or the size given) and on a page that is one line of 5 MB. Runs on a
# virtual X server with a D-Bus session and accessibility bus of its own;
# each setting is run three times (QV_BENCH_RUNS), in turn with the others.
# Usage: bench/editor/accessibility.sh [build-dir] [megabytes]
set -e
build=$(cd "${1:-build}" && pwd)
megabytes=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
bin="$build/bin/editor_bench"
[ -x "$bin" ] || { echo "build the editor_bench target first ($bin)"; exit 1; }
if [ -z "$QV_BENCH_SESSION" ]; then
  scratch=$(mktemp -d)
  . "$here/../virtualx.sh"
  start_virtual_x "$scratch"
  trap 'kill "$xvfb" 2> /dev/null; rm -rf "$scratch"' EXIT
  export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
  export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The session's services talk on its output: only the figures are shown.
  QV_BENCH_SESSION=1 dbus-run-session -- sh "$0" "$build" "$megabytes" > "$scratch/out" 2> "$scratch/session.log" \
    || { cat "$scratch/out" "$scratch/session.log"; exit 1; }
  grep -v "SpiRegistry" "$scratch/out"
  exit 0
fi
# Inside the session: its accessibility bus first, as a desktop starts it.
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress > /dev/null
file=$(mktemp /tmp/qv-a11y-bench-XXXXXX.html)
trap 'rm -f "$file"' EXIT
# The median key of one run in microseconds; "?" after it when accessibility
# was not as the run asked ($1: on or off).
key() { sed -n "s/.*median key *\([0-9.]*\) us.*accessibility \([a-z]*\).*/\1 \2/p" | {
  read -r us state; [ "$state" = "$1" ] && echo "$us" || echo "$us?"; }; }
# A row: the label, the fastest run (the machine is shared: its slower runs
# measure the others' work) and every run.
row() {
  label=$1; shift
  printf '  %-31s best %9s us  (runs: %s)\n' "$label" "$(printf '%s\n' "$@" | sort -n | head -1)" "$*"
}
# The three settings in turn, QV_BENCH_RUNS (3) times over.
measure() {
  off=""; on=""; listened=""
  for run in $(seq "${QV_BENCH_RUNS:-3}"); do
    off="$off $(env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$bin" window "$file" | key off)"
    on="$on $(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bin" window "$file" | key on)"
    /usr/bin/python3 "$here/screenreader.py" > "$file.reader" &
    reader=$!
    for i in $(seq 50); do grep -q listening "$file.reader" 2> /dev/null && break; sleep 0.1; done
    listened="$listened $(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bin" window "$file" | key on)"
    kill -TERM "$reader"
    wait "$reader" || true
    heard=$(sed -n 's/^screen reader //p' "$file.reader")
  done
  row "off" $off
  row "on" $on
  row "on, a screen reader listening" $listened
  echo "    (the last screen reader $heard)"
  rm -f "$file.reader"
}
"$bin" generate "$file" "$megabytes"
echo "== $(du -m "$file" | cut -f1) MB, $(wc -l < "$file") lines: median key of ${QV_BENCH_KEYS:-400}"
measure
"$bin" generate "$file" 5
tr -d '\n' < "$file" > "$file.line"
mv "$file.line" "$file"
echo "== one line of $(wc -c < "$file") bytes: median key of ${QV_BENCH_KEYS:-60}"
export QV_BENCH_ONE_LINE=1 QV_BENCH_KEYS="${QV_BENCH_KEYS:-60}"
measure
