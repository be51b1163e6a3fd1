// The session command WORKSHEET and the close of one worksheet (see
// WorksheetCommand.h).
#define QVX_MODULE "DEWork"

#include "dataedit/WorksheetCommand.h"

#include <windows.h>

#include <cctype>
#include <string>

#include "dataedit/DataEditorHandlers.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/WorkbookClosing.h"
#include "files/store/FileStoreServices.h"
#include "files/store/ProjectSaved.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kNoSuchWorksheet = 5006;  // The specified worksheet does not exist.
constexpr INT4 kPrintNow = 1, kWarning = 1;

std::string Upper(const String& name) {
  std::string text = name.Text() ? name.Text() : "";
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string TitleArgument(CDLQVXCommand& command) {
  char* text = nullptr;
  mCDLGetArgText(command.vecInputs, 0, text);
  std::string title = text ? text : "";
  delete[] text;
  return title;
}

// The save question of one close (immediately, not for removal, several
// worksheets, removal when changed, removal when not empty, not quiet).
bool MayClose() {
  const WorkbookClosing& closing = mWorkbookClosing();
  if (closing.noToAll || closing.noPrompt) return true;
  const INT4 answer = mDataWindowFrame().askSaveWorksheetChanges(1, 0, 1, 1, 1, 0);
  return answer != 0 && answer != 2;
}

void EndBatch() {
  WorkbookClosing& closing = mWorkbookClosing();
  closing.closingSeveral = false;
  closing.stop = false;
  closing.noToAll = false;
}

}  // namespace

void mDECloseDataWindow(MHWND handle) {
  HWND window = static_cast<HWND>(handle);
  HWND parent = GetParent(window);
  char name[16] = {};
  if (parent) GetClassNameA(parent, name, sizeof name);
  if (lstrcmpiA(name, "MDIClient") == 0) {
    SendMessageA(parent, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    return;
  }
  // A window standing for a Data window: its worksheet goes, then the window.
  mCRemoveWorksheet(handle);
  DestroyWindow(window);
}

MBOOL mCloseWorksheetByTitle(const char* title) {
  const MHWND handle = mCFindWorksheetByTitle(title);
  if (!handle) return MFALSE;
  mCSetTempCurrentWorksheet(handle, MTRUE);
  const bool close = MayClose();
  mCSetTempCurrentWorksheet(handle, MFALSE);
  if (!close) {
    mWorkbookClosing().stop = true;
    return MFALSE;
  }
  mDECloseDataWindow(handle);
  mSetProjectSaved(MFALSE);
  return MTRUE;
}

INT4 mWorksheetCommand(CDLQVXCommand& command) {
  WorkbookClosing& closing = mWorkbookClosing();
  closing.noPrompt = false;
  const std::string title = TitleArgument(command);
  // Every open worksheet has a title: an empty one names none of them.
  const MHWND handle = title.empty() ? nullptr : mCFindWorksheetByTitle(title.c_str());
  if (!handle) {
    PendingMessage pending;
    pending.Report(kNoSuchWorksheet, kPrintNow, 0, kWarning, kPrintNow);
    return 0;
  }
  // The last subcommand decides: CURRENT makes the worksheet current, CLOSE closes it.
  bool close = false;
  for (const auto& child : command.lstChildren) {
    const std::string name = Upper(child->strName);
    if (name == "CURRENT") {
      close = false;
    } else if (name == "CLOSE") {
      close = true;
      closing.noPrompt = false;
      for (const auto& modifier : child->lstChildren) {
        if (Upper(modifier->strName) == "NOPROMPT") closing.noPrompt = true;
        else mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      }
    }
  }
  if (close) {
    mCloseWorksheetByTitle(title.c_str());
    EndBatch();
  } else {
    BringWindowToTop(static_cast<HWND>(handle));
    mCMakeWorksheetCurrent(handle);
    mBringMainWindowToTop(handle);
  }
  return 1;
}

MBOOL mIsWorkCommandRunning() { return mIsWorksheetCommandPending(); }
