#!/usr/bin/env bash
# Lexing throughput of the three master parsers, each over a corpus of its
# own kind (P1 over HTML pages, P2 over a script, P3 over a style sheet; ~10
# MB each), next to the line-split floor and next to kate-syntax-highlighter
# over the same file in the same run.
#
# The reference: kate-syntax-highlighter (Debian's
# libkf5syntaxhighlighting-tools, installed here when missing and apt-get can)
# with its HTML, JavaScript or CSS definition, HTML output to /dev/null. Its
# time is the best of the repetitions over the corpus less the best over an
# empty file of the same kind (start-up and loading the definitions); ours is
# the best lexing pass, line split included. The ratio is its time over ours;
# the goal is >= 25x for each corpus.
#
# The two sides take turns: each round runs one of our processes, then one
# reference run over the corpus and one over the empty file, so that both see
# the same stretch of the machine (whose cores change speed from minute to
# minute under load) and neither has its best taken in a quieter minute. One
# of our passes is some thirty times shorter than a reference run, so our
# process makes as many passes as fill about the wall time of a reference run
# (30 in the first round, then fitted to the reference's last run over the
# corpus; at least the repetitions, at most 60). Each side's figure is its
# best over all rounds; the medians of the rounds' bests are printed too, and
# the ratio of each round on its own (its reference run less the best
# start-up, over its best pass), whose two sides ran seconds apart, with the
# median of those.
#   bench/highlight/run.sh [megabytes, default 10] [repetitions = rounds, default 5]
# The build goes to $QV_BUILD_DIR (default build/, always optimised: a
# Release build unless that tree was configured otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
mb=${1:-10}
reps=${2:-5}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QV_BUILD_TYPE:-Release} >/dev/null
fi
cmake --build "$build" --target highlight_corpus highlight_lexbench >/dev/null
grep -m1 -o 'CMAKE_BUILD_TYPE:STRING=.*' "$build/CMakeCache.txt" || true

reference=kate-syntax-highlighter
if ! command -v "$reference" >/dev/null 2>&1 && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y libkf5syntaxhighlighting-tools >/dev/null 2>&1 || true
fi
command -v "$reference" >/dev/null 2>&1 || reference=""
[ -n "$reference" ] || echo "kate-syntax-highlighter is not installed (libkf5syntaxhighlighting-tools): no reference"

scratch=$(mktemp -d -t qv-lex-bench-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
times="$scratch/times"

# seconds <command...>: the wall time of one run, in seconds
seconds() {
  /usr/bin/time -f "%e" -o "$times" "$@" >/dev/null 2>&1
  cat "$times"
}
# least / middle: the smallest / the median of the numbers on stdin
least() { sort -g | head -1; }
middle() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

summary=""
for kind in html js css; do
  case $kind in
    html) syntax=HTML; ext=html ;;
    js) syntax=JavaScript; ext=js ;;
    css) syntax=CSS; ext=css ;;
  esac
  corpus="$build/bench/highlight-corpus-${mb}MB.$ext"
  mkdir -p "$(dirname "$corpus")"
  [ -f "$corpus" ] || "$build/bin/highlight_corpus" "$corpus" "$mb" "$kind" >/dev/null
  echo "== $syntax"
  : > "$scratch/empty.$ext"
  : > "$scratch/ours.all"; : > "$scratch/full.all"; : > "$scratch/empty.all"
  passes=$(( reps > 30 ? reps : 30 ))
  for round in $(seq "$reps"); do
    "$build/bin/highlight_lexbench" "$corpus" "$passes" "$kind" > "$scratch/ours"
    # The first round's report in full, then one line per round.
    [ "$round" != 1 ] || cat "$scratch/ours"
    o=$(awk '/^lexing seconds, best:/ {print $4}' "$scratch/ours")
    echo "$o" >> "$scratch/ours.all"
    line="round $round: ours best of $passes passes $o s"
    if [ -n "$reference" ]; then
      f=$(seconds "$reference" -s "$syntax" -f html -o /dev/null "$corpus")
      e=$(seconds "$reference" -s "$syntax" -f html -o /dev/null "$scratch/empty.$ext")
      echo "$f" >> "$scratch/full.all"
      echo "$e" >> "$scratch/empty.all"
      line="$line; kate-syntax-highlighter $f s, $e s on the empty file"
      passes=$(awk -v f="$f" -v o="$o" -v r="$reps" 'BEGIN { n = int(f / o + 0.999); if (n < r) n = r; if (n > 60) n = 60; print n }')
    fi
    echo "$line"
  done
  ours=$(least < "$scratch/ours.all")
  echo "ours: best ${ours} s, median of the rounds $(middle < "$scratch/ours.all") s"
  [ -n "$reference" ] || continue
  full=$(least < "$scratch/full.all")
  empty=$(least < "$scratch/empty.all")
  medianRef=$(awk -v f="$(middle < "$scratch/full.all")" -v e="$(middle < "$scratch/empty.all")" 'BEGIN { printf "%.3f", f - e }')
  ratio=$(awk -v f="$full" -v e="$empty" -v o="$ours" 'BEGIN { printf "%.1f", (f - e) / o }')
  paired=$(paste "$scratch/full.all" "$scratch/ours.all" | awk -v e="$empty" '{ printf "%.1f\n", ($1 - e) / $2 }')
  pairedMedian=$(middle <<< "$paired")
  echo "ratio of each round: $(echo $paired | sed 's/ /x, /g')x; median ${pairedMedian}x"
  medianRatio=$(awk -v m="$medianRef" -v o="$(middle < "$scratch/ours.all")" 'BEGIN { printf "%.1f", m / o }')
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 25 ? "met" : "NOT met") }')
  echo "kate-syntax-highlighter ($syntax): ${full} s, ${empty} s of it start-up (best of $reps rounds); median less start-up ${medianRef} s"
  line="$syntax: ours ${ours} s, kate-syntax-highlighter $(awk -v f="$full" -v e="$empty" 'BEGIN { printf "%.3f", f - e }') s -> ${ratio}x (goal >= 25x: $verdict; medians ${medianRatio}x; median of the rounds' own ${pairedMedian}x)"
  echo "$line"
  summary="$summary$line"$'\n'
done
[ -z "$summary" ] || printf '== against kate-syntax-highlighter, same run\n%s' "$summary"
