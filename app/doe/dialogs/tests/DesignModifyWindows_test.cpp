// Modifying the factors of a stored design, on screen: the factor table in column
// mode (a name another column has is refused by the column's own check), the
// columns named after their factors and rewritten for the new levels, the record
// stored in the worksheet's holder; from the modify dialog the record comes back
// as it was. Also the refresh after columns changed, and the drop-down height of
// the design dialogs' combo boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignState.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "qvxbase.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

constexpr INT4 kColumns = 3;

std::string Name(INT4 column) {
  char name[40] = {};
  mGetRCNameBufC(kColumns, column, 31, name, 2, FMT_LEFT);
  std::string text = name;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
std::set<double> Values(INT4 column) {
  const std::vector<double> v = mDOEColumnNumbers(column);
  return {v.begin(), v.end()};
}

class DesignModifyWindows : public DesignSessionTest {
 protected:
  // The default two-factor, four-run design made from the menu and stored in C1 to
  // C6 (StdOrder, RunOrder, CenterPt, Blocks, A, B).
  void StoreDefaultDesign() {
    ChooseDefaultFactorialFromMenu();
    ASSERT_TRUE(RunPrints(mClgCommandText(2), "Full Factorial Design"));
    ASSERT_EQ(Values(5), (std::set<double>{-1, 1}));
  }
};

TEST_F(DesignModifyWindows, ColumnModeNamesAndRewritesTheColumns) {
  StoreDefaultDesign();
  qvxtest::PromptRecorder prompts;
  size_t refusals = 0;
  INT4 result = -2;
  {
    Steps steps({[&] {
      const HWND f = Dialog("Factorial Design - Factors");
      if (!f) return false;
      SetTableCell(f, 1, 0, "Temp");
      SetTableCell(f, 2, 0, "10");
      SetTableCell(f, 3, 0, "20");
      SetTableCell(f, 1, 1, "StdOrder");  // C1's name
      Command(f, IDOK);
      refusals = prompts.count();
      SetTableCell(f, 1, 1, "Time");
      SetTableCell(f, 2, 1, "x");  // a numeric factor stays numeric
      Command(f, IDOK);
      SetTableCell(f, 2, 1, "-1");
      Press(f, IDOK);
      return true;
    }});
    result = mDOEModifyFactors(false, nullptr);
  }
  ASSERT_EQ(result, 1);
  EXPECT_EQ(refusals, 1u);
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().text, "Factor levels must remain numeric.");
  EXPECT_EQ(Name(5), "Temp");
  EXPECT_EQ(Name(6), "Time");
  EXPECT_EQ(Values(5), (std::set<double>{10, 20}));  // -1 to 10, +1 to 20
  EXPECT_EQ(Values(6), (std::set<double>{-1, 1}));
  const DOEDesign stored = mDOEDesignFromBytes(mGetCurrentWorksheet()->designHolder.design);
  EXPECT_STREQ(stored.aFactor[0].szName, "Temp");
  EXPECT_DOUBLE_EQ(stored.aFactor[0].dHigh, 20);
  EXPECT_STREQ(mDOECurrentDesign().aFactor[0].szName, "Temp");
}

TEST_F(DesignModifyWindows, FromTheModifyDialogTheRecordComesBackAndCancelChangesNothing) {
  StoreDefaultDesign();
  const std::vector<double> before = mDOEColumnNumbers(5);
  {
    Steps steps({[&] {
      const HWND f = Dialog("Factorial Design - Factors");
      if (!f) return false;
      SetTableCell(f, 1, 0, "Temp");
      Press(f, IDCANCEL);
      return true;
    }});
    EXPECT_EQ(mDOEModifyFactors(false, nullptr), 0);
  }
  EXPECT_STREQ(mDOECurrentDesign().aFactor[0].szName, "A");
  EXPECT_EQ(Name(5), "A");
  {
    Steps steps({[&] {
      const HWND f = Dialog("Factorial Design - Factors");
      if (!f) return false;
      SetTableCell(f, 1, 0, "Temp");
      SetTableCell(f, 3, 0, "3");
      Press(f, IDOK);
      return true;
    }});
    EXPECT_EQ(mDOEModifyFactors(true, nullptr), 1);
  }
  EXPECT_EQ(Name(5), "Temp");
  EXPECT_EQ(Values(5), (std::set<double>{-1, 3}));
  EXPECT_STREQ(mDOECurrentDesign().aFactor[0].szName, "A");  // given back
  EXPECT_STREQ(mDOEDesignFromBytes(mGetCurrentWorksheet()->designHolder.design).aFactor[0].szName, "Temp");
  EXPECT_NE(mDOEColumnNumbers(5), before);
}

// Settings mode: the hold values of a plot's other factors, the title of the
// plot kind, the names read-only, a setting that is not a number refused.
TEST_F(DesignModifyWindows, SettingsModeReadsTheHoldValues) {
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u4DesignKind = kDOECentralComposite;
  d.u2Factors = 2;
  mDOEResetFactorEntries(d, 2);
  double settings[2] = {0.5, -1};
  UINT4 hold = 0;
  qvxtest::PromptRecorder prompts;
  DOEFactorsDialog factors("FactorialDesignFactors", 1750);
  factors.bSettingsMode = true;
  factors.bKeepHold = true;
  factors.u4PlotKind = 1;
  factors.pdSettings = settings;
  factors.pu4Hold = &hold;
  ASSERT_TRUE(factors.table.Register(GetModuleHandleA(nullptr)));
  std::string shown;
  INT4 result = -2;
  {
    Steps steps({[&] {
      const HWND f = Dialog("Response Surface Plots - Surface - Settings");
      if (!f) return false;
      shown = TableCell(f, 2, 0);
      SetTableCell(f, 2, 1, "high");
      Command(f, IDOK);
      SetTableCell(f, 2, 1, "2.25");
      Press(f, IDOK);
      return true;
    }});
    result = mDOEDialogRun(&factors, nullptr);
  }
  factors.table.Unregister();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(shown, "0.5");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Setting values must be numeric.");
  EXPECT_DOUBLE_EQ(settings[0], 0.5);
  EXPECT_DOUBLE_EQ(settings[1], 2.25);
  EXPECT_EQ(hold, 0u);  // kept: the template has no hold buttons
}

// The refresh after a change of design columns recounts each column's missing
// values (the update marks it sets are taken by the Data window's refresh).
TEST_F(DesignModifyWindows, RefreshRecountsMissingValues) {
  Run({"SET C1", "1 * 3 *", "END", "SET C3", "* 2", "END"});
  mSetRCMissingCt(kColumns, 1, 0);
  mSetRCMissingCt(kColumns, 3, 0);
  mDOERefreshAfterColumnChange();
  EXPECT_EQ(mGetRCMissingCt(kColumns, 1), 2);
  EXPECT_EQ(mGetRCMissingCt(kColumns, 3), 1);
  EXPECT_FALSE(mIsRCInUse(kColumns, 2));  // an unused column is left alone
}

// A design dialog's combo box drops down as many items as it has, at most four,
// one more under the newer shell: the height it is given is that many items, the
// selection field and one pixel. The height is read where the combo box receives
// it, since the platform's combo box keeps its own idea of the dropped rectangle.
WNDPROC gComboProc = nullptr;
int gGivenHeight = -1;
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!(pos->flags & SWP_NOSIZE) && gGivenHeight < 0) gGivenHeight = pos->cy;  // the first: the one asked for
  }
  return CallWindowProcA(gComboProc, window, message, wParam, lParam);
}

TEST(DesignCombo, DropDownHeight) {
  const HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  const HWND box = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10,
                                   80, 200, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(7059)),
                                   GetModuleHandleA(nullptr), nullptr);
  gComboProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
  const INT4 extra = mGetUIVersion() == 2 ? 1 : 0;
  for (const auto& [items, shown] : {std::pair{2, 2}, std::pair{9, 4}, std::pair{4, 4}, std::pair{0, 0}}) {
    DOEComboBox combo(parent, 7059);  // in the fixed-pitch font
    const LRESULT item = SendMessageA(box, CB_GETITEMHEIGHT, 0, 0);
    const LRESULT field = SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    combo.Reset();
    for (INT4 i = 0; i < items; ++i) combo.AddString(std::to_string(i + 1));
    gGivenHeight = -1;
    combo.FitDropDown(parent);
    EXPECT_EQ(gGivenHeight, (shown + extra) * item + field + 1) << items;
    // The box stays where it was.
    RECT at{};
    GetWindowRect(box, &at);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.left, 10);
    EXPECT_EQ(at.top, 10);
  }
  SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gComboProc));
  DestroyWindow(parent);
}

}  // namespace
