// Distances, the hierarchical agglomeration and the final partition.
//
// Expected values from R 4.2.2 on rows 1 to 8 of USArrests (Murder, UrbanPop,
// Rape): hclust() with the methods average, centroid, complete, mcquitty, median,
// single and "ward.D" on dist(x), dist(x, "manhattan"), dist(scale(x)) (Pearson,
// and Euclidean after standardizing), dist(x)^2 and dist(scale(x))^2; each merge
// is written as the lowest members of the two clusters joined. Partition
// statistics from aggregate() and the distances to the centroids in R. The
// tolerance 1E-12 relative allows for the sums of the updates being formed in
// another order than R's Fortran.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "multivar_test_support.h"
#include "stats/multivar/ClusterKernels.h"
#include "stats/multivar/ClusterPartition.h"
#include "stats/multivar/ClusterVariables.h"

namespace cluster_test {

ClusterData Data(std::vector<std::vector<double>> columns) {
  ClusterData d;
  d.p = static_cast<INT4>(columns.size());
  d.n = static_cast<INT4>(columns[0].size());
  for (const auto& c : columns) d.x.insert(d.x.end(), c.begin(), c.end());
  return d;
}

const ClusterData kArrests = Data({{13.2, 10.0, 8.1, 8.8, 9.0, 7.9, 3.3, 5.9},
                                   {58, 48, 80, 50, 91, 78, 77, 72},
                                   {21.2, 44.5, 31.0, 19.5, 40.6, 38.7, 11.1, 15.8}});

class ClusterTest : public mvtest::CommandTest {};

struct Case {
  INT4 distance, standardize, linkage;
  std::vector<INT4> J, I;
  std::vector<double> levels;
};

const Case kCases[] = {
    {3, 0, 1, {7, 3, 1, 3, 1, 1, 1}, {8, 6, 4, 5, 7, 3, 2}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 13.905897366963719, 22.918942805770612, 29.728430820029494, 34.519668563823657}},
    {3, 0, 2, {7, 3, 1, 3, 1, 1, 1}, {8, 6, 4, 5, 7, 3, 2}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 11.916393660005625, 18.762606872249037, 18.985187850566469, 24.299013576899533}},
    {3, 0, 3, {7, 3, 1, 3, 1, 3, 1}, {8, 6, 4, 5, 2, 7, 3}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 14.627713423498562, 25.556408198336477, 33.147247246189238, 46.11127844681819}},
    {3, 0, 4, {7, 3, 1, 3, 1, 1, 1}, {8, 6, 4, 5, 7, 3, 2}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 13.905897366963719, 22.918942805770612, 31.619031116718496, 35.603219625642382}},
    {3, 0, 5, {7, 3, 1, 3, 1, 1, 1}, {8, 6, 4, 5, 7, 3, 2}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 11.916393660005625, 18.762606872249037, 20.876361163414995, 25.01279435813688}},
    {3, 0, 6, {7, 3, 1, 3, 1, 1, 1}, {8, 6, 4, 5, 7, 3, 2}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 13.184081310428876, 16.686821147240718, 17.317043627594174, 25.108564275959708}},
    {3, 0, 7, {7, 3, 1, 3, 1, 3, 1}, {8, 6, 4, 5, 2, 7, 3}, {7.338255923582933, 7.9580148278323808, 9.2870878105033547, 15.8885248800075, 30.680952379363006, 47.780274357142432, 66.679333398080402}},
    {4, 0, 1, {3, 7, 1, 3, 1, 3, 1}, {6, 8, 4, 5, 2, 7, 3}, {9.9000000000000021, 12.300000000000001, 14.099999999999998, 18.75, 32.350000000000001, 35.550000000000004, 45.54666666666666}},
    {5, 0, 3, {3, 7, 3, 1, 1, 1, 1}, {6, 8, 5, 4, 2, 3, 7}, {0.62952673453109176, 1.0253389059054883, 1.0877425785969328, 1.6116844435319906, 2.2521421393379319, 3.1333099645030447, 3.989630143414244}},
    {5, 1, 3, {3, 7, 3, 1, 1, 1, 1}, {6, 8, 5, 4, 2, 3, 7}, {0.62952673453109176, 1.0253389059054883, 1.0877425785969328, 1.6116844435319906, 2.2521421393379319, 3.1333099645030447, 3.989630143414244}},
    {6, 0, 7, {7, 3, 1, 3, 1, 3, 1}, {8, 6, 4, 5, 2, 7, 3}, {53.850000000000001, 63.330000000000034, 86.25, 237.41666666666666, 826.96333333333325, 1511.6513333333337, 2914.9686666666662}},
    {7, 1, 2, {3, 3, 7, 1, 1, 1, 1}, {6, 5, 8, 4, 2, 3, 7}, {0.39630390948937966, 0.92797352004365963, 1.0513198719634638, 2.5975267455230222, 3.9568777293336339, 5.0936072689336713, 5.3869642223511347}},
    {3, 1, 6, {3, 3, 7, 3, 1, 1, 1}, {6, 5, 8, 7, 4, 3, 2}, {0.62952673453109176, 0.93322830943949853, 1.0253389059054883, 1.5183656694338141, 1.6116844435319906, 1.7624184596497419, 2.0347910496282271}},
};

// The table and dmax of one case; the standardized distances use CLUSTDEV.
std::vector<double> Table(const ClusterData& x, INT4 distance, INT4 standardize, double& dmax) {
  std::vector<double> means, deviations, table;
  if (standardize == 1 || distance == 5 || distance == 7) {
    EXPECT_TRUE(CLUSTDEV(x, means, deviations));
  }
  CLUODIST(x, distance, standardize, means, deviations, dmax, table);
  return table;
}

TEST_F(ClusterTest, JoinsAndLevelsEqualRsHclustForEveryLinkageAndDistance) {
  for (const Case& c : kCases) {
    double dmax = 0.0;
    std::vector<double> table = Table(kArrests, c.distance, c.standardize, dmax);
    ClusterSteps steps;
    CLUSAGGL(c.linkage, 8, 1, -1.0e10, dmax, table, steps);
    for (INT4 s = 1; s < 8; ++s) {
      const size_t at = static_cast<size_t>(s);
      EXPECT_EQ(steps.J[at], c.J[at - 1]) << c.distance << " " << c.linkage << " step " << s;
      EXPECT_EQ(steps.I[at], c.I[at - 1]) << c.distance << " " << c.linkage << " step " << s;
      EXPECT_NEAR(steps.levels[at], c.levels[at - 1], 1e-12 * c.levels[at - 1]) << c.distance << " " << c.linkage;
      EXPECT_EQ(steps.clusters[at], 8 - s);
    }
    EXPECT_EQ(steps.K, 1);
    EXPECT_EQ(steps.membership, std::vector<INT4>(8, 1));
  }
}

// R: max(dist(x)), max(dist(x, "manhattan")), max(dist(scale(x))), max(dist(x)^2).
TEST_F(ClusterTest, DmaxIsTheLargestDistanceAndPearsonIgnoresTheStandardizeFlag) {
  const struct {
    INT4 distance, standardize;
    double dmax;
  } cases[] = {{3, 0, 46.11127844681819}, {4, 0, 69.1}, {5, 0, 3.989630143414244},
               {5, 1, 3.989630143414244}, {3, 1, 3.989630143414244}, {6, 0, 2126.25}};
  for (const auto& c : cases) {
    double dmax = 0.0;
    Table(kArrests, c.distance, c.standardize, dmax);
    EXPECT_NEAR(dmax, c.dmax, 1e-12 * c.dmax) << c.distance << " " << c.standardize;
  }
}

// The scan of the whole table at every step, as the joining rule states it: the
// last pair in scan order among equally close ones.
ClusterSteps BruteForce(INT4 linkage, INT4 n, std::vector<double> d) {
  const auto at = [&d](INT4 a, INT4 b) -> double& { return a > b ? d[mPackedIndex(a, b)] : d[mPackedIndex(b, a)]; };
  std::vector<double> size(static_cast<size_t>(n) + 1, 1.0);
  ClusterSteps r;
  r.J.assign(static_cast<size_t>(n), 0);
  r.I = r.J;
  r.levels.assign(static_cast<size_t>(n), 0.0);
  for (INT4 s = 1; s < n; ++s) {
    INT4 I = 0, J = 0;
    double m = 0.0;
    for (INT4 i = 2; i <= n; ++i)
      for (INT4 j = 1; j < i; ++j) {
        const double v = at(i, j);
        if (v < 0.0) continue;
        if (I == 0 || v <= m) m = v, I = i, J = j;
      }
    const double nI = size[I], nJ = size[J];
    for (INT4 k = 1; k <= n; ++k) {
      if (k == I || k == J || size[k] == 0.0) continue;
      const double A = at(k, I), B = at(k, J), nk = size[k];
      const double D[] = {(nI * A + nJ * B) / (nI + nJ),
                          (nI * A + nJ * B) / (nI + nJ) - nI * nJ * m / ((nI + nJ) * (nI + nJ)),
                          std::max(A, B),
                          (A + B) * 0.5,
                          (A + B) * 0.5 - m * 0.25,
                          std::min(A, B),
                          ((nk + nI) * A + (nk + nJ) * B - nk * m) / (nI + nJ + nk)};
      at(k, I) = -1.0;
      at(k, J) = D[linkage - 1];
    }
    at(I, J) = -1.0;
    size[J] = nI + nJ;
    size[I] = 0.0;
    r.J[static_cast<size_t>(s)] = J;
    r.I[static_cast<size_t>(s)] = I;
    r.levels[static_cast<size_t>(s)] = m;
  }
  return r;
}

TEST_F(ClusterTest, TiesJoinTheLastPairInScanOrderAsAFullScanWould) {
  // Small integers: Manhattan and squared Euclidean distances full of ties.
  const ClusterData x = Data({{0, 1, 0, 1, 2, 2, 0, 3, 1, 2, 3, 0, 1, 3, 2, 0, 1, 2, 3, 1},
                              {0, 0, 1, 1, 0, 1, 2, 0, 2, 2, 1, 3, 3, 3, 3, 0, 1, 0, 2, 2}});
  for (INT4 distance : {4, 6})
    for (INT4 linkage = 1; linkage <= 7; ++linkage) {
      double dmax = 0.0;
      std::vector<double> table = Table(x, distance, 0, dmax);
      const ClusterSteps want = BruteForce(linkage, x.n, table);
      ClusterSteps got;
      CLUSAGGL(linkage, x.n, 1, -1.0e10, dmax, table, got);
      for (INT4 s = 1; s < x.n; ++s) {
        const size_t at = static_cast<size_t>(s);
        ASSERT_EQ(got.J[at], want.J[at]) << distance << " " << linkage << " step " << s;
        ASSERT_EQ(got.I[at], want.I[at]) << distance << " " << linkage << " step " << s;
        ASSERT_EQ(got.levels[at], want.levels[at]) << distance << " " << linkage << " step " << s;
      }
    }
}

// A distance matrix (by columns, only the part above the diagonal read).
std::vector<double> FromMatrix(INT4 n, const std::vector<double>& m, double& dmax) {
  std::vector<double> table;
  CLUSMATIN(n, m.data(), dmax, table);
  return table;
}

TEST_F(ClusterTest, ThreeEqualDistancesJoinThreeAndTwoFirst) {
  double dmax = 0.0;
  // Below the diagonal differs from above: it is not read.
  std::vector<double> table = FromMatrix(3, {0, 9, 9, 1, 0, 9, 1, 1, 0}, dmax);
  EXPECT_EQ(dmax, 1.0);
  ClusterSteps steps;
  CLUSAGGL(6, 3, 1, -1.0e10, dmax, table, steps);
  EXPECT_EQ(steps.J[1], 2);
  EXPECT_EQ(steps.I[1], 3);
  EXPECT_EQ(steps.J[2], 1);
  EXPECT_EQ(steps.I[2], 2);
}

// The cut: by NUMBER, by similarity, and stopping at the first refused step.
// Median linkage on d12 = 2, d13 = 2.2, d23 = 2.1: (1, 2) at 2 (similarity
// 100 (1 - 2/2.2) = 9.09), then 3 at (2.2 + 2.1)/2 - 2/4 = 1.65 (similarity 25).
TEST_F(ClusterTest, TheCutStopsAtTheFirstRefusedStep) {
  const std::vector<double> reversal = {0, 2, 2.2, 2, 0, 2.1, 2.2, 2.1, 0};
  const struct {
    INT4 number;
    double similarity;
    INT4 K;
    std::vector<INT4> membership;
  } cases[] = {
      {1, 20.0, 3, {1, 2, 3}},      // step 1 refused at 9.09, step 2 (25) no longer counts
      {1, 5.0, 1, {1, 1, 1}},       // both reach 5
      {2, -1.0e10, 2, {1, 1, 2}},   // NUMBER n - 1: only the first step
      {1, -1.0e10, 1, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    double dmax = 0.0;
    std::vector<double> table = FromMatrix(3, reversal, dmax);
    ClusterSteps steps;
    CLUSAGGL(5, 3, c.number, c.similarity, dmax, table, steps);
    EXPECT_NEAR(steps.levels[2], 1.65, 1e-15);
    EXPECT_EQ(steps.K, c.K) << c.number << " " << c.similarity;
    EXPECT_EQ(steps.membership, c.membership) << c.number << " " << c.similarity;
  }
}

TEST_F(ClusterTest, MembershipIsNumberedByLowestMember) {
  // Items at 10, 11, 0, 1, 30, 31 cut at three clusters: {1, 2}, {3, 4} and
  // {5, 6}, numbered in the order of their lowest members.
  const ClusterData x = Data({{10, 11, 0, 1, 30, 31}});
  double dmax = 0.0;
  std::vector<double> table = Table(x, 3, 0, dmax);
  ClusterSteps steps;
  CLUSAGGL(6, 6, 3, -1.0e10, dmax, table, steps);
  EXPECT_EQ(steps.K, 3);
  EXPECT_EQ(steps.membership, (std::vector<INT4>{1, 1, 2, 2, 3, 3}));
}

TEST_F(ClusterTest, ConstantColumnsAreJudgedRelativeToTheirMean) {
  const struct {
    std::vector<double> values;
    bool constant;
  } cases[] = {{{0.001, 0.002, 0.003}, false},
               {{1000, 1000, 1000.0001}, true},
               {{5, 5, 5}, true},
               {{0, 0, 0}, true},
               {{-1, 0, 1}, false}};
  for (const auto& c : cases) {
    RESERR();
    std::vector<double> means, deviations;
    const bool ok = CLUSTDEV(Data({{1, 2, 3}, c.values}), means, deviations);
    EXPECT_EQ(ok, !c.constant) << c.values[0];
    EXPECT_EQ(Failed(), c.constant) << c.values[0];
  }
  RESERR();
  // R: sd(c(0.001, 0.002, 0.003)) = 0.001.
  std::vector<double> means, deviations;
  ASSERT_TRUE(CLUSTDEV(Data({{0.001, 0.002, 0.003}}), means, deviations));
  EXPECT_NEAR(means[0], 0.002, 1e-18);
  EXPECT_NEAR(deviations[0], 0.001, 1e-17);
}

// R: aggregate(x, list(g), mean), dist() of the centroids, and the distances of
// the members to their centroid; cluster 3 a single member.
TEST_F(ClusterTest, PartitionStatisticsEqualRsAggregate) {
  const ClusterData x = Data({{1.0, 1.5, 5.0, 5.6, 9.1, 1.3, 5.2, 8.7}, {2.0, 1.6, 7.9, 7.1, 3.0, 2.9, 6.0, 3.8}});
  ClusterPartition part;
  CLUSPART(x, 3, {1, 1, 2, 2, 2, 1, 2, 3}, part);
  EXPECT_EQ(part.counts, (std::vector<INT4>{3, 4, 1}));
  const double centroids[] = {1.2666666666666666, 2.1666666666666665, 6.2249999999999996, 6.0,
                              8.6999999999999993, 3.7999999999999998, 4.6749999999999998, 4.2874999999999996};
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(part.centroids[i], centroids[i], 1e-14) << i;
  const double between[] = {0, 6.2673370652047176, 7.6106650315345119, 6.2673370652047176, 0,
                            3.3114385091678811, 7.6106650315345119, 3.3114385091678811, 0};
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(part.distances[i], between[i], 1e-14) << i;
  const double within[] = {1.0133333333333332, 25.0275, 0}, average[] = {0.55379414431613416, 2.17650494406558126, 0},
               largest[] = {0.73409051818484139, 4.15519253464866534, 0};
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_NEAR(part.within[c], within[c], 1e-13);
    EXPECT_NEAR(part.average[c], average[c], 1e-14);
    EXPECT_NEAR(part.maximum[c], largest[c], 1e-14);
  }
  // The distance of observation 8 to each centroid: (8.7, 3.8) against them.
  const std::vector<double> d = mCentroidDistances(x, part);
  EXPECT_NEAR(d[7], 7.6106650315345119, 1e-14);
  EXPECT_NEAR(d[7 + 8], 3.3114385091678811, 1e-14);
  EXPECT_EQ(d[7 + 16], 0.0);
}

// MEMB into a data column and DIST into the other: the distances are those of
// the data as they were, and Euclidean though Manhattan distances built the
// clusters (R: cutree(hclust(dist(x, "manhattan"), "single"), 2) is the partition
// of the Euclidean distances too; the distances of x to its centroids).
TEST_F(ClusterTest, StoringIntoADataColumnLeavesTheDistancesThoseOfTheData) {
  Run({"SET C1", "1.0 1.5 5.0 5.6 9.1 1.3 5.2 8.7", "END", "SET C2", "2.0 1.6 7.9 7.1 3.0 2.9 6.0 3.8", "END",
       "CLUO C1 C2;", "MANH;", "NUMB 2;", "BRIEF 0;", "MEMB C1;", "DIST C2 C3."});
  const double d[] = {0.31446603773521997, 0.61282587702834102, 6.8417021923560002, 6.5662436411966594,
                      7.8775348653976485,  0.73409051818484139, 5.4923178673084427, 7.6106650315345119,
                      6.7373585328376278,  6.5520989003524654,  2.9041349830887686, 1.9042058712229621,
                      3.495425582100125,   6.0375491716424143,  1.5824032355881983, 2.6491508073343044};
  EXPECT_EQ(Column(1), (std::vector<double>{1, 1, 2, 2, 2, 1, 2, 2}));
  const std::vector<double> c2 = Column(2), c3 = Column(3);
  ASSERT_EQ(c2.size(), 8u);
  ASSERT_EQ(c3.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(c2[i], d[i], 1e-14) << i;
    EXPECT_NEAR(c3[i], d[i + 8], 1e-14) << i;
  }
}

// R: x <- mtcars[1:12, c("mpg", "disp", "hp", "drat", "wt", "qsec")] with hp of
// row 5 missing; hclust(as.dist(1 - cor(na.omit(x))), ...) and the same with
// 1 - abs(cor(...)).
TEST_F(ClusterTest, VariablesJoinAsRsHclustOfOneMinusTheirCorrelation) {
  constexpr double kMissing = 1.23456e30;
  const ClusterData x = Data({{21.0, 21.0, 22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2, 17.8, 16.4},
                              {160, 160, 108, 258, 360, 225, 360, 146.7, 140.8, 167.6, 167.6, 275.8},
                              {110, 110, 93, 110, kMissing, 105, 245, 62, 95, 123, 123, 180},
                              {3.90, 3.90, 3.85, 3.08, 3.15, 2.76, 3.21, 3.69, 3.92, 3.92, 3.92, 3.07},
                              {2.620, 2.875, 2.320, 3.215, 3.440, 3.460, 3.570, 3.190, 3.150, 3.440, 3.440, 4.070},
                              {16.46, 17.02, 18.61, 19.44, 17.02, 20.22, 15.84, 20.00, 22.90, 18.30, 18.90, 17.40}});
  const Case cases[] = {
      {2, 0, 1, {2, 2, 1, 1, 1}, {3, 5, 6, 4, 2}, {0.14634128910835187, 0.39110157646383864, 0.47269182254331354, 0.73759147266372538, 1.5665412531828478}},
      {2, 0, 6, {2, 2, 1, 1, 1}, {3, 5, 6, 4, 2}, {0.14634128910835187, 0.33201885521256402, 0.47269182254331354, 0.51137494589098009, 1.0126397778210985}},
      {1, 0, 3, {1, 1, 4, 1, 1}, {3, 2, 5, 6, 4}, {0.11138729412656656, 0.21135202360956884, 0.44201051917460521, 0.58152479982209482, 0.98736022217890163}},
      {1, 0, 7, {1, 1, 4, 1, 1}, {3, 2, 5, 4, 6}, {0.11138729412656656, 0.20133311043642496, 0.44201051917460521, 0.59825183268299731, 0.90619988733312784}},
  };
  for (const Case& c : cases) {
    std::vector<double> table;
    ASSERT_TRUE(CLUVDIST(x, c.distance, {1, 2, 3, 4, 5, 6}, table, Work()));
    ClusterSteps steps;
    CLUSAGGL(c.linkage, 6, 1, -1.0e10, c.distance == 2 ? 2.0 : 1.0, table, steps);
    for (INT4 s = 1; s < 6; ++s) {
      const size_t at = static_cast<size_t>(s);
      EXPECT_EQ(steps.J[at], c.J[at - 1]) << c.distance << " " << c.linkage << " step " << s;
      EXPECT_EQ(steps.I[at], c.I[at - 1]) << c.distance << " " << c.linkage << " step " << s;
      EXPECT_NEAR(steps.levels[at], c.levels[at - 1], 1e-12) << c.distance << " " << c.linkage;
    }
  }
}

}  // namespace cluster_test
