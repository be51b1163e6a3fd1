// What the response surface and mixture dialogs store and check: the catalogue
// rows' runs, blocks, centre points and alphas as the record takes them, the
// totals worked by hand, and the refusals of OK.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "doe/dialogs/SurfaceMixtureChoices.h"

namespace {

std::unique_ptr<DOEDesign> Chosen(UINT4 kind, UINT2 count) {
  auto d = std::make_unique<DOEDesign>();
  mDOEResetDesign(*d);
  bool initialised = false;
  if (kind == kDOEBoxBehnken || kind == kDOECentralComposite)
    mDOEApplyRSChoice(*d, kind, count, initialised);
  else
    mDOEApplyMixChoice(*d, kind, count, initialised);
  return d;
}

const std::string kTooMany =
    ".  To lower this value, reduce the number of runs, blocks, replicates, center points, text levels, or eliminate "
    "folding.";

TEST(SurfaceChoices, CentralCompositeRowsAsTheRecordTakesThem) {
  auto d = Chosen(kDOECentralComposite, 3);
  DOECCChoice choice;
  choice.row = 1;
  mDOEStoreCCChoice(*d, choice, false);
  EXPECT_EQ(d->u2Runs, 20);
  EXPECT_EQ(d->u2Blocks, 2);
  EXPECT_EQ(d->u4CenterPts, 4u);
  EXPECT_EQ(d->u4AxialCenterPts, 2u);
  EXPECT_DOUBLE_EQ(d->dAlpha, 1.633);
  EXPECT_EQ(d->bDesignValid, 1u);
  EXPECT_STREQ(d->aFactor[2].szName, "C");
  EXPECT_TRUE(mDOESurfaceAcceptCheck(*d, kDOECentralComposite, 3).ok);
  EXPECT_EQ(d->u2TotalRuns, 20);
}

TEST(SurfaceChoices, CustomCentrePointsChangeTheTotal) {
  // Two factors, unblocked row: 13 catalogue runs less 5 default centre points plus 10.
  auto d = Chosen(kDOECentralComposite, 2);
  DOECCChoice choice;
  choice.customCenterPoints = true;
  choice.cube = 10;
  choice.axial = 7;  // ignored: the row has no axial block
  mDOEStoreCCChoice(*d, choice, false);
  EXPECT_EQ(d->u4AxialCenterPts, 0u);
  EXPECT_TRUE(mDOESurfaceAcceptCheck(*d, kDOECentralComposite, 2).ok);
  EXPECT_EQ(d->u2TotalRuns, 18);
  // Six factors, full unblocked (row 3): 90 - 14 + 1000 = 1076 passes the limit.
  auto big = Chosen(kDOECentralComposite, 6);
  choice.row = 3;
  choice.cube = 1000;
  mDOEStoreCCChoice(*big, choice, false);
  const DOEEntryResult r = mDOESurfaceAcceptCheck(*big, kDOECentralComposite, 6);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Total number of runs (1076) exceeds 1000" + kTooMany);
}

// Custom centre points of 0 (cube and axial) on every catalogue row: the total
// is the cube's points and the 2k axial points alone, whatever the row lists for
// its default centre points; a design command without a Blocks subcommand stores
// a Blocks column that long.
TEST(SurfaceChoices, NoCentrePointsOnEveryRowLeaveCubeAndAxialRuns) {
  struct Row {
    UINT2 k, row, total;  // total = 2^k (2^(k-1) for a half fraction) + 2k
  };
  constexpr Row kRows[] = {
      {2, 0, 8},  {2, 1, 8},  {3, 0, 14}, {3, 1, 14}, {3, 2, 14}, {4, 0, 24}, {4, 1, 24}, {4, 2, 24},
      {5, 0, 26}, {5, 1, 26}, {5, 2, 42}, {5, 3, 42}, {5, 4, 42}, {6, 0, 44}, {6, 1, 44}, {6, 2, 44},
      {6, 3, 76}, {6, 4, 76}, {6, 5, 76}, {6, 6, 76},
  };
  for (const Row& r : kRows) {
    auto d = Chosen(kDOECentralComposite, r.k);
    DOECCChoice choice;
    choice.row = r.row;
    choice.customCenterPoints = true;
    mDOEStoreCCChoice(*d, choice, false);
    ASSERT_TRUE(mDOESurfaceAcceptCheck(*d, kDOECentralComposite, r.k).ok) << r.k << " " << r.row;
    EXPECT_EQ(d->u2TotalRuns, r.total) << r.k << " factors, row " << r.row;
  }
}

TEST(SurfaceChoices, AlphaChoices) {
  struct Case {
    DOEAlphaChoice choice;
    double custom, alpha;
    UINT4 given;
  };
  const Case cases[] = {{kDOEAlphaFaceCentred, 0, 1.0, 0}, {kDOEAlphaCustom, 1.5, 1.5, 1}, {kDOEAlphaDefault, 9, 2.0, 0}};
  for (const Case& c : cases) {
    auto d = Chosen(kDOECentralComposite, 4);
    DOECCChoice choice;
    choice.alphaChoice = c.choice;
    choice.alpha = c.custom;
    mDOEStoreCCChoice(*d, choice, false);
    EXPECT_DOUBLE_EQ(d->dAlpha, c.alpha);
    EXPECT_EQ(d->bAlphaGiven, c.given);
  }
}

TEST(SurfaceChoices, BoxBehnkenBlocks) {
  struct Case {
    UINT2 k;
    bool blocked;
    UINT2 blocks, runs;
    UINT4 centre;
  };
  const Case cases[] = {{4, true, 3, 27, 3}, {6, true, 2, 54, 6}, {3, true, 1, 15, 3}, {5, false, 1, 46, 6}};
  for (const Case& c : cases) {
    auto d = Chosen(kDOEBoxBehnken, c.k);
    mDOEStoreBBChoice(*d, c.blocked, false, 0, false);
    EXPECT_EQ(d->u2Blocks, c.blocks) << c.k;
    EXPECT_EQ(d->u2Runs, c.runs) << c.k;
    EXPECT_EQ(d->u4CenterPts, c.centre) << c.k;
  }
  // Custom centre points: 15 - 3 + 1 = 13 runs of 3 factors.
  auto d = Chosen(kDOEBoxBehnken, 3);
  mDOEStoreBBChoice(*d, false, true, 1, false);
  EXPECT_TRUE(mDOESurfaceAcceptCheck(*d, kDOEBoxBehnken, 3).ok);
  EXPECT_EQ(d->u2TotalRuns, 13);
}

TEST(SurfaceChoices, OkWantsTheDesignOfTheShownTypeAndCount) {
  auto d = Chosen(kDOECentralComposite, 3);
  EXPECT_EQ(mDOESurfaceAcceptCheck(*d, kDOECentralComposite, 3).message, "Please specify a design.");
  mDOEStoreCCChoice(*d, DOECCChoice{}, false);
  EXPECT_EQ(mDOESurfaceAcceptCheck(*d, kDOEBoxBehnken, 3).message, "Please specify a design.");
  EXPECT_EQ(mDOESurfaceAcceptCheck(*d, kDOECentralComposite, 4).message, "Please specify a design.");
  // Another count afterwards clears the design and keeps the named factors.
  std::strcpy(d->aFactor[0].szName, "Temp");
  bool initialised = false;
  EXPECT_TRUE(mDOEApplyRSChoice(*d, kDOECentralComposite, 5, initialised));
  EXPECT_TRUE(initialised);
  EXPECT_EQ(d->bDesignValid, 0u);
  EXPECT_STREQ(d->aFactor[0].szName, "Temp");
  EXPECT_STREQ(d->aFactor[4].szName, "E");
}

TEST(MixtureChoices, RunsAndTheLowerBoundsTotal) {
  auto centroid = Chosen(kDOESimplexCentroid, 7);
  mDOEStoreSimplexChoice(*centroid, 1.0, true, 1, false);
  ASSERT_TRUE(mDOEMixtureAcceptCheck(*centroid, kDOESimplexCentroid, 7).ok);
  EXPECT_EQ(centroid->u2TotalRuns, 134);  // 127 + 7
  auto lattice = Chosen(kDOESimplexLattice, 15);
  mDOEStoreSimplexChoice(*lattice, 1.0, true, 2, false);
  ASSERT_TRUE(mDOEMixtureAcceptCheck(*lattice, kDOESimplexLattice, 15).ok);
  EXPECT_EQ(lattice->u2TotalRuns, 136);  // C(16, 2) = 120, + 16
  EXPECT_EQ(lattice->u2Degree, 2);
  // Lower bounds 0.5 and 0.6 exceed a total of 1.
  auto bounded = Chosen(kDOESimplexCentroid, 2);
  mDOEStoreSimplexChoice(*bounded, 1.0, false, 1, false);
  bounded->aFactor[0].dLow = 0.5;
  bounded->aFactor[1].dLow = 0.6;
  EXPECT_EQ(mDOEMixtureAcceptCheck(*bounded, kDOESimplexCentroid, 2).message,
            "The total for low values (1.1) exceeds the total for the mixture (1).");
  EXPECT_DOUBLE_EQ(bounded->dTotal, 1.0);
}

TEST(MixtureChoices, AChangedCountResetsTheMixtureChoices) {
  auto d = Chosen(kDOESimplexLattice, 3);
  mDOEStoreSimplexChoice(*d, 5.0, true, 3, false);
  EXPECT_DOUBLE_EQ(d->aFactor[2].dLow, 0.0);
  EXPECT_DOUBLE_EQ(d->aFactor[2].dHigh, 0.0);
  bool initialised = false;
  EXPECT_TRUE(mDOEApplyMixChoice(*d, kDOESimplexLattice, 4, initialised));
  EXPECT_EQ(d->bDesignValid, 0u);
  EXPECT_DOUBLE_EQ(d->dTotal, 1.0);
  EXPECT_EQ(d->u2Degree, 1);
  EXPECT_EQ(d->bInscribeAugment, 0u);
  EXPECT_EQ(d->u4Units, static_cast<UINT4>(kDOEAmounts));
  EXPECT_STREQ(d->aFactor[3].szName, "D");
}

}  // namespace
