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

. scripts/lib/display.sh
start_display

# Create the Wine prefix once before the tests run side by side.
tools/wine-run cmd /c exit >/dev/null 2>&1 || true
# One Wine server, with Wine's own background programs (services and the programs
# it starts), lasts the whole run; stop_display ends it. tools/wine-run starts them,
# persistent and detached from any test's output, whenever the prefix has no server:
# started by a test's own program they would hold its output until the server ended,
# and CTest would wait for them. The one left from an earlier run is ended first.
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
tools/wine-run cmd /c exit >/dev/null 2>&1 </dev/null || true
# A test that fails is run once more: a Wine launch that ends at once without
# output (seen about once in 300 tests under full load) is not a test result.
ctest --test-dir build --output-on-failure --repeat until-pass:2 -j "$(nproc)" "$@"
