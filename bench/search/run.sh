#!/bin/sh
# Find in Files over a generated tree (about 200 MB in 8,000 files): a plain
# text, the same without case and a regular expression, each timed next to
# grep -rn (one process) on the same tree, with the hit counts of both; then
# Replace All of about 100,000 hits in a 10 MB page in the editor, next to a
# plain QString::replace of the same text, through the search core and
# through the Replace window, and a few costly patterns through the Find window;
# last, how soon Cancel stops Find in Files while searching and while listing
# (search_cancel_bench, which also runs alone), next to the same work run to
# its end.
# Our time is the search itself; the whole process (which also starts the
# Qt libraries) is shown beside it.
# Usage: bench/search/run.sh [build-dir] [megabytes] [files]
set -ef
build=${1:-build}
mb=${2:-200}
files=${3:-8000}
bin="$build/bin/search_bench"
[ -x "$bin" ] || { echo "build the search_bench target first ($bin)"; exit 1; }
tree=$(mktemp -d /tmp/qv-search-bench-XXXXXX)
times=$(mktemp /tmp/qv-search-bench-time-XXXXXX)
trap 'rm -rf "$tree" "$times"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

"$bin" generate "$tree" "$mb" "$files"
# Both read the tree from the page cache.
grep -rn "no such text in the tree" "$tree" > /dev/null || true

best() { tr ' ' '\n' | grep . | sort -g | head -1; }

# compare <label> <grep options> <pattern> <our arguments...>
compare() {
  label=$1; options=$2; pattern=$3; shift 3
  echo "== $label: $pattern"
  ours=""; process=""; greps=""
  for run in 1 2 3; do
    line=$(/usr/bin/time -f "%e %M" -o "$times" "$bin" files "$tree" "$@")
    ours="$ours $(echo "$line" | awk '{print $2}')"
    process="$process $(cut -d' ' -f1 "$times")"
    /usr/bin/time -f "%e" -o "$times" grep -rn$options -- "$pattern" "$tree" > /dev/null
    greps="$greps $(cat "$times")"
  done
  echo "   ours:$ours s (whole process:$process s)"
  echo "   $(echo "$line" | cut -d'|' -f2-)"
  echo "   grep -rn$options:$greps s; $(grep -rn$options -- "$pattern" "$tree" | wc -l) lines," \
       "$(grep -rno$options -- "$pattern" "$tree" | wc -l) hits"
  o=$(echo "$ours" | best); g=$(echo "$greps" | best)
  echo "   best of three: ours $o s, grep $g s, ratio $(awk "BEGIN { printf \"%.2f\", $o / $g }")"
}

compare "plain text" F needle42 needle42
compare "plain text without case" Fi NEEDLE42 NEEDLE42 nocase
compare "regular expression" E 'data-k="[0-9]+"' 'data-k="[0-9]+"' regex

echo "== memory over half the tree and over all of it"
/usr/bin/time -f "%M" -o "$times" "$bin" files "$tree/a" needle42 > /dev/null
echo "   half: peak RSS $(($(cat "$times") / 1024)) MiB"
/usr/bin/time -f "%M" -o "$times" "$bin" files "$tree" needle42 > /dev/null
echo "   all:  peak RSS $(($(cat "$times") / 1024)) MiB"

echo "== Replace All"
"$bin" replace 10 100000

echo "== Cancel in Find in Files"
cancel="$build/bin/search_cancel_bench"
if [ -x "$cancel" ]; then "$cancel" 5; else echo "   build the search_cancel_bench target first ($cancel)"; fi
