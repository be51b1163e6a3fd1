// Define Custom Design on screen, driven by messages: the design-columns and
// levels sub-dialogs with their refusals, the levels table cut to the factors, and
// an accepted definition that creates the design columns and fills the record.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/CustomDesignSettings.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/CustomDesignIds.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

constexpr char kCustomFactorial[] = "Define Custom Factorial Design";
constexpr char kFactorialColumns[] = "Define Custom 2-Level Factorial - Design";
constexpr char kFactorialLevels[] = "Define Custom Factorial Design - Low/High";
constexpr char kCustomSurface[] = "Define Custom Response Surface Design";
constexpr char kSurfaceLevels[] = "Define Custom Response Surface Design - Low/High";

class CustomDesignWindows : public DesignSessionTest {
 protected:
  // A 2 x 2 factorial already in the worksheet: Temp numeric, Catalyst text, Yield.
  void Fill() {
    Run({"SET C1", "-1 1 -1 1", "END", "TSET C2", "\"lo\" \"lo\" \"hi\" \"hi\"", "END", "SET C3", "5 7 9 15", "END",
         "NAME C1 'Temp' C2 'Catalyst' C3 'Yield'"});
  }
  static DOEHolder& Holder() { return mGetCurrentWorksheet()->designHolder; }
  static void Click(HWND dialog, int radio) {
    CheckDlgButton(dialog, radio, BST_CHECKED);
    Command(dialog, radio);
  }
};

// The sub-dialogs refuse a factor as standard order, Low 5 High 5, and the accept
// refuses a text column in a coded design; Cancel leaves no custom design.
TEST_F(CustomDesignWindows, RefusalsKeepTheDialogsOpen) {
  Fill();
  qvxtest::PromptRecorder prompts;
  bool editsDisabled = false, stdEnabled = false, defaultsShown = false, tableDisabled = false;
  INT4 result = -2;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kCustomFactorial);
                   if (!d) return false;
                   EXPECT_TRUE(IsDlgButtonChecked(d, IDC_CUSTOM_TWO_LEVEL));
                   SetDlgItemTextA(d, 7190, "C1 C2");
                   Press(d, IDC_CUSTOM_DESIGNS);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(kFactorialColumns);
                   if (!s) return false;
                   editsDisabled = !Enabled(s, 7190) && !Enabled(s, 7191) && !Enabled(s, 7192) && !Enabled(s, 7193);
                   CheckDlgButton(s, IDC_CUSTOM_STD_DEFAULT, BST_UNCHECKED);
                   Click(s, IDC_CUSTOM_STD_COLUMN);
                   stdEnabled = Enabled(s, 7190) && !Enabled(s, 7191);
                   SetDlgItemTextA(s, 7190, "C1");
                   Command(s, IDOK);  // a factor cannot be the standard order
                   Press(s, IDCANCEL);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kCustomFactorial);
                   if (!d || Dialog(kFactorialColumns)) return false;
                   Press(d, IDC_CUSTOM_LEVELS);
                   return true;
                 },
                 [&] {
                   const HWND l = Dialog(kFactorialLevels);
                   if (!l) return false;
                   defaultsShown = TableCell(l, 0, 0) == "A" && TableCell(l, 1, 0) == "Temp" && TableCell(l, 2, 1) == "-1" &&
                                   TableCell(l, 3, 1) == "1" && TableCell(l, 1, 1) == "Catalyst";
                   tableDisabled = !Enabled(l, 7222) && !Enabled(l, IDC_CUSTOM_UNCODED);
                   CheckDlgButton(l, IDC_CUSTOM_DEFAULT_METHOD, BST_UNCHECKED);
                   Click(l, IDC_CUSTOM_SPECIFIED);
                   SetTableCell(l, 2, 0, "5");
                   SetTableCell(l, 3, 0, "5");
                   Command(l, IDOK);  // refused
                   SetTableCell(l, 3, 0, "10");
                   SetTableCell(l, 2, 1, "lo");
                   SetTableCell(l, 3, 1, "hi");
                   Press(l, IDOK);  // coded, as the radio stands
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kCustomFactorial);
                   if (!d || Dialog(kFactorialLevels)) return false;
                   Command(d, IDOK);  // a text column in a coded design
                   Press(d, IDCANCEL);
                   return true;
                 }});
    result = mDOEDefineCustomDesign(kDOEDefineFactorial, nullptr);
  }
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(editsDisabled);
  EXPECT_TRUE(stdEnabled);
  EXPECT_TRUE(defaultsShown);
  EXPECT_TRUE(tableDisabled);
  std::vector<std::string> texts;
  for (const auto& p : prompts.prompts()) texts.push_back(p.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "The column \"C1\" cannot be used because it is a factor.",
                       "Low level must be less than the high level.",
                       "In a coded design, text columns cannot be selected (Column C2, Factor B).",
                   }));
  EXPECT_FALSE(Holder().HasCustomDesign());
  EXPECT_FALSE(mIsRCInUse(VT_COL, 4));  // nothing was created
}

// OK with the factors alone: StdOrder, RunOrder, Blocks and CenterPt in C4 to C7,
// the record a two-level design of two factors in four runs, Temp from -1 to 1,
// Catalyst a text factor from "hi" to "lo" (character order).
TEST_F(CustomDesignWindows, AcceptedDefinitionCreatesTheDesignColumns) {
  Fill();
  qvxtest::PromptRecorder prompts;
  INT4 result = -2;
  {
    Steps steps({[&] {
      const HWND d = Dialog(kCustomFactorial);
      if (!d) return false;
      SetDlgItemTextA(d, 7190, "Temp Catalyst");
      Press(d, IDOK);
      return true;
    }});
    result = mDOEDefineCustomDesign(kDOEDefineFactorial, nullptr);
  }
  ASSERT_EQ(result, 1);
  EXPECT_EQ(prompts.count(), 0u);
  const char* names[] = {"StdOrder", "RunOrder", "Blocks", "CenterPt"};
  for (INT4 c = 4; c <= 7; ++c) EXPECT_STREQ(mGetRCName(VT_COL, c), names[c - 4]);
  ASSERT_TRUE(Holder().HasCustomDesign());
  const DOEDesign d = mDOEDesignFromBytes(Holder().customDesign);
  EXPECT_EQ(d.u4DesignKind, static_cast<UINT4>(kDOEFullFactorial));
  EXPECT_EQ(d.u2Factors, 2u);
  EXPECT_EQ(d.u2Runs, 4u);
  EXPECT_STREQ(d.szVersion, "DOE_VERSION_2");
  EXPECT_STREQ(d.aFactor[0].szName, "Temp");
  EXPECT_DOUBLE_EQ(d.aFactor[0].dLow, -1.0);
  EXPECT_DOUBLE_EQ(d.aFactor[0].dHigh, 1.0);
  EXPECT_EQ(d.aFactor[1].u4LevelType, 1u);
  EXPECT_STREQ(d.aFactor[1].szLow, "hi");
  EXPECT_STREQ(d.aFactor[1].szHigh, "lo");
  const DOEDesignSettings s = mDOESettingsFromBytes(Holder().customDefinition);
  EXPECT_EQ(s.u4Kind, 0u);
  EXPECT_EQ(s.u4FactorCol[0], 1u);
  EXPECT_EQ(s.u4FactorCol[1], 2u);
  EXPECT_EQ(s.u4StdOrderCol, 4u);
  EXPECT_EQ(s.u4RunOrderCol, 5u);
  EXPECT_EQ(s.u4BlockCol, 6u);
  EXPECT_EQ(s.u4CenterCol, 7u);
  EXPECT_STREQ(s.szCenterCol, "CenterPt");
  EXPECT_STREQ(s.szFactors, "Temp Catalyst");
}

// A second definition whose design columns were reset to their defaults: the
// names StdOrder, RunOrder, Blocks and CenterPt are taken, so the new columns C8
// to C11 are named with the number 1; Reset Defaults also empties the factors.
TEST_F(CustomDesignWindows, SecondDefinitionNumbersTheCreatedColumns) {
  Fill();
  qvxtest::PromptRecorder prompts;
  const auto define = [&](bool reset) {
    Steps steps({[&] {
      const HWND d = Dialog(kCustomFactorial);
      if (!d) return false;
      if (reset) {
        SendMessageA(d, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
        char text[64] = {};
        GetDlgItemTextA(d, 7190, text, sizeof text);
        EXPECT_STREQ(text, "");
      }
      SetDlgItemTextA(d, 7190, "C1 C2");
      Press(d, IDOK);
      return true;
    }});
    return mDOEDefineCustomDesign(kDOEDefineFactorial, nullptr);
  };
  ASSERT_EQ(define(false), 1);
  ASSERT_EQ(define(true), 1);
  EXPECT_EQ(prompts.count(), 0u);
  const char* names[] = {"StdOrder1", "RunOrder1", "Blocks1", "CenterPt1"};
  for (INT4 c = 8; c <= 11; ++c) EXPECT_STREQ(mGetRCName(VT_COL, c), names[c - 8]);
  const DOEDesignSettings s = mDOESettingsFromBytes(Holder().customDefinition);
  EXPECT_EQ(s.u4StdOrderCol, 8u);
  EXPECT_EQ(s.u4CenterCol, 11u);
  EXPECT_STREQ(s.szBlockCol, "Blocks1");
}

// A response-surface design of three factors: the levels dialog's caption, text
// levels refused, and its table cut to (3 + 1) eighths, half of its template height.
TEST_F(CustomDesignWindows, SurfaceLevelsTableIsCutToTheFactors) {
  Run({"SET C1", "-1 1 -1 1 0", "END", "SET C2", "-1 -1 1 1 0", "END", "SET C3", "1 1 -1 -1 0", "END"});
  qvxtest::PromptRecorder prompts;
  LONG height = 0, full = 0;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kCustomSurface);
                   if (!d) return false;
                   SetDlgItemTextA(d, 7190, "C1-C3");
                   Press(d, IDC_CUSTOM_LEVELS);
                   return true;
                 },
                 [&] {
                   const HWND l = Dialog(kSurfaceLevels);
                   if (!l) return false;
                   RECT r{};
                   GetWindowRect(GetDlgItem(l, 7222), &r);
                   height = r.bottom - r.top;
                   RECT t{6, 66, 232, 178};  // the table in the template, in dialog units
                   MapDialogRect(l, &t);
                   full = t.bottom - t.top;
                   CheckDlgButton(l, IDC_CUSTOM_DEFAULT_METHOD, BST_UNCHECKED);
                   Click(l, IDC_CUSTOM_SPECIFIED);
                   SetTableCell(l, 2, 2, "low");
                   Command(l, IDOK);  // refused
                   Press(l, IDCANCEL);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(kCustomSurface);
                   if (!d || Dialog(kSurfaceLevels)) return false;
                   Press(d, IDCANCEL);
                   return true;
                 }});
    EXPECT_EQ(mDOEDefineCustomDesign(kDOEDefineSurface, nullptr), 0);
  }
  EXPECT_EQ(height, full * 4 / 8);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Both levels of a factor must be numeric or text.");
}

}  // namespace
