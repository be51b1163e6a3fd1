// The Response Surface Design and Mixture Designs dialogs on screen, driven by
// messages: the sub-dialogs' fields following their choices, their refusals, the
// degrees offered, Stat > DOE running their CCDesign and SCDesign text, and a
// design created and analysed in one session as the Session window runs it.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compute/VariableAccess.h"
#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignState.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/SurfaceMixtureDialogs.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "interp/DialogCommandFlag.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"

namespace {

using dialogtest::Steps;

constexpr char kSurface[] = "Response Surface Design";
constexpr char kSurfaceDesign[] = "Response Surface Design - Design";
constexpr char kMixture[] = "Mixture Designs";
constexpr char kMixtureDesign[] = "Mixture Design - Design";

using namespace designtest;

// The last step of a create: OK in the response surface dialog once its Designs
// sub-dialog has closed.
bool OkOnceTheDesignsAreChosen() {
  const HWND d = Dialog(kSurface);
  if (!d || Dialog(kSurfaceDesign)) return false;
  Press(d, IDOK);
  return true;
}

class SurfaceMixtureWindows : public designtest::DesignSessionTest {
 protected:
  // A line typed at the prompt, or a dialog opened from the menu (its result kept).
  struct Entry {
    Entry(const char* line) : typed(line) {}
    explicit Entry(std::function<INT4()> opens) : dialog(std::move(opens)) {}
    std::string typed;
    std::function<INT4()> dialog;
  };
  // One session run as the Session window runs it: a dialog opens while the
  // session waits for its next line, and the text it queued runs next as
  // generated text, with the marks it set; a typed line runs as typed.
  static sessiontest::Lines RunAsSessionWindow(const std::vector<Entry>& entries, std::vector<INT4>& results) {
    std::deque<std::string> generated;
    size_t next = 0;
    mTranscriptHost().SetLineSource([&](TranscriptHost&, std::string& line) {
      for (;;) {
        if (!generated.empty()) {
          line = generated.front();
          generated.pop_front();
          return true;
        }
        mClgSetFromDialog(MFALSE);  // only a dialog's lines count as generated
        if (next == entries.size()) return false;
        const Entry& e = entries[next++];
        if (!e.dialog) {
          line = e.typed;
          return true;
        }
        results.push_back(e.dialog());
        const std::string text = mClgCommandText(2);
        mClgFreeCommandText(2);
        size_t from = 0;
        for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
          generated.push_back(text.substr(from, at - from));
      }
    });
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
    mTranscriptHost().SetLineSource(nullptr);
    return mSessionTranscript();
  }
};

// Three factors, central composite row 1 with custom centre points; the axial
// field follows the blocked row and a refused entry keeps the sub-dialog open.
TEST_F(SurfaceMixtureWindows, CentralCompositeFromTheMenu) {
  qvxtest::PromptRecorder prompts;
  LRESULT rows = 0;
  bool axialOffDefault = true, axialOnCustom = false, axialOffUnblocked = true, alphaOn = false;
  INT4 result = -2;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kSurface);
                   if (!d) return false;
                   Choose(d, kDOEFactorCombo, 1);  // 3 factors
                   Command(d, IDOK);               // no design yet
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kSurfaceDesign);
                   if (!s) return false;
                   rows = SendDlgItemMessageA(s, kDOEDesignList, LB_GETCOUNT, 0, 0);
                   SendDlgItemMessageA(s, kDOEDesignList, LB_SETCURSEL, 1, 0);
                   Command(s, kDOEDesignList, LBN_SELCHANGE);
                   axialOffDefault = !Enabled(s, kDOEAxialEdit);
                   CheckRadioButton(s, kDOEDefaultCenter, kDOECustomCenter, kDOECustomCenter);
                   Command(s, kDOECustomCenter);
                   axialOnCustom = Enabled(s, kDOEAxialEdit);
                   SendDlgItemMessageA(s, kDOEDesignList, LB_SETCURSEL, 0, 0);
                   Command(s, kDOEDesignList, LBN_SELCHANGE);
                   axialOffUnblocked = !Enabled(s, kDOEAxialEdit);
                   SendDlgItemMessageA(s, kDOEDesignList, LB_SETCURSEL, 1, 0);
                   Command(s, kDOEDesignList, LBN_SELCHANGE);
                   CheckRadioButton(s, kDOEDefaultAlpha, kDOECustomAlpha, kDOECustomAlpha);
                   Command(s, kDOECustomAlpha);
                   alphaOn = Enabled(s, kDOEAlphaEdit);
                   SetDlgItemTextA(s, kDOECubeEdit, "6");
                   SetDlgItemTextA(s, kDOEAxialEdit, "");
                   SetDlgItemTextA(s, kDOEAlphaEdit, "0");
                   Command(s, IDOK);  // the empty axial field is refused on OK
                   SetDlgItemTextA(s, kDOEAxialEdit, "3");
                   Command(s, IDOK);  // alpha 0 is refused
                   SetDlgItemTextA(s, kDOEAlphaEdit, "1.5");
                   Press(s, IDOK);
                   return true;
                 },
                 OkOnceTheDesignsAreChosen});
    result = mDOECreateDesign(kDOECreateSurface, nullptr);
  }
  ASSERT_EQ(result, 1);
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(axialOffDefault);
  EXPECT_TRUE(axialOnCustom);
  EXPECT_TRUE(axialOffUnblocked);
  EXPECT_TRUE(alphaOn);
  std::vector<std::string> texts;
  for (const auto& p : prompts.prompts()) texts.push_back(p.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Please specify a design.", "Please enter a positive integer.",
                                             "Please enter a number greater than 0."}));
  const DOEDesign& d = mDOECurrentDesign();
  EXPECT_EQ(d.u4DesignKind, static_cast<UINT4>(kDOECentralComposite));
  EXPECT_EQ(d.u4CenterPts, 6u);
  EXPECT_EQ(d.u4AxialCenterPts, 3u);
  EXPECT_DOUBLE_EQ(d.dAlpha, 1.5);
  EXPECT_EQ(d.u2TotalRuns, 23);  // 20 - 6 default centre points + 6 + 3
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("CCDesign 3"), std::string::npos) << text;
  EXPECT_TRUE(RunPrints(text, "Central Composite Design")) << text;
}

// Two factors, the unblocked row, custom centre points 0: the record counts the
// 4 cube and 4 axial runs and marks the design as one without blocks. Its text
// (Name ... C3 'Blocks' ...; CCDesign 2; Center 0) run as the Session window runs
// it stores a Blocks column of 8 ones beside the 8 runs, and the response-surface
// analysis of a response in C6 passes the check of the design columns and runs.
TEST_F(SurfaceMixtureWindows, NoCentrePointsNoBlocksCreatedAndAnalysed) {
  qvxtest::PromptRecorder prompts;
  UINT2 totalRuns = 0;
  bool noBlocksMark = false;
  std::string createText;
  const auto create = [&] {
    Steps steps({[&] {
                   const HWND d = Dialog(kSurface);
                   if (!d) return false;
                   Choose(d, kDOEFactorCombo, 0);  // 2 factors
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kSurfaceDesign);
                   if (!s) return false;
                   CheckRadioButton(s, kDOEDefaultCenter, kDOECustomCenter, kDOECustomCenter);
                   Command(s, kDOECustomCenter);
                   SetDlgItemTextA(s, kDOECubeEdit, "0");
                   Press(s, IDOK);
                   return true;
                 },
                 OkOnceTheDesignsAreChosen});
    const INT4 result = mDOECreateDesign(kDOECreateSurface, nullptr);
    totalRuns = mDOECurrentDesign().u2TotalRuns;
    noBlocksMark = mDOECurrent().marks.noBlocks;
    createText = mClgCommandText(2);
    return result;
  };
  const auto analyze = [&] {
    Steps steps({[&] {
                   const HWND d = Dialog("Analyze Response Surface Design");
                   if (!d) return false;
                   SetDlgItemTextA(d, kDOEFirstColumnField, "C6");
                   Press(d, IDOK);
                   return true;
                 }});
    return mDOEAnalyzeDesign(kDOEAnalyzeSurface, nullptr);
  };
  std::vector<INT4> results;
  const sessiontest::Lines shown =
      RunAsSessionWindow({Entry(create), "SET C6", "7 9 8 11 6 10 12 5", "END", Entry(analyze)}, results);
  std::string transcript;
  for (const std::string& line : shown) transcript += line + "\n";
  EXPECT_EQ(results, (std::vector<INT4>{1, 1})) << transcript;
  EXPECT_EQ(totalRuns, 8);  // 2^2 cube + 2*2 axial runs
  EXPECT_TRUE(noBlocksMark);
  EXPECT_NE(createText.find("C3 'Blocks'"), std::string::npos) << createText;
  EXPECT_NE(createText.find("Center 0;"), std::string::npos) << createText;
  EXPECT_EQ(mDOEColumnNumbers(3), std::vector<double>(8, 1.0)) << transcript;
  for (const INT4 column : {1, 2, 4, 5}) EXPECT_EQ(mGetRCRowCt(VT_COL, column), 8) << "C" << column;
  for (const auto& p : prompts.prompts()) ADD_FAILURE() << p.text;
  EXPECT_NE(transcript.find("Response Surface Regression"), std::string::npos) << transcript;
  EXPECT_FALSE(mDOECurrent().marks.noBlocks);  // taken by the CCDesign it was set for
}

// Box-Behnken of 4 factors blocked: 3 blocks; switching type after a design
// disables the other buttons until "Designs..." is done again.
TEST_F(SurfaceMixtureWindows, BoxBehnkenAndSwitchingType) {
  LRESULT blockChoices = 0;
  std::string runs;
  bool buttonsAfterDesign = false, buttonsAfterSwitch = true;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kSurface);
                   if (!d) return false;
                   CheckRadioButton(d, kDOECentralCompositeRadio, kDOEBoxBehnkenRadio, kDOEBoxBehnkenRadio);
                   Command(d, kDOEBoxBehnkenRadio);
                   Choose(d, kDOEFactorCombo, 1);  // 4 factors
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kSurfaceDesign);
                   if (!s) return false;
                   blockChoices = SendDlgItemMessageA(s, kDOEBlockCombo, CB_GETCOUNT, 0, 0);
                   char text[16] = {};
                   GetDlgItemTextA(s, kDOEBBRunsText, text, sizeof text);
                   runs = text;
                   SendDlgItemMessageA(s, kDOEBlockCombo, CB_SETCURSEL, 1, 0);
                   Press(s, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kSurface);
                   if (!d || Dialog(kSurfaceDesign)) return false;
                   buttonsAfterDesign = Enabled(d, kDOEOptionsButton) && Enabled(d, kDOEResultsButton);
                   CheckRadioButton(d, kDOECentralCompositeRadio, kDOEBoxBehnkenRadio, kDOECentralCompositeRadio);
                   Command(d, kDOECentralCompositeRadio);
                   buttonsAfterSwitch = Enabled(d, kDOEOptionsButton) || Enabled(d, kDOEResultsButton);
                   Press(d, IDCANCEL);
                   return true;
                 }});
    DOERSDesignDialog dialog;
    EXPECT_EQ(mDOEDialogRun(&dialog, nullptr), 0);
  }
  EXPECT_EQ(blockChoices, 2);
  EXPECT_EQ(runs, "27");
  EXPECT_TRUE(buttonsAfterDesign);
  EXPECT_FALSE(buttonsAfterSwitch);
  EXPECT_EQ(mDOECurrentDesign().u2Blocks, 3);
}

// The lattice degrees follow the component count; a total of 0 is refused; the
// mixture from the menu runs its SCDesign text.
TEST_F(SurfaceMixtureWindows, MixtureDegreesTotalAndTheMenu) {
  qvxtest::PromptRecorder prompts;
  std::vector<LRESULT> degrees;
  bool centroidFirst = false;
  for (const int count : {9, 3}) {
    mDOEResetDesign(mDOECurrentDesign());
    Steps steps({[&] {
                   const HWND d = Dialog(kMixture);
                   if (!d) return false;
                   CheckRadioButton(d, kDOECentroidRadio, kDOELatticeRadio, kDOELatticeRadio);
                   Command(d, kDOELatticeRadio);
                   Choose(d, kDOEComponentList, count - 2);
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kMixtureDesign);
                   if (!s) return false;
                   degrees.push_back(SendDlgItemMessageA(s, kDOEDegreeList, CB_GETCOUNT, 0, 0));
                   Press(s, IDCANCEL);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kMixture);
                   if (!d || Dialog(kMixtureDesign)) return false;
                   Press(d, IDCANCEL);
                   return true;
                 }});
    DOEMixDesignDialog dialog;
    mDOEDialogRun(&dialog, nullptr);
  }
  EXPECT_EQ(degrees, (std::vector<LRESULT>{2, 3}));
  mDOECurrent() = DOECurrentState{};
  INT4 result = -2;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kMixture);
                   if (!d) return false;
                   centroidFirst = IsDlgButtonChecked(d, kDOECentroidRadio) == BST_CHECKED;
                   Choose(d, kDOEComponentList, 1);  // 3 components
                   Press(d, kDOEDesignsButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kMixtureDesign);
                   if (!s) return false;
                   SetDlgItemTextA(s, kDOETotalEdit, "0");
                   Command(s, IDOK);
                   SetDlgItemTextA(s, kDOETotalEdit, "1");
                   Press(s, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kMixture);
                   if (!d || Dialog(kMixtureDesign)) return false;
                   Press(d, IDOK);
                   return true;
                 }});
    result = mDOECreateDesign(kDOECreateMixture, nullptr);
  }
  ASSERT_EQ(result, 1);
  EXPECT_TRUE(centroidFirst);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Please enter a number greater than 0.");
  EXPECT_EQ(mDOECurrentDesign().u2TotalRuns, 7);  // 2^3 - 1
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("SCDesign 3"), std::string::npos) << text;
  EXPECT_TRUE(RunPrints(text, "Simplex Centroid Design")) << text;
}

}  // namespace
