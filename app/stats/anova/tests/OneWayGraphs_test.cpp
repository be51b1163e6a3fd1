// The graphs of the one-way command go to the graph engine's drawers in their
// order, the residual plots with the stored residual and fits columns, and the
// scratch columns taken for them are gone after the command. The drawers here only
// record what they are handed: this test program has no graph window library to
// draw into.
#include <gtest/gtest.h>

#include <optional>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/OutputLine.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/anova/OneWayCommand.h"
#include "interp/ParsedCommand.h"
#include "qvxservice.h"

namespace {

class RecordedGroups : public GroupPlotDrawer {
 public:
  void draw(const GroupPlotRequest& request) override { mGroupPlotRecord().push_back(request); }
};
class RecordedResiduals : public ResidualPlotDrawer {
 public:
  void draw(const ResidualPlotRequest& request) override { mResidualPlotRecord().push_back(request); }
};

class OneWayGraphs : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mOutputLine().BriefLevel = 0;  // the tables are not the point here
    groups_.emplace(mGroupPlotDrawer, mSetGroupPlotDrawer, groupDrawer_);
    residuals_.emplace(mResidualPlotDrawer, mSetResidualPlotDrawer, residualDrawer_);
  }
  void TearDown() override {
    residuals_.reset();
    groups_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  RecordedGroups groupDrawer_;
  RecordedResiduals residualDrawer_;
  std::optional<ServiceOverride<GroupPlotDrawer>> groups_;
  std::optional<ServiceOverride<ResidualPlotDrawer>> residuals_;
  // The command line "ONEW C1 C2" as the interpreter leaves it for the routines.
  static void CommandLine() {
    ParsedCommand& pc = mParsedCommand();
    pc.InputLine.fill(' ');
    pc.InputEnd = 0;
    pc.ArgCount = 2;
    for (INT4 i = 0; i < 2; ++i) {
      pc.ArgKind[i] = VT_COL;
      pc.ArgRef[i] = i + 1;
    }
    mErrorState() = ErrorState{};
  }
};

TEST_F(OneWayGraphs, GraphsInOrderWithScratchColumnsGivenBack) {
  Numbers(1, {4.1, 5.3, 4.8, 6.2, 7.7, 7.1, 9.9});
  Numbers(2, {1, 1, 1, 2, 2, 2, 3});
  CommandLine();
  const std::unique_ptr<CommandOptions> options = ONEWPARSE(Work());
  ASSERT_TRUE(options);
  OneWayOptions& o = mOptionsOf<OneWayOptions>(*options);
  // What the subcommands GBOX, GDOT, GFIT and GHIS leave in the record.
  o.boxplots = true;
  o.dotplots = true;
  o.graphs.request(kGraphFits, o.rowCount, Work());
  o.graphs.request(kGraphHistogram, o.rowCount, Work());
  const INT4 residuals = o.graphs.residualColumn, fits = o.graphs.fitsColumn;
  ASSERT_GE(residuals, 500);
  ASSERT_GE(fits, 500);
  EXPECT_NE(residuals, fits);
  ONEWEXEC(Work(), *options);
  EXPECT_EQ(mErrorState().IERROR, 0);

  const auto& groups = mGroupPlotRecord();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].plot, GroupPlotKind::Dotplot);
  EXPECT_EQ(groups[1].plot, GroupPlotKind::Boxplot);
  EXPECT_EQ(groups[0].mode, kGroupPlotByFactor);
  EXPECT_EQ(groups[0].columns, (std::vector<INT4>{1, 2}));

  const auto& plots = mResidualPlotRecord();
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[0].plot, ResidualPlotKind::Histogram);
  EXPECT_EQ(plots[1].plot, ResidualPlotKind::VersusFits);
  EXPECT_EQ(plots[1].residualColumn, residuals);
  EXPECT_EQ(plots[1].fitsColumn, fits);
  EXPECT_EQ(plots[1].responseColumn, 1);

  EXPECT_EQ(mFGetRCRowCt(VT_COL, residuals, 0), 0);
  EXPECT_EQ(mFGetRCRowCt(VT_COL, fits, 0), 0);
}

TEST_F(OneWayGraphs, ARefusedCommandGivesItsScratchColumnsBack) {
  Numbers(1, {4.1, 5.3, 4.8, 6.2});
  Numbers(2, {1, 1, 1, 1});  // one level: the command ends before its title
  CommandLine();
  const std::unique_ptr<CommandOptions> options = ONEWPARSE(Work());
  ASSERT_TRUE(options);
  OneWayOptions& o = mOptionsOf<OneWayOptions>(*options);
  o.graphs.request(kGraphFits, o.rowCount, Work());
  const INT4 residuals = o.graphs.residualColumn;
  ASSERT_GE(residuals, 500);
  ONEWEXEC(Work(), *options);
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_TRUE(mResidualPlotRecord().empty());
  EXPECT_EQ(mFGetRCRowCt(VT_COL, residuals, 0), 0);
  EXPECT_EQ(mFGetRCRowCt(VT_COL, o.graphs.fitsColumn, 0), 0);
}

}  // namespace
