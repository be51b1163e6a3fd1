#!/usr/bin/env bash
# Installs what is missing, then builds every deliverable into build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_BASEDIR=$PWD
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVX_TEST_FILTER= >/dev/null
ninja -C build
