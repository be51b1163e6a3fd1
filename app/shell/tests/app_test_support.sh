# What the program's end-to-end scripts share: qvxapp under Wine on the test display,
# driven from outside by qvxprobe. Sourced with BUILD_DIR SOURCE_DIR WORK_NAME as the
# script's arguments; the work folder build/apptests/WORK_NAME is made afresh and
# becomes the current folder.
#
# Every wait has a deadline. A check that fails is counted (fail) and the step goes on;
# a wait whose deadline passes ends the step at once (give_up), saying what it waited
# for: what follows would only wait in vain for a program that is stuck or gone.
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
pid=
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Ends the step now: says what did not come (and the box the program shows, if any),
# ends the program and exits with failure.
give_up() {
  local shown
  echo "FAILED: $*"
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    shown=$(dialog_title 0)
    [ -n "$shown" ] && echo "  the program shows the box [$shown]: [$(run "$probe" text box | tr -d '\r')]"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  exit 1
}

# The title of the dialog the program shows within SECONDS; nothing when none shows.
dialog_title() { run "$probe" dialog "$1" 2>/dev/null | tr -d '\r'; }

# Runs COMMAND... until what it prints (carriage returns left out) is WANT, for at most
# SECONDS; gives up after them, naming WHAT and the last thing seen.
await() {
  local seconds=$1 what=$2 want=$3 seen end
  shift 3
  end=$((SECONDS + seconds))
  while :; do
    seen=$("$@" 2>/dev/null | tr -d '\r')
    [ "$seen" = "$want" ] && return 0
    [ "$SECONDS" -lt "$end" ] || give_up "$what did not come in $seconds s (last seen: [$seen])"
    sleep 0.2
  done
}

# Waits until the dialog on top has the TITLE (at most SECONDS, 30 unless given): a
# dialog may show another first, or be on its way out while its sub-dialog closes.
await_dialog() { await "${2:-30}" "the dialog \"$1\"" "$1" dialog_title 5; }

# Waits for the prompt after WHAT (at most SECONDS, 30 unless given).
await_prompt() { run "$probe" prompt "${2:-30}" || give_up "no prompt after $1"; }

# Prints "done" when the Session text holds LINE as a whole line at least COUNT times
# and ends in the prompt: what was typed after it has run to its end.
session_shows() {
  local text
  text=$(run "$probe" text session | tr -d '\r')
  [ "$(grep -cxF "$1" <<<"$text")" -ge "$2" ] && [ "$(tail -n 1 <<<"$text")" = "QVX > " ] && echo done
}

# Waits until the Session text holds LINE COUNT times and then the prompt (at most
# SECONDS, 30 unless given). Lines typed ahead are posted, so the prompt before them
# may still end the text when they are sent: this waits for their own output.
await_session() { await "${3:-30}" "the prompt after \"$1\" (${2} times)" done session_shows "$1" "$2"; }

# Waits for the program's process (pid) to end, at most SECONDS after WHAT; code is
# its exit code. Gives up, ending the program, when it does not end.
finish() {
  local seconds=$1 what=$2
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      pid=
      return
    fi
    sleep 0.1
  done
  give_up "the program did not end in $seconds s after $what"
}

# Opens dialog ID by its menu command, checks its TITLE, gives its box BOX the TEXT,
# presses OK (box 1) and waits for the prompt after the generated command.
accept_dialog() {
  local id=$1 title=$2 box=$3 text=$4
  run "$probe" command "$id"
  await_dialog "$title"
  run "$probe" set "$box" "$text" || fail "no box $box in $title"
  run "$probe" click 1 || fail "no OK button in $title"
  await_prompt "$title"
}

# Answers a question box of the program's, captioned with the product's name (or
# CAPTION), such as the save-project question that a changed session meets when it
# ends: checks its TEXT, presses BUTTON (1 or 6 Yes, 7 No).
answer_question() {
  local text=$1 button=$2 caption=${3:-QUORVEX} shown
  # Other boxes may show first (the About box of a start-up): the question is the
  # one with the caption.
  await 60 "the question \"$text\"" "$caption" dialog_title 5
  shown=$(run "$probe" text box | tr -d '\r')
  [ "$shown" = "$text" ] || fail "the question reads [$shown], not [$text]"
  run "$probe" click "$button" || fail "no button $button in the question"
}
unsaved="Save changes to this project before closing?"

# Starts the program with ARGS and a fresh initialisation file (a run writes its recent
# files there at exit); pid is its process.
launch() {
  rm -f "$build/bin/QVXAPP.INI"
  run "$app" "$@" &
  pid=$!
}
# Waits for the frame with its Session window.
await_frame() { run "$probe" wait 60 || give_up "no frame with a Session window"; }
# Starts the program as launch does and turns the command language on.
start() {
  launch "$@"
  await_frame
  run "$probe" command 6110
  await_prompt "Enable Commands"
}
# Ends the program by Exit, answering No to the save-project question unless told
# that the project is unchanged; the program must end with 0.
stop() {
  run "$probe" command 145
  [ "${1:-}" = unchanged ] || answer_question "$unsaved" 7
  finish 60 "Exit"
  [ "$code" = 0 ] || fail "Exit ended with $code"
}
