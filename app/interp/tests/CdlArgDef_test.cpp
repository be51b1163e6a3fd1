// Argument definitions of the definition-driven commands: each message of the
// constant, column and matrix checks, the kind refusals, the relationship of kinds
// on one side, missing values, default values and the variable object a match hands
// out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "grammar_test_support.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLArgDef.h"
#include "interp/cdl/CDLNeighbours.h"
#include "qvxservice.h"
#include "worksheet/Worksheet.h"
#include "missing_test_support.h"

namespace {

using grammartest::Error;
using grammartest::Lines;

using qvxtest::kMissing;

// Argument definitions are built in memory and tried on arguments parsed from a command line, and
// the tests compare the result, the messages and the variables handed out. Con, Col and Def put a
// definition together, and Try parses a line and runs Match on one of its arguments. Match appends
// what it accepts to side_, and later matches are judged against the entries already there. Those
// entries can hold temporary variables, so they are released with mCDLFreeArgValue before the list
// is cleared. Some tests call Match, CheckRelationship or ReportTypeError directly, to read a
// message code that is held back instead of printed.
CDLConArg Con(INT4 valid, double low = kMissing, double high = kMissing, std::vector<double> values = {},
              MBOOL lowExclusive = 0, MBOOL highExclusive = 0) {
  CDLConArg c;
  c.i4ValidConstants = valid;
  c.dLowBound = low;
  c.dHighBound = high;
  c.bLowExclusive = lowExclusive;
  c.bHighExclusive = highExclusive;
  c.lstValues = std::move(values);
  return c;
}

// By default a column of any type fits. Relation 0 lets each column have any of the listed types,
// while kCDLColTypeXor asks all columns of a side to share one of them.
CDLColArg Col(std::vector<INT4> types = {CDL_ANY}, INT4 relation = 0) {
  CDLColArg c;
  c.lstColTypes = std::move(types);
  c.i4ColTypeRelation = relation;
  return c;
}

// An empty optional leaves that kind without a constraint, and arguments of the kind are then
// refused. The minimum of 0 and the high maximum keep the argument counts out of tests that are
// about something else.
CDLArgDef Def(std::optional<CDLColArg> col, std::optional<CDLConArg> con, bool mat, UINT2 max = 1000) {
  CDLArgDef d;
  d.u2MinArgs = 0;
  d.u2MaxArgs = max;
  d.pColArg = std::move(col);
  d.pConArg = std::move(con);
  if (mat) d.pMatArg.emplace();
  return d;
}

// The file and name checks as a test steers them: it records the names asked about.
class Neighbours : public CDLNeighbours {
 public:
  // Leaves the buffer as it came, where the default object would write the full path into it, so a
  // test sees the very name that the definition built.
  MBOOL findFileOnPath(char* buffer) override {
    asked.push_back(buffer);
    return found;
  }
  MBOOL canCreateStorageIn(const char* name) override {
    asked.push_back(name);
    return creatable;
  }
  std::vector<std::string> asked;
  // Both answers are yes until a test clears one to provoke the refusal.
  MBOOL found = 1, creatable = 1;
};

// Keeps one side of a command across several calls of Try, so that a second argument can be judged
// against the first.
class CdlArgDefTest : public grammartest::GrammarTest {
 protected:
  // C2 has a missing value in row 2, C3 is text and C5 is shorter than the others. C9, K2 and M2
  // are left out on purpose, since the cases use them as variables that do not exist.
  void SetUp() override {
    GrammarTest::SetUp();
    Numbers(1, {1, 2, 3});
    Numbers(2, {1, kMissing, 3});
    Texts(3, {"a", "b", "c"});
    Numbers(5, {1, 2});
    Constant(1, 2.5);
    Constant(4, 7);
    WorkVariable* m = worksheet_->mGetVariable(1, VT_MAT);
    const double values[] = {1, 2, 3, 4};
    m->cmVarData.mSetNumericValues(2, 2, values, MFALSE);
  }
  // The values are released before the base fixture takes down what they were made from.
  void TearDown() override {
    for (CDLArgValue& v : side_) mCDLFreeArgValue(v);
    GrammarTest::TearDown();
  }

  void Constant(INT4 n, double value) {
    worksheet_->mGetVariable(n, VT_CONST)->cmVarData.mSetNumericValue(1, 1, value, MFALSE);
  }

  // Parses "X args" and tries argument `position` on the definition with nothing
  // matched before; the messages it printed at once.
  MBOOL Try(const CDLArgDef& def, const std::string& args, MBOOL input = 1, INT4 position = 1) {
    Free("XXXX " + args);
    const ParsedCommand& pc = mParsedCommand();
    PendingMessage pm;
    MBOOL full = 0, kindMatched = 0;
    // The leading 1 has a refusal printed at once; the tests that pass 0 find it held in pm. The 0
    // after it says that no argument was matched before, even when position is 2. Positions count
    // from 1, the parser's arrays from 0.
    const MBOOL matched = def.Match(1, 0, pc.ArgKind[position - 1], pc.ArgRef[position - 1], position, side_, full,
                                    input, pm, kindMatched);
    return matched;
  }

  // Match both reads and extends this list. Its order matters, because the checks for one type and
  // for equal length take an earlier entry as the reference.
  CDLArgList side_;
};

// Each row tries one argument on one definition. The expected lines also decide the other two
// checks: no lines means a match and one entry in side_, any lines mean a refusal and an empty
// side_.
TEST_F(CdlArgDefTest, EachRefusalPrintsItsMessage) {
  // Texts the command line cannot carry (over 80 characters, a "#") stand in
  // stored constants.
  const std::string long130(130, 'f');
  // With 130 characters K5 is longer than the 123 that a file name may have and the 31 that a
  // variable name may have, so it serves the cases of both.
  worksheet_->mGetVariable(5, VT_CONST)->cmVarData.mSetTextValue(1, 1, long130.c_str(), MFALSE);
  Constant(7, kMissing);  // "*"
  worksheet_->mGetVariable(6, VT_CONST)->cmVarData.mSetTextValue(1, 1, "a#b", MFALSE);
  struct Case {
    const char* what;
    // The bounds include their ends unless marked exclusive: 2 passes [1, 2] but not [1, 2). A
    // range and a list must both be met, so 3 fails with the range 0 to 10 and the list {1, 2}. A
    // high bound without a low one is not applied, which is why 5 passes a high bound of 2. For
    // text constants the bounds count characters: with 2 and 3, "a" is too short and "abcd" too
    // long.
    CDLArgDef def;
    std::string args;
    // 0 tries the argument as an output, which may name a variable that does not exist yet: K2, C9
    // and M2 are refused as inputs and accepted as outputs.
    MBOOL input;
    Lines printed;  // empty: a match
  } cases[] = {
      // Kinds without a constraint.
      {"constant, columns or matrices", Def(Col(), {}, true), "K1", 1,
       {Error("A constant was specified, but a column or"), "          matrix is expected."}},
      {"constant, columns only", Def(Col(), {}, false), "2", 1,
       {Error("Argument is a constant, but a column was expected.")}},
      {"constant, matrices only", Def({}, {}, true), "K1", 1,
       {Error("Argument is a constant or column, but a matrix was expected.")}},
      {"column, constants or matrices", Def({}, Con(CDL_REAL), true), "C1", 1,
       {Error("A column was specified, but a constant or"), "          matrix is expected."}},
      {"column, constants only", Def({}, Con(CDL_REAL), false), "C1", 1,
       {Error("Argument is a column, but a constant was expected.")}},
      {"column, matrices only", Def({}, {}, true), "C1", 1,
       {Error("Argument is a constant or column, but a matrix was expected.")}},
      {"matrix, constants or columns", Def(Col(), Con(CDL_REAL), false), "M1", 1,
       {Error("A matrix was specified, but a constant or"), "          column is expected."}},
      {"matrix, constants only", Def({}, Con(CDL_REAL), false), "M1", 1,
       {Error("Argument is a column, but a constant was expected.")}},
      {"matrix, columns only", Def(Col(), {}, false), "M1", 1,
       {Error("Argument is a constant, but a column was expected.")}},
      {"no constraint at all", Def({}, {}, false), "C1", 1, {Error("Illegal argument.")}},
      // Constants.
      {"stored constant never given", Def({}, Con(CDL_REAL), false), "K2", 1, {Error("Undefined constant.")}},
      {"stored constant never given, output", Def({}, Con(CDL_REAL), false), "K2", 0, {}},
      {"2.5 as INTEGER", Def({}, Con(CDL_INTEGER), false), "2.5", 1, {Error("Constant must be an integer.")}},
      {"K1 = 2.5 as INTEGER", Def({}, Con(CDL_INTEGER), false), "K1", 1, {Error("Constant must be an integer.")}},
      {"3.0 as INTEGER", Def({}, Con(CDL_INTEGER), false), "3.0", 1, {}},
      {"* as INTEGER", Def({}, Con(CDL_INTEGER), false), "K7", 1, {Error("Constant must be an integer.")}},
      {"* as REAL", Def({}, Con(CDL_REAL), false), "K7", 1, {Error("An illegal constant value was entered.")}},
      {"* as REAL listed", Def({}, Con(CDL_REAL, kMissing, kMissing, {1, kMissing}), false), "K7", 1, {}},
      {"text as REAL", Def({}, Con(CDL_REAL), false), "\"ab\"", 1, {Error("Constant must be a real.")}},
      {"text as INTEGER", Def({}, Con(CDL_INTEGER), false), "\"ab\"", 1, {Error("Constant must be an integer.")}},
      {"above [1, 2]", Def({}, Con(CDL_REAL, 1, 2), false), "3", 1, {Error("An illegal constant value was entered.")}},
      {"at the top of [1, 2]", Def({}, Con(CDL_REAL, 1, 2), false), "2", 1, {}},
      {"at the top of [1, 2)", Def({}, Con(CDL_REAL, 1, 2, {}, 0, 1), false), "2", 1,
       {Error("An illegal constant value was entered.")}},
      {"at the bottom of (1, 2]", Def({}, Con(CDL_REAL, 1, 2, {}, 1, 0), false), "1", 1,
       {Error("An illegal constant value was entered.")}},
      {"a high bound alone limits nothing", Def({}, Con(CDL_REAL, kMissing, 2), false), "5", 1, {}},
      {"outside the list", Def({}, Con(CDL_INTEGER, kMissing, kMissing, {1, 2}), false), "3", 1,
       {Error("An illegal constant value was entered.")}},
      {"in range, not in the list", Def({}, Con(CDL_REAL, 0, 10, {1, 2}), false), "3", 1,
       {Error("An illegal constant value was entered.")}},
      {"in the list", Def({}, Con(CDL_REAL, 0, 10, {1, 2}), false), "2", 1, {}},
      {"any stored constant", Def({}, Con(CDL_STORED_CONSTANT), false), "\"x\"", 1, {}},
      {"number as TEXT", Def({}, Con(CDL_TEXT), false), "4", 1, {Error("A text constant is expected.")}},
      {"too short a text", Def({}, Con(CDL_TEXT, 2, 3), false), "\"a\"", 1,
       {Error("Too few characters in text constant.")}},
      {"too long a text", Def({}, Con(CDL_TEXT, 2, 3), false), "\"abcd\"", 1,
       {Error("Too many characters in text constant.")}},
      {"a text of the right length", Def({}, Con(CDL_TEXT, 2, 3), false), "\"abc\"", 1, {}},
      {"number as DATE_TIME", Def({}, Con(CDL_DATE_TIME), false), "4", 1,
       {Error("A date/time entered as text is expected.")}},
      {"text that is no date", Def({}, Con(CDL_DATE_TIME), false), "\"no date\"", 1, {Error("Invalid date/time.")}},
      {"number as a file name", Def({}, Con(CDL_IN_FILE_NAME), false), "4", 1,
       {Error("A text constant is expected.")}},
      {"file name of 130 characters", Def({}, Con(CDL_IN_FILE_NAME), false), "K5", 1,
       {Error("Invalid file name.")}},
      {"output file of 130 characters", Def({}, Con(CDL_OUT_FILE_NAME), false), "K5", 1,
       {Error("Invalid file name.")}},
      {"number as a variable name", Def({}, Con(CDL_VAR_NAME), false), "4", 1,
       {Error("A text constant is expected.")}},
      {"variable name with #", Def({}, Con(CDL_VAR_NAME), false), "K6", 1, {Error("Invalid variable name.")}},
      {"variable name of 130 characters", Def({}, Con(CDL_VAR_NAME), false), "K5", 1,
       {Error("Invalid variable name.")}},
      {"variable name beginning with *", Def({}, Con(CDL_VAR_NAME), false), "\"*ab\"", 1,
       {Error("Invalid variable name.")}},
      {"variable name of 32 characters", Def({}, Con(CDL_VAR_NAME), false), "\"" + std::string(32, 'v') + "\"", 1,
       {Error("Invalid variable name.")}},
      {"variable name of 31 characters", Def({}, Con(CDL_VAR_NAME), false), "\"" + std::string(31, 'v') + "\"", 1,
       {}},
      // Columns.
      {"numeric wanted, text given", Def(Col({CDL_NUMERIC}), {}, false), "C3", 1, {Error("Expecting numeric data.")}},
      {"date/time wanted", Def(Col({CDL_DATE_TIME_COL}), {}, false), "C1", 1,
       {Error("A date/time column must be specified.")}},
      {"text wanted", Def(Col({CDL_TEXT_COL}), {}, false), "C1", 1,
       {Error("The specified column must be a text column.")}},
      {"numeric or date/time, text given", Def(Col({CDL_NUMERIC, CDL_DATE_TIME_COL}), {}, false), "C3", 1,
       {Error("A numeric or date/time column must be specified.")}},
      {"a column that does not exist", Def(Col({CDL_NUMERIC}), {}, false), "C9", 1, {Error("No data in column.")}},
      {"a column that does not exist, output", Def(Col({CDL_NUMERIC}), {}, false), "C9", 0, {}},
      {"missing values refused", [] {
         // The lambda is called on the spot, because Def has no parameter for this flag and the
         // row needs a finished definition.
         CDLArgDef d = Def(Col(), {}, false);
         d.bMissingAllowed = 0;
         return d;
       }(), "C2", 1, {Error("Improper use of missing data"), "        * or missing data not implemented in this command."}},
      {"no missing values present", [] {
         // The same definition accepts C1, so the flag refuses columns that hold a missing value,
         // not columns as such.
         CDLArgDef d = Def(Col(), {}, false);
         d.bMissingAllowed = 0;
         return d;
       }(), "C1", 1, {}},
      // Matrices.
      {"a matrix that does not exist", Def({}, {}, true), "M2", 1, {Error("Illegal argument.")}},
      {"a matrix that does not exist, output", Def({}, {}, true), "M2", 0, {}},
      {"a matrix that exists", Def({}, {}, true), "M1", 1, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const MBOOL matched = Try(c.def, c.args, c.input);
    EXPECT_EQ(matched, c.printed.empty() ? 1 : 0);
    EXPECT_EQ(Printed(), c.printed);
    // A refused argument must leave nothing behind, or later arguments would be compared with it.
    EXPECT_EQ(side_.size(), c.printed.empty() ? 1u : 0u);
    // Releases the values before the next row, which expects to start from an empty side.
    for (CDLArgValue& v : side_) mCDLFreeArgValue(v);
    side_.clear();
  }
}

// The message is chosen from the types the constraint lists and from its relation, without looking
// at a column. A pair has one code for OR and another for XOR, numeric with text giving 214 or
// 217. A single type gives the same code for both, as there is nothing to combine.
TEST_F(CdlArgDefTest, TheTypeMessageFollowsTheTypesHeld) {
  const struct {
    std::vector<INT4> types;
    INT4 orCode, xorCode;
  } cases[] = {
      {{CDL_NUMERIC, CDL_DATE_TIME_COL}, 213, 216},
      {{CDL_NUMERIC, CDL_TEXT_COL}, 214, 217},
      {{CDL_DATE_TIME_COL, CDL_TEXT_COL}, 215, 218},
      {{CDL_NUMERIC}, 110, 110},
      {{CDL_DATE_TIME_COL}, 183, 183},
      {{CDL_TEXT_COL}, 194, 194},
      {{CDL_TEXT_COL, CDL_DATE_TIME_COL, CDL_NUMERIC}, 213, 216},  // the first row that fits
      {{}, 2, 2},  // a constraint that names no type
  };
  for (const auto& c : cases) {
    for (INT4 relation : {0, kCDLColTypeXor}) {
      // A new object for each call, so that a code from the call before cannot pass for this
      // one's.
      PendingMessage pm;
      Col(c.types, relation).ReportTypeError(0, pm);
      EXPECT_EQ(pm.Code, relation == kCDLColTypeXor ? c.xorCode : c.orCode) << relation;
    }
  }
}

TEST_F(CdlArgDefTest, AllOfOneTypeComparesWithTheFirstColumnOfTheSide) {
  // Both types are allowed, but under XOR the first column of the side settles which one: C1 is
  // numeric, so the text column C3 must be refused.
  const CDLArgDef def = Def(Col({CDL_NUMERIC, CDL_TEXT_COL}, kCDLColTypeXor), {}, false);
  ASSERT_EQ(Try(def, "C1 C3"), 1);
  // Reset belongs to the base fixture and does not touch side_, so C1 stays there as the column to
  // compare with.
  Reset();
  EXPECT_EQ(Try(def, "C1 C3", 1, 2), 0);
  EXPECT_EQ(Printed(), (Lines{Error("All numeric or all text column must be specified.")}));
  // Under OR the same pair passes.
  Reset();
  EXPECT_EQ(Try(Def(Col({CDL_NUMERIC, CDL_TEXT_COL}), {}, false), "C1 C3", 1, 2), 1);
}

// The length of a new column is compared with a reference column of the side, and the two
// equal-length flags differ in how they pick the reference and treat empty columns.
TEST_F(CdlArgDefTest, EqualLengthsAndEmptyColumns) {
  // The rows on empty columns set emptyAllowed, so that a refusal comes from the length rule and
  // not from the column being empty.
  auto def = [](MBOOL equal, MBOOL orEmpty, MBOOL emptyAllowed) {
    CDLArgDef d = Def(Col(), {}, false);
    d.pColArg->bEqualLength = equal;
    d.pColArg->bEqualLengthOrEmpty = orEmpty;
    d.pColArg->bEmptyAllowed = emptyAllowed;
    return d;
  };
  // C1 and C2 have 3 rows, C5 2, C9 does not exist.
  const struct {
    const char* what;
    CDLArgDef def;
    // With "C9 C5 C1" under orEmpty, the empty C9 is passed over, C5 becomes the reference with 2
    // rows and C1 fails with 3. With "C9 C1" under equal, C9 itself is the reference with 0 rows,
    // so C1 fails as well.
    const char* args;  // each tried in turn; the last one decides
    bool matched;
  } cases[] = {
      {"equal lengths", def(1, 0, 0), "C1 C2", true},
      {"a shorter column", def(1, 0, 0), "C1 C5", false},
      {"an empty column passes under OR_EMPTY", def(0, 1, 1), "C1 C9", true},
      {"an empty column fails under EQUAL_LENGTH", def(1, 0, 1), "C1 C9", false},
      {"the reference skips earlier empty columns", def(0, 1, 1), "C9 C5 C1", false},
      {"after an empty column the lengths agree", def(0, 1, 1), "C9 C1 C2", true},
      {"EQUAL_LENGTH takes the first column even when empty", def(1, 0, 1), "C9 C1", false},
      {"EMPTY_COL_ALLOWED alone", def(0, 0, 1), "C9", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Free(std::string("XXXX ") + c.args);
    const ParsedCommand& pc = mParsedCommand();
    PendingMessage pm;
    MBOOL matched = 0;
    for (INT4 i = 1; i <= pc.ArgCount; ++i) {
      MBOOL full = 0, kind = 0;
      matched = c.def.Match(1, 0, pc.ArgKind[i - 1], pc.ArgRef[i - 1], i, side_, full, 1, pm, kind);
      // The earlier arguments only set up the side. If one of them were refused, the last result
      // would be measured against the wrong reference, so the test stops there.
      if (i < pc.ArgCount) {
        ASSERT_EQ(matched, 1) << i;
      }
    }
    EXPECT_EQ(matched, c.matched ? 1 : 0);
    // Every refusal in this table comes from the length rule, so one message serves them all.
    EXPECT_EQ(Printed(), c.matched ? Lines{} : Lines{Error("Specify columns of equal length.")});
    for (CDLArgValue& v : side_) mCDLFreeArgValue(v);
    side_.clear();
  }
}

// Checks the rule that a side holds constants, columns or matrices but no mixture, first by its
// codes and then through Match.
TEST_F(CdlArgDefTest, AllOfOneKindOnASide) {
  const struct {
    std::vector<INT4> present;  // kinds of the side's entries: 0 constant, 1 column, 2 matrix
    // The code depends on what is present and on the order. A constant after a matrix gives 210
    // and a matrix after a constant 209. A column after a matrix gives 211, but a matrix after a
    // column gives 212, as do the mixes of constant and column.
    INT4 newKind, code;         // 0: accepted
  } cases[] = {
      {{1}, 0, 212}, {{2}, 0, 210}, {{1, 2}, 0, 212}, {{0}, 1, 212}, {{2}, 1, 211}, {{0, 2}, 1, 212},
      {{1}, 2, 212}, {{0}, 2, 209}, {{0, 1}, 2, 212}, {{0}, 0, 0},    {{1}, 1, 0},    {{}, 2, 0},
  };
  const CDLArgDef def = Def(Col(), Con(CDL_REAL), true);
  for (const auto& c : cases) {
    CDLArgList side;
    // The entries have no variable, since the rule looks at their kinds alone.
    for (INT4 k : c.present) side.push_back({k, nullptr, 0});
    PendingMessage pm;
    EXPECT_EQ(def.CheckRelationship(c.newKind, side, 0, pm), c.code == 0 ? 1 : 0);
    EXPECT_EQ(pm.Code, c.code);
  }
  // Through Match the refusal prints and nothing is appended.
  CDLArgDef xorDef = Def(Col(), Con(CDL_REAL), true);
  // The direct calls above refuse mixtures without this field being set; for the run through Match
  // the definition itself has to ask for one kind.
  xorDef.i4Relationship = kCDLArgXor;
  ASSERT_EQ(Try(xorDef, "C1 K1"), 1);
  Reset();
  EXPECT_EQ(Try(xorDef, "C1 K1", 1, 2), 0);
  EXPECT_EQ(Printed(), (Lines{Error("Cannot mix column, constant, and matrix args")}));
  // Only C1 is there; the refused K1 was not added.
  EXPECT_EQ(side_.size(), 1u);
}

// An input that is only read is handed out as the worksheet's own object. An output, or an input
// that the handler will change, is a temporary one, so that the worksheet is not altered while the
// command is still working.
TEST_F(CdlArgDefTest, TheVariableObjectHandedOut) {
  struct Case {
    const char* what;
    const char* arg;
    MBOOL input, modified;
    bool own;  // the worksheet's own object, else a temporary one
  } cases[] = {
      {"input column", "C1", 1, 0, true},
      {"modified input column", "C1", 1, 1, false},
      {"output column", "C1", 0, 0, false},
      {"new output column", "C9", 0, 0, false},
      {"input constant", "K4", 1, 0, true},
      {"input matrix", "M1", 1, 0, true},
      {"output matrix", "M1", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    CDLArgDef d = Def(Col(), Con(CDL_REAL), true);
    d.bWillBeModified = c.modified;
    ASSERT_EQ(Try(d, c.arg, c.input), 1);
    ASSERT_EQ(side_.size(), 1u);
    const ParsedCommand& pc = mParsedCommand();
    const INT4 kind = pc.ArgKind[0];
    // This can be null for a new output column such as C9, so the comparison of contents below is
    // made only when the worksheet has the variable.
    WorkVariable* own = worksheet_->mFindVariable(pc.ArgRef[0], kind);
    EXPECT_EQ(side_[0].bTemporary, c.own ? 0 : 1);
    if (c.own) {
      EXPECT_EQ(side_[0].pVariable, own);
    } else {
      EXPECT_NE(side_[0].pVariable, own);
    }
    // The parser's kind codes differ from those kept in a side: here a column becomes 1, a matrix
    // 2 and anything else 0.
    EXPECT_EQ(side_[0].i4Kind, kind == VT_COL ? 1 : kind == VT_MAT ? 2 : 0);
    if (own && !c.own) {  // a copy holds the worksheet's values
      // The temporary object must start with the worksheet's contents, checked by its row count
      // and first value.
      EXPECT_EQ(side_[0].pVariable->cmVarData.mGetRowCt(), own->cmVarData.mGetRowCt());
      EXPECT_EQ(side_[0].pVariable->cmVarData.mGetNumericValue(1, 1), own->cmVarData.mGetNumericValue(1, 1));
    }
    mCDLFreeArgValue(side_[0]);
    side_.clear();
  }
}

// The definition takes constants only, so the column C1 is refused, and the default 5 is added in
// its place as a temporary constant. A result of 0 from Match therefore does not mean that side_
// is unchanged.
TEST_F(CdlArgDefTest, ADefaultStandsInOnlyForTheFirstArgument) {
  CDLArgDef d = Def({}, Con(CDL_REAL), false);
  d.dDefaultValue = 5;
  Free("XXXX C1");
  PendingMessage pm;
  MBOOL full = 0, kind = 0;
  // The arguments after the two zeros are the parser's kind 3 for a column, the column number 1
  // and the position 1.
  EXPECT_EQ(d.Match(0, 0, 3, 1, 1, side_, full, 1, pm, kind), 0);
  ASSERT_EQ(side_.size(), 1u);
  EXPECT_EQ(side_[0].i4Kind, 0);
  EXPECT_EQ(side_[0].bTemporary, 1);
  EXPECT_EQ(side_[0].pVariable->cmVarData.mGetNumericValue(1, 1), 5.0);
  // The default does not count as a match of the argument's kind, so the caller can still tell
  // that C1 was not consumed.
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(pm.Code, 16);  // held, not printed
  // With one argument matched already, no default.
  EXPECT_EQ(d.Match(0, 1, 3, 1, 1, side_, full, 1, pm, kind), 0);
  // The second argument of Match was 1 this time, and the side keeps the single default from the
  // first call.
  EXPECT_EQ(side_.size(), 1u);
}

// The maximum of 2 is measured against all entries of the side, including those that another
// definition put there, and the argument that reaches it is still accepted.
TEST_F(CdlArgDefTest, TheFullFlagCountsTheWholeSide) {
  const CDLArgDef d = Def(Col(), {}, false, 2);
  Free("XXXX C1 C2 C3");
  PendingMessage pm;
  MBOOL full = 0, kind = 0;
  side_.push_back({0, nullptr, 0});  // an earlier definition's argument
  // Only C1 is matched here, but with the entry added above the side holds 2, which is the
  // maximum.
  ASSERT_EQ(d.Match(0, 0, 3, 1, 1, side_, full, 1, pm, kind), 1);
  EXPECT_EQ(full, 1);
  EXPECT_EQ(kind, 1);
  // The entry holds no variable, so it can be erased without mCDLFreeArgValue. C1 remains, and C2
  // then brings the side to 2 again.
  side_.erase(side_.begin());
  ASSERT_EQ(d.Match(0, 0, 3, 2, 2, side_, full, 1, pm, kind), 1);
  EXPECT_EQ(full, 1);
}

// With a range of 2 to 3, both 1 and 4 fail, and tooFew tells the caller which end was missed.
TEST_F(CdlArgDefTest, CountsWithinTheRange) {
  CDLArgDef d;
  d.u2MinArgs = 2;
  d.u2MaxArgs = 3;
  const struct {
    INT4 count;
    MBOOL ok, tooFew;
  } cases[] = {{1, 0, 1}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}};
  for (const auto& c : cases) {
    // 9 is neither flag value, so the check also shows that CheckCount sets the flag when the
    // count is in range.
    MBOOL tooFew = 9;
    EXPECT_EQ(d.CheckCount(c.count, tooFew), c.ok);
    EXPECT_EQ(tooFew, c.tooFew);
  }
}

TEST_F(CdlArgDefTest, FileNamesGetTheirExtensionInACopy) {
  Neighbours seen;
  // Declared after seen, so it is destroyed first and the replacement is never left installed with
  // its object gone.
  ServiceOverride<CDLNeighbours> use(&mCDLNeighbours, &mSetCDLNeighbours, seen);
  WorkVariable* k3 = worksheet_->mGetVariable(3, VT_CONST);
  k3->cmVarData.mSetTextValue(1, 1, "data", MFALSE);
  const CDLArgDef in = Def({}, Con(CDL_IN_FILE_NAME), false);
  ASSERT_EQ(Try(in, "K3"), 1);
  // The extension is added before the file is looked for, so the question is about the name the
  // handler will get.
  EXPECT_EQ(seen.asked, (std::vector<std::string>{"data.QXW"}));
  ASSERT_EQ(side_.size(), 1u);
  // The name was changed, so the value must be a copy even though the argument is an input.
  EXPECT_EQ(side_[0].bTemporary, 1);
  String* text = nullptr;
  side_[0].pVariable->cmVarData.mGetTextValueString(1, 1, text);
  EXPECT_STREQ(text->Text(), "data.QXW");
  // The string handed out belongs to the caller, which is why it is deleted before the pointer is
  // used again.
  delete text;
  k3->cmVarData.mGetTextValueString(1, 1, text);
  EXPECT_STREQ(text->Text(), "data");  // the user's constant keeps its text
  delete text;
  mCDLFreeArgValue(side_[0]);
  side_.clear();

  // A name with any extension is asked about unchanged; not found: 40.
  seen.asked.clear();
  seen.found = 0;
  Reset();
  // Any extension is kept, not just the default one, and the name goes to the check with its
  // folder.
  EXPECT_EQ(Try(in, "\"dir.x\\data.txt\""), 0);
  EXPECT_EQ(seen.asked, (std::vector<std::string>{"dir.x\\data.txt"}));
  EXPECT_EQ(Printed(), (Lines{Error("Requested file or device does not exist.")}));

  // A dot in a folder name is no extension.
  seen.asked.clear();
  seen.creatable = 0;
  Reset();
  // Try still passes the constant as an input, because the argument is a name that is read. The
  // constraint's code, not the direction, makes Match ask whether the file can be created instead
  // of whether it exists.
  EXPECT_EQ(Try(Def({}, Con(CDL_OUT_FILE_NAME), false), "\"dir.x\\out\""), 0);
  EXPECT_EQ(seen.asked, (std::vector<std::string>{"dir.x\\out.QXW"}));
  EXPECT_EQ(Printed(), (Lines{Error("Invalid file name.")}));
}

}  // namespace
