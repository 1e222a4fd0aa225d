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
#   bench/highlight/run.sh [megabytes, default 10] [repetitions, default 5]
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

# best <command...>: the best wall time of $reps runs, in seconds
best() {
  local b=""
  for _ in $(seq "$reps"); do
    /usr/bin/time -f "%e" -o "$times" "$@" >/dev/null 2>&1
    b=$(printf '%s\n%s\n' "$b" "$(cat "$times")" | grep . | sort -g | head -1)
  done
  echo "$b"
}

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
  "$build/bin/highlight_lexbench" "$corpus" "$reps" "$kind" | tee "$scratch/ours"
  ours=$(awk '/^lexing seconds, best:/ {print $4}' "$scratch/ours")
  [ -n "$reference" ] || continue
  : > "$scratch/empty.$ext"
  full=$(best "$reference" -s "$syntax" -f html -o /dev/null "$corpus")
  empty=$(best "$reference" -s "$syntax" -f html -o /dev/null "$scratch/empty.$ext")
  ratio=$(awk -v f="$full" -v e="$empty" -v o="$ours" 'BEGIN { printf "%.1f", (f - e) / o }')
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 25 ? "met" : "NOT met") }')
  echo "kate-syntax-highlighter ($syntax): ${full} s, ${empty} s of it start-up (best of $reps)"
  line="$syntax: ours ${ours} s, kate-syntax-highlighter $(awk -v f="$full" -v e="$empty" 'BEGIN { printf "%.3f", f - e }') s -> ${ratio}x (goal >= 25x: $verdict)"
  echo "$line"
  summary="$summary$line"$'\n'
done
[ -z "$summary" ] || printf '== against kate-syntax-highlighter, same run\n%s' "$summary"
