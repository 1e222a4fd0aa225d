#!/usr/bin/env bash
# Installs what is missing, builds with the tests (whatever the build folder
# was configured with before) and runs every test through CTest; fails when
# no test ran. Arguments go to ctest (-R REGEX for a subset).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DQV_BUILD_TESTS=ON
exec "$root/scripts/ctest-run.sh" "$build" "$@"
