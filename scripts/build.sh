#!/usr/bin/env bash
# Configures and builds into build/ (or $QV_BUILD_DIR), as $QV_BUILD_TYPE
# (default RelWithDebInfo). Arguments are further CMake settings (-D...), which
# a folder configured before takes on as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QV_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" --parallel "${QV_JOBS:-$(nproc)}"
