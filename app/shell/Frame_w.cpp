// The frame window's procedure: the MDI client and its layout, the shutdown
// handshake with the interpreter, dropped files and the private requests of
// start-up.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "compute/WindowSideState.h"
#include "dataedit/DataWindowPrint.h"
#include "dialogs/DialogResetServices.h"
#include "files/ui/OpenByExtension.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/FrameRequests.h"
#include "interp/SessionSwitches.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "shell/BackDoorMenu.h"
#include "shell/CommandLineFiles.h"
#include "shell/Help.h"
#include "shell/LocaleSeparators.h"
#include "shell/PreferenceStartup.h"
#include "shell/Menus.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/FrameBars.h"
#include "shell/Toolbar.h"
#include "worksheet/WorksheetPreferences.h"
#include "qvxbase.h"
#include "qvxlateload.h"

namespace {

HWND CreateClient(HWND frame) {
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = mShell().mainMenu ? GetSubMenu(mShell().mainMenu, 7) : nullptr;
  ccs.idFirstChild = kFirstChildId;
  return CreateWindowExA(0, "MDICLIENT", nullptr,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL |
                             WS_HSCROLL,
                         0, 0, 0, 0, frame, reinterpret_cast<HMENU>(1), mShell().instance, &ccs);
}

// Closing the frame: first only asks the interpreter to stop; after STOP went
// ahead the frame really closes.
LRESULT OnClose(HWND frame) {
  if (!mShell().stopped) {
    SendMessageA(frame, WM_COMMAND, 145, 0);
    return 0;
  }
  qvxlate::DragAcceptFiles(frame, FALSE);
  mEndPreferences();
  mClgDeleteTableTempFiles();  // the graph dialogs' tables live only for the program run
  PostQuitMessage(0);
  return 0;
}

void OnDropFiles(HDROP drop) {
  const UINT count = qvxlate::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char name[MAX_PATH] = {};
    if (qvxlate::DragQueryFileA(drop, i, name, MAX_PATH) == 0) continue;
    CharUpperA(name);
    mOpenFileByExtension(name, 1);
  }
  qvxlate::DragFinish(drop);
  mSessionInputReady(1);
}

// Print mode ends the program once its file is printed or refused: the session was
// started only to print it, so STOP does not ask to save the project.
void EndPrintMode(HWND frame) {
  mSessionSwitches().ProjectPrompt = 0;
  PostMessageA(frame, WM_CLOSE, 0, 0);
}

// A print request: the one queued file by its kind; a name of no printable kind
// ends the program after saying so.
void OnPrintFile(HWND frame) {
  std::string name;
  if (!mTakeCommandLineFile(name)) return;
  const char* kinds[] = {".QXW", ".QXT", ".QXG"};
  mShell().printKind = 0;
  for (int k = 0; k < 3; ++k)
    if (name.find(kinds[k]) != std::string::npos) {
      mShell().printKind = k + 1;
      break;
    }
  if (mShell().printKind == 0) {
    mMessageBox(name.c_str(), "Quorvex Print Failed", MB_OK);
    EndPrintMode(frame);
    return;
  }
  mOpenFileByExtension(name.c_str(), 0);
}

// The file opened for printing, printed as File > Print Window prints it: a
// worksheet (kinds 1 and 2) through the current worksheet's Data window, a graph
// (kind 3) through the active graph window.
void PrintOpenedFile(INT4 kind) {
  if (kind == 1 || kind == 2) {
    mDEPrint();
    return;
  }
  const HWND active =
      mShell().client ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (kind != 3 || !active || !mIsGraphWindow(active)) return;
  if (auto print = mGraphLibraryExportAs<void (*)(MHWND)>("PrintGraphWindow")) print(active);
}

LRESULT OnPrivate(HWND frame, UINT message, WPARAM wParam) {
  switch (message) {
    case kFrameStopRequest:
      // Only after STOP asked for it: a request posted by another process is
      // ignored.
      if (!mFrameCloseRequested()) return 0;
      mShell().stopped = true;
      PostMessageA(frame, WM_CLOSE, 0, 0);
      return 0;
    case kFramePrintFile:
      if (mShell().printMode) OnPrintFile(frame);
      return 0;
    case kFramePrintNow:
      // Only the request the wait for input posted for the opened file counts.
      if (mShell().printPosted == 0 || static_cast<INT4>(wParam) != mShell().printPosted) return 0;
      mShell().printPosted = 0;
      PrintOpenedFile(static_cast<INT4>(wParam));
      EndPrintMode(frame);
      return 0;
    case kFrameOpenFile: {
      std::string name;
      if (mTakeCommandLineFile(name)) mOpenFileByExtension(name.c_str(), 0);
      return 0;
    }
    case kFrameProjectChanged: return 0;  // the project's saved mark comes with the project layer
    case kFrameOpenAllFiles: mPostCommandLineFiles(frame); return 0;
    default: return 0;
  }
}

}  // namespace

void mLayoutFrame() {
  const HWND frame = mShell().frame;
  if (!frame || !mShell().client) return;
  const bool first = mShell().firstLayout;
  mShell().firstLayout = false;
  mLayoutFrameBars(frame, mShell().client, first);
}

LRESULT CALLBACK mFrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; mFrameBarsMessage(window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      mShell().frame = window;
      mShell().client = CreateClient(window);
      mSetMDIClient(mShell().client);
      qvxlate::DragAcceptFiles(window, TRUE);
      mGuardPostedServiceRequests(true);
      return 0;
    case WM_SIZE:
      mLayoutFrame();
      return 0;
    case WM_CLOSE: return OnClose(window);
    case WM_DESTROY:
      mGuardPostedServiceRequests(false);
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION: {
      const std::string text = std::string("You need to exit Quorvex before you can exit or restart Windows. ") +
                               "Exit Quorvex now?" + " ";
      if (mMessageBox(text.c_str(), kProductName, MB_OKCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDOK)
        mSessionSubmitCommandText("Stop.\n");
      return 0;
    }
    case WM_ENDSESSION: return 0;
    case WM_WININICHANGE:
      // The control panel changed: a changed separator is only warned about.
      if (mReadLocaleSeparators(0) != 0) mCheckLocaleSeparators();
      break;
    case WM_SYSCOLORCHANGE:
      if (mShell().session) SendMessageA(mShell().session, message, wParam, lParam);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_CANCEL) mSetCancelRequested(MTRUE);
      if (wParam == VK_F1) {
        const INT4 command = static_cast<INT4>(kHelpContents), data = 0;
        mWHelp(&command, &data, mGetHelpFileName());
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kFrameIdleTimer) {
        KillTimer(window, kFrameIdleTimer);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      // The busy cursor while a command's yield runs the messages.
      if (mInYieldLoop()) {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        return 1;
      }
      break;
    case WM_INITMENUPOPUP: mUpdateMenusForWindow(reinterpret_cast<HMENU>(wParam), 1); break;
    case WM_ENTERMENULOOP: mSetMenuLoop(MTRUE); break;
    case WM_EXITMENULOOP: mSetMenuLoop(MFALSE); break;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      // The graphs share one palette on palette devices: the graph library
      // realises it again, except when the frame itself changed the palette.
      if (const auto changer = reinterpret_cast<HWND>(wParam); changer != window)
        return mGraphWindows().queryNewPalette(changer);
      break;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_COMMAND:
      if (!mIsMenuCommandSource(lParam)) break;
      if (mIsRecentFileCommand(LOWORD(wParam))) {
        mOpenRecentFile(LOWORD(wParam));
        return 0;
      }
      if (mFrameCommand(window, LOWORD(wParam))) return 0;
      break;
    case kFrameStopRequest:
    case kFramePrintFile:
    case kFramePrintNow:
    case kFrameOpenFile:
    case kFrameProjectChanged:
    case kFrameOpenAllFiles: return OnPrivate(window, message, wParam);
    case kBackDoorServicesMessage: return mBackDoorServicesRequest(lParam);
    default:
      if (message == mCommonDialogHelpMessage() && message != 0) {
        mDialogHelpRequest();
        return 0;
      }
      break;
  }
  return DefFrameProcA(window, mShell().client, message, wParam, lParam);
}
