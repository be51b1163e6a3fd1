#!/usr/bin/env bash
# Builds everything and runs every benchmark program under Wine; each prints its
# own timings and sizes. Extra arguments select benchmarks by name (e.g. compress).
# The worksheet benchmarks open worksheets on windows: they run on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
. scripts/lib/display.sh
start_display
for exe in build/bin/*_bench.exe; do
  name=$(basename "$exe" .exe)
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "${name%_bench}"; then continue; fi
  echo "== $name"
  tools/wine-run "$exe"
done
