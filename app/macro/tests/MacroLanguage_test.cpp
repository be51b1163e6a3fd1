// The macro language's scanner, error reporter, line classification and
// block-structure compiler, each checked against a table of cases worked out from
// the rules those routines follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interp/tests/output_test_support.h"
#include "macro/MacroErrors.h"
#include "macro/MacroLines.h"
#include "macro/MacroObjects.h"
#include "macro/MacroParser.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroText.h"

namespace {

// Feeds literal texts, line lists and record lists to the macro routines and compares the values,
// the stored severities and the printed lines with worked-out answers. The cases climb from single
// tokens through whole lines to jump tables, so a fault low down tends to show first in the
// scanner cases. Positions in a text count from 1, while offsets into a jump table count from 0.
// The routines share the macro processor record and the captured output, so a test that loops over
// cases with output must clear both between cases.
class MacroTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // Set after the base set-up, so that a kind left by another test, such as the 2 used for line
    // classification, does not carry over.
    mMacroKind() = -99;
  }
};

TEST_F(MacroTest, ScannerCutsNamesNumbersAndCharacters) {
  struct Case {
    std::string text;
    INT4 type;
    std::string token;
    double value;
    // One past the last character consumed, counted from 1. In "  C12 K3" the name fills 3 to 5,
    // so 6 is expected; in "X.1." the final dot is left unread at 4.
    INT4 position;
  } cases[] = {
      {"  C12 K3", kTokenName, "C12", 0.0, 6},
      {"-3.25E2", kTokenNumber, "-3.25E2", -325.0, 8},
      {"-.5", kTokenNumber, "-.5", -0.5, 4},
      {"-x", kTokenChar, "-", 0.0, 2},
      {"1E90", kTokenNumber, "1E90", 1.23456E+30, 5},
      {"1E-90", kTokenNumber, "1E-90", 0.0, 6},
      {"1E", kTokenNumber, "1E", 1.0, 3},
      {"1.14", kTokenNumber, "1.14", 1.14, 5},
      {"X.1.", kTokenName, "X.1", 0.0, 4},
      {"   ", kTokenEnd, "", 0.0, 4},
      // Whole numbers, and where a whole number's digits go on into a fraction, an
      // exponent or more digits than a double holds exactly.
      {"12 + K1", kTokenNumber, "12", 12.0, 3},
      {"-7,8", kTokenNumber, "-7", -7.0, 3},
      {"0012", kTokenNumber, "0012", 12.0, 5},
      {"1X", kTokenNumber, "1", 1.0, 2},
      {"123456789012345", kTokenNumber, "123456789012345", 123456789012345.0, 16},
      {"9007199254740993", kTokenNumber, "9007199254740993", 9007199254740992.0, 17},  // 2^53 + 1: the even neighbour
      {"12.", kTokenNumber, "12.", 12.0, 4},
      {"12.5", kTokenNumber, "12.5", 12.5, 5},
      {"7e1", kTokenNumber, "7e1", 70.0, 4},
  };
  for (const Case& c : cases) {
    // The scanner reads from this position and advances it, so the same variable is both input and
    // result.
    INT4 p = 1;
    const MacroToken t = mScanToken(c.text, p, static_cast<INT4>(c.text.size()));
    EXPECT_EQ(t.type, c.type) << c.text;
    EXPECT_EQ(t.text, c.token) << c.text;
    // Compared without a tolerance, so a number built up digit by digit must still land on the
    // very double the compiler gives for the literal; 1.14 would reveal an accumulated rounding
    // error.
    EXPECT_EQ(t.value, c.value) << c.text;
    EXPECT_EQ(p, c.position) << c.text;
  }
}

// The text comes back as a character token instead of a name, and the error is recorded with
// severity 4. A caller therefore sees the failure both in the token type and in the processor
// record.
TEST_F(MacroTest, NameWithTwoDotsIsSyntaxError) {
  INT4 p = 1;
  const MacroToken t = mScanToken("X.Y.Z", p, 5);
  EXPECT_EQ(t.type, kTokenChar);
  EXPECT_EQ(Shown(), (outtest::Lines{"** ERROR ** Syntax error: X.Y.Z"}));
  EXPECT_EQ(mMacroProcessor().lastSeverity, 4);
}

TEST_F(MacroTest, TrimFindsStatementAndComment) {
  struct Case {
    std::string text;
    // Positions counted from 1. In the first case the statement runs from the L at 3 to the 2 at
    // 12, and end is 24, the last character of the comment. A # inside quotes starts no comment,
    // and a blank line gives three zeros.
    INT4 first, last, end;
  } cases[] = {
      {"  LET K1 = 2 # a comment", 3, 12, 24},
      {"  NOTE '#' here", 3, 15, 15},
      {"    ", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -5 shows that the zeros for a blank line are written by the call and not left
    // over.
    INT4 first = -5, last = -5, end = -5;
    MTRIMLN(c.text.data(), static_cast<INT4>(c.text.size()), first, last, end);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
    EXPECT_EQ(end, c.end) << c.text;
  }
}

TEST_F(MacroTest, ErrorReporterKeepsSeveritiesAndPrintsTheTable) {
  // Message number 0 prints nothing but still records its severity, which lets a caller mark a
  // failure that has already been reported.
  mMacroError(0, 4);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(mMacroProcessor().lastSeverity, 4);
  // A milder error replaces the last severity but cannot lower the worst one: after 4 and then 2,
  // worst stays 4 and last becomes 2.
  mMacroError(0, 2);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 4);
  EXPECT_EQ(mMacroProcessor().lastSeverity, 2);
  // The final argument 1 goes with the "on subcommand" wording in the expected text.
  mMacroError(21, 6, "X", 1);
  mMacroError(27, 6, "TAB", 1);
  mMacroError(46, 6);
  // Message 46 is sent once before and once after this switch. The two expected blocks differ only
  // by the NOTE lines, which the second one adds.
  mMacroProcessor().debugOn = 1;
  mMacroError(46, 6);
  mMacroError(4, 4, "AB");
  EXPECT_EQ(Shown(), (outtest::Lines{
                         "** ERROR ** Illegal argument X on subcommand.",
                         "** ERROR ** Syntax error on subcommand: TAB",
                         "** ERROR ** Not enough work space for macro processor.",
                         "         ** Increase worksheet size or erase unnecessary variables.",
                         "** ERROR ** Not enough work space for macro processor.",
                         "         ** Increase worksheet size or erase unnecessary variables.",
                         "** NOTE ** Macro writers: you may need to split the macro into multiple",
                         "        ** files and use SWAP.",
                         "** ERROR ** Illegal variable name: AB",
                         "   Possible causes: Variable name is used twice, or variable and subcommand",
                         "   use the same name, or Suffixed variables do not appear in one block",
                     }));
  // Repeats are counted by message number, with debugging off or on.
  EXPECT_EQ(mMacroProcessor().messageCounts[46], 2);
}

// The lines of a macro file held in memory.
MacroLineFetch FileOf(const std::vector<std::string>& file) {
  // The position is held through a shared pointer so that copies of the returned function go on
  // from the same line. The list itself is captured by reference and must outlive the function.
  auto next = std::make_shared<size_t>(0);
  return [&file, next](std::string& line) {
    if (*next >= file.size()) return false;
    line = file[(*next)++];
    return true;
  };
}

TEST_F(MacroTest, LinesAreClassifiedByTheirKeywords) {
  struct Case {
    std::string text;
    // A subcode of -1 marks a line that has none; here only the simple statements SAVEAS and
    // RESTART carry one.
    INT4 kind, subcode;
  } cases[] = {
      {"else if K1 = 2", kSrcElseIf, -1}, {"go to 10", kSrcGoto, -1},     {"GO HOME", kSrcCommand, -1},
      {"ELSE", kSrcElse, -1},             {"%FILE 1", kSrcCall, -1},      {"MC FILE", kSrcCall, -1},
      {"SAVEAS 'x'", kSrcSimple, kSubSave}, {"NEW", kSrcCommand, -1},     {"ENDIF # done", kSrcEndIf, -1},
      {"STORED CONSTANT K", kSrcMConstant, -1}, {"mlabel 12", kSrcLabel, -1}, {"RESTART", kSrcSimple, kSubRestart},
  };
  mMacroKind() = 2;  // NEW is an ordinary command in a global macro
  for (const Case& c : cases) {
    std::vector<std::string> file{c.text};
    const MacroLineFetch fetch = FileOf(file);
    MacroLine line;
    INT4 count = 0;
    // The count goes up by the lines read, so one complete line takes it from 0 to 1.
    MCLINE(fetch, true, line, count, false);
    EXPECT_EQ(line.kind, c.kind) << c.text;
    EXPECT_EQ(line.subcode, c.subcode) << c.text;
    EXPECT_EQ(count, 1) << c.text;
  }
  // Covers all the cases at once: the comment after ENDIF, for example, must not be taken for
  // extra text.
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MacroTest, ExtraTextIsCutWithAWarning) {
  // The line after the Ctrl-Z keeps the list from being exhausted, so the end of file seen below
  // can only come from that character.
  std::vector<std::string> file{"ENDIF now", "\x1a", "NOTE after the end"};
  const MacroLineFetch fetch = FileOf(file);
  MacroLine line;
  INT4 count = 0;
  MCLINE(fetch, true, line, count, false);
  EXPECT_EQ(line.kind, kSrcEndIf);
  // Cut back to the F of ENDIF, while the warning still quotes the whole line.
  EXPECT_EQ(line.last, 5);
  EXPECT_EQ(Shown(), (outtest::Lines{"* WARNING * Line has extra text:ENDIF now"}));
  MCLINE(fetch, true, line, count, false);
  EXPECT_TRUE(line.endOfFile);  // Ctrl-Z ends the file
}

TEST_F(MacroTest, LabelsAreUpToEightDigits) {
  std::string label;
  INT4 end = 0;
  // The range 5 to 13 starts at the blank after GOTO, which is skipped, and ends at the eighth
  // digit.
  EXPECT_TRUE(MCLABL("GOTO 12345678", 5, 13, label, end));
  EXPECT_FALSE(MCLABL("GOTO 123456789", 5, 14, label, end));
  EXPECT_FALSE(MCLABL("GOTO 1A", 5, 7, label, end));
  // The nine-digit label and the one with a letter are both reported as message 53; the good label
  // adds nothing.
  EXPECT_EQ(mMacroProcessor().messageCounts[53], 2);
}

// A parsed list from source kinds (each record one line "x" in the text store).
std::vector<INT4> Parsed(std::initializer_list<INT4> kinds, MacroTextStore& text) {
  std::vector<INT4> parsed;
  // Five words for a record: the kind, the length 5, -1, 1 and where its text is stored. The third
  // word is the one in which BREAK later receives its target.
  for (INT4 kind : kinds) parsed.insert(parsed.end(), {kind, 5, -1, 1, text.Store("x")});
  return parsed;
}

TEST_F(MacroTest, IfChainJumpsToTheRightRecords) {
  MacroTextStore text;
  ASSERT_TRUE(text.Take(1000));
  const auto parsed = Parsed({kSrcHeader, kSrcIf, kSrcSimple, kSrcElseIf, kSrcSimple, kSrcElse, kSrcSimple,
                              kSrcEndIf, kSrcEndMacro},
                             text);
  std::vector<INT4> table;
  INT4 records = 0;
  MCPARS(parsed, table, 1000, records, text);
  // header 0, IF 5, jump 10, simple 13, end-branch 18, ELSEIF 21, jump 26, simple 29,
  // end-branch 34, simple 37, ENDIF 42, ENDMACRO 47.
  const std::vector<INT4> kinds{15, 4, 5, 2, 7, 19, 5, 2, 7, 2, 6, 8};
  std::vector<INT4> got;
  // Steps from record to record by the length in the second word, so a wrong length would put the
  // walk out of step and spoil the kinds after it. ELSE leaves no record of its own: the kinds
  // show only the end-branch before it and the statement after it.
  for (size_t i = 0; i < table.size(); i += static_cast<size_t>(table[i + 1])) got.push_back(table[i]);
  EXPECT_EQ(got, kinds);
  EXPECT_EQ(table[12], 21);  // the IF's jump: the record after the first end-branch
  EXPECT_EQ(table[28], 37);  // the ELSEIF's jump: after the second end-branch
  EXPECT_EQ(table[20], 42);  // both end-branches: the ENDIF
  EXPECT_EQ(table[36], 42);
  EXPECT_EQ(records, 12);
}

TEST_F(MacroTest, LoopsPatchBreakAndBackJumps) {
  MacroTextStore text;
  ASSERT_TRUE(text.Take(1000));
  const auto parsed = Parsed({kSrcHeader, kSrcWhile, kSrcBreak, kSrcEndWhile, kSrcEndMacro}, text);
  std::vector<INT4> table;
  INT4 records = 0;
  MCPARS(parsed, table, 1000, records, text);
  // header 0, WHILE 5, jump 10, BREAK 13, back 18, ENDWHILE 21, ENDMACRO 26.
  EXPECT_EQ(table[12], 21);
  // BREAK at 13 keeps its five-word form and gets its target in the third word, 13 + 2 = 15. It
  // leaves for the ENDWHILE at 21, as the failed condition does.
  EXPECT_EQ(table[15], 21);
  // The back jump returns to the WHILE record at 5, not to the body, so the condition is tested
  // again on each pass.
  EXPECT_EQ(table[20], 5);
}

// Compilation stops at the first structure error and names the record's text, here "x". A second
// ELSE counts as an incomplete IF, and a NEXT outside a loop gives only the general line.
TEST_F(MacroTest, StructureErrorsNameWhatIsMissing) {
  struct Case {
    std::vector<INT4> kinds;
    outtest::Lines lines;
  } cases[] = {
      {{kSrcHeader, kSrcEndIf, kSrcEndMacro},
       {"** ERROR ** Missing IF statement.", "** ERROR ** Macro syntax error. Parsing stopped at: x"}},
      {{kSrcHeader, kSrcDo, kSrcEndMacro},
       {"** ERROR ** Un-closed Do loop. May need an ENDDO.", "** ERROR ** Macro syntax error. Parsing stopped at: x"}},
      {{kSrcHeader, kSrcWhile, kSrcEndMacro},
       {"** ERROR ** Un-closed WHILE loop. May need an ENDWHILE.",
        "** ERROR ** Macro syntax error. Parsing stopped at: x"}},
      {{kSrcHeader, kSrcIf, kSrcElse, kSrcElse, kSrcEndIf, kSrcEndMacro},
       {"** ERROR ** IF structure not complete. May need an ENDIF.",
        "** ERROR ** Macro syntax error. Parsing stopped at: x"}},
      {{kSrcHeader, kSrcIf, kSrcNext, kSrcEndIf, kSrcEndMacro},
       {"** ERROR ** Macro syntax error. Parsing stopped at: x"}},
  };
  for (const Case& c : cases) {
    // Output, severities and stores are cleared here because the fixture's set-up runs once for
    // the whole table, and the exact comparison below would see the lines of earlier cases.
    Reset();
    mMacroProcessor() = MacroProcessor{};
    mResetMacroStore();
    MacroTextStore text;
    ASSERT_TRUE(text.Take(1000));
    std::vector<INT4> parsed;
    // Written out because Parsed takes an initializer list, which cannot be made from the vector
    // held in a case.
    for (INT4 kind : c.kinds) parsed.insert(parsed.end(), {kind, 5, -1, 1, text.Store("x")});
    std::vector<INT4> table;
    INT4 records = 0;
    MCPARS(parsed, table, 1000, records, text);
    EXPECT_EQ(Shown(), c.lines);
  }
}

}  // namespace
