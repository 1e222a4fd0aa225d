#!/bin/sh
# The editor as a user meets it, through the real main window on a virtual X
# server, next to Geany (where it is installed) on the same server in the same
# rounds: on generated pages of 10 and 100 MB (or the sizes given), the time
# from the start of the process to its window and to the first page of the
# file, then Ctrl+End, Ctrl+Home, Page Down from the top, Ctrl+End again and
# letters typed at the end of the page and at its start. QV_BENCH_ONE_LINE=1
# makes each page one line (the same markup without its line breaks);
# QV_BENCH_WRAP=1 turns word wrap on in both programs. Every figure ends at the last paint
# the X server saw for it (window_keys), the paint and the round trip
# included. Round 0 warms both up (the file system cache, fonts) and is not
# counted; QV_BENCH_ROUNDS sets the counted rounds (3). The figures printed
# are the medians, side by side. QV_BENCH_BEFORE names the build folder of
# an earlier version (built from git), measured in the same rounds as a third
# column, to show what a change did.
# Usage: bench/editor/window_keys.sh [build-dir] [megabytes...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-10 100}
probe="$build/bin/window_keys"
program="$build/bin/qvx10"
generator="$build/bin/editor_bench"
for f in "$probe" "$program" "$generator"; do
  [ -x "$f" ] || { echo "build $(basename "$f") first ($f)"; exit 1; }
done
command -v Xvfb > /dev/null || { echo "Xvfb is not installed"; exit 1; }
tmp=$(mktemp -d /tmp/qv-window-keys-XXXXXX)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../virtualx.sh"
start_virtual_x "$tmp"
geany=$(command -v geany || true)
# QV_BENCH_PEER=0 leaves Geany out (a page it does not open in minutes).
[ "${QV_BENCH_PEER:-1}" = 0 ] && geany=""
before=${QV_BENCH_BEFORE:+$QV_BENCH_BEFORE/bin/qvx10}
[ -z "$before" ] || [ -x "$before" ] || { echo "no program at $before"; exit 1; }
rounds=${QV_BENCH_ROUNDS:-3}
shipped_settings="$(dirname "$0")/../../data/Data/editor.dlb"
: > "$tmp/results"

# run <label> <scratch> <title part> <program and arguments...>: one start,
# its line kept under the label.
run() {
  label=$1 scratch=$2 title=$3
  shift 3
  mkdir -p "$scratch/config/gtk-3.0" "$scratch/data" "$scratch/home" "$scratch/run"
  chmod 700 "$scratch/run"
  # A caret that blinks paints by itself; Geany's is told not to (ours
  # paints less than a caret's box, which the probe does not count).
  printf '[Settings]\ngtk-cursor-blink=false\n' > "$scratch/config/gtk-3.0/settings.ini"
  if [ "${QV_BENCH_WRAP:-0}" = 1 ]; then
    mkdir -p "$scratch/data/Quorvane/Data" "$scratch/geany"
    { cat "$shipped_settings"; printf '\n[Options]\nWordWrap=1\n'; } > "$scratch/data/Quorvane/Data/editor.dlb"
    printf '[geany]\nline_wrapping=true\n' > "$scratch/geany/geany.conf"
  fi
  line=$(QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home" "$probe" "$title" -- "$@" 2>&1 | tail -1)
  case "$line" in
    shown_ms=*) [ "$round" -gt 0 ] && echo "$label $line" >> "$tmp/results" ;;
    *) echo "$label round $round failed: $line" ;;
  esac
  rm -rf "$scratch"
}

for mb in $sizes; do
  page="$tmp/page-$mb.html"
  "$generator" generate "$page" "$mb"
  if [ "${QV_BENCH_ONE_LINE:-0}" = 1 ]; then
    tr -d '\n' < "$page" > "$page.line"
    mv "$page.line" "$page"
  fi
  echo "== $(du -m "$page" | cut -f1) MB page, $(wc -l < "$page") lines: $rounds rounds${geany:+, next to Geany}"
  for round in $(seq 0 "$rounds"); do
    run "quorvane-$mb" "$tmp/q" Quorvane "$program" "$page"
    [ -n "$before" ] && run "before-$mb" "$tmp/b" Quorvane "$before" "$page"
    [ -n "$geany" ] && run "geany-$mb" "$tmp/g" Geany "$geany" -c "$tmp/g/geany" -i "$page"
  done
  rm -f "$page"
done

# median <label> <key>: the middle value of key over the label's lines.
median() {
  grep "^$1 " "$tmp/results" | sed "s/.* $2=\([-0-9.]*\).*/\1/" | sort -n \
    | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}
for mb in $sizes; do
  echo
  echo "== $mb MB page, milliseconds to the last paint (medians)"
  printf '%-22s %10s %10s %8s %10s\n' "" quorvane geany "q / g" "${before:+before}"
  for key in shown_ms page_ms ctrl_end_ms ctrl_home_ms page_down_ms ctrl_end_again_ms key_ms key_start_ms; do
    q=$(median "quorvane-$mb" "$key")
    g=-
    [ -n "$geany" ] && g=$(median "geany-$mb" "$key")
    b=
    [ -n "$before" ] && b=$(median "before-$mb" "$key")
    printf '%-22s %10s %10s %8s %10s\n' "$key" "$q" "$g" \
      "$(echo "$q $g" | awk '$1 + 0 > 0 && $2 + 0 > 0 { printf "%.2f", $1 / $2; exit } { print "-" }')" "$b"
  done
done
