#!/usr/bin/env bash
# The program's windows as a new user meets them: qvxapp under Wine on the test
# display, driven from outside by qvxprobe with real messages and keys. Usage:
# app_windows.sh BUILD_DIR SOURCE_DIR
set -u
source "$(dirname "$0")/app_test_support.sh" "$1" "$2" windows

# Starts the program with a fresh initialisation file and turns the command language on.
start() {
  rm -f "$build/bin/QVXAPP.INI"
  run "$app" "$@" &
  pid=$!
  run "$probe" wait 60 || fail "no frame with a Session window"
  run "$probe" command 6110
  run "$probe" prompt 30 || fail "no prompt after Enable Commands"
}
# Ends the program by Exit, answering No to the save-project question unless told
# that the project is unchanged.
stop() {
  run "$probe" command 145
  [ "${1:-}" = unchanged ] || answer_question "$unsaved" 7
  finish $pid 60
  [ "$code" = 0 ] || fail "Exit ended with $code"
}
# Types the LINES and waits for the prompt after them.
typed() {
  run "$probe" type "$@"
  run "$probe" prompt 30 || fail "no prompt after: $*"
}
# The lines the Session shows after the last echo of the typed LINE.
after() { run "$probe" text session | tr -d '\r' | awk -v echo="QVX > $1" '$0 == echo { n = 0; delete kept; next } { kept[++n] = $0 } END { for (i = 1; i <= n; ++i) print kept[i] }'; }
# The caption of the active MDI child.
active() { run "$probe" children | tr -d '\r' | head -n 1; }
# The number of times the pending-command refusal shows within SECONDS; each is
# answered with OK.
refusals() {
  local n=0 shown
  for _ in $(seq "$1"); do
    if shown=$(run "$probe" dialog 1 | tr -d '\r') && [ "$shown" = "Quorvex" ] &&
      [ "$(run "$probe" text box | tr -d '\r')" = "$refusal" ]; then
      n=$((n + 1))
      run "$probe" click 2
    fi
  done
  echo "$n"
}
refusal="Complete the pending Quorvex command before activating a different worksheet."

# 1. A changed worksheet closed by its close box, Yes to the save question: the
#    worksheet is written to its file, with the change, and its Data window goes.
start
typed "LET C1(1) = 5" "SAVE 'kept'" "LET C1(1) = 6"
[ -f kept.QXW ] || fail "SAVE wrote no kept.QXW"
before=$(stat -c %Y.%s kept.QXW)
sleep 1
run "$probe" close || fail "no Data window to close"
answer_question "The worksheet \"kept.QXW\" will be removed from the project \"Untitled\".  This action cannot be undone. Would you like to save it in a separate file?" 6 Quorvex
run "$probe" prompt 30 || fail "no prompt after the worksheet was closed"
[ "$(stat -c %Y.%s kept.QXW)" != "$before" ] || fail "Yes did not write kept.QXW again"
children=$(run "$probe" children | tr -d '\r')
grep -q "kept" <<<"$children" && fail "the worksheet stayed open after Yes: [$children]"
run "$probe" type "RETRIEVE 'kept'"
answer_question "A copy of the content of this file will be added to the current project." 1
run "$probe" prompt 30 || fail "no prompt after RETRIEVE 'kept'"
typed "PRINT C1"
[ "$(after "PRINT C1" | grep -A1 -x "C1" | tail -n 1)" = "   6" ] ||
  fail "the file does not hold the changed value 6: [$(after "PRINT C1")]"

# 2. WORKSHEET typed with two worksheets makes the named one current without the
#    refusal, there and back; a project of the two worksheets opens without it too.
typed "LET K1 = 2" "WORKSHEET 'Worksheet 2'"
[ "$(refusals 3)" = 0 ] || fail "WORKSHEET met the pending-command refusal"
typed "LET K1 = 1" "WORKSHEET 'kept.QXW'" "PRINT K1"
[ "$(after "PRINT K1" | grep -x "K1 .*")" = "K1    2.00000" ] || fail "the worksheets did not change: [$(after "PRINT K1")]"
typed "SAVE 'pair';" "PROJECT." "RETRIEVE 'pair';" "PROJECT."
[ "$(refusals 5)" = 0 ] || fail "the project's opening met the pending-command refusal"
run "$probe" prompt 30 || fail "no prompt after the project opened"
stop unchanged

# 3. The frame's keys: Ctrl+H and Ctrl+M activate History and Session, Ctrl+D the
#    current worksheet's Data window, where Ctrl+A and Ctrl+C copy the cells and
#    Ctrl+G opens Go To; Ctrl+E opens the dialog run last, and nothing before any.
start
typed "LET C1(1) = 41" "LET C1(2) = 42"
run "$probe" key ctrl+H
sleep 1
[ "$(active)" = "History" ] || fail "Ctrl+H did not activate History: [$(active)]"
run "$probe" key ctrl+M
sleep 1
[ "$(active)" = "Session" ] || fail "Ctrl+M did not activate the Session: [$(active)]"
run "$probe" key ctrl+D
sleep 1
[ "$(active)" = "Worksheet 1 ***" ] || fail "Ctrl+D did not activate the Data window: [$(active)]"
run "$probe" key ctrl+A
run "$probe" key ctrl+C
sleep 1
[ "$(run "$probe" clipboard | tr -d '\r')" = $'41\n42' ] || fail "Ctrl+C did not copy the cells: [$(run "$probe" clipboard)]"
run "$probe" key ctrl+G
[ "$(run "$probe" dialog 10 | tr -d '\r')" = "Go To" ] || fail "Ctrl+G did not open Go To"
run "$probe" click 2
run "$probe" key ctrl+M
run "$probe" key ctrl+E
run "$probe" dialog 3 >/dev/null && fail "Ctrl+E opened a dialog before any had run"
accept_dialog 20 "Display Data" 5 "C1"
run "$probe" key ctrl+E
[ "$(run "$probe" dialog 10 | tr -d '\r')" = "Display Data" ] || fail "Ctrl+E did not open Display Data again"
# The dialog opens with its variables box focused, not its variable list.
sleep 1
[ "$(run "$probe" focus | tr -d '\r')" = "Edit 5" ] || fail "Display Data opened with the focus on [$(run "$probe" focus)]"
run "$probe" click 2
stop

# 4. Print mode: /P FILE opens the worksheet and prints its Data window: the print
#    options, then the printer dialog, which under Wine without a printer says that
#    one must be installed; then the program ends.
rm -f "$build/bin/QVXAPP.INI"
run "$app" /P kept.QXW &
pid=$!
answer_question "A copy of the content of this file will be added to the current project." 1
shown=$(run "$probe" dialog 30 | tr -d '\r')
[ "$shown" = "Data Window Print Options" ] || fail "/P did not print the worksheet: [$shown]"
run "$probe" click 1
if shown=$(run "$probe" dialog 30 | tr -d '\r') && [ "$shown" = "Print" ]; then
  # Wine's own box for a missing printer; with a printer, its print dialog.
  run "$probe" text box | tr -d '\r' | grep -qi "printer" || fail "the Print box does not speak of a printer"
  run "$probe" click 1 || run "$probe" click 2
else
  fail "no printer dialog after the print options: [$shown]"
fi
# Print mode ends without the save-project question.
finish $pid 60
[ "$code" = 0 ] || fail "/P ended with $code (asked: [$(run "$probe" text box | tr -d '\r')])"

# 5. /P with a file of no printable kind says so and ends, with no question either.
echo "notes" >notes.txt
run "$app" /P notes.txt &
pid=$!
shown=$(run "$probe" dialog 30 | tr -d '\r')
[ "$shown" = "Quorvex Print Failed" ] || fail "/P notes.txt did not say the print failed: [$shown]"
[ "$(run "$probe" text box | tr -d '\r')" = "NOTES.TXT" ] || fail "the print failure does not name the file"
run "$probe" click 1
finish $pid 60
[ "$code" = 0 ] || fail "/P notes.txt ended with $code (asked: [$(run "$probe" text box | tr -d '\r')])"

# 6. A session left untouched ends at File > Exit without the save-project question.
start
stop unchanged

[ "$failures" = 0 ] && echo "windows: passed"
exit $((failures > 0))
