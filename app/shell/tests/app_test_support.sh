# What the program's end-to-end scripts share: qvxapp under Wine on the test display,
# driven from outside by qvxprobe. Sourced with BUILD_DIR SOURCE_DIR WORK_NAME as the
# script's arguments; the work folder build/apptests/WORK_NAME is made afresh and
# becomes the current folder.
build=$1
source=$2
export QVX_BUILD_DIR=$build
run() { "$source/tools/wine-run" "$@"; }
app=$build/bin/qvxapp.exe
probe=$build/bin/qvxprobe.exe
work=$build/apptests/$3
rm -rf "$work"
mkdir -p "$work/with blank"
cd "$work"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Waits for the program's process to end (at most SECONDS); code is its exit
# code, or "timeout" after ending it.
finish() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      return
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  code=timeout
}

# Opens dialog ID by its menu command, checks its TITLE, gives its box BOX the TEXT,
# presses OK (box 1) and waits for the prompt after the generated command.
accept_dialog() {
  local id=$1 title=$2 box=$3 text=$4 shown
  run "$probe" command "$id"
  shown=$(run "$probe" dialog 30 | tr -d '\r')
  [ "$shown" = "$title" ] || fail "$title did not open: [$shown]"
  run "$probe" set "$box" "$text" || fail "no box $box in $title"
  run "$probe" click 1 || fail "no OK button in $title"
  run "$probe" prompt 30 || fail "no prompt after $title"
}

# Answers a question box of the program's, captioned with the product's name (or
# CAPTION), such as the save-project question that a changed session meets when it
# ends: checks its TEXT, presses BUTTON (1 or 6 Yes, 7 No).
answer_question() {
  local text=$1 button=$2 caption=${3:-QUORVEX} shown
  # Other boxes may show first (the About box of a start-up): the question is the
  # one with the caption.
  for _ in $(seq 60); do
    shown=$(run "$probe" dialog 1 | tr -d '\r')
    [ "$shown" = "$caption" ] && break
    sleep 0.5
  done
  [ "$shown" = "$caption" ] || { fail "no question ($text): [$shown]"; return; }
  shown=$(run "$probe" text box | tr -d '\r')
  [ "$shown" = "$text" ] || fail "the question reads [$shown], not [$text]"
  run "$probe" click "$button" || fail "no button $button in the question"
}
unsaved="Save changes to this project before closing?"

