#!/bin/sh
# Print Preview and printing to PDF of generated pages of 1, 10 and 100
# thousand lines (or the counts given), each run in a process of its own:
# the preview's time until its first page is painted and until all its
# pages are counted, and the time of the PDF of every page, next to
# references measured in the same run: Qt's preview and print of the same
# text as a plain QTextDocument, and the floor of drawing each line with
# QPainter::drawText. Memory is the peak above what the process held with
# the text loaded. ROUNDS rounds (3 by default), then the median of each.
# Usage: [ROUNDS=n] bench/print/run.sh [build-dir] [lines...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
counts=${*:-1000 10000 100000}
rounds=${ROUNDS:-3}
bin="$build/bin/print_bench"
[ -x "$bin" ] || { echo "build the print_bench target first ($bin)"; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
echo "load: $(uptime)"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for lines in $counts; do
  echo "== $lines lines"
  run=1
  while [ "$run" -le "$rounds" ]; do
    for mode in preview refpreview pdf refpdf dump; do
      "$bin" "$mode" "$lines" | tee -a "$results"
    done
    run=$((run + 1))
  done
done
echo "== medians of $rounds rounds ($(uptime | sed 's/.*load/load/'))"
# Lines read: what, lines, "lines", ms, "ms", pages, "pages", MiB, "MiB".
sort -k1,1 -k2,2n -k4,4n "$results" | awk '
  function flush() {
    if (n) printf "%-11s %7d lines %8d ms %6d pages %7.1f MiB (median of %d)\n", what, lines, ms[int((n + 1) / 2)], pages, mib[int((n + 1) / 2)], n
    n = 0
  }
  $1 != what || $2 != lines { flush(); what = $1; lines = $2 }
  { n++; ms[n] = $4; pages = $6; mib[n] = $8 }
  END { flush() }'
