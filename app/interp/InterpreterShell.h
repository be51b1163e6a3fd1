// What the interpreter asks of the application shell: a turn of the message loop
// (before every output line end and at every cancel poll, so that windows repaint
// and the user's Ctrl+Break is taken) and the History window's record of the
// command lines read, the help topic of the HELP command's key, and the window
// side's share of a session reset.
//
// The interpreter does not know the shell; the shell installs its own
// InterpreterShell at start-up. A program without the shell has no message loop and
// no History window, so by default both do nothing (see qvxservice.h for replacing
// it).
#pragma once
#include "qvxtypes.h"

class InterpreterShell {
 public:
  virtual ~InterpreterShell() = default;
  // Runs the message loop once.
  virtual void yield() {}
  // Appends the text (length characters) and a line break to the History window.
  virtual void appendHistory(const char* /*text*/, INT4 /*length*/) {}
  // The same for the reader's note of the worksheet now current, which is no
  // command: it leaves the project as saved as it was.
  virtual void appendHistoryNote(const char* text, INT4 length) { appendHistory(text, length); }
  // Opens the help topic of a help key (length characters, blank-padded).
  virtual void showHelpTopic(const char* /*key*/, INT4 /*length*/) {}
  // At the end of the session reset (INITSESS: at start, after RESTART and when a
  // project is opened): the window side starts its windows afresh (the Session
  // window's first line "Worksheet size: N cells", the standing windows placed and
  // raised in their saved order, the graph windows discarded and their placement
  // read) and applies its preferences.
  virtual void sessionStarted() {}
};
InterpreterShell& mInterpreterShell();
void mSetInterpreterShell(InterpreterShell* shell);  // nullptr restores the default
