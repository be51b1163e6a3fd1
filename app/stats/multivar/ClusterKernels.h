// The core of hierarchical clustering, shared by CLUO (observations) and CLUV
// (variables), and the means and deviations that k-means standardizes with.
//
// Packed distance table: for n items the n(n-1)/2 distances d(i, j), j < i, in the
// order d(2,1), d(3,1), d(3,2), d(4,1), ...; d(i, j) is element
// (i-1)(i-2)/2 + j counted from 1 (mPackedIndex gives it counted from 0). During
// the agglomeration an entry of -1 marks a pair of which one cluster no longer
// exists; every negative entry counts as absent.
//
// Clusters are named by their lowest member (the representative): joining I and
// J (J < I) keeps the name J. Linkage codes: 1 average, 2 centroid, 3 complete,
// 4 McQuitty, 5 median, 6 single, 7 Ward. Distance codes: 1 absolute
// correlation, 2 correlation, 3 Euclidean, 4 Manhattan, 5 Pearson, 6 squared
// Euclidean, 7 squared Pearson, 0 a given distance matrix.
#pragma once
#include <cstddef>
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The position (from 0) of d(i, j), j < i, items counted from 1.
inline size_t mPackedIndex(INT4 i, INT4 j) {
  return static_cast<size_t>(i - 1) * static_cast<size_t>(i - 2) / 2 + static_cast<size_t>(j - 1);
}

// The data of p columns of n rows, copied out of the worksheet: value (i, k),
// both from 0, at i + k n. The copy is made in scratch blocks, so that a command
// run again copies into memory already in use.
struct ClusterData {
  INT4 n = 0, p = 0;
  ScratchVector<double> x;
  double at(INT4 i, INT4 k) const { return x[static_cast<size_t>(i) + static_cast<size_t>(k) * static_cast<size_t>(n)]; }
};

// The record of an agglomeration, element s for step s = 1..n-1 (element 0
// unused): the clusters joined (J < I), the merge level, the new cluster's size
// and the number of clusters after the step (n - s for s = 1..n, the last 0); the
// final membership of item i at element i - 1 (clusters numbered 1..K by their
// lowest member) and K.
struct ClusterSteps {
  std::vector<INT4> J, I, sizes, clusters, membership;
  std::vector<double> levels;
  INT4 K = 0;
};

// True when a column's values count as constant: its corrected sum of squares
// (formed about the mean, two passes) below 2E-7 times n times its squared mean,
// or its raw sum of squares below 1E-30.
bool mClusterConstantColumn(double corrected, double mean, INT4 n);

// CLUSTDEV: the means and sample standard deviations of the p columns; false
// after the error line "Constant column" (the command is cancelled).
bool CLUSTDEV(const ClusterData& data, std::vector<double>& means, std::vector<double>& deviations);

// CLUODIST: the distances between the n observations (distance 3 to 7; with the
// standardize flag, or for 5 and 7, means and deviations from CLUSTDEV), into the
// packed table; dmax the largest, 0 when all are 0.
void CLUODIST(const ClusterData& data, INT4 distance, INT4 standardize, const std::vector<double>& means,
              const std::vector<double>& deviations, double& dmax, std::vector<double>& table);

// CLUSMATIN: the n x n matrix `values` (by columns): its part above the diagonal,
// row r of column c giving d(c, r). dmax the largest value read.
void CLUSMATIN(INT4 n, const double* values, double& dmax, std::vector<double>& table);

// CLUSDMAT: stores the table as the symmetric n x n matrix `matrix` (0 on the
// diagonal); false after an error (recorded by the matrix preparation).
bool CLUSDMAT(INT4 n, INT4 matrix, const std::vector<double>& table, WorkArea& WORK);

// CLUSAGGL: joins the two closest clusters n - 1 times (the table is used up).
// Among equally close pairs the last in scan order is joined (the highest i, then
// the highest j). A step is applied to the final partition while n - s is at
// least `number`, its similarity (1 - level/dmax) 100 reaches `similarity` and
// every earlier step was applied.
void CLUSAGGL(INT4 linkage, INT4 n, INT4 number, double similarity, double dmax, std::vector<double>& table,
              ClusterSteps& steps);

// CLUSSTEPS: the "Amalgamation Steps" table with its heading (item kind 1
// observations, 2 variables; it changes nothing printed).
void CLUSSTEPS(INT4 kind, INT4 n, INT4 linkage, INT4 distance, INT4 standardize, const ClusterSteps& steps,
               double dmax);
