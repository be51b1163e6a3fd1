// CCDesign K: the central composite response-surface design of 2 to 6 factors: a
// two-level cube (full, or half for 5 and 6 factors), 2K star points at distance
// alpha and centre points; optionally blocked (the star points in the last block)
// and randomized, scaled to the factor levels (circumscribed, or inscribed with
// the star points at the levels), printed and stored.
//
// Subcommands: Blocks b, Center c [s], Randomize [base], Levels, XMatrix,
// Alpha a, Brief b, Half, SOrder c c, Inscribe.
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "doe/compute/DesignStorage.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/SurfaceDesign.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"

namespace {

constexpr char kKeywords[] = "BLOCCENTRANDLEVEXMATALPHBRIEHALFSORDINSC";
// BLOC one positive whole number; CENT one or two whole numbers >= 0; RAND none or
// one positive whole number; LEVE numbers, constants or columns; XMAT numeric
// columns; ALPH positive numbers; BRIE one whole number >= 0; HALF none; SORD two
// numeric columns; INSC none.
constexpr INT4 kPatterns[] = {1116, 1215, 116, 1958, 1920, 1913, 1115, 0, 2220, 0};
enum Keyword : INT4 {
  kBlocks = 1, kCenter, kRandomize, kLevels, kMatrix, kAlpha, kBrief, kHalf, kOrders, kInscribe
};

struct CcdeOptions : SurfaceDesignOptions {
  INT4 cubeRuns = 0;
  INT4 cubeCenter = -1, starCenter = -1;  // -1: not given
  double alpha = 0.0;                     // 0: the design's default
  bool inscribed = false;
};

bool IsHalf(const CcdeOptions& s) { return s.cubeRuns < (INT4{1} << s.factors); }

// The designs by factors and cube runs, in the order of the tables below.
INT4 DesignIndex(const CcdeOptions& s) {
  if (s.factors <= 4) return s.factors - 2;
  if (s.factors == 5) return IsHalf(s) ? 3 : 4;
  return IsHalf(s) ? 5 : 6;
}

// Whether b blocks (1 meaning none) suit the design. Four blocks of the 64-run
// cube have no block assignment and are refused too.
bool BlocksAllowed(const CcdeOptions& s, INT4 b) {
  static constexpr INT4 kMost[] = {2, 3, 3, 2, 3, 3, 5};
  const INT4 i = DesignIndex(s);
  if (i == 0 || i == 3) return b == 2;
  return b <= kMost[i] && b != 4;
}

SubcommandVerdict Blocks(CcdeOptions& s, WorkArea& WORK) {
  const INT4 b = ARGINT(1, WORK);
  if (Failed()) return mSurfaceRefused(false);
  if (!BlocksAllowed(s, b)) {
    s.blocks = 0;
    s.matrixColumns = s.factors;
    mPutError("Wrong number of blocks");
    return mSurfaceRefused(true);
  }
  s.blocks = b == 1 ? 0 : b;
  s.matrixColumns = s.blocks > 0 ? s.factors + 1 : s.factors;
  return mBlockingFitsMatrix(s) ? mSurfaceTaken() : mSurfaceRefused(true);
}

SubcommandVerdict Half(CcdeOptions& s) {
  const bool fits = s.factors == 5 ? s.blocks == 0 || s.blocks == 2 : s.factors == 6 && s.blocks < 4;
  if (s.factors != 5 && s.factors != 6) mPutError("Illegal HALF subcommand for the the number of factors.");
  else if (!fits) mPutError("Illegal HALF subcommand for the number of blocks.");
  if (Failed()) return mSurfaceRefused(false);
  s.cubeRuns = s.factors == 5 ? 16 : 32;
  return mSurfaceTaken();
}

SubcommandVerdict OnKeyword(CcdeOptions& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBlocks: return Blocks(s, WORK);
    case kCenter:
      s.cubeCenter = ARGINT(1, WORK);
      if (mArgCount() == 2) s.starCenter = ARGINT(2, WORK);
      break;
    case kRandomize: s.randomBase = mArgCount() == 0 ? -1.0 : ARGINT(1, WORK); break;
    case kLevels: return mReadSurfaceLevels(s, true, WORK);
    case kMatrix: return mReadMatrixColumns(s, true);
    case kAlpha: s.alpha = ARGREAL(1, WORK); break;
    case kBrief: mReadSurfaceBrief(s, WORK); break;
    case kHalf: return Half(s);
    case kOrders: mReadOrderColumns(s); break;
    case kInscribe: s.inscribed = true; break;
    default: break;
  }
  return mSurfaceTaken();
}

// Every factor's low level below its high one.
bool LevelsOrdered(const std::vector<double>& lowHigh) {
  for (size_t p = 0; p + 1 < lowHigh.size(); p += 2)
    if (!(lowHigh[p] < lowHigh[p + 1])) return mPutError("Wrong values on LEVEL subcommand"), false;
  return true;
}

// The centre points given, or the design's defaults (cube, star).
bool SettleCenterPoints(CcdeOptions& s) {
  const bool blocked = s.blocks > 0;
  if (!blocked && s.starCenter >= 0) {
    OUTLINE();
    return mPutError("Only one argument allowed on CENTER"), false;
  }
  if (blocked && s.cubeCenter >= 0 && s.starCenter < 0) {
    OUTLINE();
    return mPutError("In case of blocking two CENTER arguments needed"), false;
  }
  if (s.cubeCenter >= 0) return true;
  static constexpr INT4 kPlain[] = {5, 6, 7, 6, 10, 9, 14};
  static constexpr INT4 kCube[] = {3, 4, 4, 6, 8, 8, 8};
  static constexpr INT4 kStar[] = {3, 2, 2, 1, 4, 2, 6};
  const INT4 i = DesignIndex(s);
  s.cubeCenter = blocked ? kCube[i] : kPlain[i];
  if (blocked) s.starCenter = kStar[i];
  return true;
}

// The default alpha: the fourth root of the cube runs held in single precision,
// or the blocked designs' own values.
double DefaultAlpha(const CcdeOptions& s) {
  static constexpr double kPlain[] = {1.4142135381698608, 1.6817928552627563, 2.0, 2.0,
                                      2.3784141540527344, 2.3784141540527344, 2.8284270763397217};
  static constexpr double kBlocked[] = {1.4142135381698608, 1.633, 2.0, 2.0, 2.366, 2.366, 2.8284270763397217};
  const INT4 i = DesignIndex(s);
  return s.blocks > 0 ? kBlocked[i] : kPlain[i];
}

void Print(const CcdeOptions& s, const DesignArray& d) {
  const bool star = s.starCenter >= 0;
  mPutDesignSummaryHead(IsHalf(s) ? "Central Composite Design, half fraction" : "Central Composite Design");
  mPutText("Factors:  ");
  OUTINT(s.factors, 4);
  OUTSKIP(4);
  if (s.blocks > 0) {
    mPutText("Blocks:");
    OUTINT(s.blocks, 7);
  } else {
    mPutText("Blocks:   none");
  }
  OUTSKIP(4);
  mPutText(star ? "Center points in cube:" : "Center points:   ");
  OUTINT(s.cubeCenter, 5);
  OUTLINE();
  mPutText("Runs:     ");
  OUTINT(d.rows, 4);
  OUTSKIP(4);
  mPutText("Alpha: ");
  OUTREAL(s.alpha, 7, 3);
  if (star) {
    OUTSKIP(4);
    mPutText("Center points in star:");
    OUTINT(s.starCenter, 5);
  }
  OUTLINE();
  OUTLINE();
  if (s.brief < 3) return;
  mPrintSurfaceMatrix(s, d, 6, [&s](INT4 v) {
    OUTSKIP(1);
    OUTREAL(v == kStarLow ? -s.alpha : v == kStarHigh ? s.alpha : v, 6, 3);
  });
}

// The stored value of a coded value of factor f. Inscribed, the levels are the
// star points and the cube shrinks inside them; a face-centred design (alpha 1)
// puts its star points at the cube's low and high.
double Uncoded(const CcdeOptions& s, const std::vector<double>& lowHigh, INT4 f, INT4 v) {
  double low = lowHigh[static_cast<size_t>(2 * f - 2)], high = lowHigh[static_cast<size_t>(2 * f - 1)];
  const double a = s.alpha;
  if (s.inscribed) {
    const double l = (low * (1 + a) + high * (a - 1)) / (2 * a);
    high = (low * (a - 1) + high * (1 + a)) / (2 * a);
    low = l;
  }
  const double middle = (high + low) / 2;
  if (v == -1 || (v == kStarLow && a == 1.0)) return low;
  if (v == 1 || (v == kStarHigh && a == 1.0)) return high;
  if (v == 0) return middle;
  const double reach = a * (high - low) / 2;
  return v == kStarLow ? middle - reach : middle + reach;
}

}  // namespace

std::unique_ptr<CommandOptions> CCDEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<CcdeOptions>();
  CcdeOptions& s = *options;
  if (!mReadFactorCount(s, 2, 6, "Must specify from 2 to 6 factors.", WORK)) return nullptr;
  s.cubeRuns = INT4{1} << s.factors;
  const auto onKeyword = [&s, &WORK](INT4 keyword) { return OnKeyword(s, keyword, WORK); };
  if (mSubcommandsFollow()) {
    bool tooMany = false;
    const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, 10, onKeyword, WORK, SubcommandPreset::kDesign, {},
                                               mSurfaceLimitHooks(tooMany));
    if (!mSurfaceListRead(end, tooMany, GiveUpStyle::kMessage24)) return nullptr;
  }
  if (Failed()) return nullptr;
  return options;
}

void CCDEEXEC(WorkArea& WORK, CommandOptions& options) {
  CcdeOptions& s = mOptionsOf<CcdeOptions>(options);
  if (s.brief > 0) SHOWSESS();
  // The levels, a Levels column among them, are read before any column is written.
  std::vector<double> lowHigh;
  if (!mSurfaceLevelPairs(s, lowHigh, WORK)) return;
  if (s.levelCount > 0 && !LevelsOrdered(lowHigh)) return;
  if (!SettleCenterPoints(s)) return;
  const INT4 N = s.cubeRuns + 2 * s.factors + s.cubeCenter + (s.starCenter > 0 ? s.starCenter : 0);
  if (s.alpha == 0.0) s.alpha = DefaultAlpha(s);
  if (!mSurfaceWorkFits(N, s.matrixColumns, WORK)) return;
  DesignArray d = CCDEBUILD(s.factors, s.cubeRuns, N - s.cubeRuns - 2 * s.factors, s.blocks > 0);
  if (s.blocks > 0) CCDEBLOCK(s.blocks, s.factors, s.cubeRuns, s.cubeCenter, d);
  std::vector<INT4> order;
  if (s.randomBase != 0.0) DSGRAND(s.randomBase, s.blocks, d, order, true);
  PUTTITLE();
  if (s.brief > 0) Print(s, d);
  if (!s.storeColumns.empty())
    mStoreSurfaceDesign(s, d, [&s, &lowHigh](INT4 f, INT4 v) { return Uncoded(s, lowHigh, f, v); }, WORK);
  mFinishSurfaceDesign(s, order, N, WORK);
}
