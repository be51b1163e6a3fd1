// Command arguments: where their values are, text arguments (literal texts kept in
// the work area and stored constants holding texts), missing and date/time
// arguments, and the matrix requirement.
#include "interp/CommandArguments.h"
#include "qvxmessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interp/tests/session_work_area_test_support.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

namespace command_arguments_test {

using worktest::kMissing;

// One argument as the interpreter leaves it: kind code, reference, and the value in
// its argument value slot.
struct Arg {
  INT4 kind;
  INT4 ref;
  double slot;
};

class CommandArgumentsTest : public worktest::SessionWorkAreaTest {
 protected:
  static void SetArgs(const std::vector<Arg>& args) {
    std::vector<TestArg> list;
    for (const Arg& a : args) list.push_back({a.kind, a.ref, a.slot});
    SetArguments(list);
  }
  // A literal text kept in the work area as the reader keeps it: its length as a
  // double in word r, its characters packed eight to a word from word r + 1.
  static INT4 Keep(const std::string& text) {
    const INT4 words = static_cast<INT4>(text.size() + 7) / 8;
    INT4 r = 0;
    WRKGET(words + 1, kWorkWords, r, Work());
    Work().SetWord(r, static_cast<double>(text.size()));
    std::string packed = text + std::string(static_cast<size_t>(words) * 8 - text.size(), ' ');
    std::memcpy(Work().WordChars(r + 1), packed.data(), packed.size());
    return r;
  }
  static Arg Text(const std::string& text) { return Arg{1, Keep(text), -kMissing}; }
  static Arg Number(double value) { return Arg{1, 1, value}; }
  static Arg Var(INT4 kind, INT4 number) { return Arg{kind, number, static_cast<double>(number)}; }

  // KTXGET / KTXTXT into a field of `length` characters followed by a sentinel.
  static std::string Get(bool capped, INT4 r, INT4 length, INT4& got) {
    std::string field(static_cast<size_t>(length) + 1, '#');
    if (capped) {
      KTXGET(r, length, FSTRING{field.data(), length}, got, Work());
    } else {
      KTXTXT(r, length, FSTRING{field.data(), length}, got, Work());
    }
    EXPECT_EQ(field.back(), '#');
    return field.substr(0, static_cast<size_t>(length));
  }
};

TEST_F(CommandArgumentsTest, TextArgumentsAreLiteralsOrConstantsHoldingText) {
  mSetConstText(7, "abcde");
  mSetConstValue(3, 4.0);
  MakeColumn(2, {1.0});
  SetArgs({Text("hello"), Var(VT_CONST, 7), Number(2.5), Var(VT_CONST, 3), Var(VT_COL, 2), Var(VT_MAT, 1)});
  const INT4 r = mParsedCommand().ArgRef[0];

  struct Case {
    INT4 i, istext, ref;
  } cases[] = {{1, 1, r}, {2, 1, -7}, {3, 0, 0}, {4, 0, 0}, {5, -1, 0}, {6, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ISTXARG(c.i, Work()), c.istext) << c.i;
    EXPECT_EQ(TXARGREF(c.i, Work()), c.ref) << c.i;
  }
  EXPECT_GT(r, 0);
  EXPECT_EQ(TXARGLEN(r, Work()), 5);
  EXPECT_EQ(TXARGLEN(-7, Work()), 5);

  INT4 got = -1;
  EXPECT_EQ(Get(true, r, 10, got), "hello     ");
  EXPECT_EQ(got, 5);
  EXPECT_EQ(Get(true, -7, 10, got), "abcde     ");
  EXPECT_EQ(got, 5);
  EXPECT_EQ(Get(false, -7, 3, got), "abc");
  EXPECT_EQ(got, 3);
  EXPECT_EQ(Get(false, r, 3, got), "hel");
  EXPECT_EQ(got, 3);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(CommandArgumentsTest, TextsAreHandledUpTo80Characters) {
  std::string text;
  for (int k = 0; k < 100; ++k) text.push_back(static_cast<char>('a' + k % 26));
  SetArgs({Text(text)});
  const INT4 r = TXARGREF(1, Work());
  EXPECT_EQ(TXARGLEN(r, Work()), 100);
  EXPECT_EQ(TXARGL80(r, Work()), 80);
  INT4 got = 0;
  EXPECT_EQ(Get(true, r, 120, got), text.substr(0, 80) + std::string(40, ' '));
  EXPECT_EQ(got, 80);
  EXPECT_EQ(Get(false, r, 120, got), text + std::string(20, ' '));
  EXPECT_EQ(got, 100);
}

TEST_F(CommandArgumentsTest, NoTextReferenceIsAnInternalCheck) {
  EXPECT_EQ(TXARGLEN(0, Work()), 0);
  ExpectBookCheck("392900");
  ClearErrors();
  INT4 got = 9;
  EXPECT_EQ(Get(false, 0, 6, got), "      ");
  EXPECT_EQ(got, 0);
  ExpectBookCheck("390000");
}

TEST_F(CommandArgumentsTest, MissingArguments) {
  mSetConstValue(4, kMissing);
  mSetConstValue(5, 1.0);
  mSetConstText(6, "   ");
  SetArgs({Number(kMissing), Number(3.0), Number(2.0E30), Var(VT_CONST, 4), Var(VT_CONST, 5), Text("   "), Text(""),
           Text(" a "), Var(VT_CONST, 6), Var(VT_CONST, 998)});
  const INT4 missing[] = {1, 0, 1, 1, 0, 1, 1, 0, 1, 1};  // K998 reads as the missing value
  for (INT4 i = 1; i <= 10; ++i) EXPECT_EQ(ARGMIS(i, Work()), missing[i - 1]) << i;
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(CommandArgumentsTest, MissingTestOfAVariableIsAnInternalCheck) {
  MakeColumn(1, {1.0});
  SetArgs({Var(VT_COL, 1)});
  ARGMIS(1, Work());
  ExpectBookCheck("351700");
}

TEST_F(CommandArgumentsTest, DateTimeArguments) {
  mSetConstText(8, "1/1/2000");
  MakeColumn(1, {1.0});
  SetArgs({Text("1/1/2000"), Var(VT_CONST, 8), Text("hello"), Number(36526.0), Var(VT_COL, 1)});
  struct Case {
    INT4 i, result;
    double value;
  } cases[] = {
      {1, 1, 36526.0},  // 1 January 2000: 36526 days after 30 December 1899 (either day order)
      {2, 1, 36526.0},
      {3, 0, -1.0},
      {4, 0, -1.0},  // a number is no date/time text
      {5, 0, -1.0},
  };
  for (const Case& c : cases) {
    double value = -1.0;
    EXPECT_EQ(ARGDAT(c.i, value, Work()), c.result) << c.i;
    if (c.result == 1) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.i;
    }
  }
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(CommandArgumentsTest, MatrixArgumentsAreRequired) {
  SetArgs({Var(VT_MAT, 1), Var(VT_COL, 2)});
  ARGMAT(1);
  EXPECT_EQ(mErrorState().IERROR, 0);
  struct Case {
    INT4 i, error;
  } cases[] = {{3, 4}, {0, 4}, {2, 17}};
  for (const Case& c : cases) {
    ClearErrors();
    ARGMAT(c.i);
    ExpectError(c.error);
  }
}

TEST_F(CommandArgumentsTest, ArgumentLocations) {
  MakeColumn(2, {1.0, 2.0});
  MATALC(2, 2, 3, 0, 1, Work());
  SetArgs({Var(VT_CONST, 9), Var(VT_COL, 2), Var(VT_MAT, 3), Number(1.5), Text("abc")});
  struct Case {
    INT4 i, location, inwork;
  } cases[] = {{1, 9, 0},
               {2, mGetRCAddress(VT_COL, 2), 1},
               {3, mGetRCAddress(VT_MAT, 3), 1},
               {4, 1004, 0},  // the argument value slot MAXCON + 4
               {5, 1005, 0},
               {1001, 1001, 0}};  // outside the argument slots: the first slot
  for (const Case& c : cases) {
    INT4 location = -1, inwork = -1;
    ARGLOC(c.i, location, inwork);
    EXPECT_EQ(location, c.location) << c.i;
    EXPECT_EQ(inwork, c.inwork) << c.i;
  }
  // The value of the literal stands at the location.
  INT4 location = 0, inwork = 0;
  ARGLOC(4, location, inwork);
  EXPECT_EQ(Work().Word(location), 1.5);

  // Once an error is pending every argument points at the first slot.
  REPERR(msg::kInsufficientStorage, 4);
  for (INT4 i = 1; i <= 5; ++i) {
    location = -1;
    inwork = -1;
    ARGLOC(i, location, inwork);
    EXPECT_EQ(location, 1001);
    EXPECT_EQ(inwork, 0);
  }
}

}  // namespace command_arguments_test
