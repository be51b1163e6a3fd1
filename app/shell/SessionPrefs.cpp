// The Session Window preference page: its record, the store items and the
// application to the Session window (see SessionPrefs.h). The dialog is
// SessionPrefsDialog_w.cpp.
#include "shell/SessionPrefs.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "compute/WindowSideState.h"
#include "interp/SessionServices.h"
#include "qvxbase.h"
#include "resources/WindowPreferenceIds.h"
#include "session/SessionOverflow.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerState.h"
#include "session/editor/TerStateRecord.h"
#include "shell/PreferenceItems.h"

namespace {

// Settings travel from the preference store into the applied copy, from there to the edited copy
// that the dialog changes, and back to the applied copy at commit, which also pushes them into a
// running Session window. Saving goes the other way and prefers the fonts and colour that the
// window shows over those in the record. Fonts and prompt colour act on whichever editor is
// current, so SessionEditor has to succeed before they are set or read. Both copies live in one
// static record.
constexpr UINT4 kSection = IDS_PREF_SECTION_SESSION;
constexpr INT4 kStyleCount = 3;

// The fresh page: Courier New 10, Arial 12 in style 2, Times New Roman 10.
SessionPrefsRecord Defaults() {
  SessionPrefsRecord record;
  // A line count other than 0 also marks the page as loaded, which mGetSessionPrefsRecord tests.
  record.numberOfLines = kMostSessionLines;
  record.promptColour = GetSysColor(COLOR_WINDOWTEXT);
  // The index is the text style throughout: 0 input and output, 1 title, 2 comment. These arrays,
  // the key tables below and the editor's style numbers must keep the same order.
  const char* faces[kStyleCount] = {"Courier New", "Arial", "Times New Roman"};
  const INT4 sizes[kStyleCount] = {10, 12, 10};
  const INT4 styles[kStyleCount] = {0, 2, 0};
  for (INT4 i = 0; i < kStyleCount; ++i) {
    SessionStyleFont& font = record.fonts[static_cast<size_t>(i)];
    lstrcpynA(font.face.data(), faces[i], static_cast<int>(font.face.size()));
    font.pointSize = sizes[i];
    font.style = styles[i];
  }
  return record;
}

// The key numbers of each style's face, point size and style.
constexpr UINT4 kFaceKeys[kStyleCount] = {IDS_PREF_TYPEFACE_IO, IDS_PREF_TYPEFACE_TITLE, IDS_PREF_TYPEFACE_COMMENT};
constexpr UINT4 kSizeKeys[kStyleCount] = {IDS_PREF_POINTSIZE_IO, IDS_PREF_POINTSIZE_TITLE, IDS_PREF_POINTSIZE_COMMENT};
constexpr UINT4 kStyleKeys[kStyleCount] = {IDS_PREF_STYLE_IO, IDS_PREF_STYLE_TITLE, IDS_PREF_STYLE_COMMENT};

// The page's items through the shared item steps, in the Session section.
void ReadNumber(MHANDLE store, UINT4 key, INT4 type, INT4& field) {
  // Flags and numbers go through different item steps, so the type given here must match the one
  // WriteNumber uses for the same key.
  if (type == PREF_BOOL)
    mPrefReadBool(store, kSection, key, field);
  else
    mPrefReadLong(store, kSection, key, field);
}

void ReadFace(MHANDLE store, UINT4 key, std::array<char, kSessionFaceSize>& face) {
  std::string text;
  // Without a stored face the one already in the record stays, which during a load is the default.
  if (!mPrefReadText(store, kSection, key, face.data(), text)) return;
  // Clears the whole field first, so that no tail of a longer default name remains behind the new
  // terminator.
  face.fill('\0');
  lstrcpynA(face.data(), text.c_str(), static_cast<int>(face.size()));
}

void WriteNumber(MHANDLE store, UINT4 key, INT4 type, INT4 value) {
  if (type == PREF_BOOL)
    mPrefWriteBool(store, kSection, key, value);
  else
    mPrefWriteLong(store, kSection, key, value);
}

void WriteFace(MHANDLE store, UINT4 key, const char* face) { mPrefWriteText(store, kSection, key, face); }

// The record is built aside, from the defaults and then item by item, and put in place only when
// complete. An item that is not read thus keeps its default. Nothing is sent to the Session window
// here.
void Load(MHANDLE store) {
  SessionPrefsRecord record = Defaults();
  ReadNumber(store, IDS_PREF_DO_WHAT_ON_OVERFLOW, PREF_LONG, record.overflowAction);
  ReadNumber(store, IDS_PREF_APPEND_OVERFLOW, PREF_BOOL, record.appendOnOverflow);
  ReadNumber(store, IDS_PREF_SHOW_COMMANDS, PREF_BOOL, record.commandLanguage);
  ReadNumber(store, IDS_PREF_NUMBER_OF_LINES, PREF_LONG, record.numberOfLines);
  ReadNumber(store, IDS_PREF_CTRL_ENTER_IS_SUBMIT, PREF_BOOL, record.ctrlEnterSubmits);
  ReadNumber(store, IDS_PREF_CLE_CTRL_ENTER_IS_SUBMIT, PREF_BOOL, record.editorCtrlEnterSubmits);
  ReadNumber(store, IDS_PREF_SAVE_FONTS, PREF_BOOL, record.saveFonts);
  for (INT4 i = 0; i < kStyleCount; ++i) {
    SessionStyleFont& font = record.fonts[static_cast<size_t>(i)];
    ReadFace(store, kFaceKeys[i], font.face);
    ReadNumber(store, kSizeKeys[i], PREF_LONG, font.pointSize);
    ReadNumber(store, kStyleKeys[i], PREF_LONG, font.style);
  }
  // ReadNumber takes a signed field, so the colour passes through a signed copy that starts as the
  // default colour.
  INT4 colour = static_cast<INT4>(record.promptColour);
  ReadNumber(store, IDS_PREF_PROMPT_COLOR, PREF_LONG, colour);
  record.promptColour = static_cast<UINT4>(colour);
  ReadNumber(store, IDS_PREF_READ_ONLY, PREF_BOOL, record.outputReadOnly);
  mSessionPrefsState().applied = record;
  mSessionPrefsState().edited = mSessionPrefsState().applied;
}

// The Session window's editor made current; false when there is no Session window.
bool SessionEditor() { return mGetSessionWindow() && mSessionSelectEditor(); }

// Works on the current editor, so the caller must have had true from SessionEditor just before.
void SetStyleFonts(const SessionPrefsRecord& record) {
  for (INT4 i = 0; i < kStyleCount; ++i) {
    const SessionStyleFont& font = record.fonts[static_cast<size_t>(i)];
    TerSetFont(i, font.face.data(), font.pointSize, static_cast<BYTE>(font.style));
  }
}

// The commit's share for the running Session window.
void Apply(const SessionPrefsRecord& record) {
  // Without a Session window a commit only updates the record; a window created later gets the
  // values through mApplySessionPrefs.
  if (!SessionEditor()) return;
  // One number carries both choices: action 2 with appending is sent as 2 + kOverflowAppend, and
  // with overwriting as plain 2.
  mSessionSetOverflowOptions(record.overflowAction + (record.appendOnOverflow ? kOverflowAppend : 0));
  // Both sides are compared as yes or no, and the language is switched only when they differ.
  // mApplySessionPrefs sets it without this test.
  if ((mSessionCommandsEnabled(2) != 0) != (record.commandLanguage != 0))
    mSessionSetCommandLanguage(record.commandLanguage ? 1 : 0);
  // The sense is reversed: the record says whether Ctrl+Enter submits, the call whether Enter
  // alone does. A flag of 1 is therefore sent as 0.
  mSessionEnterExecutes(record.ctrlEnterSubmits ? 0 : 1);
  mCommandEditorEnterSubmits(record.editorCtrlEnterSubmits ? 0 : 1);
  // The editor is selected again right before the fonts and colour, because these go to the
  // current one.
  if (SessionEditor()) {
    SetStyleFonts(record);
    mTerSessionOption(static_cast<COLORREF>(record.promptColour));
  }
  mSessionOutputReadOnly(record.outputReadOnly ? 1 : 0);
}

}  // namespace

SessionPrefsState& mSessionPrefsState() {
  static SessionPrefsState state;
  return state;
}

SessionPrefsRecord& mSessionPrefsApplied() { return mSessionPrefsState().applied; }
SessionPrefsRecord& mSessionPrefsEdited() { return mSessionPrefsState().edited; }
bool mSessionPrefsChanged() { return mSessionPrefsState().changed; }
void mSetSessionPrefsChanged(bool changed) { mSessionPrefsState().changed = changed; }

INT4 mSessionPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  switch (operation) {
    case 0: Load(store); break;
    case 1: mWriteSessionPrefs(store, mSessionPrefsState().applied); break;
    case 2:
      // Commit takes the edited copy whether or not the changed mark is set, so fonts stored there
      // by mCaptureSessionFonts come into force too. The copy must precede Apply, which reads the
      // applied record.
      mSessionPrefsState().applied = mSessionPrefsState().edited;
      Apply(mSessionPrefsState().applied);
      mSessionPrefsState().changed = false;
      break;
    case 3:
    case 4:
      // Revert drops everything not yet committed, captured fonts included.
      mSessionPrefsState().edited = mSessionPrefsState().applied;
      mSessionPrefsState().changed = false;
      break;
    // The only operation that uses the block; without one the dialog has no owner.
    case 5: return mRunSessionPrefsDialog(block ? block->owner : nullptr);
    default: break;
  }
  return 0;
}

INT4 mGetSessionPrefsRecord(SessionPrefsRecord& record) {
  if (mSessionPrefsState().applied.numberOfLines == 0) return 0;
  record = mSessionPrefsState().applied;
  return 1;
}

// Unlike Apply, this does not stop when no editor can be selected: the switches are set in any
// case, and only the fonts and colour are skipped.
void mApplySessionPrefs(const SessionPrefsRecord& prefs) {
  mSessionEnterExecutes(prefs.ctrlEnterSubmits ? 0 : 1);
  mCommandEditorEnterSubmits(prefs.editorCtrlEnterSubmits ? 0 : 1);
  mSessionOutputReadOnly(prefs.outputReadOnly ? 1 : 0);
  mSessionSetOverflowOptions(prefs.overflowAction + (prefs.appendOnOverflow ? kOverflowAppend : 0));
  if (SessionEditor()) {
    SetStyleFonts(prefs);
    mTerSessionOption(static_cast<COLORREF>(prefs.promptColour));
  }
  mSessionSetCommandLanguage(prefs.commandLanguage);
}

// Changes the edited copy alone and leaves the changed mark as it is. The fonts reach the applied
// copy at the next commit.
void mCaptureSessionFonts() {
  if (!mSessionPrefsState().edited.saveFonts || !SessionEditor()) return;
  for (INT4 i = 0; i < kStyleCount; ++i) {
    TerStyleFont current{};
    // A style whose font cannot be read keeps its edited values, and the loop goes on with the
    // next one.
    if (!TerGetFont(i, current)) continue;
    SessionStyleFont& font = mSessionPrefsState().edited.fonts[static_cast<size_t>(i)];
    font.face.fill('\0');
    lstrcpynA(font.face.data(), current.FaceName, static_cast<int>(font.face.size()));
    font.pointSize = current.PointSize;
    font.style = current.Style;
  }
}

void mWriteSessionPrefs(MHANDLE store, const SessionPrefsRecord& record) {
  WriteNumber(store, IDS_PREF_DO_WHAT_ON_OVERFLOW, PREF_LONG, record.overflowAction);
  WriteNumber(store, IDS_PREF_APPEND_OVERFLOW, PREF_BOOL, record.appendOnOverflow);
  WriteNumber(store, IDS_PREF_SHOW_COMMANDS, PREF_BOOL, record.commandLanguage);
  WriteNumber(store, IDS_PREF_NUMBER_OF_LINES, PREF_LONG, record.numberOfLines);
  WriteNumber(store, IDS_PREF_CTRL_ENTER_IS_SUBMIT, PREF_BOOL, record.ctrlEnterSubmits);
  WriteNumber(store, IDS_PREF_CLE_CTRL_ENTER_IS_SUBMIT, PREF_BOOL, record.editorCtrlEnterSubmits);
  WriteNumber(store, IDS_PREF_SAVE_FONTS, PREF_BOOL, record.saveFonts);
  // Selected once for the whole save: both the font loop and the colour below read from this
  // editor.
  const bool window = SessionEditor();
  // With the flag off the font keys are not written at all, so the store keeps what they held. The
  // prompt colour is written either way.
  if (record.saveFonts) {
    // The fonts the Session window shows now; the record's without a window.
    for (INT4 i = 0; i < kStyleCount; ++i) {
      const SessionStyleFont& kept = record.fonts[static_cast<size_t>(i)];
      TerStyleFont font{};
      // The record's font goes in first as the fallback, and the window's font then replaces it
      // when there is a window.
      lstrcpynA(font.FaceName, kept.face.data(), static_cast<int>(sizeof font.FaceName));
      font.PointSize = kept.pointSize;
      font.Style = static_cast<BYTE>(kept.style);
      if (window) TerGetFont(i, font);
      // The face name is a fixed-size field, and WriteFace needs terminated text.
      font.FaceName[sizeof font.FaceName - 1] = '\0';
      WriteFace(store, kFaceKeys[i], font.FaceName);
      WriteNumber(store, kSizeKeys[i], PREF_LONG, font.PointSize);
      WriteNumber(store, kStyleKeys[i], PREF_LONG, font.Style);
    }
  }
  // The argument 2 asks for the current prompt colour, whereas Apply passes a colour to the same
  // function to set it.
  const COLORREF colour = window ? mTerSessionOption(2) : static_cast<COLORREF>(record.promptColour);
  WriteNumber(store, IDS_PREF_PROMPT_COLOR, PREF_LONG, static_cast<INT4>(colour));
  WriteNumber(store, IDS_PREF_READ_ONLY, PREF_BOOL, record.outputReadOnly);
}
