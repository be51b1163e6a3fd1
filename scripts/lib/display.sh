# Sourced by the scripts that run Windows programs with windows: starts Xvfb on a
# free display, exports DISPLAY and WINEPREFIX, and stops both again on exit.
start_display() {
  local display=90
  export WINEPREFIX=$PWD/build/wineprefix
  trap stop_display EXIT
  while :; do
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$display" ] && break
    # The number is held by a server this /tmp does not show (one in another root
    # on the same machine): try the next.
    display=$((display + 1))
    if [ "$display" -ge 190 ]; then
      echo "start_display: no free X display" >&2
      return 1
    fi
  done
  export DISPLAY=":$display"
}

stop_display() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
