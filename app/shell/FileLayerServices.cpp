// The shell's and the data editor's answers to the file layer (see
// ProgramServices.h).
#include <windows.h>

#include <string>

#include "dataedit/DataWindowServices.h"
#include "files/ui/FrameTitleServices.h"
#include "files/ui/OpenByExtension.h"
#include "files/ui/ProgramFolder.h"
#include "files/ui/ProjectFlows.h"
#include "files/store/FileStoreServices.h"
#include "files/store/WorkSpace.h"
#include "shell/DataPrefs.h"
#include "files/ui/TextFileWindows.h"
#include "shell/ShellFrame.h"
#include "session/SessionSwitches.h"
#include "session/WorksheetReset.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "shell/RecentFiles.h"
#include "shell/ShellWindowServices.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorksheetPreferences.h"
#include "interp/cdl/CDLNeighbours.h"

namespace {

// The initialisation file, the recent-files list and the Info window are the
// shell's; the data editor names the current worksheet and shows its name; the
// session opens new worksheets.
class WindowsForTextFiles final : public TextFileWindows {
 public:
  INT4 iniGetInt(const char* section, const char* key, INT4 defaultValue) override {
    return mIniGetInt(section, key, defaultValue);
  }
  std::string iniGetString(const char* section, const char* key, const char* defaultValue) override {
    char text[64] = {};
    GetPrivateProfileStringA(section, key, defaultValue, text, sizeof text, mGetIniFileName());
    return text;
  }
  void iniWriteString(const char* section, const char* key, const char* value) override {
    WritePrivateProfileStringA(section, key, value, mGetIniFileName());
  }
  void setCurrentWorksheetName(const char* path, const char* title) override {
    mSetCurrentWorksheetName(path, title, MFALSE);
  }
  void recentFileAdd(const char* path, INT4 length) override { mRecentFileAdd(path, length); }
  MBOOL openNewWorksheet() override { return mOpenNewWorksheet(); }
  void closeWorksheetWindow(MHWND window) override {
    if (window && mShell().client)
      SendMessageA(mShell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    else
      TextFileWindows::closeWorksheetWindow(window);
  }
  void infoSelectWorksheet(const char* title) override { mShellWindowNotices().infoSelectWorksheet(title); }
  // The notice's dialog over the frame, whose OK keeps the check box's choice; where
  // prompts are answered without windows, the OK/Cancel box of its text. Without a
  // frame (the layers' tests) the file layer's box.
  INT4 showNotice(const NoticeInfo& notice) override {
    const HWND owner = mShell().frame;
    if (!owner) return TextFileWindows::showNotice(notice);
    bool shown = false;
    const INT4 answer = mProgramPrompts().dialog(
        {owner, notice.text, mProgramTitle(), MB_OKCANCEL | MB_ICONINFORMATION}, [&notice, owner, &shown] {
          shown = true;
          return DialogBoxParamA(GetModuleHandleA(nullptr), notice.dialog, owner, mNoticeDlgProc,
                                 reinterpret_cast<LPARAM>(notice.name)) == 1
                     ? IDOK
                     : IDCANCEL;
        });
    return shown ? (answer == IDOK ? 1 : 2) : mNoticeAnswer(notice, answer == IDOK, false);
  }
  void pressSessionEnter() override {
    if (mShell().session) mSessionInputReady(1);
  }
};

WindowsForTextFiles g_textFileWindows;

// Files opened by their kind queue their commands as generated text.
class GeneratedTextQueue final : public GeneratedCommandQueue {
 public:
  void queue(INT4 slot, const char* text) override { mQueueGeneratedCommand(slot, text); }
};

GeneratedTextQueue g_generatedTextQueue;

// The frame's title: the product's prefix and the project's file name, "Untitled"
// while the project has none.
class FrameTitle final : public FrameWindowTitle {
 public:
  void setFrameTitle() override {
    const HWND frame = mShell().frame;
    if (!frame) return;
    const WorkSpace* workspace = mGetWorkSpace();
    const char* name = workspace && *workspace->mGetProjectFileName() ? workspace->mGetProjectFileName()
                                                                      : mProgramString(IDS_UNTITLED);
    const std::string title = std::string("Quorvex - ") + name;
    SetWindowTextA(frame, title.c_str());
  }
};

FrameTitle g_frameTitle;

// The file checks of the definition-driven commands' arguments are the file
// layer's own: the search along the path and the trial compound file.
class FileChecksForArguments final : public CDLNeighbours {
 public:
  MBOOL findFileOnPath(char* buffer) override { return mFindFileOnPath(buffer, kArgumentNameRoom) ? MTRUE : MFALSE; }
  MBOOL canCreateStorageIn(const char* fileName) override { return mCanCreateStorageIn(fileName) ? MTRUE : MFALSE; }

 private:
  static constexpr size_t kArgumentNameRoom = 124;  // the arguments' name buffer
};

FileChecksForArguments g_fileChecks;

// An opened worksheet's window comes to the top when the Data preference gives an
// opened worksheet the focus, or while the frame is minimised; otherwise the frame
// does.
class FrameRaise final : public MainWindowRaise {
 public:
  void bringMainWindowToTop(MHWND window) override {
    const HWND frame = mShell().frame;
    if (mPrefGetGiveWorksheetFocus() || !frame || IsIconic(frame)) {
      if (window) BringWindowToTop(static_cast<HWND>(window));
      return;
    }
    BringWindowToTop(frame);
  }
};

FrameRaise g_frameRaise;

}  // namespace

void mInstallFileLayerServices() {
  mSetTextFileWindows(&g_textFileWindows);
  mSetGeneratedCommandQueue(&g_generatedTextQueue);
  mSetFrameWindowTitle(&g_frameTitle);
  mSetCDLNeighbours(&g_fileChecks);
  mSetMainWindowRaise(&g_frameRaise);
  mInstallProjectFiles();
}
