// CLUV: hierarchical clustering of variables (CLUVPARSE, CLUVCHECK, CLUVDIST,
// CLUVPART, CLUVEXEC). The input is two or more columns, whose distance is
// derived from their correlation over the complete rows, or one matrix of the
// distances between the variables. The similarity scale is fixed: a distance of
// 2 (correlation) or 1 (absolute correlation) is similarity 0.
#include "stats/multivar/ClusterVariables.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/multivar/ClusterCommand.h"
#include "stats/multivar/Dendrogram.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Positions counted from 1 are the keyword numbers. The first seven are the linkage codes
// themselves, and the enum below must follow the rest, from ABSC at 8 to DMAT at 14.
constexpr char kKeywords[] = "AVERCENTCOMPMCQUMEDISINGWARDABSCCORRCUT NUMBBRIEDENDDMAT";
constexpr INT4 kPatterns[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1113, 1115, 1115, 0, 1130};
constexpr INT4 kKeywordCount = 14;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);
enum Keyword { kAbsc = 8, kCorr, kCut, kNumb, kBrie, kDend, kDmat };

constexpr INT4 kFieldsPerLine = 7;

// False comes back only from the reading of DEND. The two distance words assign plain codes, so
// when both are applied the later one stands.
bool Apply(ClusterOptions& o, INT4 keyword, INT4& endFlag, WorkArea& WORK) {
  if (keyword <= 7) {
    o.linkage = keyword;
    return true;
  }
  switch (keyword) {
    case kAbsc: o.distance = 1; break;
    case kCorr: o.distance = 2; break;
    case kCut: cluster::Cut(o, WORK); break;
    case kNumb: cluster::Number(o, WORK); break;
    case kBrie: cluster::Brief(o, WORK); break;
    case kDend: return cluster::ReadDendrogram(o, endFlag, WORK);
    case kDmat: o.dmatMatrix = mArgRef(1); break;
    default: break;
  }
  return true;
}

// CLUVCHECK: the data (columns) or the matrix values, and the number of items
// p; false after an error.
bool CLUVCHECK(ClusterOptions& o, ClusterData& data, WorkArea& WORK) {
  if (o.inputMatrix == 0) {
    INT4 n = 0;
    if (!cluster::CheckColumns(o.columns, n)) return false;
    data = cluster::ReadData(o.columns, n, WORK);
    INT4 complete = 0;
    for (INT4 i = 0; i < n; ++i) {
      bool missing = false;
      for (INT4 k = 0; k < o.p; ++k) missing = missing || data.at(i, k) >= kMissingValue;
      if (!missing) ++complete;
    }
    // Strictly more complete rows than variables are needed: 4 variables require at least 5. This
    // also guarantees that CLUVDIST does not divide by a row count of 0.
    if (complete <= o.p) {
      mPutText("* ERROR * Must have more (nonmissing) ");
      mPutForcedLine("observations than variables");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  } else {
    // Sets o.p to the number of items in the matrix. Since p is then above 0 for both kinds of
    // input, this command tells them apart by inputMatrix, where CLUO tests p.
    if (!cluster::ReadDistanceMatrix(o.inputMatrix, o.p, data.x, WORK)) return false;
    data.n = data.p = o.p;
  }
  // At least two variables remain after this test, because with p = 1 no number satisfies it.
  if (o.number < 1 || o.number > o.p - 1) {
    mPutError("Wrong number of final clusters specified");
    return false;
  }
  if (o.similarity >= 100.0) {
    mPutError("Similarity level must be less than 100");
    return false;
  }
  return true;
}

// CLUVPART: the variables of each final cluster, seven to a line.
void CLUVPART(const ClusterOptions& o, const ClusterSteps& steps, WorkArea& WORK) {
  OUTLINE();
  mPutLine("Final Partition");
  OUTLINE();
  // The same width is used for the cluster number and for the indent of continuation lines, which
  // keeps the names aligned.
  const INT4 width = steps.K <= 9 ? 2 : 3;
  for (INT4 c = 1; c <= steps.K; ++c) {
    mPutText("Cluster");
    OUTINT(c, width);
    INT4 fields = 0;
    for (INT4 v = 1; v <= o.p; ++v) {
      if (steps.membership[static_cast<size_t>(v - 1)] != c) continue;
      // Tested before a variable is written, so a new line starts only when there is an eighth one
      // to put on it; a cluster of exactly seven leaves no empty line.
      if (fields == kFieldsPerLine) {
        OUTLINE();
        OUTSKIP(7 + width);
        fields = 0;
      }
      // A matrix has no worksheet columns to name its items, so their numbers are printed.
      if (o.inputMatrix == 0)
        multivar::Label(o.columns[static_cast<size_t>(v - 1)], WORK);
      else
        OUTINT(v, 8);
      OUTSKIP(2);
      ++fields;
    }
    OUTLINE();
    OUTLINE();
  }
}

}  // namespace

// Marks the complete rows, forms the means, then sums the products of deviations from them, and
// turns the sums into correlations. The table is written only after every column has passed the
// constancy test.
bool CLUVDIST(const ClusterData& data, INT4 distance, const std::vector<INT4>& columns, std::vector<double>& table,
              WorkArea& WORK) {
  const INT4 n = data.n, p = data.p;
  std::vector<unsigned char> complete(static_cast<size_t>(n), 1);
  INT4 m = 0;
  for (INT4 i = 0; i < n; ++i) {
    for (INT4 k = 0; k < p; ++k)
      if (data.at(i, k) >= kMissingValue) complete[static_cast<size_t>(i)] = 0;
    m += complete[static_cast<size_t>(i)];
  }
  std::vector<double> means(static_cast<size_t>(p), 0.0), C(static_cast<size_t>(p) * static_cast<size_t>(p), 0.0);
  for (INT4 k = 0; k < p; ++k) {
    for (INT4 i = 0; i < n; ++i)
      if (complete[static_cast<size_t>(i)]) means[static_cast<size_t>(k)] += data.at(i, k);
    // The caller must make sure that at least one row is complete; CLUVEXEC does so through
    // CLUVCHECK.
    means[static_cast<size_t>(k)] /= m;
  }
  std::vector<double> d(static_cast<size_t>(p));
  for (INT4 i = 0; i < n; ++i) {
    if (!complete[static_cast<size_t>(i)]) continue;
    for (INT4 k = 0; k < p; ++k) d[static_cast<size_t>(k)] = data.at(i, k) - means[static_cast<size_t>(k)];
    // Only the part with k not above j is summed. The rest of C stays 0, so the accessor c(j, k)
    // below must be called with j at least k.
    for (INT4 j = 0; j < p; ++j)
      for (INT4 k = 0; k <= j; ++k)
        C[static_cast<size_t>(j) + static_cast<size_t>(k) * static_cast<size_t>(p)] +=
            d[static_cast<size_t>(j)] * d[static_cast<size_t>(k)];
  }
  const auto c = [&C, p](INT4 j, INT4 k) { return C[static_cast<size_t>(j) + static_cast<size_t>(k) * static_cast<size_t>(p)]; };
  std::vector<double> s(static_cast<size_t>(p));
  for (INT4 j = 0; j < p; ++j) {
    // Must precede the division by s, which would be by 0 for a constant column. The count passed
    // is m, the rows that entered the sums.
    if (mClusterConstantColumn(c(j, j), means[static_cast<size_t>(j)], m)) {
      mPutText("* ERROR * ");
      multivar::Label(columns[static_cast<size_t>(j)], WORK);
      mPutForcedLine(" is nearly constant");
      REPERR(msg::kImpossible, sev::kSevere);
      return false;
    }
    // The root of the sum of squares, without division by m - 1: that factor would cancel in r.
    s[static_cast<size_t>(j)] = std::sqrt(c(j, j));
  }
  table.assign(static_cast<size_t>(p) * static_cast<size_t>(p - 1) / 2, 0.0);
  // Items are counted from 1 here as mPackedIndex expects, hence the - 1 in the other subscripts.
  for (INT4 j = 2; j <= p; ++j)
    for (INT4 k = 1; k < j; ++k) {
      // For the columns 1, 2, 3 and 3, 2, 1 the sum of products is -2 and each s is the root of 2,
      // so r is -1: distance 2 by correlation, 0 by absolute correlation.
      const double r = c(j - 1, k - 1) / (s[static_cast<size_t>(j - 1)] * s[static_cast<size_t>(k - 1)]);
      const double v = distance == 1 ? 1.0 - std::fabs(r) : 1.0 - r;
      // Rounding can carry r slightly above 1. The negative distance would mark the pair as absent
      // in the agglomeration, so it is raised to 0.
      table[mPackedIndex(j, k)] = v > 0.0 ? v : 0.0;
    }
  return true;
}

std::unique_ptr<CommandOptions> CLUVPARSE(WorkArea& WORK) {
  auto options = std::make_unique<ClusterOptions>();
  // Correlation is the default, set before parsing so that ABSC can replace it.
  options->distance = 2;
  return cluster::Parse(
      std::move(options), true, kKeywords, kPatterns, kKeywordCount,
      [&WORK](ClusterOptions& o, INT4 keyword, INT4& endFlag) { return Apply(o, keyword, endFlag, WORK); }, WORK);
}

void CLUVEXEC(WorkArea& WORK, CommandOptions& options) {
  ClusterOptions& o = mOptionsOf<ClusterOptions>(options);
  if (Failed()) return;
  SHOWSESS();
  ClusterData data;
  if (!CLUVCHECK(o, data, WORK)) return;
  std::vector<double> table;
  double dmax = 0.0;
  if (o.inputMatrix == 0) {
    if (!CLUVDIST(data, o.distance, o.columns, table, WORK)) return;
    // The top of the scale is the largest possible distance, not the largest found. A correlation
    // of 0.4 gives distance 0.6, which is similarity 70 here, but 40 with absolute correlation.
    dmax = o.distance == 2 ? 2.0 : 1.0;
  } else {
    o.distance = 0;
    CLUSMATIN(o.p, data.x.data(), dmax, table);
  }
  // Concerns matrix input, as the other branch sets 1 or 2. A NaN fails the comparison and is
  // refused too.
  if (!(dmax > 0.0)) {
    mPutError("Illegal distance matrix");
    return;
  }
  // Stored now because the agglomeration uses up the table.
  if (o.dmatMatrix != 0 && !CLUSDMAT(o.p, o.dmatMatrix, table, WORK)) return;
  ClusterSteps steps;
  CLUSAGGL(o.linkage, o.p, o.number, o.similarity, dmax, table, steps);
  PUTTITLE();
  if (o.brief >= 1) {
    CLUSSTEPS(2, o.p, o.linkage, o.distance, 0, steps, dmax);
    // With one final cluster the list would merely name all the variables.
    if (steps.K >= 2) CLUVPART(o, steps, WORK);
  }
  if (o.dendrogram && !Failed()) DENDRO(2, o.p, o.linkage, steps, dmax, o.columns, o.dend, WORK);
}
