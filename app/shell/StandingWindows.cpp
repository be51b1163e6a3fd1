// The program's window classes and its standing windows: the frame, the Session
// window on the text editor, the History and Info windows and the Data windows.
#include <windows.h>

#include "compute/WindowSideState.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dialogs/DialogServices.h"
#include "files/ui/WorksheetFileFlows.h"
#include "shell/Help.h"
#include "shell/MenuText.h"
#include "shell/Menus.h"
#include "worksheet/CurrentWorksheet.h"
#include "session/SessionPrint.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "shell/HistoryWindow.h"
#include "shell/InfoWindow.h"
#include "shell/SessionPrefs.h"
#include "shell/DrawingRoutines.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/TrueTypeTable.h"
#include "shell/PreferenceDriver.h"
#include "shell/DateTimePrefs.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBookWindows.h"
#include "shell/ValueOrderPrefs.h"
#include "worksheet/WorkBook.h"
#include "shell/Toolbar.h"

namespace {

// What the Data window asks of the frame: its menu bar, the Info window's selection
// and the toolbar follow it; a close asks the dialog engine's save question.
class FrameForDataWindows final : public DataWindowFrame {
 public:
  void windowActivated(MHWND window) override {
    mSwapEditorMenu(static_cast<HWND>(window));
    if (mGetCurrentWorksheet()) mInfoSelectWorksheet(mGetCurrentWorksheetTitle());
  }
  void windowFocused(MHWND window) override { mToolbarCustomize(window); }
  MBOOL isReadyForCommand() override { return mIsReadyForCommand(); }
  INT4 askSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6) override {
    return mAskSaveWorksheetChanges(a1, a2, a3, a4, a5, a6);
  }
  HWND frameWindow() override { return mShell().frame; }
  HMENU menuBar() override { return mShell().frame ? GetMenu(mShell().frame) : nullptr; }
  HMENU updatedSubMenu(INT4 position) override {
    const HMENU popup = mGetMainSubMenu(position);
    if (popup) mUpdateMenusForWindow(popup, 0);
    return popup;
  }
  MBOOL okToDisplayPopupMenu() override { return mOKToDisplayPopupMenu() ? MTRUE : MFALSE; }
  std::string popupItemText(std::string_view text) override { return mStripMenuText(text); }
  void trackSystemMenuPopup(HWND window, POINT screen) override { mTrackSystemMenuPopup(window, screen); }
  void worksheetListChanged() override { mInfoRefreshWorksheetList(); }
  // The file layer's interactive flows: Save As and Open without a command ask
  // through their dialogs.
  void saveWorksheetAs(HWND window) override { mSaveWorksheetAs(window, nullptr, 0); }
  void openWorksheetFile(HWND owner) override { mOpenWorksheetFile(owner, 0, nullptr); }
  void dialogHelp() override { mDialogHelpRequest(); }
  INT4 setDialogHelp(const char* title) override { return SetDialogHelp(title); }
  void clearDialogHelp() override { ClearDialogHelp(); }
  void helpContents() override { mCallHelp(mShell().frame, mGetHelpFileName(), kHelpContents, 0); }
  void helpContext(INT4 context) override {
    mCallHelp(mShell().frame, mGetHelpFileName(), kHelpContext, static_cast<UINT4>(context));
  }
  void setLastDialog(INT4 command) override { mShell().lastDialog = command; }
  void saveValueOrderPreferences() override {
    if (WorkBook* book = mGetWorkBook(); book && book->valueOrders && mPrefGetStore())
      mWriteValueOrderPrefs(book->valueOrders.get(), mPrefGetStore());
  }
  void fillTimeFormatList(HWND dialog) override { mFillTimeFormatList(dialog); }
  void timeFormatSelChanged(HWND dialog, UINT notification) override { mTimeFormatSelChanged(dialog, notification); }
  INT4 addTimeFormat(HWND dialog, INT4 column, INT4* added) override {
    return mAddTimeFormat(dialog, column > 0 ? mFetchRCVariable(VT_COL, column) : nullptr, added);
  }
  void saveDateTimePreferences() override {
    const WaitCursor wait;
    if (!mPrefGetStore()) return;
    mDateTimePrefDriverProc(1, mPrefGetStore(), nullptr);
    mDateTimePrefDriverProc(2, mPrefGetStore(), nullptr);
  }
  PRINTDLGA& sharedPrintDialog() override { return mSharedPrintDlg(); }
  INT4 printSetupDialog(HWND owner, PRINTDLGA& record) override { return mPrintSetupDialog(owner, record); }
  void startAbort(HWND owner, HDC printer, const char* text) override { mStartAbort(owner, printer, text); }
  void endAbort() override { mEndAbort(); }
  INT4 shouldPrintingContinue() override { return mPumpPrintingMessages(); }
  INT4 printableArea(HDC printer, INT4 left, INT4 right, INT4 top, INT4 bottom, INT4& x, INT4& y, INT4& width,
                     INT4& height) override {
    return mGetPrintableArea(printer, left, right, top, bottom, x, y, width, height);
  }
};
FrameForDataWindows g_dataWindowFrame;

// The system cursors by number (IDC_ARROW and IDC_IBEAM are these numbers made
// resource names), so that the table below is a constant.
constexpr WORD kArrowCursor = 32512;
constexpr WORD kIBeamCursor = 32513;

struct ClassRow {
  const char* name;
  UINT style;
  int windowBytes;
  int icon;              // 0: none
  WORD cursor;           // a system cursor's number; 0: none
  int backgroundColour;  // a system colour (COLOR_WINDOW, ...)
  WNDPROC procedure;
};

HBRUSH SysBrush(int colour) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1)); }

// The editor keeps a pointer in its window bytes (4 on the 32-bit system; a
// pointer's width here).
constexpr ClassRow kClassRows[] = {
    {"QvxFrame", CS_BYTEALIGNWINDOW, 0, 107, kArrowCursor, COLOR_APPWORKSPACE, &mFrameWndProc},
    {"TerClass", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC, static_cast<int>(sizeof(LONG_PTR)), 103,
     kIBeamCursor, COLOR_WINDOW, &TerWndProc},
    {"Info", 0, 0, 106, kArrowCursor, COLOR_WINDOW, &mInfoWndProc},
    {"History", 0, 0, 105, kArrowCursor, COLOR_WINDOW, &mHistoryWndProc},
    {"Dedit", CS_OWNDC, 0, 102, kArrowCursor, COLOR_WINDOW, &mDEWindowProc},
};

// Every child is maximised when the active child is.
DWORD MaximisedLikeActive(DWORD style) {
  BOOL maximised = FALSE;
  if (mShell().client) SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
  return maximised ? style | WS_MAXIMIZE : style;
}

HWND CreateChild(const char* className, const char* title, DWORD style) {
  if (!mShell().client) return nullptr;
  MDICREATESTRUCTA mcs{};
  mcs.szClass = className;
  mcs.szTitle = title;
  mcs.hOwner = mShell().instance;
  mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
  mcs.style = MaximisedLikeActive(style);
  return reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

// The standing windows cannot be closed: their system menus lose the separator and
// Close.
void RemoveClose(HWND window) {
  const HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  DeleteMenu(menu, 6, MF_BYPOSITION);
  DeleteMenu(menu, 5, MF_BYPOSITION);
}

// A standing window: an MDI child that cannot be closed; null when it cannot be
// created.
HWND StandingChild(const char* className, const char* title, DWORD style) {
  const HWND window = CreateChild(className, title, style);
  if (window) RemoveClose(window);
  return window;
}

// Places a standing window by its saved layout as it is created.
void Place(HWND window, INT4 kind) {
  if (!window) return;
  mSetPlacementKind(kind);
  mRestoreWindowPlacement(window);
}

}  // namespace

INT4 mRegisterWindowClasses() {
  mSetDataWindowFrame(&g_dataWindowFrame);
  mInstallDataWindowGrid();
  for (const ClassRow& row : kClassRows) {
    WNDCLASSA wc{};
    wc.style = row.style;
    wc.lpfnWndProc = row.procedure;
    wc.cbWndExtra = row.windowBytes;
    wc.hInstance = mShell().instance;
    wc.hIcon = row.icon ? LoadIconA(mShell().instance, MAKEINTRESOURCEA(row.icon)) : nullptr;
    wc.hCursor = row.cursor ? LoadCursorA(nullptr, MAKEINTRESOURCEA(row.cursor)) : nullptr;
    wc.hbrBackground = SysBrush(row.backgroundColour);
    wc.lpszClassName = row.name;
    if (!RegisterClassA(&wc)) return -1;
  }
  return 0;
}

HWND mCreateFrameWindow(const char* title) {
  const HWND frame = CreateWindowExA(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, "QvxFrame", title,
                                     WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, mShell().mainMenu, mShell().instance,
                                     nullptr);
  if (!frame) return nullptr;
  mShell().frame = frame;
  mSetFrameWindow(frame);
  mSetPlacementKind(kCreatingFrame);
  mRestoreWindowPlacement(frame);  // shows it as placed
  return frame;
}

HWND mCreateSessionWindow(const char* title) {
  const HWND window =
      StandingChild("TerClass", title, WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
  if (!window) return nullptr;
  SessionPrefsRecord prefs;
  const INT4 lines = mGetSessionPrefsRecord(prefs) != 0 ? prefs.numberOfLines : kMostSessionLines;
  if (!mSessionSetupEditor(window, mShell().frame, mShell().client, lines)) {
    SendMessageA(mShell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    return nullptr;
  }
  mApplySessionWindowSettings();
  mShell().session = window;
  Place(window, kCreatingSession);
  mBuildTrueTypeFontTable(window);
  mInstallTrueTypeFonts();
  return window;
}

void mApplySessionWindowSettings() {
  SessionPrefsRecord prefs;
  if (mGetSessionPrefsRecord(prefs) != 0) mApplySessionPrefs(prefs);
  else mSessionSetCommandLanguage(0);  // the window's own settings, the language off
}

HWND mCreateHistoryWindow(const char* title) {
  const HWND window = StandingChild("History", title, WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW);
  mShell().history = window;
  mSetHistoryWindow(window);
  Place(window, kCreatingHistory);
  return window;
}

HWND mCreateInfoWindow(const char* title) {
  const HWND window = StandingChild("Info", title, WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW);
  mShell().info = window;
  mSetInfoWindow(window);
  Place(window, kCreatingInfo);
  return window;
}

// A Data window adds its worksheet to the workbook, which makes it current.
HWND mCreateDataWindowNow() {
  mShell().creatingKind = kCreatingData;
  const HWND window = CreateChild("Dedit", "", WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW);
  if (!window) return nullptr;
  if (!mCAddWorksheet(window)) {
    SendMessageA(mShell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    return nullptr;
  }
  mSetPlacementKind(kCreatingData);
  mRestoreWindowPlacement(window);
  if (const HMENU menu = GetSystemMenu(window, FALSE))
    ModifyMenuA(menu, 6, MF_BYPOSITION | MF_STRING, SC_CLOSE, "&Close Worksheet\tCtrl+W");
  SendMessageA(mShell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  // The window was activated at its creation, before its worksheet was current: its
  // editor menu and the toolbar's Data group follow now.
  mSwapEditorMenu(window);
  mToolbarCustomize(window);
  if (!mShell().data) mShell().data = window;
  return window;
}
