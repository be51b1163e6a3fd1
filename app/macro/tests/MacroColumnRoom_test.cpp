// Columns a global macro lengthens entry by entry, two in turn so that neither stays
// last in the work area, keep room to grow in between the turns. What the columns
// hold, what the commands after them find and the free words when the macro has
// ended must be those of a work area that never kept room. Every expected value is
// worked out by hand from the macro's steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorkAreaRoom.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"

namespace {

using worktest::kBottom;

class MacroColumnRoomTest : public sessiontest::MacroFileSessionTest {
 protected:
  MacroColumnRoomTest() : MacroFileSessionTest("GROW.MAC") {}
  // A larger work area: `cells` cells, usable words cells - 8.
  static void Resize(INT4 cells) {
    mReleaseWorkArea();
    mSetWorksheetSizePreference(cells);
    ASSERT_EQ(mSetupWorkArea(), MTRUE);
    StartSession();
  }
  static double Cell(INT4 c, INT4 row) { return mGetColCellValue(c, row, nullptr); }
};

// K1 = 1 to 300 writes C90(K1) = 2 K1 and C91(K1) = 3 K1. Inside the macro COPY
// makes C92 and C93 of them, and LET C94 = C90 + C91 holds 5 K1; after it COPY makes
// C95 of C91. The stack then holds 6 columns of 300 rows: top 2000 + 1800.
TEST_F(MacroColumnRoomTest, TwoColumnsGrownInTurnHoldEveryValueAndLeaveNoRoomBehind) {
  WriteMacro(
      "GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 300\n  LET C90(K1) = K1 * 2\n  LET C91(K1) = K1 * 3\n"
      "  LET K1 = K1 + 1\nENDWHILE\nCOPY C90 C91 C92 C93\nLET C94 = C90 + C91\nENDMACRO\n");
  Run({"%GROW", "COPY C91 C95"});
  struct Expect {
    INT4 column;
    double factor;
  } columns[] = {{90, 2}, {91, 3}, {92, 2}, {93, 3}, {94, 5}, {95, 3}};
  for (const Expect& e : columns) {
    ASSERT_EQ(mGetRCRowCt(VT_COL, e.column), 300) << e.column;
    for (INT4 row : {1, 2, 63, 64, 65, 130, 131, 262, 263, 299, 300})
      EXPECT_EQ(Cell(e.column, row), e.factor * row) << e.column << " row " << row;
  }
  for (INT4 c : {90, 91}) EXPECT_EQ(mGetRCMissingCt(VT_COL, c), 0) << c;
  EXPECT_FALSE(mWorkRoomsHeld());
  EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + 6 * 300);
  EXPECT_EQ(WRKFRE(mWorkArea()), worktest::kSize - kBottom - 1800);
}

// In a work area of 200000 cells (199992 words), C90 and C91 grow in turn to 5000
// rows; each moved to new storage of max(2 rows, 64) words whenever its storage was
// full: 64, 130, 262, 526, 1054, 2110, 4222 and, at row 4223, 8446 words, so 3446
// words of room each are left after row 5000. Every turn also writes C92(K10): row 1
// until the last turn, row K9 then. The macro's own blocks take 4275 words (its
// ghost maps of 1050 integers, its file table of 25000 / 5 and its work table of
// 25000 / 10, two integers a word) and its compiled lines a few dozen more. Without
// room 199992 - 2000 - 10001 - 4275 = 183716 words, less those few dozen, are free
// at that store; with it 6892 fewer. Row K9 = 180269 takes 180270 words: more than
// are free beside the room, fewer than are free without it, so the store gives the
// room up and succeeds as it would have without room.
TEST_F(MacroColumnRoomTest, AnEntryNeedingTheFreeWordsOfRoomGivesTheRoomUp) {
  Resize(200000);
  WriteMacro(
      "GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 5000\n  LET C90(K1) = K1 * 2\n  LET C91(K1) = K1 * 3\n"
      "  LET K10 = 1 + (K1 >= 5000) * (K9 - 1)\n  LET C92(K10) = 7\n  LET K1 = K1 + 1\nENDWHILE\n"
      "LET K8 = N(C92) + 10 * NMISS(C92)\nENDMACRO\n");
  Run({"LET K9 = 180269", "%GROW"});
  ASSERT_EQ(mGetRCRowCt(VT_COL, 92), 180269);
  EXPECT_EQ(Cell(92, 1), 7.0);
  EXPECT_EQ(Cell(92, 180269), 7.0);
  EXPECT_EQ(Constant(8), 2.0 + 10.0 * 180267);
  for (INT4 row : {1, 4222, 4223, 5000}) {
    EXPECT_EQ(Cell(90, row), 2.0 * row) << row;
    EXPECT_EQ(Cell(91, row), 3.0 * row) << row;
  }
  EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + 10000 + 180269);
}

// The same growth of C90 and C91 after C92 was given K9 = 90100 rows (row K9 = 7),
// then COPY C92 C93 inside the macro: the copy takes 90100 words of the
// 199992 - 2000 - 10000 - 90100 - 4275 = 93617 words free without room (less the
// few dozen of the compiled lines), more than the 86725 free beside the room, so the
// command finds every free word only when the room is given up before it.
TEST_F(MacroColumnRoomTest, ACommandAfterTheLoopFindsTheWordsOfTheRoom) {
  Resize(200000);
  WriteMacro(
      "GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 5000\n  LET C90(K1) = K1 * 2\n  LET C91(K1) = K1 * 3\n"
      "  LET K1 = K1 + 1\nENDWHILE\nCOPY C92 C93\nLET K8 = N(C93) + 10 * NMISS(C93)\nENDMACRO\n");
  Run({"LET K9 = 90100", "LET C92(K9) = 7", "%GROW"});
  ASSERT_EQ(mGetRCRowCt(VT_COL, 93), 90100);
  EXPECT_EQ(Cell(93, 90100), 7.0);
  EXPECT_EQ(Constant(8), 1.0 + 10.0 * 90099);
  EXPECT_EQ(Cell(90, 5000), 10000.0);
  EXPECT_EQ(Cell(91, 5000), 15000.0);
  EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + 10000 + 2 * 90100);
}

// The same two columns grown in turn by a local macro whose arguments they are, and
// by a command file run 300 times: after the loop LET C94 = C90 + C91 (in the local
// macro through its third argument) holds 5 K, the columns hold every value, no room
// is held, and a command after the loop finds the work area as compact as if there
// had been none: C90, C91, C94 and C95 of 300 rows each.
TEST_F(MacroColumnRoomTest, TwoColumnsGrownInALocalMacroOrACommandFileHoldEveryValue) {
  const struct {
    const char* what;
    const char* file;  // the macro or command file
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"local macro", "GROW.MAC",
       "MACRO\nGROW X Y Z N\nMCOLUMN X Y Z\nMCONSTANT N K\nLET K = 1\nWHILE K <= N\n  LET X(K) = K * 2\n"
       "  LET Y(K) = K * 3\n  LET K = K + 1\nENDWHILE\nLET Z = X + Y\nENDMACRO\n",
       {"%GROW C90 C91 C94 300", "COPY C91 C95"}},
      {"command file", "GROWTURN.TXT", "LET C90(K1) = K1 * 2\nLET C91(K1) = K1 * 3\nLET K1 = K1 + 1\n",
       {"LET K1 = 1", "EXEC 'GROWTURN.TXT' 300", "LET C94 = C90 + C91", "COPY C91 C95"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartSession();
    if (std::FILE* out = std::fopen(c.file, "w")) {
      std::fputs(c.text, out);
      std::fclose(out);
    }
    Run(c.lines);
    std::remove(c.file);
    for (const auto& [column, factor] : {std::pair{90, 2.0}, {91, 3.0}, {94, 5.0}, {95, 3.0}}) {
      ASSERT_EQ(mGetRCRowCt(VT_COL, column), 300) << column;
      for (INT4 row : {1, 2, 63, 64, 65, 130, 131, 262, 263, 299, 300})
        EXPECT_EQ(Cell(column, row), factor * row) << column << " row " << row;
    }
    for (INT4 column : {90, 91}) EXPECT_EQ(mGetRCMissingCt(VT_COL, column), 0) << column;
    EXPECT_FALSE(mWorkRoomsHeld());
    EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + 4 * 300);
  }
}

// The text of row `row` of column c as a cell shows it.
std::string Text(INT4 c, INT4 row) {
  char cell[96] = {};
  mGetColCellText(c, row, nullptr, cell, static_cast<INT4>(sizeof cell));
  return cell;
}

// Text columns grown in turn keep room as numeric ones do: two text columns, a text
// and a numeric one, and two text columns of two-word rows (texts of 9 and 12
// characters), 300 rows each. After the loop, still inside the macro with the room
// held, row 5 of C90 takes "zz" and C94 = (C90 EQ C90) + (C90 EQ <first text>) is a
// statement that reads whole columns and holds a quote: its text moves down with
// the room given up, below where its two values of 300 words are made, so C94 is 2
// on every row but row 5, 1 there. Every value is kept, the columns have no missing
// row, no room is held after the macro, and the work area is as compact as if there
// had been none: C90, C91 and C94 of 300 rows, a word a row each, or two for the
// long texts.
TEST_F(MacroColumnRoomTest, TextColumnsGrownInTurnHoldEveryTextAndLeaveNoRoomBehind) {
  const struct {
    const char* what;
    std::string first, second;  // the texts written into C90 and C91 ("" C91 numeric)
    INT4 words;                 // words of the three columns
  } cases[] = {
      {"two text columns", "abc", "xyz", 900},
      {"a text and a numeric column", "abc", "", 900},
      {"two text columns of two-word rows", "nine char", "twelve chars", 300 * 2 + 300 * 2 + 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartSession();
    const std::string second = c.second.empty() ? "K1 * 3" : "\"" + c.second + "\"";
    WriteMacro("GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 300\n  LET C90(K1) = \"" + c.first + "\"\n  LET C91(K1) = " +
               second + "\n  LET K1 = K1 + 1\nENDWHILE\nLET C90(5) = \"zz\"\nLET C94 = (C90 EQ C90) + (C90 EQ \"" +
               c.first + "\")\nENDMACRO\n");
    Run({"%GROW"});
    for (INT4 column : {90, 91, 94}) ASSERT_EQ(mGetRCRowCt(VT_COL, column), 300) << column;
    for (INT4 row : {1, 2, 4, 5, 6, 63, 64, 65, 130, 131, 262, 263, 299, 300}) {
      EXPECT_EQ(Text(90, row), row == 5 ? "zz" : c.first) << row;
      if (c.second.empty()) EXPECT_EQ(Cell(91, row), 3.0 * row) << row;
      else EXPECT_EQ(Text(91, row), c.second) << row;
      EXPECT_EQ(Cell(94, row), row == 5 ? 1.0 : 2.0) << row;
    }
    for (INT4 column : {90, 91}) EXPECT_EQ(mGetRCMissingCt(VT_COL, column), 0) << column;
    EXPECT_FALSE(mWorkRoomsHeld());
    EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + c.words);
  }
}

// The growth of the test above with texts of one word a row: "a" into C90 and "b"
// into C91, and C92(K10) = "x". The rooms are those of the numbers (a row a word),
// and so are the free words: row K9 = 180269 of C92 takes more than are free beside
// the room, fewer than without it, so the store gives the room up and succeeds as a
// copy of C92 would have without room; its rows 2 to 180268 are blank (missing).
TEST_F(MacroColumnRoomTest, ATextEntryNeedingTheFreeWordsOfRoomGivesTheRoomUp) {
  Resize(200000);
  WriteMacro(
      "GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 5000\n  LET C90(K1) = \"a\"\n  LET C91(K1) = \"b\"\n"
      "  LET K10 = 1 + (K1 >= 5000) * (K9 - 1)\n  LET C92(K10) = \"x\"\n  LET K1 = K1 + 1\nENDWHILE\nENDMACRO\n");
  Run({"LET K9 = 180269", "%GROW"});
  ASSERT_EQ(mGetRCRowCt(VT_COL, 92), 180269);
  EXPECT_EQ(Text(92, 1), "x");
  EXPECT_EQ(Text(92, 2), "");
  EXPECT_EQ(Text(92, 180268), "");
  EXPECT_EQ(Text(92, 180269), "x");
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 92), 180267);
  for (INT4 row : {1, 4222, 4223, 5000}) {
    EXPECT_EQ(Text(90, row), "a") << row;
    EXPECT_EQ(Text(91, row), "b") << row;
  }
  EXPECT_FALSE(mWorkRoomsHeld());
  EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + 10000 + 180269);
}

// C90 and C91 grown in turn to 300 rows, then PAUSE: while a line is read the user
// has the Data window too, so no room is held then, neither the room the loop left
// nor that of an entry typed in PAUSE mode (C90(301) and C91(301) grow in it). The
// columns then hold 301 rows each, the last 7 and 8.
TEST_F(MacroColumnRoomTest, NoRoomIsHeldWhileALineIsReadInPauseMode) {
  WriteMacro(
      "GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 300\n  LET C90(K1) = K1 * 2\n  LET C91(K1) = K1 * 3\n"
      "  LET K1 = K1 + 1\nENDWHILE\nPAUSE\nENDMACRO\n");
  const std::vector<std::string> lines{"%GROW", "LET C90(301) = 7", "LET C91(301) = 8", "RESUME"};
  size_t next = 0;
  std::vector<bool> held;
  mTranscriptHost().SetLineSource([&](TranscriptHost&, std::string& line) {
    if (next == lines.size()) return false;
    held.push_back(mWorkRoomsHeld());
    line = lines[next++];
    return true;
  });
  Run({});
  mTranscriptHost().SetLineSource(nullptr);
  EXPECT_EQ(held, (std::vector<bool>{false, false, false, false}));
  for (const auto& [column, factor, last] : {std::tuple{90, 2.0, 7.0}, {91, 3.0, 8.0}}) {
    ASSERT_EQ(mGetRCRowCt(VT_COL, column), 301) << column;
    EXPECT_EQ(Cell(column, 300), factor * 300) << column;
    EXPECT_EQ(Cell(column, 301), last) << column;
  }
  EXPECT_FALSE(mWorkRoomsHeld());
  EXPECT_EQ(WRKTOP(mWorkArea()), kBottom + 2 * 301);
}

// A text column written entry by entry: 300 rows of "ab" grow it in place; then row 7
// takes a text of 20 characters and row 8 one of 14, so the widest row measures 20.
// Then either row 7 takes "x", so that the widest text is gone and the width is
// measured again (14), and row 302 takes "y", leaving row 301 blank (missing); or
// row 9 takes a text of 25 characters and row 8 "x", the widest row still 25. The
// column as written out holds the values written, and its missing count is that of
// its blank rows.
TEST_F(MacroColumnRoomTest, ATextColumnGrownEntryByEntryKeepsItsTextsWidthAndMissingCount) {
  ASSERT_LT(mGetDefaultColWidth(), 14);  // the widths below are the texts'
  const std::string twenty = "twenty characters!!!", fourteen = "fourteen chars", wider = "a text of twenty-five chr";
  const struct {
    const char* what;
    std::vector<std::string> lines;
    INT4 rows, width, missing;
    std::vector<std::pair<INT4, std::string>> rowsNotAb;  // every other row holds "ab"
  } cases[] = {
      {"widest overwritten",
       {"%GROW", "LET C90(7) = \"x\"", "LET C90(302) = \"y\"", "WRITE 'GROWN.TXT' C90"},
       302, 14, 1, {{7, "x"}, {8, fourteen}, {301, ""}, {302, "y"}}},
      {"wider written",
       {"%GROW", "LET C90(9) = \"" + wider + "\"", "LET C90(8) = \"x\"", "WRITE 'GROWN.TXT' C90"},
       300, 25, 0, {{7, twenty}, {8, "x"}, {9, wider}}},
  };
  WriteMacro(
      "GMACRO\nGROW\nLET K1 = 1\nWHILE K1 <= 300\n  LET C90(K1) = \"ab\"\n  LET K1 = K1 + 1\nENDWHILE\n"
      "LET C90(7) = \"" + twenty + "\"\nLET C90(8) = \"" + fourteen + "\"\nENDMACRO\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartSession();
    Run(c.lines);
    ASSERT_EQ(mGetRCRowCt(VT_COL, 90), c.rows);
    EXPECT_EQ(mGetRCWidth(VT_COL, 90), c.width);
    EXPECT_EQ(mGetRCMissingCt(VT_COL, 90), c.missing);
    INT4 valid = 0, missing = 0, converted = 0;
    mCountColValues(90, MFALSE, valid, missing, converted);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(valid, c.rows - c.missing);

    std::vector<std::string> written;
    {
      std::ifstream in("GROWN.TXT");
      for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        const size_t first = line.find_first_not_of(' ');
        written.push_back(first == std::string::npos ? "" : line.substr(first));
      }
    }
    std::remove("GROWN.TXT");
    ASSERT_EQ(written.size(), static_cast<size_t>(c.rows));
    for (INT4 row = 1; row <= c.rows; ++row) {
      std::string want = "ab";
      for (const auto& [at, text] : c.rowsNotAb)
        if (at == row) want = text;
      EXPECT_EQ(written[static_cast<size_t>(row) - 1], want) << row;
    }
  }
}

}  // namespace
