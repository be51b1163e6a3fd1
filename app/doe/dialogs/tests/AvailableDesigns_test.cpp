// The "Display Available Designs..." windows: the response surface and mixture
// tables against the catalogue's published tables (typed here, and worked by hand
// for the mixtures: centroid 2^q - 1, lattice C(q + m - 1, m)), and the windows
// opened from each create dialog with their cells read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "doe/dialogs/CreateCatalogue.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"

namespace {

using dialogtest::Steps;
using namespace designtest;

using Cells = std::vector<std::string>;

TEST(AvailableDesigns, ResponseSurfaceTable) {
  const std::vector<DOEAvailableRow> rows = mDOEAvailableRSRows();
  ASSERT_EQ(rows.size(), 6u);
  // Columns 2 to 7 factors.
  const Cells expected[] = {
      {" 13", " 20", " 31", " 52", " 90", ""}, {" 14", " 20", " 30", " 54", " 90", ""},
      {"", "", "", " 32", " 53", ""},          {"", "", "", " 33", " 54", ""},
      {"", " 15", " 27", " 46", " 54", " 62"}, {"", "", " 27", " 46", " 54", " 62"},
  };
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].cells, expected[r]) << r;
  EXPECT_EQ(rows[0].label, "Central Composite full (unblocked)");
  EXPECT_EQ(rows[3].label, "                       (blocked)");
  EXPECT_EQ(rows[4].label, "Box-Behnken            (unblocked)");
}

TEST(AvailableDesigns, MixtureTable) {
  const std::vector<DOEAvailableRow> rows = mDOEAvailableMixRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, "Centroid");
  EXPECT_EQ(rows[3].label, "Lattice 3");
  // Components 2 to 15.
  const Cells centroid = {"  3", "  7", " 15", " 31", " 63", "127", "", "", "", "", "", "", "", ""};
  const Cells lattice1 = {"  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9", " 10", " 11", " 12", " 13", " 14", " 15"};
  // q(q + 1)/2: 3, 6, 10, ..., 120.
  const Cells lattice2 = {"  3", "  6", " 10", " 15", " 21", " 28", " 36", " 45", " 55", " 66", " 78", " 91", "105", "120"};
  // q(q + 1)(q + 2)/6 for 3 to 8 components only.
  const Cells lattice3 = {"", " 10", " 20", " 35", " 56", " 84", "120", "", "", "", "", "", "", ""};
  EXPECT_EQ(rows[0].cells, centroid);
  EXPECT_EQ(rows[1].cells, lattice1);
  EXPECT_EQ(rows[2].cells, lattice2);
  EXPECT_EQ(rows[3].cells, lattice3);
}

std::string GetCell(HWND dialog, int column, int row) { return TableCell(dialog, column, row); }

class AvailableDesignsWindows : public DesignSessionTest {
 protected:
  // Opens the create dialog of the command, presses Display..., reads the cells of
  // the window titled title and closes everything.
  Cells Shown(UINT4 command, const char* main, const char* title, const std::vector<std::pair<int, int>>& cells,
              bool general = false, bool* hasTable = nullptr) {
    Cells read;
    Steps steps({[&] {
                   const HWND d = Dialog(main);
                   if (!d) return false;
                   if (general) {
                     CheckRadioButton(d, kDOEKindTwoLevel, kDOEKindGeneral, kDOEKindGeneral);
                     Command(d, kDOEKindGeneral);
                   }
                   Press(d, kDOEDisplayButton);
                   return true;
                 },
                 [&] {
                   const HWND s = Dialog(title);
                   if (!s) return false;
                   if (hasTable) *hasTable = GetDlgItem(s, kDOETableControl) != nullptr;
                   for (const auto& [column, row] : cells) read.push_back(GetCell(s, column, row));
                   Press(s, IDOK);
                   return true;
                 },
                 [&] {
                   const HWND d = Dialog(main);
                   if (!d || Dialog(title)) return false;
                   Press(d, IDCANCEL);
                   return true;
                 }});
    EXPECT_EQ(mDOECreateDesign(command, nullptr), 0);
    return read;
  }
};

TEST_F(AvailableDesignsWindows, EachCreateDialogShowsItsTable) {
  // Two-level: runs 4 and 8 in column 0; 2 factors in 4 runs Full, 5 in 8 runs III,
  // 8 in 128 runs VIII, 15 in 16 runs III, 3 in 16 runs none.
  EXPECT_EQ(Shown(kDOECreateFactorial, "Factorial Designs", "Factorial Design - Available Designs",
                  {{0, 0}, {0, 1}, {1, 0}, {4, 1}, {7, 5}, {14, 2}, {2, 2}}),
            (Cells{"  4", "  8", "Full", " III", "VIII", " III", "    "}));
  bool hasTable = true;
  Shown(kDOECreateFactorial, "Factorial Designs", "Factorial Design - Available Designs", {}, true, &hasTable);
  EXPECT_FALSE(hasTable);  // the general full factorial's note has no table
  EXPECT_EQ(Shown(kDOECreateSurface, "Response Surface Design", "Response Surface Design - Available Designs",
                  {{0, 2}, {1, 0}, {5, 1}, {6, 4}, {1, 4}}),
            (Cells{"Central Composite half (unblocked)", " 13", " 90", " 62", ""}));
  EXPECT_EQ(Shown(kDOECreateMixture, "Mixture Designs", "Mixture Design - Available Designs",
                  {{0, 0}, {1, 0}, {6, 0}, {14, 2}, {7, 3}}),
            (Cells{"Centroid", "  3", "127", "120", "120"}));
}

}  // namespace
