// The reset of the statistical side's session state.
//
// RESTART (and NEW and opening a project) start the session again through INITSESS
// (interp/MainLoop.h), which calls mResetSessionState once it has gone past its
// checks. mResetSessionState runs the restart step of every state record that has
// one (qvxstate.h): the records' tables say which (the interpreter's in
// interp/InterpreterStateRecords.cpp, the access layer's and the worksheet model's
// in theirs). The tests' guard runs the same steps after setting every record back
// to how the program starts.
//
// The restart steps set:
// - the input and output units back to the keyboard and the Session window, the
//   command's file name forgotten, the input line blank;
// - the session settings: reader mode 0, input width 160, output and OW width 79,
//   interactive, BRIEF 2, the page heights and counters, the switches (CONSTANT,
//   journal, echo, UC/LC, TITLE, professional graphics), the character graphs' size
//   and the fields per line, and the error state's carried no-store counts;
// - the first row block of data entry (200 rows), the grouping commands' warning
//   level and maximum (100 and 1000), the date/time default format of the locale;
// - the exec files' levels and repeat counts, and the output line (blank, margin 1).
//
// INITSESS itself does the rest of a restart: before its checks it clears the cancel
// request, asks the project question again, resets the row mask, closes the files,
// resets the macro session and the output title; after them it clears the argument
// and error counts, commits, empties and guards the work area, clears the
// worksheet's change mark, has the data windows apply their settings again and seeds
// the random generator from the clock.
//
// A restart keeps the Session text, the settings saved with a project
// (SessionStart.h), the command-language switch and the Session window's mode flag.
#pragma once

// The session state as a session starts (see above).
void mResetSessionState();
