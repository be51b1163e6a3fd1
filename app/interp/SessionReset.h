// The reset of the statistical side's session state: the one place that says which
// settings and buffers a session starts with.
//
// RESTART (and NEW and opening a project) start the session again through INITSESS
// (interp/MainLoop.h), which calls mResetSessionState once it has gone past its
// checks. The tests' guard (interp/tests/session_state_test_support.h) calls the
// same reset before and after every test.
//
// mResetSessionState sets:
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

// Forgets the exec files' repeat counts and words at every level; the nesting depth
// stays. The main loop also does this after a cancel.
void mClearExecLevels();
