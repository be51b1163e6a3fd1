// KMEA against R 4.2.2: kmeans(x, centers, algorithm = "MacQueen",
// iter.max = 10000), the same algorithm (every observation to its nearest centre,
// the two centres concerned updated after each move, passes until none moves),
// with centers x[1:k, ], or scale(x)[1:k, ] for STAN, or the means of the
// groups of an initial-partition column. Data: USArrests (50 x 4), on which no
// cluster empties, so the memberships must be identical.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "multivar_test_support.h"

namespace kmeans_test {

using mvtest::Concat;
using mvtest::Lines;

// Data lines of at most 80 characters.
const Lines kArrests = Concat({
    {"SET C1",
     "13.2 10 8.1 8.8 9 7.9 3.3 5.9 15.4 17.4 5.3 2.6 10.4",
     "7.2 2.2 6 9.7 15.4 2.1 11.3 4.4 12.1 2.7 16.1 9 6",
     "4.3 12.2 2.1 7.4 11.4 11.1 13 0.8 7.3 6.6 4.9 6.3 3.4",
     "14.4 3.8 13.2 12.7 3.2 2.2 8.5 4 5.7 2.6 6.8",
     "END"},
    {"SET C2",
     "236 263 294 190 276 204 110 238 335 211 46 120 249",
     "113 56 115 109 249 83 300 149 255 72 259 178 109",
     "102 252 57 159 285 254 337 45 120 151 159 106 174",
     "279 86 188 201 120 48 156 145 81 53 161",
     "END"},
    {"SET C3",
     "58 48 80 50 91 78 77 72 80 60 83 54 83",
     "65 57 66 52 66 51 67 85 74 66 44 70 53",
     "62 81 56 89 70 86 45 44 75 68 67 72 87",
     "48 45 59 80 80 32 63 73 39 66 60",
     "END"},
    {"SET C4",
     "21.2 44.5 31 19.5 40.6 38.7 11.1 15.8 31.9 25.8 20.2 14.2 24",
     "21 11.3 18 16.3 22.2 7.8 27.8 16.3 35.1 14.9 17.1 28.2 16.4",
     "16.5 46 9.5 18.8 32.1 26.1 16.1 7.3 21.4 20 29.3 14.9 8.3",
     "22.5 12.8 26.9 25.5 22.9 11.2 20.7 26.2 9.3 10.8 15.6",
     "END"},
});

class KmeansTest : public mvtest::CommandTest {};

std::vector<double> Doubles(const std::vector<INT4>& v) { return std::vector<double>(v.begin(), v.end()); }

TEST_F(KmeansTest, MembershipsEqualRsMacQueen) {
  const struct {
    std::vector<std::string> subcommands;
    std::vector<INT4> membership;
  } cases[] = {
      {{"NUMB 3;"}, {2, 3, 3, 2, 3, 2, 1, 2, 3, 2, 1, 1, 2, 1, 1, 1, 1, 2, 1, 3, 1, 2, 1, 3, 2,
                     1, 1, 2, 1, 1, 3, 2, 3, 1, 1, 1, 1, 1, 2, 3, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1}},
      {{"NUMB 4;"}, {2, 2, 3, 1, 2, 1, 4, 2, 3, 1, 4, 4, 2, 4, 4, 4, 4, 2, 4, 3, 1, 2, 4, 2, 1,
                     4, 4, 2, 4, 1, 2, 2, 3, 4, 4, 1, 1, 4, 1, 2, 4, 1, 1, 4, 4, 1, 1, 4, 4, 1}},
      {{"NUMB 6;"}, {1, 2, 3, 6, 5, 1, 4, 1, 3, 1, 4, 4, 5, 4, 4, 4, 4, 5, 4, 3, 6, 5, 4, 2, 6,
                     4, 4, 5, 4, 6, 3, 5, 3, 4, 4, 6, 6, 4, 6, 2, 4, 6, 1, 4, 4, 6, 6, 4, 4, 6}},
      {{"NUMB 3;", "STAN;"}, {3, 2, 3, 1, 3, 3, 1, 1, 3, 3, 1, 1, 3, 1, 1, 1, 1, 3, 1, 3, 1, 3, 1, 3, 3,
                               1, 1, 3, 1, 1, 3, 3, 3, 1, 1, 1, 1, 1, 1, 3, 1, 3, 3, 1, 1, 1, 1, 1, 1, 1}},
      // Rows marked 1 and 2 start the centres; the rows marked 0 join at the first
      // assignment.
      {{"INIT C5;"}, {2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1,
                      1, 1, 2, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    Lines script = Concat({kArrests, {"SET C5", "10(0 1 2 0 2)", "END", "KMEA C1-C4;"}});
    script.insert(script.end(), c.subcommands.begin(), c.subcommands.end());
    script.push_back("MEMB C9.");
    Run(script);
    EXPECT_EQ(Column(9), Doubles(c.membership)) << c.subcommands[0];
  }
}

// The passes written out plainly, as a second method: every observation compared
// with every centre in every pass, the sums formed variable by variable and the
// centres updated by the same formulas, from the first k rows; x by columns, as the
// worksheet holds them after any standardization.
std::vector<INT4> PlainKmeans(const std::vector<std::vector<double>>& x, INT4 k) {
  const size_t n = x[0].size(), p = x.size(), nk = static_cast<size_t>(k);
  std::vector<std::vector<double>> centre(nk, std::vector<double>(p));
  for (size_t c = 0; c < nk; ++c)
    for (size_t j = 0; j < p; ++j) centre[c][j] = x[j][c];
  const auto nearest = [&](size_t i) {
    double best = static_cast<double>(1.0e30f);
    INT4 at = 1;
    for (size_t c = 0; c < nk; ++c) {
      double sum = 0.0;
      for (size_t j = 0; j < p; ++j) sum += (x[j][i] - centre[c][j]) * (x[j][i] - centre[c][j]);
      if (sum < best) best = sum, at = static_cast<INT4>(c) + 1;
    }
    return at;
  };
  std::vector<INT4> member(n), count(nk + 1, 0);
  for (size_t i = 0; i < n; ++i) member[i] = nearest(i);
  for (auto& c : centre) std::fill(c.begin(), c.end(), 0.0);
  for (size_t i = 0; i < n; ++i) {
    ++count[static_cast<size_t>(member[i])];
    for (size_t j = 0; j < p; ++j) centre[static_cast<size_t>(member[i] - 1)][j] += x[j][i];
  }
  for (size_t c = 0; c < nk; ++c)
    if (count[c + 1] != 0)
      for (double& v : centre[c]) v /= count[c + 1];
  for (bool moved = true; moved;) {
    moved = false;
    for (size_t i = 0; i < n; ++i) {
      const INT4 to = nearest(i), from = member[i];
      if (to == from) continue;
      std::vector<double>& a = centre[static_cast<size_t>(from - 1)];
      std::vector<double>& b = centre[static_cast<size_t>(to - 1)];
      const INT4 na = count[static_cast<size_t>(from)], nb = count[static_cast<size_t>(to)];
      if (na != 1)
        for (size_t j = 0; j < p; ++j) a[j] = (a[j] * na - x[j][i]) / (na - 1);
      for (size_t j = 0; j < p; ++j) b[j] = (b[j] * nb + x[j][i]) / (nb + 1);
      --count[static_cast<size_t>(from)], ++count[static_cast<size_t>(to)];
      member[i] = to;
      moved = true;
    }
  }
  return member;
}

// (x - mean) / s column by column, s the sample standard deviation about the mean.
std::vector<std::vector<double>> Standardized(std::vector<std::vector<double>> x) {
  for (std::vector<double>& v : x) {
    double sum = 0.0, corrected = 0.0;
    for (double a : v) sum += a;
    const double mean = sum / static_cast<double>(v.size());
    for (double a : v) corrected += (a - mean) * (a - mean);
    const double s = std::sqrt(corrected / static_cast<double>(v.size() - 1));
    for (double& a : v) a = (a - mean) / s;
  }
  return x;
}

// The SET lines of a column of whole numbers, at most 80 characters a line.
Lines SetLines(INT4 column, const std::vector<int>& values) {
  Lines lines{"SET C" + std::to_string(column)}, data{""};
  for (int v : values) {
    const std::string text = std::to_string(v);
    if (data.back().size() + text.size() + 1 > 80) data.push_back("");
    data.back() += (data.back().empty() ? "" : " ") + text;
  }
  lines.insert(lines.end(), data.begin(), data.end());
  lines.push_back("END");
  return lines;
}

// Overlapping groups that take many passes, where late passes move few
// observations among many that stay: whole numbers on a coarse grid, so that
// observations often lie exactly as near to two centres (ties), and centres that
// start close together; and groups on a line (the second column 0), where a
// centre's move changes an observation's distance by the whole of the move.
// Memberships must equal the plain passes' exactly, with and without STAN (not for
// the line: its constant column is refused).
TEST_F(KmeansTest, MembershipsEqualThePlainPassesOnOverlappingGroups) {
  const struct {
    INT4 rows, columns, groups, spread, k;
    bool line;
  } cases[] = {{1500, 2, 6, 9, 7, false},
               {1200, 3, 4, 25, 5, false},
               {400, 2, 3, 2, 4, false},
               {1500, 2, 5, 12, 6, true}};
  for (const auto& c : cases) {
    uint32_t state = 12345u + static_cast<uint32_t>(c.rows);
    const auto next = [&state](int m) {  // a linear congruential draw from 0 .. m - 1
      state = state * 1664525u + 1013904223u;
      return static_cast<int>((state >> 8) % static_cast<uint32_t>(m));
    };
    std::vector<std::vector<int>> values(static_cast<size_t>(c.columns));
    for (INT4 i = 0; i < c.rows; ++i) {
      const int g = next(c.groups);
      for (INT4 j = 0; j < c.columns; ++j)
        values[static_cast<size_t>(j)].push_back(
            c.line && j > 0 ? 0 : 10 * ((g + j) % c.groups) + next(c.spread) + next(c.spread));
    }
    Lines script;
    for (INT4 j = 0; j < c.columns; ++j) script = Concat({script, SetLines(j + 1, values[static_cast<size_t>(j)])});
    const std::string columns = "C1-C" + std::to_string(c.columns);
    const std::string numb = "NUMB " + std::to_string(c.k) + ";";
    const std::string kmea = "KMEA " + columns + ";";
    script = Concat({script, {kmea, numb, "MEMB C9."}});
    if (!c.line) script = Concat({script, {kmea, numb, "STAN;", "MEMB C10."}});
    Run(script);
    std::vector<std::vector<double>> x;
    for (INT4 j = 0; j < c.columns; ++j) x.push_back(Column(j + 1));
    EXPECT_EQ(Column(9), Doubles(PlainKmeans(x, c.k))) << c.rows << " rows";
    if (c.line) continue;
    EXPECT_EQ(Column(10), Doubles(PlainKmeans(Standardized(x), c.k))) << c.rows << " rows, STAN";
  }
}

// From centres 0 and 2, the observation at 1 is as near to both: it goes to the
// first cluster, whose centroid becomes 0.5.
TEST_F(KmeansTest, AnObservationEquallyNearTwoCentresGoesToTheLowerCluster) {
  Run({"SET C1", "0 2 1", "END", "SET C2", "0 0 0", "END", "KMEA C1 C2;", "NUMB 2;", "MEMB C3;", "DIST C4 C5."});
  EXPECT_EQ(Column(3), (std::vector<double>{1, 2, 1}));
  EXPECT_EQ(Column(4), (std::vector<double>{0.5, 1.5, 0.5}));
  EXPECT_EQ(Column(5), (std::vector<double>{2, 0, 1}));
}

// The labels of the final partition: ten characters whatever the number, and
// the centroid and distance tables in blocks of five columns.
TEST_F(KmeansTest, TablesOfManyClustersComeInBlocksOfFive) {
  const Lines data = {"SET C1", "1:12", "END", "SET C2", "12(0)", "END"};
  const Lines twelve = Run(Concat({data, {"KMEA C1 C2;", "NUMB 12."}}));
  for (const char* line : {"Cluster9         1               0.000            0.000            0.000  ",
                           "Cluster10        1               0.000            0.000            0.000  ",
                           "Variable       Cluster1     Cluster2     Cluster3     Cluster4     Cluster5  ",
                           "Variable       Cluster11    Cluster12  Grand centrd",
                           "               Cluster11    Cluster12 ",
                           "Cluster12       11.0000      10.0000       9.0000       8.0000       7.0000"})
    EXPECT_TRUE(Contains(twelve, line)) << line;
  const Lines five = Run(Concat({data, {"KMEA C1 C2;", "NUMB 5."}}));
  EXPECT_TRUE(Contains(five, "Variable     Grand centrd")) << "the grand centroid alone in a second block";
  EXPECT_TRUE(Contains(five, "               Cluster1     Cluster2     Cluster3     Cluster4     Cluster5  "));
}

}  // namespace kmeans_test
