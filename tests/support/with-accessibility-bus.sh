#!/bin/sh
# Runs a test program as a screen reader's user runs the program: on a
# virtual X server, with a D-Bus session of its own whose accessibility bus
# is started on demand, and Qt's accessibility bridge switched on
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). The server goes with the program.
# Usage: with-accessibility-bus.sh <program> [arguments...]
set -e
for tool in Xvfb dbus-run-session dbus-send; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3> "$scratch/display" 2> "$scratch/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null; rm -rf "$scratch"' EXIT
for i in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start:"; cat "$scratch/xvfb.log"; exit 1; }
# Qt's bridge joins an accessibility bus that is there, and starts none:
# the session's is started first, as a desktop session does.
status=0
DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  dbus-run-session -- sh -c 'dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress > /dev/null && exec "$@"' sh "$@" 2> "$scratch/session.log" || status=$?
# The session's own chatter stays out of the log unless the run failed.
[ $status -eq 0 ] || grep -v "fd limit" "$scratch/session.log" >&2
exit $status
