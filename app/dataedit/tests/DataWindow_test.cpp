// The Data window as a real MDI child in a test frame: keys sent to the in-cell edit
// control (101), mouse and scroll messages and commands, with the state read back
// from the editor state, the worksheet and, where it matters, the pixels drawn.
// Expected values follow from the rules of the Data window worked by hand.
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataEditorSettings.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/GridLayout.h"
#include "dataedit/tests/data_window_test_support.h"
#include "worksheet/WorkBookCommand.h"

namespace data_window_test {

TEST_F(DataWindowTest, CreationSetsUpTheGridAndTheEditControl) {
  EXPECT_TRUE(mCIsCurrentWorksheet(window_));
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(SendMessageA(Edit(), EM_GETLIMITTEXT, 0, 0), 80);
  EXPECT_EQ(Active(), std::make_pair(1, 1));
  EXPECT_TRUE(State().bIsCellActive);
  EXPECT_TRUE(State().bWindowActive);
  EXPECT_GT(State().i4RowHeight, 0);
  EXPECT_GT(State().i2RowLabelWidth, 0);
  // The edit control covers cell (1, 1): column slot 1, row slot 2.
  RECT rc{};
  GetWindowRect(Edit(), &rc);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rc), 2);
  EXPECT_EQ(rc.left, State().i2RowLabelWidth);
  EXPECT_EQ(rc.top, 2 * State().i4RowHeight);
  EXPECT_EQ(State().i4TopRow, 1);
  EXPECT_EQ(prompts_.count(), 0u) << prompts_.last().text;
}

TEST_F(DataWindowTest, TypedValuesAreStoredAndEnterMovesInTheEntryDirection) {
  MutableState().i4EntryDirection = 0;  // down
  Type("12");
  EXPECT_TRUE(State().bCellChangePending);
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(Value(1, 1), 12.0);
  EXPECT_EQ(Active(), std::make_pair(1, 2));
  Type("3.5");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(Value(1, 2), 3.5);
  // A digit typed on a cell that shows a value replaces it.
  Key(VK_UP);
  EXPECT_EQ(EditText(), "3.5");
  Type("7");
  EXPECT_EQ(EditText(), "7");
  MutableState().i4EntryDirection = 1;  // across
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(Value(1, 2), 7.0);
  EXPECT_EQ(Active(), std::make_pair(2, 2));
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(DataWindowTest, ARefusedEntryKeepsTheCellAndTheEditPending) {
  Type("5");
  Key(VK_RETURN);
  Key(VK_UP);
  Type("abc");  // into a numeric column
  Key(VK_RETURN);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "\"abc\" is not a valid numeric value.");
  EXPECT_EQ(Active(), std::make_pair(1, 1));
  EXPECT_TRUE(State().bCellChangePending);
  EXPECT_DOUBLE_EQ(Value(1, 1), 5.0);
}

TEST_F(DataWindowTest, EscapeRestoresTheTextAndTheNextCharacterReplacesIt) {
  Type("42");
  Key(VK_RETURN);
  Key(VK_UP);
  Type("9");
  Key(VK_ESCAPE);
  EXPECT_FALSE(State().bCellChangePending);
  EXPECT_FALSE(State().bEditMode);
  EXPECT_EQ(EditText(), "42");
  EXPECT_DOUBLE_EQ(Value(1, 1), 42.0);
  Type("8");
  EXPECT_EQ(EditText(), "8");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(Value(1, 1), 8.0);
}

TEST_F(DataWindowTest, LeftAndRightInEditModeMoveTheCaretUntilTheEdge) {
  Type("123");
  // The caret is at the end: Left stays in the text.
  Key(VK_LEFT);
  EXPECT_EQ(Active(), std::make_pair(1, 1));
  EXPECT_TRUE(State().bEditMode);
  SendMessageA(Edit(), EM_SETSEL, 0, 0);
  // Held Left at the start of the text does not leave the cell.
  Key(VK_LEFT, true);
  EXPECT_EQ(Active(), std::make_pair(1, 1));
  // Right moves the caret to the end, then a fresh Right leaves the cell, accepting it.
  SendMessageA(Edit(), EM_SETSEL, 3, 3);
  Key(VK_RIGHT);
  EXPECT_EQ(Active(), std::make_pair(2, 1));
  EXPECT_DOUBLE_EQ(Value(1, 1), 123.0);
}

TEST_F(DataWindowTest, MovesStopAtTheEdgesOfTheGrid) {
  struct Case {
    INT4 col, row;
    WPARAM key;
    bool repeating;
    INT4 wantCol, wantRow;
    const char* message;  // "" for none
  };
  const Case cases[] = {
      {1, 1, VK_UP, false, 1, 0, ""},            // one press reaches the names row
      {1, 1, VK_UP, true, 1, 1, ""},             // a held key stops at row 1
      {1, 0, VK_UP, false, 1, 0, ""},            // nothing above the names row
      {1000, 3, VK_RIGHT, false, 1000, 3, ""},   // nothing right of column 1000
      {1, 5, VK_LEFT, false, 1, 5, ""},          // nothing left of column 1
      // The last row moves on, and row 10000001 is refused.
      {1, 10000000, VK_DOWN, false, 1, 10000000, "\"10000001\" is not a valid row number."},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(mDEGoToCell(c.col, c.row), MTRUE) << c.col << "," << c.row;
    prompts_.clear();
    Key(c.key, c.repeating);
    EXPECT_EQ(Active(), std::make_pair(c.wantCol, c.wantRow)) << c.col << "," << c.row << " key " << c.key;
    EXPECT_EQ(prompts_.count() ? prompts_.last().text : std::string(), c.message) << c.col << "," << c.row;
  }
}

TEST_F(DataWindowTest, EnterStepsThroughASelectedBlockRowByRow) {
  MutableState().i4EntryDirection = 1;  // across
  ASSERT_EQ(mDEGoToCell(2, 3), MTRUE);
  EXPECT_EQ(mDEHasBlockSelection(), MFALSE);  // one cell is no block
  {
    Held shift(VK_SHIFT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
  }
  EXPECT_TRUE(State().bBlockExtended);
  EXPECT_EQ(State().i4CornerCol, 3);
  EXPECT_EQ(State().i4CornerRow, 4);
  // The block is what a worksheet switch repaints the window for.
  EXPECT_EQ(mDEHasBlockSelection(), MTRUE);
  const std::pair<INT4, INT4> visits[] = {{3, 3}, {2, 4}, {3, 4}, {2, 3}};
  for (const auto& want : visits) {
    Key(VK_RETURN);
    EXPECT_EQ(Active(), want);
  }
  EXPECT_TRUE(State().bBlockExtended);  // the selection stays
  EXPECT_EQ(State().i4AnchorCol, 2);
  EXPECT_EQ(State().i4AnchorRow, 3);
}

TEST_F(DataWindowTest, ShiftRightPastTheWindowScrollsToKeepTheCorner) {
  const INT4 lastFull = State().slotCols[State().i4FullColSlots - 1].col;
  ASSERT_EQ(mDEGoToCell(lastFull, 1), MTRUE);
  EXPECT_EQ(State().i4LeftCol, 1);
  {
    Held shift(VK_SHIFT);
    Key(VK_RIGHT);
  }
  EXPECT_EQ(State().i4CornerCol, lastFull + 1);
  const INT4 slot = mDESlotOfCol(lastFull + 1);
  EXPECT_GE(slot, 1);
  EXPECT_LT(slot, State().i4FullColSlots);
  EXPECT_GT(State().i4LeftCol, 1);
}

TEST_F(DataWindowTest, PageDownWithTheActiveColumnOffScreenScrollsWithoutMoving) {
  ASSERT_EQ(mDEGoToCell(1, 1), MTRUE);
  mDEScrollTo(30, 1);  // column 1 is scrolled out of view
  const INT4 top = State().i4TopRow;
  Key(VK_NEXT);
  EXPECT_EQ(Active(), std::make_pair(1, 1));
  EXPECT_EQ(State().i4TopRow, top + State().i4FullRowSlots - 3);
}

TEST_F(DataWindowTest, ClickingAColumnLabelThenShiftClickingAnotherSelectsWholeColumns) {
  const DE& de = State();
  const INT4 y = de.i4RowHeight / 2;
  const auto xOf = [&](INT4 slot) { return (de.slotCols[slot - 1].right + de.slotCols[slot].right) / 2; };
  PostMessageA(window_, WM_LBUTTONUP, 0, 0);  // ends the drag that the press starts
  SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(xOf(2), y));
  Pump();
  EXPECT_TRUE(de.bBlockingByCols);
  Sleep(GetDoubleClickTime() + 50);  // not a double press
  PostMessageA(window_, WM_LBUTTONUP, MK_SHIFT, 0);
  {
    Held shift(VK_SHIFT);
    SendMessageA(window_, WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(xOf(4), y));
  }
  Pump();
  EXPECT_TRUE(de.bBlockingByCols);
  EXPECT_EQ(de.i4AnchorCol, 2);
  EXPECT_EQ(de.i4CornerCol, 4);
  EXPECT_TRUE(mDEIsCellHighlighted(3, 0));
  EXPECT_TRUE(mDEIsCellHighlighted(4, 10000000));
  EXPECT_FALSE(mDEIsCellHighlighted(5, 1));
}

TEST_F(DataWindowTest, ADragLoopEndsWhenTheCaptureIsLost) {
  // Another window takes the capture while the loop runs (a message it dispatches
  // does it): the loop must end without a button release.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
  const UINT take = RegisterWindowMessageA("DataWindowTestTakeCapture");
  PostMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  PostMessageA(other, take, 0, 0);
  SetWindowLongPtrA(other, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == RegisterWindowMessageA("DataWindowTestTakeCapture")) SetCapture(w);
    return DefWindowProcA(w, m, wp, lp);
  }));
  int steps = 0;
  mDEDragLoop(window_, [&steps](POINT, MBOOL) { ++steps; });
  EXPECT_EQ(steps, 1);
  EXPECT_NE(GetCapture(), window_);
  ReleaseCapture();
  DestroyWindow(other);
  // Escape ends it too.
  PostMessageA(window_, WM_KEYDOWN, VK_ESCAPE, 1);
  mDEDragLoop(window_, [](POINT, MBOOL) {});
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DataWindowTest, AColumnBorderDraggedPastEightyStopsAtEighty) {
  Type("1");
  Key(VK_RETURN);
  const DE& de = State();
  const INT4 border = de.slotCols[1].right - 1;
  POINT start{border, de.i4RowHeight / 2};
  ClientToScreen(window_, &start);
  SetCursorPos(start.x, start.y);
  PostMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(30000, de.i4RowHeight / 2));
  PostMessageA(window_, WM_LBUTTONUP, 0, 0);
  {
    DETempCurrent temp(window_);
    mDEDragColumnBorder(1);
  }
  EXPECT_EQ(mGetRCWidth(VT_COL, 1), 80);
}

TEST_F(DataWindowTest, SelectionIsDrawnOnlyInTheActiveWindow) {
  ASSERT_EQ(mDEGoToCell(1, 1), MTRUE);
  {
    Held shift(VK_SHIFT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
  }
  UpdateWindow(window_);
  // Cell (2, 2): column slot 2, row slot 3; its inside is highlighted.
  const DERect cell = mDECellRect(3, 2, MTRUE, MFALSE, MFALSE);
  const auto pixel = [&] {
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, cell.left + 1, cell.bottom - 1);
    ReleaseDC(window_, dc);
    return c;
  };
  EXPECT_TRUE(mDEIsCellHighlighted(2, 2));
  EXPECT_EQ(pixel(), GetSysColor(COLOR_HIGHLIGHT));
  // A second worksheet's window becomes active: no highlight in the first one.
  HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(State().bWindowActive);
  {
    DETempCurrent temp(window_);
    EXPECT_FALSE(mDEIsCellHighlighted(2, 2));
    EXPECT_EQ(pixel(), GetSysColor(COLOR_WINDOW));
  }
}

TEST_F(DataWindowTest, EveryNewDataWindowIsSetUpInFull) {
  HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  const DE& de = mCFindWorksheet(second)->editorState;
  EXPECT_NE(GetDlgItem(second, kDECellEditId), nullptr);
  EXPECT_TRUE(de.bIsCellActive);
  EXPECT_EQ(de.i4ActiveCol, 1);
  EXPECT_EQ(de.i4ActiveRow, 1);
  EXPECT_GT(de.i4RowHeight, 0);
  EXPECT_NE(de.hDataFont, nullptr);
  // The first window's state is its own.
  EXPECT_NE(State().hCellEdit, de.hCellEdit);
  // A re-initialisation of a window in use resets its grid again.
  ASSERT_TRUE(mCIsCurrentWorksheet(second));
  ASSERT_EQ(mDEGoToCell(3, 7), MTRUE);
  mDEReinitWindow();
  EXPECT_EQ(mReadCurrentDE().i4ActiveCol, 1);
  EXPECT_EQ(mReadCurrentDE().i4ActiveRow, 1);
}

TEST_F(DataWindowTest, WidthsFollowTheWindowsFonts) {
  Type("1");
  Key(VK_RETURN);
  // A text as wide as the column's characters fits; one character more does not.
  const INT4 width = mGetRCWidth(VT_COL, 1);
  const std::string zeros(static_cast<size_t>(width), '0');
  EXPECT_EQ(mDETextOverflows(zeros.c_str(), 1), MFALSE);
  EXPECT_EQ(mDETextOverflows((zeros + "00").c_str(), 1), MTRUE);
  EXPECT_EQ(mDEMeasureText("", 1, MFALSE), 0);
  // Setting a column's width lays the grid out again at once.
  const INT4 before = State().slotCols[2].right;
  mDESetColumnWidth(1, width + 4, MTRUE);
  EXPECT_EQ(mGetRCWidth(VT_COL, 1), width + 4);
  EXPECT_EQ(State().slotCols[2].right, before + 4 * State().i4CharWidth);
}

TEST(DataWindowFonts, AChosenFontBecomesWholePointsAndStyleBits) {
  struct Case {
    INT4 tenths;
    LONG weight;
    BYTE italic, underline, strikeout;
    INT4 size, style;
  };
  const Case cases[] = {
      {105, FW_NORMAL, 0, 0, 0, 10, 0},  // 10.5 points are stored as 10
      {120, FW_BOLD, 0, 0, 0, 12, 2},
      {80, FW_HEAVY, 1, 1, 0, 8, 7},
      {480, FW_SEMIBOLD, 0, 0, 1, 48, 0},  // semibold is not bold; strikeout is dropped
  };
  for (const Case& c : cases) {
    LOGFONTA lf{};
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italic;
    lf.lfUnderline = c.underline;
    lf.lfStrikeOut = c.strikeout;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Courier New");
    INT4 size = 0, style = 8;
    char face[kDEFontFaceChars + 1] = "";
    mDEFontChoice(c.tenths, lf, size, face, style);
    EXPECT_EQ(size, c.size) << c.tenths;
    EXPECT_EQ(style, c.style) << c.tenths;
    EXPECT_STREQ(face, "Courier New");
  }
}

TEST_F(DataWindowTest, ColumnHeadingsShowTheColumnKind) {
  Type("abc");
  Key(VK_RETURN);
  char heading[16];
  mDEColumnHeading(1, heading, sizeof heading);
  EXPECT_STREQ(heading, "C1-T");
  mDEColumnHeading(2, heading, sizeof heading);
  EXPECT_STREQ(heading, "C2");
}

TEST_F(DataWindowTest, ActivationIsRefusedWhileACommandRuns) {
  HWND second = NewDataWindow();
  ASSERT_TRUE(mCIsCurrentWorksheet(second));
  prompts_.clear();
  mReaderState().PromptKind = 0;  // a command runs
  // While the command that added the worksheet runs (a project opening), the
  // workbook's own switches pass.
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window_), 0);
  Pump();
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_TRUE(mCIsCurrentWorksheet(window_));
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second), 0);
  Pump();
  // A command that added none meets the refusal.
  mWorkBookClearCommandMark();
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window_), 0);
  Pump();
  ASSERT_GE(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.prompts()[0].text, "Complete the pending Quorvex command before activating a different worksheet.");
  EXPECT_TRUE(mCIsCurrentWorksheet(second));
  // The other worksheet's window takes no clicks meanwhile.
  EXPECT_EQ(SendMessageA(window_, WM_NCHITTEST, 0, 0), HTNOWHERE);
  // Nothing typed reaches the worksheet either.
  prompts_.clear();
  SendMessageA(GetDlgItem(second, kDECellEditId), WM_CHAR, '5', 1);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Complete the pending Quorvex command before editing the worksheet.");
  mReaderState().PromptKind = 1;
}

TEST_F(DataWindowTest, OnlyLaterDeactivationsRefreshTheChangedColumns) {
  RefreshCounter counter;
  ServiceOverride<DataWindowColumnRefresh> refresh(mDataWindowColumnRefresh, mSetDataWindowColumnRefresh, counter);
  HWND second = NewDataWindow();  // the first window's first deactivation
  EXPECT_EQ(counter.changedOnly, 0);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window_), 0);  // the second's first
  EXPECT_EQ(counter.changedOnly, 0);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second), 0);  // the first's second
  EXPECT_EQ(counter.changedOnly, 1);
}

TEST_F(DataWindowTest, CtrlCInEditModeCopiesTheCellText) {
  Type("hello");
  ASSERT_TRUE(State().bEditMode);
  SendMessageA(Edit(), EM_SETSEL, 0, -1);
  {
    Held control(VK_CONTROL);
    MSG msg{Edit(), WM_KEYDOWN, 'C', 1, 0, {}};
    EXPECT_EQ(mDEEditModeAccelerator(&msg), MTRUE);
    MSG other{Edit(), WM_KEYDOWN, 'Q', 1, 0, {}};
    EXPECT_EQ(mDEEditModeAccelerator(&other), MFALSE);
  }
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  const std::string copied = static_cast<const char*>(GlobalLock(data));
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, "hello");
}

TEST_F(DataWindowTest, DestroyingTheWindowClosesItsWorksheetsLinksOnly) {
  HWND second = NewDataWindow();
  const std::string firstTitle = mCFindWorksheet(window_)->title, secondTitle = mCFindWorksheet(second)->title;
  auto& entries = mLinkOwnerTable().entries;
  entries["a"] = LINKOWNER{window_, nullptr, firstTitle, "APP", "TOPIC", "R1C1"};
  entries["b"] = LINKOWNER{second, nullptr, secondTitle, "APP", "TOPIC", "R2C2"};
  SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(second), 0);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(mCFindWorksheet(second), nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.begin()->second.ownerTitle, firstTitle);
}

// The Data window's own Save Window As is a file operation of the data editor: while
// it runs, file errors go to a box; a save the frame runs on its own does not.
TEST_F(DataWindowTest, ItsOwnSaveAsSendsFileErrorsToABox) {
  class Saving : public DataWindowFrame {
   public:
    void saveWorksheetAs(HWND) override { inBox.push_back(mDEReportsErrorsInBox()); }
    std::vector<MBOOL> inBox;
  } frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  EXPECT_EQ(mDEReportsErrorsInBox(), MFALSE);
  SendMessageA(window_, WM_COMMAND, 1015, 0);
  mDataWindowFrame().saveWorksheetAs(window_);
  EXPECT_EQ(frame.inBox, (std::vector<MBOOL>{MTRUE, MFALSE}));
  EXPECT_EQ(mDEReportsErrorsInBox(), MFALSE);
}

TEST_F(DataWindowTest, CloseAsksAndACancelKeepsTheWindow) {
  class Answer : public DataWindowFrame {
   public:
    INT4 askSaveWorksheetChanges(INT4, INT4, INT4, INT4, INT4, INT4) override {
      ++asked;
      return answer;
    }
    INT4 answer = 2, asked = 0;
  } frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  SendMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.asked, 1);
  EXPECT_TRUE(IsWindow(window_));
  frame.answer = 7;  // No: closed unsaved
  SendMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_));
  window_ = nullptr;
}

}  // namespace data_window_test

namespace data_window_test {

// Records which of the frame's menu services the Data window used. No frame window:
// the menus are built but never tracked.
class MenuFrame : public DataWindowFrame {
 public:
  HMENU updatedSubMenu(INT4 position) override {
    updated.push_back(position);
    return nullptr;
  }
  MBOOL okToDisplayPopupMenu() override { return popupsAllowed; }
  void trackSystemMenuPopup(HWND window, POINT) override { systemMenuFor = window; }
  void saveWorksheetAs(HWND window) override { savedFor = window; }
  void helpContents() override { ++help; }
  // The context menu brings the Edit (1) and Editor (6) menus up to date, the
  // system-icon menu the File menu (0): counted by the Editor menu's and the File
  // menu's updates.
  int ContextMenus() const { return static_cast<int>(std::count(updated.begin(), updated.end(), 6)); }
  int IconMenus() const { return static_cast<int>(std::count(updated.begin(), updated.end(), 0)); }

  std::vector<INT4> updated;
  MBOOL popupsAllowed = MTRUE;
  HWND systemMenuFor = nullptr, savedFor = nullptr;
  int help = 0;
};

TEST_F(DataWindowTest, RightButtonApplicationKeyAndShiftF10OpenTheContextMenu) {
  MenuFrame frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  EXPECT_EQ(SendMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(100, 60)), 0);
  EXPECT_EQ(frame.ContextMenus(), 1);
  // On the edit control too, and with the application key.
  EXPECT_EQ(SendMessageA(Edit(), WM_RBUTTONUP, 0, MAKELPARAM(2, 2)), 0);
  EXPECT_EQ(frame.ContextMenus(), 2);
  Key(VK_APPS);
  EXPECT_EQ(frame.ContextMenus(), 3);
  // Shift+F10: the system key-down is consumed and the key-up opens the menu.
  {
    Held shift(VK_SHIFT);
    EXPECT_EQ(SendMessageA(Edit(), WM_SYSKEYDOWN, VK_F10, 1), 0);
    EXPECT_EQ(frame.ContextMenus(), 3);
    SendMessageA(Edit(), WM_SYSKEYUP, VK_F10, 1 | (1u << 30) | (1u << 31));
    EXPECT_EQ(frame.ContextMenus(), 4);
  }
  // While no popup may be shown the release answers 1 and builds nothing.
  frame.popupsAllowed = MFALSE;
  EXPECT_EQ(SendMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(100, 60)), 1);
  EXPECT_EQ(SendMessageA(Edit(), WM_RBUTTONUP, 0, MAKELPARAM(2, 2)), 1);
  EXPECT_EQ(frame.ContextMenus(), 4);
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(DataWindowTest, CaptionAndSystemIconMenusOnlyInTheActiveWindow) {
  MenuFrame frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  EXPECT_EQ(SendMessageA(window_, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(50, 5)), 0);
  EXPECT_EQ(frame.systemMenuFor, window_);
  EXPECT_EQ(SendMessageA(window_, WM_NCRBUTTONUP, HTSYSMENU, MAKELPARAM(5, 5)), 0);
  EXPECT_EQ(frame.IconMenus(), 1);
  EXPECT_EQ(SendMessageA(window_, WM_NCRBUTTONUP, HTBOTTOM, MAKELPARAM(5, 5)), 1);
  // A second window becomes active: the first one shows no menus.
  HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  frame.systemMenuFor = nullptr;
  EXPECT_EQ(SendMessageA(window_, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(50, 5)), 1);
  EXPECT_EQ(SendMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(100, 60)), 1);
  EXPECT_EQ(frame.systemMenuFor, nullptr);
  EXPECT_EQ(frame.IconMenus(), 1);
  EXPECT_EQ(frame.ContextMenus(), 0);
  // A right press on it activates it again.
  SendMessageA(window_, WM_RBUTTONDOWN, 0, MAKELPARAM(100, 60));
  Pump();
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client_, WM_MDIGETACTIVE, 0, 0)), window_);
}

TEST_F(DataWindowTest, RenameAndSaveAsActForThisWindowsWorksheet) {
  MenuFrame frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  const std::string firstTitle = mGetCurrentWorksheetTitle();
  HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  // The rename command of the first window's icon menu, while the second is current:
  // the dialog, owned by the first window (a child window: its frame owns the
  // dialog for it), shows its worksheet's title.
  std::string shown;
  HWND owner = nullptr;
  dialogtest::Steps driver({[&] {
    const HWND dialog = FindWindowA("#32770", "Rename Worksheet");
    if (!dialog) return false;
    owner = GetWindow(dialog, GW_OWNER);
    char text[300] = {};
    GetDlgItemTextA(dialog, 13075, text, sizeof text);
    shown = text;
    SetDlgItemTextA(dialog, 13075, "Plant A");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }});
  SendMessageA(window_, WM_COMMAND, 1008, 0);
  EXPECT_TRUE(driver.done());
  EXPECT_EQ(shown, firstTitle);
  EXPECT_EQ(owner, frame_);
  EXPECT_EQ(mCFindWorksheetByTitle("Plant A"), static_cast<MHWND>(window_));
  EXPECT_TRUE(mCIsCurrentWorksheet(second));  // only temporarily current
  SendMessageA(second, WM_COMMAND, 1015, 0);
  EXPECT_EQ(frame.savedFor, second);
  // F1 in the cells asks for the help contents.
  SetFocus(GetDlgItem(second, kDECellEditId));
  SendMessageA(GetDlgItem(second, kDECellEditId), WM_KEYDOWN, VK_F1, 1);
  EXPECT_EQ(frame.help, 1);
  EXPECT_EQ(prompts_.count(), 0u);
}

}  // namespace data_window_test

namespace data_window_test {

// A press on a label starts a selection of whole rows (columns) without moving the
// active cell first; the release pulls the active cell into the selection, keeping
// its column (row) where that lies inside it.
TEST_F(DataWindowTest, LabelPressesSelectWholeRowsOrColumnsAroundTheActiveCell) {
  ASSERT_TRUE(mDEGoToCell(3, 5));
  const DE& de = State();
  PostMessageA(window_, WM_LBUTTONUP, 0, 0);  // ends the drag that the press starts
  // Row slot 8 shows row 7 (slot 1 is the names row, slot 2 row 1).
  SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(de.i2RowLabelWidth / 2, 8 * de.i4RowHeight + de.i4RowHeight / 2));
  Pump();
  EXPECT_TRUE(de.bBlockingByRows);
  EXPECT_EQ(std::make_pair(de.i4AnchorCol, de.i4AnchorRow), std::make_pair(1, 7));
  EXPECT_EQ(std::make_pair(de.i4CornerCol, de.i4CornerRow), std::make_pair(1000, 7));
  EXPECT_EQ(Active(), std::make_pair(3, 7));
  Sleep(GetDoubleClickTime() + 50);  // not a double press
  // Column slot 2 shows column 2.
  PostMessageA(window_, WM_LBUTTONUP, 0, 0);
  SendMessageA(window_, WM_LBUTTONDOWN, 0,
               MAKELPARAM((de.slotCols[1].right + de.slotCols[2].right) / 2, de.i4RowHeight / 2));
  Pump();
  EXPECT_TRUE(de.bBlockingByCols);
  EXPECT_FALSE(de.bBlockingByRows);
  EXPECT_EQ(std::make_pair(de.i4AnchorCol, de.i4AnchorRow), std::make_pair(2, 0));
  EXPECT_EQ(std::make_pair(de.i4CornerCol, de.i4CornerRow), std::make_pair(2, 10000000));
  EXPECT_EQ(Active(), std::make_pair(2, 7));
  // Selecting from a cell outside the grid is refused with the message; the
  // selection stays.
  EXPECT_FALSE(mDESelectFrom(1001, 1));
  EXPECT_EQ(prompts_.last().text, "\"1001\" is not a valid column number.");
  EXPECT_TRUE(de.bBlockingByCols);
}

TEST_F(DataWindowTest, AcceptAndReselectKeepsARefusedEditPending) {
  Type("abc");  // column 1 becomes a text column
  Key(VK_RETURN);
  ASSERT_TRUE(mDEGoToCell(2, 1));
  Type("5");
  Key(VK_RETURN);
  ASSERT_TRUE(mDEGoToCell(2, 1));
  Type("xyz");  // into the numeric column 2
  EXPECT_FALSE(mDEAcceptAndReselect());
  EXPECT_EQ(prompts_.last().text, "\"xyz\" is not a valid numeric value.");
  EXPECT_TRUE(State().bCellChangePending);
  EXPECT_EQ(Active(), std::make_pair(2, 1));
  EXPECT_DOUBLE_EQ(Value(2, 1), 5.0);
  SetWindowTextA(Edit(), "9");
  EXPECT_TRUE(mDEAcceptAndReselect());
  EXPECT_FALSE(State().bCellChangePending);
  EXPECT_EQ(Active(), std::make_pair(2, 1));
  EXPECT_DOUBLE_EQ(Value(2, 1), 9.0);
  EXPECT_EQ(EditText(), "9");
  // Nothing pending: nothing to do.
  const size_t shown = prompts_.count();
  EXPECT_TRUE(mDEAcceptAndReselect());
  EXPECT_EQ(prompts_.count(), shown);
}

TEST_F(DataWindowTest, NonNegativeIntegersAreDigitsOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (const Case& c : {Case{"12", true}, Case{"007", true}, Case{"0", true}, Case{"", false}, Case{"-1", false},
                        Case{"1.5", false}, Case{" 7", false}, Case{"+3", false}, Case{"1e3", false}}) {
    prompts_.clear();
    EXPECT_EQ(mDEIsNonNegativeInteger(c.text), c.valid ? MTRUE : MFALSE) << c.text;
    if (c.valid) {
      EXPECT_EQ(prompts_.count(), 0u) << c.text;
    } else {
      ASSERT_EQ(prompts_.count(), 1u) << c.text;
      EXPECT_EQ(prompts_.last().text, "\"" + std::string(c.text) + "\" is not a valid non-negative integer.");
    }
  }
  char buffer[16];
  mDEFormatLong(-42, buffer);
  EXPECT_STREQ(buffer, "-42");
  mDEFormatLong(10000001, buffer);
  EXPECT_STREQ(buffer, "10000001");
}

}  // namespace data_window_test

namespace data_window_test {

// A new Data window takes the preferences' default column width; a width outside 1
// to 80 from the preferences counts as the standard 8.
TEST_F(DataWindowTest, ANewDataWindowTakesThePreferredColumnWidth) {
  struct Restore {
    ~Restore() {
      mDESetPrefDefaultColWidth(8);
      mSetDEColWidthSetting(8);
    }
  } restore;
  for (const auto& [given, taken] : {std::pair{0, 8}, std::pair{81, 8}, std::pair{-3, 8}, std::pair{1, 1},
                                     std::pair{80, 80}, std::pair{12, 12}}) {
    mDESetPrefDefaultColWidth(given);
    EXPECT_EQ(mGetPrefDefaultColWidth(), taken) << given;
  }
  HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(mCIsCurrentWorksheet(second));
  EXPECT_EQ(mCFindWorksheet(second)->editorState.i4DefaultColWidth, 12);
  EXPECT_EQ(mDEGetDefaultWidth(), 12);
  EXPECT_EQ(mGetDefaultColWidth(), 12);
  EXPECT_EQ(mGetRCWidth(VT_COL, 3), 12);  // a column without a width of its own
  // The first window keeps the width it was made with.
  EXPECT_EQ(State().i4DefaultColWidth, 8);
}

}  // namespace data_window_test

namespace data_window_test {

TEST_F(DataWindowTest, TheActiveCellLeavesAHiddenColumnOfTheCompressedDisplay) {
  struct Case {
    std::vector<INT4> withData;
    INT4 active;
    INT4 expected;  // nearest displayed column, left first
  };
  for (const Case& c : {Case{{1, 3}, 2, 1}, Case{{2, 4}, 1, 2}, Case{{2, 4}, 3, 2}, Case{{2, 4}, 4, 4}}) {
    for (INT4 column = 1; column <= 4; ++column) MakeColumn(column, {});
    for (INT4 column : c.withData) MakeColumn(column, {1.0, 2.0});
    mDERefreshDataExtent(MFALSE);
    MutableState().bIsCompressed = MTRUE;
    MutableState().bIsCellActive = MTRUE;
    MutableState().i4ActiveCol = c.active;
    MutableState().i4ActiveRow = 2;
    mDEFixActiveColCompressed();
    EXPECT_EQ(Active(), std::make_pair(c.expected, 2)) << c.active;
  }
  // Not compressed: the active cell stays even on an empty column.
  MutableState().bIsCompressed = MFALSE;
  MutableState().i4ActiveCol = 3;
  mDEFixActiveColCompressed();
  EXPECT_EQ(Active(), std::make_pair(3, 2));
}

// The brushed rows changed: the row labels are redrawn at once, asking the brushing
// which rows are brushed; for a handle that is no open worksheet nothing happens.
TEST_F(DataWindowTest, BrushedRowsRedrawTheRowLabelsAtOnce) {
  class Brushing : public GraphBrushing {
   public:
    void brushedRows(INT4 first, INT4 last, INT4* flags, MHWND) override {
      ++asked;
      for (INT4 row = first; row <= last; ++row) flags[row - first] = 0;
    }
    int asked = 0;
  } brushing;
  ServiceOverride<GraphBrushing> install(mGraphBrushing, mSetGraphBrushing, brushing);
  Pump();
  ValidateRect(window_, nullptr);
  brushing.asked = 0;
  mDERefreshBrushedRows(reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x4321)));
  EXPECT_EQ(brushing.asked, 0);
  mDERefreshBrushedRows(window_);
  EXPECT_EQ(brushing.asked, 1);
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(window_, &pending, FALSE));
}

}  // namespace data_window_test

namespace data_window_test {

// Edit > Undo outside edit mode undoes the editor's last column command; in edit
// mode it undoes the typing in the cell instead.
TEST_F(DataWindowTest, UndoCommandUndoesTheLastColumnMove) {
  for (INT4 c = 1; c <= 3; ++c) MakeColumn(c, {static_cast<double>(c)});
  mDERefreshDataExtent(MFALSE);
  mDEMoveColumns(3, 3, 1);
  EXPECT_DOUBLE_EQ(Value(1, 1), 3.0);
  SendMessageA(window_, WM_COMMAND, 4005, 0);
  EXPECT_DOUBLE_EQ(Value(1, 1), 1.0);
  EXPECT_DOUBLE_EQ(Value(3, 1), 3.0);
  EXPECT_EQ(State().i4UndoKind, 19);
  Type("42");
  SendMessageA(window_, WM_COMMAND, 4005, 0);
  EXPECT_EQ(State().i4UndoKind, 19);  // the cell's typing was undone, not the move
  EXPECT_DOUBLE_EQ(Value(1, 1), 1.0);
}

}  // namespace data_window_test

namespace data_window_test {

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "(not opened)";
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Copy and Cut through the real clipboard: the text lines as the text format lays
// them out by hand, the own format's header words, and Cut deleting only what the
// clipboard took.
TEST_F(DataWindowTest, CopyAndCutPlaceTheCellsOnTheClipboard) {
  MutableState().i4EntryDirection = 0;  // down
  for (const char* text : {"1", "*", "3"}) {
    Type(text);
    Key(VK_RETURN);
  }
  ASSERT_TRUE(mDEGoToCell(2, 1));
  for (const char* text : {"ab", "c d"}) {
    Type(text);
    Key(VK_RETURN);
  }
  ASSERT_TRUE(mDEGoToCell(1, 0));
  Type("Height");
  Key(VK_RETURN);
  ASSERT_TRUE(mDEGoToCell(1, 0));
  ASSERT_TRUE(mDEExtendTo(2, 2));
  SendMessageA(window_, WM_COMMAND, 4020, 0);
  EXPECT_EQ(ClipboardText(), "Height\t\r\n1\tab\r\n*\tc d\r\n");
  const UINT own = mGetWorkBook()->clipboardFormat;
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE block = GetClipboardData(own);
  ASSERT_NE(block, nullptr);
  INT4 words[2 + 16];
  std::memcpy(words, GlobalLock(block), sizeof words);
  GlobalUnlock(block);
  CloseClipboard();
  // Tag 1 and length 64; version 2; rectangle C1 row 0 to C2 row 2; two columns of
  // two rows with names.
  EXPECT_EQ(std::vector<INT4>(words, words + 7), (std::vector<INT4>{1, 64, 2, 1, 0, 2, 2}));
  EXPECT_EQ(std::vector<INT4>(words + 14, words + 17), (std::vector<INT4>{2, 2, 1}));

  // Cut rows 1 and 2 of C1: on the clipboard, then gone; Undo brings them back.
  MutableState().bCollapseOnMove = MTRUE;
  ASSERT_TRUE(mDEGoToCell(1, 1));
  ASSERT_TRUE(mDEExtendTo(1, 2));
  SendMessageA(window_, WM_COMMAND, 4025, 0);
  EXPECT_EQ(ClipboardText(), "1\r\n*\r\n");
  EXPECT_EQ(ColumnValues(1), std::vector<double>{3});
  EXPECT_EQ(State().i4UndoKind, 1);
  SendMessageA(window_, WM_COMMAND, 4005, 0);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, kMissing, 3}));

  // While another window holds the clipboard open, Cut deletes nothing.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
  ASSERT_TRUE(OpenClipboard(other));
  ASSERT_TRUE(mDEGoToCell(1, 1));
  SendMessageA(window_, WM_COMMAND, 4025, 0);
  CloseClipboard();
  DestroyWindow(other);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, kMissing, 3}));
  EXPECT_EQ(State().i4UndoKind, 0);
}

}  // namespace data_window_test
