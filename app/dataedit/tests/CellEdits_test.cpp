// Typed entries accepted into the active cell of the current worksheet: names,
// numbers, texts and dates/times into untyped, numeric, text and date/time columns
// with every message; cells and whole rows inserted and deleted; the data extent;
// the History notes of an edit. The expected values and message texts are worked
// out by hand from the rules of the Data window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/CellEdits.h"
#include "dataedit/NumberText.h"
#include "interp/InterpreterShell.h"
#include "interp/ReaderState.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableNames.h"

namespace celledits_test {

using qvxtest::kMissing;

class CellEditsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mReaderState().PromptKind = 1;  // waiting for a command line
    edit_ = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 20, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit_, nullptr);
    mSetCellEditWindow(edit_);
    mSetIsCellActive(MTRUE);
  }
  void TearDown() override {
    mSetCellEditWindow(nullptr);
    DestroyWindow(edit_);
    worktest::WorkAreaTest::TearDown();
  }

  // Types the text into the active cell (col, row) and accepts it.
  MBOOL Type(INT4 col, INT4 row, const std::string& text) {
    mSetActiveCell(col, row);
    mSetPlaceholderText(MFALSE);
    SetWindowTextA(edit_, text.c_str());
    return mDECellOperation(col, row, replaceOp);
  }

  // A numeric column as a command leaves it once the Data window caught up: its
  // update mark set again and its automatic format chosen.
  static void NumericColumn(INT4 c, const std::vector<double>& values) {
    MakeColumn(c, values);
    mSetRCMark(VT_COL, c, MTRUE);
    mColumnEmptied(c);
    mColumnChanged(c);
  }
  // A text column typed in.
  void Words(INT4 c, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(Type(c, static_cast<INT4>(i) + 1, texts[i]), MTRUE);
  }

  static std::string CellText(INT4 col, INT4 row) {
    char text[100];
    mGetColCellText(col, row, nullptr, text, sizeof text);
    return text;
  }

  HWND edit_ = nullptr;
  qvxtest::PromptRecorder prompts_;
};

struct Entry {
  const char* text;
  MBOOL accepted;
  double value;         // the value of row 2 afterwards
  const char* message;  // the start of the message shown, or "" for none
};

// Into row 2 of C1 = 1, 2, 3 (a numeric column).
TEST_F(CellEditsTest, NumbersTypedIntoANumericColumn) {
  const Entry entries[] = {
      {"12", MTRUE, 12.0, ""},
      {"  -4.5  ", MTRUE, -4.5, ""},
      {"*", MTRUE, kMissing, ""},
      {"", MTRUE, kMissing, ""},
      {"2d3", MTRUE, 2000.0, ""},
      {"1e18", MTRUE, 1e18, ""},
      {"-1e18", MTRUE, -1e18, ""},
      {"1e-38", MTRUE, 1e-38, ""},
      {"0", MTRUE, 0.0, ""},
      {"abc", MFALSE, 2.0, "\"abc\" is not a valid numeric value."},
      {"nan", MFALSE, 2.0, "\"nan\" is not a valid numeric value."},
      {"1n", MFALSE, 2.0, "\"1n\" is not a valid numeric value."},
      {"1.0000001e18", MFALSE, 2.0,
       "The magnitude of \"1.0000001e18\" is too large.  Enter a number with a magnitude less than or equal to 1E+"},
      {"9e-39", MFALSE, 2.0,
       "The magnitude of \"9e-39\" is too small.  Enter a number with a magnitude greater than or equal to 1E-"},
      {"   ", MFALSE, 2.0,
       "An entry containing only spaces is not a valid numeric value (in row 2 of column 1).  Undo cell changes or "
       "enter a different value."},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.text);
    NumericColumn(1, {1.0, 2.0, 3.0});
    prompts_.clear();
    EXPECT_EQ(Type(1, 2, e.text), e.accepted);
    // The base library's reading of a number may differ from the literal's in the
    // last bit (1e-38 does).
    const std::vector<double> values = ColumnValues(1);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_DOUBLE_EQ(values[1], e.value);
    EXPECT_EQ(values[2], 3.0);
    if (e.message[0] == '\0') {
      EXPECT_EQ(prompts_.count(), 0u);
    } else {
      ASSERT_EQ(prompts_.count(), 1u);
      EXPECT_EQ(prompts_.last().text.rfind(e.message, 0), 0u) << prompts_.last().text;
    }
  }
}

TEST_F(CellEditsTest, EntriesChooseTheTypeOfAnEmptyColumn) {
  EXPECT_EQ(Type(3, 1, "abc"), MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 3), 0);
  EXPECT_EQ(CellText(3, 1), "abc");

  EXPECT_EQ(Type(4, 1, "12"), MTRUE);
  EXPECT_EQ(ColumnValues(4), std::vector<double>{12.0});
  EXPECT_NE(mGetRCFormatType(VT_COL, 4), 0);

  EXPECT_EQ(Type(5, 1, "1/2/1999"), MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 5), 3);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 5), 1);
  EXPECT_NE(ColumnValues(5)[0], kMissing);

  // Blanks typed into an untyped column become a (blank) text cell.
  EXPECT_EQ(Type(6, 1, "   "), MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 6), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 6), 1);
  EXPECT_EQ(CellText(6, 1), "");
  EXPECT_EQ(prompts_.count(), 0u);
}

// The automatic format keeps every typed value whole: after 7 and 8.5 (one
// decimal), -2 shows as -2.0, which needs four characters.
TEST_F(CellEditsTest, TheAutomaticFormatWidensForANegativeValue) {
  struct Case {
    std::vector<std::string> typed;
    const char* lastShown;
  };
  const Case cases[] = {
      {{"7", "8.5", "-2"}, "-2.0"},
      {{"7", "8.5", "-12"}, "-12.0"},
      {{"1.25", "-3"}, "-3.00"},
  };
  INT4 c = 7;
  for (const Case& e : cases) {
    for (size_t i = 0; i < e.typed.size(); ++i)
      ASSERT_EQ(Type(c, static_cast<INT4>(i) + 1, e.typed[i]), MTRUE) << e.typed[i];
    char text[64];
    INT4 length = 0;
    mDEFormatNumericCell(c, static_cast<INT4>(e.typed.size()), 0, text, &length, sizeof text);
    EXPECT_EQ(std::string(text), e.lastShown) << c;
    EXPECT_GE(mGetRCDisplayWidth(VT_COL, c), static_cast<INT4>(std::strlen(e.lastShown))) << c;
    ++c;
  }
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(CellEditsTest, TextColumnsKeepDigitsAsText) {
  Words(2, {"ab", "cd"});
  EXPECT_EQ(Type(2, 1, "12"), MTRUE);
  EXPECT_EQ(CellText(2, 1), "12");
  EXPECT_EQ(CellText(2, 2), "cd");
  EXPECT_EQ(Type(2, 4, "a longer text"), MTRUE);  // row 3 is left blank
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 4);
  EXPECT_EQ(CellText(2, 3), "");
  EXPECT_EQ(CellText(2, 4), "a longer text");
  EXPECT_EQ(CellText(2, 2), "cd");
}

TEST_F(CellEditsTest, RowsPastTheEndOfAColumn) {
  NumericColumn(1, {1.0, 2.0, 3.0});
  EXPECT_EQ(Type(1, 10, ""), MTRUE);  // nothing stored
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 3);
  EXPECT_EQ(Type(1, 10, "5"), MTRUE);
  EXPECT_EQ(ColumnValues(1),
            (std::vector<double>{1, 2, 3, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing, 5}));
}

// The limits: 80 characters in a data row, 31 in the names row; the cell keeps its
// value and the control its text.
TEST_F(CellEditsTest, TooLongEntriesAreRefusedWithTheLimit) {
  NumericColumn(1, {1.0});
  EXPECT_EQ(Type(1, 1, std::string(81, '7')), MFALSE);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "That would make the text too long (maximum length is 80 characters).");
  EXPECT_EQ(ColumnValues(1), std::vector<double>{1.0});
  EXPECT_EQ(GetWindowTextLengthA(edit_), 81);
  EXPECT_EQ(Type(1, 1, std::string(80, '7')), MFALSE);  // 80 digits: too large a number
  EXPECT_EQ(Type(1, 0, std::string(32, 'n')), MFALSE);
  EXPECT_EQ(prompts_.last().text, "That would make the text too long (maximum length is 31 characters).");
  EXPECT_EQ(mIsRCNamed(VT_COL, 1), MFALSE);
}

TEST_F(CellEditsTest, NamesTypedIntoTheNamesRow) {
  NumericColumn(1, {1.0});
  NumericColumn(2, {1.0});
  EXPECT_EQ(Type(1, 0, "Height  "), MTRUE);
  char name[40];
  mGetRCNameBuf(VT_COL, 1, sizeof name, name, 0, 0);
  EXPECT_STREQ(name, "Height");
  EXPECT_EQ(Type(1, 0, "Height"), MTRUE);  // its own name again
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_EQ(Type(2, 0, "height"), MFALSE);
  EXPECT_EQ(prompts_.last().text, "\"height\" is already used for Column 1.");
  EXPECT_EQ(Type(2, 0, "A#B"), MFALSE);
  EXPECT_EQ(prompts_.last().text, "\"#\" is not a valid character for a variable name.");
  EXPECT_EQ(Type(2, 0, "*name"), MFALSE);
  EXPECT_EQ(prompts_.last().text, "\"*name\" is not a valid column name.");
  prompts_.clear();
  EXPECT_EQ(mIsValidVariableNameQuiet(std::string(32, 'n').c_str()), MFALSE);
  EXPECT_EQ(mIsValidVariableName(std::string(32, 'n').c_str()), MFALSE);
  EXPECT_EQ(mIsValidVariableName(std::string(31, 'n').c_str()), MTRUE);
  EXPECT_EQ(mIsValidVariableNameQuiet("A'B"), MFALSE);
  EXPECT_EQ(prompts_.count(), 0u);
}

// Whole rows: row 1 inserted into every column with rows, then row 3 deleted, which
// lies past the end of the text column.
TEST_F(CellEditsTest, WholeRowsInsertedAndDeleted) {
  NumericColumn(1, {1.0, 2.0, 3.0});
  Words(2, {"ab"});
  mSetIsCellActive(MFALSE);
  EXPECT_EQ(mDECellOperation(0, 1, insertOp), MTRUE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{kMissing, 1, 2, 3}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 2);
  EXPECT_EQ(CellText(2, 1), "");
  EXPECT_EQ(CellText(2, 2), "ab");
  EXPECT_EQ(mDECellOperation(0, 3, deleteOp), MTRUE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{kMissing, 1, 3}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 2);
  EXPECT_EQ(mDECellOperation(1, 5, deleteOp), MTRUE);  // past the end: nothing
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 3);
  EXPECT_EQ(mReadCurrentDE().i4LastRow, 3);
  EXPECT_EQ(mReadCurrentDE().i4LastCol, 2);

  // Broken argument rules: reported, nothing done.
  prompts_.clear();
  EXPECT_EQ(mDECellOperation(0, 0, insertOp), MFALSE);
  EXPECT_EQ(mDECellOperation(0, 1, replaceOp), MFALSE);
  mSetIsCellActive(MTRUE);
  EXPECT_EQ(mDECellOperation(1, 1, deleteOp), MFALSE);
  EXPECT_EQ(prompts_.count(), 3u);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 3);
}

// Cells replaced, inserted and deleted one after the other in a numeric column that
// lies below another column in the work area: after each step the column holds the
// values worked out by hand, its missing count is the number of missing values in
// it (counted here), and the column above keeps its values.
TEST_F(CellEditsTest, CellOperationsKeepTheMissingCountAndTheColumnAbove) {
  NumericColumn(1, {1.0, 2.0, 3.0});
  NumericColumn(2, {10.0, 20.0});
  mUpdateColMissingCt(1);
  ASSERT_EQ(mGetRCMissingCt(VT_COL, 1), 0);
  struct Step {
    INT4 operation;
    INT4 row;
    bool missing;  // replace with the missing value
    double value;
    std::vector<double> expected;
  };
  const std::vector<Step> steps = {
      {replaceOp, 2, true, 0, {1, kMissing, 3}},
      {insertOp, 1, false, 0, {kMissing, 1, kMissing, 3}},
      {deleteOp, 2, false, 0, {kMissing, kMissing, 3}},
      {replaceOp, 1, false, 4, {4, kMissing, 3}},
      {replaceOp, 5, false, 6, {4, kMissing, 3, kMissing, 6}},
      {deleteOp, 5, false, 0, {4, kMissing, 3, kMissing}},
      {insertOp, 4, false, 0, {4, kMissing, 3, kMissing, kMissing}},
      {replaceOp, 4, false, 8, {4, kMissing, 3, 8, kMissing}},
      {deleteOp, 1, false, 0, {kMissing, 3, 8, kMissing}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    ASSERT_EQ(mDECellOp(1, step.row, step.operation, step.missing || step.operation != replaceOp ? nullptr : &step.value,
                        8, MFALSE),
              MTRUE)
        << "step " << i;
    const std::vector<double> values = ColumnValues(1);
    EXPECT_EQ(values, step.expected) << "step " << i;
    EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), std::count(values.begin(), values.end(), kMissing)) << "step " << i;
    EXPECT_EQ(ColumnValues(2), (std::vector<double>{10, 20})) << "step " << i;
  }
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(CellEditsTest, TheDataExtentOfTheWorksheet) {
  INT4 last = 0, first = 0, rows = 0, used = 0;
  mDEGetDataExtent(last, first, rows, used);
  EXPECT_EQ(last, -1);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(rows, -1);
  EXPECT_EQ(used, 0);
  EXPECT_EQ(mDERefreshDataExtent(MTRUE), MTRUE);
  NumericColumn(4, {1.0, 2.0});
  NumericColumn(7, {1.0, 2.0, 3.0, 4.0});
  mSetRCNameChecked(VT_COL, 9, "Named");
  EXPECT_EQ(mDERefreshDataExtent(MFALSE), MFALSE);
  const DE& de = mReadCurrentDE();
  EXPECT_EQ(de.i4FirstCol, 4);
  EXPECT_EQ(de.i4LastCol, 9);
  EXPECT_EQ(de.i4LastRow, 4);
  EXPECT_EQ(de.i4ColsInUse, 3);
}

// A cell edit on a worksheet the History window has not named yet: the previous
// worksheet's Data-window note, then the caption of the current worksheet.
TEST_F(CellEditsTest, AnEditNamesTheWorksheetInHistory) {
  struct History : InterpreterShell {
    std::vector<std::string> lines;
    void appendHistory(const char* text, INT4 length) override { lines.emplace_back(text, length); }
  } history;
  ServiceOverride installed(mInterpreterShell, mSetInterpreterShell, history);
  mSetWorksheetEditedFlag(MTRUE);
  Open();  // the first worksheet becomes the previous one
  mSetCellEditWindow(edit_);
  mSetIsCellActive(MTRUE);
  EXPECT_EQ(Type(1, 1, "5"), MTRUE);
  ASSERT_EQ(history.lines.size(), 2u);
  EXPECT_EQ(history.lines[0], "NOTE *** Data window was used to change the worksheet");
  EXPECT_EQ(history.lines[1].rfind("Current worksheet: ", 0), 0u);
  EXPECT_EQ(Type(1, 1, "6"), MTRUE);
  EXPECT_EQ(history.lines.size(), 2u);  // named already
}

// Pasting reads the user's clipboard missing-value text as the missing value.
TEST_F(CellEditsTest, ThePastesMissingValueText) {
  std::strcpy(mCurrentDE()->szClipMissing, "NA");
  double value = 0;
  EXPECT_EQ(mDEParseNumber("NA", value), MFALSE);
  mSetPasteBusy(MTRUE);
  EXPECT_EQ(mDEParseNumber("NA", value), MTRUE);
  EXPECT_EQ(value, kMissing);
  EXPECT_EQ(mDEParseNumber("*", value), MTRUE);
  mSetPasteBusy(MFALSE);
}

TEST_F(CellEditsTest, NothingReachesTheWorksheetWhileACommandRuns) {
  NumericColumn(1, {1.0});
  mReaderState().PromptKind = 2;
  EXPECT_EQ(Type(1, 1, "5"), MFALSE);
  EXPECT_EQ(ColumnValues(1), std::vector<double>{1.0});
}

}  // namespace celledits_test
