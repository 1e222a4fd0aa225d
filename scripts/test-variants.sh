#!/usr/bin/env bash
# Runs the suite the ways a reviewer would, after an ordinary build:
#   shuffled   every test program in a shuffled order, once per seed
#              (QV_SEEDS, default "2 4 11 17 23")
#   otherfont  with one other fixed-pitch face and nothing else
#   nofont     with no fixed-pitch face at all
#   otheruser  as a system user that is not root (made when missing)
#   load       three times in a row while every core is kept busy
# Name the variants to run, or none for all of them. The other face is
# unpacked into a scratch folder, never installed, so the machine's fonts
# stay as the ordinary suite knows them. Needs root for the other user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
jobs=${QV_JOBS:-2}
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=(shuffled otherfont nofont otheruser load)

"$root/scripts/install-deps.sh"
QV_JOBS="$jobs" "$root/scripts/build.sh"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
scratch=$(mktemp -d)
loaders=()
cleanup() {
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

results=()
# run <label> <command...>: runs the suite, notes how it went.
run() {
  local label=$1; shift
  echo "=== $label"
  if "$@"; then results+=("passed  $label"); else results+=("FAILED  $label"); fi
}
ctest_line() { echo "cd '$build' && ctest --output-on-failure --parallel $jobs"; }
suite() { bash -c "$(ctest_line)"; }
# suite_with NAME=value...: the suite with those variables set.
suite_with() { (export "$@"; suite); }

# A fontconfig setup of our own that knows only the faces linked into dir
# (with the system's usual aliases and rules).
fontconfig_with() {
  local dir=$1; shift
  mkdir -p "$dir/faces" "$dir/cache"
  for face in "$@"; do ln -sf "$face" "$dir/faces/"; done
  cat > "$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$dir/faces</dir>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
  echo "$dir/fonts.conf"
}

for variant in "${variants[@]}"; do
  case $variant in
  shuffled)
    for seed in ${QV_SEEDS:-2 4 11 17 23}; do
      run "shuffled, seed $seed" suite_with GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"
    done
    ;;
  otherfont)
    # Liberation's faces only, unpacked here rather than installed, so the
    # machine's own fonts stay as they are: its Mono is the one fixed-pitch face.
    mkdir -p "$scratch/liberation"
    (cd "$scratch/liberation" && apt-get download fonts-liberation >/dev/null) ||
      { $sudo apt-get update >/dev/null && (cd "$scratch/liberation" && apt-get download fonts-liberation >/dev/null); }
    dpkg-deb -x "$scratch"/liberation/fonts-liberation_*.deb "$scratch/liberation/root"
    conf=$(fontconfig_with "$scratch/otherfont" "$scratch"/liberation/root/usr/share/fonts/truetype/liberation/*.ttf)
    echo "fixed-pitch faces: $(FONTCONFIG_FILE=$conf fc-list :spacing=mono family | sort -u | paste -sd, -)"
    run "another fixed-pitch face" suite_with FONTCONFIG_FILE="$conf"
    ;;
  nofont)
    # The proportional faces of the usual family, none of fixed pitch.
    faces=()
    for f in /usr/share/fonts/truetype/dejavu/*.ttf; do
      case $f in *Mono*) ;; *) faces+=("$f") ;; esac
    done
    conf=$(fontconfig_with "$scratch/nofont" "${faces[@]}")
    echo "fixed-pitch faces: $(FONTCONFIG_FILE=$conf fc-list :spacing=mono family | wc -l)"
    run "no fixed-pitch face" suite_with FONTCONFIG_FILE="$conf"
    ;;
  otheruser)
    user=${QV_TEST_USER:-qvtester}
    id "$user" >/dev/null 2>&1 || $sudo useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    # The build stays root's and readable; the user writes only CTest's log
    # folder and its own scratch folders.
    mkdir -p "$build/Testing"
    $sudo chown -R "$user" "$build/Testing"
    run "as user $user" $sudo runuser -u "$user" -- env TMPDIR=/tmp bash -c "$(ctest_line)"
    $sudo chown -R "$(id -u):$(id -g)" "$build/Testing"
    ;;
  load)
    for _ in $(seq "$(nproc)"); do
      (while :; do :; done) &
      loaders+=($!)
    done
    for n in 1 2 3; do
      run "under load, run $n of 3" suite
    done
    for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
    loaders=()
    ;;
  *)
    echo "unknown variant: $variant" >&2
    exit 2
    ;;
  esac
done

echo "=== summary"
printf '%s\n' "${results[@]}"
! printf '%s\n' "${results[@]}" | grep -q '^FAILED'
