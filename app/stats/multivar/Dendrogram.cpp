// The dendrogram's reading and leaf order (see Dendrogram.h).
#include "stats/multivar/Dendrogram.h"

#include <algorithm>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

// The enum below numbers these words from 1 in this order, and DENDSUBC switches on that number.
constexpr char kKeywords[] = "TITLMULTONEPYDISYSIMGSAV";
constexpr INT4 kPatterns[] = {11118, 0, 0, 0, 0, 10119};
constexpr INT4 kKeywordCount = 6;
constexpr double kNegligibleLevel = 1e-10;  // of dmax: a merge level of rounding size
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
enum Keyword { kTitl = 1, kMult, kOnep, kYdis, kYsim, kGsav };

constexpr INT4 kDendrogramItem = 40;  // the request item of the line attributes

void Title(DendrogramSettings& settings, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 first = 1;
  if (ISTXARG(first, WORK) != 1) return SUBCERR(msg::kTextExpected, errflag, endflag);
  // Read into a local array first, so that settings.title keeps its former values when the reading
  // fails.
  double reference[3] = {0.0, 0.0, 0.0};
  GRDDATA(0, 2, 1, 3, reference, errflag, endflag, WORK);
  if (errflag > 0 || Failed()) return;
  std::copy(reference, reference + 3, settings.title);
}

// GSAV: the finished graph is saved (to the named file when one is given); a
// layout page open refuses it.
void SaveRequest(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (mGraphOptions().switches.layoutPageOpen != 0) {
    constexpr std::string_view kRefusal = "Cannot save individual graphs while in LAYOUT mode.";
    mPutError(kRefusal);
    return SUBCERR(msg::kUnnumbered, errflag, endflag);
  }
  GraphFileRequest& r = mGraphFileRequest();
  mGraphBuild().saveMode = 1;
  // The request is shared state, so a name left by an earlier save is cleared before the optional
  // argument is looked at.
  r.saveNamed = 0;
  r.saveName.clear();
  if (mArgCount() >= 1) r.saveNamed = 1, r.saveName = mGraphArgText(1, WORK);
}

}  // namespace

// Handles the dendrogram's own words; the line attributes have a separate reader in
// ReadDendrogram. Both axis words set one field, as do both panel words, so the later of two wins.
// Without a match the settings are unchanged.
void DENDSUBC(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, DendrogramSettings& settings, WorkArea& WORK) {
  const INT4 k = readers::Match(kKeywords, kPatterns, kKeywordCount, mode, found, errflag, endflag, WORK);
  switch (k) {
    case kTitl: return Title(settings, errflag, endflag, WORK);
    case kMult: settings.panelMode = 2; return;
    case kOnep: settings.panelMode = 1; return;
    case kYdis: settings.axisKind = 2; return;
    case kYsim: settings.axisKind = 1; return;
    case kGsav: return SaveRequest(errflag, endflag, WORK);
    default: return;
  }
}

namespace cluster {

void PrepareDendrogramGraph(WorkArea& WORK) {
  mGraphOptions().switches.graphFamily = 2;
  GRESETOPT();
  GRQINIT(WORK);
}

// The result tells whether the command may go on, while o.dendrogram tells whether there is a
// picture to draw. True with o.dendrogram unset is therefore a normal outcome.
bool ReadDendrogram(ClusterOptions& o, INT4& endFlag, WorkArea& WORK) {
  if (Failed()) return true;
  // The item's two fixed values, as every line-attribute item of code 40 has.
  const double fixed[2] = {0.0, 0.0};
  GRQITEM(kDendrogramItem, fixed, 2, WORK);
  if (Failed()) return false;
  // The command ended on this line, so no subcommands follow and the item is closed at once.
  if (endFlag == 1) {
    GRQENDITEM(WORK);
    o.dendrogram = !Failed();
    return true;
  }
  const std::vector<readers::AttributeReader> lineReaders = {
      [&](INT4 mode, INT4& found, INT4& errflag, INT4& endflag) {
        DENDSUBC(mode, found, errflag, endflag, o.dend, WORK);
      },
      [&](INT4 mode, INT4& found, INT4& errflag, INT4& endflag) {
        GRDSYMATT(mode, 2, found, errflag, endflag, WORK);
      }};
  INT4 errflag = 0;
  bool refused = false;
  readers::TakeNestedAbort();
  const readers::NestedEnd end =
      readers::ReadNested(lineReaders, errflag, endFlag, WORK, "CLUO", "198600", &refused);
  if (end == readers::NestedEnd::kAbort || readers::TakeNestedAbort()) return false;
  // An error ends the reading unless the line was typed at the keyboard; then the item is closed
  // and the refusal flag decides about the picture.
  if (end == readers::NestedEnd::kError && !subc::FromKeyboard()) return false;
  GRQENDITEM(WORK);
  o.dendrogram = !refused && !Failed();
  // A line that ended the command after a refusal typed at the keyboard: the
  // command goes on without its dendrogram.
  return true;
}

}  // namespace cluster

// Starts with n blocks of one item each, in item order. blockHead is indexed by position and gives
// the cluster whose block starts there; blockStart is indexed by cluster and gives that position.
// Element 0 of these vectors is not used.
void DENDINIT(INT4 n, DendrogramWork& w) {
  w.n = n;
  const size_t size = static_cast<size_t>(n) + 1;
  w.P.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  w.sizes.assign(size, 1);
  w.blockStart.resize(size);
  w.blockHead.resize(size);
  for (INT4 i = 1; i <= n; ++i) {
    w.at(i, 1) = i;
    w.blockStart[static_cast<size_t>(i)] = i;
    w.blockHead[static_cast<size_t>(i)] = i;
  }
}

// Moves a block of count items one item at a time, keeping its inner order. Mode 1 moves it to
// lower positions: in a b c d, from 3 to 2 with count 2 gives a c b d, then a c d b. Mode 2 moves
// it to higher ones, where to is the block's last new position: from 1 to 3 with count 2 gives b c
// a d, then c a b d.
void DENDMOVE(INT4 mode, INT4 from, INT4 to, INT4 count, DendrogramWork& w) {
  // The span of positions that change, taken before from and to are advanced: 2 to 4 in the mode 1
  // example, 1 to 3 in the other.
  const INT4 low = std::min(from, to), high = std::max(from, to) + (mode == 1 ? count - 1 : 0);
  for (INT4 c = 0; c < count; ++c) {
    const INT4 item = w.at(from, 1), head = w.blockHead[static_cast<size_t>(from)];
    if (mode == 1) {
      for (INT4 q = from; q > to; --q) {
        w.at(q, 1) = w.at(q - 1, 1);
        w.blockHead[static_cast<size_t>(q)] = w.blockHead[static_cast<size_t>(q - 1)];
      }
    } else {
      for (INT4 q = from; q < to; ++q) {
        w.at(q, 1) = w.at(q + 1, 1);
        w.blockHead[static_cast<size_t>(q)] = w.blockHead[static_cast<size_t>(q + 1)];
      }
    }
    w.at(to, 1) = item;
    w.blockHead[static_cast<size_t>(to)] = head;
    // In mode 2 both stay fixed, because the shift brings the block's next item to position from.
    if (mode == 1) {
      ++from;
      ++to;
    }
  }
  // The block starts follow their heads.
  for (INT4 q = low; q <= high; ++q) {
    const INT4 head = w.blockHead[static_cast<size_t>(q)];
    // Positions inside a block carry -1 and have no start to correct.
    if (head > 0) w.blockStart[static_cast<size_t>(head)] = q;
  }
}

// Turns columns 2 to n from item order into position order by means of column 1, which must stay
// as it is. With the order 2, 3, 1 the first row receives the values of item 2. A second call
// would permute them again.
void DENDSORT(DendrogramWork& w) {
  const INT4 n = w.n;
  std::vector<INT4> row(static_cast<size_t>(n));
  for (INT4 c = 2; c <= n; ++c) {
    // The whole column is copied out first, since writing in place would destroy values still to
    // be read.
    for (INT4 p = 1; p <= n; ++p) row[static_cast<size_t>(p - 1)] = w.at(w.at(p, 1), c);
    for (INT4 p = 1; p <= n; ++p) w.at(p, c) = row[static_cast<size_t>(p - 1)];
  }
}

// At each step the smaller block is moved next to the larger one, which stays where it is, and
// their left-to-right order is kept. Of two equal blocks the right one moves. Joined clusters thus
// occupy adjacent positions.
void DENDORDER(const ClusterSteps& steps, DendrogramWork& w) {
  const INT4 n = w.n;
  for (INT4 s = 1; s < n; ++s) {
    const INT4 J = steps.J[static_cast<size_t>(s)], I = steps.I[static_cast<size_t>(s)];
    const INT4 nJ = w.sizes[static_cast<size_t>(J)], nI = w.sizes[static_cast<size_t>(I)];
    const INT4 fJ = w.blockStart[static_cast<size_t>(J)], fI = w.blockStart[static_cast<size_t>(I)];
    // Column 1 holds the order, so step s records the two sizes before the join in column s + 1,
    // at the rows of items J and I.
    w.at(J, s + 1) = nJ;
    w.at(I, s + 1) = nI;
    w.sizes[static_cast<size_t>(J)] = nJ + nI;
    w.sizes[static_cast<size_t>(I)] = 0;
    INT4 start = 0;
    if (nI <= nJ && fI > fJ) {
      if (fI != fJ + nJ) DENDMOVE(1, fI, fJ + nJ, nI, w);
      start = fJ;
    } else if (nI < nJ && fI < fJ) {
      if (fI + nI != fJ) DENDMOVE(2, fI, fJ - 1, nI, w);
      // The moved block now ends just before J: one item moved up to a J that starts at 4 lands on
      // 3, the start of the joined block.
      start = fJ - nI;
    } else if (nI > nJ && fJ < fI) {
      if (fJ + nJ != fI) DENDMOVE(2, fJ, fI - 1, nJ, w);
      start = fI - nJ;
    } else {
      if (fI + nI != fJ) DENDMOVE(1, fJ, fI + nI, nJ, w);
      start = fI;
    }
    // The old heads of both blocks are wiped before the new one is set. A head left inside would
    // let a later DENDMOVE assign a start to a cluster that is gone.
    for (INT4 q = start; q < start + nI + nJ; ++q) w.blockHead[static_cast<size_t>(q)] = -1;
    w.blockHead[static_cast<size_t>(start)] = J;
    w.blockStart[static_cast<size_t>(J)] = start;
  }
  // Left to the end because the loop writes its sizes by item number and the order changes until
  // the last join.
  DENDSORT(w);
}

double mDendrogramTop(INT4 linkage, INT4 n, const ClusterSteps& steps) {
  if (n < 2) return 0.0;
  // With centroid and median linkage a later join can lie below an earlier one, so the last level
  // need not be the highest: levels 1, 3, 2 have their top at 3. Element 0 is unused and is
  // skipped.
  if (linkage == 1 || linkage == 2 || linkage == 5 || linkage == 7)
    return *std::max_element(steps.levels.begin() + 1, steps.levels.begin() + n);
  return steps.levels[static_cast<size_t>(n - 1)];
}

void DENDRO(INT4 kind, INT4 n, INT4 linkage, const ClusterSteps& steps, double dmax, const std::vector<INT4>& columns,
            const DendrogramSettings& settings, WorkArea& WORK) {
  // Fewer than two items have no join to draw.
  if (Failed() || n < 2) return;
  DendrogramWork w;
  DENDINIT(n, w);
  w.top = mDendrogramTop(linkage, n, steps);
  // Every merge level 0 (columns of equal values): the scale takes dmax. Such
  // columns give levels of rounding size (1 - r for r a hair below 1), which
  // count as 0 here.
  if (!(w.top > kNegligibleLevel * dmax)) w.top = dmax;
  DENDORDER(steps, w);
  if (Failed()) return;
  DendrogramPicture d;
  // The picture keeps a pointer, so steps must outlive the drawing call.
  d.steps = &steps;
  d.X.assign(static_cast<size_t>(n) + 1, 0.0);
  DENDDRAW(kind, steps.K, dmax, columns, settings, w, d, WORK);
}
