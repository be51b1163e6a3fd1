#!/usr/bin/env bash
# End to end: qvxapp under Wine on the test display, driven from outside by
# qvxprobe, one step a run: each step starts the program afresh (CTest runs them as
# qvxapp_end_to_end_STEP, one after another). Usage:
# app_end_to_end.sh BUILD_DIR SOURCE_DIR typed|typed_worksheets|exec_files|data_window|odbc_query|project|designs_factorial|designs_surface_mixture
set -u
step=${3:-}
source "$(dirname "$0")/app_test_support.sh" "$1" "$2" "end_to_end_$step"

typed() {
  # 1. Typed commands: the command language is off at start, so no prompt shows
  #    until "Enable Commands" (6110) turns it on; Exit (145) ends with 0.
  launch
  await_frame
  if run "$probe" prompt 1 2>/dev/null; then fail "a prompt while the command language is off"; fi
  run "$probe" command 6110
  await_prompt "Enable Commands"
  run "$probe" type "LET K1 = 2 + 3" "PRINT K1"
  await_prompt "the typed commands"
  text=$(run "$probe" text session)
  head -n 1 <<<"$text" | grep -qx "Worksheet size: [0-9][0-9]* cells" ||
    fail "the Session window does not begin with the worksheet size: [$text]"
  grep -qx "K1    5.00000" <<<"$text" || fail "PRINT K1 did not show 5: [$text]"
  grep -qx "QVX > LET K1 = 2 + 3" <<<"$text" || fail "the LET line is not echoed: [$text]"
  # The menu's Display Data (dialog 20) opens as a window; its variables box (5)
  # filled and OK (1) pressed, the generated PRINT shows the constant.
  accept_dialog 20 "Display Data" 5 "K1"
  text=$(run "$probe" text session)
  [ "$(grep -cx "K1    5.00000" <<<"$text")" = 2 ] || fail "Display Data did not print K1: [$text]"
  history=$(run "$probe" text history | grep -x -e "LET K1 = 2 + 3" -e "PRINT K1")
  [ "$history" = $'LET K1 = 2 + 3\nPRINT K1' ] || fail "the History window does not list the typed commands in order: [$history]"
  # Stat > Regression > Regression (dialog 183): the response and predictor boxes
  # filled and OK pressed, the generated Regress runs and prints its equation
  # (R: coef(lm(y ~ x)) gives 0.97 and 2.03).
  run "$probe" type "SET C10" "3.1 4.9 7.2 8.8 11.3" "END" "SET C11" "1:5" "END"
  await_prompt "the regression data"
  run "$probe" command 183
  await_dialog "Regression"
  run "$probe" set 5 "C10" || fail "no response box in Regression"
  run "$probe" set 6 "C11" || fail "no predictors box in Regression"
  run "$probe" click 1 || fail "no OK button in Regression"
  await_prompt "Regression"
  text=$(run "$probe" text session | tr -d '\r')
  grep -qx "QVX > Regress C10 1 C11." <<<"$text" || fail "the Regress command is not echoed: [$text]"
  grep -qx "C10 = 0.970 + 2.03 C11" <<<"$text" || fail "Regression did not print its equation: [$text]"
  run "$probe" type "ERASE C10 C11"
  await_prompt "ERASE C10 C11"
  stop
  grep -q '^\[RecentFileList\]' "$build/bin/QVXAPP.INI" 2>/dev/null || fail "no RecentFileList section written at exit"
}

typed_worksheets() {
  # Menu dialogs that make worksheets, their generated commands run as typed.
  start
  # Split Worksheet (dialog 101) from the Manip menu: By C1 makes one worksheet for
  # each value of C1, and the last (C1 = 2, rows 2 and 4) becomes current.
  run "$probe" type "LET C1(1) = 1" "LET C1(2) = 2" "LET C1(3) = 1" "LET C1(4) = 2" \
    "LET C2(1) = 5" "LET C2(2) = 6" "LET C2(3) = 7" "LET C2(4) = 8"
  await_prompt "the columns were made"
  accept_dialog 101 "Split Worksheet" 5 "C1"
  run "$probe" type "PRINT C1 C2"
  await_prompt "PRINT C1 C2"
  text=$(run "$probe" text session)
  grep -qx "QVX > Split;" <<<"$text" || fail "the Split command is not echoed: [$text]"
  rows=$(sed -n '/^QVX > PRINT C1 C2$/,$p' <<<"$text" | grep -E '^ +[0-9]+ +[0-9]+ +[0-9]+$')
  [ "$rows" = $'   1    2    6\n   2    2    8' ] || fail "the current worksheet is not the group C1 = 2: [$text]"
  # Calc > Calculator (7501): C3 = C1 * 2 on that worksheet gives 4 4.
  run "$probe" command 7501
  await_dialog "Calculator"
  run "$probe" set 6069 "C3" || fail "no result box in the Calculator"
  run "$probe" set 6004 "C1 * 2" || fail "no expression box in the Calculator"
  run "$probe" click 1 || fail "no OK button in the Calculator"
  await_prompt "the Calculator"
  # Manip > Subset Worksheet (7000): row 2 of it into a new worksheet named Second.
  run "$probe" command 7000
  await_dialog "Subset Worksheet"
  run "$probe" click 6079 || fail "no Row numbers button in Subset Worksheet"
  run "$probe" set 6082 "2" || fail "no row-numbers box in Subset Worksheet"
  run "$probe" set 6074 "Second" || fail "no name box in Subset Worksheet"
  run "$probe" click 1 || fail "no OK button in Subset Worksheet"
  await_prompt "Subset Worksheet"
  run "$probe" type "PRINT C1 C2 C3"
  await_prompt "PRINT C1 C2 C3"
  text=$(run "$probe" text session)
  grep -qx "QVX > Let C3 = C1 \* 2" <<<"$text" || fail "the calculator's LET is not echoed: [$text]"
  grep -q "Subset worksheet 'Second' created." <<<"$text" || fail "no worksheet Second: [$text]"
  rows=$(sed -n '/^QVX > PRINT C1 C2 C3$/,$p' <<<"$text" | grep -E '^ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+$')
  [ "$rows" = '   1    2    8    4' ] || fail "the worksheet Second is not row 2 with C3 = 4: [$text]"
  stop
}

exec_files() {
  # 2. Exec files named on the command line, the first by a quoted path with a
  #    blank: they run in order, and the second's STOP ends the program with 0.
  winwork='Z:'$(echo "$work" | tr / '\\')
  printf "NOPROMPT\nLET K1 = 2 + 3\nLET C1 = K1\nWRITE 'out.txt' C1\n" >"with blank/first run.qvx"
  printf 'STOP\n' >second.qvx
  first="$winwork\\with blank\\first run.qvx"
  launch "\"$first\"" second.qvx
  finish 90 "the exec files"  # NOPROMPT: STOP asks nothing
  [ "$code" = 0 ] || fail "the exec files' STOP ended with $code"
  [ -f out.txt ] && grep -q "5" out.txt || fail "the first exec file did not run (no out.txt with 5)"

  # 3. The runs registered the document types in the prefix, their commands quoting the
  #    program path and the document.
  command=$(run reg query 'HKCR\Quorvex.qxw\shell\open\command' /ve 2>/dev/null | tr -d '\r')
  grep -q 'qvxapp.exe" "%1"' <<<"$command" || fail "no open command for worksheets: [$command]"
  release=$(run reg query 'HKCR\Quorvex.Application' /ve 2>/dev/null | tr -d '\r')
  grep -q 'Release 12' <<<"$release" || fail "no release text in the automation entry: [$release]"
}

data_window() {
  # 4. Values typed into the Data window's cells reach the worksheet: C1 gets them
  #    down the column (the entry direction starts down), and PRINT shows them.
  start
  run "$probe" data 7 8.5 -2 || fail "no Data window cell editor"
  run "$probe" type "PRINT C1"
  await_prompt "PRINT C1"
  text=$(run "$probe" text session)
  printed=$(sed -n '/^QVX > PRINT C1$/,$p' <<<"$text" | tr -s ' \n' ' ')
  grep -q " 7.0 8.5 -2.0 " <<<"$printed " || fail "PRINT C1 does not show the typed values: [$text]"
  stop
}

project() {
  # 5. A project saved and retrieved in the frame: the Session text and the History
  #    lines of the saved session come back in place of what came after the save, and
  #    the worksheet's constant is the saved one.
  start
  run "$probe" type "LET K1 = 7" "PRINT K1" "SAVE 'proj';" "PROJECT."
  await_prompt "SAVE PROJECT"
  [ -f proj.QXJ ] || fail "SAVE PROJECT wrote no proj.QXJ"
  run "$probe" type "LET K1 = 9" "RETRIEVE 'proj';" "PROJECT."
  # LET changed the saved project: the retrieve asks first, and No goes on.
  answer_question "Save changes to the project proj.QXJ before closing?" 7
  await_prompt "RETRIEVE PROJECT"
  run "$probe" type "PRINT K1"
  await_prompt "PRINT K1 (project run)"
  text=$(run "$probe" text session | tr -d '\r')
  grep -qx "QVX > LET K1 = 7" <<<"$text" || fail "the saved Session text did not come back: [$text]"
  grep -qx "QVX > LET K1 = 9" <<<"$text" && fail "the Session text after the save stayed: [$text]"
  grep -qx "Retrieving project from file: proj.QXJ" <<<"$text" || fail "no retrieve line: [$text]"
  [ "$(sed -n '/^Retrieving project/,$p' <<<"$text" | grep -cx "K1    7.00000")" = 1 ] ||
    fail "K1 is not the saved 7 after the retrieve: [$text]"
  history=$(run "$probe" text history | tr -d '\r' | sed '/^Worksheet "/d')
  [ "$history" = $'LET K1 = 7\nPRINT K1\nSAVE \'proj\';\nPROJECT.\nPRINT K1' ] ||
    fail "the History window does not hold the saved lines once each: [$history]"
  # A change after the retrieve: Exit asks about the project by its name, and Yes
  # saves it before the program ends.
  run "$probe" type "LET K1 = 8"
  await_prompt "LET K1 = 8 (project run)"
  # The saved project holds 7: saved again with 8, the file differs.
  before=$(cksum <proj.QXJ)
  run "$probe" command 145
  answer_question "Save changes to the project proj.QXJ before closing?" 1
  finish 60 "Exit"
  [ "$code" = 0 ] || fail "Exit after the project run ended with $code"
  [ "$(cksum <proj.QXJ)" != "$before" ] || fail "Yes did not save proj.QXJ again"
}

odbc_query() {
  # 6. File > Query Database (ODBC) (181) on a SQLite database of the work folder,
  #    reached through the data-source dialog that stands in for the driver manager's
  #    prompt: the query dialog imports every field of the table, and its ODBC command
  #    with Connect and SQLString is shown in the Session window and kept in the
  #    History. Those lines typed again import the same columns once more.
  start
  local db='DRIVER=SQLite3;Database=query.db;' text history lines first second
  # The table is made beside the program: only the menu's query and its command
  # typed again go through the program's ODBC.
  sqlite3 query.db "CREATE TABLE plants (Height REAL, Name VARCHAR(10)); INSERT INTO plants VALUES (1.5, 'ash'), (2.25, 'oak');" ||
    give_up "sqlite3 could not make the table"
  run "$probe" command 181
  await_dialog "Select Data Source (ODBC)"
  run "$probe" set 6091 "$db" || fail "no connection box in the data-source dialog"
  run "$probe" click 1 || fail "no OK button in the data-source dialog"
  await_dialog "Query Database (ODBC)"
  run "$probe" click 6058 || fail "no >> button in the query dialog"
  run "$probe" click 1 || fail "no OK button in the query dialog"
  await_prompt "Query Database (ODBC)"
  text=$(run "$probe" text session | tr -d '\r')
  grep -q "ODBC;$" <<<"$text" || fail "the query's ODBC command is not in the Session window: [$text]"
  grep -q "Connect \"$db\";$" <<<"$text" || fail "no Connect subcommand in the Session window: [$text]"
  grep -q 'SQLString "SELECT ""Height"",""Name"" FROM ""plants""".$' <<<"$text" ||
    fail "no SQLString subcommand in the Session window: [$text]"
  [ "$(grep -c "^Successfully retrieved ODBC data set" <<<"$text")" = 1 ] || fail "the import was not reported once: [$text]"
  history=$(run "$probe" text history | tr -d '\r')
  lines=$(sed -n '/^ODBC;$/,/^ *SQLString/p' <<<"$history" | tail -n 3)
  [ "$(head -n 1 <<<"$lines")" = "ODBC;" ] && grep -q "^ *Connect \"$db\";$" <<<"$lines" &&
    grep -q '^ *SQLString "SELECT ""Height"",""Name"" FROM ""plants""".$' <<<"$lines" ||
    fail "the History does not hold the query's ODBC command: [$history]"
  # The History's lines run again: C3 and C4 take what C1 and C2 took (their names
  # made unique, their rows the same values whatever the columns' widths).
  mapfile -t replay <<<"$lines"
  run "$probe" type "${replay[@]}"
  await_session "Successfully retrieved ODBC data set" 2
  run "$probe" type "PRINT C1 C2" "PRINT C3 C4"
  await_session "QVX > PRINT C3 C4" 1
  text=$(run "$probe" text session | tr -d '\r')
  first=$(sed -n '/^QVX > PRINT C1 C2$/,/^QVX > PRINT C3 C4$/p' <<<"$text" | grep -E '^ +[0-9]+ ' | tr -s ' ')
  second=$(sed -n '/^QVX > PRINT C3 C4$/,$p' <<<"$text" | grep -E '^ +[0-9]+ ' | tr -s ' ')
  grep -q "1.5.*ash" <<<"$first" && grep -q "2.25.*oak" <<<"$first" || fail "the query did not import the table: [$text]"
  [ "$first" = "$second" ] || fail "the ODBC command run again imported other columns: [$text]"
  stop
}

# Opens the create dialog ID of the Stat > DOE menu, which has the TITLE, accepts its
# "Designs..." (7003) sub-dialog SUBTITLE as it opens, then presses OK: the generated
# COMMAND must be echoed and the SUMMARY title printed.
create_design() {
  local id=$1 title=$2 subtitle=$3 command=$4 summary=$5 text
  run "$probe" command "$id"
  await_dialog "$title"
  run "$probe" click 7003 || fail "no Designs button in $title"
  await_dialog "$subtitle"
  run "$probe" click 1 || fail "no OK button in $subtitle"
  await_dialog "$title"
  run "$probe" click 1 || fail "no OK button in $title"
  await_prompt "$title" 60
  text=$(run "$probe" text session | tr -d '\r')
  grep -q "^QVX > $command" <<<"$text" || fail "no $command echoed after $title: [$text]"
  grep -q "$summary" <<<"$text" || fail "no $summary after $title: [$text]"
}

# Opens the analysis dialog ID, which has the TITLE, sets its responses field to C7 and
# presses BUTTON (1 OK, 2 Cancel).
analyze_design() {
  local id=$1 title=$2 button=$3
  run "$probe" command "$id"
  await_dialog "$title"
  run "$probe" set 7190 C7 || fail "no responses field in $title"
  run "$probe" click "$button" || fail "no button $button in $title"
  await_prompt "$title" 60
}

designs_factorial() {
  # 6. Stat > DOE: each create command's dialog, "Designs..." accepted as it opens,
  #    then OK: the generated design command runs as typed and prints its summary
  #    title.
  start
  create_design 102 "Factorial Designs" "Factorial Design - Design" "FFDesign 2 4" "Full Factorial Design"
  # 7. Stat > DOE > Analyze Factorial Design on that design: a response in C7, the
  #    response field set and OK: the generated FFactorial crosses the factor columns
  #    and prints its effects table. The response-surface analysis of the same
  #    two-level design, accepted, cancelled and accepted again, leaves its two-level
  #    record as it was: the factorial analysis afterwards generates the same model.
  run "$probe" type "LET C7 = 10 + 2*C5 + 3*C6"
  await_prompt "LET C7"
  analyze_design 103 "Analyze Factorial Design" 1
  text=$(run "$probe" text session | tr -d '\r')
  grep -q "^QVX > FFactorial C7 = C5 C6 C5\*C6" <<<"$text" || fail "no FFactorial C7 = C5 C6 C5*C6 echoed: [$text]"
  grep -q "Estimated Effects and Coefficients for C7" <<<"$text" || fail "no effects table for C7: [$text]"
  analyze_design 178 "Analyze Response Surface Design" 1
  analyze_design 178 "Analyze Response Surface Design" 2
  analyze_design 178 "Analyze Response Surface Design" 1
  text=$(run "$probe" text session | tr -d '\r')
  [ "$(grep -c "^QVX > RSRegress C7" <<<"$text")" = 2 ] || fail "not two RSRegress C7 echoed: [$text]"
  analyze_design 103 "Analyze Factorial Design" 1
  text=$(run "$probe" text session | tr -d '\r')
  [ "$(grep -c "^QVX > FFactorial C7 = C5 C6 C5\*C6" <<<"$text")" = 2 ] || fail "the two-level model changed: [$text]"
  stop
}

designs_surface_mixture() {
  # The response-surface and mixture create commands, as the factorial one.
  start
  create_design 179 "Response Surface Design" "Response Surface Design - Design" "CCDesign 2" "Central Composite Design"
  create_design 240 "Mixture Designs" "Mixture Design - Design" "SCDesign 2" "Simplex Centroid Design"
  stop
}

case $step in
  typed | typed_worksheets | exec_files | data_window | odbc_query | project | designs_factorial | designs_surface_mixture) "$step" ;;
  *)
    echo "usage: app_end_to_end.sh BUILD_DIR SOURCE_DIR typed|typed_worksheets|exec_files|data_window|odbc_query|project|designs_factorial|designs_surface_mixture" >&2
    exit 2
    ;;
esac
[ "$failures" = 0 ] && echo "end to end ($step): passed"
exit $((failures > 0))
