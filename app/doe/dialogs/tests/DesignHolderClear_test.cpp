// Clearing the design holder: every entry goes, the custom design and array as
// well, and every flag is zero again.
#include <gtest/gtest.h>

#include "doe/dialogs/DesignHolderClear.h"
#include "worksheet/DOEHolder.h"

namespace {

// Fills the holder by hand, clears it once, then checks each member it filled, so a member the
// clear skips shows up as still set. A new holder member needs a line in both halves to be
// covered.
TEST(DesignHolderClear, EveryEntryAndFlagGoes) {
  DOEHolder holder;
  // The fill values 1 to 10 are arbitrary, since the checks below ask only whether a block is
  // empty.
  holder.design.assign(kDOEDesignSize, 1);
  holder.analysis.assign(kDOEAnalysisSize, 2);
  holder.customDefinition.assign(kDOEDefinitionSize, 3);
  holder.customDesign.assign(kDOEDesignSize, 4);
  holder.customAnalysis.assign(kDOEAnalysisSize, 5);
  for (size_t i = 0; i < kDOEPlotBlocks; ++i) holder.plots[i].assign(mDOEPlotBlockSize(i), 6);
  holder.optimizer = mMROptSettingsInit();
  holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  holder.factorialModels = std::make_unique<DOEStoredModelList>();
  // termNames is not assigned directly here; the getter is given the holder instead, and a null
  // result ends the test before the clear.
  ASSERT_NE(mDOEGetTermNames(holder), nullptr);
  holder.arrayDefinition.assign(kDOEDefinitionSize, 7);
  holder.arrayDesign.assign(kDOEDesignSize, 8);
  holder.arrayAnalysis.assign(kDOEAnalysisSize, 9);
  holder.twoLevelRSAnalysis.assign(kDOEAnalysisSize, 10);
  // Starting from true makes the final false checks meaningful.
  holder.twoLevelRS = holder.rsAnalyzed = holder.bCenterPtColumn = true;

  mDOEHolderClear(holder);
  EXPECT_FALSE(holder.HasDesign() || holder.HasCustomDesign());
  for (const DOEBlock* block : {&holder.analysis, &holder.customDefinition, &holder.customAnalysis,
                                &holder.arrayDefinition, &holder.arrayDesign, &holder.arrayAnalysis,
                                &holder.twoLevelRSAnalysis})
    EXPECT_TRUE(block->empty());
  for (const DOEBlock& plot : holder.plots) EXPECT_TRUE(plot.empty());
  // One leftover pointer makes the whole expression true, so a failure does not tell which one
  // remained.
  EXPECT_FALSE(holder.optimizer || holder.surfaceModels || holder.factorialModels || holder.termNames);
  EXPECT_FALSE(holder.twoLevelRS || holder.rsAnalyzed || holder.bCenterPtColumn);
}

}  // namespace
