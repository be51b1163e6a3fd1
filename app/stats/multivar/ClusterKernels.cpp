// Distances and hierarchical agglomeration (see ClusterKernels.h).
#include "stats/multivar/ClusterKernels.h"

#include <algorithm>
#include <cmath>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// The smallest entry of each row of the packed table (row i holds d(i, 1..i-1)):
// its value and its position j, the last one among equal values, 0 when the row
// has no entry left. Kept up to date as the agglomeration changes entries, so
// that each step finds the pair a scan of the whole table would find without
// scanning it.
class RowMinima {
 public:
  // Keeps a reference to the table, which must outlive this object and keep its size. The vectors
  // are indexed from 1; row 1 has no entries, so its position stays 0.
  RowMinima(INT4 n, const std::vector<double>& table)
      : table_(table), value_(static_cast<size_t>(n) + 1, 0.0), position_(static_cast<size_t>(n) + 1, 0) {
    for (INT4 i = 2; i <= n; ++i) Rescan(i);
  }

  void Rescan(INT4 i) {
    INT4 position = 0;
    double best = 0.0;
    const double* row = table_.data() + mPackedIndex(i, 1);
    for (INT4 j = 1; j < i; ++j) {
      const double v = row[j - 1];
      // Negative entries belong to pairs already removed and can't be candidates.
      if (v < 0.0) continue;
      // The <= lets a later equal value win: a row holding 3, 1, -1, 1 gives position 4 and value
      // 1.
      if (position == 0 || v <= best) {
        best = v;
        position = j;
      }
    }
    value_[static_cast<size_t>(i)] = best;
    position_[static_cast<size_t>(i)] = position;
  }

  // Only the position is reset; the old value stays behind, so Value means something only while
  // Position is not 0.
  void Clear(INT4 i) { position_[static_cast<size_t>(i)] = 0; }
  INT4 Position(INT4 i) const { return position_[static_cast<size_t>(i)]; }
  double Value(INT4 i) const { return value_[static_cast<size_t>(i)]; }

  // Entry (i, j) became v (not negative), no other entry of the row having
  // changed except the ones the caller rescans for.
  void Lowered(INT4 i, INT4 j, double v) {
    // Handles an entry that becomes the new minimum, or ties with it further along the row. It
    // can't handle the minimum itself growing, since the next smallest entry isn't known here;
    // that takes Rescan.
    INT4& position = position_[static_cast<size_t>(i)];
    double& value = value_[static_cast<size_t>(i)];
    if (position == 0 || v < value || (v == value && j > position)) {
      position = j;
      value = v;
    }
  }

  // The closest pair (I, J) of the whole table in scan order; false when none.
  bool Closest(INT4 n, INT4& I, INT4& J, double& dmin) const {
    I = 0;
    for (INT4 i = 2; i <= n; ++i) {
      const INT4 j = position_[static_cast<size_t>(i)];
      if (j == 0) continue;
      if (I == 0 || value_[static_cast<size_t>(i)] <= dmin) {
        dmin = value_[static_cast<size_t>(i)];
        I = i;
        J = j;
      }
    }
    return I != 0;
  }

 private:
  const std::vector<double>& table_;
  std::vector<double> value_;
  std::vector<INT4> position_;
};

// The Lance-Williams update: the distance of cluster k (size nk) to the union of
// I and J (sizes nI, nJ, joined at dmin), from A = d(k, I) and B = d(k, J).
double Updated(INT4 linkage, double A, double B, double nI, double nJ, double nk, double dmin) {
  // With three single clusters, A = 4, B = 6 and dmin = 2, the results for codes 1 to 7 are 5,
  // 4.5, 6, 5, 4.5, 4 and 6. Codes 1 and 4 part once sizes differ: nI = 3, nJ = 1, A = 2, B = 6
  // gives 3 for code 1 and 4 for code 4.
  switch (linkage) {
    case 1: return (nI * A + nJ * B) / (nI + nJ);
    case 2: return (nI * A + nJ * B) / (nI + nJ) - nI * nJ * dmin / ((nI + nJ) * (nI + nJ));
    case 3: return std::max(A, B);
    case 4: return (A + B) * 0.5;
    case 5: return (A + B) * 0.5 - dmin * 0.25;
    case 6: return std::min(A, B);
    default: return ((nk + nI) * A + (nk + nJ) * B - nk * dmin) / (nI + nJ + nk);
  }
}

// Accepts the two clusters in either order, but they must differ because the packed table has no
// diagonal. The reference allows writing in place.
double& Entry(std::vector<double>& table, INT4 a, INT4 b) {
  return a > b ? table[mPackedIndex(a, b)] : table[mPackedIndex(b, a)];
}

const char* DistanceName(INT4 distance) {
  static const char* const kNames[] = {"",
                                       "Absolute Correlation Coefficient Distance, ",
                                       "Correlation Coefficient Distance, ",
                                       "Euclidean Distance, ",
                                       "Manhattan Distance, ",
                                       "Pearson Distance, ",
                                       "Squared Euclidean Distance, ",
                                       "Squared Pearson Distance, "};
  // The names end in a comma and a blank because the linkage name follows on the same line; a code
  // outside 1 to 7 adds nothing to that line.
  return distance >= 1 && distance <= 7 ? kNames[distance] : "";
}

const char* LinkageName(INT4 linkage) {
  static const char* const kNames[] = {"Average Linkage", "Centroid Linkage", "Complete Linkage", "McQuitty Linkage",
                                       "Median Linkage",  "Single Linkage",   "Ward Linkage"};
  return kNames[std::clamp(linkage, 1, 7) - 1];
}

}  // namespace

bool mClusterConstantColumn(double corrected, double mean, INT4 n) {
  const double level = mean * mean * n;
  // The first test catches a column of zeros, for which the second would compare 0 < 0 and fail.
  // The second is relative to the size of the values: with mean 10 and n = 5 the level is 500, and
  // a corrected sum of squares below 0.0001 counts as constant.
  return level + corrected < 1e-30 || corrected < 2e-7 * level;
}

// Uses the divisor n - 1, so n must be at least 2. When a constant column is met, the columns
// before it are already filled in and the rest stay 0. Refusing such columns also keeps CLUODIST
// from dividing by a zero deviation.
bool CLUSTDEV(const ClusterData& data, std::vector<double>& means, std::vector<double>& deviations) {
  const INT4 n = data.n, p = data.p;
  means.assign(static_cast<size_t>(p), 0.0);
  deviations.assign(static_cast<size_t>(p), 0.0);
  for (INT4 k = 0; k < p; ++k) {
    double sum = 0.0;
    for (INT4 i = 0; i < n; ++i) sum += data.at(i, k);
    const double mean = sum / n;
    double corrected = 0.0;
    for (INT4 i = 0; i < n; ++i) {
      const double d = data.at(i, k) - mean;
      corrected += d * d;
    }
    if (mClusterConstantColumn(corrected, mean, n)) {
      mPutError("Constant column");
      return false;
    }
    means[static_cast<size_t>(k)] = mean;
    deviations[static_cast<size_t>(k)] = std::sqrt(corrected / (n - 1));
  }
  return true;
}

void CLUODIST(const ClusterData& data, INT4 distance, INT4 standardize, const std::vector<double>& means,
              const std::vector<double>& deviations, double& dmax, std::vector<double>& table) {
  const INT4 n = data.n, p = data.p;
  table.assign(static_cast<size_t>(n) * static_cast<size_t>(n - 1) / 2, 0.0);
  dmax = 0.0;
  // These two codes divide by the deviations whatever standardize says, so deviations must be
  // filled for them; means are read only in the standardized branch.
  const bool pearson = distance == 5 || distance == 7;
  std::vector<double> xi(static_cast<size_t>(p));
  size_t position = 0;
  for (INT4 i = 2; i <= n; ++i) {
    for (INT4 k = 0; k < p; ++k) xi[static_cast<size_t>(k)] = data.at(i - 1, k);
    for (INT4 j = 1; j < i; ++j) {
      double sum = 0.0;
      for (INT4 k = 0; k < p; ++k) {
        const double a = xi[static_cast<size_t>(k)], b = data.at(j - 1, k);
        double delta = 0.0;
        if (pearson) {
          delta = (a - b) / deviations[static_cast<size_t>(k)];
        } else if (standardize == 1) {
          const double m = means[static_cast<size_t>(k)];
          delta = ((a - m) - (b - m)) / deviations[static_cast<size_t>(k)];
        } else {
          delta = a - b;
        }
        sum += distance == 4 ? std::fabs(delta) : delta * delta;
      }
      // Differences of 3 and 4 give 5 for code 3, 7 for code 4 and 25 for code 6, which stays
      // squared.
      const double d = distance == 3 || distance == 5 ? std::sqrt(sum) : sum;
      // Entries are written in the order (2,1), (3,1), (3,2), (4,1) and so on, the row layout that
      // RowMinima reads back.
      table[position++] = d;
      dmax = std::max(dmax, d);
    }
  }
}

void CLUSMATIN(INT4 n, const double* values, double& dmax, std::vector<double>& table) {
  table.assign(static_cast<size_t>(n) * static_cast<size_t>(n - 1) / 2, 0.0);
  dmax = 0.0;
  for (INT4 c = 2; c <= n; ++c)
    for (INT4 r = 1; r < c; ++r) {
      // Only the part above the diagonal is read, from storage held by columns: for n = 3, row 2
      // of column 3 is at offset 1 + 2 * 3 = 7. It becomes entry (3, 2) of the packed table.
      const double v = values[static_cast<size_t>(r - 1) + static_cast<size_t>(c - 1) * static_cast<size_t>(n)];
      table[mPackedIndex(c, r)] = v;
      dmax = std::max(dmax, v);
    }
}

// Mirrors the packed table into a full square with zeros on the diagonal. It has to run before
// CLUSAGGL, which overwrites the distances with those of the unions and with -1.
bool CLUSDMAT(INT4 n, INT4 matrix, const std::vector<double>& table, WorkArea& WORK) {
  MATALC(n, n, matrix, 0, 1, WORK);
  if (Failed()) return false;
  double* m = WORK.Words(mFGetRCAddress(VT_MAT, matrix, 0) + 1);
  for (INT4 c = 1; c <= n; ++c)
    for (INT4 r = 1; r <= n; ++r)
      m[static_cast<size_t>(r - 1) + static_cast<size_t>(c - 1) * static_cast<size_t>(n)] =
          r == c ? 0.0 : table[mPackedIndex(std::max(r, c), std::min(r, c))];
  return true;
}

// Uses up the table: each step joins the closest pair, keeps the union under the lower number J
// and retires I. All steps are recorded, while the membership follows them only as far as the cut
// allows. The arrays of steps are indexed from 1 by step number.
void CLUSAGGL(INT4 linkage, INT4 n, INT4 number, double similarity, double dmax, std::vector<double>& table,
              ClusterSteps& steps) {
  const size_t size = static_cast<size_t>(n) + 1;
  steps.J.assign(size, 0);
  steps.I.assign(size, 0);
  steps.sizes.assign(size, 0);
  steps.clusters.assign(size, 0);
  steps.levels.assign(size, 0.0);
  steps.membership.resize(static_cast<size_t>(n));
  for (INT4 i = 0; i < n; ++i) steps.membership[static_cast<size_t>(i)] = i + 1;
  steps.K = n;
  std::vector<INT4> sizes(size, 1);
  RowMinima minima(n, table);
  for (INT4 s = 1; s < n; ++s) {
    INT4 I = 0, J = 0;
    double dmin = 0.0;
    if (!minima.Closest(n, I, J, dmin)) break;
    const double nI = sizes[static_cast<size_t>(I)], nJ = sizes[static_cast<size_t>(J)];
    // The pair joined leaves the table; every other cluster gets its distance to
    // the union. Absorbed clusters (size 0) have no entries left to change.
    Entry(table, I, J) = -1.0;
    for (INT4 k = 1; k <= n; ++k) {
      if (k == I || k == J || sizes[static_cast<size_t>(k)] == 0) continue;
      double& a = Entry(table, k, I);
      double& b = Entry(table, k, J);
      const double D = Updated(linkage, a, b, nI, nJ, sizes[static_cast<size_t>(k)], dmin);
      a = -1.0;
      b = D;
      if (k < J) continue;  // row J is rescanned below
      // Row k holds both entries; it needs a rescan when its smallest entry left.
      const INT4 at = minima.Position(k);
      // The stored minimum is lost if it was the removed entry, or if it was the J entry and has
      // grown; in the other cases comparing D with it is enough.
      if (at == I || (at == J && D > minima.Value(k)))
        minima.Rescan(k);
      else
        minima.Lowered(k, J, D);
    }
    minima.Clear(I);
    if (J >= 2) minima.Rescan(J);
    const size_t at = static_cast<size_t>(s);
    steps.J[at] = J;
    steps.I[at] = I;
    steps.levels[at] = dmin;
    steps.sizes[at] = static_cast<INT4>(nI + nJ);
    sizes[static_cast<size_t>(I)] = 0;
    sizes[static_cast<size_t>(J)] = static_cast<INT4>(nI + nJ);
    // Similarity is the distance on a scale from 100 at distance 0 down to 0 at dmax: dmin = 2
    // with dmax = 8 gives 75.
    const double sigma = (1.0 - dmin / dmax) * 100.0;
    // The test on K lets a step count only if all before it did, so the partition stops at the
    // first refused step even if a later join has a higher similarity. With n = 5 and number = 3,
    // steps 1 and 2 are applied and K ends at 3.
    if (n - s >= number && sigma >= similarity && steps.K == n - s + 1) {
      for (INT4& m : steps.membership)
        if (m == I) m = J;
      steps.K = n - s;
    }
  }
  // Clusters numbered 1..K in the order of their lowest members.
  std::vector<INT4> number_of(size, 0);
  INT4 next = 0;
  // The labels here are still the lowest observation number of each cluster, so the order of first
  // appearance is the order of lowest members: 1, 2, 1, 4 becomes 1, 2, 1, 3.
  for (INT4& m : steps.membership) {
    INT4& k = number_of[static_cast<size_t>(m)];
    if (k == 0) k = ++next;
    m = k;
  }
  for (INT4 s = 1; s <= n; ++s) steps.clusters[static_cast<size_t>(s)] = n - s;
}

// Prints what CLUSAGGL recorded, so dmax must be the one used there for the similarities to agree
// with the cut.
void CLUSSTEPS(INT4, INT4 n, INT4 linkage, INT4 distance, INT4 standardize, const ClusterSteps& steps, double dmax) {
  OUTLINE();
  if (standardize == 1) mPutText("Standardized Variables, ");
  mPutText(DistanceName(distance));
  mPutLine(LinkageName(linkage));
  OUTLINE();
  mPutLine("Amalgamation Steps");
  OUTLINE();
  mPutLine("Step Number of Similarity  Distance  Clusters   New   Number of obs.");
  mPutLine("     clusters    level      level     joined  cluster in new cluster");
  for (INT4 s = 1; s < n; ++s) {
    const size_t at = static_cast<size_t>(s);
    OUTINT(s, 3);
    OUTSKIP(1);
    OUTINT(n - s, 6);
    OUTSKIP(4);
    OUTREAL((1.0 - steps.levels[at] / dmax) * 100.0, 8, 2);
    OUTSKIP(2);
    OUTREAL(steps.levels[at], 10, 3);
    OUTSKIP(2);
    OUTINT(steps.J[at], 4);
    OUTINT(steps.I[at], 5);
    // J is printed a second time as the new cluster's number, because the union keeps it.
    OUTINT(steps.J[at], 6);
    OUTSKIP(2);
    OUTINT(steps.sizes[at], 10);
    OUTLINE();
  }
}
