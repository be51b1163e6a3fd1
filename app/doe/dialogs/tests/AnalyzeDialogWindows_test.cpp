// The analyse, display and term dialogs on screen through their entry points,
// driven by the messages a user's clicks send, with the records read back: the
// responses read from the field, the refusals that keep a dialog open, the
// response-surface view of a two-level design and its backups, Display Design's
// order and units, and the whole road from a created design to the effects table
// of its analysis.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignCheck.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/AnalyzeDialogs.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/DisplayDialogs.h"
#include "doe/dialogs/FactTermsDialog.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/LaterDesignDialogs.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "compute/VariableAccess.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

constexpr char kAnalyzeFactorial[] = "Analyze Factorial Design";
constexpr char kAnalyzeSurface[] = "Analyze Response Surface Design";
constexpr char kGraphs[] = "Analyze Factorial Design - Graphs";
constexpr char kTerms[] = "Analyze Factorial Model - Terms";
constexpr char kDisplay[] = "Display Design";

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
LRESULT Count(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0); }

// A step that types into a field of the dialog with this title.
std::function<bool()> Type(const char* title, int id, const char* text) {
  return [=] {
    const HWND d = Dialog(title);
    if (!d) return false;
    SetDlgItemTextA(d, id, text);
    return true;
  };
}
std::function<bool()> Click(const char* title, int id) {
  return [=] {
    const HWND d = Dialog(title);
    if (!d) return false;
    Press(d, id);
    return true;
  };
}

class AnalyzeDialogWindows : public DesignSessionTest {
 protected:
  Worksheet& Sheet() { return *mGetCurrentWorksheet(); }
  DOEHolder& Holder() { return Sheet().designHolder; }

  // Stat > DOE > Create Factorial Design with its defaults (2 factors, full
  // factorial in 4 runs) run as typed, and a response in C7.
  void CreateTwoFactorDesign(const std::string& moreData = {}) {
    Steps steps({Click("Factorial Designs", kDOEDesignsButton), Click("Factorial Design - Design", IDOK),
                 [&] {
                   const HWND d = Dialog("Factorial Designs");
                   if (!d || Dialog("Factorial Design - Design")) return false;
                   Press(d, IDOK);
                   return true;
                 }});
    ASSERT_EQ(mDOECreateDesign(kDOECreateFactorial, nullptr), 1);
    // The typed run starts from fresh session state, without the marks the Session
    // window keeps while generated text runs: what they do (a Blocks column of ones,
    // the design's terms in the record) is done here.
    createText_ = mClgCommandText(2) + "SET C4\n1 1 1 1\nEND\nSET C7\n6 8 10 16\nEND\n" + moreData;
    ASSERT_TRUE(RunPrints(createText_, "Full Factorial Design"));
    mClgFreeCommandText(2);
    ASSERT_EQ(mGetRCRowCt(VT_COL, 1), 4);
    mDOELoadCurrent(Sheet());
    mDOESetFactorialTerms(Holder(), {12});
    mDOEStoreCurrent(Sheet());
  }

  // The text run as typed, and the transcript it leaves.
  static std::string Transcript(const std::string& text) {
    sessiontest::Lines lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) lines.push_back(text.substr(from, at - from));
    std::string shown;
    for (const std::string& line : Run(lines)) shown += line + "\n";
    return shown;
  }

  qvxtest::PromptRecorder boxes;
  // A typed run starts from a fresh worksheet: the design's text and data go in
  // front of the text a test runs.
  std::string createText_;
};

// Command 103 on the created design: response C7, OK. The queued text names the
// factor columns crossed, and it runs as typed and prints the effects table.
TEST_F(AnalyzeDialogWindows, AnalyzingAFactorialDesignRunsItsCommand) {
  CreateTwoFactorDesign();
  Steps steps({Type(kAnalyzeFactorial, kDOEFirstColumnField, "C7"), Click(kAnalyzeFactorial, IDOK)});
  ASSERT_EQ(mDOEAnalyzeDesign(kDOEAnalyzeFactorial, nullptr), 1) << (boxes.count() ? boxes.last().text : "");
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("FFactorial C7 = C5 C6 C5*C6"), std::string::npos) << text;
  const std::string shown = Transcript(createText_ + text);
  EXPECT_NE(shown.find("Estimated Effects and Coefficients for C7"), std::string::npos) << shown;
  const DOEAnalysisSettings a = mDOEAnalysisFromBytes(Holder().analysis);
  EXPECT_EQ(a.u4Responses, 1u);
  EXPECT_EQ(a.au4Response[0], 7u);
  EXPECT_STREQ(a.szResponses, "C7");
}

// Without a response OK is refused with 7316 and the dialog stays open; a design
// column as a response is refused by the column rules; Cancel then queues nothing
// and leaves the records as they were.
TEST_F(AnalyzeDialogWindows, OkWithoutAResponseIsRefusedAndCancelChangesNothing) {
  CreateTwoFactorDesign();
  const DOEBlock before = Holder().analysis;
  bool stayedOpen = false;
  Steps steps({Click(kAnalyzeFactorial, IDOK),
               [&] {
                 if (boxes.count() < 1) return false;
                 stayedOpen = Dialog(kAnalyzeFactorial) != nullptr;
                 SetDlgItemTextA(Dialog(kAnalyzeFactorial), kDOEFirstColumnField, "C5");
                 Press(Dialog(kAnalyzeFactorial), IDOK);
                 return true;
               },
               [&] {
                 if (boxes.count() < 2) return false;
                 Press(Dialog(kAnalyzeFactorial), IDCANCEL);
                 return true;
               }});
  EXPECT_EQ(mDOEAnalyzeDesign(kDOEAnalyzeFactorial, nullptr), 0);
  std::string all;
  for (const auto& p : boxes.prompts()) all += p.text + "\n";
  // (Cancel here is a posted command, not a click: the field's loss of focus as
  // the dialog closes may show its message once more.)
  ASSERT_GE(boxes.count(), 2u) << all;
  EXPECT_EQ(boxes.prompts()[0].text, "At least one response column must be selected.");
  EXPECT_NE(boxes.prompts()[1].text.find("C5"), std::string::npos) << boxes.prompts()[1].text;
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(mClgCommandText(2), "");
  EXPECT_EQ(Holder().analysis, before);
}

// A worksheet without a design: 7472, no dialog.
TEST_F(AnalyzeDialogWindows, NoDesignNoDialog) {
  for (const UINT4 command : {kDOEAnalyzeFactorial, kDOEAnalyzeSurface, kDOEAnalyzeMixture})
    EXPECT_EQ(mDOEAnalyzeDesign(command, nullptr), 0);
  EXPECT_EQ(mDOEDisplayDesign(nullptr), 0);
  ASSERT_EQ(boxes.count(), 4u);
  EXPECT_EQ(boxes.last().text, "Dialog unavailable.  There is no design in this worksheet.");
  EXPECT_EQ(mDOEAnalyzeDesign(104, nullptr), 0);  // not an analyse command
  EXPECT_EQ(boxes.count(), 4u);
}

// Command 178 on a two-level design works on its response-surface view: the
// dialog sees a central composite design with the surface terms. OK, Cancel and
// OK again leave the worksheet's two-level record and term names as they were;
// OK keeps the response-surface settings beside it.
TEST_F(AnalyzeDialogWindows, ResponseSurfaceViewOfATwoLevelDesign) {
  CreateTwoFactorDesign();
  // What the check before every dialog reads back from the columns is in the
  // record the dialogs leave behind.
  mDOELoadCurrent(Sheet());
  ASSERT_TRUE(mDOECheckDesign(Holder(), false));
  mDOEStoreCurrent(Sheet());
  const DOEBlock design = Holder().design;
  const std::string lastName = mDOETermNameAt(Holder(), 2);
  ASSERT_EQ(lastName, "AB");
  UINT4 kindSeen = 0;
  INT4 termsSeen = 0;
  auto analyse = [&](bool ok) {
    Steps steps({[&] {
                   const HWND d = Dialog(kAnalyzeSurface);
                   if (!d) return false;
                   kindSeen = mDOECurrentDesign().u4DesignKind;
                   termsSeen = mDOECurrentDesign().i4Terms;
                   SetDlgItemTextA(d, kDOEFirstColumnField, "C7");
                   Press(d, ok ? IDOK : IDCANCEL);
                   return true;
                 }});
    return mDOEAnalyzeDesign(kDOEAnalyzeSurface, nullptr);
  };
  ASSERT_EQ(analyse(true), 1);
  EXPECT_EQ(kindSeen, static_cast<UINT4>(kDOECentralComposite));
  EXPECT_EQ(termsSeen, 5);  // A, B, AA, BB, AB
  EXPECT_NE(mClgCommandText(2).find("RSRegress C7"), std::string::npos) << mClgCommandText(2);
  EXPECT_EQ(Holder().design, design);
  EXPECT_EQ(mDOETermNameAt(Holder(), 2), lastName);
  EXPECT_TRUE(Holder().rsAnalyzed);
  EXPECT_EQ(mDOEAnalysisFromBytes(Holder().twoLevelRSAnalysis).u4Responses, 1u);
  mClgFreeCommandText(2);
  EXPECT_EQ(analyse(false), 0);
  EXPECT_EQ(Holder().design, design);
  EXPECT_EQ(mDOETermNameAt(Holder(), 2), lastName);
  EXPECT_EQ(mClgCommandText(2), "");
  ASSERT_EQ(analyse(true), 1);
  EXPECT_EQ(Holder().design, design);
  EXPECT_EQ(mDOEDesignFromBytes(Holder().design).u4DesignKind, static_cast<UINT4>(kDOEFullFactorial));
  // The queued fit converts the factor columns to the analysis's units and stores
  // the current records, as here: the response-surface settings go to their own
  // slot, and the two-level design keeps AB in its model.
  const DOEBlock twoLevelSettings = Holder().analysis;
  mDOEStoreCurrent(Sheet());
  EXPECT_EQ(Holder().analysis, twoLevelSettings);
  EXPECT_EQ(mDOEAnalysisFromBytes(Holder().analysis).abInModel[2], 1u);
  EXPECT_EQ(Holder().design, design);
}

// The graphs sub-dialog: alpha outside 0 to 1 is refused and keeps it open;
// "Residuals versus variables" enables its field; the flags go into the record.
TEST_F(AnalyzeDialogWindows, GraphsChecksAlphaAndFollowsResidualsVersusVariables) {
  CreateTwoFactorDesign();
  bool fieldOffAtStart = false, fieldOnAfterCheck = false;
  Steps steps({Type(kAnalyzeFactorial, kDOEFirstColumnField, "C7"), Click(kAnalyzeFactorial, kDOEGraphsButton),
               [&] {
                 const HWND g = Dialog(kGraphs);
                 if (!g) return false;
                 fieldOffAtStart = !Enabled(g, kDOEFirstColumnField);
                 CheckDlgButton(g, kDOEResidualsVersusVariables, BST_CHECKED);
                 Command(g, kDOEResidualsVersusVariables);
                 fieldOnAfterCheck = Enabled(g, kDOEFirstColumnField);
                 CheckDlgButton(g, kDOENormalEffects, BST_CHECKED);
                 SetDlgItemTextA(g, kDOEEffectsAlpha, "1.5");
                 SetDlgItemTextA(g, kDOEFirstColumnField, "C7");
                 Press(g, IDOK);
                 return true;
               },
               [&] {
                 if (boxes.count() < 1 || !Dialog(kGraphs)) return false;
                 SetDlgItemTextA(Dialog(kGraphs), kDOEEffectsAlpha, "0.05");
                 Press(Dialog(kGraphs), IDOK);
                 return true;
               },
               [&] {
                 if (Dialog(kGraphs)) return false;
                 Press(Dialog(kAnalyzeFactorial), IDOK);
                 return true;
               }});
  ASSERT_EQ(mDOEAnalyzeDesign(kDOEAnalyzeFactorial, nullptr), 1);
  ASSERT_GE(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "Please enter a number greater than 0 and less than 1.");
  EXPECT_TRUE(fieldOffAtStart);
  EXPECT_TRUE(fieldOnAfterCheck);
  const DOEAnalysisSettings a = mDOEAnalysisFromBytes(Holder().analysis);
  EXPECT_DOUBLE_EQ(a.dEffectsAlpha, 0.05);
  EXPECT_EQ(a.bNormalEffects, 1u);
  EXPECT_EQ(a.bResidVsVars, 1u);
  EXPECT_STREQ(a.szResidualVars, "C7");
  EXPECT_NE(mClgCommandText(2).find("GEffects 0.05"), std::string::npos) << mClgCommandText(2);
}

// The model terms dialog: ">>" selects every term, "<" of AB gives it back, and
// OK writes the model without AB into the term names and flags.
TEST_F(AnalyzeDialogWindows, ModelTermsAllThenOneBack) {
  CreateTwoFactorDesign();
  LRESULT selectedAfterAll = 0, availableAfterAll = 0;
  bool centreDisabled = false, blocksDisabled = false;
  Steps steps({Type(kAnalyzeFactorial, kDOEFirstColumnField, "C7"), Click(kAnalyzeFactorial, kDOETermsButton),
               [&] {
                 const HWND t = Dialog(kTerms);
                 if (!t) return false;
                 centreDisabled = !Enabled(t, kDOECenterPtCheck);  // no centre points
                 blocksDisabled = !Enabled(t, kDOEBlocksCheck);    // one block
                 Command(t, kDOEMoveAll);
                 selectedAfterAll = Count(t, kDOESelectedTerms);
                 availableAfterAll = Count(t, kDOEAvailableTerms);
                 SendDlgItemMessageA(t, kDOESelectedTerms, LB_SETSEL, TRUE, 2);  // AB
                 Command(t, kDOEBackOne);
                 Press(t, IDOK);
                 return true;
               },
               [&] {
                 if (Dialog(kTerms)) return false;
                 Press(Dialog(kAnalyzeFactorial), IDOK);
                 return true;
               }});
  ASSERT_EQ(mDOEAnalyzeDesign(kDOEAnalyzeFactorial, nullptr), 1);
  EXPECT_EQ(selectedAfterAll, 3);
  EXPECT_EQ(availableAfterAll, 2);
  EXPECT_TRUE(centreDisabled);
  EXPECT_TRUE(blocksDisabled);
  EXPECT_EQ(mDOEDesignFromBytes(Holder().design).i4Terms, 2);
  EXPECT_NE(mClgCommandText(2).find("FFactorial C7 = C5 C6;"), std::string::npos) << mClgCommandText(2);
}

// Display Design: the dialog shows the record's order and units; standard order
// and coded units sort the rows by StdOrder and keep the choice in the record.
TEST_F(AnalyzeDialogWindows, DisplayDesignSortsIntoStandardOrder) {
  CreateTwoFactorDesign();
  const DOEDesign before = mDOEDesignFromBytes(Holder().design);
  bool orderShown = false, unitsShown = false;
  Steps steps({[&] {
                 const HWND d = Dialog(kDisplay);
                 if (!d) return false;
                 orderShown = Checked(d, before.u4DisplayOrder == 0 ? kDOERunOrder : kDOEStandardOrder);
                 unitsShown = Checked(d, before.u4Units == kDOECoded ? kDOEUnitsFirst : kDOEUnitsSecond);
                 CheckRadioButton(d, kDOERunOrder, kDOEStandardOrder, kDOEStandardOrder);
                 CheckRadioButton(d, kDOEUnitsFirst, kDOEUnitsSecond, kDOEUnitsFirst);
                 Press(d, IDOK);
                 return true;
               }});
  ASSERT_EQ(mDOEDisplayDesign(nullptr), 1);
  EXPECT_TRUE(orderShown);
  EXPECT_TRUE(unitsShown);
  const DOEDesign d = mDOEDesignFromBytes(Holder().design);
  EXPECT_EQ(d.u4DisplayOrder, 1u);
  EXPECT_EQ(d.u4Units, static_cast<UINT4>(kDOECoded));
  // Rows in standard order: StdOrder 1 2 3 4, A -1 1 -1 1, B -1 -1 1 1.
  EXPECT_EQ(mDOEColumnNumbers(1), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(mDOEColumnNumbers(5), (std::vector<double>{-1, 1, -1, 1}));
  EXPECT_EQ(mDOEColumnNumbers(6), (std::vector<double>{-1, -1, 1, 1}));
}

// The define-custom, modify, plot and optimizer commands run the dialog the later
// part of the design dialogs gives; here a stand-in on the Display Design template.
class StandIn : public DOEDialog {
 public:
  explicit StandIn(bool accept) : DOEDialog("DisplayFactDesign", 0), accept_(accept) {}
  INT4 Initialize() override {
    seenKind = mDOECurrentDesign().u4DesignKind;
    PostMessageA(static_cast<HWND>(hDlg), WM_COMMAND, accept_ ? IDOK : IDCANCEL, 0);
    return 1;
  }
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override {
    mDOECurrentDesign().u2Factors = 5;  // what a define dialog would change
    return 1;
  }
  void ResetToDefaults() override {}
  static inline UINT4 seenKind = 99;

 private:
  bool accept_;
};
class StandIns : public DOELaterDialogs {
 public:
  std::unique_ptr<DOEDialog> Make(const char* name, MROptSettings*) override {
    names.push_back(name);
    return std::make_unique<StandIn>(accept);
  }
  bool accept = true;
  std::vector<std::string> names;
};

TEST_F(AnalyzeDialogWindows, LaterDialogsThroughTheirEntryPoints) {
  StandIns standIns;
  mSetDOELaterDialogs(&standIns);
  // Without a design the define command starts a custom design; the others stop.
  EXPECT_EQ(mDOEModifyDesign(nullptr), 0);
  EXPECT_EQ(mDOEPlots(kDOEFactorialPlots, nullptr), 0);
  EXPECT_TRUE(standIns.names.empty());
  standIns.accept = false;
  EXPECT_EQ(mDOEDefineCustomDesign(kDOEDefineSurface, nullptr), 0);
  EXPECT_FALSE(Holder().HasCustomDesign());
  standIns.accept = true;
  EXPECT_EQ(mDOEDefineCustomDesign(kDOEDefineSurface, nullptr), 1);
  ASSERT_TRUE(Holder().HasCustomDesign());
  EXPECT_EQ(mDOEDesignFromBytes(Holder().customDesign).u2Factors, 5u);
  EXPECT_EQ(Holder().customDefinition.size(), kDOEDefinitionSize);
  EXPECT_EQ(Holder().customDefinition[0], 1u);  // response surface
  CreateTwoFactorDesign();
  mDOELoadCurrent(Sheet());
  ASSERT_TRUE(mDOECheckDesign(Holder(), false));
  mDOEStoreCurrent(Sheet());
  const DOEBlock design = Holder().design;
  // The response-surface plots of a two-level design see its response-surface view
  // and leave the two-level record behind; a cancelled plot keeps no settings.
  standIns.accept = false;
  EXPECT_EQ(mDOEPlots(kDOESurfacePlots, nullptr), 0);
  EXPECT_EQ(StandIn::seenKind, static_cast<UINT4>(kDOECentralComposite));
  EXPECT_EQ(Holder().design, design);
  EXPECT_TRUE(Holder().plots[3].empty());
  EXPECT_EQ(mDOEModifyDesign(nullptr), 0);
  EXPECT_EQ(Holder().design, design);
  EXPECT_EQ(standIns.names, (std::vector<std::string>{"UserDesignRS", "UserDesignRS", "RSPlot", "ModifyFFDesign"}));
  mSetDOELaterDialogs(nullptr);
}

// The factorial plots dialog fills the three plot settings records (main effects,
// cube, interaction) of a design that had none; after OK a record is kept only for
// a plot that is switched on with a response and at least one factor, and only the
// kept plots are queued.
class FactPlotStandIn : public StandIn {
 public:
  struct Plot {
    UINT4 draw, responses, factors;
  };
  explicit FactPlotStandIn(const std::array<Plot, 3>& plots) : StandIn(true), plots_(plots) {}
  INT4 Accept() override {
    DOEHolder& holder = mGetCurrentWorksheet()->designHolder;
    for (size_t slot = 0; slot < plots_.size(); ++slot) {
      DOEFactPlotSettings plot = mDOEFactPlotFromBytes(holder.plots[slot]);
      plot.u4PlotKind = slot == kDOEMainPlotSlot ? 0 : slot == kDOECubePlotSlot ? 2 : 1;
      plot.bDrawPlot = plots_[slot].draw;
      plot.u4Responses = plots_[slot].responses;
      plot.u4ResponseCol[0] = plots_[slot].responses ? 7 : 0;
      std::strcpy(plot.szResponses, plots_[slot].responses ? "C7" : "");
      plot.u4FactorsChosen = plots_[slot].factors;
      for (UINT4 f = 0; f < plots_[slot].factors; ++f) plot.bFactorChosen[f] = 1;
      holder.plots[slot] = mDOEFactPlotBytes(plot);
    }
    return 1;
  }

 private:
  std::array<Plot, 3> plots_;
};
class FactPlotStandIns : public DOELaterDialogs {
 public:
  std::unique_ptr<DOEDialog> Make(const char*, MROptSettings*) override {
    return std::make_unique<FactPlotStandIn>(plots);
  }
  std::array<FactPlotStandIn::Plot, 3> plots{};
};

TEST_F(AnalyzeDialogWindows, FactorialPlotsKeepOnlyPlotsWithAResponseAndAFactor) {
  struct Case {
    std::array<FactPlotStandIn::Plot, 3> plots;  // main effects, cube, interaction
    std::array<bool, 3> kept;
  };
  const Case cases[] = {
      {{{{1, 1, 2}, {1, 1, 2}, {1, 1, 2}}}, {true, true, true}},
      {{{{1, 1, 0}, {1, 1, 2}, {1, 0, 2}}}, {false, true, false}},  // no factor; no response
      {{{{0, 1, 2}, {1, 1, 1}, {1, 1, 0}}}, {false, true, false}},  // not drawn; one factor is enough
  };
  FactPlotStandIns standIns;
  mSetDOELaterDialogs(&standIns);
  CreateTwoFactorDesign();
  mDOELoadCurrent(Sheet());
  ASSERT_TRUE(mDOECheckDesign(Holder(), false));
  mDOEStoreCurrent(Sheet());
  for (const Case& c : cases) {
    for (size_t slot = 0; slot < 3; ++slot) Holder().plots[slot].clear();
    mClgFreeCommandText(2);
    standIns.plots = c.plots;
    ASSERT_EQ(mDOEPlots(kDOEFactorialPlots, nullptr), 1);
    const std::string text = mClgCommandText(2);
    for (size_t slot = 0; slot < 3; ++slot) EXPECT_EQ(!Holder().plots[slot].empty(), c.kept[slot]) << slot;
    EXPECT_EQ(text.find("%FFMain") != std::string::npos, c.kept[kDOEMainPlotSlot]) << text;
    EXPECT_EQ(text.find("%FFCube") != std::string::npos, c.kept[kDOECubePlotSlot]) << text;
    EXPECT_EQ(text.find("%FFInt") != std::string::npos, c.kept[kDOEInteractionPlotSlot]) << text;
  }
  mSetDOELaterDialogs(nullptr);
}

// The inner/outer array analysis: one response column is refused with 7328; two
// with an inner array derive the array's record from the columns, and OK queues
// the robust-design call with the fresh array's nominal-is-best ratio (NOM2) and
// its graphs. The worksheet's design records are not touched.
TEST_F(AnalyzeDialogWindows, InnerOuterArrayFromItsColumns) {
  Run({"SET C1", "1 1 2 2", "END", "SET C2", "1 2 1 2", "END", "SET C3", "10 12 14 9", "END", "SET C4", "11 13 15 8", "END"});
  constexpr char kArray[] = "Analyze Custom Design - Inner/Outer Array";
  Steps steps({Type(kArray, kDOEFirstColumnField, "C3"), Click(kArray, IDOK),
               [&] {
                 if (boxes.count() < 1) return false;
                 const HWND d = Dialog(kArray);
                 SetDlgItemTextA(d, kDOEFirstColumnField, "C3 C4");
                 SetDlgItemTextA(d, 7191, "C1 C2");
                 Press(d, IDOK);
                 return true;
               }});
  ASSERT_EQ(mDOEFitCustomArray(nullptr), 1);
  ASSERT_GE(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "At least two response columns must be selected.");
  const std::string text = mClgCommandText(2);
  EXPECT_EQ(text, "%Robust;\n  Response C3 C4;\n  Inner C1 C2;\n  NOM2;\n  GSN;\n  LogStd.\n");
  const DOEDesign d = mDOEDesignFromBytes(Holder().arrayDesign);
  EXPECT_EQ(d.u2TotalRuns, 4u);
  EXPECT_EQ(d.u2Factors, 2u);
  EXPECT_EQ(d.i4Terms, 2);
  EXPECT_FALSE(Holder().HasDesign());
  EXPECT_FALSE(Holder().HasCustomDesign());
}

// The response-surface terms of a two-level design's view: A, B and AB are in the
// model (squares are not, the design has no axial points); taking B out while AB
// stays is refused with 7317 and the dialog stays open; the combo's "Full
// quadratic" selects every term.
TEST_F(AnalyzeDialogWindows, SurfaceTermsRefuseAnInteractionWithoutItsFactor) {
  CreateTwoFactorDesign();
  constexpr char kSurfaceTerms[] = "Analyze Response Surface Design  - Terms";
  LRESULT selectedAtStart = 0, selectedAfterQuadratic = 0;
  bool stayedOpen = false;
  Steps steps({Type(kAnalyzeSurface, kDOEFirstColumnField, "C7"), Click(kAnalyzeSurface, kDOETermsButton),
               [&] {
                 const HWND t = Dialog(kSurfaceTerms);
                 if (!t) return false;
                 selectedAtStart = Count(t, kDOESelectedTerms);
                 SendDlgItemMessageA(t, kDOESelectedTerms, LB_SETSEL, FALSE, -1);
                 SendDlgItemMessageA(t, kDOESelectedTerms, LB_SETSEL, TRUE, 1);  // B
                 Command(t, kDOEBackOne);
                 Press(t, IDOK);
                 return true;
               },
               [&] {
                 if (boxes.count() < 1) return false;
                 const HWND t = Dialog(kSurfaceTerms);
                 stayedOpen = t != nullptr;
                 if (!t) return true;
                 Choose(t, kDOETermsCombo, 3);
                 selectedAfterQuadratic = Count(t, kDOESelectedTerms);
                 Press(t, IDOK);
                 return true;
               },
               [&] {
                 if (Dialog(kSurfaceTerms)) return false;
                 Press(Dialog(kAnalyzeSurface), IDCANCEL);
                 return true;
               }});
  EXPECT_EQ(mDOEAnalyzeDesign(kDOEAnalyzeSurface, nullptr), 0);
  EXPECT_EQ(selectedAtStart, 3);
  ASSERT_GE(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "To include the interaction \"AB\", term \"B\" must also be selected");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(selectedAfterQuadratic, 5);
  EXPECT_FALSE(Holder().rsAnalyzed);  // cancelled
}

// The sort-exclusion field takes only columns after the design's own: C1 is
// refused and the options stay open; C7 is kept for the sort, which then leaves
// C7 alone.
TEST_F(AnalyzeDialogWindows, DisplayOptionsKeepColumnsOutOfTheSort) {
  CreateTwoFactorDesign();
  constexpr char kOptions[] = "Display Design - Options";
  const std::vector<double> response = mDOEColumnNumbers(7);
  bool stayedOpen = false;
  Steps steps({Click(kDisplay, kDOEDisplayOptionsButton), Type(kOptions, kDOEFirstColumnField, "C1"), Click(kOptions, IDOK),
               [&] {
                 if (boxes.count() < 1) return false;
                 stayedOpen = Dialog(kOptions) != nullptr;
                 SetDlgItemTextA(Dialog(kOptions), kDOEFirstColumnField, "C7");
                 Press(Dialog(kOptions), IDOK);
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kDisplay);
                 if (!d || Dialog(kOptions)) return false;
                 CheckRadioButton(d, kDOERunOrder, kDOEStandardOrder, kDOEStandardOrder);
                 Press(d, IDOK);
                 return true;
               }});
  ASSERT_EQ(mDOEDisplayDesign(nullptr), 1);
  EXPECT_EQ(boxes.prompts()[0].text, "The column \"C1\" cannot be used because it is a factor.");
  EXPECT_TRUE(stayedOpen);
  EXPECT_STREQ(mDOEAnalysisFromBytes(Holder().analysis).szSortExclude, "C7");
  EXPECT_EQ(mDOEColumnNumbers(1), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(mDOEColumnNumbers(7), response);  // not moved with the rows
}

// Twenty-six response columns are one more than the record keeps: the field
// refuses them with the column-list message.
TEST_F(AnalyzeDialogWindows, TwentySixResponsesAreRefused) {
  std::string copies;
  for (int c = 8; c <= 32; ++c) copies += "LET C" + std::to_string(c) + " = C7\n";
  CreateTwoFactorDesign(copies);
  Steps steps({Type(kAnalyzeFactorial, kDOEFirstColumnField, "C7-C32"), Click(kAnalyzeFactorial, IDOK),
               [&] {
                 if (boxes.count() < 1) return false;
                 Press(Dialog(kAnalyzeFactorial), IDCANCEL);
                 return true;
               }});
  EXPECT_EQ(mDOEAnalyzeDesign(kDOEAnalyzeFactorial, nullptr), 0);
  ASSERT_GE(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "The maximum number of columns that can be selected is 25.");
  EXPECT_EQ(mClgCommandText(2), "");
}

}  // namespace
