#!/bin/sh
# Opens generated HTML pages of 10 and 20 MB (or the sizes given) in plain
# QPlainTextEdit (the reference) and in our editor, each in its own process
# so that peak memory belongs to one of them, and prints the figures of both
# next to each other.
# Usage: bench/editor/run.sh [build-dir] [megabytes...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-10 20}
bin="$build/bin/editor_bench"
[ -x "$bin" ] || { echo "build the editor_bench target first ($bin)"; exit 1; }
file=$(mktemp /tmp/qv-editor-bench-XXXXXX.html)
trap 'rm -f "$file"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for mb in $sizes; do
  "$bin" generate "$file" "$mb"
  echo "== $(du -m "$file" | cut -f1) MB, $(wc -l < "$file") lines"
  for run in 1 2; do
    "$bin" plain "$file"
    "$bin" editor "$file"
  done
done
