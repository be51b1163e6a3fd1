// What the tests of the design's worksheet columns share: a work area with a
// current worksheet, fresh current design records and an empty holder, a design
// of a kind without a CenterPt column (factor f in column 3 + f), and the check of
// a numeric column's values.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "doe/design/DesignState.h"
#include "worksheet/DOEHolder.h"

namespace designtest {

class DesignColumnsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mDOECurrent() = DOECurrentState{};
    mDOEHolderInit(&holder);
  }
  void TearDown() override {
    mDOEHolderFree(&holder);
    worktest::WorkAreaTest::TearDown();
  }
  DOEDesign& Design(UINT4 kind, UINT2 factors) {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = factors;
    mDOEResetFactorEntries(d);
    return d;
  }
  void ExpectColumn(INT4 c, const std::vector<double>& expected) {
    ASSERT_FALSE(mIsRCText(VT_COL, c)) << "C" << c;
    const std::vector<double> values = ColumnValues(c);
    ASSERT_EQ(values.size(), expected.size()) << "C" << c;
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-12) << "C" << c << " row " << i + 1;
  }

  DOEHolder holder;
};

}  // namespace designtest
