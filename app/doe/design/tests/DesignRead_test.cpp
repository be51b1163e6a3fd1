// After a design record has been read into a worksheet: the record becomes the
// current design with fresh analysis settings (coded units, alpha 0.1, every term
// of the record in the model) and an empty fitted model list of its family.
#include <gtest/gtest.h>

#include "doe/design/DesignRead.h"
#include "doe/design/DesignState.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/Worksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace designread_test {

class DesignRead : public wstest::WorksheetTest {};

TEST_F(DesignRead, FreshSettingsAndModelListOfTheKind) {
  Worksheet* worksheet = Open();
  ASSERT_NE(worksheet, nullptr);
  DOEDesign design;
  mDOEResetDesign(design);
  design.u4DesignKind = kDOECentralComposite;
  design.i4Terms = 9;
  DOEHolder& holder = worksheet->designHolder;
  holder.design = mDOEDesignBytes(design);
  holder.factorialModels = std::make_unique<DOEStoredModelList>();
  holder.factorialModels->entries.resize(2);
  mDOEAfterDesignRead(*worksheet);
  EXPECT_EQ(mDOEDesignBytes(mDOECurrentDesign()), holder.design);
  EXPECT_FALSE(mDOECurrent().custom);
  ASSERT_EQ(holder.analysis.size(), 4320u);
  const DOEAnalysisSettings analysis = mDOEAnalysisFromBytes(holder.analysis);
  EXPECT_EQ(analysis.bCodedUnits, 1u);
  EXPECT_EQ(analysis.dEffectsAlpha, 0.1);
  EXPECT_EQ(analysis.u4ModelTerms, 9u);
  EXPECT_EQ(analysis.abInModel[8], 1u);
  EXPECT_EQ(analysis.abInModel[9], 0u);
  ASSERT_TRUE(holder.surfaceModels);
  EXPECT_TRUE(holder.surfaceModels->entries.empty());
  EXPECT_EQ(holder.factorialModels->entries.size(), 2u);  // the other family's list stays

  // A custom design takes the custom analysis slot.
  mDOEHolderFree(&holder);
  design.u4DesignKind = kDOEGeneralFactorial;
  design.i4Terms = 2;
  holder.customDesign = mDOEDesignBytes(design);
  mDOEAfterDesignRead(*worksheet);
  EXPECT_TRUE(mDOECurrent().custom);
  EXPECT_TRUE(holder.analysis.empty());
  EXPECT_EQ(mDOEAnalysisFromBytes(holder.customAnalysis).u4ModelTerms, 2u);
  ASSERT_TRUE(holder.factorialModels);
}

}  // namespace designread_test
