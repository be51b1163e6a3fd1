// The Session window's switches beside the command language (mSessionCommandsEnabled,
// kept with the interpreter that reads it), and the link through which the text
// editor reads them.
//
// Each switch takes n = 0 (clear), 1 (set), 3 (toggle) or 2 (query) and gives the
// state after the call. The input-ready flag has no toggle: any n but 0 and 1 only
// queries it.
#pragma once
#include "qvxtypes.h"

// A line is ready for the interpreter (0 at start).
INT4 mSessionInputReady(INT4 n);
// The output part of the Session window is read-only rather than editable (1 at start).
INT4 mSessionOutputReadOnly(INT4 n);
// Enter alone submits the input line, Ctrl+Enter only breaks it; at 0 the other way
// round (1 at start).
INT4 mSessionEnterExecutes(INT4 n);

// In the Command Line Editor, Enter alone submits; at 0 (the start) Ctrl+Enter
// submits and Enter starts a new line.
INT4 mCommandEditorEnterSubmits(INT4 n);

// Switches the command language by the user's choice (the frame's "En&able
// Commands", the Session preferences, a project): the caret goes to the end, the
// capture ends when it goes off, the line being typed is entered when it goes on,
// and the caret's line becomes the prompt line (with the language off there is
// none); an Enter follows.
void mSessionSetCommandLanguage(INT4 on);

// The switches' record, as the program starts.
struct SessionWindowSwitches {
  INT4 inputReady = 0;
  INT4 outputReadOnly = 1;
  INT4 enterExecutes = 1;
  INT4 commandEditorEnterSubmits = 0;
};
SessionWindowSwitches& mSessionWindowSwitches();

// Installs the Session window's link to the text editor: the editor reads these
// switches and the command language through it, and sets the input-ready flag.
void mInstallSessionEditorLink();
