// The accessors through which the definition-driven command handlers read their
// arguments: tables of cases, each a call with what it gives back and the
// assertion boxes it shows.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "kernels/String.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"
#include "missing_test_support.h"

namespace {

using qvxtest::kMissing;

// SeeBox is passed to the hook by address and has no object to keep state in, so the box texts
// collect here. Check empties the list before each case, so it holds only what the running case
// showed, in order.
std::vector<std::string> g_boxes;
// Records the box text and ignores the other three arguments. The 1 it returns is the answer the
// code showing the box receives, so a case runs on without waiting for a user.
INT4 SeeBox(MHWND, const char* text, const char*, UINT4) {
  g_boxes.push_back(text);
  return 1;
}

// Joins with single spaces and gives "" for an empty vector. Doubles go through the stream's
// default format, so -2.0 appears as "-2" and 2.6 as "2.6"; the expected strings rely on that.
template <typename T>
std::string Join(const std::vector<T>& values) {
  std::ostringstream out;
  for (size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
  return out.str();
}

// The names of variables as "C1 C3" (kind letter and number).
std::string Names(const CDLVariableList& variables) {
  std::ostringstream out;
  for (size_t i = 0; i < variables.size(); ++i) {
    const WorkVariable* v = variables[i];
    // Any kind other than column or matrix prints as K. Each pointer is followed without a check,
    // so the list must not hold null.
    out << (i ? " " : "") << (v->ref.kind == VT_COL ? 'C' : v->ref.kind == VT_MAT ? 'M' : 'K') << v->ref.number;
  }
  return out.str();
}

// One row of a table. The expected string is compared whole, while each entry of boxes only has to
// occur inside the text of the box at the same place. An empty boxes list demands that no box is
// shown at all.
struct Case {
  const char* what;
  // Runs inside Check, after the worksheet has been cleared, so it must create every variable it
  // reads. The lambdas capture by reference, so the locals they use have to live until Check
  // returns.
  std::function<std::string()> run;
  std::string expected;
  std::vector<std::string> boxes;  // the expressions the assertion boxes show, in order
};

// Builds argument lists from worksheet variables and runs the tables of cases. The lists hold
// pointers to the variables, so a list is usable only until Clear deletes them; this is why cases
// build their arguments inside run.
class CdlCmndUtilitiesTest : public worktest::WorkAreaTest {
 protected:
  // Stored constants as the arguments of a parsed node.
  CDLArgList Constants(const std::vector<double>& values) {
    CDLArgList args;
    for (size_t k = 0; k < values.size(); ++k) {
      // The value at index k goes into constant k + 1, so {1.5, -2, 4} fills K1, K2 and K3. A
      // second call within one case writes to the same constants again, which changes what an
      // earlier list reads.
      WorkVariable* v = worksheet_->mGetVariable(static_cast<INT4>(k) + 1, VT_CONST);
      v->cmVarData.mSetNumericValue(1, 1, values[k], MFALSE);
      args.push_back({0, v, 0});
    }
    return args;
  }
  // Each case starts from a worksheet without variables.
  void Clear() {
    // Only numbers 1 to 20 of each kind are deleted. A case that used a higher number would leave
    // its variable behind for the cases after it.
    for (INT4 kind : {VT_CONST, VT_COL, VT_MAT})
      for (INT4 n = 1; n <= 20; ++n) worksheet_->mDeleteVariable(kind, n);
  }
  CDLArgValue Arg(INT4 kind, INT4 number) {
    // An argument codes its kind as 0 for a constant, 1 for a column and 2 for a matrix. Whatever
    // is neither VT_CONST nor VT_COL falls through to 2.
    const INT4 cdlKind = kind == VT_CONST ? 0 : kind == VT_COL ? 1 : 2;
    // mGetVariable takes the number before the kind, the reverse of Arg and mDeleteVariable. Both
    // values are INT4 here, so swapping them would still compile.
    return {cdlKind, worksheet_->mGetVariable(number, kind), 0};
  }
  // Runs each case on a worksheet without variables: what it gives back and the
  // assertion boxes it shows.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Clearing the worksheet comes before clearing the boxes, so a box shown during the deletion
      // is not counted against the case.
      Clear();
      g_boxes.clear();
      // The hook is in place only while the case runs. The previous one is put back before the
      // checks below, so the early return of a failed ASSERT cannot leave SeeBox installed.
      const QVXPROMPTHOOK before = qvxSetPromptHook(&SeeBox);
      const std::string got = c.run();
      qvxSetPromptHook(before);
      EXPECT_EQ(got, c.expected);
      // The loop below indexes g_boxes by the expected count, so a shorter list must stop here.
      // The failure returns from Check, and the remaining cases of the table are then not run.
      ASSERT_EQ(g_boxes.size(), c.boxes.size());
      for (size_t k = 0; k < c.boxes.size(); ++k) {
        EXPECT_NE(g_boxes[k].find(c.boxes[k]), std::string::npos) << g_boxes[k];
        // The box text must also name the utilities, so the same expression reported from
        // somewhere else does not satisfy the case.
        EXPECT_NE(g_boxes[k].find("CDLCmndUtilities"), std::string::npos) << g_boxes[k];
      }
    }
  }
};

// One argument read as an integer, a real or a text.
TEST_F(CdlCmndUtilitiesTest, OneArgument) {
  // The rounding and range of one integer argument: half away from zero; the
  // missing value and every value outside the 32-bit range give 0.
  const auto intOf = [this](double value) { return std::to_string(mCDLGetArgInt(Constants({value}), 0)); };
  // The range applies to the rounded value, not the raw one. 2147483647.4 is above the largest
  // integer but rounds to 2147483647 and is kept, while 2147483647.5 rounds to 2147483648 and
  // gives 0. The cases giving 0 list no boxes, so an out-of-range value is turned into 0 silently.
  const std::vector<Case> cases = {
      {"2.5 rounds up", [&] { return intOf(2.5); }, "3", {}},
      {"-2.5 rounds away from zero", [&] { return intOf(-2.5); }, "-3", {}},
      {"2.4999 rounds down", [&] { return intOf(2.4999); }, "2", {}},
      {"-0.4 rounds to zero", [&] { return intOf(-0.4); }, "0", {}},
      {"the largest integer", [&] { return intOf(2147483647.4); }, "2147483647", {}},
      {"the smallest integer", [&] { return intOf(-2147483648.4); }, "-2147483648", {}},
      {"rounding past the largest", [&] { return intOf(2147483647.5); }, "0", {}},
      {"rounding past the smallest", [&] { return intOf(-2147483648.5); }, "0", {}},
      {"3e9", [&] { return intOf(3e9); }, "0", {}},
      {"-3e9", [&] { return intOf(-3e9); }, "0", {}},
      {"the missing value", [&] { return intOf(kMissing); }, "0", {}},
      {"a real as it is", [&] { return std::to_string(mCDLGetArgReal(Constants({-2.5}), 0)); }, "-2.500000", {}},
      {"a column read as a value gives its first row",
       [&] {
         Numbers(1, {7.25, 8});
         return std::to_string(mCDLGetArgReal({Arg(VT_COL, 1)}, 0));
       },
       "7.250000", {}},
      {"an empty variable reads as missing",
       [&] { return std::to_string(mCDLGetArgReal({Arg(VT_COL, 9)}, 0) == kMissing); }, "1", {}},
      {"a text",
       [&] {
         Texts(2, {"first", "second"});
         // The array has room for "old" and its terminator only, while "first" needs six
         // characters. The call must therefore put another array behind the pointer, and the
         // caller frees that one with delete[].
         char* text = new char[4]{"old"};
         mCDLGetArgText({Arg(VT_COL, 2)}, 0, text);
         std::string got = text;
         delete[] text;
         return got;
       },
       "first", {}},
  };
  Check(cases);
}

// Integers, reals and texts from a position of the argument list, into arrays
// and vectors.
TEST_F(CdlCmndUtilitiesTest, ValuesFromAPosition) {
  const std::vector<Case> cases = {
      {"integers from 0, then again with the same array",
       [&] {
         const CDLArgList args = Constants({1, 2, 3});
         // The pointer must be null or come from new[], because the call frees the array it finds
         // there before storing its own.
         INT4* values = nullptr;
         const INT4 first = mCDLGetIntArgs(args, 0, values);
         // The text is built before the second call, since that call frees the array these values
         // are read from.
         std::string got = std::to_string(first) + ":" + Join(std::vector<INT4>(values, values + first));
         const INT4 second = mCDLGetIntArgs(args, 1, values);  // frees the first array
         got += ' ' + std::to_string(second) + ':' + Join(std::vector<INT4>(values, values + second));
         delete[] values;
         return got;
       },
       "3:1 2 3 2:2 3", {}},
      {"reals from a position",
       [&] {
         double* values = nullptr;
         // The count is what remains from the position on: three arguments from position 1 leave
         // two, -2 and 4.
         const INT4 n = mCDLGetRealArgs(Constants({1.5, -2, 4}), 1, values);
         std::string got = std::to_string(n) + ":" + Join(std::vector<double>(values, values + n));
         delete[] values;
         return got;
       },
       "2:-2 4", {}},
      {"vectors are emptied first",
       [&] {
         // Both vectors start with a 9, which would show up in the result if a call appended
         // instead of replacing.
         std::vector<INT4> ints{9, 9};
         std::vector<double> reals{9};
         const CDLArgList args = Constants({1.4, 2.6});
         // Two integers from position 0 and one real from position 1 add up to 3. The same
         // argument 2.6 is rounded to 3 as an integer and stays 2.6 as a real.
         const INT4 n = mCDLGetIntVector(args, 0, ints) + mCDLGetRealVector(args, 1, reals);
         return std::to_string(n) + ":" + Join(ints) + "/" + Join(reals);
       },
       "3:1 3/2.6", {}},
      {"texts from a position",
       [&] {
         Texts(2, {"a"});
         Texts(3, {"bc", "d"});
         std::vector<String> texts{String("old")};
         // Position 1 skips column 1, which was given no values. Each remaining column contributes
         // only its first row, so the "d" in column 3 does not appear.
         const INT4 n = mCDLGetTextVector({Arg(VT_COL, 1), Arg(VT_COL, 2), Arg(VT_COL, 3)}, 1, texts);
         std::vector<std::string> got;
         for (const String& s : texts) got.push_back(s.Text());
         return std::to_string(n) + ":" + Join(got);
       },
       "2:a bc", {}},
      {"a position at the end gives nothing",
       [&] {
         INT4* values = new INT4[1]{5};
         // Position 2 of two arguments leaves none, which raises the box. The pointer comes back
         // null even though it held an array before, so the case has nothing to delete.
         const INT4 n = mCDLGetIntArgs(Constants({1, 2}), 2, values);
         return std::to_string(n) + (values == nullptr ? " none" : " some");
       },
       "0 none", {"i4ArgCt >= 1"}},
      {"a position beyond the end gives nothing",
       [&] {
         std::vector<double> reals{1};
         // The count is 0 and not the negative difference 1 - 3, and the old value is still
         // removed. The count is stored first because the operands of + have no fixed order, and
         // Join has to see the vector after the call.
         const INT4 n = mCDLGetRealVector(Constants({1}), 3, reals);
         return std::to_string(n) + ":" + Join(reals);
       },
       "0:", {"i4ArgCt >= 1"}},
      {"a negative position gives nothing",
       [&] {
         std::vector<INT4> ints;
         // Only the position's own assertion is expected: a negative position does not go on to
         // raise the count assertion as well.
         return std::to_string(mCDLGetIntVector(Constants({1}), -1, ints)) + ":" + Join(ints);
       },
       "0:", {"i4Position >= 0"}},
  };
  Check(cases);
}

// Columns, matrices and output columns from a position.
TEST_F(CdlCmndUtilitiesTest, VariablesFromAPosition) {
  const std::vector<Case> cases = {
      {"columns are appended, the first call's first",
       [&] {
         CDLVariableList columns;
         mCDLGetColumns({Arg(VT_COL, 1), Arg(VT_COL, 2)}, 0, columns);
         // Position 1 skips C3, so only C4 is added behind C1 and C2. Unlike the value vectors, a
         // variable list keeps what it already holds.
         mCDLGetColumns({Arg(VT_COL, 3), Arg(VT_COL, 4)}, 1, columns);
         return Names(columns);
       },
       "C1 C2 C4", {}},
      {"no columns after the position",
       [&] {
         CDLVariableList columns;
         return std::to_string(mCDLGetColumns({Arg(VT_COL, 1)}, 1, columns)) + ":" + Names(columns);
       },
       "0:", {"i4ColumnCt > 0"}},
      {"matrices and output columns",
       [&] {
         CDLVariableList variables;
         CDLQVXCommand node;
         node.vecOutputs = {Arg(VT_COL, 5), Arg(VT_COL, 6)};
         // One list serves both calls: one matrix from position 1, then two output columns from
         // position 0, which makes the count 3.
         const INT4 m = mCDLGetMatrices({Arg(VT_MAT, 1), Arg(VT_MAT, 2)}, 1, variables);
         const INT4 c = mCDLGetOutputColumns(node, 0, variables);
         // Index 1 counts within vecOutputs from 0, so this is C6, the same column that ends the
         // list.
         const WorkVariable* second = mCDLGetSubArgObject(node, 1);
         // The list type holds pointers to non-const variables, hence the cast; Names only reads
         // through it.
         return std::to_string(m + c) + ":" + Names(variables) + " " + Names({const_cast<WorkVariable*>(second)});
       },
       "3:M2 C5 C6 C6", {}},
      {"no matrices after the position",
       [&] {
         CDLVariableList matrices;
         return std::to_string(mCDLGetMatrices({}, 0, matrices));
       },
       "0", {"i4MatrixCt > 0"}},
  };
  Check(cases);
}

// Rows without a missing value, and the variables of a length or in use.
TEST_F(CdlCmndUtilitiesTest, RowsAndVariablesOfALength) {
  const std::vector<Case> cases = {
      {"rows without a missing value",
       [&] {
         Numbers(1, {1, kMissing, 3});
         Numbers(2, {4, 5, kMissing});
         std::vector<INT4> rows{9};
         // A row counts only if no column misses it. Row 2 is missing in column 1 and row 3 in
         // column 2, which leaves row 1. Rows are numbered from 1, and the 9 already in the vector
         // is dropped.
         mCDLCheckSameLength({Column(1), Column(2)}, rows);
         return Join(rows);
       },
       "1", {}},
      {"rows of one column",
       [&] {
         Numbers(1, {kMissing, 2, 3, kMissing});
         std::vector<INT4> rows;
         mCDLGetNonMissingRows(Column(1), rows);
         return Join(rows);
       },
       "2 3", {}},
      {"columns of unequal length give no rows",
       [&] {
         Numbers(1, {1, 2, 3});
         Numbers(2, {1, 2});
         std::vector<INT4> rows{9};
         // Three rows against two: besides the box, the result is emptied, so the caller does not
         // go on with old row numbers.
         mCDLCheckSameLength({Column(1), Column(2)}, rows);
         return Join(rows);
       },
       "", {"bAllSameLength"}},
      {"no columns give no rows",
       [&] {
         std::vector<INT4> rows{9};
         mCDLCheckSameLength({}, rows);
         return Join(rows);
       },
       "", {"vpCols.size() > 0"}},
      {"the worksheet's columns of a length",
       [&] {
         Numbers(1, std::vector<double>(10, 1));
         Numbers(2, std::vector<double>(8, 1));
         Numbers(3, std::vector<double>(10, 1));
         CDLVariableList columns;
         // Starting from -1 shows that the count is set and not added to: adding the one excluded
         // column would give 0.
         INT4 excluded = -1;
         // An empty list of candidates means the worksheet's own columns. C2 with its 8 rows is
         // the one excluded.
         mCDLGetColumnsOfLength(10, {}, columns, excluded);
         return Names(columns) + " excluded " + std::to_string(excluded);
       },
       "C1 C3 excluded 1", {}},
      {"given columns of a length, appended",
       [&] {
         Numbers(1, {1, 2});
         Numbers(2, {1});
         CDLVariableList columns{Column(7)};
         INT4 excluded = -1;
         // Only the candidates are measured: C2 has one row and is excluded, C1 has two and is
         // added. C7 was in the result beforehand, so it stays without being tested or counted.
         mCDLGetColumnsOfLength(2, {Column(2), Column(1)}, columns, excluded);
         return Names(columns) + " excluded " + std::to_string(excluded);
       },
       "C7 C1 excluded 1", {}},
      {"the worksheet's matrices of a length",
       [&] {
         const double values[] = {1, 2, 3, 4, 5, 6};
         // Both matrices hold the same six values, as 2 by 3 and as 3 by 2. The length is the
         // number of rows, so for 3 only M3 fits, although M1 has three columns.
         worksheet_->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(2, 3, values, MFALSE);
         worksheet_->mGetVariable(3, VT_MAT)->cmVarData.mSetNumericValues(3, 2, values, MFALSE);
         CDLVariableList matrices;
         INT4 excluded = -1;
         mCDLGetMatricesOfLength(3, {}, matrices, excluded);
         return Names(matrices) + " excluded " + std::to_string(excluded);
       },
       "M3 excluded 1", {}},
      {"the columns in use",
       [&] {
         Numbers(2, {1});
         Texts(4, {"a"});
         CDLVariableList columns;
         INT4 count = -1;
         mCDLGetColumnsInUse({}, columns, count);
         CDLVariableList given;
         // Columns that are given are taken as they are, so C9 is listed although it has no
         // values. The count printed is the one this second call leaves; the first call's count is
         // overwritten unread.
         mCDLGetColumnsInUse({Column(9)}, given, count);
         return Names(columns) + " / " + Names(given) + " count " + std::to_string(count);
       },
       "C2 C4 / C9 count 0", {}},
  };
  Check(cases);
}

// Names and format kinds compared, arrays copied, a column's values copied.
TEST_F(CdlCmndUtilitiesTest, NamesCopiesAndColumnValues) {
  const std::vector<Case> cases = {
      {"same names and format kinds",
       [&] {
         Numbers(1, {1});
         Numbers(2, {1});
         Texts(3, {"a"});
         Column(1)->mSetVariableName("Height", MFALSE);
         Column(2)->mSetVariableNameUnchecked("Height", MFALSE);  // as another worksheet's column
         // The five digits in order: equal names 1, named against unnamed 0, two unnamed columns
         // 1, two numeric columns 1, numeric against text 0.
         std::string got = std::to_string(mCDLSameName(Column(1), Column(2))) +
                           std::to_string(mCDLSameName(Column(1), Column(3))) +
                           std::to_string(mCDLSameName(Column(3), Column(4)));  // both unnamed
         got += std::to_string(mCDLSameFormatKind(Column(1), Column(2))) +
                std::to_string(mCDLSameFormatKind(Column(1), Column(3)));
         return got;
       },
       "10110", {}},
      {"copies of arrays",
       [&] {
         const double reals[] = {1.5, 2.5};
         const INT4 ints[] = {4, 5, 6};
         // The copies are arrays of their own, which the caller must release with delete[].
         double* r = mCopyRealArray(reals, 2);
         INT4* i = mCopyIntArray(ints, 3);
         std::string got = Join(std::vector<double>(r, r + 2)) + "/" + Join(std::vector<INT4>(i, i + 3));
         delete[] r;
         delete[] i;
         return got;
       },
       "1.5 2.5/4 5 6", {}},
      {"all values of a column into another",
       [&] {
         Texts(1, {"x", "yz"});
         Numbers(2, {1, kMissing, 3});
         mCDLCopyColumnValues(Column(1), Column(5));
         mCDLCopyColumnValues(Column(2), Column(6));
         char buffer[8];
         Column(5)->cmVarData.mGetTextValue(2, 1, buffer, sizeof buffer);
         // "2yz" is the row count 2 followed by the text of row 2; "31" is the row count 3
         // followed by 1 because row 2 is still missing in the copy.
         return std::to_string(Column(5)->cmVarData.mGetRowCt()) + buffer + " " +
                std::to_string(Column(6)->cmVarData.mGetRowCt()) +
                std::to_string(Column(6)->cmVarData.mIsMissing(2, 1));
       },
       "2yz 31", {}},
  };
  Check(cases);
}

// Rows 2 and 5 of a six-row text column of one worksheet into another: the two texts
// in that order, with the source column's name; a matrix's rows column by column.
TEST_F(CdlCmndUtilitiesTest, RowsCopiedIntoAnotherWorksheet) {
  // The handle is kept because it still identifies the worksheet after Open, when a pointer taken
  // earlier may no longer be valid.
  const MHWND sourceWindow = worksheet_->handle;
  Texts(2, {"a", "bb", "c", "d", "eee", "f"});
  Column(2)->mSetVariableName("Names", MFALSE);
  // The values fill the matrix column by column: 1 to 6 are the first column and 7 to 12 the
  // second.
  const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 6 rows, 2 columns
  worksheet_->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(6, 2, values, MFALSE);
  Worksheet* destination = Open();  // now current
  Worksheet* source = mCFindWorksheet(sourceWindow);  // the workbook may have moved it
  ASSERT_NE(source, destination);
  // The variables are looked up through the fresh source pointer, after Open, for the same reason.
  const CDLVariableList columns{source->mFindVariable(2, VT_COL)};
  const CDLVariableList matrices{source->mFindVariable(1, VT_MAT)};
  const std::vector<INT4> rows{2, 5};
  mCDLCopyColumnRows(columns, source, destination, rows);
  mCDLCopyMatrixRows(matrices, source, destination, rows);

  // The copy keeps the variable's number, so column 2 of the source is looked for as column 2
  // here.
  WorkVariable* copied = destination->mFindVariable(2, VT_COL);
  ASSERT_NE(copied, nullptr);
  EXPECT_STREQ(copied->mGetVariableName(), "Names");
  // The row count has to be right before rows 1 and 2 are read. Source rows 2 and 5 become rows 1
  // and 2, without gaps.
  ASSERT_EQ(copied->cmVarData.mGetRowCt(), 2);
  char text[8];
  copied->cmVarData.mGetTextValue(1, 1, text, sizeof text);
  EXPECT_STREQ(text, "bb");
  copied->cmVarData.mGetTextValue(2, 1, text, sizeof text);
  EXPECT_STREQ(text, "eee");

  WorkVariable* matrix = destination->mFindVariable(1, VT_MAT);
  ASSERT_NE(matrix, nullptr);
  ASSERT_EQ(matrix->cmVarData.mGetRowCt(), 2);
  ASSERT_EQ(matrix->cmVarData.mGetColCt(), 2);
  // Source rows 2 and 5 hold 2 and 5 in the first column and 8 and 11 in the second. Copying along
  // rows instead would exchange the 5 and the 8.
  EXPECT_EQ(matrix->cmVarData.mGetNumericValue(1, 1), 2);
  EXPECT_EQ(matrix->cmVarData.mGetNumericValue(2, 1), 5);
  EXPECT_EQ(matrix->cmVarData.mGetNumericValue(1, 2), 8);
  EXPECT_EQ(matrix->cmVarData.mGetNumericValue(2, 2), 11);
  // The source keeps its six rows.
  EXPECT_EQ(source->mFindVariable(2, VT_COL)->cmVarData.mGetRowCt(), 6);
}

}  // namespace
