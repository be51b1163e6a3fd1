// The ranking of the Kruskal-Wallis test: mid-ranks of tied runs into the groups'
// rank sums and the tie sum T, with the run tolerance. Expected values by hand.
#include <gtest/gtest.h>

#include <vector>

#include "stats/tables/KruskalWallis.h"

namespace {

struct RankCase {
  const char* what;
  std::vector<KrusValue> sorted;
  std::vector<double> rankSums;
  double ties;
};

TEST(KruskalWallisRanking, TiedRunsShareTheirMidRank) {
  const RankCase cases[] = {
      {"no ties", {{1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}}, {4, 6}, 0},
      // ranks 1, 2.5, 2.5, 4; one run of 2: 2 (4 - 1) = 6
      {"a pair", {{1, 0, 0}, {2, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {3.5, 6.5}, 6},
      // all four tied: rank 2.5 each; 4 (16 - 1) = 60
      {"all equal", {{5, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 2, 0}}, {2.5, 2.5, 5}, 60},
      // within 1e-12 |v| of the run's first value: tied
      {"relative", {{1e6, 0, 0}, {1e6 + 5e-7, 1, 0}, {2e6, 1, 0}}, {1.5, 4.5}, 6},
      // a run is measured from its first value: the third value starts a new run
      {"from the first", {{1, 0, 0}, {1 + 0.8e-12, 1, 0}, {1 + 1.6e-12, 1, 0}}, {1.5, 4.5}, 6},
      // near 0 the absolute part, 1e-13 x the largest magnitude 100, decides
      {"absolute tied", {{0, 0, 0}, {1e-14, 1, 0}, {100, 1, 0}}, {1.5, 4.5}, 6},
      {"absolute apart", {{0, 0, 0}, {1e-10, 1, 0}, {100, 1, 0}}, {1, 5}, 0},
  };
  for (const RankCase& c : cases) {
    std::vector<double> sums(c.rankSums.size(), 0.0);
    EXPECT_DOUBLE_EQ(KRUSRANK(c.sorted, sums), c.ties) << c.what;
    for (size_t j = 0; j < sums.size(); ++j) EXPECT_DOUBLE_EQ(sums[j], c.rankSums[j]) << c.what << " group " << j;
  }
}

}  // namespace
