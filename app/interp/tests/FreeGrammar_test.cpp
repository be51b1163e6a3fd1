// The free argument grammar: argument lines and the argument list they leave,
// ranges, quoted names and file names, texts, data lines with exponents and the
// missing value, groups, the list limit, the end checks and the messages printed
// after the command. Expected lists and values are worked out by hand from the
// grammar's rules; message texts are the catalogue's.
#include <gtest/gtest.h>

#include <string>

#include "interp/FreeGrammar.h"
#include "interp/ParsedCommand.h"
#include "interp/tests/grammar_test_support.h"

namespace free_grammar_test {

using namespace grammartest;

// One line, the arguments it leaves and the messages printed after it.
struct Case {
  std::string line;
  INT4 mode;
  Args args;
  Lines printed;
};

class FreeGrammar : public GrammarTest {
 protected:
  static void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      Reset();
      Free(c.line, c.mode);
      EXPECT_EQ(ArgList(), c.args) << c.line;
      EXPECT_EQ(Printed(), c.printed) << c.line;
    }
  }
};

TEST_F(FreeGrammar, NumbersVariablesAndRanges) {
  RunCases({
      // Only the character in front of the first digit decides the kind.
      {"PRINT C1-C3 K2", 0, {Col(1), Col(2), Col(3), Con(2)}, {}},
      {"PRINT C1 - C3,K2", 0, {Col(1), Col(2), Col(3), Con(2)}, {}},
      {"PRINT C3-C1", 0, {Col(3), Col(2), Col(1)}, {}},
      {"PRINT THE VALUES IN C1 AND C2", 0, {Col(1), Col(2)}, {}},
      {"PRINT M2 - M4", 0, {Mat(2), Mat(3), Mat(4)}, {}},
      {"PRINT K3-M5", 0, {Con(3)}, {Error("Invalid (thru) construction.")}},
      // A "-" before something that is no variable ends no range.
      {"PRINT C1 - 5", 0, {Col(1), Num(5)}, {}},
      {"PRINT C1 -5", 0, {Col(1), Num(-5)}, {}},
      {"PRINT C1-K3", 0, {Col(1)}, {Error("Invalid (thru) construction.")}},
      {"PRINT -3.5 .25 -.5 12", 0, {Num(-3.5), Num(0.25), Num(-0.5), Num(12)}, {}},
      // Whole-number checks of variable numbers: within 0.001 when a point is written.
      {"PRINT C2.0 C2.0004", 0, {Col(2), {VT_COL, 2, 2.0004, 0}}, {}},
      {"PRINT C0", 0, {}, {Error("Illegal column number.")}},
      {"PRINT C1001", 0, {}, {Error("Illegal column number.")}},
      {"PRINT C2.5", 0, {}, {Error("Illegal column number.")}},
      {"PRINT M101", 0, {}, {Error("Illegal matrix number.")}},
      {"PRINT K0", 0, {}, {Error("Invalid stored constant number.")}},
      // The command's final "." after a number is accepted; a second point inside is not.
      {"PRINT 2.5.", 0, {Num(2.5)}, {}},
      {"PRINT 1.5.2 C1", 0, {}, {Error("Two decimal points in number.")}},
      // "=" is counted; the arguments before it stay in the list.
      {"PRINT C1 C2 = 7", 0, {Col(1), Col(2), Num(7)}, {}},
      // ";" inside the line is ignored with a note; at the end it is silent.
      {"PRINT C1; C2", 0, {Col(1), Col(2)}, {Note("Embedded ; ignored.")}},
      {"PRINT C1;", 0, {Col(1)}, {}},
      // A star means nothing on a command line.
      {"PRINT *", 0, {}, {}},
  });
  EXPECT_EQ(mParsedCommand().EqualsCount, 0);
  Free("PRINT C1 C2 = 7");
  EXPECT_EQ(mParsedCommand().EqualsCount, 1);
  EXPECT_EQ(mParsedCommand().EqualsArg, 2);
}

TEST_F(FreeGrammar, DigitLimitsAndScale) {
  // 35 digits are read; the 36th is refused.
  std::string digits35(35, '0');
  digits35[0] = '1';
  Free("PRINT " + digits35);
  ASSERT_EQ(mParsedCommand().ArgCount, 1);
  EXPECT_DOUBLE_EQ(mArgTypedOrVariableNumber(1), 1e34);
  Reset();
  Free("PRINT " + digits35 + "0");
  EXPECT_EQ(mParsedCommand().ArgCount, 0);
  EXPECT_EQ(Printed(), Lines{Error("Completion of computation impossible.")});
  // 38 decimal places lie beyond the 37.35 digits a number may be scaled by.
  Reset();
  Free("READ 0." + std::string(37, '0') + "1", 8);
  EXPECT_EQ(Printed(), Lines{Error("Completion of computation impossible.")});
}

TEST_F(FreeGrammar, DataLinesTakeExponentsAndStars) {
  RunCases({
      {"1.5E2 1.5E+2 1.5E 2 1.5+2 1.5e2 1.5D2", 8,
       {Num(150), Num(150), Num(150), Num(150), Num(150), Num(150)}, {}},
      {"1.5-3 2E-2", 8, {Num(0.0015), Num(0.02)}, {}},
      // A blank before the letter, or one between it and the sign, ends the number.
      {"1.5 E2", 8, {Num(1.5), Num(2)}, {}},
      {"1.5E -3", 8, {Num(1.5), Num(-3)}, {}},
      {"1 * 3", 8, {Num(1), Num(kMissing), Num(3)}, {}},
      {"1 ** 3", 10, {Num(1), Num(kMissing), Num(kMissing), Num(3)}, {Note("Adjacent stars on data line.")}},
      {"1 E12345", 8, {Num(1), Num(12345)}, {}},
      {"1E12345", 8, {}, {Error("Completion of computation impossible.")}},
      {"5 C2", 8, {Num(5)}, {Error("Data line contains C, K, or M."), "        * Check for misspelled command name."}},
      {"K2 7", 9, {Con(2), Num(7)}, {}},
      {"C2", 11, {}, {Error("Data line contains C, K, or M."), "        * Check for misspelled command name."}},
      // A star in single quotes is the missing value in any mode.
      {"PRINT '*' C1", 0, {Num(kMissing), Col(1)}, {}},
  });
  // Without the data modes 1E5 is two numbers, and the 1 stands next to a letter.
  Reset();
  Free("PRINT 1E5");
  EXPECT_EQ(ArgList(), (Args{Num(1), Num(5)}));
  EXPECT_EQ(Printed(), Lines{Note("Number 0 or 1 next to letter. Was letter intended?")});
  Reset();
  Free("READ 1.5E2 1.5E 2", 8);
  EXPECT_EQ(mParsedCommand().ExponentCount, 2);
}

TEST_F(FreeGrammar, ColumnsNamedThroughConstants) {
  mSetConstValue(2, 7.0);
  mSetConstValue(3, 4.0);
  Free("PRINT CK2 MK3 C1-CK2");
  EXPECT_EQ(ArgList(), (Args{Col(7), Mat(4), Col(1), Col(2), Col(3), Col(4), Col(5), Col(6), Col(7)}));
  Reset();
  Free("PRINT CK5");  // K5 was never set
  EXPECT_EQ(ArgList(), Args{});
  EXPECT_EQ(Printed(), Lines{Error("Undefined constant.")});
}

TEST_F(FreeGrammar, LookAlikeWarnings) {
  RunCases({
      {"PRINT O1", 0, {Num(1)},
       {Note("Letter O or I next to number. Was number intended?"),
        Note("Number 0 or 1 next to letter. Was letter intended?")}},
      {"PRINT X0", 0, {Num(0)}, {Note("Number 0 or 1 next to letter. Was letter intended?")}},
      {"PRINT C1L", 0, {Col(1)}, {Note("Letter O or I next to number. Was number intended?")}},
      {"PRINT X10 C1", 0, {Num(10), Col(1)}, {}},
  });
}

TEST_F(FreeGrammar, GroupsPerLine) {
  RunCases({
      {"PRINT (C1 C2) C3 (C4)", 0, {Col(1, 1), Col(2, 1), Col(3), Col(4, 2)}, {}},
      {"PRINT (C1-C2) K1", 0, {Col(1, 1), Col(2, 1), Con(1)}, {}},
      {"PRINT (C1 (C2))", 0, {Col(1, -1), Col(2, -1)}, {}},
      {"PRINT (C1 C2", 0, {Col(1, -1), Col(2, -1)}, {}},
      {"PRINT C1) C2", 0, {Col(1, -1), Col(2, -1)}, {}},
  });
  // A continuation line starts its groups afresh.
  Reset();
  Free("PRINT (C1) (C2) &");
  INT4 wordBlank = 0;
  INT4 position = SetLine("(C3)", 2, wordBlank);
  const INT4 second = 2;
  PARSELINE(position, second, wordBlank, Work(), Work());
  EXPECT_EQ(ArgList(), (Args{Col(1, 1), Col(2, 2), Col(3, 1)}));
}

TEST_F(FreeGrammar, QuotedNamesAndFileNames) {
  Name(VT_COL, 1, "Height");
  Name(VT_COL, 3, "Width");
  RunCases({
      {"PRINT 'Height'", 0, {Col(1)}, {}},
      {"PRINT 'Height'-'Width' K1", 0, {Col(1), Col(2), Col(3), Con(1)}, {}},
      {"READ C1 'data file.dat'", 0, {Col(1)}, {Error("Undefined name or improper use of quote.")}},
      {"PRINT ''", 0, {}, {Error("Illegal argument.")}},
      {"PRINT ' Height'", 0, {}, {Error("Leading or trailing blanks within quotes.")}},
      {"PRINT 'Height", 0, {}, {Error("Missing or stray quote."), "        * Name or file may be ignored."}},
      {"NOJO 'x", 0, {}, {Note("Unnecessary arguments.")}},
      {"NOOU 'old.lis'", 0, {}, {Note("Unnecessary arguments.")}},
      {"PRINT '" + std::string(32, 'a') + "'", 0, {}, {Error("Invalid name.")}},
      // A file command whose first quoted argument names a variable.
      {"SAVE 'Height'", 0, {Col(1)}, {Error("Use a filename which does not match a variable name.")}},
  });
  // The quoted text becomes the file name, the next argument follows.
  Reset();
  Free("READ 'data file.dat' C1");
  EXPECT_EQ(ArgList(), Args{Col(1)});
  EXPECT_EQ(mParsedCommand().FileNameGiven, 1);
  EXPECT_EQ(FileName(), "data file.dat");
  // A file command takes a name of any length up to 260; a longer one is refused.
  Reset();
  const std::string path(200, 'p');
  Free("TYPE '" + path + "'");
  EXPECT_EQ(FileName(), path);
  EXPECT_EQ(Printed(), Lines{});
  Reset();
  Free("TYPE '" + std::string(261, 'p') + "'");
  EXPECT_EQ(mParsedCommand().FileNameGiven, 0);
  EXPECT_EQ(Printed(), Lines{Error("Pathname length exceeds 260.")});
  // A second file name on one command.
  Reset();
  Free("RETR 'a.qvx' 'b.qvx'");
  EXPECT_EQ(FileName(), "a.qvx");
  EXPECT_EQ(Printed(), Lines{Error("Undefined name or improper use of quote.")});
}

TEST_F(FreeGrammar, TextsInDoubleQuotes) {
  Free("PRINT \"hello world\" C1 \"\" \"a\"\"b\"");
  const Args args = ArgList();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0].kind, 1);
  EXPECT_EQ(args[0].value, kTextValue);
  EXPECT_EQ(TextAt(args[0].ref), "hello world");
  EXPECT_EQ(args[1], Col(1));
  EXPECT_EQ(TextAt(args[2].ref), " ");     // an empty text is kept as one blank
  EXPECT_EQ(TextAt(args[3].ref), "a\"\"b");  // doubled quotes stay as written
  EXPECT_EQ(mParsedCommand().TokenKind, 1);
  EXPECT_EQ(mParsedCommand().TokenValue, args[3].ref);

  std::string long81(83, 't');  // 81 characters between the quotes
  long81.front() = long81.back() = '"';
  Reset();
  Free("PRINT " + long81);
  EXPECT_EQ(ArgList(), Args{});
  EXPECT_EQ(Printed(), Lines{Error("Text data values limited to 80 characters.")});
  Reset();
  Free("WRITE " + long81);
  ASSERT_EQ(mParsedCommand().ArgCount, 1);
  EXPECT_EQ(TextAt(mParsedCommand().ArgRef[0]), std::string(81, 't'));
  Reset();
  Free("PRINT C1 \"open");
  EXPECT_EQ(ArgList(), Args{Col(1)});
  EXPECT_EQ(Printed(), Lines{Error("Undefined name or improper use of quote.")});
}

TEST_F(FreeGrammar, ArgumentLimit) {
  const std::string full = "This version of Quorvex only accepts 1000 arguments.";
  Free("PRINT C1-C999 K1");
  EXPECT_EQ(mParsedCommand().ArgCount, 1000);
  EXPECT_EQ(ArgList().back(), Con(1));
  for (const char* extra : {" K1", " \"x\"", " '*'"}) {
    Reset();
    Free(std::string("PRINT C1-C1000") + extra);
    EXPECT_EQ(mParsedCommand().ArgCount, 1000) << extra;
    EXPECT_EQ(Printed(), Lines{Error(full)}) << extra;
  }
  Reset();
  Free("PRINT K1 C1-C1000");
  EXPECT_EQ(mParsedCommand().ArgCount, 2);  // the range is refused whole
  EXPECT_EQ(Printed(), Lines{Error(full)});
}

TEST_F(FreeGrammar, TextColumnsRefused) {
  mSetRCTextWidth(VT_COL, 2, 8);
  Free("PRINT C1 C2");
  EXPECT_EQ(mParsedCommand().CommandState, 0);
  EXPECT_EQ(Printed(), Lines{});
  Reset();
  mParsedCommand().TextColumnsAccepted = 0;
  Free("PRINT C1 C2");
  EXPECT_EQ(mParsedCommand().CommandState, -1);
  EXPECT_EQ(Printed(), (Lines{Error("Command cannot overwrite text columns"),
                              "        * or does not accept text data as input."}));
  // The arguments after a subcommand keyword are not checked.
  Reset();
  mParsedCommand().TextColumnsAccepted = 0;
  Free("BY C2", 3);
  EXPECT_EQ(mParsedCommand().CommandState, 0);
  EXPECT_EQ(ArgList(), Args{Col(2)});
}

TEST_F(FreeGrammar, FileNameWithoutQuotesNote) {
  const Lines note = {"* NOTE  * Check for filename with no quotes"};
  struct NoteCase {
    const char* line;
    bool noted;
  } cases[] = {
      {"SAVE myfile", true}, {"EXEC run.mtb 2", false}, {"SAVE ;", false}, {"SAVE &", false},
      {"SAVE 'x.qvx'", false}, {"SAVE", false},        {"PRINT myfile", false},
  };
  for (const NoteCase& c : cases) {
    Reset();
    Free(c.line);
    EXPECT_EQ(Printed(), c.noted ? note : Lines{}) << c.line;
  }
}

}  // namespace free_grammar_test
