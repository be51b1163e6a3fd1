// Modify Design on screen: the choices each template offers, the axial choice
// disabled where a design cannot take axial points, Reset Defaults, a cancelled
// sub-dialog returning to the same choice, the sub-dialogs' lists and fields, and
// the copy into a new worksheet leaving the source as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DesignModify.h"
#include "doe/dialogs/ModifyDialogs.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Exists(HWND dialog, int id) { return GetDlgItem(dialog, id) != nullptr; }
std::string ComboItem(HWND dialog, int id, int index) {
  // CB_GETLBTEXT is not told the size of the buffer, so the 128 bytes must be enough for the
  // longest item and its closing zero.
  char text[128] = {};
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}
int ComboCount(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0)); }

// Gives each test a worksheet that really holds a design. Store fills the current record, builds
// the command text from it, ties the design to the worksheet and runs the text to write the
// columns. The tests read them by number: C1 standard order, C2 run order, C3 CenterPt, C4 blocks,
// factors from C5.
class ModifyDesignWindows : public DesignSessionTest {
 protected:
  // A stored two-level design of the record's factors and runs, made by its command text.
  void Store(UINT2 factors, UINT2 runs, UINT2 blocks = 1, const std::vector<std::string>& names = {}, UINT4 kind = 0) {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = factors;
    d.u2Runs = runs;
    d.u2Blocks = blocks;
    // Without randomizing, the rows stay in standard order, so tests can compare whole columns,
    // such as -1 1 -1 1 for the first factor.
    d.bRandomize = 0;
    d.u4Results = 1;
    mDOEResetFactorEntries(d);
    // The names go in after the entries were reset, or the reset would wipe them. At most 31
    // characters are copied, and strncpy adds no closing zero to a name that is cut.
    for (size_t i = 0; i < names.size(); ++i) std::strncpy(d.aFactor[i].szName, names[i].c_str(), 31);
    d.bFactorsSet = names.empty() ? 0 : 1;
    d.bDesignValid = 1;
    d.u2TotalRuns = runs;
    std::strcpy(d.szVersion, kDOEVersion2);
    mDOECurrent().custom = false;
    // Drops what the worksheet knew of an earlier design. Tests that call Store in a loop depend
    // on this.
    mDOEHolderReset(&mGetCurrentWorksheet()->designHolder);
    // A failed ASSERT leaves only Store, not the test that called it; the test then goes on with
    // an incomplete design and fails further down.
    ASSERT_TRUE(mDOEBuildCreateCommands());
    mDOEStoreCurrent(*mGetCurrentWorksheet());
    ASSERT_TRUE(RunPrints(mClgCommandText(2), "Design"));
    // Run as typed, the text has no mark for the Blocks column of one block: the
    // ones the generated text would store.
    if (blocks == 1) {
      ASSERT_TRUE(mDOEWriteNumbers(mDOEGetBlocksCol(mGetCurrentWorksheet()->designHolder), std::vector<double>(runs, 1.0)));
    }
    // Column 1 must have one row per run, which proves that the command really wrote the design.
    ASSERT_EQ(mDOEColumnNumbers(1).size(), runs);
  }
};

TEST_F(ModifyDesignWindows, TwoLevelTemplateOffersFiveChoicesAndResetKeepsTheCheckBox) {
  Store(3, 8);
  qvxtest::PromptRecorder prompts;
  // The checks stand inside the step, so without this flag the test would pass if the dialog never
  // appeared.
  bool seen = false;
  {
    Steps steps({[&] {
      const HWND m = Dialog("Modify Design");
      if (!m) return false;
      seen = true;
      EXPECT_TRUE(Checked(m, kDOEModifyFactorsChoice));
      EXPECT_TRUE(Enabled(m, kDOEModifyAxialChoice));
      EXPECT_TRUE(Exists(m, kDOEModifyFoldChoice));
      // Both the choice and the check box are moved off their first state, so that the reset can
      // be seen to put back the one and leave the other.
      CheckRadioButton(m, kDOEModifyFactorsChoice, kDOEModifyAxialChoice, kDOEModifyFoldChoice);
      CheckDlgButton(m, kDOEModifyNewWorksheet, BST_CHECKED);
      SendMessageA(m, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
      EXPECT_TRUE(Checked(m, kDOEModifyFactorsChoice));
      EXPECT_FALSE(Checked(m, kDOEModifyFoldChoice));
      EXPECT_TRUE(Checked(m, kDOEModifyNewWorksheet));
      Press(m, IDCANCEL);
      return true;
    }});
    // The modal call returns 0 on Cancel and 1 once a modification has been made.
    EXPECT_EQ(mDOEModifyDesign(nullptr), 0);
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(mDOEColumnNumbers(1).size(), 8u);  // Cancel changes nothing
}

TEST_F(ModifyDesignWindows, AxialPointsDisabledBeyondNineFactors) {
  // Ten factors are one more than axial points allow. Folding has no such limit and must stay
  // enabled.
  Store(10, 16);
  Steps steps({[&] {
    const HWND m = Dialog("Modify Design");
    if (!m) return false;
    EXPECT_FALSE(Enabled(m, kDOEModifyAxialChoice));
    EXPECT_TRUE(Enabled(m, kDOEModifyFoldChoice));
    Press(m, IDCANCEL);
    return true;
  }});
  mDOEModifyDesign(nullptr);
}

TEST_F(ModifyDesignWindows, CancelledSubDialogReturnsWithTheSameChoiceThenReplicates) {
  Store(2, 4);
  std::vector<std::string> items;
  bool sameChoice = false;
  Steps steps({[&] {
                 const HWND m = Dialog("Modify Design");
                 if (!m) return false;
                 // Only the mark is set, with no click: this dialog reads the marked choice when
                 // OK is pressed.
                 CheckRadioButton(m, kDOEModifyFactorsChoice, kDOEModifyAxialChoice, kDOEModifyReplicateChoice);
                 Press(m, IDOK);
                 return true;
               },
               [&] {
                 const HWND r = Dialog("Modify Design - Replicate Design");
                 if (!r) return false;
                 for (int i = 0; i < ComboCount(r, kDOEReplicateList); ++i) items.push_back(ComboItem(r, kDOEReplicateList, i));
                 Press(r, IDCANCEL);
                 return true;
               },
               [&] {
                 const HWND m = Dialog("Modify Design");
                 // Modify Design may be found while the sub-dialog is still closing, so the step
                 // waits until the latter has gone.
                 if (!m || Dialog("Modify Design - Replicate Design")) return false;
                 sameChoice = Checked(m, kDOEModifyReplicateChoice);
                 Press(m, IDOK);
                 return true;
               },
               [&] {
                 const HWND r = Dialog("Modify Design - Replicate Design");
                 if (!r) return false;
                 // The number chosen is that of replicates to add, not the total: index 1 adds two
                 // to the one there, so 4 runs become 4 + 2 x 4 = 12.
                 Choose(r, kDOEReplicateList, 1);  // two replicates
                 Press(r, IDOK);
                 return true;
               }});
  EXPECT_EQ(mDOEModifyDesign(nullptr), 1);
  EXPECT_TRUE(sameChoice);
  ASSERT_EQ(items.size(), 10u);
  // The numbers are padded to three characters, so "1" alone would not match.
  EXPECT_EQ(items.front(), "  1");
  EXPECT_EQ(items.back(), " 10");
  // Added replicates carry on the standard order from 5 to 12 instead of starting again at 1.
  EXPECT_EQ(mDOEColumnNumbers(1), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ModifyDesignWindows, FoldListsFactorsByLetterAndName) {
  // Three names of different lengths, so that the list can be seen to pair each letter with its
  // own factor.
  Store(3, 8, 1, {"Temperature", "Time", "Pressure"});
  std::vector<std::string> items;
  bool disabledFirst = false, enabledAfter = false;
  int selected = -2;
  Steps steps({[&] {
                 const HWND m = Dialog("Modify Design");
                 if (!m) return false;
                 CheckRadioButton(m, kDOEModifyFactorsChoice, kDOEModifyAxialChoice, kDOEModifyFoldChoice);
                 Press(m, IDOK);
                 return true;
               },
               [&] {
                 const HWND f = Dialog("Modify - Fold Design");
                 if (!f) return false;
                 // The items are read before the list is enabled: it is filled when the dialog
                 // opens, not when folding on one factor is chosen.
                 for (int i = 0; i < ComboCount(f, kDOEFoldFactorList); ++i) items.push_back(ComboItem(f, kDOEFoldFactorList, i));
                 disabledFirst = !Enabled(f, kDOEFoldFactorList);
                 CheckRadioButton(f, kDOEFoldAll, kDOEFoldOne, kDOEFoldOne);
                 // The dialog enables the list in answer to the click, which CheckRadioButton does
                 // not send.
                 Command(f, kDOEFoldOne);
                 enabledAfter = Enabled(f, kDOEFoldFactorList);
                 // The first factor must be selected already, so that OK would have a factor to
                 // fold on without a further choice.
                 selected = static_cast<int>(SendDlgItemMessageA(f, kDOEFoldFactorList, CB_GETCURSEL, 0, 0));
                 Press(f, IDCANCEL);
                 return true;
               },
               [&] {
                 const HWND m = Dialog("Modify Design");
                 if (!m || Dialog("Modify - Fold Design")) return false;
                 Press(m, IDCANCEL);
                 return true;
               }});
  mDOEModifyDesign(nullptr);
  EXPECT_EQ(items, (std::vector<std::string>{"A: Temperature", "B: Time", "C: Pressure"}));
  EXPECT_TRUE(disabledFirst);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(selected, 0);
}

TEST_F(ModifyDesignWindows, RandomizeWithOneBlockDisablesTheBlockChoiceAndRefusesABaseOfZero) {
  Store(2, 4);
  qvxtest::PromptRecorder prompts;
  bool blockDisabled = false;
  size_t refusals = 0;
  Steps steps({[&] {
                 const HWND m = Dialog("Modify Design");
                 if (!m) return false;
                 CheckRadioButton(m, kDOEModifyFactorsChoice, kDOEModifyAxialChoice, kDOEModifyRandomizeChoice);
                 Press(m, IDOK);
                 return true;
               },
               [&] {
                 const HWND r = Dialog("Modify - Randomize Design");
                 if (!r) return false;
                 // Store made a single block here, and with one block there is nothing to choose
                 // between.
                 blockDisabled = !Enabled(r, kDOERandomizeBlock);
                 SetDlgItemTextA(r, kDOERandomizeBase, "0");
                 // Sent directly, so that the refusal is over and its prompts can be counted
                 // before the base is corrected in the same, still open dialog.
                 SendMessageA(r, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                 refusals = prompts.count();
                 SetDlgItemTextA(r, kDOERandomizeBase, "5");
                 Press(r, IDOK);
                 return true;
               }});
  EXPECT_EQ(mDOEModifyDesign(nullptr), 1);
  EXPECT_TRUE(blockDisabled);
  // The field's message, then the modification's.
  ASSERT_EQ(refusals, 2u);
  EXPECT_NE(prompts.prompts()[0].text.find("Please enter an integer greater than or equal to 1."), std::string::npos);
  EXPECT_NE(prompts.prompts()[1].text.find("Error modifying DOE design."), std::string::npos);
  // The run order is random, so it is sorted first: what counts is that each of 1 to 4 appears
  // once, whatever the base gives.
  std::vector<double> orders = mDOEColumnNumbers(2);
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(ModifyDesignWindows, CopyIntoANewWorksheetLeavesTheSourceAsItWas) {
  Store(2, 4);
  Worksheet* source = mGetCurrentWorksheet();
  // The first argument asks for a new worksheet, and -1 folds on all factors instead of one.
  ASSERT_TRUE(mDOEFoldDesign(true, -1));
  // Fetched again, because the copy has become the current worksheet.
  Worksheet* target = mGetCurrentWorksheet();
  ASSERT_NE(target, source);
  // The four runs are followed by the same four with their signs reversed.
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 1, -1, 1, 1, -1, 1, -1}));
  EXPECT_TRUE(target->designHolder.HasDesign());
  // Columns are read from the current worksheet, so the source must be made current before its
  // values can be checked.
  ASSERT_TRUE(mCMakeWorksheetCurrent(source->handle));
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 1, -1, 1}));
  EXPECT_EQ(mDOEColumnNumbers(1), (std::vector<double>{1, 2, 3, 4}));
}

// The display formats chosen for design columns stay with them: in a copy in a
// new worksheet, and in a column that a replication lengthens in place. Formats
// chosen from the data are chosen again for the new values.
TEST_F(ModifyDesignWindows, DesignColumnsKeepTheirDisplayFormats) {
  // The copy comes first and leaves its new worksheet current, so the second pass stores its
  // design there.
  for (const bool copy : {true, false}) {
    Store(2, 4);
    mSetRCFormatType(VT_COL, 5, 2);
    mSetRCDecimals(VT_COL, 5, 3);
    // Turning automatic off marks the format as chosen by the user; that is what has to survive.
    // Column 5 gets a type and decimals, column 1 only a width.
    mSetRCAutomatic(VT_COL, 5, MFALSE);
    mSetRCWidth(VT_COL, 1, 12);
    mSetRCAutomatic(VT_COL, 1, MFALSE);
    ASSERT_EQ(mGetRCDecimals(VT_COL, 5), 3);
    // Column 6 stays automatic and serves as the control: its format must be the same after the
    // change.
    const INT4 untouched = mGetRCFormatType(VT_COL, 6);
    Worksheet* source = mGetCurrentWorksheet();
    ASSERT_TRUE(copy ? mDOECopyDesignToNewWorksheet() : mDOEReplicateDesign(false, 1));
    EXPECT_EQ(mGetCurrentWorksheet() != source, copy);
    // A copy keeps the 4 rows, while one added replicate doubles them to 8 in place.
    EXPECT_EQ(mDOEColumnNumbers(5).size(), copy ? 4u : 8u);
    EXPECT_EQ(mGetRCFormatType(VT_COL, 5), 2) << copy;
    EXPECT_EQ(mGetRCDecimals(VT_COL, 5), 3) << copy;
    EXPECT_EQ(mGetRCWidth(VT_COL, 1), 12) << copy;
    EXPECT_EQ(mGetRCFormatType(VT_COL, 6), untouched) << copy;
  }
}

TEST_F(ModifyDesignWindows, AfterAxialPointsTheResponseSurfaceTemplateOffersThreeChoices) {
  Store(2, 4);
  // In place, with axial points at distance 1 and one centre point.
  ASSERT_TRUE(mDOEAddAxialPoints(false, 1.0, 1));
  const DOEHolder& holder = mGetCurrentWorksheet()->designHolder;
  EXPECT_TRUE(holder.bCenterPtColumn);
  // The design is now of another kind, and this is what makes Modify Design pick the shorter
  // template below. The CenterPt flag must be set both in the holder and in the stored record.
  EXPECT_EQ(mDOEDesignFromBytes(holder.design).u4DesignKind, kDOECentralComposite);
  EXPECT_EQ(mDOEDesignFromBytes(holder.design).bCenterPtColumn, 1u);
  // Each flag starts as the opposite of what is expected, so the checks also fail if the step
  // never ran.
  bool fold = true, axial = true, randomize = false;
  Steps steps({[&] {
    const HWND m = Dialog("Modify Design");
    if (!m) return false;
    fold = Exists(m, kDOEModifyFoldChoice);
    axial = Exists(m, kDOEModifyAxialChoice);
    randomize = Exists(m, kDOEModifyRandomizeChoice);
    Press(m, IDCANCEL);
    return true;
  }});
  mDOEModifyDesign(nullptr);
  EXPECT_FALSE(fold);
  EXPECT_FALSE(axial);
  EXPECT_TRUE(randomize);
}

TEST_F(ModifyDesignWindows, MixtureAndGeneralFactorialTemplatesOfferThreeChoices) {
  struct Case {
    UINT4 kind;
    UINT2 factors, runs;
    const char* first;
  };
  // The run counts fit the kinds: a simplex centroid of 3 components has 2^3 - 1 = 7 blends, and
  // two factors of two levels give 2 x 2 = 4 runs.
  for (const Case c :
       {Case{kDOESimplexCentroid, 3, 7, "&Modify components"}, Case{kDOEGeneralFactorial, 2, 4, "&Modify factors"}}) {
    Store(c.factors, c.runs, 1, {}, c.kind);
    qvxtest::PromptRecorder prompts;
    std::string first;
    bool fold = true, axial = true, replicate = false, randomize = false;
    Steps steps({[&] {
      const HWND m = Dialog("Modify Design");
      if (!m) return false;
      char text[64] = {};
      GetDlgItemTextA(m, kDOEModifyFactorsChoice, text, sizeof text);
      // The label is compared with its ampersand, which marks the access key.
      first = text;
      fold = Exists(m, kDOEModifyFoldChoice);
      axial = Exists(m, kDOEModifyAxialChoice);
      replicate = Exists(m, kDOEModifyReplicateChoice);
      randomize = Exists(m, kDOEModifyRandomizeChoice);
      Press(m, IDCANCEL);
      return true;
    }});
    mDOEModifyDesign(nullptr);
    // The text of the last prompt is added only if there is one, as the stream is also built from
    // an empty recorder.
    EXPECT_EQ(prompts.count(), 0u) << (prompts.count() ? prompts.last().text : "");
    EXPECT_EQ(first, c.first) << c.kind;
    EXPECT_FALSE(fold) << c.kind;
    EXPECT_FALSE(axial) << c.kind;
    EXPECT_TRUE(replicate) << c.kind;
    EXPECT_TRUE(randomize) << c.kind;
  }
}

TEST_F(ModifyDesignWindows, FoldListLettersSkipIAndDoubleSmallFromTheTwentySixthFactor) {
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u4DesignKind = kDOEPlackettBurman;
  // No dialog is needed: the items come straight from the current record. Thirty factors are
  // enough to run past the single letters.
  d.u2Factors = 30;
  mDOEResetFactorEntries(d);
  std::strcpy(d.aFactor[8].szName, "Ninth");
  std::strcpy(d.aFactor[25].szName, "Late");
  const std::vector<std::string> items = mDOEFoldFactorItems();
  ASSERT_EQ(items.size(), 30u);
  EXPECT_EQ(items[8], "J: Ninth");
  EXPECT_EQ(items[25], "aa: Late");
}

TEST_F(ModifyDesignWindows, AModificationPastTheRunLimitIsRefusedBeforeAnythingIsWritten) {
  Store(2, 4);
  qvxtest::PromptRecorder prompts;
  // Only the record is changed; the worksheet still has its 4 rows. One more replicate would make
  // 80000 runs, past the 65535 that a 16-bit count can hold.
  mDOECurrentDesign().u2TotalRuns = 40000;  // as if the design had 40000 rows
  EXPECT_FALSE(mDOEReplicateDesign(false, 1));
  mDOECurrentDesign().u2TotalRuns = 65532;
  // Two factors need 2 x 2 = 4 axial points, and no centre points are asked for.
  EXPECT_FALSE(mDOEAddAxialPoints(false, std::nullopt, 0));  // 65532 + 4 > 65535
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.prompts()[0].text, "Error modifying DOE design.");
  // Both columns still have 4 rows, so the limit was checked before any column was lengthened.
  EXPECT_EQ(mDOEColumnNumbers(1).size(), 4u);
  EXPECT_EQ(mDOEColumnNumbers(5).size(), 4u);
}

TEST_F(ModifyDesignWindows, ACustomDesignWithoutCenterPtColumnGetsOneBeforeItIsFolded) {
  Store(2, 4);
  // The same columns as a custom design: factors C5 C6, Blocks C4, no CenterPt
  // column, StdOrder C1, RunOrder C2.
  Worksheet* worksheet = mGetCurrentWorksheet();
  DOEHolder& holder = worksheet->designHolder;
  DOEBlock definition(kDOEDefinitionSize, 0);
  // Pairs of a word's place in the definition and the column number put there; 0 means that there
  // is no such column, here CenterPt at word 53.
  const UINT4 words[][2] = {{2, 5}, {3, 6}, {52, 4}, {53, 0}, {54, 1}, {55, 2}};
  // Words are 4 bytes wide, so word 53 starts at byte 212 of the definition.
  for (const auto& [word, value] : words) std::memcpy(definition.data() + 4 * word, &value, 4);
  holder.customDefinition = definition;
  // The stored design moves to the custom places and the usual ones are emptied, so that loading
  // the worksheet takes it for a custom design, as the assertion below confirms.
  holder.customDesign = holder.design;
  holder.customAnalysis = holder.analysis;
  holder.design.clear();
  holder.analysis.clear();
  mDOELoadCurrent(*worksheet);
  // The run total is set by hand to the 4 rows of the columns, since folding works from it.
  mDOECurrentDesign().u2TotalRuns = 4;
  ASSERT_TRUE(mDOECurrent().custom);
  // Folds on all factors in the same worksheet, so the missing column has to be added there.
  ASSERT_TRUE(mDOEFoldDesign(false, -1));
  // C3 is named CenterPt already: the new column is the first free one, C7,
  // named CenterPt2, all its rows factorial points.
  EXPECT_EQ(mDOECustomWord(holder, 53), 7u);
  EXPECT_STREQ(mGetRCName(3, 7), "CenterPt2");
  // The new column covers the 4 old rows as well as the 4 folded ones, giving 8 ones.
  EXPECT_EQ(mDOEColumnNumbers(7), std::vector<double>(8, 1.0));
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 1, -1, 1, 1, -1, 1, -1}));
  EXPECT_EQ(mDOEColumnNumbers(3).size(), 4u);  // the old C3 is no design column now
}

TEST_F(ModifyDesignWindows, AxialDialogCustomAlphaEmptyRefusedThenFaceCentred) {
  Store(2, 4);
  qvxtest::PromptRecorder prompts;
  bool disabledFirst = false, enabledByCustom = false;
  size_t refusals = 0;
  Steps steps({[&] {
                 const HWND m = Dialog("Modify Design");
                 if (!m) return false;
                 CheckRadioButton(m, kDOEModifyFactorsChoice, kDOEModifyAxialChoice, kDOEModifyAxialChoice);
                 Press(m, IDOK);
                 return true;
               },
               [&] {
                 const HWND a = Dialog("Modify - Add Axial Points");
                 if (!a) return false;
                 disabledFirst = !Enabled(a, kDOEAxialAlpha);
                 CheckRadioButton(a, kDOEAxialDefault, kDOEAxialCustom, kDOEAxialCustom);
                 // The click has to be sent too, because it is what enables the alpha field.
                 Command(a, kDOEAxialCustom);
                 enabledByCustom = Enabled(a, kDOEAxialAlpha);
                 // The alpha field is still empty, so OK is refused with two prompts, the field's
                 // and then the modification's, and the dialog stays open for another choice.
                 SendMessageA(a, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                 refusals = prompts.count();
                 // Face centred needs no alpha from the user, so the empty field no longer
                 // matters.
                 CheckRadioButton(a, kDOEAxialDefault, kDOEAxialCustom, kDOEAxialFace);
                 Command(a, kDOEAxialFace);
                 SetDlgItemTextA(a, kDOEAxialCenter, "2");
                 Press(a, IDOK);
                 return true;
               }});
  EXPECT_EQ(mDOEModifyDesign(nullptr), 1);
  EXPECT_TRUE(disabledFirst);
  EXPECT_TRUE(enabledByCustom);
  ASSERT_EQ(refusals, 2u);
  EXPECT_EQ(prompts.prompts()[0].text, "Please enter a number.");
  EXPECT_EQ(prompts.prompts()[1].text, "Error modifying DOE design.");
  // 4 runs, 4 axial points at 1 and 2 centre points.
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 1, -1, 1, -1, 1, 0, 0, 0, 0}));
  // CenterPt is 1 for the 4 factorial and 4 axial rows and 0 for the 2 centre rows. In C5 the
  // axial rows read -1 1 for the first factor, then 0 0 while the second one moves.
  EXPECT_EQ(mDOEColumnNumbers(3), (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(mDOECurrentDesign().u4DesignKind, kDOECentralComposite);
}

TEST_F(ModifyDesignWindows, ModifiedFactorsInANewWorksheetLeaveTheSourceAsItWas) {
  Store(2, 4);
  Worksheet* source = mGetCurrentWorksheet();
  Steps steps({[&] {
                 const HWND m = Dialog("Modify Design");
                 if (!m) return false;
                 // The choice is left alone, because modifying factors is the one marked when the
                 // dialog opens.
                 CheckDlgButton(m, kDOEModifyNewWorksheet, BST_CHECKED);
                 Press(m, IDOK);
                 return true;
               },
               [&] {
                 const HWND f = Dialog("Factorial Design - Factors");
                 if (!f) return false;
                 SetTableCell(f, 1, 0, "Temp");
                 // Column 3 is the high level. The low level stays at -1, so the column -1 1 -1 1
                 // becomes -1 3 -1 3.
                 SetTableCell(f, 3, 0, "3");
                 Press(f, IDOK);
                 return true;
               }});
  EXPECT_EQ(mDOEModifyDesign(nullptr), 1);
  Worksheet* target = mGetCurrentWorksheet();
  ASSERT_NE(target, source);
  EXPECT_STREQ(mGetRCName(3, 5), "Temp");
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 3, -1, 3}));
  // The name is kept in two places, the column and the stored record, so both are checked in the
  // target and in the source.
  EXPECT_STREQ(mDOEDesignFromBytes(target->designHolder.design).aFactor[0].szName, "Temp");
  EXPECT_STREQ(mDOEDesignFromBytes(source->designHolder.design).aFactor[0].szName, "A");
  // The source's record can be read through its pointer, but its column names and values only once
  // it is current.
  ASSERT_TRUE(mCMakeWorksheetCurrent(source->handle));
  EXPECT_STREQ(mGetRCName(3, 5), "A");
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 1, -1, 1}));
}

}  // namespace
