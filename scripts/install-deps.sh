#!/usr/bin/env bash
# Installs what building and testing Quorvane needs on Debian 12, and nothing
# when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-webengine-dev libgl-dev
  libjpeg62-turbo-dev
  tidy xvfb xauth
  # The accessibility tests: a D-Bus session and its accessibility bus.
  dbus at-spi2-core
  libx11-dev libxdamage-dev libxtst-dev
  poppler-utils
  # The desktop's checkers for the installed launcher and description, and
  # GLib's launcher, which starts an "Edit With" entry as a desktop does.
  desktop-file-utils appstream libglib2.0-bin
  # The editor's "Courier New" and the tests' "Monospace" resolve to DejaVu
  # Sans Mono, the dialogs' Verdana and Tahoma to DejaVu Sans; its upright and
  # slanted faces are split over the two packages.
  fontconfig fonts-dejavu-core fonts-dejavu-extra
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
