// TSET, the text data entry, run through the interpreter's command cycle with the
// windowless Session host; the column is read back through the access layer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "datacmd/PatternedDataCommand.h"
#include "datacmd/PatternedDataState.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/ReaderState.h"
#include "interp/Dispatch.h"
#include "interp/MainLoop.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace {

using Lines = std::vector<std::string>;

// Thrown when the commands ask for a line after the typed ones ran out.
struct LinesRanOut {};

class TsetTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mTranscriptHost().SetExhaustedHandler([] { throw LinesRanOut{}; });
    INITSESS(Work());
  }
  void TearDown() override {
    mTranscriptHost().SetExhaustedHandler(nullptr);
    if (!file_.empty()) std::remove(file_.c_str());
    worktest::WorkAreaTest::TearDown();
  }

  // Runs the typed lines as commands, one turn of the command cycle each (the
  // session is not reset in between); returns the Session text they produced.
  static Lines Run(const Lines& typed) {
    mSessionClearTranscript();
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    while (mTranscriptHost().QueuedLines() > 0 || mReaderState().LineHeld) {
      NEWCMD(1, Work());
      RDCMDLN(Work());
      if (mReaderState().EndOfInput != 0) break;
      if (mParsedCommand().CommandState <= 0) continue;
      PRECMD(Work());
      INT4 result = 0;
      EXECCMD(result, Work());
    }
    if (mErrorState().MSGPND) ERFLUSH();
    Lines shown = mSessionTranscript();
    while (!shown.empty() && shown.back().empty()) shown.pop_back();  // the open line after the last command
    return shown;
  }

  // Row `row` of text column c with all its characters (blank padding included).
  static std::string Cell(INT4 c, INT4 row) {
    const char* cell = mGetColCellAddr(c, row, nullptr);
    return cell ? std::string(cell, static_cast<size_t>(mGetRCTextWidth(VT_COL, c))) : std::string("<none>");
  }

  // The rows of text column c without their padding.
  static Lines Rows(INT4 c) {
    Lines rows;
    for (INT4 row = 1; row <= mGetRCRowCt(VT_COL, c); ++row) {
      std::string text = Cell(c, row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      rows.push_back(text);
    }
    return rows;
  }

  static bool Shows(const Lines& session, const std::string& line) {
    for (const std::string& l : session)
      if (l == line) return true;
    return false;
  }

  // A file in the temporary folder holding the lines; its name.
  std::string TempFile(const Lines& lines) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "qvx_tset_test.txt";
    std::FILE* f = std::fopen(file_.c_str(), "wb");
    for (const std::string& line : lines) std::fprintf(f, "%s\r\n", line.c_str());
    std::fclose(f);
    return file_;
  }

  std::string file_;
};

TEST_F(TsetTest, PatternsExpandInOrderAndTheWidthIsTheLongestItem) {
  struct Case {
    const char* data;
    Lines rows;
    INT4 width;
  } cases[] = {
      {R"("A" "B" 2("x" "y") ("p")3)", {"A", "B", "x", "y", "x", "y", "p", "p", "p"}, 1},
      // The whole group twice, each item three times within each repetition.
      {R"(2("a" "b")3)", {"a", "a", "a", "b", "b", "b", "a", "a", "a", "b", "b", "b"}, 1},
      {R"("one","three"  ("to")2)", {"one", "three", "to", "to"}, 5},
  };
  for (const Case& c : cases) {
    Run({"TSET C1", c.data, "END"});
    EXPECT_EQ(Rows(1), c.rows) << c.data;
    EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), c.width) << c.data;
  }
  // Shorter rows are padded with blanks to the width.
  EXPECT_EQ(Cell(1, 3), "to   ");
}

TEST_F(TsetTest, QuotesInsideTextsAndTheEmptyText) {
  Run({"TSET C2", R"("" "x""y" "it''s" "a#b" "q"   # a comment)", "END"});
  // "" is one blank; a doubled quote or apostrophe stands for one; a "#" inside
  // quotes begins no comment, one after the data does.
  EXPECT_EQ(Rows(2), (Lines{"", "x\"y", "it's", "a#b", "q"}));
  EXPECT_EQ(Cell(2, 1), "    ");
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
}

TEST_F(TsetTest, EightyCharactersMakeTheWidestColumnAndEightyOneFail) {
  const std::string eighty(80, 'w');
  Run({"TSET C3", "\"" + eighty + "\"", "END"});
  EXPECT_EQ(Rows(3), (Lines{eighty}));
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 3), 80);

  const Lines session = Run({"TSET C3", "\"" + eighty + "x\"", "END"});
  EXPECT_TRUE(Shows(session, "* ERROR * Text data values limited to 80 characters."));
  EXPECT_EQ(Rows(3), (Lines{eighty}));  // the earlier contents stay
}

TEST_F(TsetTest, StoredConstantsHoldingTextStandForItems) {
  mSetConstText(1, "abc");
  mSetConstText(2, "pp");
  ASSERT_EQ(mSetRCNameChecked(VT_CONST, 2, "price"), MTRUE);
  mSetConstValue(3, 2.0);
  Run({"TSET C1", "K1 'price' price K3(\"m\") (\"n\")K3", "END"});
  EXPECT_EQ(Rows(1), (Lines{"abc", "pp", "pp", "m", "m", "n", "n"}));
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 3);

  // A text constant in front of "(" is no repeat factor; in quotes after ")" it is
  // an invalid constant (the group stays open until the ")" typed again).
  Lines session = Run({"TSET C1", "price(\"z\")", "END"});
  EXPECT_TRUE(Shows(session, "* ERROR * Invalid repeat factor."));
  session = Run({"TSET C1", "(\"z\")'price'", "\"y\")", "END"});
  EXPECT_TRUE(Shows(session, "    X"));
  EXPECT_TRUE(Shows(session, "* ERROR * Invalid stored constant."));
  EXPECT_EQ(Rows(1), (Lines{"z", "y"}));
}

TEST_F(TsetTest, AGroupHoldsFiveHundredItems) {
  // 500 items over 20 lines of 25 (a line of 160 columns holds them).
  auto group = [](INT4 items) {
    Lines lines{"TSET C4", "("};
    std::string line;
    for (INT4 i = 1; i <= items; ++i) {
      line += "\"g\" ";
      if (i % 25 == 0 || i == items) {
        lines.push_back(line);
        line.clear();
      }
    }
    lines.push_back(")");
    lines.push_back("END");
    return lines;
  };
  Run(group(500));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 4), 500);

  // The 501st item: nothing is stored, and as no item was accepted the column
  // of this interactive session is left empty.
  const Lines session = Run(group(501));
  EXPECT_TRUE(Shows(session, "* ERROR * Too many data items."));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 4), 0);
  EXPECT_EQ(mTextEntryState().EntryFailed, 1);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(TsetTest, APatternLargerThanTheWorkAreaIsRefusedBeforeAnythingIsWritten) {
  Run({"TSET C1", "\"keep\"", "END"});
  ASSERT_EQ(Rows(1), (Lines{"keep"}));
  const INT4 free = WRKSIZ(Work()) - WRKTOP(Work());
  // After one accepted item: k x m x g far beyond 32 bits, one just beyond the
  // free words, and many texts whose packed forms alone would fill the work area.
  // The entry ends without storing, so the column keeps its rows.
  const std::string overflow = R"("new" 2146999999("a" "b")2146999999)";
  const std::string justTooMany = "\"new\" (\"a\")" + std::to_string(free);
  Lines texts{"TSET C1"};
  std::string twenty;
  for (INT4 i = 0; i < 20; ++i) twenty += "\"t\" ";
  for (INT4 line = 0; line < free / 60 + 2; ++line) texts.push_back(twenty);  // about three words an item
  texts.push_back("END");
  for (const Lines& typed : {Lines{"TSET C1", overflow, "END"}, Lines{"TSET C1", justTooMany, "END"}, texts}) {
    const Lines session = Run(typed);
    EXPECT_TRUE(Shows(session, "* ERROR * Too many data items.")) << typed[1];
    EXPECT_EQ(Rows(1), (Lines{"keep"})) << typed[1];
    EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
  }
  // The same group with a factor that fits is stored.
  Run({"TSET C1", "2(\"a\" \"b\")3", "END"});
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 12);
}

TEST_F(TsetTest, EndAtOnceInAnInteractiveSessionEmptiesTheColumn) {
  Run({"TSET C1", "\"old\"", "END"});
  const Lines session = Run({"TSET C1", "END"});
  EXPECT_TRUE(Shows(session, " No new data recorded."));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(TsetTest, ReEntryKeepsTheItemsBeforeTheMark) {
  const Lines session = Run({"TSET C1", R"("a" "b" 7 "lost")", R"("c")", "END"});
  EXPECT_EQ(session, (Lines{"QVX > TSET C1", R"(DATA> "a" "b" 7 "lost")", R"("a" "b" 7 "lost")",
                            "        X", "* ERROR * Character string only.", "          Reenter from X on.",
                            R"(DATA> "c")", "DATA> END"}));
  EXPECT_EQ(Rows(1), (Lines{"a", "b", "c"}));
}

TEST_F(TsetTest, AFileNamedOnTheCommandLineIsReadAndTheColumnBecomesTheArgument) {
  const std::string name = TempFile({R"("f1" 2("f2"))", R"("f3")"});
  // The parse and execution steps as the dispatcher runs them, on the parsed line.
  mTranscriptHost().QueueLine("TSET '" + name + "' C7");
  ParsedCommand& pc = mParsedCommand();
  RDCMDLN(Work());
  ASSERT_EQ(pc.ArgCount, 2);  // the quoted name is a text argument of the command's grammar
  const std::unique_ptr<CommandOptions> options = TSETPARSE(Work());
  ASSERT_TRUE(options);
  TSETEXEC(Work(), *options);
  EXPECT_EQ(Rows(7), (Lines{"f1", "f2", "f2", "f3"}));
  EXPECT_EQ(pc.ArgCount, 1);
  EXPECT_EQ(pc.ArgKind[0], VT_COL);
  EXPECT_EQ(pc.ArgRef[0], 7);
  // The file's end ended the data, not the session's input.
  EXPECT_EQ(mReaderState().EndOfInput, 0);
  EXPECT_EQ(mOutputLine().InputUnit, mOutputLine().KeyboardUnit);
}

}  // namespace
