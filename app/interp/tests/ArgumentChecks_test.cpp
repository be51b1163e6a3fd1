// Argument checks of the command parse routines: each routine with a good argument
// list and with bad ones, the message number recorded (severity 4) and its text as
// the message printer shows it after the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/tests/session_work_area_test_support.h"
#include "interp/DataReadState.h"
#include "interp/ArgumentChecks.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

using worktest::kMissing;

struct Arg {
  INT4 kind;  // 1 value, 2 stored constant, 3 column, 4 matrix
  double value;  // the value of a kind-1 argument, else the variable number
};

class ArgumentChecksTest : public worktest::SessionWorkAreaTest {
 protected:
  static void SetArgs(const std::vector<Arg>& args) {
    std::vector<TestArg> list;
    for (const Arg& a : args) list.push_back({a.kind, static_cast<INT4>(a.value), a.value});
    SetArguments(list);
  }

  // The message printed after the command for the one error recorded ("" when no
  // message was recorded), and the record cleared for the next case.
  static std::string Printed() {
    const bool recorded = mErrorState().ERNUM[0] != 0;
    ERFLUSH();
    const std::vector<std::string> lines = mSessionTranscript();
    ClearErrors();
    return recorded && lines.size() >= 2 ? lines[1] : std::string();
  }
};

const std::string kNotInteger = "* ERROR * Constant must be an integer.";

TEST_F(ArgumentChecksTest, IntegerArguments) {
  mSetConstValue(5, 12.0);
  struct Case {
    Arg arg;
    INT4 expected;
    std::string message;
  } cases[] = {
      {{1, 7.0}, 7, ""},
      {{1, 2.995}, 3, ""},
      {{1, -2.999}, -3, ""},
      {{1, 2147000000.0}, 2147000000, ""},
      {{2, 5}, 12, ""},
      {{1, 2.98}, 0, kNotInteger},
      {{1, -2.5}, 0, kNotInteger},  // rounds away from zero to -3, 0.5 away
      {{1, 2147000000.5}, 0, "* ERROR * One or more arguments too large."},
      {{1, -2147000000.5}, 0, "* ERROR * One or more arguments too small."},
      {{1, -kMissing}, 0, "* ERROR * One or more arguments too small."},  // a text argument
      {{1, kMissing}, 0, "* ERROR * Improper use of missing data"},
      {{2, 6}, 0, "* ERROR * Undefined constant."},
      {{3, 4}, 0, "* ERROR * Argument is a column, but a constant was expected."},
      {{4, 1}, 0, "* ERROR * Argument is a column, but a constant was expected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg.value);
    SetArgs({c.arg});
    EXPECT_EQ(ARGINT(1, Work()), c.expected);
    if (!c.message.empty()) {
      EXPECT_EQ(mErrorState().ERSEV[0], 4);
    }
    EXPECT_EQ(Printed(), c.message);
  }
}

TEST_F(ArgumentChecksTest, RealArguments) {
  mSetConstValue(3, -4.25);
  SetArgs({{1, 2.5}, {2, 3}, {1, -kMissing}, {2, 998}});
  EXPECT_EQ(ARGREAL(1, Work()), 2.5);
  EXPECT_EQ(ARGREAL(2, Work()), -4.25);
  EXPECT_EQ(ARGREAL(3, Work()), -kMissing);  // a text argument's value
  EXPECT_EQ(ARGREAL(4, Work()), kMissing);   // K998 is the missing value
  EXPECT_EQ(Printed(), "");

  // Beyond the argument list: "too few arguments", naming the argument count.
  EXPECT_EQ(ARGREAL(5, Work()), 0.0);
  EXPECT_EQ(Printed(), "* ERROR * 4 is too few arguments.");
  EXPECT_EQ(ARGREAL(0, Work()), 0.0);
  EXPECT_EQ(Printed(), "* ERROR * 4 is too few arguments.");
}

// The kit's number of an argument is its value however it came: the number typed or
// what the stored constant holds (not the constant's number, the slot's word), read
// without recording anything; the slot keeps the variable number for moving the
// argument.
TEST_F(ArgumentChecksTest, NumberOfAnArgumentTypedOrStored) {
  mSetConstValue(31, 10.0);
  mSetConstValue(32, 0.5);
  SetArgs({{1, 10.0}, {2, 31}, {2, 32}, {2, 7}, {1, -kMissing}, {2, 998}, {3, 4}, {4, 2}});
  const double unset = GETUNSET();
  const double expected[] = {10.0, 10.0, 0.5, unset, -kMissing, kMissing, kMissing, kMissing};
  for (INT4 n = 1; n <= 8; ++n) EXPECT_EQ(mArgNumber(n), expected[n - 1]) << n;
  EXPECT_EQ(mArgTypedOrVariableNumber(2), 31.0);
  EXPECT_EQ(mArgTypedOrVariableNumber(7), 4.0);
  EXPECT_EQ(mErrorState().ERNUM[0], 0);  // an unset constant is ARGREAL's to refuse
  EXPECT_EQ(mArgNumber(0), kMissing);
  EXPECT_EQ(mArgNumber(ArgLimit + 1), kMissing);
  // ARGREAL reads the same values, and refuses the unset constant.
  EXPECT_EQ(ARGREAL(3, Work()), 0.5);
  EXPECT_EQ(ARGREAL(4, Work()), 0.0);
  EXPECT_EQ(Printed(), "* ERROR * Undefined constant.");
}

// An unset constant is reported only while no severity-4 error has been counted for
// the command; the result is 0 either way.
TEST_F(ArgumentChecksTest, UnsetConstantAfterASevereError) {
  SetArgs({{2, 7}});
  REPERR(5, 4);
  EXPECT_EQ(ARGREAL(1, Work()), 0.0);
  EXPECT_EQ(mErrorState().ERNUM[0], 5);
  EXPECT_EQ(mErrorState().ERNUM[1], 0);

  ClearErrors();
  REPERR(31, 2);  // a note does not count
  EXPECT_EQ(ARGREAL(1, Work()), 0.0);
  EXPECT_EQ(mErrorState().ERNUM[1], 52);
}

TEST_F(ArgumentChecksTest, ColumnArguments) {
  SetArgs({{3, 1}, {2, 4}});
  ARGCOL(1);
  EXPECT_EQ(Printed(), "");
  ARGCOL(2);
  EXPECT_EQ(Printed(), "* ERROR * Argument is a constant, but a column was expected.");
  ARGCOL(3);
  EXPECT_EQ(Printed(), "* ERROR * 2 is an illegal number of arguments.");

  struct Case {
    std::vector<Arg> args;
    INT4 fewest, most;
    std::string message;
  } cases[] = {
      {{{3, 1}, {3, 2}}, 1, 3, ""},
      {{{3, 1}, {3, 2}, {3, 3}}, 3, 3, ""},
      {{}, 1, 3, "* ERROR * 0 is too few arguments."},
      {{{3, 1}, {3, 2}, {3, 3}, {3, 4}}, 1, 3, "* ERROR * 4 is an illegal number of arguments."},
      {{{3, 1}, {4, 2}, {2, 3}}, 1, 3, "* ERROR * Argument is a constant, but a column was expected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetArgs(c.args);
    ARGCOLS(c.fewest, c.most);
    EXPECT_EQ(Printed(), c.message);
  }
}

TEST_F(ArgumentChecksTest, ColumnsOfOneLength) {
  MakeColumn(1, {1, 2, 3, 4, 5});
  MakeColumn(2, {6, 7, 8, 9, 10});
  MakeColumn(3, {1, 2, 3});
  struct Case {
    std::vector<INT4> columns;
    INT4 length;
    std::string message;
  } cases[] = {
      {{1, 2}, 5, ""},
      {{1, 2, 3}, 5, "* ERROR * Column lengths not equal."},
      {{1, 4}, 5, "* ERROR * No data in column."},  // C4 has no rows; the length is already 5
      {{4, 1}, 0, "* ERROR * No data in column."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    INT4 length = -1;
    ARGSAMELEN(length, static_cast<INT4>(c.columns.size()), c.columns.data());
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(Printed(), c.message);
  }

  // Nothing is done while errors are pending.
  REPERR(5, 4);
  INT4 length = -1;
  const INT4 columns[] = {1, 3};
  ARGSAMELEN(length, 2, columns);
  EXPECT_EQ(length, -1);
  EXPECT_EQ(mErrorState().ERNUM[1], 0);

  // No columns at all is an internal error.
  ClearErrors();
  ARGSAMELEN(length, 0, columns);
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], "* ASSERTION FAILED IN MODULE FREEREAD AT LINE 387100");
}

// RDNUMS reads a data-line field as FREENUMS does, a bad field being an error.
TEST_F(ArgumentChecksTest, NumbersOfADataLine) {
  ParsedCommand& command = mParsedCommand();
  const std::string line = "  2.5  1x";
  std::copy(line.begin(), line.end(), command.InputLine.begin());
  command.InputEnd = static_cast<INT4>(line.size());
  INT4 errors = 0;
  RDNUMS(1, 5, 0, 1, 1, errors, Work(), Work());
  EXPECT_EQ(command.TokenKind, 1);
  EXPECT_EQ(command.TokenValue, 2.5);
  RDNUMS(6, 9, 0, 1, 1, errors, Work(), Work());
  EXPECT_EQ(command.TokenKind, -1);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(mDataReadState().NumErrorCount, 1);
}

}  // namespace
