# Sourced by the benchmark scripts that measure windows from the outside.
# start_virtual_x <scratch folder>: a virtual X server on the first free
# display, which it reports itself; sets DISPLAY and xvfb (its process). It
# lives on between the starts, as a desktop's does: GTK keeps what it learnt
# of the server's OpenGL visuals on the root window, and a server that reset
# whenever its last client left would make Geany probe OpenGL on every start.
start_virtual_x() {
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3> "$1/display" 2> /dev/null &
  xvfb=$!
  for i in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
}
