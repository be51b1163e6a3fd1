// The editor window's messages: swallowed Ctrl keys, control characters, mouse
// selections and the drag loop, the first-change notice, WM_CLOSE.
#include "session/editor/TerEditor.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

class WindowTest : public EditorTest {
 protected:
  // The client point of a column on a line shown in the window.
  static LPARAM PointOf(INT4 line, INT4 column) {
    const TerWindowState& t = Ter();
    const INT4 x = t.TextRect.left + TerColumnX(column, line, 0) + 1 - t.HorzOrigin;
    const INT4 y = t.TextRect.top + t.RowTop[line - t.TopLine] + 1;
    return MAKELPARAM(x, y);
  }
};

TEST_F(WindowTest, SwallowedCtrlKeysTypeNothing) {
  HWND window = Create();
  SetText({"abc"}, 0, 3);
  PressKeys({VK_CONTROL});
  for (char key : std::string("BFJLRUW")) {
    SCOPED_TRACE(key);
    // The key and the control character it would make wait in the queue; the
    // accelerator takes the key and drops the character.
    PostMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    PostMessageA(window, WM_CHAR, static_cast<WPARAM>(key - 'A' + 1), 1);
    Pump(window);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc"}));
  }
  PressKeys({});
}

TEST_F(WindowTest, AControlCharacterWithoutAnAcceleratorIsTyped) {
  HWND window = Create();
  PressKeys({VK_CONTROL});
  PostMessageA(window, WM_KEYDOWN, 'D', 1);
  PostMessageA(window, WM_CHAR, 4, 1);
  Pump(window);
  PressKeys({});
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(1, '\x04')}));
}

TEST_F(WindowTest, AClickWithoutShiftLeavesNoSelectionOnRelease) {
  HWND window = Create();
  SetText({"abcdef", "ghi"}, 0, 0);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(1, 2));
  EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
  EXPECT_EQ(Ter().CaretLine, 1);
  EXPECT_EQ(Ter().CaretColumn, 2);
  EXPECT_EQ(Ter().BlockStartColumn, Ter().BlockEndColumn);
  SendMessageA(window, WM_LBUTTONUP, 0, PointOf(1, 2));
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
  EXPECT_EQ(TerGlobals().Dragging, 0);
}

TEST_F(WindowTest, ShiftClickExtendsFromTheCaret) {
  HWND window = Create();
  SetText({"abcdef", "ghi"}, 0, 1);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, PointOf(1, 2));
  SendMessageA(window, WM_LBUTTONUP, MK_SHIFT, PointOf(1, 2));
  EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
  EXPECT_EQ(Ter().BlockFirstLine, 0);
  EXPECT_EQ(Ter().BlockStartColumn, 1);
  EXPECT_EQ(Ter().BlockLastLine, 1);
  EXPECT_EQ(Ter().BlockEndColumn, 2);
}

TEST_F(WindowTest, HoldingTheMouseBelowTheWindowScrollsALinePerPass) {
  HWND window = Create(Params(), true);
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("row " + std::to_string(i));
  SetText(lines, 0, 0);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(0, 0));
  ASSERT_EQ(GetCapture(), window);
  const LPARAM below = MAKELPARAM(10, Ter().ClientRect.bottom + 20);
  // Three more moves below the window wait in the queue, then the release: the
  // loop makes one pass for the first point and one for each move.
  for (int i = 0; i < 3; ++i) PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, below);
  PostMessageA(window, WM_LBUTTONUP, 0, below);
  const INT4 top = Ter().TopLine;
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, below);
  EXPECT_EQ(Ter().TopLine, top + 4);
  EXPECT_EQ(TerGlobals().Dragging, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, TheFirstChangeIsNoticedOnce) {
  HWND window = Create();
  Type(window, "ab");
  Char(window, '\b');
  EXPECT_EQ(g_notices, 1);
}

TEST_F(WindowTest, CloseDoesNotCloseTheWindow) {
  HWND window = Create();
  EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(TerWindowIsOpen(window));
  EXPECT_EQ(SendMessageA(window, WM_GETDLGCODE, 0, 0), 135);
}

TEST_F(WindowTest, CommandsWithoutAnActionGoToTheDefaultProcedure) {
  HWND window = Create();
  SetText({"abc"}, 0, 1);
  Command(window, 6031);
  Command(window, 6141);
  Command(window, 6083);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc"}));
  Command(window, 6039);  // Insert switches to overtype
  EXPECT_EQ(TerGlobals().InsertMode, 0);
  Char(window, 'x');
  EXPECT_EQ(Lines(), (std::vector<std::string>{"axc"}));
  Command(window, 6064);  // Ctrl+Page Down: the columns the window shows further right
  EXPECT_EQ(Ter().CaretColumn, std::min(2 + Ter().WindowColumns, TerGlobals().MaxLineLength - 1));
}

}  // namespace
}  // namespace editortest
