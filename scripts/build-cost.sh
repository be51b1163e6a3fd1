#!/usr/bin/env bash
# Measures what a cold build of this checkout costs: it configures and builds everything
# into a temporary folder with the compiler cache off, then prints the processor-seconds
# (the sum of every step's time in the build's .ninja_log), the wall time, the number of
# steps, the split between test objects, product objects, links and the rest, and the 15
# slowest objects and links. build/ is not touched. On a loaded machine the steps' times
# grow with the load; the processor time the build's processes used does not.
# Usage: scripts/build-cost.sh [-j N]   (N parallel jobs; the default is ninja's own)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=()
if [ "${1:-}" = "-j" ] && [ -n "${2:-}" ]; then jobs=(-j "$2"); fi
scripts/setup.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/qvx-build-cost.XXXXXX")
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1
cmake -S . -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVX_TEST_FILTER= >/dev/null
python3 scripts/lib/ninja_cost.py "$work" "${jobs[@]}"
