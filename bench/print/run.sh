#!/bin/sh
# Print Preview and printing to PDF of generated pages of 1, 10 and 100
# thousand lines (or the counts given), each run in a process of its own:
# the preview's time until its first page is painted, and the time of the
# PDF of every page, next to references measured in the same run: Qt's
# preview and print of the same text as a plain QTextDocument, and the
# floor of drawing each line with QPainter::drawText. Memory is the peak
# above what the process held with the text loaded.
# Usage: bench/print/run.sh [build-dir] [lines...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
counts=${*:-1000 10000 100000}
bin="$build/bin/print_bench"
[ -x "$bin" ] || { echo "build the print_bench target first ($bin)"; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for lines in $counts; do
  echo "== $lines lines"
  for run in 1 2; do
    "$bin" preview "$lines"
    "$bin" refpreview "$lines"
    "$bin" pdf "$lines"
    "$bin" refpdf "$lines"
    "$bin" dump "$lines"
  done
done
