#!/usr/bin/env bash
# The program's windows as a new user meets them: qvxapp under Wine on the test
# display, driven from outside by qvxprobe with real messages and keys, one step a run:
# each step starts the program afresh in a work folder of its own (CTest runs them as
# qvxapp_windows_STEP, one after another). Usage:
# app_windows.sh BUILD_DIR SOURCE_DIR close_saved|switch_worksheets|frame_keys|print_mode|print_failed|untouched_exit
set -u
step=${3:-}
source "$(dirname "$0")/app_test_support.sh" "$1" "$2" "windows_$step"

# Types the LINES and waits for the prompt after them.
typed() {
  run "$probe" type "$@"
  await_prompt "$*"
}
# The lines the Session shows after the last echo of the typed LINE.
after() { run "$probe" text session | tr -d '\r' | awk -v echo="QVX > $1" '$0 == echo { n = 0; delete kept; next } { kept[++n] = $0 } END { for (i = 1; i <= n; ++i) print kept[i] }'; }
# The caption of the active MDI child.
active() { run "$probe" children | tr -d '\r' | head -n 1; }
# Waits until the MDI child captioned CAPTION is the active one, after WHAT.
await_active() { await 10 "\"$1\" active after $2" "$1" active; }
# No box may show after WHAT, such as the pending-command refusal ("Complete the
# pending Quorvex command before activating a different worksheet."): shown while a
# command activates a worksheet it holds back the prompt, which the caller has seen,
# so a short look for one shown late is enough. A box found is answered.
no_box() {
  local shown
  shown=$(dialog_title 1)
  if [ -n "$shown" ]; then
    fail "$1 met the box [$shown]: [$(run "$probe" text box | tr -d '\r')]"
    run "$probe" click 1 || run "$probe" click 2
  fi
}

close_saved() {
  # 1. A changed worksheet closed by its close box, Yes to the save question: the
  #    worksheet is written to its file, with the change, and its Data window goes.
  start
  typed "LET C1(1) = 5" "SAVE 'kept'" "LET C1(1) = 6"
  [ -f kept.QXW ] || give_up "SAVE wrote no kept.QXW"
  # What SAVE wrote holds 5: written again with the change, the file differs.
  local before
  before=$(cksum <kept.QXW)
  run "$probe" close || fail "no Data window to close"
  answer_question "The worksheet \"kept.QXW\" will be removed from the project \"Untitled\".  This action cannot be undone. Would you like to save it in a separate file?" 6 Quorvex
  await_prompt "the worksheet was closed"
  [ "$(cksum <kept.QXW)" != "$before" ] || fail "Yes did not write kept.QXW again"
  children=$(run "$probe" children | tr -d '\r')
  grep -q "kept" <<<"$children" && fail "the worksheet stayed open after Yes: [$children]"
  run "$probe" type "RETRIEVE 'kept'"
  answer_question "A copy of the content of this file will be added to the current project." 1
  await_prompt "RETRIEVE 'kept'"
  typed "PRINT C1"
  [ "$(after "PRINT C1" | grep -A1 -x "C1" | tail -n 1)" = "   6" ] ||
    fail "the file does not hold the changed value 6: [$(after "PRINT C1")]"
  stop
}

switch_worksheets() {
  # 2. WORKSHEET typed with two worksheets makes the named one current without the
  #    refusal, there and back; a project of the two worksheets opens without it too.
  start
  typed "LET K1 = 2" "NEW" "LET K1 = 1" "WORKSHEET 'Worksheet 1'"
  no_box "WORKSHEET 'Worksheet 1'"
  typed "PRINT K1"
  [ "$(after "PRINT K1" | grep -x "K1 .*")" = "K1    2.00000" ] ||
    fail "WORKSHEET did not make Worksheet 1 current: [$(after "PRINT K1")]"
  typed "WORKSHEET 'Worksheet 2'"
  no_box "WORKSHEET 'Worksheet 2'"
  typed "PRINT K1"
  [ "$(after "PRINT K1" | grep -x "K1 .*")" = "K1    1.00000" ] ||
    fail "WORKSHEET did not make Worksheet 2 current: [$(after "PRINT K1")]"
  typed "SAVE 'pair';" "PROJECT." "RETRIEVE 'pair';" "PROJECT."
  no_box "the project's opening"
  stop unchanged
}

frame_keys() {
  # 3. The frame's keys: Ctrl+H and Ctrl+M activate History and Session, Ctrl+D the
  #    current worksheet's Data window, where Ctrl+A and Ctrl+C copy the cells and
  #    Ctrl+G opens Go To; Ctrl+E opens the dialog run last, and nothing before any.
  start
  typed "LET C1(1) = 41" "LET C1(2) = 42"
  run "$probe" key ctrl+H
  await_active History "Ctrl+H"
  run "$probe" key ctrl+M
  await_active Session "Ctrl+M"
  run "$probe" key ctrl+D
  await_active "Worksheet 1 ***" "Ctrl+D"
  run "$probe" key ctrl+A
  run "$probe" key ctrl+C
  await 10 "the cells 41 and 42 on the clipboard after Ctrl+A and Ctrl+C" $'41\n42' run "$probe" clipboard
  run "$probe" key ctrl+G
  await_dialog "Go To" 10
  run "$probe" click 2
  run "$probe" key ctrl+M
  await_active Session "Ctrl+M"
  # The program reads its keys in order, and what one key posts comes before the
  # next key: once Ctrl+H after Ctrl+E has activated History, a dialog that Ctrl+E
  # opened would show.
  run "$probe" key ctrl+E
  run "$probe" key ctrl+H
  await_active History "Ctrl+E and Ctrl+H"
  shown=$(dialog_title 0)
  [ -z "$shown" ] || fail "Ctrl+E opened [$shown] before any dialog had run"
  run "$probe" key ctrl+M
  await_active Session "Ctrl+M"
  accept_dialog 20 "Display Data" 5 "C1"
  run "$probe" key ctrl+E
  await_dialog "Display Data" 10
  # The dialog opens with its variables box focused, not its variable list.
  await 10 "the focus in the variables box of Display Data" "Edit 5" run "$probe" focus
  run "$probe" click 2
  stop
}

print_mode() {
  # 4. Print mode: /P FILE opens the worksheet and prints its Data window: the print
  #    options, then the printer dialog, which under Wine without a printer says that
  #    one must be installed; then the program ends. The worksheet is written first
  #    by the windowless Session host.
  printf "LET C1(1) = 6\nSAVE 'kept'\n" >kept.qvx
  run "$build/bin/qvxsession.exe" kept.qvx >kept.out 2>&1
  [ -f kept.QXW ] || give_up "the Session host wrote no kept.QXW: [$(cat kept.out)]"
  launch /P kept.QXW
  answer_question "A copy of the content of this file will be added to the current project." 1
  await_dialog "Data Window Print Options"
  run "$probe" click 1
  await_dialog "Print"
  # Wine's own box for a missing printer; with a printer, its print dialog.
  run "$probe" text box | tr -d '\r' | grep -qi "printer" || fail "the Print box does not speak of a printer"
  run "$probe" click 1 || run "$probe" click 2
  # Print mode ends without the save-project question.
  finish 60 "the print"
  [ "$code" = 0 ] || fail "/P ended with $code"
}

print_failed() {
  # 5. /P with a file of no printable kind says so and ends, with no question either.
  echo "notes" >notes.txt
  launch /P notes.txt
  await_dialog "Quorvex Print Failed"
  [ "$(run "$probe" text box | tr -d '\r')" = "NOTES.TXT" ] || fail "the print failure does not name the file"
  run "$probe" click 1
  finish 60 "the failed print"
  [ "$code" = 0 ] || fail "/P notes.txt ended with $code"
}

untouched_exit() {
  # 6. A session left untouched ends at File > Exit without the save-project question.
  start
  stop unchanged
}

case $step in
  close_saved | switch_worksheets | frame_keys | print_mode | print_failed | untouched_exit) "$step" ;;
  *)
    echo "usage: app_windows.sh BUILD_DIR SOURCE_DIR close_saved|switch_worksheets|frame_keys|print_mode|print_failed|untouched_exit" >&2
    exit 2
    ;;
esac
[ "$failures" = 0 ] && echo "windows ($step): passed"
exit $((failures > 0))
