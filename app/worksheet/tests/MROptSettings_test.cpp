// The response optimizer's settings object: its defaults, the replace-or-append
// rule of the goal records, copies and the goal record's byte layout.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "worksheet/MROptSettings.h"

namespace {

MROptResponse Record(UINT4 column, const char* target) {
  MROptResponse r = mMROptResponseDefaults(column, "");
  mMROptSetText(r.szTarget, target);
  return r;
}

std::vector<UINT4> Columns(const MROptSettings& s) {
  std::vector<UINT4> columns;
  for (const MROptResponse& r : s.responses) columns.push_back(r.i4Column);
  return columns;
}

TEST(MROptSettings, ANewObjectHasThePlotOnAndEverythingElseClear) {
  auto s = mMROptSettingsInit();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->bOptimizationPlot, 1);
  for (INT4 word : {s->bStoreDesirability, s->bContourPlot, s->bSurfacePlot, s->bStartValues, s->i4ContourX,
                    s->i4ContourY, s->i4SurfaceX, s->i4SurfaceY, s->i4ResponseCount})
    EXPECT_EQ(word, 0);
  EXPECT_TRUE(s->responses.empty());
  EXPECT_TRUE(s->startValues.empty());
}

// The goal record's fields at the offsets the worksheet file keeps them.
TEST(MROptSettings, TheGoalRecordIs156BytesWithItsFieldsInPlace) {
  EXPECT_EQ(sizeof(MROptResponse), 156u);
  EXPECT_EQ(offsetof(MROptResponse, szLabel), 4u);
  EXPECT_EQ(offsetof(MROptResponse, szUpper), 88u);
  EXPECT_EQ(offsetof(MROptResponse, szTarget), 104u);
  EXPECT_EQ(offsetof(MROptResponse, szImportance), 120u);
}

// A new record: selected, aiming at a target, empty bounds and target, weight and
// importance 1; a label longer than its field is cut to 63 characters.
TEST(MROptSettings, TheSetupDefaultsOfANewRecord) {
  const MROptResponse r = mMROptResponseDefaults(12, "C12   Yield");
  EXPECT_EQ(r.i4Column, 12u);
  EXPECT_EQ(mMROptText(r.szLabel), "C12   Yield");
  EXPECT_EQ(r.bSelected, 1);
  EXPECT_EQ(r.i4Goal, 2);
  EXPECT_EQ(mMROptText(r.szLower), "");
  EXPECT_EQ(mMROptText(r.szTarget), "");
  EXPECT_EQ(mMROptText(r.szUpper), "");
  EXPECT_EQ(mMROptText(r.szWeight), "1");
  EXPECT_EQ(mMROptText(r.szImportance), "1");
  const MROptResponse longer = mMROptResponseDefaults(1, std::string(100, 'x'));
  EXPECT_EQ(mMROptText(longer.szLabel).size(), 63u);
  EXPECT_EQ(longer.szLabel[63], '\0');
}

// Setting a record for a response that has one leaves one, now at the end; a
// record taken from the list itself can be set back.
TEST(MROptSettings, SettingARecordTwiceLeavesOneAtTheEnd) {
  auto s = mMROptSettingsInit();
  for (UINT4 c : {7u, 8u, 9u}) mMROptSettingsSetResponse(*s, Record(c, "1"));
  EXPECT_EQ(Columns(*s), (std::vector<UINT4>{7, 8, 9}));
  mMROptSettingsSetResponse(*s, Record(7, "80"));
  EXPECT_EQ(Columns(*s), (std::vector<UINT4>{8, 9, 7}));
  EXPECT_EQ(mMROptText(mMROptSettingsGetResponse(*s, 2).szTarget), "80");
  mMROptSettingsSetResponse(*s, mMROptSettingsGetResponse(*s, 0));
  EXPECT_EQ(Columns(*s), (std::vector<UINT4>{9, 7, 8}));
  EXPECT_EQ(mMROptSettingsFindResponse(*s, 8), 2);
  EXPECT_EQ(mMROptSettingsFindResponse(*s, 10), -1);
}

// A copy is deep; reset puts the defaults back but keeps the lists; clear empties
// them.
TEST(MROptSettings, CopyResetAndClear) {
  auto s = mMROptSettingsInit();
  s->bStoreDesirability = 1;
  s->bOptimizationPlot = 0;
  s->i4SurfaceY = 3;
  s->i4ResponseCount = 2;
  s->startValues = {"0.5", ""};
  mMROptSettingsSetResponse(*s, Record(7, "80"));
  auto copy = mMROptSettingsCopy(*s);
  ASSERT_TRUE(copy);
  mMROptSetText(s->responses[0].szTarget, "70");
  s->startValues[0] = "1";
  EXPECT_EQ(mMROptText(copy->responses[0].szTarget), "80");
  EXPECT_EQ(copy->startValues, (std::vector<std::string>{"0.5", ""}));
  EXPECT_EQ(copy->i4SurfaceY, 3);
  EXPECT_EQ(copy->bOptimizationPlot, 0);

  mMROptSettingsReset(*copy, 2);
  EXPECT_EQ(copy->bStoreDesirability, 0);
  EXPECT_EQ(copy->bOptimizationPlot, 1);
  EXPECT_EQ(copy->i4SurfaceY, 0);
  EXPECT_EQ(copy->i4ResponseCount, 0);
  EXPECT_EQ(copy->responses.size(), 1u);
  EXPECT_EQ(copy->startValues.size(), 2u);
  mMROptSettingsClear(*copy);
  EXPECT_TRUE(copy->responses.empty());
  EXPECT_TRUE(copy->startValues.empty());
  mMROptSettingsFree(copy);
  EXPECT_FALSE(copy);
}

}  // namespace
