// The editor's state record read and set, the selection summary, the style fonts
// and the prompt lines' colour.
#include "session/editor/TerStateRecord.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

// Checks the records through which the editor's state is read and changed from outside.
// TerGetState copies the caret, the caret's line and the selection into a TerStateRecord; a caller
// changes fields and hands the same record to TerSetState, which brings the values into range
// before using them. The remaining calls cover the style fonts, whether the caret's place can be
// edited, and the prompt colour.
class StateRecordTest : public EditorTest {};

TEST_F(StateRecordTest, TheRecordGivesTheCaretLineAndALineBlockWithoutColumns) {
  HWND window = Create();
  SetText({"abc", "de"}, 1, 1);
  Ter().LineFontId[1] = FONT_TITLE;
  Ter().BlockKind = BLOCK_LINES;
  Ter().BlockFirstLine = 0;
  Ter().BlockLastLine = 1;
  // Columns other than zero are stored on purpose, so the zeros in the record show that it drops
  // them for a line block.
  Ter().BlockStartColumn = 2;
  Ter().BlockEndColumn = 1;
  TerStateRecord r;
  ASSERT_EQ(TerGetState(window, r), 1);
  EXPECT_EQ(r.CaretLine, 1);
  EXPECT_EQ(r.CaretColumn, 1);
  EXPECT_STREQ(r.LineText, "de");
  EXPECT_EQ(r.LineLength, 2);
  EXPECT_EQ(r.FontId, FONT_TITLE);
  EXPECT_EQ(r.BlockKind, BLOCK_LINES);
  EXPECT_EQ(r.BlockLastLine, 1);
  EXPECT_EQ(r.BlockStartColumn, 0);
  EXPECT_EQ(r.BlockEndColumn, 0);
  EXPECT_EQ(r.LineCount, 2);
  EXPECT_EQ(r.FontCount, 3);
  EXPECT_EQ(r.WrapScope, 0);
  Ter().BlockKind = BLOCK_NONE;
  TerGetState(window, r);
  EXPECT_EQ(r.BlockKind, 0);
  EXPECT_EQ(r.BlockFirstLine, 0);
}

TEST_F(StateRecordTest, SettingTheRecordKeepsTheCaretInTheTextAndUpdatesTheCaretLine) {
  HWND window = Create();
  SetText({"abc", "de"}, 0, 0);
  TerStateRecord r;
  TerGetState(window, r);
  r.CaretLine = 99;
  r.CaretColumn = -4;
  r.TextColor = 0xFF123456;
  r.LineUpdate = 3;  // a new line after the caret's line
  std::strcpy(r.LineText, "new");
  r.FontId = FONT_COMMENT;
  r.ParaId = 7;  // not a paragraph entry: the line keeps its own
  ASSERT_EQ(TerSetState(window, r), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "de", "new"}));
  EXPECT_EQ(Ter().CaretLine, 1);
  EXPECT_EQ(Ter().CaretColumn, 0);
  EXPECT_EQ(Ter().TextColor, 0x123456u);
  EXPECT_EQ(Ter().LineFontId[2], FONT_COMMENT);
  EXPECT_EQ(Ter().LineParaId[2], 0);
  EXPECT_EQ(Ter().TextModified, 1);
  r.CaretLine = 1;
  r.LineUpdate = 1;  // the caret's line replaced
  std::strcpy(r.LineText, "DE");
  TerSetState(window, r);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "DE", "new"}));
}

TEST_F(StateRecordTest, FontsSelectionAndThePromptColour) {
  ASSERT_NE(Create(), nullptr);
  ASSERT_EQ(TerSetFont(FONT_TITLE, "Times New Roman", 14, FS_ITALIC), 1);
  TerStyleFont font{};
  ASSERT_EQ(TerGetFont(FONT_TITLE, font), 1);
  EXPECT_STREQ(font.FaceName, "Times New Roman");
  EXPECT_EQ(font.PointSize, 14);
  EXPECT_EQ(font.Style, FS_ITALIC);
  SetText({"abc", "QVX > x"}, 1, 7);
  MarkPrompt(1, 6);
  TerSelectionRecord s{};
  TerGetSelection(s);
  EXPECT_EQ(s.CanEdit, 1);
  Ter().CaretLine = 0;
  TerGetSelection(s);
  EXPECT_EQ(s.CanEdit, 0);  // output is read-only
  EXPECT_EQ(mTerSessionOption(RGB(0, 0, 200)), RGB(0, 0, 200));
  // Passing 2 returns the colour set by the call before and does not replace it.
  EXPECT_EQ(mTerSessionOption(2), RGB(0, 0, 200));
  EXPECT_EQ(TerGetClipFormat(), Ter().PrivateClipFormat);
}

}  // namespace
}  // namespace editortest
