#!/bin/sh
# Start-up with an empty settings hive next to one of 10 MB (or the size
# given): from main() to the main window's first paint, and from its close to
# the end of the program (settings written back). Each start is a process of
# its own; three rounds alternate the two hives, and the medians are compared.
# Then the same start with data files of 100 MB each against the shipped ones.
# Usage: bench/startup/run.sh [build-dir] [megabytes]
set -e
build=${1:-build}
mb=${2:-10}
bin="$build/bin/startup_bench"
[ -x "$bin" ] || { echo "build the startup_bench target first ($bin)"; exit 1; }
tmp=$(mktemp -d /tmp/qv-startup-bench-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
for h in empty big; do mkdir -p "$tmp/$h/config/Oxbrin" "$tmp/$h/data" "$tmp/$h/home"; done
"$bin" generate "$tmp/empty/config/Oxbrin/registry.ini" 0
"$bin" generate "$tmp/big/config/Oxbrin/registry.ini" "$mb"
echo "== hives: empty and $(du -m "$tmp/big/config/Oxbrin/registry.ini" | cut -f1) MB ($(wc -l < "$tmp/big/config/Oxbrin/registry.ini") lines)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" XDG_RUNTIME_DIR="$tmp/run" QV_DIALOG_LOG="$tmp/dialogs.log"
for round in 1 2 3; do
  for h in empty big; do
    line=$(XDG_CONFIG_HOME="$tmp/$h/config" XDG_DATA_HOME="$tmp/$h/data" HOME="$tmp/$h/home" "$bin" run 2>/dev/null)
    echo "$h $line" | tee -a "$tmp/results"
  done
done
median() { grep "^$1 " "$tmp/results" | sed "s/.*$2=\([0-9.]*\).*/\1/" | sort -n | sed -n 2p; }
se=$(median empty shown_ms); sb=$(median big shown_ms)
ce=$(median empty close_ms); cb=$(median big close_ms)
echo "median start -> window: empty $se ms, $mb MB $sb ms, ratio $(echo "$sb $se" | awk '{printf "%.2f", $1 / $2}') (goal <= 1.5)"
echo "median close -> end:    empty $ce ms, $mb MB $cb ms"

# Data files far larger than such a file can be: 100 MB each of the editor
# settings, the three code-template files and the two libraries, in a copy of
# the program's folder, against a copy with the shipped ones.
for d in shipped huge; do
  mkdir -p "$tmp/$d"
  cp "$bin" "$tmp/$d/"
  cp -r "$build/bin/Data" "$tmp/$d/Data"
  [ -d "$build/bin/Help" ] && cp -r "$build/bin/Help" "$tmp/$d/Help"
done
for f in editor.dlb html.tpl css.tpl script.tpl def_html.lib css2.lib; do
  "$bin" generate "$tmp/huge/Data/$f" 100
done
echo "== data files: shipped and 100 MB each"
for round in 1 2 3; do
  for d in shipped huge; do
    line=$(XDG_CONFIG_HOME="$tmp/empty/config" XDG_DATA_HOME="$tmp/empty/data" HOME="$tmp/empty/home" \
      "$tmp/$d/startup_bench" run 2>/dev/null)
    echo "$d $line" | tee -a "$tmp/results"
  done
done
ds=$(median shipped shown_ms); dh=$(median huge shown_ms)
echo "median start -> window: shipped data files $ds ms, 100 MB data files $dh ms, ratio $(echo "$dh $ds" | awk '{printf "%.2f", $1 / $2}') (goal: within 1000 ms, ratio <= 1.5)"
