// The frame's answers to a project save and open (files/ui/ProjectWindows.h): the
// MDI children of the frame's client window in the window list's order, their
// classes, texts and placements, the Session and History texts, the progress bar in
// the status bar and the dialog engine's settings file.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "dialogs/DialogSettings.h"
#include "dialogs/TableFiles.h"
#include "files/store/ProjectIndex.h"
#include "files/store/WorkSpace.h"
#include "files/ui/ProjectWindows.h"
#include "interp/SessionServices.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerStream.h"
#include "shell/HistoryWindow.h"
#include "shell/ProgramServices.h"
#include "shell/ShellFrame.h"
#include "shell/ShellServices.h"
#include "shell/StatusBar.h"

namespace {

// Translates between the plain values a project works with and the live windows of the frame. Much
// of it comes in pairs: a placement is read into an array of numbers and set from one, and the
// session's text goes out to a stream and comes in from one. Window handles, switches and paths
// are fetched from the shell, the session and the dialog engine at each call. Only the replaced
// cursors and the progress bar's window are kept between calls, so a begin or show call needs its
// matching end.
constexpr int kClassNameRoom = 256;
constexpr int kSizingFrameMetric = 33;  // SM_CYFRAME
constexpr int kProgressWidth = 100;

HWND Handle(MHWND window) { return static_cast<HWND>(window); }

std::string TextOf(HWND window) {
  if (!window) return {};
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // GetWindowTextA also writes a closing null, so a text of 5 characters needs 6 bytes; the resize
  // below cuts the string back to 5.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(window, text.data(), length + 1);
  // The length asked for beforehand may be larger than the text really is, so the count actually
  // copied decides; a failed copy gives an empty string.
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

class FrameProjectWindows final : public ProjectWindows {
 public:
  std::vector<ProjectChild> children() override {
    std::vector<ProjectChild> list;
    const HWND client = mShell().client;
    // Before the MDI client exists the base class answers.
    if (!client) return ProjectWindows::children();
    // The walk starts at the topmost child and goes down the stacking order, so the list runs from
    // front to back.
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[kClassNameRoom] = {};
      GetClassNameA(child, name, kClassNameRoom);
      list.push_back({child, name});
    }
    return list;
  }
  MHWND mainWindow() override { return mShell().frame; }
  bool getPlacement(MHWND window, ProjectPlacement& placement) override {
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement fails unless the structure's length is filled in first.
    wp.length = sizeof wp;
    if (!window || !GetWindowPlacement(Handle(window), &wp)) return false;
    // The order is flags, show command, minimized point, maximized point, then the normal
    // rectangle. setPlacement takes the same values out by their kPlace indices, so this order and
    // those indices must change together.
    const LONG words[kPlacementWords] = {static_cast<LONG>(wp.flags), static_cast<LONG>(wp.showCmd),
                                         wp.ptMinPosition.x, wp.ptMinPosition.y, wp.ptMaxPosition.x, wp.ptMaxPosition.y,
                                         wp.rcNormalPosition.left, wp.rcNormalPosition.top,
                                         wp.rcNormalPosition.right, wp.rcNormalPosition.bottom};
    for (size_t i = 0; i < kPlacementWords; ++i) placement[i] = static_cast<INT4>(words[i]);
    return true;
  }
  void setPlacement(MHWND window, const ProjectPlacement& p) override {
    if (!window) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    wp.flags = static_cast<UINT>(p[kPlaceFlags]);
    wp.showCmd = static_cast<UINT>(p[kPlaceShow]);
    wp.ptMinPosition = {p[kPlaceMinX], p[kPlaceMinY]};
    wp.ptMaxPosition = {p[kPlaceMaxX], p[kPlaceMaxY]};
    wp.rcNormalPosition = {p[kPlaceLeft], p[kPlaceTop], p[kPlaceRight], p[kPlaceBottom]};
    SetWindowPlacement(Handle(window), &wp);
  }
  bool clientLimits(INT4& right, INT4& bottom, INT4& frame) override {
    RECT rc{};
    // On failure the three results are left as the caller set them. A client rectangle starts at
    // 0, 0, so its right and bottom are also its width and height.
    if (!mShell().client || !GetClientRect(mShell().client, &rc)) return false;
    right = rc.right;
    bottom = rc.bottom;
    frame = GetSystemMetrics(kSizingFrameMetric);
    return true;
  }
  bool desktopLimits(INT4& right, INT4& bottom) override {
    RECT rc{};
    if (!GetWindowRect(GetDesktopWindow(), &rc)) return false;
    right = rc.right;
    bottom = rc.bottom;
    return true;
  }
  std::string windowText(MHWND window) override { return TextOf(Handle(window)); }
  void setWindowText(MHWND window, const char* text) override {
    if (window && text) SetWindowTextA(Handle(window), text);
  }
  void prepare(MHWND window) override {
    if (!window) return;
    ShowWindow(Handle(window), SW_HIDE);
    ShowWindow(Handle(window), SW_MINIMIZE);
  }
  void activate(MHWND window) override {
    if (!window) return;
    // The MDI client changes the active child, so the message goes to it with the child as its
    // parameter. The base class's own step follows.
    if (mShell().client) SendMessageA(mShell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    ProjectWindows::activate(window);
    InvalidateRect(Handle(window), nullptr, TRUE);
    // Paints now rather than when the message queue is next empty, which matters while a long
    // project operation keeps the thread busy.
    UpdateWindow(Handle(window));
  }
  void showAllChildren() override {
    // children() gives a finished list, so showing a window cannot disturb the walk even if it
    // changes the stacking order.
    for (const ProjectChild& child : children()) {
      ShowWindow(Handle(child.window), SW_SHOW);
      InvalidateRect(Handle(child.window), nullptr, TRUE);
      UpdateWindow(Handle(child.window));
    }
  }
  MHWND createDataWindow() override { return mCreateDataWindow(); }
  // Dispatches what waits in the queue; a quit request is put back for the main loop.
  void flushMessages() override {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The loop must be left right after the quit is posted again; otherwise the next
        // PeekMessageA would take it out once more and the loop would not end.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  void beginBusy() override {
    beginWaitCursor();
    // A disabled frame takes no mouse or keyboard input, while painting and other messages can
    // still be dispatched by flushMessages.
    if (mShell().frame) EnableWindow(mShell().frame, FALSE);
  }
  void endBusy() override {
    if (mShell().frame) EnableWindow(mShell().frame, TRUE);
    endWaitCursor();
  }
  // Keeps the cursor that was replaced, so nested waits unwind in reverse order: the last one
  // begun is the first one restored.
  void beginWaitCursor() override { cursors_.push_back(SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))); }
  void endWaitCursor() override {
    // An end without a begin changes nothing.
    if (!cursors_.empty()) {
      SetCursor(cursors_.back());
      cursors_.pop_back();
    }
  }
  void repaint(MHWND window) override {
    if (!window) return;
    InvalidateRect(Handle(window), nullptr, TRUE);
    UpdateWindow(Handle(window));
  }
  void showRestored(MHWND window) override {
    if (window) ShowWindow(Handle(window), SW_RESTORE);
  }
  // The dialog engine's table of graph dialog files.
  std::vector<UINT2> graphDialogFiles() override { return mClgTableFiles().numbers; }
  bool setGraphDialogFile(INT4 dialogId, UINT2 number) override {
    std::vector<UINT2>& numbers = mClgTableFiles().numbers;
    if (dialogId < 0 || dialogId >= kClgMaxDialogs) return false;
    // An empty table gets kClgMaxDialogs zero entries on the first setting, so that the index
    // checked above has a slot to go to.
    if (numbers.empty()) numbers.assign(kClgMaxDialogs, 0);
    numbers[static_cast<size_t>(dialogId)] = number;
    return true;
  }
  void showProgress(const char* label, INT4 steps) override;
  void stepProgress() override {
    if (bar_) SendMessageA(bar_, PBM_STEPIT, 0, 0);
  }
  void endProgress() override;
  std::string dialogSettingsPath() override { return mClgSettingsFile().path; }
  void setDialogSettingsPath(const std::string& path) override { mClgSettingsFile().path = path; }

  INT4 writeSessionText(IStream* stream, INT4 level) override {
    // The stream calls below are not told which editor to use, so the session's is selected first.
    // Both text methods give 0 for success and 1 for failure.
    if (!mSessionSelectEditor()) return 1;
    mSessionFlushOutput();
    // The writer reports success with any value from 0 up, the reader below with 0 alone.
    return TerWriteTextToStream(stream, level) >= 0 ? 0 : 1;
  }
  INT4 readSessionText(IStream* stream) override {
    if (!mSessionSelectEditor()) return 1;
    return TerReadTextFromStream(stream) == 0 ? 0 : 1;
  }
  bool sessionCommandsOn() override { return mSessionCommandsEnabled(2) != 0; }
  bool sessionOutputReadOnly() override { return mSessionOutputReadOnly(2) != 0; }
  void setSessionSwitches(bool commandsOn, bool outputReadOnly) override {
    mSessionOutputReadOnly(outputReadOnly ? 1 : 0);
    // The argument 2 asks for the switch without setting it, so the status bar shows the state the
    // session now holds rather than the value passed in.
    mStatusBarShowEditMode(mSessionOutputReadOnly(2));
    mSessionSetCommandLanguage(commandsOn ? 1 : 0);
  }
  std::string historyText(MHWND window) override {
    return window ? TextOf(GetDlgItem(Handle(window), kTextControlId)) : std::string();
  }
  // The saved text ends with its last line's CR LF, which the append adds again.
  void appendHistory(const char* text, INT4 length) override {
    // Five bytes holding "abc", CR and LF are appended as 3. A single line end is removed, and the
    // length test keeps both indices inside the text.
    if (length >= 2 && text[length - 2] == '\r' && text[length - 1] == '\n') length -= 2;
    mHistoryAppendCommand(text, length);
  }

 private:
  std::vector<HCURSOR> cursors_;
  // Null while no bar is up; showProgress and endProgress both rely on that.
  HWND bar_ = nullptr;
};

void FrameProjectWindows::showProgress(const char* label, INT4 steps) {
  const HWND status = mStatusBarWindow();
  // The workspace is marked even when no bar can be made, and endProgress clears the mark in every
  // case.
  if (WorkSpace* workspace = mGetWorkSpace()) workspace->progressShown = 1;
  // A second call while a bar is up leaves that bar, its label and its step size as they are.
  if (!status || bar_) return;
  SIZE extent{};
  if (HDC dc = GetDC(status)) {
    GetTextExtentPoint32A(dc, label, lstrlenA(label), &extent);
    ReleaseDC(status, dc);
  }
  // Right edges of the two parts. For a label 50 pixels wide they are 60 and 166, and the bar
  // below runs from 64 to 164, inside the second part. If the label could not be measured its
  // width counts as 0.
  int parts[2] = {extent.cx + 10, extent.cx + 116};
  SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  SendMessageA(status, SB_SETTEXTA, SBT_NOBORDERS, reinterpret_cast<LPARAM>(label));
  UpdateWindow(status);
  bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "text", WS_CHILD | WS_VISIBLE, extent.cx + 14, 4, kProgressWidth,
                         mStatusBarHeight() - 6, status, nullptr, mGetAppInstance(), nullptr);
  // The bar's default range is 0 to 100, so 4 steps advance it by 25 each and 3 steps by 33,
  // ending at 99. A count below 1 is taken as 1, which also avoids a division by zero.
  if (bar_) SendMessageA(bar_, PBM_SETSTEP, static_cast<WPARAM>(100 / (steps < 1 ? 1 : steps)), 0);
}

void FrameProjectWindows::endProgress() {
  // The bar is a child of the status bar and goes before the normal panes return to its place.
  if (bar_) DestroyWindow(bar_);
  bar_ = nullptr;
  if (WorkSpace* workspace = mGetWorkSpace()) workspace->progressShown = 0;
  RECT rc{};
  // Replaces the two progress parts with the usual panes, laid out for the frame's present width.
  if (mShell().frame && GetClientRect(mShell().frame, &rc)) mStatusBarSetPanes(static_cast<INT2>(rc.right));
  mRedrawStatusBar();
}

FrameProjectWindows g_projectWindows;

}  // namespace

void mInstallProjectWindows() { mSetProjectWindows(&g_projectWindows); }
