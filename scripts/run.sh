#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program. On the user's display
# (DISPLAY set) it starts qvxapp.exe under Wine with a session script on its
# command line, which the program runs as an exec file. Without a display it says
# so and runs the script through the windowless Session host instead, printing the
# Session text a user would see. Without an argument the script is
# examples/first-session.qvx.
set -euo pipefail
cd "$(dirname "$0")/.."
script=${1:-examples/first-session.qvx}
scripts/build.sh
dir=$(cd "$(dirname "$script")" && pwd)
root=$PWD
if [ -n "${DISPLAY:-}" ]; then
  cd "$dir"
  exec "$root/tools/wine-run" "$root/build/bin/qvxapp.exe" "$(basename "$script")"
fi
echo "run.sh: no display (DISPLAY is not set): running $script without a window" >&2
. scripts/lib/display.sh
start_display
cd "$dir"
"$root/tools/wine-run" "$root/build/bin/qvxsession.exe" "$(basename "$script")"
