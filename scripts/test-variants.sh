#!/usr/bin/env bash
# Runs the suite the ways a reviewer would, after an ordinary build:
#   shuffled   every test program's cases in a shuffled order, and the
#              programs in a random one, once per seed (QV_SEEDS, default
#              "2 4 11 17 23"; CI gives one of its own each run)
#   otherfont  with one other fixed-pitch face and nothing else
#   nofont     with no fixed-pitch face at all
#   otheruser  as a system user that is not root (made when missing)
#   load       three times in a row while every core is kept busy
#              (QV_LOAD_JOBS busy loops, default one per core)
#   memcheck   the widget tests that open and delete dialogs, each named
#              below, under valgrind's memory checker: its errors and
#              definite leaks fail, and so does a program that is missing
#   debug      a debug build (build-debug/, or $QV_DEBUG_BUILD_DIR), where
#              the invariants are asserted after each change, and the suite
#              in it
# Name the variants to run, or none for all of them. The other face is
# unpacked into a scratch folder, never installed, so the machine's fonts
# stay as the ordinary suite knows them. Needs root for the other user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
jobs=${QV_JOBS:-2}
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=(shuffled otherfont nofont otheruser load memcheck debug)

"$root/scripts/install-deps.sh"
QV_JOBS="$jobs" "$root/scripts/build.sh" -DQV_BUILD_TESTS=ON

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
# suite [ctest arguments...]: the whole suite in the build folder.
suite() { QV_JOBS="$jobs" "$root/scripts/ctest-run.sh" "$build" "$@"; }
# suite_with NAME=value... [-- ctest arguments...]: the suite with those variables set.
suite_with() {
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  [ $# -eq 0 ] || shift
  (export "${vars[@]}"; suite "$@")
}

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

# The machine's faces that are not of fixed pitch.
proportional_faces() { fc-list : file spacing | grep -v 'spacing=' | cut -d: -f1 | sort -u; }

for variant in "${variants[@]}"; do
  case $variant in
  shuffled)
    for seed in ${QV_SEEDS:-2 4 11 17 23}; do
      run "shuffled, seed $seed" suite_with GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed" -- --schedule-random
    done
    ;;
  otherfont)
    # The usual proportional faces and one other fixed-pitch face, Liberation
    # Mono, unpacked here rather than installed so the machine's own fonts
    # stay as they are.
    mkdir -p "$scratch/liberation"
    (cd "$scratch/liberation" && apt-get download fonts-liberation >/dev/null) ||
      { $sudo apt-get update >/dev/null && (cd "$scratch/liberation" && apt-get download fonts-liberation >/dev/null); }
    dpkg-deb -x "$scratch"/liberation/fonts-liberation_*.deb "$scratch/liberation/root"
    mapfile -t faces < <(proportional_faces)
    conf=$(fontconfig_with "$scratch/otherfont" "$scratch"/liberation/root/usr/share/fonts/truetype/liberation/LiberationMono-*.ttf \
      "${faces[@]}")
    echo "fixed-pitch faces: $(FONTCONFIG_FILE=$conf fc-list :spacing=mono family | sort -u | paste -sd, -)"
    run "another fixed-pitch face" suite_with FONTCONFIG_FILE="$conf"
    ;;
  nofont)
    mapfile -t faces < <(proportional_faces)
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
    run "as user $user" $sudo runuser -u "$user" -- env TMPDIR=/tmp QV_JOBS="$jobs" "$root/scripts/ctest-run.sh" "$build"
    $sudo chown -R "$(id -u):$(id -g)" "$build/Testing"
    ;;
  load)
    for _ in $(seq "${QV_LOAD_JOBS:-$(nproc)}"); do
      (while :; do :; done) &
      loaders+=($!)
    done
    for n in 1 2 3; do
      run "under load, run $n of 3" suite
    done
    for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
    loaders=()
    ;;
  memcheck)
    command -v valgrind >/dev/null ||
      { $sudo apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends valgrind; }
    # In a shuffled order (QV_MEMCHECK_SEED, default 2), as a dialog's test
    # may leave it to the next. Regular expressions run without their JIT,
    # whose vector reads past a string's end (inside its block) the checker
    # cannot tell from faults. A program renamed or gone fails here rather
    # than dropping out of the check unseen.
    for name in assistants_dialogs_test assistants_colorpicker_dialog_test assistants_styledialogs_test \
                assistants_scriptdialogs_test assistants_htmldialogs_test assistants_tagassistant_test \
                assistants_wizards_test assistants_pagewizard_test \
                settings_frmprefs settings_frmabout settings_frmoptions \
                projectdialogs_test tidy_dialogs_test print_printpreview_test; do
      program=$build/bin/$name
      if [ ! -x "$program" ]; then
        echo "=== memcheck $name: no such program in $build/bin"
        results+=("FAILED  memcheck $name (missing)")
        continue
      fi
      run "memcheck $name" env GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="${QV_MEMCHECK_SEED:-2}" \
        QT_ENABLE_REGEXP_JIT=0 QT_QPA_PLATFORM=offscreen \
        valgrind -q --error-exitcode=9 --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --suppressions="$root/scripts/valgrind.supp" "$program"
    done
    ;;
  debug)
    # Its own folder, so the ordinary build stays as it is.
    debug_build=${QV_DEBUG_BUILD_DIR:-$root/build-debug}
    if QV_BUILD_DIR="$debug_build" QV_BUILD_TYPE=Debug QV_JOBS="$jobs" "$root/scripts/build.sh" -DQV_BUILD_TESTS=ON; then
      run "debug build" env QV_JOBS="$jobs" "$root/scripts/ctest-run.sh" "$debug_build"
    else
      results+=("FAILED  debug build (it did not build)")
    fi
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
