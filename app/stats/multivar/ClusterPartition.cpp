// The final partition of observations (see ClusterPartition.h).
#include "stats/multivar/ClusterPartition.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "stats/multivar/steps/MultivarSupport.h"

namespace {


constexpr INT4 kBlock = 5;  // columns of a centroid table block

// "Cluster" and the number, ten characters in all.
void ClusterLabel(INT4 c) {
  mPutText("Cluster");
  // Number and blanks fill three characters after the seven of the word: 7 is followed by two
  // blanks, 42 by one, 100 by none. The tables rely on this fixed width.
  if (c <= 9) {
    OUTINT(c, 1);
    OUTSKIP(2);
  } else if (c <= 99) {
    OUTINT(c, 2);
    OUTSKIP(1);
  } else {
    OUTINT(c, 3);
  }
}

void Summary(const ClusterPartition& part) {
  const INT4 K = part.K;
  // Eight lines of headings and blanks plus one for each cluster: 3 clusters ask for 11.
  OUTPAGE(K + 8);
  OUTLINE();
  OUTLINE();
  mPutLine("Final Partition");
  OUTLINE();
  mPutText("Number of clusters:");
  OUTINT(K, 4);
  OUTLINE();
  OUTLINE();
  OUTSKIP(10);
  mPutLine("  Number of    Within cluster  Average distance Maximum distance");
  OUTSKIP(10);
  mPutLine(" observations  sum of squares   from centroid    from centroid  ");
  for (INT4 c = 1; c <= K; ++c) {
    const size_t at = static_cast<size_t>(c - 1);
    ClusterLabel(c);
    OUTINT(part.counts[at], 8);
    OUTSKIP(5);
    for (double v : {part.within[at], part.average[at], part.maximum[at]}) {
      OUTREAL(v, 15, 3);
      OUTSKIP(2);
    }
    OUTLINE();
  }
}

void Centroids(const std::vector<INT4>& columns, const ClusterPartition& part, WorkArea& WORK) {
  const INT4 p = part.p, K = part.K;
  OUTPAGE(p + 4);
  OUTLINE();
  mPutLine("Cluster Centroids");
  OUTLINE();
  // The grand centroid is printed as column K + 1. With K = 4 it fills the first block; with K = 5
  // it stands alone in a second one.
  for (INT4 first = 1; first <= K + 1; first += kBlock) {
    const INT4 last = std::min(first + kBlock - 1, K + 1);
    OUTPAGE(p + 2);
    mPutText("Variable    ");
    for (INT4 c = first; c <= last; ++c) {
      if (c <= K) {
        // Three blanks and the ten characters of the label make 13, the width of a value below
        // (one blank and 12 digits' room). The grand centroid's heading is 13 wide too.
        mPutText("   ");
        ClusterLabel(c);
      } else {
        mPutText(" Grand centrd");
      }
    }
    OUTLINE();
    for (INT4 k = 0; k < p; ++k) {
      multivar::Label(columns[static_cast<size_t>(k)], WORK);
      OUTSKIP(2);
      for (INT4 c = first; c <= last; ++c) {
        OUTSKIP(1);
        OUTREAL(part.centroid(k, c), 12, 4);
      }
      OUTLINE();
    }
    OUTLINE();
  }
}

void CentroidDistances(const ClusterPartition& part) {
  const INT4 p = part.p, K = part.K;
  OUTPAGE(p + 5);
  OUTLINE();
  mPutLine("Distances Between Cluster Centroids");
  OUTLINE();
  for (INT4 first = 1; first <= K; first += kBlock) {
    const INT4 last = std::min(first + kBlock - 1, K);
    OUTPAGE(p + 1);
    OUTSKIP(12);
    for (INT4 c = first; c <= last; ++c) {
      mPutText("   ");
      ClusterLabel(c);
    }
    OUTLINE();
    // The full square is printed, both halves and the zero diagonal, with the columns split into
    // blocks and the K rows repeated in each.
    for (INT4 r = 1; r <= K; ++r) {
      ClusterLabel(r);
      for (INT4 c = first; c <= last; ++c) {
        OUTSKIP(1);
        OUTREAL(part.distances[static_cast<size_t>(r - 1) + static_cast<size_t>(c - 1) * static_cast<size_t>(K)], 12,
                4);
      }
      OUTLINE();
    }
    OUTLINE();
  }
}

}  // namespace

ClusterData mClusterValues(const ClusterData& data, INT4 standardize, const std::vector<double>& means,
                           const std::vector<double>& deviations) {
  // The temporary copy selects the overload below, so the caller's data stay unstandardized at the
  // cost of a second copy in memory.
  return mClusterValues(ClusterData(data), standardize, means, deviations);
}

ClusterData mClusterValues(ClusterData&& data, INT4 standardize, const std::vector<double>& means,
                           const std::vector<double>& deviations) {
  // The storage is taken over, so the caller must not use its data afterwards.
  ClusterData z = std::move(data);
  if (standardize != 1) return z;
  for (INT4 k = 0; k < z.p; ++k) {
    // A deviation must not be 0. CLUSTDEV refuses constant columns, so it has to succeed before
    // this runs with the flag set. With mean 10 and deviation 2 the value 14 becomes 2.
    const double m = means[static_cast<size_t>(k)], s = deviations[static_cast<size_t>(k)];
    double* column = z.x.data() + static_cast<size_t>(k) * static_cast<size_t>(z.n);
    for (INT4 i = 0; i < z.n; ++i) column[i] = (column[i] - m) / s;
  }
  return z;
}

double mClusterDistance(const ClusterData& z, INT4 i, const double* point) {
  double sum = 0.0;
  for (INT4 k = 0; k < z.p; ++k) {
    const double d = z.at(i, k) - point[k];
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Two passes over the observations: the first sums counts and centroids, the second measures each
// observation from its finished centroid. The membership values are used as indexes unchecked, so
// each must lie in 1..K.
void CLUSPART(const ClusterData& z, INT4 K, const std::vector<INT4>& membership, ClusterPartition& part) {
  const INT4 n = z.n, p = z.p;
  const size_t np = static_cast<size_t>(p), nk = static_cast<size_t>(K);
  part.p = p;
  part.K = K;
  part.counts.assign(nk, 0);
  part.centroids.assign(np * (nk + 1), 0.0);
  part.distances.assign(nk * nk, 0.0);
  part.within.assign(nk, 0.0);
  part.average.assign(nk, 0.0);
  part.maximum.assign(nk, 0.0);
  // Points at column K + 1 of the centroids. It is taken after the assign calls, and the vector
  // must not be resized while it is in use.
  double* grand = part.centroids.data() + np * nk;
  for (INT4 i = 0; i < n; ++i) {
    const size_t c = static_cast<size_t>(membership[static_cast<size_t>(i)] - 1);
    ++part.counts[c];
    for (INT4 k = 0; k < p; ++k) {
      part.centroids[static_cast<size_t>(k) + c * np] += z.at(i, k);
      grand[k] += z.at(i, k);
    }
  }
  for (INT4 k = 0; k < p; ++k) {
    // The test on the count avoids 0/0, which would put a NaN in an empty cluster's centroid and
    // in its distances.
    for (size_t c = 0; c < nk; ++c)
      if (part.counts[c] != 0) part.centroids[static_cast<size_t>(k) + c * np] /= part.counts[c];
    // The mean of all observations, not of the centroids: one observation at 0 and three at 4 give
    // 3, not 2.
    grand[k] /= n;
  }
  for (size_t r = 0; r < nk; ++r)
    for (size_t c = 0; c < nk; ++c) {
      double sum = 0.0;
      for (size_t k = 0; k < np; ++k) {
        const double d = part.centroids[k + r * np] - part.centroids[k + c * np];
        sum += d * d;
      }
      part.distances[r + c * nk] = std::sqrt(sum);
    }
  // Until the last loop divides it, average holds the sum of the distances. For one variable with
  // members 1 and 3 the centroid is 2, within becomes 2, and average and maximum become 1.
  for (INT4 i = 0; i < n; ++i) {
    const size_t c = static_cast<size_t>(membership[static_cast<size_t>(i)] - 1);
    const double e = mClusterDistance(z, i, part.centroids.data() + c * np);
    part.maximum[c] = std::max(part.maximum[c], e);
    part.average[c] += e;
    part.within[c] += e * e;
  }
  for (size_t c = 0; c < nk; ++c)
    if (part.counts[c] != 0) part.average[c] /= part.counts[c];
}

std::vector<double> mCentroidDistances(const ClusterData& z, const ClusterPartition& part) {
  const size_t n = static_cast<size_t>(z.n), np = static_cast<size_t>(part.p);
  // Stored by columns so that the n distances to one centroid lie together, as CLUSCDIST passes
  // them on.
  std::vector<double> d(n * static_cast<size_t>(part.K));
  for (size_t c = 0; c < static_cast<size_t>(part.K); ++c)
    for (size_t i = 0; i < n; ++i)
      d[i + c * n] = mClusterDistance(z, static_cast<INT4>(i), part.centroids.data() + c * np);
  return d;
}

void CLUSPPRT(const std::vector<INT4>& columns, const ClusterPartition& part, WorkArea& WORK) {
  Summary(part);
  // A single cluster's centroid is the grand centroid, and there is no pair of centroids to
  // compare.
  if (part.K == 1) return;
  Centroids(columns, part, WORK);
  CentroidDistances(part);
}

bool CLUSMEMB(INT4 column, const std::vector<INT4>& membership, WorkArea& WORK) {
  const std::vector<double*> out = multivar::PrepareColumns({column}, static_cast<INT4>(membership.size()), WORK);
  // An empty result is how the preparation reports failure; out[0] may be used only after this
  // test.
  if (out.empty()) return false;
  std::copy(membership.begin(), membership.end(), out[0]);
  return true;
}

bool CLUSCDIST(INT4 n, const std::vector<INT4>& columns, const std::vector<double>& distances, WorkArea& WORK) {
  // The list must not be longer than the K columns of distances; CLUO compares the two before it
  // calls. Columns stored before a failure keep their new values.
  for (size_t c = 0; c < columns.size(); ++c)
    if (!multivar::StoreColumn(columns[c], distances.data() + c * static_cast<size_t>(n), n, WORK)) return false;
  return true;
}
