// The optimizer dialogs' stores without windows: the main dialog's OK over given
// candidates and Selected entries (records of unselected responses and of columns
// that are no longer candidates go, a selected response needs its record), and
// Setup's OK putting the edited records at the end in the Selected order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/dialogs/OptimizerRecords.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "test_support.h"

namespace {

MROptResponse Record(UINT4 column, const char* label) {
  MROptResponse r = mMROptResponseDefaults(column, label);
  r.bSelected = 0;
  return r;
}

std::vector<UINT4> Columns(const MROptSettings& s) {
  std::vector<UINT4> columns;
  for (const MROptResponse& r : s.responses) columns.push_back(r.i4Column);
  return columns;
}

const std::vector<DOEVarListItem> kCandidates = {{8, "C8    Cost"}, {7, "C7    Yield"}, {9, "C9    Purity"}};

TEST(OptimizerRecords, AcceptKeepsExactlyTheSelectedRecords) {
  auto s = mMROptSettingsInit();
  for (const auto& r : {Record(20, "C20   Old"), Record(9, "C9    Purity"), Record(7, "C7    Yield"), Record(8, "C8    Cost")})
    mMROptSettingsSetResponse(*s, r);
  const MROptFault f = mMROptAcceptResponses(*s, kCandidates, {"C7    Yield", "C8    Cost"});
  ASSERT_TRUE(f.ok) << mProgramString(f.message);
  // C20 is no candidate and C9 is not selected: both records go; the rest keep
  // their order and are marked selected.
  EXPECT_EQ(Columns(*s), (std::vector<UINT4>{7, 8}));
  EXPECT_EQ(s->i4ResponseCount, 2);
  for (const MROptResponse& r : s->responses) EXPECT_EQ(r.bSelected, 1);
}

TEST(OptimizerRecords, AcceptRefusals) {
  struct Case {
    std::vector<std::string> selected;
    const char* message;
    std::vector<UINT4> left;  // the records after the refusal
  };
  const Case cases[] = {
      {{"C7    Yield"}, "You must select between 2 and 10 response columns.", {7}},
      {{"C7    Yield", "C9    Purity"}, "You must first complete the setup.", {7}},  // C8's record already gone
      {{}, "You must select between 2 and 10 response columns.", {}},
      {{"C7    Yield", "C7    Yield"}, "You must select between 2 and 10 response columns.", {7}},  // one column is one response
  };
  for (const Case& c : cases) {
    auto s = mMROptSettingsInit();
    mMROptSettingsSetResponse(*s, Record(7, "C7    Yield"));
    mMROptSettingsSetResponse(*s, Record(8, "C8    Cost"));
    const MROptFault f = mMROptAcceptResponses(*s, kCandidates, c.selected);
    EXPECT_FALSE(f.ok) << c.message;
    EXPECT_EQ(std::string(mProgramString(f.message)), c.message);
    EXPECT_EQ(Columns(*s), c.left) << c.message;
    EXPECT_EQ(s->i4ResponseCount, 0) << c.message;
  }
}

// A response column renamed after its Setup: the records are the column's, so the
// entries that show the old name (a dialog opened before) or the new one both
// select it, and the kept record takes the name the column has now.
TEST(OptimizerRecords, ARenamedResponseColumnKeepsItsRecord) {
  const std::vector<DOEVarListItem> renamed = {{8, "C8    Cost"}, {7, "C7    Output"}};
  for (const std::vector<std::string>& selected :
       {std::vector<std::string>{"C7    Yield", "C8    Cost"}, std::vector<std::string>{"C7    Output", "C8    Cost"}}) {
    auto s = mMROptSettingsInit();
    mMROptSettingsSetResponse(*s, Record(7, "C7    Yield"));
    mMROptSettingsSetResponse(*s, Record(8, "C8    Cost"));
    const MROptFault f = mMROptAcceptResponses(*s, renamed, selected);
    ASSERT_TRUE(f.ok) << mProgramString(f.message);
    EXPECT_EQ(Columns(*s), (std::vector<UINT4>{7, 8}));
    EXPECT_EQ(s->i4ResponseCount, 2);
    EXPECT_EQ(mMROptText(s->responses[0].szLabel), "C7    Output");
    // The dialog opened again lists the records under the columns' names as they
    // are; a record whose column is no candidate keeps its label.
    EXPECT_EQ(mMROptSelectedEntries(*s, renamed), (std::vector<std::string>{"C7    Output", "C8    Cost"}));
    EXPECT_EQ(mMROptSelectedEntries(*s, {{8, "C8    Price"}}), (std::vector<std::string>{"C7    Output", "C8    Price"}));
  }
  // Setup reached through an entry of the old name edits the column's record under
  // the entry it was given.
  auto s = mMROptSettingsInit();
  MROptResponse kept = Record(7, "C7    Yield");
  mMROptSetText(kept.szTarget, "80");
  mMROptSettingsSetResponse(*s, kept);
  const std::vector<MROptResponse> records = mMROptSetupRecords(*s, {"C7    Output"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(mMROptText(records[0].szTarget), "80");
  EXPECT_EQ(mMROptText(records[0].szLabel), "C7    Output");
}

TEST(OptimizerRecords, SetupRecordsAndTheirStore) {
  auto s = mMROptSettingsInit();
  MROptResponse kept = Record(7, "C7    Yield");
  kept.i4Goal = 3;
  mMROptSetText(kept.szTarget, "80");
  mMROptSettingsSetResponse(*s, kept);
  mMROptSettingsSetResponse(*s, Record(20, "C20   Old"));
  std::vector<MROptResponse> records = mMROptSetupRecords(*s, {"C9    Purity", "C7    Yield"});
  ASSERT_EQ(records.size(), 2u);
  // C9 has no record: the defaults with its entry as label; C7 keeps its values.
  EXPECT_EQ(mMROptText(records[0].szLabel), "C9    Purity");
  EXPECT_EQ(records[0].i4Goal, 2);
  EXPECT_EQ(mMROptText(records[0].szWeight), "1");
  EXPECT_EQ(mMROptText(records[0].szImportance), "1");
  EXPECT_EQ(mMROptText(records[0].szLower), "");
  EXPECT_EQ(records[1].i4Goal, 3);
  EXPECT_EQ(mMROptText(records[1].szTarget), "80");
  for (const MROptResponse& r : records) EXPECT_EQ(r.bSelected, 1);
  const std::vector<MROptGoalRow> rows = {{"Minimize", "", "5", "9", "2", "3"}, {"nonsense", "1", "2", "3", "1", "1"}};
  mMROptStoreGoalRows(records, rows);
  EXPECT_EQ(records[0].i4Goal, 1);
  EXPECT_EQ(mMROptText(records[0].szUpper), "9");
  EXPECT_EQ(mMROptText(records[0].szImportance), "3");
  EXPECT_EQ(records[1].i4Goal, 2);  // a name that is no goal is stored as Target
  mMROptStoreSetup(*s, records);
  EXPECT_EQ(Columns(*s), (std::vector<UINT4>{20, 9, 7}));  // the edited ones at the end, in Selected order
}

TEST(OptimizerRecords, StartingValues) {
  auto s = mMROptSettingsInit();
  mMROptPrepareStartValues(*s, 3);
  EXPECT_EQ(s->startValues, (std::vector<std::string>{"", "", ""}));
  s->startValues[0] = "1";
  mMROptPrepareStartValues(*s, 3);  // a list there already stays
  EXPECT_EQ(s->startValues[0], "1");
  mMROptStoreStartValues(*s, {"1", "2", "3"});
  EXPECT_EQ(s->bStartValues, 1);
  mMROptStoreStartValues(*s, {"", "", ""});
  EXPECT_EQ(s->bStartValues, 0);
  EXPECT_EQ(mMROptEntryColumn("C12   Yield"), 12u);
  EXPECT_EQ(mMROptEntryColumn("C"), 0u);
}

}  // namespace
