#!/usr/bin/env bash
# Runs the whole test suite on a fresh, minimal Debian 12 root file system, as
# a new machine would: it makes the root with debootstrap from this machine's
# configured Debian package source, copies in a clean clone of this checkout
# and runs ./scripts/test.sh inside it as root. Needs root and debootstrap.
#
#   scripts/fresh-root-test.sh [CACHE_DIR]
#
# CACHE_DIR (default $QV_FRESH_CACHE, else ~/.cache/quorvane-fresh-root) keeps
# the base system's tarball and the downloaded packages, so a second run
# downloads nothing; the root itself is made anew on every run. QV_JOBS
# (default 4) bounds the build's and the tests' parallel jobs inside.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${1:-${QV_FRESH_CACHE:-$HOME/.cache/quorvane-fresh-root}}
suite=bookworm
jobs=${QV_JOBS:-4}

[ "$(id -u)" -eq 0 ] || { echo "fresh-root-test: must run as root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-root-test: debootstrap is not installed" >&2; exit 1; }

# Prints "URI SUITE" for every binary package source, in one-line and deb822 form.
apt_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" { print $2, $3 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled != "no")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print uri[i], su[j]
        types = ""; enabled = ""; nu = 0; ns = 0
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^Enabled:/ { enabled = tolower($2) }
      /^URIs:/ { nu = 0; for (i = 2; i <= NF; i++) uri[++nu] = $i }
      /^Suites:/ { ns = 0; for (i = 2; i <= NF; i++) su[++ns] = $i }
      END { flush() }
    ' "$f"
  done
}
source_for() { apt_sources | awk -v s="$1" '$2 == s { print $1; exit }'; }

mirror=$(source_for "$suite")
security=$(source_for "$suite-security")
[ -n "$mirror" ] || { echo "fresh-root-test: no package source for $suite is configured" >&2; exit 1; }

mkdir -p "$cache/archives"
tarball="$cache/$suite-minbase.tgz"
chroot_dir="$cache/root"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
}
trap cleanup EXIT
mount_in() { # mount_in TARGET MOUNT-ARGS...
  local target=$1; shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

if [ ! -s "$tarball" ]; then
  echo "== Downloading the base system from $mirror"
  scratch=$(mktemp -d "$cache/tarball.XXXXXX")
  debootstrap --variant=minbase --make-tarball="$tarball.part" "$suite" "$scratch" "$mirror"
  mv "$tarball.part" "$tarball"
  rm -rf "$scratch"
fi

echo "== Making a fresh root in $chroot_dir"
# A run that was killed may have left its mounts behind: never delete through them.
if grep -q " $chroot_dir/" /proc/mounts; then
  echo "fresh-root-test: something is still mounted under $chroot_dir; unmount it first" >&2
  exit 1
fi
rm -rf --one-file-system "$chroot_dir"
mkdir -p "$chroot_dir"
debootstrap --variant=minbase --unpack-tarball="$tarball" "$suite" "$chroot_dir" "$mirror" >/dev/null

{
  echo "deb $mirror $suite main"
  echo "deb $mirror $suite-updates main"
  [ -z "$security" ] || echo "deb $security $suite-security main"
} > "$chroot_dir/etc/apt/sources.list"
cp -L /etc/resolv.conf "$chroot_dir/etc/resolv.conf" 2>/dev/null || true
# Packages must not start services inside the root.
printf '#!/bin/sh\nexit 101\n' > "$chroot_dir/usr/sbin/policy-rc.d"
chmod +x "$chroot_dir/usr/sbin/policy-rc.d"

echo "== Copying a clean clone of $(git -C "$root" rev-parse --short HEAD)"
git clone --quiet --no-hardlinks "$root" "$chroot_dir/root/quorvane"

mount_in "$chroot_dir/proc" -t proc proc
mount_in "$chroot_dir/sys" -t sysfs sysfs
mount_in "$chroot_dir/dev" --bind /dev
mount_in "$chroot_dir/dev/pts" --bind /dev/pts
mount_in "$chroot_dir/dev/shm" -t tmpfs tmpfs
mount_in "$chroot_dir/var/cache/apt/archives" --bind "$cache/archives"

echo "== Running ./scripts/test.sh inside (QV_JOBS=$jobs)"
log="$cache/test.log"
start=$(date +%s)
set +e
env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 QV_JOBS="$jobs" \
  chroot "$chroot_dir" /bin/bash -c 'cd /root/quorvane && ./scripts/test.sh' 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
elapsed=$(( $(date +%s) - start ))

echo "== Summary"
grep -E '^[0-9]+% tests passed' "$log" || echo "no test summary (the build or an install step failed)"
grep -E '^Total Test time' "$log" || true
printf 'Install, build and tests took %dm%02ds; exit status %d\n' $((elapsed / 60)) $((elapsed % 60)) "$status"
exit "$status"
