// The final partition of observations into K clusters, as CLUO and KMEA describe
// it: the size of each cluster, the centroids and the grand centroid, the within
// sums of squares, the average and largest distances of the members from their
// centroid, the distances between the centroids; the "Final Partition" tables and
// the storing of the membership and of the distances to the centroids.
//
// Every distance here is Euclidean between the observations' values z (the
// standardized values when the command standardizes), whatever distance built the
// clusters.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/ClusterKernels.h"

struct ClusterPartition {
  INT4 p = 0, K = 0;
  std::vector<INT4> counts;          // K
  std::vector<double> centroids;     // p x (K + 1) by columns; column K + 1 the grand centroid
  std::vector<double> distances;     // K x K by columns
  std::vector<double> within, average, maximum;  // K each
  double centroid(INT4 k, INT4 c) const {  // variable k (from 0) of cluster c (from 1)
    return centroids[static_cast<size_t>(k) + static_cast<size_t>(c - 1) * static_cast<size_t>(p)];
  }
};

// The values z of the observations: (x - m_k)/s_k with the standardize flag, x
// otherwise; from data handed over, formed in its own storage.
ClusterData mClusterValues(const ClusterData& data, INT4 standardize, const std::vector<double>& means,
                           const std::vector<double>& deviations);
ClusterData mClusterValues(ClusterData&& data, INT4 standardize, const std::vector<double>& means,
                           const std::vector<double>& deviations);

// The Euclidean distance between observation i (from 0) of z and a point of p values.
double mClusterDistance(const ClusterData& z, INT4 i, const double* point);

// CLUSPART: the statistics of the partition of z by the membership (n values 1..K).
// Clusters without members keep zero centroids and zero average distance.
void CLUSPART(const ClusterData& z, INT4 K, const std::vector<INT4>& membership, ClusterPartition& part);

// The distance of every observation to every centroid: n x K by columns.
std::vector<double> mCentroidDistances(const ClusterData& z, const ClusterPartition& part);

// CLUSPPRT: the "Final Partition" tables; the centroid table labels its rows with
// the p columns.
void CLUSPPRT(const std::vector<INT4>& columns, const ClusterPartition& part, WorkArea& WORK);

// CLUSMEMB: stores the membership in the column; false after an error.
bool CLUSMEMB(INT4 column, const std::vector<INT4>& membership, WorkArea& WORK);

// CLUSCDIST: stores column c of `distances` (n x K, from mCentroidDistances) in the
// c-th column of the list; storing stops at the first column that fails.
bool CLUSCDIST(INT4 n, const std::vector<INT4>& columns, const std::vector<double>& distances, WorkArea& WORK);
