// The fixture of the Data window tests: a frame with an MDI client and one Data
// window of the current worksheet, driven by messages under Xvfb. The frame and its
// client are made once for the program (a shown top-level window costs the display a
// round of work to make and to take down); each test makes its own Data window, and
// every MDI child left at its end is destroyed with the messages still queued for it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/WorksheetServices.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataEditorSettings.h"
#include "dataedit/DataWindowServices.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/GridLayout.h"
#include "resources/tests/window_steps.h"
#include "graph/elements/GraphElementServices.h"
#include "interp/ReaderState.h"
#include "links/LinkOwners.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/FormatAccess.h"

namespace data_window_test {

using qvxtest::kMissing;

// Counts the column refreshes the Data window asks for when it is deactivated.
class RefreshCounter : public DataWindowColumnRefresh {
 public:
  void refreshDataWindowColumns(INT4 all) override {
    if (all == 0) ++changedOnly;
  }
  int changedOnly = 0;
};

inline LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcA(window, GetWindow(window, GW_CHILD), message, wParam, lParam);
}

// The frame and its MDI client the tests share: made on first use, shown and active
// at the start of each test, with no MDI child.
struct SharedFrame {
  HWND frame = nullptr, client = nullptr;
};
inline SharedFrame& TheFrame() {
  static SharedFrame shared;
  return shared;
}

class DataWindowTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mReaderState().PromptKind = 1;  // waiting for a command line
    ASSERT_TRUE(OpenFrame());
    frame_ = TheFrame().frame;
    client_ = TheFrame().client;
    mInstallDataWindowGrid();
    window_ = NewDataWindow();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    CloseChildren();  // the Data windows the test left
    mSetDataEditorGrid(nullptr);
    mSetDataWindows(nullptr);
    mSetDataEditorCells(nullptr);
    mLinkOwnerTable().entries.clear();
    worktest::WorkAreaTest::TearDown();
  }

  // Makes the shared frame and client the first time; after that shows the frame and
  // makes it the active window again, as a new frame would be.
  static bool OpenFrame() {
    // The classes again each time: another program's fixture may have taken the Data
    // window's class away (registering one already there does nothing).
    RegisterClasses();
    SharedFrame& shared = TheFrame();
    if (shared.frame && IsWindow(shared.frame) && IsWindow(shared.client)) {
      ShowWindow(shared.frame, SW_SHOWNORMAL);
      SetForegroundWindow(shared.frame);
      SetActiveWindow(shared.frame);
      SetFocus(shared.frame);
      return true;
    }
    shared.frame = CreateWindowExA(0, "DataWindowTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    CLIENTCREATESTRUCT ccs{};
    shared.client = shared.frame ? CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880,
                                                   650, shared.frame, nullptr, GetModuleHandleA(nullptr), &ccs)
                                 : nullptr;
    return shared.frame && shared.client;
  }
  // Destroys every MDI child of the shared client, then handles what is left queued
  // (a message for a destroyed window is dropped, as it was when the frame went).
  void CloseChildren() {
    for (int k = 0; k < 100; ++k) {
      const HWND child = GetWindow(client_, GW_CHILD);
      if (!child) break;
      SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
      if (IsWindow(child)) DestroyWindow(child);
    }
    Pump();
  }

  static void RegisterClasses() {
    WNDCLASSA frame{};
    frame.lpfnWndProc = &FrameProc;
    frame.hInstance = GetModuleHandleA(nullptr);
    frame.lpszClassName = "DataWindowTestFrame";
    RegisterClassA(&frame);
    WNDCLASSA data{};
    data.style = CS_OWNDC;
    data.lpfnWndProc = &mDEWindowProc;
    data.hInstance = GetModuleHandleA(nullptr);
    data.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    data.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    data.lpszClassName = "Dedit";
    RegisterClassA(&data);
  }

  HWND NewDataWindow() {
    MDICREATESTRUCTA mcs{};
    mcs.szClass = "Dedit";
    mcs.szTitle = "";
    mcs.hOwner = GetModuleHandleA(nullptr);
    mcs.x = mcs.y = 0;
    mcs.cx = 700;
    mcs.cy = 500;
    mcs.style = WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND window = reinterpret_cast<HWND>(SendMessageA(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (window) SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    Pump();
    return window;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Column c of the current worksheet holding the values as a command leaves it:
  // noted as changed, so that the worksheet keeps the values when another one
  // becomes current.
  static void StoredColumn(INT4 c, const std::vector<double>& values) {
    MakeColumn(c, values);
    mCNoteVariableChanged(VT_COL, c);
    if (WorkVariable* column = mFindRCVariable(VT_COL, c)) column->updateMark = MTRUE;
  }

  HWND Edit() const { return GetDlgItem(window_, kDECellEditId); }
  const DE& State() const { return mCFindWorksheet(window_)->editorState; }
  DE& MutableState() const { return mCFindWorksheet(window_)->editorState; }

  // A key as the edit control gets it (bit 30 set for an auto-repeated key).
  void Key(WPARAM key, bool repeating = false) {
    const LPARAM data = 1 | (repeating ? (1 << 30) : 0);
    SendMessageA(Edit(), WM_KEYDOWN, key, data);
    Pump();
  }
  void Type(const std::string& text) {
    for (char c : text) SendMessageA(Edit(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    Pump();
  }
  std::string EditText() const {
    char text[100];
    GetWindowTextA(Edit(), text, sizeof text);
    return text;
  }
  std::pair<INT4, INT4> Active() const { return {State().i4ActiveCol, State().i4ActiveRow}; }
  static double Value(INT4 c, INT4 row) {
    const std::vector<double> values = ColumnValues(c);
    return row >= 1 && row <= static_cast<INT4>(values.size()) ? values[static_cast<size_t>(row - 1)] : kMissing;
  }

  // Holds Shift (or another key) down in the thread's keyboard state.
  class Held {
   public:
    explicit Held(int key) : key_(key) { Set(0x80); }
    ~Held() { Set(0); }

   private:
    void Set(BYTE value) {
      BYTE state[256];
      GetKeyboardState(state);
      state[key_] = value;
      SetKeyboardState(state);
    }
    int key_;
  };

  HWND frame_ = nullptr, client_ = nullptr, window_ = nullptr;
  qvxtest::PromptRecorder prompts_;
};

}  // namespace data_window_test
