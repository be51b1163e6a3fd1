// The values of a variable in its own store: the missing test, growth with the
// missing value, numeric and text columns, matrices, reads outside the store,
// clearing, counting and the copy into an undo twin. Variables without a worksheet
// need no workbook.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "test_support.h"
#include "worksheet/WorkVariableKinds.h"
#include "missing_test_support.h"

namespace {

using qvxtest::kMissing;
const double kUnset = -1.234E+30;

std::string Text(const WorkVariableData& data, INT4 row) {
  char buffer[128];
  data.mGetTextValue(row, 1, buffer, sizeof buffer);
  return buffer;
}

TEST(VarDataTest, MissingIsTheMissingValueOrExactlyTheBigValueLimit) {
  struct Case {
    double value;
    MBOOL missing;
  } cases[] = {{kMissing, MTRUE}, {1.001E+18, MTRUE}, {-1.001E+18, MTRUE}, {1.0E+18, MFALSE},
               {0.0, MFALSE},  {kUnset, MFALSE},  {-kMissing, MFALSE}};
  WorkColumn column;
  for (INT4 i = 0; i < 7; ++i) column.cmVarData.mSetNumericValue(i + 1, 1, cases[i].value, MFALSE);
  for (INT4 i = 0; i < 7; ++i) EXPECT_EQ(column.cmVarData.mIsMissing(i + 1, 1), cases[i].missing) << i;
}

TEST(VarDataTest, NewConstantHoldsTheUnsetMarker) {
  WorkConstant constant;  // default constructor: no worksheet, number 0
  const WorkVariableData& data = constant.cmVarData;
  EXPECT_EQ(constant.ref.handle, nullptr);
  EXPECT_EQ(constant.ref.number, 0);
  EXPECT_EQ(constant.ref.kind, VT_CONST);
  EXPECT_EQ(data.mGetNumericValue(1, 1), kUnset);
  EXPECT_EQ(data.mIsMissing(1, 1), MFALSE);
  EXPECT_EQ(data.mIsDataUnset(), MTRUE);
  EXPECT_EQ(data.mIsDataEmpty(), MFALSE);  // its local store has one element
  EXPECT_EQ(data.present, MTRUE);
  EXPECT_EQ(data.mCountMissing(MFALSE), -1);

  WorkColumn column;
  WorkMatrix matrix;
  EXPECT_EQ(column.cmVarData.mGeteDataType(), DATA_NONE);
  EXPECT_EQ(matrix.cmVarData.mGeteDataType(), DATA_NONE);
  EXPECT_EQ(column.cmVarData.mIsDataEmpty(), MTRUE);
}

TEST(VarDataTest, SettingRowFiveOfAnEmptyColumnFillsWithMissingValues) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  EXPECT_EQ(data.mSetNumericValue(5, 1, 2.5, MFALSE), MTRUE);
  EXPECT_EQ(data.mGetRowCt(), 5);
  EXPECT_EQ(data.mGetLocalCapacity(), 55);  // 5 rows and the column's 50 spare
  for (INT4 row = 1; row <= 4; ++row) {
    EXPECT_EQ(data.mGetNumericValue(row, 1), kMissing);
    EXPECT_EQ(data.mIsMissing(row, 1), MTRUE);
  }
  EXPECT_EQ(data.mGetNumericValue(5, 1), 2.5);
  EXPECT_EQ(data.mCountMissing(MFALSE), -1);  // just written: unknown
  INT4 nonMissing = 0, missing = 0;
  data.mCountValues(nonMissing, missing, MFALSE);
  EXPECT_EQ(nonMissing, 1);
  EXPECT_EQ(missing, 4);
}

TEST(VarDataTest, StoredConstantsAndMatricesGrowExactly) {
  WorkConstant constant;
  EXPECT_EQ(constant.cmVarData.mGetLocalCapacity(), 1);
  WorkMatrix matrix;
  const double values[6] = {1, 2, 3, 4, 5, 6};
  matrix.cmVarData.mSetNumericValues(2, 3, values, MFALSE);
  EXPECT_EQ(matrix.cmVarData.mGetLocalCapacity(), 6);
}

// Filling a column row by row reallocates its store only a logarithmic number of
// times: each growth takes at least half again the old capacity.
TEST(VarDataTest, FillingRowByRowGrowsGeometrically) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  std::set<INT4> capacities;
  INT4 previous = 0;
  for (INT4 row = 1; row <= 100000; ++row) {
    data.mSetNumericValue(row, 1, row, MFALSE);
    INT4 capacity = data.mGetLocalCapacity();
    if (capacity != previous) {
      if (previous > 0) {
        EXPECT_GE(capacity, previous + previous / 2);
      }
      EXPECT_GE(capacity, row + 50);
      capacities.insert(capacity);
      previous = capacity;
    }
  }
  // 1.5^k x 55 >= 100050 needs k = 19 growths at most (log 1819 / log 1.5 = 18.5).
  EXPECT_LE(capacities.size(), 20u);
  EXPECT_EQ(data.mGetRowCt(), 100000);
  EXPECT_EQ(data.mGetNumericValue(77777, 1), 77777.0);
}

TEST(VarDataTest, TextColumnGrowsWithEmptyTextsThatCountAsMissing) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  EXPECT_EQ(data.mSetTextValue(5, 1, "abc", MFALSE), MTRUE);
  EXPECT_EQ(data.mGeteDataType(), DATA_TEXT);
  EXPECT_EQ(data.mGetRowCt(), 5);
  EXPECT_EQ(data.mGetTextWidth(), 3);
  for (INT4 row = 1; row <= 4; ++row) {
    EXPECT_EQ(Text(data, row), "");
    EXPECT_EQ(data.mIsMissing(row, 1), MTRUE);
  }
  EXPECT_EQ(Text(data, 5), "abc");
  data.mSetTextValue(2, 1, "   ", MFALSE);  // all blanks is missing too
  EXPECT_EQ(data.mIsMissing(2, 1), MTRUE);
  data.mSetTextValue(3, 1, "longer text", MFALSE);
  EXPECT_EQ(data.mGetTextWidth(), 11);

  INT4 count = 0;
  String* texts = nullptr;
  EXPECT_EQ(data.mGetTextValues(1, count, texts), 11);  // result: the longest length
  ASSERT_EQ(count, 5);
  EXPECT_STREQ(texts[2].Text(), "longer text");
  delete[] texts;

  String* one = new String("old");
  EXPECT_EQ(data.mGetTextValueString(5, 1, one), 3);
  EXPECT_STREQ(one->Text(), "abc");
  delete one;
}

TEST(VarDataTest, TextReadsOfAnEmptyColumnGiveAnEmptyCountedArray) {
  WorkColumn column;
  INT4 count = -1;
  String* texts = nullptr;
  EXPECT_EQ(column.cmVarData.mGetTextValues(1, count, texts), 0);
  EXPECT_EQ(count, 0);
  EXPECT_NE(texts, nullptr);
  delete[] texts;
  double* numbers = reinterpret_cast<double*>(1);
  column.cmVarData.mGetNumericValues(1, count, numbers);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(numbers, nullptr);
}

TEST(VarDataTest, WholeColumnAndMatrixSettersAreColumnMajor) {
  WorkMatrix matrix;
  WorkVariableData& data = matrix.cmVarData;
  const double values[6] = {11, 21, 12, 22, 13, 23};  // element (r, c) is 10 r + c
  EXPECT_EQ(data.mSetNumericValues(2, 3, values, MFALSE), MTRUE);
  EXPECT_EQ(data.mGetRowCt(), 2);
  EXPECT_EQ(data.mGetColCt(), 3);
  EXPECT_EQ(data.mGetElementCt(), 6);
  for (INT4 r = 1; r <= 2; ++r)
    for (INT4 c = 1; c <= 3; ++c) EXPECT_EQ(data.mGetNumericValue(r, c), 10.0 * r + c);

  // A single value inside the shape is stored in place; one that would reshape the
  // store of several columns is refused and changes nothing.
  EXPECT_EQ(data.mSetNumericValue(2, 3, -1.0, MFALSE), MTRUE);
  EXPECT_EQ(data.mGetNumericValue(2, 3), -1.0);
  EXPECT_EQ(data.mSetNumericValue(3, 2, 5.0, MFALSE), MFALSE);
  EXPECT_EQ(data.mGetRowCt(), 2);
  EXPECT_EQ(data.mGetColCt(), 3);

  std::vector<INT4> rows = {2, 1, 2};
  INT4 count = 0;
  double* picked = nullptr;
  data.mGetNumericValuesAt(2, rows, count, picked);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(picked[0], 22.0);
  EXPECT_EQ(picked[1], 12.0);
  delete[] picked;

  WorkColumn column;
  const char* texts[3] = {"a", "", "ccc"};
  EXPECT_EQ(column.cmVarData.mSetTextValues(3, 1, texts, 8, MFALSE), MTRUE);
  EXPECT_EQ(column.cmVarData.mGetTextWidth(), 8);  // the width given, not the longest
  EXPECT_EQ(Text(column.cmVarData, 3), "ccc");
  EXPECT_EQ(column.cmVarData.mIsMissing(2, 1), MTRUE);
}

// Reads outside the store never touch memory beyond it: numbers read as the missing
// value, texts as empty; the missing test raises its range assertions first.
TEST(VarDataTest, ReadsOutsideTheStoreGiveTheMissingValue) {
  qvxtest::PromptRecorder prompts;
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  EXPECT_EQ(data.mGetNumericValue(1, 1), kMissing);  // no values at all
  data.mSetNumericValue(3, 1, 7.0, MFALSE);
  EXPECT_EQ(data.mGetNumericValue(4, 1), kMissing);
  EXPECT_EQ(data.mGetNumericValue(0, 1), kMissing);
  EXPECT_EQ(data.mGetNumericValue(1, 2), kMissing);
  EXPECT_EQ(Text(data, 2), "");  // numeric column read as text
  EXPECT_EQ(prompts.count(), 0u);

  EXPECT_EQ(data.mIsMissing(4, 1), MTRUE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("i4Row>=1 && i4Row<=mGetRowCt()"), std::string::npos);
  EXPECT_NE(prompts.last().text.find("WorkVariableData"), std::string::npos);
  EXPECT_EQ(data.mIsMissing(1, 0), MTRUE);
  EXPECT_NE(prompts.last().text.find("i4Col>=1 && i4Col<=mGetColCt()"), std::string::npos);

  // A numeric column given one text keeps both arrays; rows beyond the texts read empty.
  data.mSetTextValue(1, 1, "x", MFALSE);
  EXPECT_EQ(data.mGetRowCt(), 3);
  EXPECT_EQ(Text(data, 3), "");
  EXPECT_EQ(data.mIsMissing(3, 1), MTRUE);
}

TEST(VarDataTest, ClearingEmptiesTheStoreAndAConstantsTextWidth) {
  WorkConstant constant;
  WorkVariableData& data = constant.cmVarData;
  data.mSetTextValue(1, 1, "hello", MFALSE);
  EXPECT_EQ(data.workTextWidth, 5);  // a constant keeps both widths equal
  data.valuesCopied = data.attributesCopied = MTRUE;
  data.mClearDataChanged();
  data.mClearData();
  EXPECT_EQ(data.workTextWidth, 0);
  EXPECT_EQ(data.mGeteDataType(), DATA_NONE);
  EXPECT_EQ(data.elementCount, 0);
  EXPECT_EQ(data.columnCount, 0);
  EXPECT_EQ(data.valuesCopied, MFALSE);
  EXPECT_EQ(data.attributesCopied, MFALSE);
  EXPECT_EQ(data.dataChanged, MTRUE);
  EXPECT_EQ(data.mIsDataChanged(), MTRUE);
  EXPECT_EQ(data.mIsDataEmpty(), MTRUE);
}

TEST(VarDataTest, ChangedFlagsFollowTheirRules) {
  WorkColumn column;
  WorkVariableData& data = column.cmVarData;
  data.mClearDataChanged();
  data.changedAux = MTRUE;
  data.mSetDataChanged(MFALSE);
  EXPECT_EQ(data.changedAux, MTRUE);  // a zero flag leaves the auxiliary flag
  data.mSetNumericValue(1, 1, 1.0, MFALSE);
  EXPECT_EQ(data.mIsDataChanged(), MTRUE);
  EXPECT_EQ(data.changedAux, MFALSE);
  EXPECT_EQ(data.mClearDataChanged(), MFALSE);
  EXPECT_EQ(data.changed, MFALSE);
}

TEST(VarDataTest, CopyIntoTheTwinCopiesAttributesOnceAndValuesOnce) {
  WorkColumn source, twin;
  WorkVariableData& data = source.cmVarData;
  const double values[3] = {1, 2, 3};
  data.mSetNumericValues(3, 1, values, MFALSE);
  data.legalNumbers = std::make_unique<LegalNumberSet>(LegalNumberSet{1, 2, 3});
  data.textOrder = std::make_unique<TextOrderMap>();
  data.textOrder->emplace(String("b"), 1.0);
  data.orderKind = 2;

  data.mCopyDataTo(&twin.cmVarData, &twin.ref, MTRUE);  // attributes only
  EXPECT_EQ(twin.cmVarData.attributesCopied, MTRUE);
  EXPECT_EQ(twin.cmVarData.valuesCopied, MFALSE);
  EXPECT_EQ(twin.cmVarData.mGetRowCt(), 0);
  ASSERT_TRUE(twin.cmVarData.legalNumbers);
  EXPECT_EQ(twin.cmVarData.legalNumbers->size(), 3u);
  EXPECT_NE(twin.cmVarData.legalNumbers.get(), data.legalNumbers.get());  // a copy
  EXPECT_EQ(twin.cmVarData.orderKind, 2);

  data.mCopyDataTo(&twin.cmVarData, &twin.ref, MFALSE);  // now the values
  EXPECT_EQ(twin.cmVarData.valuesCopied, MTRUE);
  EXPECT_EQ(twin.cmVarData.mGetRowCt(), 3);
  EXPECT_EQ(twin.cmVarData.mGetNumericValue(3, 1), 3.0);

  // Later copies change nothing: the twin keeps the state of its first copy.
  data.mSetNumericValue(1, 1, 99.0, MFALSE);
  data.legalNumbers.reset();
  data.mCopyDataTo(&twin.cmVarData, &twin.ref, MFALSE);
  EXPECT_EQ(twin.cmVarData.mGetNumericValue(1, 1), 1.0);
  EXPECT_TRUE(twin.cmVarData.legalNumbers);

  data.mCopyDataTo(&data, &source.ref, MFALSE);  // onto itself: nothing happens
  EXPECT_EQ(data.mGetNumericValue(1, 1), 99.0);
}

TEST(VarDataTest, CountSettersSaveNothingWithoutAWorksheetAndSetTheirFields) {
  WorkConstant constant;
  WorkVariableData& data = constant.cmVarData;
  data.mSetWorkTextWidth(12);
  EXPECT_EQ(data.textWidth, 12);  // a constant keeps both widths equal
  data.mSetTextWidth(4);
  EXPECT_EQ(data.workTextWidth, 4);
  data.mSetWorkIndex(7);
  EXPECT_EQ(data.mGeteDataType(), DATA_TEXT);
  data.mSetWorkIndex(0);
  EXPECT_EQ(data.mGeteDataType(), DATA_NONE);
  data.mSetWorkLength(5);
  data.mSetDataPresent(MTRUE);
  data.mSetWorkLength(0);  // a length of 0 clears present
  EXPECT_EQ(data.present, MFALSE);
  data.mSetMissingCount(3, MTRUE);
  EXPECT_EQ(data.missingCount, 3);
}

TEST(VarDataTest, NearlyEqual) {
  struct Case {
    double a, b, relative, absolute;
    MBOOL equal;
  } cases[] = {
      {100.0, 100.0 + 1e-11, 1e-12, 0.0, MTRUE},   // |d| = 1e-11 <= 100 x 1e-12
      {100.0, 100.0 + 1e-9, 1e-12, 0.0, MFALSE},
      {0.0, 1e-13, 1e-12, 1e-12, MTRUE},           // absolute bound
      {0.0, 1e-11, 1e-12, 1e-12, MFALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(mNearlyEqual(c.a, c.b, c.relative, c.absolute), c.equal) << c.b;
}

}  // namespace
