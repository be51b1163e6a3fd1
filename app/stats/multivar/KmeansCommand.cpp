// KMEA: k-means clustering of the rows of two or more columns (KMEAPARSE,
// KMEACHECK, KMEAINIT, KMEAITER, KMEAEXEC). The centres start at the first k
// observations or at the means of the groups of an initial-partition column;
// observations then move one at a time to their nearest centre, the two centres
// concerned following at once, until a whole pass moves none.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "stats/multivar/ClusterCommand.h"
#include "stats/multivar/ClusterKernels.h"
#include "stats/multivar/ClusterPartition.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {

using cluster::Note;

constexpr char kKeywords[] = "NUMBSTANINITMEMBDISTBRIE";
constexpr INT4 kPatterns[] = {1115, 0, 1120, 1120, 1920, 1115};
constexpr INT4 kKeywordCount = 6;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
enum Keyword { kNumb = 1, kStan, kInit, kMemb, kDist, kBrie };

// Distances are compared from this start (a single-precision 1E30), and a centre
// replaces the best only when strictly nearer: ties go to the lower cluster.
constexpr double kFar = static_cast<double>(1.0e30f);
// How far an initial-partition value may lie from a whole number.
constexpr double kWholeTolerance = static_cast<double>(1.0e-8f) + static_cast<double>(9999.02f) * 1.0e-12;

bool Apply(ClusterOptions& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kNumb: {
      const INT4 k = ARGINT(1, WORK);
      if (Failed()) break;
      o.number = k;
      o.initColumn = 0;
      break;
    }
    case kStan: o.standardize = 1; break;
    case kInit:
      o.initColumn = mArgRef(1);
      o.number = 0;
      break;
    case kMemb: o.membColumn = mArgRef(1); break;
    case kDist: o.distColumns = mArgRefs(); break;
    case kBrie: cluster::Brief(o, WORK); break;
    default: break;
  }
  return true;
}

// The k centres, p x k by columns, each cluster's member count, and for Nearest
// the centres again by variable (k x p by columns: the k values of variable j
// together), kept equal to them by Copy, and its scratch.
struct Centres {
  INT4 p = 0, k = 0;
  std::vector<double> at;
  std::vector<INT4> counts;
  std::vector<double> byVariable, sums;
  double* of(INT4 c) { return at.data() + static_cast<size_t>(c - 1) * static_cast<size_t>(p); }
  // Centre c (from 1) into byVariable.
  void Copy(INT4 c) {
    const double* centre = of(c);
    for (INT4 j = 0; j < p; ++j)
      byVariable[static_cast<size_t>(c - 1) + static_cast<size_t>(j) * static_cast<size_t>(k)] = centre[j];
  }
  void CopyAll() {
    for (INT4 c = 1; c <= k; ++c) Copy(c);
  }
};

// The k squared distances of observation i (from 0) to the centres, into
// centres.sums. They are summed side by side, a variable at a time, each in the
// order of the variables: the same sums as one centre after the other, in a loop
// over the centres that the processor runs several at a time.
void SquaredDistances(const ClusterData& z, INT4 i, Centres& centres) {
  const INT4 k = centres.k, p = z.p;
  double* __restrict sums = centres.sums.data();
  for (INT4 c = 0; c < k; ++c) sums[c] = 0.0;
  for (INT4 j = 0; j < p; ++j) {
    const double x = z.at(i, j);
    const double* __restrict centre = centres.byVariable.data() + static_cast<size_t>(j) * static_cast<size_t>(k);
    for (INT4 c = 0; c < k; ++c) {
      const double d = x - centre[c];
      sums[c] += d * d;
    }
  }
}

// The nearest centre (from 1) by the sums of SquaredDistances, the lowest among
// equally near.
INT4 NearestOfSums(const Centres& centres) {
  double best = kFar;
  INT4 nearest = 1;
  for (INT4 c = 0; c < centres.k; ++c)
    if (centres.sums[static_cast<size_t>(c)] < best) {
      best = centres.sums[static_cast<size_t>(c)];
      nearest = c + 1;
    }
  return nearest;
}

// The nearest centre to observation i (from 0), the lowest among equally near.
INT4 Nearest(const ClusterData& z, INT4 i, Centres& centres) {
  SquaredDistances(z, i, centres);
  return NearestOfSums(centres);
}

// Which observations a pass may leave out: those that cannot have a nearer centre
// than their own. When the k distances of observation i are computed, the gap
// between the nearest centre and the next nearest is how far the centres may
// travel, all together, before another centre could be the nearer: the distance
// to its own centre grows by at most that centre's travel, the distance to any
// other shrinks by at most the other's, and the two are parts of the whole. Every
// move adds to `travelled` (at least the distance each of the two centres
// concerned moved), and observation i is left out while travelled stays below its
// `until`. Each bound carries a margin far above the rounding of the sums, so an
// observation is left out only when comparing its sums would keep it where it is.
// Ties, and distances near the starting value of the comparison, are always
// compared.
class StayBounds {
 public:
  StayBounds(INT4 n, INT4 p) : until_(static_cast<size_t>(n), -kUnbounded), before_(static_cast<size_t>(p)) {}

  // True when observation i certainly stays in its cluster.
  bool Stays(INT4 i) const { return travelled_ < until_[static_cast<size_t>(i)]; }
  // Whether observation i is likely to be compared soon (to fetch its values early).
  bool Due(INT4 i) const { return !Stays(i); }

  // After the distances of observation i (centres.sums) and its nearest centre.
  void Measured(INT4 i, const Centres& centres, INT4 nearest) {
    double second = kUnbounded;
    bool usable = true;
    for (INT4 c = 0; c < centres.k; ++c) {
      const double s = centres.sums[static_cast<size_t>(c)];
      if (!(s < kLargest)) usable = false;
      else if (c != nearest - 1 && s < second) second = s;
    }
    double& until = until_[static_cast<size_t>(i)];
    if (!usable) {
      until = -kUnbounded;
      return;
    }
    if (second == kUnbounded) {  // one cluster: nothing to move to
      until = kUnbounded;
      return;
    }
    const double best = centres.sums[static_cast<size_t>(nearest - 1)];
    const double gap = std::sqrt(second) * (1.0 - kMargin) - std::sqrt(best) * (1.0 + kMargin);
    until = gap > 0.0 ? travelled_ + gap - 4.0 * kEpsilon * (travelled_ + gap) : -kUnbounded;
  }

  // Before and after a centre (its p values) changes.
  void Before(const double* centre) { std::copy(centre, centre + before_.size(), before_.begin()); }
  void After(const double* centre) {
    double sum = 0.0;
    for (size_t j = 0; j < before_.size(); ++j) {
      const double d = centre[j] - before_[j];
      sum += d * d;
    }
    // Raised enough that the running total never falls short of the true one.
    travelled_ += std::sqrt(sum) * (1.0 + kMargin) + 4.0 * kEpsilon * travelled_;
  }

 private:
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  static constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  static constexpr double kMargin = 1e-9;
  static constexpr double kLargest = 1e28;  // squared distances compared in full from here
  ScratchVector<double> until_;
  std::vector<double> before_;
  double travelled_ = 0.0;
};

// KMEACHECK: n, k and the initial-partition values; false after an error.
bool KMEACHECK(ClusterOptions& o, INT4& n, ClusterData& data, std::vector<INT4>& initial, WorkArea& WORK) {
  if (!cluster::CheckColumns(o.columns, n)) return false;
  if (n <= o.p) {
    mPutText("* ERROR * Must have more (nonmissing)");
    mPutForcedLine(" observations than variables");
    REPERR(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  data = cluster::ReadData(o.columns, n, WORK);
  if (cluster::HasMissing(data)) {
    mPutError("Cannot have missing values");
    return false;
  }
  if (o.initColumn != 0) {
    const INT4 rows = mFGetRCRowCt(VT_COL, o.initColumn, 0);
    if (rows == 0 || rows != n) {
      REPERR(rows == 0 ? msg::kNoDataInColumn : msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    const double* v = multivar::Column(o.initColumn, WORK);
    initial.assign(static_cast<size_t>(n), 0);
    INT4 k = 0;
    for (INT4 i = 0; i < n; ++i) {
      const double whole = std::round(v[i]);
      if (v[i] < 0.0 || v[i] > n || std::fabs(v[i] - whole) > kWholeTolerance) {
        mPutError("Illegal initial partition");
        return false;
      }
      initial[static_cast<size_t>(i)] = static_cast<INT4>(whole);
      k = std::max(k, static_cast<INT4>(whole));
    }
    if (k < 1) {
      mPutError("Illegal initial partition");
      return false;
    }
    o.number = k;
  }
  if (o.number == 0) {
    mPutError("Must specify number of clusters");
    return false;
  }
  if (n < o.number) {
    mPutError("Cannot have more clusters than observations");
    return false;
  }
  return true;
}

// KMEAINIT: the starting centres, the first assignment and the centroids of
// it; false after the message about the initial partition.
bool KMEAINIT(const ClusterData& z, INT4 k, const std::vector<INT4>& initial, Centres& centres,
              std::vector<INT4>& membership) {
  const INT4 n = z.n, p = z.p;
  centres.p = p;
  centres.k = k;
  centres.at.assign(static_cast<size_t>(p) * static_cast<size_t>(k), 0.0);
  centres.counts.assign(static_cast<size_t>(k) + 1, 0);
  centres.byVariable.assign(static_cast<size_t>(p) * static_cast<size_t>(k), 0.0);
  centres.sums.assign(static_cast<size_t>(k), 0.0);
  if (initial.empty()) {
    for (INT4 c = 1; c <= k; ++c)
      for (INT4 j = 0; j < p; ++j) centres.of(c)[j] = z.at(c - 1, j);
  } else {
    for (INT4 i = 0; i < n; ++i) {
      const INT4 g = initial[static_cast<size_t>(i)];
      if (g == 0) continue;
      ++centres.counts[static_cast<size_t>(g)];
      for (INT4 j = 0; j < p; ++j) centres.of(g)[j] += z.at(i, j);
    }
    for (INT4 c = 1; c <= k; ++c) {
      const INT4 count = centres.counts[static_cast<size_t>(c)];
      if (count == 0) {
        mPutError("The initialization column must contain");
        mPutLine("          consecutive integers beginning at 1 and may");
        mPutForcedLine("          include 0, though not necessarily ordered.");
        return false;
      }
      for (INT4 j = 0; j < p; ++j) centres.of(c)[j] /= count;
    }
  }
  membership.assign(static_cast<size_t>(n), 0);
  centres.CopyAll();
  for (INT4 i = 0; i < n; ++i) membership[static_cast<size_t>(i)] = Nearest(z, i, centres);
  std::fill(centres.at.begin(), centres.at.end(), 0.0);
  std::fill(centres.counts.begin(), centres.counts.end(), 0);
  for (INT4 i = 0; i < n; ++i) {
    const INT4 c = membership[static_cast<size_t>(i)];
    ++centres.counts[static_cast<size_t>(c)];
    for (INT4 j = 0; j < p; ++j) centres.of(c)[j] += z.at(i, j);
  }
  for (INT4 c = 1; c <= k; ++c) {
    const INT4 count = centres.counts[static_cast<size_t>(c)];
    if (count != 0)
      for (INT4 j = 0; j < p; ++j) centres.of(c)[j] /= count;
  }
  centres.CopyAll();
  return true;
}

// Asks the processor for the values of observation i ahead of their use: the
// observations a late pass compares lie scattered through the columns.
void Fetch(const ClusterData& z, INT4 i) {
  for (INT4 j = 0; j < z.p; ++j)
    __builtin_prefetch(z.x.data() + static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(z.n));
}

// KMEAITER: passes over the observations until one moves none. An observation
// that StayBounds shows cannot move is passed over without its distances.
void KMEAITER(const ClusterData& z, Centres& centres, std::vector<INT4>& membership) {
  const INT4 n = z.n, p = z.p;
  constexpr INT4 kAhead = 32;  // observations between fetching values and using them
  StayBounds bounds(n, p);
  for (bool moved = true; moved;) {
    moved = false;
    for (INT4 i = 0; i < n; ++i) {
      if (i + kAhead < n && bounds.Due(i + kAhead)) Fetch(z, i + kAhead);
      if (bounds.Stays(i)) continue;
      SquaredDistances(z, i, centres);
      const INT4 to = NearestOfSums(centres);
      bounds.Measured(i, centres, to);
      INT4& g = membership[static_cast<size_t>(i)];
      if (to == g) continue;
      INT4& from = centres.counts[static_cast<size_t>(g)];
      double* old = centres.of(g);
      bounds.Before(old);
      // A cluster left empty keeps its last centroid and may gain members again.
      if (from != 1)
        for (INT4 j = 0; j < p; ++j) old[j] = (old[j] * from - z.at(i, j)) / (from - 1);
      --from;
      bounds.After(old);
      INT4& into = centres.counts[static_cast<size_t>(to)];
      double* next = centres.of(to);
      bounds.Before(next);
      for (INT4 j = 0; j < p; ++j) next[j] = (next[j] * into + z.at(i, j)) / (into + 1);
      ++into;
      bounds.After(next);
      centres.Copy(g);
      centres.Copy(to);
      g = to;
      moved = true;
    }
  }
}

}  // namespace

std::unique_ptr<CommandOptions> KMEAPARSE(WorkArea& WORK) {
  auto options = std::make_unique<ClusterOptions>();
  options->number = 0;
  return cluster::Parse(
      std::move(options), false, kKeywords, kPatterns, kKeywordCount,
      [&WORK](ClusterOptions& o, INT4 keyword, INT4&) { return Apply(o, keyword, WORK); }, WORK);
}

void KMEAEXEC(WorkArea& WORK, CommandOptions& options) {
  ClusterOptions& o = mOptionsOf<ClusterOptions>(options);
  if (Failed()) return;
  SHOWSESS();
  INT4 n = 0;
  ClusterData data;
  std::vector<INT4> initial;
  if (!KMEACHECK(o, n, data, initial, WORK)) return;
  std::vector<double> means, deviations;
  if (o.standardize == 1 && !CLUSTDEV(data, means, deviations)) return;
  const ClusterData z = mClusterValues(std::move(data), o.standardize, means, deviations);
  Centres centres;
  std::vector<INT4> membership;
  if (!KMEAINIT(z, o.number, initial, centres, membership)) return;
  KMEAITER(z, centres, membership);
  ClusterPartition part;
  CLUSPART(z, o.number, membership, part);
  PUTTITLE();
  if (o.brief >= 1) {
    if (o.standardize == 1) {
      OUTLINE();
      mPutText("Standardized Variables");
    }
    CLUSPPRT(o.columns, part, WORK);
  }
  // Formed before anything is stored: a MEMB or DIST column may be a data column.
  const bool distances = static_cast<INT4>(o.distColumns.size()) == o.number;
  const std::vector<double> toCentroids = distances ? mCentroidDistances(z, part) : std::vector<double>{};
  mErrorState().ERMODE = 4;
  if (o.membColumn != 0 && !CLUSMEMB(o.membColumn, membership, WORK)) return;
  if (o.distColumns.empty()) return;
  if (!distances)
    Note("* NOTE * Wrong number of distance columns", "         Distances cannot be saved");
  else
    CLUSCDIST(n, o.distColumns, toCentroids, WORK);
}
