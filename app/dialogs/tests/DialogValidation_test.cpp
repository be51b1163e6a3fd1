// Validation of a whole dialog: free blocks for new variables, the common suffix of
// stored names, and the rules between boxes with their messages and focus.
#include "dialogs/DialogValidation.h"

#include "dialogs/GeneratorContext.h"

#include "dialogs/tests/dialog_test_support.h"

namespace dialogvalidation_test {

class Validation : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    mClgDefinitionFiles() = ClgDefinitionFiles{"dialogs_test.INX", "dialogs_test.DLG"};
  }
};

TEST_F(Validation, AFreeBlockFollowsTheHighestUsedNumberOrFillsTheFirstGapFromOne) {
  // Indexed by variable number, so entry 0 is unused and 1001 entries cover 1 to 1000.
  std::vector<char> used(1001, 0);
  for (INT4 n = 1; n <= 10; ++n) used[static_cast<size_t>(n)] = 1;
  INT4 start = 0;
  // The highest used number is 10 and 10 + 6 is within 1000, so the block starts at 11.
  EXPECT_EQ(mClgFindFreeBlock(6, 1000, used, start), 1);
  EXPECT_EQ(start, 11);
  std::fill(used.begin(), used.end(), 0);
  for (INT4 n = 1; n <= 998; ++n) used[static_cast<size_t>(n)] = 1;
  used[500] = used[501] = used[502] = 0;  // a gap of 3
  // 998 + 5 exceeds 1000 and the gap of 3 is too small for 5, so neither way gives a block.
  EXPECT_EQ(mClgFindFreeBlock(5, 1000, used, start), 0);
  EXPECT_EQ(mClgFindFreeBlock(3, 1000, used, start), 1);  // 998 + 3 > 1000: the gap from 1
  EXPECT_EQ(start, 500);
  EXPECT_EQ(mClgFindFreeBlock(2, 1000, used, start), 1);  // 998 + 2 <= 1000: after the highest
  EXPECT_EQ(start, 999);
}

TEST_F(Validation, FreeVariablesOfAKindComeFromTheWorksheetInUse) {
  ASSERT_EQ(mClgBeginContext(-1), 1);
  INT4 start = 0;
  // The first argument is how many variables are wanted and the second their kind: 3 for columns,
  // 4 for matrices, 2 for constants.
  EXPECT_EQ(mClgFindFreeVariables(2, 3, start), 1);
  EXPECT_EQ(start, 5);  // columns 1 to 4 in use
  EXPECT_EQ(mClgFindFreeVariables(3, 4, start), 1);
  EXPECT_EQ(start, 2);  // M1 in use
  // K2 to K997 are 996 constants, one fewer than asked for.
  EXPECT_EQ(mClgFindFreeVariables(997, 2, start), 0);  // K1 in use: 996 free below 998
  mClgFreeContext();
}

TEST_F(Validation, StoredNamesTakeTheFirstSuffixNoStemUses) {
  // Takes suffix 1 before the dialog runs. Its two stored columns then become RESI2 and RESI3, in
  // C5 and C6, the first columns not in use.
  ASSERT_TRUE(mSetRCNameChecked(3, 3, "RESI1"));
  EXPECT_EQ(RunDialog(7, "3=\"C1 C2\""), 1);
  EXPECT_EQ(Slots(), "Name c5 = 'RESI2' c6 = 'RESI3'\nW C1 C2;\n  Resids 'RESI2'-'RESI3'.\n");
}

TEST_F(Validation, RulesNameTheirBoxesAndFocusTheOneToCorrect) {
  dialogtest::Boxes().clear();
  // The first showing hands over the preset values as if the user had pressed OK. The second,
  // which follows the refusal, notes the box to be focused and cancels.
  struct Recorder : DialogShow {
    explicit Recorder(ClgBoxValues v) : preset(std::move(v)) {}
    INT4 showMainDialog(ClgDialogRun& run) override {
      if (shown++ == 0) return preset.showMainDialog(run);
      box = run.errorBox;
      return 1;
    }
    PresetDialogShow preset;
    INT4 shown = 0, box = -1;
  };
  const struct {
    const char* values;
    const char* message;
    // The box expected to get the focus: for a missing partner it is the one left empty, and for
    // unequal lengths the Z box, which is named first in the message.
    INT4 box;
  } cases[] = {
      {"3=\"C1\"", "Quorvex: You specified the X column without the Y column.\n", 4},
      {"4=\"C2\"", "Quorvex: You specified the Y column without the X column.\n", 3},  // the empty box
      {"", "Quorvex: You didn't specify an X, Y or Z column.\n", 3},
      {"3=\"C1\" 4=\"C2\" 5=\"C3\"", "Quorvex: The following must be the same length: Z column and X column.\n", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values);
    ClgBoxValues values;
    std::string why;
    ASSERT_TRUE(mClgParseBoxValues(c.values, values, why));
    Recorder show(values);
    mSetDialogShow(&show);
    // Cleared for each case, so the count of 1 below means one message for this case alone.
    dialogtest::Boxes().clear();
    // The result is 0 because the second showing cancels, whichever rule was broken.
    EXPECT_EQ(mLoadDialogDefinition(9), 0);
    mSetDialogShow(nullptr);
    ASSERT_EQ(dialogtest::Boxes().size(), 1u);
    EXPECT_EQ(dialogtest::Boxes()[0], c.message);
    EXPECT_EQ(show.box, c.box);
  }
}

}  // namespace dialogvalidation_test
