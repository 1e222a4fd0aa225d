#!/bin/sh
# The text store next to a plain QString and a QTextDocument, each in its own
# process: memory per MB and the time to take the decoded text in, for
# generated pages of 10 and 100 MB (or the sizes given), the same pages with
# a typographic quote on every 40th line (UTF-8 that is not all Latin-1), and
# typing at the start, middle and end of the largest page; then a long run of
# Backspace next to a run of Delete, whose keys each cost the same.
# Usage: bench/textstore/run.sh [build-dir] [megabytes...]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-10 100}
bin="$build/bin/textstore_bench"
gen="$build/bin/editor_bench"
for b in "$bin" "$gen"; do
  [ -x "$b" ] || { echo "build the textstore_bench and editor_bench targets first ($b)"; exit 1; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for mb in $sizes; do
  "$gen" generate "$dir/page.html" "$mb"
  sed '0~40s/link</link \xe2\x80\x99</' "$dir/page.html" > "$dir/quotes.html"
  for file in page quotes; do
    echo "== $file.html, $(du -m "$dir/$file.html" | cut -f1) MB"
    for kind in buffer qstring document; do
      "$bin" load $kind "$dir/$file.html"
    done
  done
done
echo "== typing, $(du -m "$dir/page.html" | cut -f1) MB page"
for kind in buffer qstring document; do
  "$bin" type $kind "$dir/page.html" "${QV_BENCH_KEYS:-2000}"
done
echo "== loading and saving through the text source"
"$bin" file "$dir/page.html"
"$bin" file "$dir/quotes.html"
echo "== a long run of Backspace (one undo step) next to as many Delete keys"
"$bin" backspace ${QV_BENCH_RUNS:-10000 100000 1000000}
