#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor. Arguments are files to open.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${QV_BUILD_DIR:-$root/build}/bin/qvx10" "$@"
