// CLUO: hierarchical clustering of observations (CLUOPARSE, CLUOCHECK, CLUOEXEC).
// The input is two or more columns (one observation a row) or one matrix of the
// distances between the observations.
#include <algorithm>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/multivar/ClusterCommand.h"
#include "stats/multivar/ClusterKernels.h"
#include "stats/multivar/ClusterPartition.h"
#include "stats/multivar/Dendrogram.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {

using cluster::Note;

// Four characters a keyword, short ones filled with a blank ("CUT "). A keyword's number is its
// place here counted from 1, and Apply computes codes from it, so the order is fixed: the linkages
// in code order, then the distances, then the words of the enum below. kPatterns runs parallel.
constexpr char kKeywords[] = "AVERCENTCOMPMCQUMEDISINGWARDEUCLMANHPEARSQEUSQPESTANCUT NUMBBRIEDENDDMATMEMBDIST";
constexpr INT4 kPatterns[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1113, 1115, 1115, 0, 1130, 1120, 1920};
constexpr INT4 kKeywordCount = 20;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

enum Keyword { kStan = 13, kCut, kNumb, kBrie, kDend, kDmat, kMemb, kDist };

bool Apply(ClusterOptions& o, INT4 keyword, INT4& endFlag, WorkArea& WORK) {
  if (keyword <= 7) {
    o.linkage = keyword;
  } else if (keyword <= 12) {
    // EUCL is keyword 8 and gives distance 3; SQPE is keyword 12 and gives 7.
    o.distance = keyword - 5;
  } else {
    switch (keyword) {
      case kStan: o.standardize = 1; break;
      case kCut: cluster::Cut(o, WORK); break;
      case kNumb: cluster::Number(o, WORK); break;
      case kBrie: cluster::Brief(o, WORK); break;
      // The one keyword that can make Apply return false, and the one that is handed endFlag,
      // because reading it may go on to further lines.
      case kDend: return cluster::ReadDendrogram(o, endFlag, WORK);
      case kDmat: o.dmatMatrix = mArgRef(1); break;
      case kMemb: o.membColumn = mArgRef(1); break;
      case kDist: o.distColumns = mArgRefs(); break;
      default: break;
    }
  }
  return true;
}

// CLUOCHECK: n and the data (the columns' values or the matrix's); false after an
// error.
bool CLUOCHECK(ClusterOptions& o, INT4& n, ClusterData& data, WorkArea& WORK) {
  // p above 0 stands for column input. With a matrix p stays 0, and CLUOEXEC and PartitionAndStore
  // branch on the same test.
  if (o.p > 0) {
    if (!cluster::CheckColumns(o.columns, n)) return false;
    data = cluster::ReadData(o.columns, n, WORK);
    if (cluster::HasMissing(data)) {
      mPutError("Cannot have missing values");
      return false;
    }
  } else {
    if (!cluster::ReadDistanceMatrix(o.inputMatrix, n, data.x, WORK)) return false;
    data.n = n;
  }
  // Step s leaves n - s clusters, so the last partition reachable by joining has 1 cluster and the
  // first n - 1: 5 observations allow 1 to 4. A single observation is refused here whatever the
  // number, so the later steps have at least one pair.
  if (o.number < 1 || o.number > n - 1) {
    mPutError("Wrong number of final clusters specified");
    return false;
  }
  if (o.similarity >= 100.0) {
    mPutError("Similarity level must be less than 100");
    return false;
  }
  return true;
}

// Steps 11 to 13: the final partition, MEMB and DIST.
void PartitionAndStore(const ClusterOptions& o, const ClusterData& data, const std::vector<double>& means,
                       const std::vector<double>& deviations, const ClusterSteps& steps, WorkArea& WORK) {
  const INT4 K = steps.K;
  std::vector<double> distances;
  // Centroids need the observations themselves, so a distance matrix gets no partition tables. Its
  // membership can still be stored below.
  if (o.p > 0) {
    const ClusterData z = mClusterValues(data, o.standardize, means, deviations);
    ClusterPartition part;
    CLUSPART(z, K, steps.membership, part);
    if (o.brief >= 2) CLUSPPRT(o.columns, part, WORK);
    // Formed before anything is stored: a MEMB or DIST column may be a data column.
    if (static_cast<INT4>(o.distColumns.size()) == K) distances = mCentroidDistances(z, part);
  }
  mErrorState().ERMODE = 4;
  // With one cluster only the note is written and DIST is still handled. An error while storing
  // MEMB returns at once and leaves DIST out.
  if (o.membColumn != 0) {
    if (K == 1)
      Note("* NOTE * Dendrogram was not cut", "         Cluster membership cannot be saved");
    else if (!CLUSMEMB(o.membColumn, steps.membership, WORK))
      return;
  }
  if (o.distColumns.empty()) return;
  // This test and the next repeat the conditions under which the distances were formed above, so
  // the vector is filled whenever the storing call is reached. Change them together.
  if (static_cast<INT4>(o.distColumns.size()) != K)
    Note("* NOTE * Wrong number of distance columns", "         Distances cannot be saved");
  else if (o.p == 0)
    Note("* NOTE * No data matrix available", "         Distances cannot be saved");
  else
    CLUSCDIST(data.n, o.distColumns, distances, WORK);
}

}  // namespace

std::unique_ptr<CommandOptions> CLUOPARSE(WorkArea& WORK) {
  return cluster::Parse(
      std::make_unique<ClusterOptions>(), true, kKeywords, kPatterns, kKeywordCount,
      [&WORK](ClusterOptions& o, INT4 keyword, INT4& endFlag) { return Apply(o, keyword, endFlag, WORK); }, WORK);
}

void CLUOEXEC(WorkArea& WORK, CommandOptions& options) {
  ClusterOptions& o = mOptionsOf<ClusterOptions>(options);
  if (Failed()) return;
  SHOWSESS();
  INT4 n = 0;
  ClusterData data;
  if (!CLUOCHECK(o, n, data, WORK)) return;
  std::vector<double> means, deviations, table;
  // CLUSTDEV runs when something will use its result. Otherwise both vectors stay empty, which
  // mClusterValues allows because it does not read them without the standardize flag.
  if (o.p > 0 && (o.standardize == 1 || o.distance == 5 || o.distance == 7) && !CLUSTDEV(data, means, deviations))
    return;
  double dmax = 0.0;
  if (o.p > 0) {
    CLUODIST(data, o.distance, o.standardize, means, deviations, dmax, table);
  } else {
    // Replaces a distance chosen by subcommand, which a given matrix makes meaningless, before the
    // code is passed on to CLUSSTEPS.
    o.distance = 0;
    CLUSMATIN(n, data.x.data(), dmax, table);
  }
  // dmax is the divisor of the similarity scale. The negated comparison refuses a NaN as well as
  // 0, the value left when all observations are equal.
  if (!(dmax > 0.0)) {
    mPutError("Illegal distance matrix");
    return;
  }
  // Must come before CLUSAGGL, which overwrites the table as it joins clusters.
  if (o.dmatMatrix != 0 && !CLUSDMAT(n, o.dmatMatrix, table, WORK)) return;
  ClusterSteps steps;
  CLUSAGGL(o.linkage, n, o.number, o.similarity, dmax, table, steps);
  PUTTITLE();
  if (o.brief >= 1) CLUSSTEPS(1, n, o.linkage, o.distance, o.standardize, steps, dmax);
  PartitionAndStore(o, data, means, deviations, steps, WORK);
  if (o.dendrogram && !Failed()) DENDRO(1, n, o.linkage, steps, dmax, o.columns, o.dend, WORK);
}
