// The Session Window preference page: what happens when the Session text is full,
// the command language, read-only output, which key submits a line in the Session
// window and in the command line editor, how many lines it holds, the prompt
// colour and the fonts of its three text styles (input and output, title,
// comment). Section "Session" of the initialisation file.
//
// The record is kept twice: the applied copy, handed to the Session window at
// commit and when the window is created, and the edited copy that the page's dialog
// fills; a changed mark set by the dialog's OK and cleared by commit and revert
// tells the dialog which copy to show. The dialog's OK also writes the section at
// once.
#pragma once
#include <array>

#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"

inline constexpr INT4 kFewestSessionLines = 1000;
inline constexpr INT4 kMostSessionLines = 15000;
inline constexpr size_t kSessionFaceSize = 32;  // 31 characters and the terminator

struct SessionStyleFont {
  std::array<char, kSessionFaceSize> face = {};
  INT4 pointSize = 10;
  INT4 style = 0;
};

struct SessionPrefsRecord {
  INT4 numberOfLines = 0;        // 0 until the page is loaded
  INT4 overflowAction = 4;       // 1 discard, 2 save to "session.txt", 4 ask for a file name
  UINT4 promptColour = 0;        // RGB
  std::array<SessionStyleFont, 3> fonts;  // input and output, title, comment
  INT4 appendOnOverflow = 1;     // 1 append to the file, 0 overwrite it
  INT4 commandLanguage = 0;
  INT4 ctrlEnterSubmits = 0;     // in the Session window
  INT4 editorCtrlEnterSubmits = 1;  // in the command line editor
  INT4 outputReadOnly = 0;
  INT4 saveFonts = 1;
};

// The page's state record: the values in force, the dialog's working copy and
// whether the dialog changed it since the last commit, and the dialog's colour.
struct SessionPrefsState {
  SessionPrefsRecord applied;
  SessionPrefsRecord edited;
  bool changed = false;
  UINT4 dialogColour = 0;  // the working prompt colour while the dialog is open
};
SessionPrefsState& mSessionPrefsState();

SessionPrefsRecord& mSessionPrefsApplied();
SessionPrefsRecord& mSessionPrefsEdited();
bool mSessionPrefsChanged();
void mSetSessionPrefsChanged(bool changed);

// The page handler: 0 load, 1 save the applied copy, 2 commit and apply to the
// Session window, 3 and 4 revert, 5 the dialog "SESSIONPREFDIALOG" (its result), 6
// nothing. Every operation but 5 gives 0.
INT4 mSessionPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);

// Copies the applied copy into the record; 0 without copying while the page was
// never loaded, else 1.
INT4 mGetSessionPrefsRecord(SessionPrefsRecord& record);
// Sets the new Session window's switches and styles from the record.
void mApplySessionPrefs(const SessionPrefsRecord& prefs);
// With the edited save-fonts flag set, the Session window's current face, point
// size and style of each text style go into the edited copy.
void mCaptureSessionFonts();

// Writes the record's items to the store; the fonts (with save fonts set) and the
// prompt colour are taken from the Session window when there is one.
void mWriteSessionPrefs(MHANDLE store, const SessionPrefsRecord& record);
// Runs the dialog "SESSIONPREFDIALOG" owned by the window; its result.
INT4 mRunSessionPrefsDialog(MHWND owner);
