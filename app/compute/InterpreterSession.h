// What the work area and access layer asks of the interpreter's session: printing a
// held message at once, the error mark of a dialog's command, an error line, the
// window side's numbered messages, the session's group limits and the
// command-language switch.
//
// The access layer knows no interpreter: the interpreter installs its answers at
// start-up (mInstallInterpreterSession in interp/AccessLayerAnswers.h). Until then, and
// in a program without the interpreter, the defaults do the least: nothing is
// printed or marked (an error line still counts its error), any number of groups is
// accepted and typed commands are accepted.
#pragma once
#include "qvxtypes.h"

class InterpreterSession {
 public:
  virtual ~InterpreterSession() = default;
  // Prints the catalogue message held in slot k (1 to 5) of the error record (ERMSG).
  virtual void printHeldMessage(INT4 /*slot*/) {}
  // A report of severity 3 or more: the command submitted from a dialog, if any, is
  // marked as failed (mSessionNoteError).
  virtual void noteCommandError() {}
  // "* ERROR * " and the first length characters of text as a forced line, then
  // message 0 with severity 4: the command counts an error and stops (OUTERROR).
  // The default only counts the error.
  virtual void errorLine(const char* text, INT4 length);
  // Gives out a window-side message at once: a code from 5000 is printed with the
  // value and severity (0 note, 1 warning, 2 error), a lower one is printed as a
  // catalogue message with severity 4 (PendingMessage::Report with now = 1, mode 1).
  virtual void windowMessage(INT4 /*code*/, INT4 /*value*/, INT4 /*severity*/) {}
  // The session's group limits for a grouping of k groups (GRPCHK, LevelLists.h):
  // MTRUE to go on, MFALSE when the grouping must stop (an error is then pending).
  virtual MBOOL acceptGroupCount(INT4 /*k*/) { return MTRUE; }
  // Non-zero while typed commands are accepted: the Session window's
  // command-language switch (mSessionCommandsEnabled).
  virtual INT4 commandsEnabled() { return 1; }
};

// The installed object; the default one until something is installed.
InterpreterSession& mInterpreterSession();
// Installs session (nullptr: the default again).
void mSetInterpreterSession(InterpreterSession* session);
