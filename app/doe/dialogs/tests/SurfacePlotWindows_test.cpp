// The Response Surface Plots dialogs on screen through the menu's entry point,
// driven by the messages a user's clicks send: a checked plot never set up, the
// same factor on both axes, the first defaults of a record (factors held at the
// middle of their levels, a black wireframe on a white surface), the number and
// values of contour levels, axis scales given in the wrong order, Reset of the
// scales, and what OK keeps in the worksheet's holder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignRuns.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/SurfacePlotDialogs.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

constexpr char kSurfacePlots[] = "Response Surface Plots";
constexpr char kContourSetup[] = "Response Surface Plots - Contour";
constexpr char kSurfaceSetup[] = "Response Surface Plots - Surface";

void SurfaceClick(HWND d, int radioOrBox) {
  SendDlgItemMessageA(d, radioOrBox, BM_CLICK, 0, 0);
}
std::string SurfaceText(HWND d, int id) {
  char text[256] = {};
  GetDlgItemTextA(d, id, text, sizeof text);
  return text;
}
std::string SurfaceComboText(HWND d, int id) {
  const LRESULT at = SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0);
  char text[128] = {};
  if (at >= 0) SendDlgItemMessageA(d, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  return text;
}

// The main dialog with the plot's box checked and its setup opened.
std::function<bool()> SurfaceOpenSetup(int check, int setup) {
  return DialogStep(kSurfacePlots, [=](HWND d) {
    SurfaceClick(d, check);
    Press(d, setup);
  });
}

class SurfacePlotWindows : public DesignSessionTest {
 protected:
  // A stored 2 x 2 x 2 full factorial (Temp from 10 to 20, Press from 100 to 200,
  // Time from 0 to 1 in C5 to C7) with the responses C8 and C9, analysed as a
  // response surface: C8's model holds Temp and Press, C9's Temp alone. The
  // plots see the design as a central composite design of its three factors.
  void SetUp() override {
    DesignSessionTest::SetUp();
    mDOEBeginCreate(0);
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kDOEFullFactorial;
    d.u2Factors = 3;
    d.u2Runs = 8;
    d.bRandomize = 0;
    mDOEResetFactorEntries(d);
    const char* names[] = {"Temp", "Press", "Time"};
    const double levels[][2] = {{10, 20}, {100, 200}, {0, 1}};
    for (int f = 0; f < 3; ++f) {
      std::strcpy(d.aFactor[f].szName, names[f]);
      d.aFactor[f].dLow = levels[f][0];
      d.aFactor[f].dHigh = levels[f][1];
    }
    d.bFactorsSet = 1;
    d.bDesignValid = 1;
    d.u2TotalRuns = static_cast<UINT2>(mDOETotalRuns(d));
    std::strcpy(d.szVersion, kDOEVersion2);
    mDOECurrent().custom = false;
    mDOEHolderReset(&Holder());
    ASSERT_EQ(mDOEBuildCreateCommands(), MTRUE);
    mDOEStoreCurrent(Sheet());
    mDOEEndCreate(0);
    const std::string data =
        "SET C4\n1 1 1 1 1 1 1 1\nEND\nSET C8\n1 2 3 4 5 6 7 9\nEND\nSET C9\n2 3 4 5 6 7 8 1\nEND\nNAME C8 'Yield' C9 'Cost'\n";
    ASSERT_TRUE(RunPrints(mClgCommandText(2) + data, "Design"));
    mClgFreeCommandText(2);
    mDOELoadCurrent(Sheet());
    mDOEInitTermList(Holder(), false);
    mDOEStoreCurrent(Sheet());
    // The main effects come first among the model's terms: A and B, then A.
    Holder().rsAnalyzed = true;
    Holder().surfaceModels = std::make_unique<DOEStoredModelList>();
    for (const auto& [column, words] : {std::pair<UINT4, std::vector<UINT4>>{8, {1, 1}}, {9, {1}}}) {
      DOEStoredModel model;
      model.responseColumn = column;
      model.termWords = words;
      Holder().surfaceModels->entries.push_back(model);
    }
  }
  Worksheet& Sheet() { return *mGetCurrentWorksheet(); }
  DOEHolder& Holder() { return Sheet().designHolder; }
  DOERSPlotSettings Kept(size_t slot) { return mDOERSPlotFromBytes(Holder().plots[slot]); }
  std::string LastBox() { return boxes.count() ? boxes.last().text : std::string(); }

  qvxtest::PromptRecorder boxes;
};

// The contour box checked without its setup: OK shows the message and the dialog
// stays; Cancel then leaves the worksheet without plot settings.
TEST_F(SurfacePlotWindows, CheckedPlotNeverSetUpKeepsTheDialogOpen) {
  bool setupEnabled = false;
  Steps steps({DialogStep(kSurfacePlots,
                          [&](HWND d) {
                            SurfaceClick(d, kDOERSContourCheck);
                            setupEnabled = Enabled(d, kDOERSContourSetup) && !Enabled(d, kDOERSSurfaceSetup);
                            Press(d, IDOK);
                          }),
               [&] {
                 const HWND d = Dialog(kSurfacePlots);
                 if (!d || boxes.count() < 1) return false;
                 Press(d, IDCANCEL);
                 return true;
               }});
  EXPECT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 0);
  EXPECT_TRUE(setupEnabled);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "The contour plot has not been set up.");
  EXPECT_TRUE(Holder().plots[kDOEContourPlotSlot].empty());
  EXPECT_TRUE(Holder().plots[kDOESurfacePlotSlot].empty());
  EXPECT_TRUE(mClgCommandText(2).empty());
}

// The setup lists the factors and the analysed responses; the same factor on
// both axes and an axis factor outside the response's model are refused, the
// all-pairs radio skips the axis checks. OK keeps the record with its first
// defaults and queues the plot.
TEST_F(SurfacePlotWindows, AxesOfTheContourPlot) {
  std::string xItem, response, focusOnY;
  std::vector<std::string> messages;
  bool axesOff = false;
  Steps steps({SurfaceOpenSetup(kDOERSContourCheck, kDOERSContourSetup),
               DialogStep(kContourSetup,
                          [&](HWND s) {
                            xItem = SurfaceComboText(s, kDOERSXAxisList) + "|" + SurfaceComboText(s, kDOERSYAxisList);
                            response = SurfaceComboText(s, kDOERSResponseList);
                            Choose(s, kDOERSYAxisList, 0);
                            Command(s, IDOK);
                            messages.push_back(LastBox());
                            focusOnY = GetFocus() == GetDlgItem(s, kDOERSYAxisList) ? "Y" : "elsewhere";
                            Choose(s, kDOERSYAxisList, 2);
                            Command(s, IDOK);
                            messages.push_back(LastBox());
                            Choose(s, kDOERSResponseList, 1);
                            Choose(s, kDOERSYAxisList, 1);
                            Command(s, IDOK);
                            messages.push_back(LastBox());
                            Choose(s, kDOERSResponseList, 0);
                            Choose(s, kDOERSYAxisList, 0);
                            SurfaceClick(s, kDOERSAllPairs);
                            axesOff = !Enabled(s, kDOERSXAxisList) && !Enabled(s, kDOERSYAxisList);
                            Press(s, IDOK);
                          }),
               DialogStep(kSurfacePlots, [](HWND d) { Press(d, IDOK); }, kContourSetup)});
  ASSERT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 1) << LastBox();
  EXPECT_EQ(xItem, "A:Temp|B:Press");
  EXPECT_EQ(response, "C8    Yield");
  EXPECT_EQ(messages, (std::vector<std::string>{"Factors for the X axis and the Y axis must be different.",
                                                "The model for the selected response does not contain the Y Axis factor.",
                                                "The model for the selected response does not contain two or more factors."}));
  EXPECT_EQ(focusOnY, "Y");
  EXPECT_TRUE(axesOff);
  EXPECT_EQ(boxes.count(), 3u);
  const DOERSPlotSettings contour = Kept(kDOEContourPlotSlot);
  EXPECT_EQ(contour.bDrawPlot, 1u);
  EXPECT_EQ(contour.u2Response, 8u);
  EXPECT_EQ(contour.bAllPairs, 1u);
  EXPECT_EQ(contour.bCoded, 0u);  // uncoded until the coded radio is chosen
  // First defaults: the middle of each factor's levels, a black wireframe.
  EXPECT_EQ(contour.bDefaultsSet, 1u);
  EXPECT_DOUBLE_EQ(contour.dHold[0], 15);
  EXPECT_DOUBLE_EQ(contour.dHold[1], 150);
  EXPECT_DOUBLE_EQ(contour.dHold[2], 0.5);
  EXPECT_EQ(contour.u2WireColor, 1u);
  EXPECT_EQ(contour.u2SurfaceColor, 0u);
  // A surface record never set up is not kept.
  EXPECT_TRUE(Holder().plots[kDOESurfacePlotSlot].empty());
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("RSContour C8 "), std::string::npos) << text;
  EXPECT_NE(text.find("  AllPairs"), std::string::npos) << text;
}

// The surface setup has its own caption and a Wireframe button whose dialog shows
// a first-time record's black wireframe on a white surface; the colours chosen
// there are kept.
TEST_F(SurfacePlotWindows, SurfaceSetupAndItsWireframe) {
  std::string button, shown;
  Steps steps({SurfaceOpenSetup(kDOERSSurfaceCheck, kDOERSSurfaceSetup),
               DialogStep(kSurfaceSetup,
                          [&](HWND s) {
                            button = SurfaceText(s, kDOERSLevelsButton);
                            Press(s, kDOERSLevelsButton);
                          }),
               DialogStep("Response Surface Plots - Surface - Wireframe",
                          [&](HWND w) {
                            shown = SurfaceComboText(w, kDOERSWireColor) + "|" + SurfaceComboText(w, kDOERSSurfaceColor);
                            Choose(w, kDOERSWireColor, 2);
                            Choose(w, kDOERSSurfaceColor, 15);
                            Press(w, IDOK);
                          }),
               DialogStep(kSurfaceSetup, [](HWND s) { Press(s, IDOK); }, "Response Surface Plots - Surface - Wireframe"),
               DialogStep(kSurfacePlots, [](HWND d) { Press(d, IDOK); }, kSurfaceSetup)});
  ASSERT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 1) << LastBox();
  EXPECT_EQ(button, "&Wireframe...");
  EXPECT_EQ(shown, "Black|White");
  const DOERSPlotSettings surface = Kept(kDOESurfacePlotSlot);
  EXPECT_EQ(surface.u4PlotKind, 1u);
  EXPECT_EQ(surface.u2XFactor, 1u);
  EXPECT_EQ(surface.u2YFactor, 2u);
  EXPECT_EQ(surface.u2WireColor, 2u);      // Red
  EXPECT_EQ(surface.u2SurfaceColor, 15u);  // Light Gray
  EXPECT_NE(mClgCommandText(2).find("RSSurface C8 "), std::string::npos);
}

// The number of levels must be 1 to 15 and given; a values list whose third
// token is a word is refused naming it (the word selected), sixteen values are
// refused, a single value is accepted.
TEST_F(SurfacePlotWindows, ContourLevels) {
  std::vector<std::string> messages;
  DWORD wordFrom = 0, wordTo = 0;
  bool numberOnly = false;
  const char* levels = "Response Surface Plots - Contour - Contours";
  Steps steps({SurfaceOpenSetup(kDOERSContourCheck, kDOERSContourSetup),
               DialogStep(kContourSetup, [](HWND s) { Press(s, kDOERSLevelsButton); }),
               DialogStep(levels,
                          [&](HWND c) {
                            SurfaceClick(c, kDOERSNumberOfLevels);
                            numberOnly = Enabled(c, kDOERSNumberEdit) && !Enabled(c, kDOERSValuesEdit);
                            for (const char* number : {"0", "16", ""}) {
                              SetDlgItemTextA(c, kDOERSNumberEdit, number);
                              Command(c, IDOK);
                              messages.push_back(LastBox());
                            }
                            SetDlgItemTextA(c, kDOERSNumberEdit, "5");
                            SurfaceClick(c, kDOERSLevelValues);
                            SetDlgItemTextA(c, kDOERSValuesEdit, "50 55 abc 60");
                            Command(c, IDOK);
                            messages.push_back(LastBox());
                            SendDlgItemMessageA(c, kDOERSValuesEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&wordFrom),
                                                reinterpret_cast<LPARAM>(&wordTo));
                            SetDlgItemTextA(c, kDOERSValuesEdit, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
                            Command(c, IDOK);
                            messages.push_back(LastBox());
                            SetDlgItemTextA(c, kDOERSValuesEdit, "55");
                            SurfaceClick(c, kDOERSBlackLines);
                            Press(c, IDOK);
                          }),
               DialogStep(kContourSetup, [](HWND s) { Press(s, IDOK); }, levels),
               DialogStep(kSurfacePlots, [](HWND d) { Press(d, IDOK); }, kContourSetup)});
  ASSERT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 1) << LastBox();
  EXPECT_TRUE(numberOnly);
  const std::string range = "Please enter an integer greater than or equal to 1 and less than or equal to 15.";
  EXPECT_EQ(messages, (std::vector<std::string>{range, range, "Please enter a positive integer.", "abc is not a numeric value.",
                                                "You must select between 1 and 15 values."}));
  EXPECT_EQ(wordFrom, 6u);
  EXPECT_EQ(wordTo, 9u);
  const DOERSPlotSettings contour = Kept(kDOEContourPlotSlot);
  EXPECT_EQ(contour.u4ContourMode, 2u);
  EXPECT_STREQ(contour.szContourLevels, "55");
  EXPECT_EQ(contour.bBlackLines, 1u);
  EXPECT_EQ(contour.bLineTypes, 0u);
  EXPECT_NE(mClgCommandText(2).find("  Levels 55;\n"), std::string::npos) << mClgCommandText(2);
}

// X 5 to 5 and Y 10 to 10 are refused; Reset empties the four scale edits and
// turns them off; an X minimum alone is accepted.
TEST_F(SurfacePlotWindows, AxisScalesAndTheirReset) {
  const char* options = "Response Surface Plots - Contour - Options";
  std::vector<std::string> messages;
  std::string afterReset;
  bool offAtFirst = false, offAfterReset = false;
  Steps steps({SurfaceOpenSetup(kDOERSContourCheck, kDOERSContourSetup),
               DialogStep(kContourSetup, [](HWND s) { Press(s, kDOERSOptionsButton); }),
               DialogStep(options,
                          [&](HWND o) {
                            offAtFirst = !Enabled(o, kDOERSXMin) && !Enabled(o, kDOERSYMaxLabel);
                            SurfaceClick(o, kDOERSXDefine);
                            SetDlgItemTextA(o, kDOERSXMin, "5");
                            SetDlgItemTextA(o, kDOERSXMax, "5");
                            Command(o, IDOK);
                            messages.push_back(LastBox());
                            SetDlgItemTextA(o, kDOERSXMax, "");
                            SurfaceClick(o, kDOERSYDefine);
                            SetDlgItemTextA(o, kDOERSYMin, "10");
                            SetDlgItemTextA(o, kDOERSYMax, "10");
                            Command(o, IDOK);
                            messages.push_back(LastBox());
                            SendMessageA(o, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
                            for (int id : {kDOERSXMin, kDOERSXMax, kDOERSYMin, kDOERSYMax}) afterReset += SurfaceText(o, id) + "|";
                            offAfterReset = !Enabled(o, kDOERSXMin) && !Enabled(o, kDOERSYMax) &&
                                            IsDlgButtonChecked(o, kDOERSXDefaults) && IsDlgButtonChecked(o, kDOERSYDefaults);
                            SurfaceClick(o, kDOERSXDefine);
                            SetDlgItemTextA(o, kDOERSXMin, "12");
                            SetDlgItemTextA(o, kDOERSTitle, "Yield over Temp");
                            Press(o, IDOK);
                          }),
               DialogStep(kContourSetup, [](HWND s) { Press(s, IDOK); }, options),
               DialogStep(kSurfacePlots, [](HWND d) { Press(d, IDOK); }, kContourSetup)});
  ASSERT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 1) << LastBox();
  EXPECT_TRUE(offAtFirst);
  EXPECT_EQ(messages, (std::vector<std::string>{"The maximum X scale must be greater than the mininum.",
                                                "The maximum Y scale must be greater than the mininum."}));
  EXPECT_EQ(afterReset, "||||");
  EXPECT_TRUE(offAfterReset);
  const DOERSPlotSettings contour = Kept(kDOEContourPlotSlot);
  EXPECT_EQ(contour.bXMin, 1u);
  EXPECT_DOUBLE_EQ(contour.dXMin, 12);
  EXPECT_EQ(contour.bXMax, 0u);
  EXPECT_EQ(contour.bYMin, 0u);
  EXPECT_EQ(contour.bYMax, 0u);
  EXPECT_STREQ(contour.szTitle, "Yield over Temp");
}

// The settings dialog shows the first defaults (the middle of each factor's
// levels) under the contour plot's caption; the high settings chosen there are
// stored with the hold choice.
TEST_F(SurfacePlotWindows, SettingsHoldTheMiddleFirst) {
  const char* settings = "Response Surface Plots - Contour - Settings";
  std::string middle, high;
  bool middleChecked = false;
  Steps steps({SurfaceOpenSetup(kDOERSContourCheck, kDOERSContourSetup),
               DialogStep(kContourSetup, [](HWND s) { Press(s, kDOERSSettingsButton); }),
               DialogStep(settings,
                          [&](HWND t) {
                            middleChecked = IsDlgButtonChecked(t, kDOEMiddleSettingsButton) == BST_CHECKED;
                            for (int r = 0; r < 3; ++r) middle += TableCell(t, 2, r) + "|";
                            SurfaceClick(t, kDOEHighSettingsButton);
                            for (int r = 0; r < 3; ++r) high += TableCell(t, 2, r) + "|";
                            SetTableCell(t, 2, 2, "0.75");
                            Press(t, IDOK);
                          }),
               DialogStep(kContourSetup, [](HWND s) { Press(s, IDOK); }, settings),
               DialogStep(kSurfacePlots, [](HWND d) { Press(d, IDOK); }, kContourSetup)});
  ASSERT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 1) << LastBox();
  EXPECT_TRUE(middleChecked);
  EXPECT_EQ(middle, "15|150|0.5|");
  EXPECT_EQ(high, "20|200|1|");
  const DOERSPlotSettings contour = Kept(kDOEContourPlotSlot);
  EXPECT_EQ(contour.u4HoldAt, 1u);  // high
  EXPECT_DOUBLE_EQ(contour.dHold[0], 20);
  EXPECT_DOUBLE_EQ(contour.dHold[1], 200);
  EXPECT_DOUBLE_EQ(contour.dHold[2], 0.75);
}

}  // namespace
