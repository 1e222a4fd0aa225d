#!/bin/sh
# Find in Files over a generated tree (about 200 MB in 8,000 files) through
# the Find In Files window into the results list, timed from OK until the
# last hit is listed, next to grep -rn (one process, its output written to a
# file) on the same tree, with the hit counts of both: a word, a word without
# case, whole words and a regular expression. Then a search with some two
# million hits: listed through the window next to the search alone, with the
# peak memory of each. Then Replace All of about 100,000 and 1,000,000 hits
# in a 10 MB page through the Replace window, next to a plain
# QString::replace of the same text. Then regex_bench: regular expressions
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
times=$(mktemp -t qv-search-bench-time-XXXXXX)
out=$(mktemp -t qv-search-bench-out-XXXXXX)
trap 'rm -rf "$tree" "$times" "$out"' EXIT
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
echo "== listing some two million hits: \"or\" over the whole tree"
"$bin" window "$tree" or
/usr/bin/time -f "%M" -o "$times" "$bin" window "$tree" or only > /dev/null
echo "   peak RSS through the window: $(($(cat "$times") / 1024)) MiB"
/usr/bin/time -f "%M" -o "$times" "$bin" files "$tree" or > /dev/null
echo "   peak RSS of the search alone: $(($(cat "$times") / 1024)) MiB"

# --- Replace All through the Replace window
for hits in 100000 1000000; do
  echo "== Replace All of $hits hits in a 10 MB page"
  "$bin" replace 10 "$hits"
done

echo "== Regular expressions on one long line (forward, backward, growth from 100k to 1M characters)"
"$build/bin/regex_bench"

echo "== Cancel in Find in Files"
cancel="$build/bin/search_cancel_bench"
if [ -x "$cancel" ]; then "$cancel" 5; else echo "   build the search_cancel_bench target first ($cancel)"; fi
