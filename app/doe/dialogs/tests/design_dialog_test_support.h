// What the design dialogs' window tests share: finding a shown dialog by its
// title, the messages a user's clicks send, and a session with the design records
// and the generated-command slots cleared, whose queued text can be run as typed.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignRuns.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "interp/tests/typed_session_test_support.h"
#include "resources/tests/window_steps.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace designtest {

// The create dialog every factorial test opens first.
inline constexpr char kFactorial[] = "Factorial Designs";

inline HWND Dialog(const char* title) {
  const HWND window = FindWindowA("#32770", title);
  return window && IsWindowVisible(window) ? window : nullptr;
}
// A notification sent at once.
inline void Command(HWND dialog, int id, WORD note = BN_CLICKED) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, note), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A button that opens a sub-dialog or ends one: posted, so that the step returns
// and the next step runs inside the loop that follows.
inline void Press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
inline void Choose(HWND dialog, int combo, int index) {
  SendDlgItemMessageA(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  Command(dialog, combo, CBN_SELCHANGE);
}
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// A step of a dialog test: act in the dialog of the title once it is shown; with
// gone, only once the dialog of that title has closed (back in its owner).
inline std::function<bool()> DialogStep(const char* title, const std::function<void(HWND)>& act, const char* gone = nullptr) {
  return [=] {
    const HWND d = Dialog(title);
    if (!d || (gone && Dialog(gone))) return false;
    act(d);
    return true;
  };
}

// The table control's cells and column titles, by its messages (a cell's column in
// the high word, its row in the low word; a text is read into a length and buffer).
inline constexpr UINT kTableSetCell = WM_USER + 332, kTableGetCell = WM_USER + 333, kTableGetLabel = WM_USER + 361;
struct TableBuffer {
  INT4 length;
  char* buffer;
};
inline void SetTableCell(HWND dialog, int column, int row, const char* text) {
  SendDlgItemMessageA(dialog, 7222, kTableSetCell, MAKEWPARAM(row, column), reinterpret_cast<LPARAM>(text));
}
inline std::string TableCell(HWND dialog, int column, int row) {
  char text[128] = {};
  TableBuffer b{sizeof text - 1, text};
  SendDlgItemMessageA(dialog, 7222, kTableGetCell, MAKEWPARAM(row, column), reinterpret_cast<LPARAM>(&b));
  return text;
}
// The active cell: column, row.
inline std::pair<INT4, INT4> TableActiveCell(HWND dialog) {
  INT4 cell[2] = {-1, -1};
  SendDlgItemMessageA(dialog, 7222, WM_USER + 340, 0, reinterpret_cast<LPARAM>(cell));
  return {cell[0], cell[1]};
}
inline std::string TableLabel(HWND dialog, int column) {
  char text[64] = {};
  TableBuffer b{sizeof text - 1, text};
  SendDlgItemMessageA(dialog, 7222, kTableGetLabel, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&b));
  return text;
}

class DesignSessionTest : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    mDOECurrent() = DOECurrentState{};
    mDOEResetDesign(mDOECurrentDesign());
    for (INT4 slot = 0; slot < 3; ++slot) mClgFreeCommandText(slot);
  }
  void TearDown() override {
    for (INT4 slot = 0; slot < 3; ++slot) mClgFreeCommandText(slot);
    sessiontest::TypedSessionTest::TearDown();
  }
  // The queued text run as typed; whether a line of the transcript holds the text.
  static bool RunPrints(const std::string& text, const std::string& wanted) {
    sessiontest::Lines lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
      lines.push_back(text.substr(from, at - from));
    for (const std::string& line : Run(lines))
      if (line.find(wanted) != std::string::npos) return true;
    return false;
  }
  // The default two-factor, four-run factorial chosen from the menu through its
  // Designs sub-dialog; its queued text is left in slot 2, not run.
  static void ChooseDefaultFactorialFromMenu() {
    dialogtest::Steps steps({[&] {
                               const HWND d = Dialog(kFactorial);
                               if (!d) return false;
                               Press(d, kDOEDesignsButton);
                               return true;
                             },
                             [&] {
                               const HWND d = Dialog("Factorial Design - Design");
                               if (!d) return false;
                               Press(d, IDOK);
                               return true;
                             },
                             [&] {
                               const HWND d = Dialog(kFactorial);
                               if (!d || Dialog("Factorial Design - Design")) return false;
                               Press(d, IDOK);
                               return true;
                             }});
    ASSERT_EQ(mDOECreateDesign(kDOECreateFactorial, nullptr), 1);
  }
  // A stored design of the kind with factors A and B in 4 runs, created as the
  // Create Factorial Design dialog does (adjust may change the record first), its
  // text run as typed followed by `typed`; the worksheet's design then holds its
  // default terms. The typed run lacks the marks the Session window keeps while
  // generated text runs, so `typed` sets the Blocks column of ones.
  static void CreateTwoFactorDesign(UINT4 kind, const std::string& typed,
                                    const std::function<void(DOEDesign&)>& adjust = {}) {
    mDOEBeginCreate(0);
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = 2;
    d.u2Runs = 4;
    d.bRandomize = 0;
    mDOEResetFactorEntries(d);
    if (adjust) adjust(d);
    d.bDesignValid = 1;
    d.u2TotalRuns = static_cast<UINT2>(mDOETotalRuns(d));
    std::strcpy(d.szVersion, kDOEVersion2);
    mDOECurrent().custom = false;
    Worksheet& sheet = *mGetCurrentWorksheet();
    mDOEHolderReset(&sheet.designHolder);
    ASSERT_EQ(mDOEBuildCreateCommands(), MTRUE);
    mDOEStoreCurrent(sheet);
    mDOEEndCreate(0);
    ASSERT_TRUE(RunPrints(mClgCommandText(2) + typed, "Design"));
    mClgFreeCommandText(2);
    mDOELoadCurrent(sheet);
    mDOEInitTermList(sheet.designHolder, false);
    mDOEStoreCurrent(sheet);
  }
};

}  // namespace designtest
