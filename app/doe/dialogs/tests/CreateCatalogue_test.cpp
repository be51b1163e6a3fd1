// The designs the create dialogs offer: the two-level list and table against the
// resolution table written out in full, the Plackett-Burman run sizes, the central
// composite and Box-Behnken catalogues, and the mixture run counts worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doe/dialogs/CreateCatalogue.h"

namespace {

// The resolution of k factors (2 to 15) in each run size, as the catalogue's table
// gives it: "-" no design, "F" full factorial, else the resolution in numerals.
struct TableRow {
  INT4 runs;
  const char* cells[14];
};
const TableRow kTable[] = {
    {4, {"F", "III", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {8, {"-", "F", "IV", "III", "III", "III", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {16, {"-", "-", "F", "V", "IV", "IV", "IV", "III", "III", "III", "III", "III", "III", "III"}},
    {32, {"-", "-", "-", "F", "VI", "IV", "IV", "IV", "IV", "IV", "IV", "IV", "IV", "IV"}},
    {64, {"-", "-", "-", "-", "F", "VII", "V", "IV", "IV", "IV", "IV", "IV", "IV", "IV"}},
    {128, {"-", "-", "-", "-", "-", "F", "VIII", "VI", "V", "V", "IV", "IV", "IV", "IV"}},
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

TEST(CreateCatalogue, TheAvailableDesignsTableFollowsTheResolutionTable) {
  for (const TableRow& row : kTable) {
    for (INT4 k = 2; k <= 15; ++k) {
      const std::string want = row.cells[k - 2];
      const DOEAvailableCell cell = mDOEAvailableFactorialCell(k, row.runs);
      SCOPED_TRACE(std::to_string(k) + " factors in " + std::to_string(row.runs));
      if (want == "-") {
        EXPECT_EQ(cell.text, "    ");
        EXPECT_EQ(cell.colour, 0u);
      } else if (want == "F") {
        EXPECT_EQ(cell.text, "Full");
        EXPECT_EQ(cell.colour, kDOEGreen);
      } else {
        EXPECT_EQ(Trim(cell.text), want);
        EXPECT_EQ(cell.colour, want == "III" ? kDOERed : want == "IV" ? kDOEYellow : kDOEGreen);
      }
    }
  }
  // The table's labels are right-aligned in four characters.
  EXPECT_EQ(mDOEAvailableFactorialCell(3, 4).text, " III");
  EXPECT_EQ(mDOEAvailableFactorialCell(5, 16).text, "   V");
}

TEST(CreateCatalogue, TheDesignListRowsOfAFactorCount) {
  struct Case {
    INT4 k;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {2, {"Full factorial\t  4\tFull\t2**2"}},
      {3, {"1/2 fraction  \t  4\t III\t2**(3-1)", "Full factorial\t  8\tFull\t2**3"}},
      {8,
       {"1/16 fraction \t 16\t  IV\t2**(8-4)", "1/8 fraction  \t 32\t  IV\t2**(8-3)",
        "1/4 fraction  \t 64\t   V\t2**(8-2)", "1/2 fraction  \t128\tVIII\t2**(8-1)"}},
      {15,
       {"1/2048 fraction\t 16\t III\t2**(15-11)", "1/1024 fraction\t 32\t  IV\t2**(15-10)",
        "1/512 fraction\t 64\t  IV\t2**(15-9)", "1/256 fraction\t128\t  IV\t2**(15-8)"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const DOEDesignListRow& row : mDOEFactorialDesignRows(c.k)) texts.push_back(row.text);
    EXPECT_EQ(texts, c.rows) << c.k << " factors";
  }
  // Seven factors: 8 to 128 runs, the last the full factorial.
  const std::vector<DOEDesignListRow> seven = mDOEFactorialDesignRows(7);
  ASSERT_EQ(seven.size(), 5u);
  EXPECT_EQ(seven.front().runs, 8);
  EXPECT_EQ(seven.back().runs, 128);
  EXPECT_EQ(seven.back().text.substr(0, 14), "Full factorial");
}

TEST(CreateCatalogue, RunsOfTheSelectedRow) {
  // The last row is the largest design: 2^k up to 7 factors, 128 beyond.
  EXPECT_EQ(mDOEFactorialRowRuns(4, 3, 15), 128);
  EXPECT_EQ(mDOEFactorialRowRuns(4, 0, 15), 16);
  EXPECT_EQ(mDOEFactorialRowRuns(3, 2, 5), 32);
  EXPECT_EQ(mDOEFactorialRowRuns(3, 0, 5), 8);
  EXPECT_EQ(mDOEFactorialRowRuns(1, 0, 2), 4);
  for (INT4 k = 2; k <= 15; ++k) {
    const std::vector<DOEDesignListRow> rows = mDOEFactorialDesignRows(k);
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(mDOEFactorialRowRuns(static_cast<INT4>(rows.size()), static_cast<INT4>(i), k), rows[i].runs);
  }
}

TEST(CreateCatalogue, PlackettBurmanRunSizes) {
  EXPECT_EQ(mDOEPBRunSizes(8), (std::vector<INT4>{12, 16, 20, 24, 28, 32, 36, 40, 44, 48}));
  EXPECT_EQ(mDOEPBRunSizes(47), (std::vector<INT4>{48}));
  EXPECT_EQ(mDOEPBRunSizes(2), (std::vector<INT4>{8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}));
  EXPECT_EQ(mDOEPBRunSizes(7).front(), 8);
  EXPECT_EQ(mDOEPBRunSizes(44).front(), 48);
}

TEST(CreateCatalogue, CentralCompositeRows) {
  const size_t counts[] = {2, 3, 3, 5, 7};
  for (INT4 k = 2; k <= 6; ++k) EXPECT_EQ(mDOECCDesignRows(k).size(), counts[k - 2]) << k;
  EXPECT_TRUE(mDOECCDesignRows(1).empty());
  EXPECT_TRUE(mDOECCDesignRows(7).empty());
  // Row 6 of six factors: 5 blocks; alphas are fourth roots of the cube points
  // (2^(6/4) = 2.8284 for 64, 2^(5/4) = 2.3784 for 32), or the blocking constants.
  const std::vector<DOECCRow> six = mDOECCDesignRows(6);
  EXPECT_EQ(six[6].blocks, 5);
  EXPECT_NEAR(six[6].alpha, 2.828427, 1e-6);
  EXPECT_NEAR(six[0].alpha, 2.378414, 1e-6);
  EXPECT_DOUBLE_EQ(six[1].alpha, 2.366);
  EXPECT_TRUE(six[2].half);
  EXPECT_FALSE(six[3].half);
  EXPECT_DOUBLE_EQ(mDOECCDesignRows(3)[1].alpha, 1.633);
  // Runs less the default centre points are the cube and axial points: 2^k (or
  // 2^(k-1) for a half) + 2k.
  for (INT4 k = 2; k <= 6; ++k)
    for (const DOECCRow& r : mDOECCDesignRows(k)) EXPECT_EQ(r.runs - r.total, (1 << (k - (r.half ? 1 : 0))) + 2 * k);
  // The list's text: an unblocked row shows one block and its centre points under Total.
  EXPECT_EQ(mDOECCRowText(mDOECCDesignRows(2)[0]), "\tFull\t13\t 1\t 5\t 0\t 0\t1.414");
  EXPECT_EQ(mDOECCRowText(mDOECCDesignRows(5)[1]), "\tHalf\t33\t 2\t 7\t 6\t 1\t2.000");
}

TEST(CreateCatalogue, BoxBehnkenDesigns) {
  EXPECT_EQ(mDOEBBDesignInfo(3).blocks, (std::vector<INT4>{1}));
  EXPECT_EQ(mDOEBBDesignInfo(4).blocks, (std::vector<INT4>{1, 3}));
  EXPECT_EQ(mDOEBBDesignInfo(7).blocks, (std::vector<INT4>{1, 2}));
  // Runs less the centre points are the 2^2 x C(k, 2) edge midpoints for 3 to 5
  // factors: 12, 24, 40; 6 and 7 factors use incomplete blocks of 48 and 56.
  const INT4 cube[] = {12, 24, 40, 48, 56};
  for (INT4 k = 3; k <= 7; ++k) EXPECT_EQ(mDOEBBDesignInfo(k).runs - mDOEBBDesignInfo(k).centerPoints, cube[k - 3]);
  EXPECT_EQ(mDOEBBDesignInfo(2).runs, 0);
}

TEST(CreateCatalogue, MixtureRunCounts) {
  struct Case {
    INT4 q, m;
    bool augmented;
    INT4 runs;
  };
  // C(q + m - 1, m) by hand; augmenting adds q + 1 points (q when q = m).
  const Case lattice[] = {{2, 1, false, 2},  {15, 1, false, 15}, {15, 2, false, 120}, {3, 3, false, 10},
                          {8, 3, false, 120}, {4, 2, true, 15},  {3, 3, true, 13},    {9, 3, false, 0},
                          {2, 3, false, 0},  {16, 1, false, 0}};
  for (const Case& c : lattice) EXPECT_EQ(mDOELatticeRuns(c.q, c.m, c.augmented), c.runs) << c.q << " " << c.m;
  EXPECT_EQ(mDOELatticeMostDegree(2), 2);
  for (INT4 q = 3; q <= 8; ++q) EXPECT_EQ(mDOELatticeMostDegree(q), 3);
  for (INT4 q = 9; q <= 15; ++q) EXPECT_EQ(mDOELatticeMostDegree(q), 2);
  // Centroid: 2^q - 1 points, q more when augmented.
  EXPECT_EQ(mDOECentroidRuns(2, false), 3);
  EXPECT_EQ(mDOECentroidRuns(7, false), 127);
  EXPECT_EQ(mDOECentroidRuns(3, true), 10);
  EXPECT_EQ(mDOECentroidRuns(8, false), 0);
}

}  // namespace
