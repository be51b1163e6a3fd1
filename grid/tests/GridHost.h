// The host of the table control tests: a dialog of the test program's template
// holding one "TableControl" (class registered by the test), sized to exact pixels,
// the parent's notifications, the assertion boxes and the beeps recorded.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableObjects.h"
#include "qvxbase.h"
#include "qvxgrid.h"
#include "qvxservice.h"

namespace grid_host {

inline constexpr int kTableId = 101;

inline std::vector<std::string>& Prompts() {
  static std::vector<std::string> prompts;
  return prompts;
}
inline std::vector<std::pair<WPARAM, LPARAM>>& Notices() {
  static std::vector<std::pair<WPARAM, LPARAM>> notices;
  return notices;
}

inline INT4 RecordPrompt(MHWND, const char* text, const char*, UINT4) {
  Prompts().push_back(text ? text : "");
  return IDOK;
}

inline INT_PTR CALLBACK HostDialog(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kTableId) Notices().emplace_back(wParam, lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

struct CountBeeps : TableBeep {
  void mBeep() override { ++count; }
  int count = 0;
};

// A record with the given counts and automatic sizes.
inline TABLEINIT Record(INT4 columns, INT4 rows, INT4 visibleRows) {
  return TABLEINIT{static_cast<INT4>(sizeof(TABLEINIT)), columns, columns, rows, visibleRows, 0, 0, 0};
}

class GridHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The test program is the module the library's code was loaded with.
    mTableRecordModule(GetModuleHandleA(nullptr));
    mTableControlRegister(GetModuleHandleA(nullptr));
  }

  void SetUp() override {
    Prompts().clear();
    Notices().clear();
    previousPrompt_ = qvxSetPromptHook(&RecordPrompt);
    dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100), nullptr, &HostDialog, 0);
    ASSERT_NE(dialog, nullptr);
    table = GetDlgItem(dialog, kTableId);
    ASSERT_NE(table, nullptr);
    SetWindowPos(table, nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOMOVE);
  }

  void TearDown() override {
    DestroyWindow(dialog);
    qvxSetPromptHook(previousPrompt_);
  }

  void Init(TABLEINIT record) { EXPECT_EQ(mTableControlInit(table, &record), 0); }

  mTableWidget& Table() const { return *reinterpret_cast<mTableWidget*>(GetWindowLongPtrA(table, 0)); }
  HWND Editor() const { return GetDlgItem(table, 1); }
  HWND ScrollBar() const { return GetDlgItem(table, 2); }

  // The editor's rectangle in the table's client coordinates.
  RECT EditorRect() const {
    RECT r{};
    GetWindowRect(Editor(), &r);
    MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  std::string EditorText() const {
    char text[256] = {};
    GetWindowTextA(Editor(), text, sizeof text);
    return text;
  }
  std::string Cell(INT4 column, INT4 row) const {
    char text[256] = {};
    mTableControlGetColumnString(table, column, row, text, sizeof text);
    return text;
  }
  // Column and data row of the active cell of the active column.
  std::pair<INT4, INT4> Active() const { return {Table().active->index, Table().active->mGetActiveRow()}; }

  void Key(HWND target, UINT key, UINT message = WM_KEYDOWN, LPARAM lParam = 0) {
    SendMessageA(target, message, key, lParam);
  }
  // Sets the keys held in the thread's keyboard state (Alt and Ctrl).
  static void Hold(bool alt, bool ctrl) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_MENU] = keys[VK_LMENU] = alt ? 0x80 : 0;
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
  }

  void Click(INT4 x, INT4 y, bool twice = false) {
    SendMessageA(table, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }

  HWND dialog = nullptr;
  HWND table = nullptr;

 private:
  QVXPROMPTHOOK previousPrompt_ = nullptr;
};

// The table painted by its own paint pass into a 32-bit DIB of the window's size.
class Painted {
 public:
  explicit Painted(mTableWidget& widget, int width = 200, int height = 100) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    const RECT client{0, 0, width, height};
    widget.mPaint(dc_, client);
  }
  ~Painted() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Painted(const Painted&) = delete;
  Painted& operator=(const Painted&) = delete;
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

}  // namespace grid_host
