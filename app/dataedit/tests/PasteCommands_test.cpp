// Paste and Paste/Replace of the Data window on the current worksheet, without a
// window: the clipboard's contents are handed to the paste as copies (own-format
// blocks built by the Copy code, texts as another program would place them). The
// questions a paste asks are answered through their remembered choices, or, where
// the dialog itself matters, by clicking it. Every expected layout is worked out
// by hand from the paste's rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlocks.h"
#include "dataedit/ClipText.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/PasteCommands.h"
#include "dataedit/PasteQuestions.h"
#include "resources/tests/window_steps.h"
#include "interp/ReaderState.h"
#include "test_support.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

namespace paste_commands_test {

using qvxtest::kMissing;

constexpr char kNumericNotice[] =
    "Attempted to put a text item into a numeric column.\nConverted to Missing.\n\n\t1 Occurrences";

class PasteTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mReaderState().PromptKind = 1;  // waiting for a command line
    mCurrentDE()->bWindowActive = MTRUE;
    std::strcpy(mCurrentDE()->szClipMissing, "*");
    WorkBook* book = mGetWorkBook();
    for (int i = 0; i < 3; ++i) book->pasteAnswer[i] = 0;
    book->pasteChoice[0] = kPasteInsert;
    book->pasteChoice[1] = kPasteIgnoreExtra;
    book->pasteChoice[2] = kPasteFillEmpty;
  }

  static void Select(INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
    DE& de = *mCurrentDE();
    de.i4AnchorCol = de.i4ActiveCol = c0;
    de.i4AnchorRow = de.i4ActiveRow = r0;
    de.i4CornerCol = c1;
    de.i4CornerRow = r1;
    de.bBlockExtended = c0 != c1 || r0 != r1 ? MTRUE : MFALSE;
    de.bBlockingByRows = de.bBlockingByCols = MFALSE;
  }
  static void Remember(PasteQuestion question, INT4 answer) {
    mGetWorkBook()->pasteAnswer[static_cast<int>(question)] = answer;
  }
  // The own-format block of the rectangle, as the clipboard would hand it over.
  static DEClipContents Own(INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
    DEClipContents contents;
    const MHANDLE block = mDEBuildDataBlock(c0, r0, c1, r1);
    EXPECT_NE(block, nullptr);
    contents.own.resize(GlobalSize(block));
    std::memcpy(contents.own.data(), GlobalLock(block), contents.own.size());
    GlobalUnlock(block);
    GlobalFree(block);
    contents.hasOwn = true;
    return contents;
  }
  static DEClipContents Text(const std::string& text) {
    DEClipContents contents;
    contents.hasText = true;
    contents.text = text;
    return contents;
  }
  static std::string CellText(INT4 c, INT4 row) {
    char buffer[100] = {};
    mGetColCellText(c, row, nullptr, buffer, sizeof buffer);
    return buffer;
  }
  static std::string Bytes(INT4 c) {
    if (mIsRCText(VT_COL, c))
      return std::string(mGetRCTextPtr(VT_COL, c),
                         static_cast<size_t>((mGetRCTextWidth(VT_COL, c) + 7) / 8 * 8) * mGetRCRowCt(VT_COL, c));
    return std::string(reinterpret_cast<const char*>(mGetRCValuePtr(VT_COL, c)),
                       sizeof(double) * static_cast<size_t>(mGetRCRowCt(VT_COL, c)));
  }
  static std::vector<std::string> Texts(INT4 c) {
    std::vector<std::string> out;
    for (INT4 row = 1; row <= mGetRCRowCt(VT_COL, c); ++row) out.push_back(CellText(c, row));
    return out;
  }
  static INT4 Kind() { return mReadCurrentDE().i4UndoKind; }

  qvxtest::PromptRecorder prompts_;
};

// The two field readers, field by field: (answer, field) pairs up to the end.
TEST(PasteFieldReaders, FieldsAndLineEnds) {
  using Reader = INT4 (*)(std::string_view, size_t&, std::string&);
  struct Case {
    const char* what;
    Reader reader;
    std::string text;
    std::vector<std::pair<INT4, std::string>> expected;
  };
  const std::string long85(85, 'x');
  const Case cases[] = {
      {"tabs and CR LF", mDENextTabField, "a\tb\r\nc", {{1, "a"}, {2, "b"}, {2, "c"}, {0, ""}}},
      {"an empty field, LF CR and a last CR", mDENextTabField, "a\t\tb\n\rc\r",
       {{1, "a"}, {1, ""}, {2, "b"}, {2, "c"}, {0, ""}}},
      {"blanks kept, a last tab", mDENextTabField, " x \t", {{1, " x "}, {0, ""}}},
      {"80 characters kept", mDENextTabField, long85, {{2, std::string(80, 'x')}, {0, ""}}},
      {"runs of blanks and tabs", mDENextSpaceField, "  1  2\t3 \r\n 4", {{1, "1"}, {1, "2"}, {2, "3"}, {2, "4"}, {0, ""}}},
      {"LF CR and blanks after a line end", mDENextSpaceField, "a b\n\r  c", {{1, "a"}, {2, "b"}, {2, "c"}, {0, ""}}},
      {"one line with its end", mDENextSpaceField, "a\r\n", {{2, "a"}, {0, ""}}},
      {"blanks at the end of the text", mDENextSpaceField, "a  ", {{2, "a"}, {0, ""}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<INT4, std::string>> got;
    size_t at = 0;
    std::string field;
    for (int guard = 0; guard < 20; ++guard) {
      const INT4 code = c.reader(c.text, at, field);
      got.emplace_back(code, field);
      if (code == 0) break;
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// Numbers, missing values, texts with blanks, a date/time column with its format
// and the names, copied with the names row and pasted into the name cell of C1
// after the columns were deleted, come back byte for byte. C2 is shorter than the
// block: its record holds 3 data rows of 5, and the paste into an empty column
// brings back just those 3.
TEST_F(PasteTest, CopiedColumnsComeBackByteForByte) {
  MakeColumn(1, {0.1, kMissing, -0.0, -1e17, 7});
  for (const auto& [row, text] : {std::pair{1, "ab"}, std::pair{2, "a longer text"}, std::pair{3, " x"}})
    ASSERT_TRUE(mSetColCellText(2, row, text));
  MakeColumn(3, {45000.5, 45001.25, kMissing, 45003, 45004.75});
  TimeFormatRecord format{};
  mTimeFormatPackDefault(&format);
  mSetRCFormatType(VT_COL, 3, 3);
  mSetRCDateFmt(VT_COL, 3, &format);
  mFindRCVariable(VT_COL, 1)->mSetVariableName("Weight", MFALSE);
  mFindRCVariable(VT_COL, 3)->mSetVariableName("When", MFALSE);
  mDERefreshDataExtent(MFALSE);
  const std::string before[3] = {Bytes(1), Bytes(2), Bytes(3)};
  const DEClipContents copied = Own(1, 0, 3, 5);
  Select(1, 0, 3, 10000000);
  mCurrentDE()->bBlockingByCols = MTRUE;
  mDEDeleteCells();
  ASSERT_FALSE(mIsRCInUse(VT_COL, 1));
  Select(1, 0, 1, 0);
  mDEPasteContents(copied, true);
  EXPECT_EQ(prompts_.count(), 0u);
  for (INT4 c = 1; c <= 3; ++c) EXPECT_EQ(Bytes(c), before[c - 1]) << "C" << c;
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 3);
  EXPECT_STREQ(mGetRCName(VT_COL, 1), "Weight");
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "");
  EXPECT_STREQ(mGetRCName(VT_COL, 3), "When");
  EXPECT_EQ(mGetRCFormatType(VT_COL, 3), 3);
  TimeFormatRecord after{};
  mGetRCDateFmt(VT_COL, 3, &after);
  EXPECT_EQ(std::memcmp(after.words, format.words, sizeof format.words), 0);
  EXPECT_EQ(Kind(), 4);
}

// A block copied with its names pasted at a cell in row 1: the values go in, the
// destination's names stay.
TEST_F(PasteTest, NamesOfABlockPastedIntoDataRowsLeaveTheNamesAlone) {
  MakeColumn(1, {1, 2});
  mFindRCVariable(VT_COL, 1)->mSetVariableName("A", MFALSE);
  MakeColumn(3, {9});
  mFindRCVariable(VT_COL, 3)->mSetVariableName("Target", MFALSE);
  mDERefreshDataExtent(MFALSE);
  const DEClipContents copied = Own(1, 0, 1, 2);
  Remember(PasteQuestion::InsertOrReplace, kPasteInsert);
  Select(3, 1, 3, 1);
  mDEPasteContents(copied, false);
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{1, 2, 9}));
  EXPECT_STREQ(mGetRCName(VT_COL, 3), "Target");
  EXPECT_STREQ(mGetRCName(VT_COL, 1), "A");
}

// At one cell inside the data the remembered choice decides: insert shifts the
// cell down, replace takes its place. One cell past the end is inserted into
// without a question. Undo and Redo of each.
TEST_F(PasteTest, InsertOrReplaceAtOneCellWithUndoAndRedo) {
  MakeColumn(1, {10, 20});
  MakeColumn(2, {1, 2, 3});
  mDERefreshDataExtent(MFALSE);
  const DEClipContents copied = Own(1, 1, 1, 2);
  struct Case {
    INT4 answer, row;
    std::vector<double> pasted;
    INT4 kind;
  };
  const Case cases[] = {
      {kPasteInsert, 2, {1, 10, 20, 2, 3}, 3},
      {kPasteReplace, 2, {1, 10, 20, 3}, 4},
      {kPasteReplace, 4, {1, 2, 3, 10, 20}, 3},  // past the end: inserted, not asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SCOPED_TRACE(c.row);
    Remember(PasteQuestion::InsertOrReplace, c.answer);
    Select(2, c.row, 2, c.row);
    mDEPasteContents(copied, false);
    EXPECT_EQ(ColumnValues(2), c.pasted);
    EXPECT_EQ(Kind(), c.kind);
    mDEUndo();
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Kind(), c.kind + 10);
    EXPECT_EQ(mReadCurrentDE().i4AnchorRow, c.row);  // the selection before the paste
    mDEUndo();
    EXPECT_EQ(ColumnValues(2), c.pasted);
    EXPECT_EQ(Kind(), c.kind);
    mDEUndo();
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 2, 3}));
  }
  EXPECT_EQ(prompts_.count(), 0u);
}

// The question itself: the checked choice is Insert at first; Replace with the
// keep box ticked answers Replace and the next paste asks nothing.
TEST_F(PasteTest, TheInsertOrReplaceDialogKeepsItsChoice) {
  MakeColumn(1, {10});
  MakeColumn(2, {1, 2, 3});
  mDERefreshDataExtent(MFALSE);
  const DEClipContents copied = Own(1, 1, 1, 1);
  bool insertChecked = false;
  dialogtest::Steps driver({[&] {
    const HWND dialog = FindWindowA("#32770", "QUORVEX");
    if (!dialog) return false;
    insertChecked = IsDlgButtonChecked(dialog, kPasteInsert) == BST_CHECKED;
    CheckRadioButton(dialog, kPasteInsert, kPasteReplace, kPasteReplace);
    CheckDlgButton(dialog, 13060, BST_CHECKED);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }});
  Select(2, 2, 2, 2);
  mDEPasteContents(copied, false);
  EXPECT_TRUE(driver.done());
  EXPECT_TRUE(insertChecked);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 10, 3}));
  EXPECT_EQ(mDEAskPasteQuestion(PasteQuestion::InsertOrReplace), kPasteReplace);  // no dialog now
}

// Three columns onto a selection of two: Ignore pastes two, Expand three.
TEST_F(PasteTest, ThreeColumnsOntoTwo) {
  for (const INT4 answer : {kPasteIgnoreExtra, kPasteExpand}) {
    SCOPED_TRACE(answer);
    for (INT4 c = 1; c <= 6; ++c) mEraseVariable(VT_COL, c);
    MakeColumn(1, {1});
    MakeColumn(2, {2});
    MakeColumn(3, {3});
    MakeColumn(4, {40, 41});
    MakeColumn(5, {50, 51});
    MakeColumn(6, {60, 61});
    mDERefreshDataExtent(MFALSE);
    const DEClipContents copied = Own(1, 1, 3, 1);
    Remember(PasteQuestion::TooManyColumns, answer);
    Select(4, 1, 5, 1);
    mDEPasteContents(copied, true);
    EXPECT_EQ(ColumnValues(4), (std::vector<double>{1, 41}));
    EXPECT_EQ(ColumnValues(5), (std::vector<double>{2, 51}));
    EXPECT_EQ(ColumnValues(6), answer == kPasteExpand ? (std::vector<double>{3, 61}) : (std::vector<double>{60, 61}));
    EXPECT_EQ(Kind(), 4);
    mDEUndo();
    EXPECT_EQ(ColumnValues(4), (std::vector<double>{40, 41}));
    EXPECT_EQ(ColumnValues(6), (std::vector<double>{60, 61}));
  }
}

// One column onto three: the extra columns' cells are replaced by empty ones, or
// the selection shrinks to one column.
TEST_F(PasteTest, OneColumnOntoThree) {
  for (const INT4 answer : {kPasteFillEmpty, kPasteShrink}) {
    SCOPED_TRACE(answer);
    for (INT4 c = 1; c <= 4; ++c) mEraseVariable(VT_COL, c);
    MakeColumn(1, {7});
    MakeColumn(2, {20, 21});
    MakeColumn(3, {30, 31});
    MakeColumn(4, {40, 41});
    mDERefreshDataExtent(MFALSE);
    const DEClipContents copied = Own(1, 1, 1, 1);
    Remember(PasteQuestion::TooFewColumns, answer);
    Select(2, 1, 4, 1);
    mDEPasteContents(copied, true);
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{7, 21}));
    const std::vector<double> emptied{kMissing, 31};
    EXPECT_EQ(ColumnValues(3), answer == kPasteFillEmpty ? emptied : (std::vector<double>{30, 31}));
    EXPECT_EQ(Kind(), 4);
    mDEUndo();
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{20, 21}));
    EXPECT_EQ(ColumnValues(3), (std::vector<double>{30, 31}));
    EXPECT_EQ(ColumnValues(4), (std::vector<double>{40, 41}));
  }
}

// Text from another program: its columns' types come from their fields; names on
// the first line when pasted at the names row.
TEST_F(PasteTest, ForeignTextIntoAnEmptyWorksheet) {
  Select(1, 0, 1, 0);
  mDEPasteContents(Text("Size\tName\tWeight\r\n1.5\tab c\t*\r\n-2\t\t3e2\r\n"), true);
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_STREQ(mGetRCName(VT_COL, 1), "Size");
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "Name");
  EXPECT_STREQ(mGetRCName(VT_COL, 3), "Weight");
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.5, -2}));
  EXPECT_TRUE(mIsRCText(VT_COL, 2));
  // The last value of Name is in row 1: an empty column takes the block's rows up
  // to it.
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"ab c"}));
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{kMissing, 300}));
  EXPECT_EQ(Kind(), 4);
  mDEUndo();
  for (INT4 c = 1; c <= 3; ++c) {
    EXPECT_EQ(mGetRCRowCt(VT_COL, c), 0) << c;
    EXPECT_STREQ(mGetRCName(VT_COL, c), "") << c;
  }
}

// Blanks and no tabs ask how to read them: as delimiters (two columns) or each
// line as one field (one column, its inner blanks kept). Cancel pastes nothing.
TEST_F(PasteTest, TheSpaceQuestion) {
  struct Case {
    INT4 button;
    std::vector<std::string> c1, c2;
  };
  const Case cases[] = {
      {kPasteUseSpaces, {"a", "c"}, {"b", "d"}},
      {kPasteSingleColumn, {"a b", "c  d"}, {}},
      {IDCANCEL, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    mEraseVariable(VT_COL, 1);
    mEraseVariable(VT_COL, 2);
    mDERefreshDataExtent(MFALSE);
    std::string shown;
    dialogtest::Steps driver({[&] {
      const HWND dialog = FindWindowA("#32770", "QUORVEX");
      if (!dialog) return false;
      char text[100] = {};
      GetDlgItemTextA(dialog, 13077, text, sizeof text);
      shown = text;
      if (c.button != IDCANCEL) CheckRadioButton(dialog, kPasteUseSpaces, kPasteSingleColumn, c.button);
      PostMessageA(dialog, WM_COMMAND, c.button == IDCANCEL ? IDCANCEL : IDOK, 0);
      return true;
    }});
    Select(1, 1, 1, 1);
    mDEPasteContents(Text("a b\r\nc  d \r\n"), false);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(shown, "a b");
    EXPECT_EQ(Texts(1), c.c1);
    EXPECT_EQ(Texts(2), c.c2);
    EXPECT_EQ(Kind(), c.button == IDCANCEL ? 0 : 3);
    EXPECT_EQ(mReadCurrentDE().i4UndoArg[1], 0);  // the answer lasts one paste
  }
}

// abc and 1 into a numeric column holding data: abc becomes missing with one
// notice; 1 into a text column becomes the text 1 without one. Undo takes both
// pastes' cells out.
TEST_F(PasteTest, TextConvertedIntoTheColumnsTypes) {
  MakeColumn(1, {5, 6});
  ASSERT_TRUE(mSetColCellText(2, 1, "x"));
  mDERefreshDataExtent(MFALSE);
  Select(1, 3, 1, 3);
  mDEPasteContents(Text("abc\r\n1\r\n"), false);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{5, 6, kMissing, 1}));
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, kNumericNotice);
  EXPECT_EQ(Kind(), 3);
  mDEUndo();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{5, 6}));
  prompts_.clear();
  Select(2, 2, 2, 2);
  mDEPasteContents(Text("1\r\n"), false);
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"x", "1"}));
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_EQ(Kind(), 3);
}

// A block with a column of text and one of numbers onto a numeric column with data
// and an empty one: the block brings in the numbers, the text goes in cell by
// cell, and the one Undo removes both (the two undo blocks merged).
TEST_F(PasteTest, OneUndoForTheBlockAndTheTextPass) {
  MakeColumn(1, {5});
  mDERefreshDataExtent(MFALSE);
  Select(1, 2, 1, 2);
  mDEPasteContents(Text("abc\t7\r\n1\t8\r\n"), false);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{5, kMissing, 1}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{kMissing, 7, 8}));
  EXPECT_EQ(Kind(), 3);
  mDEUndo();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{5}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  EXPECT_EQ(Kind(), 13);
}

// Columns past C1000: the question, OK pastes what fits, Cancel nothing; an
// expanded replacing paste that would pass C1000 is refused.
TEST_F(PasteTest, BlocksReachingPastTheLastColumn) {
  MakeColumn(1, {1});
  MakeColumn(2, {2});
  MakeColumn(3, {3});
  mDERefreshDataExtent(MFALSE);
  const DEClipContents copied = Own(1, 1, 3, 1);
  const std::string question = "There are more columns on the Clipboard than will fit here.  The extra columns will be ignored.";
  prompts_.Answer(IDCANCEL);
  Select(999, 1, 999, 1);
  mDEPasteContents(copied, false);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, question);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 999), 0);
  prompts_.clear();
  prompts_.Answer(IDOK);
  mDEPasteContents(copied, false);
  EXPECT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(ColumnValues(999), std::vector<double>{1});
  EXPECT_EQ(ColumnValues(1000), std::vector<double>{2});
  prompts_.clear();
  Remember(PasteQuestion::TooManyColumns, kPasteExpand);
  Select(999, 1, 999, 1);
  mDEPasteContents(copied, true);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text,
            "Pasting the columns that are on the Clipboard here will exceed the maxiumn column allowed in Quorvex.  "
            "No paste will be done.");
  EXPECT_EQ(ColumnValues(999), std::vector<double>{1});
  EXPECT_EQ(Kind(), 0);
}

// Name cells take one row of values as names; several rows, or names with data,
// are refused.
TEST_F(PasteTest, TheNamesRowRules) {
  MakeColumn(1, {1, 2});
  MakeColumn(2, {3, 4});
  mFindRCVariable(VT_COL, 1)->mSetVariableName("A", MFALSE);
  MakeColumn(4, {0});
  mDERefreshDataExtent(MFALSE);
  struct Case {
    const char* what;
    DEClipContents contents;
    std::string message;
  };
  DEClipContents oneRow = Own(1, 2, 2, 2);
  oneRow.hasText = true;
  oneRow.text = "Alpha\tBeta\r\n";
  const Case cases[] = {
      {"two rows", Own(1, 1, 2, 2),
       "There is more than one row of data on the Clipboard.  Quorvex cannot paste these into the name row."},
      {"names and data", Own(1, 0, 1, 1),
       "There are both name cells and data cells on the Clipboard.  Quorvex cannot paste these into the name row."},
      {"text of two lines", Text("x\r\ny\r\n"),
       "There is more than one row of data on the Clipboard.  Quorvex cannot paste these into the name row."},
  };
  Remember(PasteQuestion::TooFewColumns, kPasteShrink);
  Remember(PasteQuestion::TooManyColumns, kPasteIgnoreExtra);
  for (const Case& c : cases) {
    prompts_.clear();
    Select(4, 0, 5, 0);
    mDEPasteContents(c.contents, true);
    ASSERT_EQ(prompts_.count(), 1u) << c.what;
    EXPECT_EQ(prompts_.last().text, c.message) << c.what;
    EXPECT_EQ(ColumnValues(4), std::vector<double>{0}) << c.what;
    EXPECT_EQ(Kind(), 0) << c.what;
  }
  prompts_.clear();
  Select(4, 0, 5, 0);
  mDEPasteContents(oneRow, true);
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_STREQ(mGetRCName(VT_COL, 4), "Alpha");
  EXPECT_STREQ(mGetRCName(VT_COL, 5), "Beta");
  EXPECT_EQ(ColumnValues(4), std::vector<double>{0});
}

// A broken own-format block is refused with the message and nothing is pasted,
// not even the text beside it.
TEST_F(PasteTest, ACorruptBlockPastesNothing) {
  MakeColumn(1, {1, 2});
  mDERefreshDataExtent(MFALSE);
  DEClipContents copied = Own(1, 1, 1, 2);
  const INT4 badTag = 7;
  std::memcpy(copied.own.data() + 72, &badTag, sizeof badTag);  // the column record's tag
  copied.hasText = true;
  copied.text = "1\r\n2\r\n";
  Select(2, 1, 2, 1);
  mDEPasteContents(copied, true);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Corrupt Clipboard Buffer");
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  EXPECT_EQ(Kind(), 0);
}

// The conversion bits: single bits, and the whole-set operations kept to the set.
TEST_F(PasteTest, TheConversionBits) {
  EXPECT_TRUE(mDEBitSetOp(4, 1000));
  EXPECT_FALSE(mDEBitSetOp(5, 1000));
  EXPECT_TRUE(mDEBitSetOp(0, 999));
  EXPECT_TRUE(mDEBitSetOp(2, 999));
  EXPECT_FALSE(mDEBitSetOp(2, 998));
  EXPECT_TRUE(mDEBitSetOp(5, 1000));
  EXPECT_FALSE(mDEBitSetOp(5, 8));  // bytes 0 and 1 only
  EXPECT_TRUE(mDEBitSetOp(1, 999));
  EXPECT_FALSE(mDEBitSetOp(5, 1000));
  EXPECT_TRUE(mDEBitSetOp(3, 1000));
  EXPECT_TRUE(mDEBitSetOp(2, 0));
  EXPECT_TRUE(mDEBitSetOp(2, 999));
  EXPECT_FALSE(mDEBitSetOp(0, 1008));  // outside the set
}

}  // namespace paste_commands_test
