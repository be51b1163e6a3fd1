/*
 * Works out which experimental designs can be offered for a number of factors or mixture
 * components, and the text that lists and tables show for them. Run counts of two-level,
 * Plackett-Burman and mixture designs are calculated, while those of central composite and
 * Box-Behnken designs come from fixed catalogue rows. The table builders at the end call these
 * same functions once per factor or component count, so a changed catalogue row also changes the
 * tables. Nothing here keeps state, and a design that does not exist shows up as 0 runs, an empty
 * result or a blank cell.
 */
#include "doe/dialogs/CreateCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "doe/design/DesignTerms.h"
#include "resources/ProgramStrings.h"

namespace {

constexpr INT4 kMostTwoLevelRuns = 128;
constexpr INT4 kMostPBRuns = 48;
constexpr INT4 kResolutionFull = 999;

// Resolution labels of the design list (resolution 1 to 8).
constexpr const char* kListLabels[] = {"   I", "  II", " III", "  IV", "   V", "  VI", " VII", "VIII"};
// Resolution labels of the available-designs table (resolution 3 to 8).
constexpr const char* kTableLabels[] = {" III", "  IV", "   V", " VI", " VII", "VIII"};

// A full factorial gets a word instead of a numeral. A half fraction (p = k - 1) has resolution k,
// so 5 factors in 16 runs give V without asking mDOEResolution.
std::string ListResolution(INT4 k, INT4 p) {
  if (p == k) return mProgramString(IDS_DOE_FULL);
  const INT4 r = p == k - 1 ? k : mDOEResolution(static_cast<INT2>(k), static_cast<INT2>(1 << p));
  return r >= 1 && r <= 8 ? kListLabels[r - 1] : "";
}

}  // namespace

std::vector<DOEDesignListRow> mDOEFactorialDesignRows(INT4 k) {
  std::vector<DOEDesignListRow> rows;
  for (INT4 p = 2; p <= k && p <= 7; ++p) {
    const INT4 runs = 1 << p;
    // A two-level design needs more runs than factors. For k = 5 this drops 4 runs and leaves 8,
    // 16 and 32.
    if (k >= runs || runs > kMostTwoLevelRuns) continue;
    char label[64], form[32], text[160];
    if (p == k) {
      std::snprintf(label, sizeof label, "%s", mProgramString(IDS_DOE_FULL_FACTORIAL));
      std::snprintf(form, sizeof form, "2**%d", static_cast<int>(k));
    } else {
      // The label takes the denominator of the fraction as a double: 5 factors in 8 runs give
      // 2^(5-3) = 4, a quarter fraction.
      std::snprintf(label, sizeof label, mProgramString(IDS_DOE_FRACTION), std::ldexp(1.0, k - p));
      std::snprintf(form, sizeof form, "2**(%d-%d)", static_cast<int>(k), static_cast<int>(k - p));
    }
    std::snprintf(text, sizeof text, "%-14s\t%3d\t%s\t%s", label, static_cast<int>(runs), ListResolution(k, p).c_str(),
                  form);
    rows.push_back({text, runs});
  }
  return rows;
}

INT4 mDOEFactorialRowRuns(INT4 rowCount, INT4 selected, INT4 k) {
  // Counts back from the last row, which holds 2^min(k, 7) runs. With k = 5 there are 3 rows, and
  // selecting row 0 gives 5 - (3 - 1) = 3, so 8 runs. This works only while the rows of
  // mDOEFactorialDesignRows are consecutive powers of two.
  const INT4 power = std::min(k, INT4{7}) - (rowCount - (selected + 1));
  return power >= 0 && power < 31 ? INT4{1} << power : 0;
}

DOEAvailableCell mDOEAvailableFactorialCell(INT4 factors, INT4 runs) {
  const INT2 r = mDOEResolution(static_cast<INT2>(factors), static_cast<INT2>(runs));
  // Must come before the range test, which would turn the value for a full factorial into a blank
  // cell.
  if (r == kResolutionFull) return {mProgramString(IDS_DOE_FULL), kDOEGreen};
  if (r < 3 || r > 8) return {"    ", 0};
  const UINT4 colour = r == 3 ? kDOERed : r == 4 ? kDOEYellow : kDOEGreen;
  return {kTableLabels[r - 3], colour};
}

std::vector<INT4> mDOEPBRunSizes(INT4 k) {
  std::vector<INT4> sizes;
  // 4 * (k / 4) + 4 is the next multiple of 4 strictly above k: 7 gives 8, but 8 gives 12. From k
  // = 48 on the list is empty.
  for (INT4 runs = std::max(INT4{8}, 4 * (k / 4) + 4); runs <= kMostPBRuns; runs += 4) sizes.push_back(runs);
  return sizes;
}

std::vector<DOECCRow> mDOECCDesignRows(INT4 k) {
  // Fourth roots of the cube points; the blocked rows of 3 factors and of the
  // 5-factor full and 6-factor half designs use the catalogue's rotatable-blocking
  // constants.
  const double a4 = std::pow(4.0, 0.25), a8 = std::pow(8.0, 0.25), a16 = 2.0, a32 = std::pow(32.0, 0.25),
               a64 = std::pow(64.0, 0.25);
  // In each row runs = cube points + 2k axial points + total, and total = cube + axial. The
  // blocked half design of 5 factors has 16 + 10 + 7 = 33 runs. Keep both sums when changing a
  // row.
  switch (k) {
    case 2: return {{13, 0, 5, 5, 0, a4, false}, {14, 2, 6, 3, 3, a4, false}};
    case 3: return {{20, 0, 6, 6, 0, a8, false}, {20, 2, 6, 4, 2, 1.633, false}, {20, 3, 6, 4, 2, 1.633, false}};
    case 4: return {{31, 0, 7, 7, 0, a16, false}, {30, 2, 6, 4, 2, a16, false}, {30, 3, 6, 4, 2, a16, false}};
    case 5:
      return {{32, 0, 6, 6, 0, a16, true},
              {33, 2, 7, 6, 1, a16, true},
              {52, 0, 10, 10, 0, a32, false},
              {54, 2, 12, 8, 4, 2.366, false},
              {54, 3, 12, 8, 4, 2.366, false}};
    case 6:
      return {{53, 0, 9, 9, 0, a32, true},     {54, 2, 10, 8, 2, 2.366, true}, {54, 3, 10, 8, 2, 2.366, true},
              {90, 0, 14, 14, 0, a64, false},  {90, 2, 14, 8, 6, a64, false},  {90, 3, 14, 8, 6, a64, false},
              {90, 5, 14, 8, 6, a64, false}};
    default: return {};
  }
}

std::string mDOECCRowText(const DOECCRow& row) {
  char text[128];
  // An unblocked row lists all its centre points under Total, cube and axial 0.
  const INT4 cube = row.axial == 0 ? 0 : row.cube;
  // Unblocked rows store 0 blocks but are shown as 1 block.
  std::snprintf(text, sizeof text, "\t%4s\t%2d\t%2d\t%2d\t%2d\t%2d\t%5.3f", row.half ? "Half" : "Full",
                static_cast<int>(row.runs), static_cast<int>(std::max(row.blocks, INT4{1})),
                static_cast<int>(row.total), static_cast<int>(cube), static_cast<int>(row.axial), row.alpha);
  return text;
}

DOEBBInfo mDOEBBDesignInfo(INT4 k) {
  switch (k) {
    case 3: return {15, 3, {1}};
    case 4: return {27, 3, {1, 3}};
    case 5: return {46, 6, {1, 2}};
    case 6: return {54, 6, {1, 2}};
    case 7: return {62, 6, {1, 2}};
    default: return {};
  }
}

INT4 mDOECentroidRuns(INT4 q, bool augmented) {
  if (q < 2 || q > 7) return 0;
  // One run for each non-empty subset of the components, so q = 3 gives 7. Augmenting adds one run
  // per component, making 10.
  return (INT4{1} << q) - 1 + (augmented ? q : 0);
}

INT4 mDOELatticeMostDegree(INT4 q) { return q >= 3 && q <= 8 ? 3 : 2; }

INT4 mDOELatticeRuns(INT4 q, INT4 m, bool augmented) {
  if (q < 2 || q > 15 || m < 1 || m > mDOELatticeMostDegree(q)) return 0;
  // C(q + m - 1, m)
  INT4 runs = 1;
  // After step i the value is C(q + i - 1, i), so the division leaves no remainder. For q = 3 and
  // m = 2 it goes 3, then 3 * 4 / 2 = 6.
  for (INT4 i = 1; i <= m; ++i) runs = runs * (q + i - 1) / i;
  // Augmenting adds q axial points and the centroid, but when q equals m the lattice already
  // contains the centroid.
  if (augmented) runs += q == m ? q : q + 1;
  return runs;
}

namespace {

// Turns the 0 that stands for no design into a blank cell.
std::string Runs(INT4 runs) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", static_cast<int>(runs));
  return runs > 0 ? text : "";
}

}  // namespace

std::vector<DOEAvailableRow> mDOEAvailableRSRows() {
  const char* const labels[] = {"Central Composite full (unblocked)", "                       (blocked)",
                                "Central Composite half (unblocked)", "                       (blocked)",
                                "Box-Behnken            (unblocked)", "                       (blocked)"};
  std::vector<DOEAvailableRow> rows;
  for (const char* label : labels) rows.push_back({label, {}});
  for (INT4 k = 2; k <= 7; ++k) {
    // The first catalogue row of each size and blocking gives the runs.
    INT4 cc[4] = {0, 0, 0, 0};
    for (const DOECCRow& row : mDOECCDesignRows(k)) {
      // The index follows the label order: full unblocked, full blocked, half unblocked, half
      // blocked. For k = 5 the cells become 52, 54, 32 and 33.
      INT4& runs = cc[(row.half ? 2 : 0) + (row.blocks > 0 ? 1 : 0)];
      if (!runs) runs = row.runs;
    }
    const DOEBBInfo bb = mDOEBBDesignInfo(k);
    const bool bbBlocked = bb.blocks.size() > 1;
    const INT4 cells[] = {cc[0], cc[1], cc[2], cc[3], bb.runs, bbBlocked ? bb.runs : 0};
    for (size_t r = 0; r < rows.size(); ++r) rows[r].cells.push_back(Runs(cells[r]));
  }
  return rows;
}

std::vector<DOEAvailableRow> mDOEAvailableMixRows() {
  std::vector<DOEAvailableRow> rows;
  for (const UINT4 label : {IDS_DOE_CENTROID, IDS_DOE_LATTICE1, IDS_DOE_LATTICE2, IDS_DOE_LATTICE3})
    rows.push_back({mProgramString(label), {}});
  for (INT4 q = 2; q <= 15; ++q) {
    rows[0].cells.push_back(Runs(mDOECentroidRuns(q, false)));
    // The degree is also the row index, so the labels above must stay in the order centroid, then
    // degree 1, 2, 3.
    for (INT4 m = 1; m <= 3; ++m) rows[static_cast<size_t>(m)].cells.push_back(Runs(mDOELatticeRuns(q, m, false)));
  }
  return rows;
}
