// The Overlaid Contour Plot dialogs on screen through the menu's entry point,
// driven by the messages a user's clicks send: one or eleven chosen responses are
// refused, a response added after the contour values were entered needs the
// Contours dialog again while the others keep their values, and Reset brings the
// factors back to the middle of their levels with the settings dialog still
// captioned for the overlaid plot.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignRuns.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/OverlaidContourDialogs.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

constexpr char kOverlaid[] = "Overlaid Contour Plot";
constexpr char kOverlaidContours[] = "Overlaid Contour Plot - Contours";
constexpr char kOverlaidSettings[] = "Overlaid Contour Plot - Settings";
constexpr char kResponseCountMessage[] = "You must select between 2 and 10 response columns.";

// A step on the main dialog while none of its sub-dialogs is open and the message
// boxes shown so far number `boxes`.
std::function<bool()> OverlaidOnMain(const qvxtest::PromptRecorder& recorder, size_t boxes,
                                     const std::function<void(HWND)>& act) {
  return [&recorder, boxes, act] {
    const HWND d = Dialog(kOverlaid);
    if (!d || Dialog(kOverlaidContours) || Dialog(kOverlaidSettings) || recorder.count() != boxes) return false;
    act(d);
    return true;
  };
}

std::function<bool()> OverlaidOn(const char* title, const std::function<void(HWND)>& act) {
  return [title, act] {
    const HWND d = Dialog(title);
    if (!d) return false;
    act(d);
    return true;
  };
}

// Moves the Available items at the positions to Selected, as a selection and ">".
void OverlaidChoose(HWND d, std::initializer_list<int> items) {
  SendDlgItemMessageA(d, kDOEAvailableTerms, LB_SETSEL, FALSE, -1);
  for (int i : items) SendDlgItemMessageA(d, kDOEAvailableTerms, LB_SETSEL, TRUE, i);
  Command(d, kDOEMoveOne);
}

std::string OverlaidText(HWND d, int id) {
  char text[64] = {};
  GetDlgItemTextA(d, id, text, sizeof text);
  return text;
}

class OverlaidContourWindows : public DesignSessionTest {
 protected:
  // A stored 2 x 2 full factorial in 4 runs, A from 10 to 20 in C5, B from 100 to
  // 200 in C6, viewed as a response-surface design with responses from C7 on,
  // each fitted over every term (A, B, AA, BB, AB).
  void Create(UINT4 responses) {
    // C7's name is longer than the nine characters its item shows.
    CreateTwoFactorDesign(kDOEFullFactorial, "SET C4\n1 1 1 1\nEND\nSET C7\n6 8 10 16\nEND\nNAME C7 'Conversion rate'\n",
                          [](DOEDesign& d) {
                            d.aFactor[0].dLow = 10, d.aFactor[0].dHigh = 20;
                            d.aFactor[1].dLow = 100, d.aFactor[1].dHigh = 200;
                            d.bLevelsGiven = 1;
                          });
    Holder().rsAnalyzed = true;
    Holder().surfaceModels = std::make_unique<DOEStoredModelList>();
    for (UINT4 c = 0; c < responses; ++c) {
      DOEStoredModel m;
      m.responseColumn = 7 + c;
      m.termWords.assign(5, 1);
      Holder().surfaceModels->entries.push_back(m);
    }
  }
  Worksheet& Sheet() { return *mGetCurrentWorksheet(); }
  DOEHolder& Holder() { return Sheet().designHolder; }

  qvxtest::PromptRecorder boxes;
};

// One response and then all eleven are refused; C7 and C8 get their contour values
// (a low equal to its high refused there); C9 added afterwards makes OK ask for the
// Contours dialog, which shows C7's and C8's values again and only C9's empty.
TEST_F(OverlaidContourWindows, ResponseCountsAndContourValuesKeptForChosenResponses) {
  Create(11);
  std::string rowsShown, kept[3], missingRow;
  Steps steps({OverlaidOnMain(boxes, 0,
                              [](HWND d) {
                                OverlaidChoose(d, {0});
                                Press(d, IDOK);
                              }),
               OverlaidOnMain(boxes, 1,
                              [](HWND d) {
                                Command(d, kDOEMoveAll);
                                Press(d, IDOK);
                              }),
               OverlaidOnMain(boxes, 2,
                              [](HWND d) {
                                Command(d, kDOEBackAll);
                                OverlaidChoose(d, {0, 1});
                                Press(d, kDOEOverlaidContoursButton);
                              }),
               OverlaidOn(kOverlaidContours,
                          [&](HWND c) {
                            rowsShown = OverlaidText(c, kDOEOverlaidRowLabel) + "|" + OverlaidText(c, kDOEOverlaidRowLabel + 1);
                            missingRow = GetDlgItem(c, kDOEOverlaidRowLabel + 2) ? "row 3 shown" : "";
                            SetDlgItemTextA(c, kDOEOverlaidLowEdit, "1");
                            SetDlgItemTextA(c, kDOEOverlaidHighEdit, "2");
                            SetDlgItemTextA(c, kDOEOverlaidLowEdit + 1, "3");
                            SetDlgItemTextA(c, kDOEOverlaidHighEdit + 1, "3");
                            Press(c, IDOK);
                          }),
               [&] {
                 const HWND c = Dialog(kOverlaidContours);
                 if (!c || boxes.count() != 3) return false;
                 SetDlgItemTextA(c, kDOEOverlaidHighEdit + 1, "4.5");
                 Press(c, IDOK);
                 return true;
               },
               OverlaidOnMain(boxes, 3,
                              [](HWND d) {
                                OverlaidChoose(d, {0});  // C9, first of the rest
                                Press(d, IDOK);
                              }),
               OverlaidOnMain(boxes, 4, [](HWND d) { Press(d, kDOEOverlaidContoursButton); }),
               OverlaidOn(kOverlaidContours,
                          [&](HWND c) {
                            for (int r = 0; r < 3; ++r)
                              kept[r] = OverlaidText(c, kDOEOverlaidLowEdit + r) + " " + OverlaidText(c, kDOEOverlaidHighEdit + r);
                            SetDlgItemTextA(c, kDOEOverlaidLowEdit + 2, "5");
                            SetDlgItemTextA(c, kDOEOverlaidHighEdit + 2, "6");
                            Press(c, IDOK);
                          }),
               OverlaidOnMain(boxes, 4, [](HWND d) { Press(d, IDOK); })});
  ASSERT_EQ(mDOEPlots(kDOEOverlaidContour, nullptr), 1) << (boxes.count() ? boxes.last().text : "");
  ASSERT_EQ(boxes.count(), 4u);
  EXPECT_EQ(boxes.prompts()[0].text, kResponseCountMessage);
  EXPECT_EQ(boxes.prompts()[1].text, kResponseCountMessage);
  EXPECT_EQ(boxes.prompts()[2].text, "High values must be greater than low values.");
  EXPECT_EQ(boxes.prompts()[3].text,
            "The low and high values for each response have not been specified in the Contours dialog.");
  EXPECT_EQ(rowsShown, "C7    Conversio|C8    ");
  EXPECT_EQ(missingRow, "");
  EXPECT_EQ(kept[0], "1 2");
  EXPECT_EQ(kept[1], "3 4.5");
  EXPECT_EQ(kept[2], " ");
  const DOERSPlotSettings plot = mDOERSPlotFromBytes(Holder().plots[kDOEOverlaidPlotSlot]);
  EXPECT_EQ(plot.u4PlotKind, 2u);
  ASSERT_EQ(plot.u4Responses, 3u);
  const double lows[] = {1, 3, 5}, highs[] = {2, 4.5, 6};
  for (UINT4 i = 0; i < 3; ++i) {
    EXPECT_EQ(plot.u4ResponseCol[i], 7 + i);
    EXPECT_EQ(plot.dLowContour[i], lows[i]);
    EXPECT_EQ(plot.dHighContour[i], highs[i]);
  }
  EXPECT_EQ(plot.u2XFactor, 1u);
  EXPECT_EQ(plot.u2YFactor, 2u);
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("%OverCont;\n  Response C7 C8 C9;\n"), std::string::npos) << text;
}

// The settings dialog holds the factors at their high levels; Reset in the main
// dialog brings back the middle of each factor's levels (15 and 150), and the
// settings dialog opened afterwards keeps the overlaid plot's caption.
TEST_F(OverlaidContourWindows, ResetHoldsTheMiddleAgainUnderTheOverlaidCaption) {
  Create(2);
  std::string first[2], high[2], afterReset[2];
  bool middleChecked = false;
  Steps steps({OverlaidOnMain(boxes, 0,
                              [](HWND d) {
                                Command(d, kDOEMoveAll);
                                Press(d, kDOEOverlaidSettingsButton);
                              }),
               OverlaidOn(kOverlaidSettings,
                          [&](HWND s) {
                            for (int r = 0; r < 2; ++r) first[r] = TableCell(s, 2, r);
                            CheckRadioButton(s, kDOEHighSettingsButton, kDOELowSettingsButton, kDOEHighSettingsButton);
                            Command(s, kDOEHighSettingsButton);
                            for (int r = 0; r < 2; ++r) high[r] = TableCell(s, 2, r);
                            Press(s, IDOK);
                          }),
               OverlaidOnMain(boxes, 0,
                              [](HWND d) {
                                SendMessageA(d, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
                                Command(d, kDOEMoveAll);
                                Press(d, kDOEOverlaidSettingsButton);
                              }),
               OverlaidOn(kOverlaidSettings,
                          [&](HWND s) {
                            for (int r = 0; r < 2; ++r) afterReset[r] = TableCell(s, 2, r);
                            middleChecked = IsDlgButtonChecked(s, kDOEMiddleSettingsButton) == BST_CHECKED;
                            Press(s, IDCANCEL);
                          }),
               OverlaidOnMain(boxes, 0, [](HWND d) { Press(d, IDCANCEL); })});
  EXPECT_EQ(mDOEPlots(kDOEOverlaidContour, nullptr), 0);
  EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().text : "");
  EXPECT_EQ(first[0] + " " + first[1], "15 150");
  EXPECT_EQ(high[0] + " " + high[1], "20 200");
  EXPECT_EQ(afterReset[0] + " " + afterReset[1], "15 150");
  EXPECT_TRUE(middleChecked);
}

}  // namespace
