// What the statistical side's window services ask of the Session window besides its
// text: its handle, its pending-command and prompt-line marks, and clearing and
// resetting its editor.
//
// The Session window installs its editor behind these services when it is created
// (session/Session_w.cpp); its handle is plain state (0: no window) that it sets
// then. Without the window (the windowless Session host, whose text is the Session
// transcript, SessionServices.h) the marks and the editor resets have no editor to
// work on: they do nothing, the transcript is kept whole, and the prompt line's
// marks read 0. Tests observe them by installing a SessionEditor of their own.
#pragma once
#include "compute/WindowSideState.h"
#include "qvxtypes.h"

// The Session window's handle is a state word kept with the access layer
// (mGetSessionWindow, compute/WindowSideState.h).

// Clears the Session window's pending-command marks.
void mSessionClearPending();
// With mode 2, when the command language is on, marks the editor's current last line
// as the prompt line (and clears that mark on the previous prompt line); result the
// line's marks.
INT4 mSessionMarkLine(INT4 mode);
// all = 1 discards the Session text (all lines but the current last one); 0 offers
// to save the text and discards its first half.
void mSessionClearText(INT4 all);
// Resets the Session editor's line state to an empty document.
void mSessionResetLines();

// The Session editor behind the four services above (see qvxservice.h for
// replacing it); until the editor exists it does nothing and marks read 0.
class SessionEditor {
 public:
  virtual ~SessionEditor() = default;
  virtual void clearPending() {}
  virtual INT4 markLine(INT4 /*mode*/) { return 0; }
  virtual void clearText(INT4 /*all*/) {}
  virtual void resetLines() {}
};
SessionEditor& mSessionEditor();
void mSetSessionEditor(SessionEditor* editor);  // nullptr restores the default
