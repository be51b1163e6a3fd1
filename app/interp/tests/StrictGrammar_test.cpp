// The strict argument grammar: tokens and the argument list, sequences, ranges,
// names without quotes, quoted texts with doubled quotes, the errors printed at
// once and those printed after the command, function constructs and continuation
// lines. Expected lists are worked out by hand from the grammar's rules.
#include <gtest/gtest.h>

#include <string>

#include "grammar_test_support.h"
#include "interp/StrictGrammar.h"
#include "output_test_support.h"
#include "interp/TranscriptHost.h"
#include "interp/ReaderState.h"

namespace strict_grammar_test {

using namespace grammartest;

// One command line with what it must give. A refused line still lists in args the arguments taken
// before the error, so an empty args means that nothing was kept.
struct Case {
  std::string line;
  Args args;
  Lines printed;  // lines printed at once, then the messages after the command
};

// The parser's results live in shared state that mParsedCommand() reaches, so a test that runs
// several lines calls Reset between them. Names and stored constants set before RunCases must
// outlast its Reset calls, since the cases look them up.
class StrictGrammar : public GrammarTest {
 protected:
  // Lays the line down and parses its whole argument list. It does not reset first, so a caller
  // can set fields such as InputWidth between Reset and this call. Mode 0 is used for lines that
  // begin with a command word, 8 for lines of data.
  static void Strict(const std::string& line, INT4 mode = 0) {
    INT4 wordBlank = 0;
    SetLine(line, mode, wordBlank);
    STRICTLINE(Work(), Work());
  }
  static void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      Reset();
      Strict(c.line);
      // EXPECT rather than ASSERT, so one failing line does not hide the results of those after
      // it.
      EXPECT_EQ(ArgList(), c.args) << c.line;
      EXPECT_EQ(Printed(), c.printed) << c.line;
    }
  }
};

// Sets the input list separator for the life of the object.
class SeparatorScope {
 public:
  // The member is initialised before the body runs, so saved_ holds the separator from before the
  // change.
  explicit SeparatorScope(char c) : saved_(mGetInputListSeparator()) { mSetInputListSeparator(c); }
  ~SeparatorScope() { mSetInputListSeparator(saved_); }

 private:
  char saved_;
};

TEST_F(StrictGrammar, Sequences) {
  mSetConstValue(1, 2.0);
  mSetConstValue(2, 5.0);
  // K3 gets the value that 1:K3 is then refused for as missing data. K9 is left unset for the
  // undefined case.
  mSetConstValue(3, 1.23456E+30);
  // A sequence stops at the last value that does not pass its end: 10:1/4 gives 10, 6 and 2,
  // because the next value, -2, lies beyond 1. When the rest of the construct is refused, the
  // start stays as the only argument. 1:1001 would need 1001 values, one more than the limit of
  // 1000.
  RunCases({
      {"SET 1:10", {Num(1), Num(2), Num(3), Num(4), Num(5), Num(6), Num(7), Num(8), Num(9), Num(10)}, {}},
      {"SET 1:10/3", {Num(1), Num(4), Num(7), Num(10)}, {}},
      {"SET 10:1/4", {Num(10), Num(6), Num(2)}, {}},
      {"SET 10:1/-4", {Num(10), Num(6), Num(2)}, {}},  // the increment's magnitude
      {"SET 0:1/0.25", {Num(0), Num(0.25), Num(0.5), Num(0.75), Num(1)}, {}},
      // A stored-constant start becomes a number.
      {"SET K1:K2", {Num(2), Num(3), Num(4), Num(5)}, {}},
      {"SET 1:2/0", {Num(1)}, {Error("Increment specified is too small.")}},
      {"SET 1:C2", {Num(1)}, {Error("Argument is a column, but a constant was expected.")}},
      {"SET 1:K3", {Num(1)}, {Error("Improper use of missing data"),
                               "        * or missing data not implemented in this command."}},
      {"SET 1:K9", {Num(1)}, {Error("Undefined constant.")}},
      {"SET 1:'x'", {Num(1)}, {Error("Expecting numeric data.")}},
      {"SET 1:", {Num(1)}, {Error("Missing end in start:end construct.")}},
      {"SET 1:5/", {Num(1)}, {Error("Missing increment in start:end/increment construct.")}},
      {"SET 1:1001", {Num(1)}, {Error("This version of Quorvex only accepts 1000 arguments.")}},
  });
}

TEST_F(StrictGrammar, RangesNamesAndSeparators) {
  Name(VT_COL, 1, "Height");
  Name(VT_COL, 2, "Weight");
  // Read by CK5 below: K5 holds 7, so the token means column 7. K6 is not set, so CK6 is refused.
  mSetConstValue(5, 7.0);
  RunCases({
      {"PRINT C1-C4", {Col(1), Col(2), Col(3), Col(4)}, {}},
      {"PRINT C4 - C2 K1", {Col(4), Col(3), Col(2), Con(1)}, {}},
      {"PRINT C1 - K2", {Col(1)}, {Error("Invalid (thru) construction.")}},
      {"PRINT Height weight 'Height'", {Col(1), Col(2), Col(1)}, {}},
      {"PRINT Height-C3", {Col(1), Col(2), Col(3)}, {}},
      {"PRINT c005 CK5 m2", {Col(5), Col(7), Mat(2)}, {}},
      {"PRINT C0", {}, {Error("Illegal column number.")}},
      {"PRINT K1001", {}, {Error("Invalid stored constant number.")}},
      {"PRINT M101", {}, {Error("Illegal matrix number.")}},
      {"PRINT CK6", {}, {Error("Undefined constant.")}},
      {"PRINT C1 PRINT", {Col(1)}, {Error("Unrecognized variable name.")}},
      {"PRINT C1 , C2", {Col(1)}, {Error("Extra text is not allowed.")}},
      {"PRINT C1, C2", {}, {Error("Invalid name.")}},
      {"PRINT C1 C2!", {Col(1)}, {Error("Invalid name.")}},
      {"PRINT " + std::string(32, 'h'), {}, {Error("Invalid name.")}},
      {"PRINT 'Height'x", {}, {Error("Undefined name or improper use of quote.")}},
      {"PRINT 'Height'-'Weight'", {Col(1), Col(2)}, {}},
      // A final ";" or "." ends the line.
      {"PRINT C1 C2;", {Col(1), Col(2)}, {}},
      {"PRINT C1 -2.5.", {Col(1), Num(-2.5)}, {}},
  });
  // The same "C1, C2" was refused above, before the comma became the separator.
  SeparatorScope comma(',');
  RunCases({{"PRINT C1, C2,K1", {Col(1), Col(2), Con(1)}, {}}});
}

TEST_F(StrictGrammar, QuotedTexts) {
  // Without the C++ escapes the quoted parts are 'it''s', "it""s", '*' and "Height". A doubled
  // quote inside a text stands for one, and a star in single quotes is the missing value, not a
  // text.
  Strict("PRINT 'it''s' \"it\"\"s\" '*' \"Height\"");
  const Args args = ArgList();
  // ASSERT, because the checks below index args up to 3.
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0].kind, 1);
  EXPECT_EQ(args[0].value, kTextValue);
  EXPECT_EQ(TextAt(args[0].ref), "it's");
  EXPECT_EQ(TextAt(args[1].ref), "it\"s");
  EXPECT_EQ(args[2], Num(kMissing));
  EXPECT_EQ(TextAt(args[3].ref), "Height");  // double quotes never name a variable

  // A "#" inside quotes starts no comment: the line's end is found again.
  Reset();
  Strict("PRINT 'a#b' C2  # note");
  ASSERT_EQ(mParsedCommand().ArgCount, 2);
  EXPECT_EQ(TextAt(mParsedCommand().ArgRef[0]), "a#b");
  EXPECT_EQ(ArgList()[1], Col(2));

  RunCases({{"PRINT 'open", {}, {Error("Missing or stray quote.")}}});
  // A text may have 260 characters (on a line widened to hold them), not 261.
  Reset();
  // The longer line below takes 269 characters (7 before the text, 261 in it and the closing
  // quote), well inside 512, so its refusal comes from the limit on the text and not from the
  // line's width.
  mParsedCommand().InputWidth = 512;
  Strict("PRINT '" + std::string(260, 'q') + "'");
  ASSERT_EQ(mParsedCommand().ArgCount, 1);
  EXPECT_EQ(TextAt(mParsedCommand().ArgRef[0]), std::string(260, 'q'));
  Reset();
  mParsedCommand().InputWidth = 512;
  Strict("PRINT '" + std::string(261, 'q') + "'");
  EXPECT_EQ(mParsedCommand().ArgCount, 0);
  EXPECT_EQ(Printed(), Lines{Error("Too many characters in text constant.")});
  // A text cannot start a sequence.
  Reset();
  Strict("SET 'x' : 5");
  EXPECT_EQ(Printed(), Lines{Error("Expecting numeric data.")});
}

TEST_F(StrictGrammar, DataLinesAndTextColumns) {
  Reset();
  // With mode 8 the first token is already an argument, not a command word. Each star of "**"
  // gives its own missing value, so the list has six entries, and only the adjacent pair brings
  // the note.
  Strict("1 * 3 ** 5", 8);
  EXPECT_EQ(ArgList(), (Args{Num(1), Num(kMissing), Num(3), Num(kMissing), Num(kMissing), Num(5)}));
  EXPECT_EQ(Printed(), Lines{Note("Adjacent stars on data line.")});

  // A text width makes C2 a text column, which the command below is set not to accept.
  mSetRCTextWidth(VT_COL, 2, 8);
  Reset();
  mParsedCommand().TextColumnsAccepted = 0;
  Strict("PRINT C1 C2");
  EXPECT_EQ(mParsedCommand().CommandState, -1);
  EXPECT_EQ(Printed(), (Lines{Error("Command cannot overwrite text columns"),
                              "        * or does not accept text data as input."}));
}

TEST_F(StrictGrammar, StartOfTheLine) {
  INT4 wordBlank = 0;
  SetLine("  PRINT C1", 0, wordBlank);
  STRICTSTART();
  // The cursor counts from 1 and rests just after the command word: two blanks and the five
  // letters of PRINT put it at 8. After STOP it is 5, one past the end of the line, and on a data
  // line it stays at 1.
  EXPECT_EQ(mParsedCommand().StrictCursor, 8);
  EXPECT_EQ(mParsedCommand().StrictLines, 1);
  SetLine("STOP", 0, wordBlank);
  STRICTSTART();
  EXPECT_EQ(mParsedCommand().StrictCursor, 5);
  SetLine("1 2 3", 8, wordBlank);
  STRICTSTART();
  EXPECT_EQ(mParsedCommand().StrictCursor, 1);
}

// Case does not matter in a function name, and an operator, a blank or the line's end may follow
// the closing parenthesis, but a letter may not.
TEST_F(StrictGrammar, FunctionConstructs) {
  struct FunctionCase {
    const char* line;
    INT4 function;  // 0: refused
    Lines printed;
  } cases[] = {
      {"MEAN(C3)", 2, {}},
      {"n(C3)*C1", 9, {}},
      {"NMISS(C3) ", 10, {}},
      {"MEAN(K3)", 0, {Error("Argument is a constant, but a column was expected.")}},
      {"MEAN(C3", 0, {Error("Invalid function( C ) construct.")}},
      {"MEAN(C3)X", 0, {Error("Invalid function( C ) construct.")}},
      {"FOO(C1)", 0, {Error("Function name not found.")}},
  };
  for (const FunctionCase& c : cases) {
    Reset();
    mParsedCommand().FunctionsAllowed = 1;
    INT4 wordBlank = 0;
    SetLine(c.line, 9, wordBlank);
    // Placed by hand because STRICTSTART is not called here; a single STRICTNEXT must then take in
    // the whole construct.
    mParsedCommand().StrictCursor = 1;
    INT4 cls = 0, sub = 0, continued = 0;
    char ch = ' ';
    STRICTNEXT(cls, sub, ch, continued, Work(), Work());
    if (c.function) {
      EXPECT_EQ(sub, kTokenFunction) << c.line;
      EXPECT_EQ(mParsedCommand().TokenKind, c.function) << c.line;
      // The token's value is the number of the column in the parentheses, 3 for C3.
      EXPECT_EQ(mParsedCommand().TokenValue, 3.0) << c.line;
    } else {
      EXPECT_LT(mParsedCommand().TokenKind, 0) << c.line;
    }
    EXPECT_EQ(Printed(), c.printed) << c.line;
  }
}

TEST_F(StrictGrammar, PeekPutsTheTokenBack) {
  INT4 wordBlank = 0;
  SetLine("PRINT C1 5", 0, wordBlank);
  STRICTSTART();
  // 42 and 4.5 are marks that the peek must leave in place. The token it finds, C1, comes back
  // through kind and value instead, and the cursor stays at 6, just after PRINT.
  mParsedCommand().TokenKind = 42;
  mParsedCommand().TokenValue = 4.5;
  INT4 cls = 0, sub = 0, continued = 0, kind = 0;
  char ch = ' ';
  double value = 0.0;
  STRICTPEEK(cls, sub, ch, continued, kind, value, Work(), Work());
  EXPECT_EQ(sub, kTokenVariable);
  EXPECT_EQ(kind, VT_COL);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(mParsedCommand().StrictCursor, 6);
  EXPECT_EQ(mParsedCommand().TokenKind, 42);
  EXPECT_EQ(mParsedCommand().TokenValue, 4.5);
}

// Asking for a line after the typed ones ran out fails the test instead of waiting.
struct Exhausted {};
// The exception travels up to EXPECT_NO_THROW, which records a failure and lets the test go on.
void ThrowExhausted() { throw Exhausted{}; }

TEST_F(StrictGrammar, ContinuationLines) {
  outtest::TypedLines typed({"   C3 C4"});
  mTranscriptHost().SetExhaustedHandler(&ThrowExhausted);
  // The closing "&" asks for one more line. That line has no command word, and its columns join
  // the same list.
  EXPECT_NO_THROW(Strict("PRINT C1 C2 &"));
  EXPECT_EQ(ArgList(), (Args{Col(1), Col(2), Col(3), Col(4)}));
  EXPECT_EQ(mParsedCommand().StrictLines, 2);
  // The keyboard input has ended when the next line is wanted: the list stays.
  Reset();
  // The one typed line was used up above, so any request for another would reach the throwing
  // handler. The "++" must therefore end the list without asking.
  mReaderState().EndOfInput = 2;
  EXPECT_NO_THROW(Strict("PRINT C1 ++"));
  EXPECT_EQ(ArgList(), Args{Col(1)});
  // The handler belongs to the host and not to this test, so it is taken off before other tests
  // run. The checks above are all EXPECT ones, which do not leave the test before this line.
  mTranscriptHost().SetExhaustedHandler(nullptr);
}

}  // namespace strict_grammar_test
