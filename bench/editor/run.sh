#!/bin/sh
# Opens a generated ~20 MB HTML page in plain QPlainTextEdit (the reference)
# and in our editor, each in its own process, and prints the figures.
# Usage: bench/editor/run.sh [build-dir] [megabytes]
set -e
build=${1:-build}
mb=${2:-20}
bin="$build/bin/editor_bench"
[ -x "$bin" ] || { echo "build the editor_bench target first ($bin)"; exit 1; }
file=$(mktemp /tmp/qv-editor-bench-XXXXXX.html)
trap 'rm -f "$file"' EXIT
"$bin" generate "$file" "$mb"
echo "file: $(du -m "$file" | cut -f1) MB, $(wc -l < "$file") lines"
for run in 1 2; do
  "$bin" plain "$file"
  "$bin" editor "$file"
done
