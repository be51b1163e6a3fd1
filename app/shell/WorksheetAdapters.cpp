// The upper layers' side of the interfaces the worksheet model calls: each one
// forwards to the service of the subsystem that answers it (the shell's windows,
// the data editor, the dialogs, the file layer, the links), so that a test that
// replaces one of those services sees the worksheet model's calls too.
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "dataedit/DataEditorServices.h"
#include "dialogs/DialogServices.h"
#include "files/store/FileStoreServices.h"
#include "files/ui/FileMenuServices.h"
#include "interp/InterpreterAccess.h"
#include "interp/PendingMessage.h"
#include "links/DdeServices.h"
#include "links/SavedLinks.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "shell/StatusBar.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorksheetLinks.h"
#include "worksheet/WorksheetQuestions.h"

namespace {

// Four adapter types turn the worksheet model's virtual calls into calls of free functions or of
// the object that mShellWindowNotices() returns. None of them has data members: each method passes
// its arguments on, at times adding fixed values or changing their form. One object of each type
// lives in this file, and mInstallWorksheetAdapters hands their addresses to the four setters,
// which is the only way the rest of the program gets to them.
class ProgramWorkBookNotices final : public WorkBookNotices {
 public:
  void infoRefreshWorksheetList() override { mShellWindowNotices().infoRefreshWorksheetList(); }
  void infoSelectWorksheet(const char* title) override { mShellWindowNotices().infoSelectWorksheet(title); }
  MBOOL infoIsWorksheetSelected(const char* text) override { return mShellWindowNotices().infoIsWorksheetSelected(text); }
  void resetMenuBar(MHWND window) override { mResetMenuBar(window); }
  MHWND createDataWindow() override { return mCreateDataWindow(); }
  void bringMainWindowToTop(MHWND window) override { mBringMainWindowToTop(window); }
  void historyAppendCommand(const char* text, INT4 length) override {
    mShellWindowNotices().historyAppendCommand(text, length);
  }
  void showCurrentWorksheetStatus() override { mShowCurrentWorksheetStatus(); }
  MHWND cellEditWindow() override { return mGetCellEditWindow(); }
  MBOOL hasBlockSelection() override { return mDEHasBlockSelection(); }
  void beforeWorksheetSwitch() override {
    mFMarkColumnsInUse();
    mRefreshDataWindowColumns(1);
  }
  void worksheetAdded() override { mCreateScratchTexts(); }
  void commandWord(FSTRING word, INT4 length) override { GETCMDN(word, length); }
  // Builds a new PendingMessage for each note, so no state left in the object by an earlier note
  // can affect this one.
  void noteNow(INT4 code) override {
    PendingMessage message;
    message.Report(code, 1, 0, kPendingNote, MTRUE);
  }
};

class ProgramWorksheetQuestions final : public WorksheetQuestions {
 public:
  // The interface takes no arguments, so each question asked through it uses these same six
  // values.
  INT4 askSaveWorksheetChanges() override { return mAskSaveWorksheetChanges(1, 0, 0, 0, 0, 0); }
  INT4 querySaveProject(const char* commandText) override { return mQuerySaveProject(commandText); }
};

class ProgramWorksheetLinks final : public WorksheetLinks {
 public:
  void noteWsColumnChange(INT4 column, Worksheet* worksheet) override { mDdeNoteWsColumnChange(column, worksheet); }
  void noteColumnChange(INT4 column) override { mDdeNoteColumnChange(column); }
  INT4 beginSavingLinks(INT4 size) override { return mBeginSavingLinks(size); }
  // The result is only tested for truth and then mapped, so callers get exactly MTRUE or MFALSE.
  MBOOL popSavedLink(void* buffer, INT4 size) override { return mPopSavedLink(buffer, size) ? MTRUE : MFALSE; }
  INT4 beginSavingLinksF(INT4 size) override { return mBeginSavingLinksF(size); }
  // Wraps the caller's bytes as pointer and length without copying them here. With size 80 the
  // call receives {buffer, 80}, 80, 80, so buffer must really have room for size bytes.
  MBOOL popSavedLinkF(void* buffer, INT4 size) override {
    return mPopSavedLinkF(FSTRING{static_cast<char*>(buffer), size}, size, size) ? MTRUE : MFALSE;
  }
  void endSavingLinks() override { mEndSavingLinks(); }
  void makePendingLinkStack() override { mMakePendingLinkStack(); }
  void pushPendingLink(const void* record, INT4 size) override { mPushPendingLink(record, size); }
  void pushPendingLinkF(const void* record, INT4 size) override {
    // FSTRING takes a non-const pointer, so const is cast away. The callee must only read the
    // record, since the caller passed it as unchangeable.
    mPushPendingLinkF(FSTRING{static_cast<char*>(const_cast<void*>(record)), size}, size, size);
  }
};

// The data editor's window as the frame has it: the current worksheet's name goes
// to the status bar's first pane.
class ProgramDataEditorWindow final : public DataEditorWindow {
 public:
  // The method of the same name in ProgramWorkBookNotices calls mShowCurrentWorksheetStatus; this
  // one goes to the status bar's function directly.
  void showCurrentWorksheetStatus() override { mStatusBarShowCurrentWorksheet(); }
};

// Static lifetime keeps the addresses handed out below valid until the program ends.
ProgramWorkBookNotices g_notices;
ProgramDataEditorWindow g_dataEditorWindow;
ProgramWorksheetQuestions g_questions;
ProgramWorksheetLinks g_links;

}  // namespace

void mInstallWorksheetAdapters() {
  mSetWorkBookNotices(&g_notices);
  mSetWorksheetQuestions(&g_questions);
  mSetWorksheetLinks(&g_links);
  mSetDataEditorWindow(&g_dataEditorWindow);
}
