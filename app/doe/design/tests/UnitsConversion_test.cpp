// Factor columns converted between units, values worked out by hand from the
// linear maps: coded x' = 1 - 2 (high - x) / (high - low), uncoded
// x' = high + (x - 1) (high - low) / 2; level numbers of a general factorial; the
// mixture scales amount = T p = (T - S) z + L.
#include <gtest/gtest.h>

#include "doe/design/UnitsConversion.h"
#include "doe/design/tests/design_columns_test_support.h"
#include "test_support.h"

namespace unitsconversion_test {

using worktest::kMissing;

class UnitsConversion : public designtest::DesignColumnsTest {};

TEST_F(UnitsConversion, TwoLevelFactorsBothWaysMissingStaysMissing) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  d.aFactor[0].dLow = 10;
  d.aFactor[0].dHigh = 20;
  MakeColumn(4, {10, 15, 20, kMissing});
  MakeColumn(5, {-1, 0, 1, 1});
  ASSERT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MTRUE);
  ExpectColumn(4, {-1, 0, 1, kMissing});
  ExpectColumn(5, {-1, 0, 1, 1});
  d.u4Units = kDOECoded;
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEUncoded, false), MTRUE);
  ExpectColumn(4, {10, 15, 20, kMissing});
  EXPECT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MTRUE);  // the record still says coded: nothing to do
  ExpectColumn(4, {10, 15, 20, kMissing});
}

TEST_F(UnitsConversion, ARefusedConversionChangesNoColumn) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  d.aFactor[0].dLow = 10;
  d.aFactor[0].dHigh = 20;
  d.aFactor[1].dLow = 5;
  d.aFactor[1].dHigh = 5;  // high = low: no coding exists
  MakeColumn(4, {10, 20});
  MakeColumn(5, {5, 5});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MFALSE);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Error modifying DOE design.");
  ExpectColumn(4, {10, 20});  // the first factor, convertible, is left as it was
  EXPECT_EQ(mDOEConvertUnits(holder, kDOECoded, true), MFALSE);
  EXPECT_EQ(boxes.count(), 1u);  // quiet: no message
  EXPECT_EQ(mDOEConvertUnits(holder, kDOEPseudo, true), MFALSE);  // no mixture units for a factorial
}

TEST_F(UnitsConversion, GeneralFactorialLevelNumbers) {
  DOEDesign& d = Design(kDOEGeneralFactorial, 1);
  d.aFactor[0].u4Levels = 3;
  strcpy(d.aFactor[0].szHigh, "100 150 200");
  MakeColumn(4, {100, 200, 150, 100});
  ASSERT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MTRUE);
  ExpectColumn(4, {1, 3, 2, 1});
  d.u4Units = kDOECoded;
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEUncoded, false), MTRUE);
  ExpectColumn(4, {100, 200, 150, 100});
  d.u4Units = kDOEUncoded;
  MakeColumn(4, {100, 175});  // 175 is no level
  EXPECT_EQ(mDOEConvertUnits(holder, kDOECoded, true), MFALSE);
  ExpectColumn(4, {100, 175});
}

TEST_F(UnitsConversion, MixtureScalesRoundTrip) {
  DOEDesign& d = Design(kDOESimplexCentroid, 3);
  d.dTotal = 100;
  d.aFactor[0].dLow = 10;
  d.aFactor[1].dLow = 20;
  d.aFactor[2].dLow = 0;
  d.u4Units = kDOEAmounts;
  MakeColumn(4, {10, 45});
  MakeColumn(5, {20, 20});
  MakeColumn(6, {70, 35});
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEPseudo, false), MTRUE);  // (x - L) / (T - S), S = 30
  ExpectColumn(4, {0, 0.5});
  ExpectColumn(5, {0, 0});
  ExpectColumn(6, {1, 0.5});
  d.u4Units = kDOEPseudo;
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEProportions, false), MTRUE);
  ExpectColumn(4, {0.1, 0.45});
  ExpectColumn(6, {0.7, 0.35});
  d.u4Units = kDOEProportions;
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEAmounts, false), MTRUE);
  ExpectColumn(4, {10, 45});
  ExpectColumn(5, {20, 20});
}

}  // namespace unitsconversion_test
