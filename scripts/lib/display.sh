# Sourced by the scripts that run Windows programs with windows: starts Xvfb on a
# free display, exports DISPLAY and WINEPREFIX, and stops both again on exit.
# QVX_DISPLAY_DEPTH sets the display's colour depth (24 bits unless set; 8 gives a
# palette device).
start_display() {
  local display=90
  export WINEPREFIX=$PWD/build/wineprefix
  trap stop_display EXIT
  while :; do
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 "1280x1024x${QVX_DISPLAY_DEPTH:-24}" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    # The display is ours only when the server that holds its lock is the one started
    # here. Two scripts that start at the same moment both find a number free and both
    # start a server on it: the later server finds the earlier one's lock and exits,
    # but the earlier one's socket may show before it has, and the later script would
    # then run its programs on a display whose server the other script stops when it
    # ends ("X connection to :91 broken").
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$display" ] &&
      [ "$(display_lock_owner "$display")" = "$xvfb_pid" ]; then
      break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    # The number is taken by another server: one started beside this one, or one
    # this /tmp does not show (in another root on the same machine). Try the next.
    display=$((display + 1))
    if [ "$display" -ge 190 ]; then
      echo "start_display: no free X display" >&2
      return 1
    fi
  done
  export DISPLAY=":$display"
}

# The process id that the lock file of the display names (the X server holding it).
display_lock_owner() {
  tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null
}

stop_display() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
