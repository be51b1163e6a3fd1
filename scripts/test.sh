#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test program under Wine.
# Window tests get a private X display (Xvfb) that is stopped again at the end.
# Extra arguments go to ctest (for example -R qvxbase_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_BASEDIR=$PWD
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVX_TEST_FILTER= >/dev/null
ninja -C build

# A free display number: no socket and no lock file for it.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export WINEPREFIX=$PWD/build/wineprefix
cleanup() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

# Create the Wine prefix once before the tests run side by side.
tools/wine-run cmd /c exit >/dev/null 2>&1 || true
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
