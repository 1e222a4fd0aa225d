#!/bin/sh
# A large page named at start-up next to the same page opened through
# Files > Open from a window already up, alternating in the same rounds, each
# start a process of its own with fresh settings (open_bench): the main
# window's first paint, how long the window is kept from taking events by
# the Open command, and the first paint of the page's text. Round 0 warms the
# file system cache and is not counted; QV_BENCH_ROUNDS sets the counted
# rounds (5). Prints the medians and the machine's load.
# Usage: bench/startup/open_page.sh [build-dir] [megabytes]
set -e
build=${1:-build}
mb=${2:-100}
bin="$build/bin/open_bench"
generator="$build/bin/editor_bench"
for f in "$bin" "$generator"; do
  [ -x "$f" ] || { echo "build $(basename "$f") first ($f)"; exit 1; }
done
tmp=$(mktemp -d /tmp/qv-open-page-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
page="$tmp/page.html"
"$generator" generate "$page" "$mb"
rounds=${QV_BENCH_ROUNDS:-5}
echo "== $(du -m "$page" | cut -f1) MB page, $rounds rounds; load: $(uptime | sed 's/.*load average: //')"
: > "$tmp/results"
for round in $(seq 0 "$rounds"); do
  for mode in startup open; do
    fresh="$tmp/$mode$round"
    mkdir -p "$fresh/config" "$fresh/data" "$fresh/home" "$fresh/run"
    chmod 700 "$fresh/run"
    line=$(QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" XDG_CONFIG_HOME="$fresh/config" \
      XDG_DATA_HOME="$fresh/data" HOME="$fresh/home" XDG_RUNTIME_DIR="$fresh/run" \
      "$bin" "$mode" "$page" 2>/dev/null || echo failed)
    [ "$round" -gt 0 ] && echo "$mode $line" >> "$tmp/results"
    rm -rf "$fresh"
  done
done
grep failed "$tmp/results" || true
# median <label> <key>: the middle value of key over the label's lines.
median() {
  grep "^$1 .*$2=" "$tmp/results" | sed "s/.* $2=\([-0-9.]*\).*/\1/" | sort -n \
    | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}
echo "milliseconds (medians)       start-up   Files > Open"
printf '%-28s %9s %14s\n' "main window shown" "$(median startup shown_ms)" "$(median open shown_ms)"
printf '%-28s %9s %14s\n' "window takes events again" "-" "$(median open free_ms)"
printf '%-28s %9s %14s\n' "first page of the text" "$(median startup page_ms)" "$(median open page_ms)"
echo "(start-up counts from main(), Files > Open from the command)"
