#!/usr/bin/env bash
# Installs what is missing, builds, and runs a session script through the
# interpreter, printing the Session text a user would see (the program's own
# window does not exist yet). Without an argument it runs examples/first-session.qvx.
set -euo pipefail
cd "$(dirname "$0")/.."
script=${1:-examples/first-session.qvx}
scripts/build.sh
. scripts/lib/display.sh
start_display
dir=$(cd "$(dirname "$script")" && pwd)
cd "$dir"
"$OLDPWD/tools/wine-run" "$OLDPWD/build/bin/qvxsession.exe" "$(basename "$script")"
