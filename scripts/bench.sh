#!/usr/bin/env bash
# Builds everything and runs every benchmark program under Wine; each prints its
# own timings and sizes. Extra arguments select benchmarks by name (e.g. compress).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
for exe in build/bin/*_bench.exe; do
  name=$(basename "$exe" .exe)
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "${name%_bench}"; then continue; fi
  echo "== $name"
  tools/wine-run "$exe"
done
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
