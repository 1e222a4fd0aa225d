#!/usr/bin/env bash
# Runs CTest in a built folder: every case its own entry, a skip shown as
# skipped, a run without tests a failure; then lists the skipped cases with
# their reasons. Arguments after the folder go to ctest.
#   scripts/ctest-run.sh BUILD [ctest arguments...]
set -euo pipefail
build=$1; shift
cd "$build"
# Each program writes its cases' records afresh; older ones would list skips
# of programs this run did not start.
rm -rf Testing/Cases
status=0
ctest --output-on-failure --no-tests=error --parallel "${QV_JOBS:-$(nproc)}" "$@" || status=$?
shopt -s nullglob
records=(Testing/Cases/*.records)
if [ ${#records[@]} -gt 0 ] && [ -x bin/qv_case_outcome ]; then
  skipped=$(bin/qv_case_outcome --skipped "${records[@]}")
  if [ -n "$skipped" ]; then
    echo "Skipped cases and why:"
    echo "$skipped"
  fi
fi
exit "$status"
