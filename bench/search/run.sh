#!/bin/sh
# Find in Files over a generated tree (about 200 MB in 8,000 files) through
# the Find In Files window into the results list, timed from OK until the
# last hit is listed, next to grep -rn (one process, its output written to a
# file) on the same tree, with the hit counts of both: a word, a word without
# case, whole words and a regular expression. Then searches with some three
# and some two million hits (the latter in a smaller tree, five times):
# listed through the window next to the search alone, with the peak memory
# of each. Then Replace All of about 100,000 and 1,000,000 hits
# in a 10 MB page through the Replace window, next to a plain
# QString::replace of the same text. Then regex_bench: regular expressions (next
# to the matcher before its rewrite, regex_bench_before, and grep -E)
# on one long line. Last, how soon Cancel stops Find in Files while searching
# and while listing (search_cancel_bench, which also runs alone), next to the
# same work run to its end.
# Usage: bench/search/run.sh [build-dir] [megabytes] [files]
set -ef
build=${1:-build}
mb=${2:-200}
files=${3:-8000}
bin="$build/bin/search_bench"
[ -x "$bin" ] || { echo "build the search_bench target first ($bin)"; exit 1; }
tree=$(mktemp -d -t qv-search-bench-XXXXXX)
small=$(mktemp -d -t qv-search-bench-XXXXXX)
times=$(mktemp -t qv-search-bench-time-XXXXXX)
out=$(mktemp -t qv-search-bench-out-XXXXXX)
trap 'rm -rf "$tree" "$small" "$times" "$out"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

"$bin" generate "$tree" "$mb" "$files"
# Both read the tree from the page cache.
grep -rn "no such text in the tree" "$tree" > /dev/null || true

best() { tr ' ' '\n' | grep . | sort -g | head -1; }

# --- Find in Files through the window next to grep -rn
# compare <label> <grep options> <pattern> <our arguments...>
# grep writes its lines to a file: with its output on /dev/null it would
# stop reading each file at its first hit.
compare() {
  label=$1; options=$2; pattern=$3; shift 3
  echo "== $label: $pattern"
  ours=""; greps=""
  for run in 1 2 3; do
    line=$("$bin" window "$tree" "$@" only)
    ours="$ours $(echo "$line" | awk '{print $2}')"
    /usr/bin/time -f "%e" -o "$times" grep -rn$options -- "$pattern" "$tree" > "$out"
    greps="$greps $(cat "$times")"
  done
  echo "   ours, through the window:$ours s ($(echo "$line" | cut -d'|' -f2 | sed 's/^ *//;s/ *$//'))"
  echo "   grep -rn$options:$greps s; $(wc -l < "$out") lines," \
       "$(grep -rno$options -- "$pattern" "$tree" | wc -l) hits"
  o=$(echo "$ours" | best); g=$(echo "$greps" | best)
  echo "   best of three: ours $o s, grep $g s, ratio $(awk "BEGIN { printf \"%.2f\", $o / $g }")"
}

compare "a word" F needle42 needle42
compare "a word without case" Fi NEEDLE42 NEEDLE42 nocase
compare "whole words" Fw do do words
compare "regular expression" E 'data-k="[0-9]+"' 'data-k="[0-9]+"' regex

# --- Millions of hits listed
# peaks <folder>: the peak memory of listing "or" there, and of the search alone
peaks() {
  /usr/bin/time -f "%M" -o "$times" "$bin" window "$1" or only > /dev/null
  echo "   peak RSS through the window: $(($(cat "$times") / 1024)) MiB"
  /usr/bin/time -f "%M" -o "$times" "$bin" files "$1" or > /dev/null
  echo "   peak RSS of the search alone: $(($(cat "$times") / 1024)) MiB"
}
echo "== listing some three million hits: \"or\" over the whole tree"
"$bin" window "$tree" or
peaks "$tree"
# A tree of three fifths the size holds some two million.
"$bin" generate "$small" $((mb * 3 / 5)) $((files * 3 / 5)) > /dev/null
grep -rn "no such text in the tree" "$small" > /dev/null || true
echo "== listing some two million hits: \"or\" over a tree of $((mb * 3 / 5)) MB, five runs"
for run in 1 2 3 4 5; do "$bin" window "$small" or; done
peaks "$small"

# --- Replace All through the Replace window
for hits in 100000 1000000; do
  echo "== Replace All of $hits hits in a 10 MB page"
  "$bin" replace 10 "$hits"
done

echo "== Regular expressions on one long line (forward, backward, at 10k, 100k and 1M characters, next to the matcher before its rewrite and grep -E)"
"$build/bin/regex_bench"

echo "== Cancel in Find in Files"
cancel="$build/bin/search_cancel_bench"
if [ -x "$cancel" ]; then "$cancel" 5; else echo "   build the search_cancel_bench target first ($cancel)"; fi
