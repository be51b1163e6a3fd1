// The Factorial Plots dialogs on screen through the menu's entry point, driven by
// the messages a user's clicks send: a checked plot never set up keeps the dialog
// open, an interaction setup with one factor is refused, and a main effects plot
// set up with its response and both factors is kept in the worksheet's holder and
// queues the call of the main effects macro.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignRuns.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/FactPlotDialogs.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

constexpr char kPlots[] = "Factorial Plots";
constexpr char kFactPlotMain[] = "Factorial Plots - Main";
constexpr char kInteract[] = "Factorial Plots - Interact";

// Checks a plot's box as a click does and opens its setup dialog.
void CheckAndSetUp(HWND d, int check, int setup) {
  CheckDlgButton(d, check, BST_CHECKED);
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(check, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, check)));
  PostMessageA(d, WM_COMMAND, MAKEWPARAM(setup, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, setup)));
}

class FactPlotWindows : public DesignSessionTest {
 protected:
  // A stored 2 x 2 full factorial in 4 runs (A and B in C5 and C6) created as the
  // Create Factorial Design dialog does, with the response in C7.
  void SetUp() override {
    DesignSessionTest::SetUp();
    Create(kDOEFullFactorial);
  }
  // The design of the kind: a general full factorial has A at 2 and B at 2 levels.
  void Create(UINT4 kind) {
    CreateTwoFactorDesign(kind, kind == kDOEGeneralFactorial ? "SET C3\n1 1 1 1\nEND\nSET C6\n6 8 10 16\nEND\n"
                                                              : "SET C4\n1 1 1 1\nEND\nSET C7\n6 8 10 16\nEND\n");
  }
  Worksheet& Sheet() { return *mGetCurrentWorksheet(); }
  DOEHolder& Holder() { return Sheet().designHolder; }

  qvxtest::PromptRecorder boxes;
};

// The cube box checked without its setup: OK shows the message and the dialog
// stays; Cancel then leaves the worksheet without plot settings.
TEST_F(FactPlotWindows, CheckedPlotNeverSetUpKeepsTheDialogOpen) {
  Steps steps({DialogStep(kPlots, [](HWND d) { CheckDlgButton(d, kDOEPlotCubeCheck, BST_CHECKED); }),
               DialogStep(kPlots, [](HWND d) { Press(d, IDOK); }),
               [&] {
                 const HWND d = Dialog(kPlots);
                 if (!d || boxes.count() < 1) return false;
                 Press(d, IDCANCEL);
                 return true;
               }});
  EXPECT_EQ(mDOEPlots(kDOEFactorialPlots, nullptr), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "The cube plot has not been set up.");
  for (size_t slot : {kDOEMainPlotSlot, kDOECubePlotSlot, kDOEInteractionPlotSlot}) EXPECT_TRUE(Holder().plots[slot].empty());
  EXPECT_TRUE(mClgCommandText(2).empty());
}

// The interaction setup with factor A alone is refused with its bounds; the setup
// stays open until Cancel.
TEST_F(FactPlotWindows, InteractionWithOneFactorIsRefused) {
  Steps steps({DialogStep(kPlots, [](HWND d) { CheckAndSetUp(d, kDOEPlotInteractionCheck, kDOEPlotInteractionSetup); }),
               DialogStep(kInteract,
                          [](HWND d) {
                            SetDlgItemTextA(d, kDOEFirstColumnField, "C7");
                            SendDlgItemMessageA(d, kDOEAvailableTerms, LB_SETSEL, TRUE, 0);
                            Press(d, kDOEMoveOne);
                            Press(d, IDOK);
                          }),
               [&] {
                 const HWND d = Dialog(kInteract);
                 if (!d || boxes.count() < 1) return false;
                 Press(d, IDCANCEL);
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kPlots);
                 if (!d || Dialog(kInteract)) return false;
                 Press(d, IDCANCEL);
                 return true;
               }});
  EXPECT_EQ(mDOEPlots(kDOEFactorialPlots, nullptr), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "You must select between 2 and 15 factors.");
}

// Main effects of C7 over both factors: the record is kept in the holder's main
// effects slot and the macro call is queued with the design's units.
TEST_F(FactPlotWindows, MainEffectsPlotSetUpQueuesItsCall) {
  Steps steps({DialogStep(kPlots, [](HWND d) { CheckAndSetUp(d, kDOEPlotMainCheck, kDOEPlotMainSetup); }),
               DialogStep(kFactPlotMain,
                          [](HWND d) {
                            SetDlgItemTextA(d, kDOEFirstColumnField, "C7");
                            Press(d, kDOEMoveAll);
                            Press(d, IDOK);
                          }),
               [&] {
                 const HWND d = Dialog(kPlots);
                 if (!d || Dialog(kFactPlotMain)) return false;
                 EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kDOEPlotMainSetup)));
                 Press(d, IDOK);
                 return true;
               }});
  ASSERT_EQ(mDOEPlots(kDOEFactorialPlots, nullptr), 1) << (boxes.count() ? boxes.last().text : "");
  EXPECT_EQ(boxes.count(), 0u);
  ASSERT_FALSE(Holder().plots[kDOEMainPlotSlot].empty());
  const DOEFactPlotSettings main = mDOEFactPlotFromBytes(Holder().plots[kDOEMainPlotSlot]);
  EXPECT_EQ(main.bDrawPlot, 1u);
  EXPECT_EQ(main.u4FactorsChosen, 2u);
  EXPECT_EQ(main.u4Responses, 1u);
  EXPECT_EQ(main.u4ResponseCol[0], 7u);
  EXPECT_EQ(main.bFittedMeans, 0u);
  const std::string text = mClgCommandText(2);
  EXPECT_EQ(text.rfind("%FFMain C5 C6;\n  Resp C7;\n", 0), 0u) << text;
}

// A general full factorial design's dialog has no cube box; with the cube record
// checked in the worksheet's holder OK still accepts (the cube is never refused).
TEST_F(FactPlotWindows, GeneralFullFactorialHasNoCube) {
  mDOEHolderReset(&Holder());
  mClgFreeCommandText(2);
  Create(kDOEGeneralFactorial);
  DOEFactPlotSettings cube{};
  cube.u4PlotKind = 2;
  cube.bDrawPlot = 1;
  Holder().plots[kDOECubePlotSlot] = mDOEFactPlotBytes(cube);
  bool hasCube = true;
  Steps steps({DialogStep(kPlots, [&](HWND d) {
    hasCube = GetDlgItem(d, kDOEPlotCubeCheck) != nullptr;
    Press(d, IDOK);
  })});
  EXPECT_EQ(mDOEPlots(kDOEFactorialPlots, nullptr), 1) << (boxes.count() ? boxes.last().text : "");
  EXPECT_FALSE(hasCube);
  EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
