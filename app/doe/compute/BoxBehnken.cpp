// BBDesign K: the Box-Behnken response-surface design of 3 to 7 factors, built
// from its table of two- and three-factor sub-designs, with centre points,
// optionally blocked (3 blocks for 4 factors, 2 for 5 or more) and randomized;
// its summary, at BRIEF 3 the data matrix, and the design in worksheet columns.
//
// Subcommands: Blocks, Center c, Randomize [base], Levels, XMatrix, Brief b,
// SOrder c c.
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

constexpr char kKeywords[] = "BLOCCENTRANDLEVEXMATBRIESORD";
// BLOC none; CENT one whole number >= 0; RAND none or one positive whole number;
// LEVE numbers, constants or columns; XMAT numeric columns; BRIE one whole number
// >= 0; SORD two numeric columns.
constexpr INT4 kPatterns[] = {0, 1115, 116, 1958, 1920, 1115, 2220};
enum Keyword : INT4 { kBlocks = 1, kCenter, kRandomize, kLevels, kMatrix, kBrief, kOrders };

struct BbdeOptions : SurfaceDesignOptions {
  INT4 centerPoints = -1;  // -1: the design's default
};

SubcommandVerdict OnKeyword(BbdeOptions& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBlocks:
      if (s.factors == 3) {
        mPutError("Blocking not allowed with 3 factors.");
        return mSurfaceRefused(true);
      }
      s.blocks = s.factors == 4 ? 3 : 2;
      s.matrixColumns = s.factors + 1;
      return mBlockingFitsMatrix(s) ? mSurfaceTaken() : mSurfaceRefused(true);
    case kCenter: s.centerPoints = ARGINT(1, WORK); break;
    case kRandomize: s.randomBase = mArgCount() == 0 ? -1.0 : ARGINT(1, WORK); break;
    case kLevels: return mReadSurfaceLevels(s, false, WORK);
    case kMatrix: return mReadMatrixColumns(s, false);
    case kBrief: mReadSurfaceBrief(s, WORK); break;
    case kOrders: mReadOrderColumns(s); break;
    default: break;
  }
  return mSurfaceTaken();
}

void Print(const BbdeOptions& s, const DesignArray& d) {
  mPutDesignSummaryHead("Box-Behnken Design");
  mPutText("Factors:");
  OUTINT(s.factors, 4);
  OUTSKIP(6);
  mPutText("Blocks:");
  if (s.blocks > 0) OUTINT(s.blocks, 11);
  else mPutText("       none");
  OUTLINE();
  mPutText("Runs:");
  OUTINT(d.rows, 7);
  OUTSKIP(6);
  mPutText("Center points:");
  OUTINT(s.centerPoints, 4);
  OUTLINE();
  OUTLINE();
  if (s.brief < 3) return;
  mPrintSurfaceMatrix(s, d, 2, [](INT4 v) {
    if (v == 0) OUTINT(0, 3);
    else mPutText(v < 0 ? "  -" : "  +");
  });
}

}  // namespace

std::unique_ptr<CommandOptions> BBDEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<BbdeOptions>();
  BbdeOptions& s = *options;
  if (!mReadFactorCount(s, 3, 7, "Must specify from 3 to 7 factors.", WORK)) return nullptr;
  const auto onKeyword = [&s, &WORK](INT4 keyword) { return OnKeyword(s, keyword, WORK); };
  if (mSubcommandsFollow()) {
    bool tooMany = false;
    const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, 7, onKeyword, WORK, SubcommandPreset::kDesign, {},
                                               mSurfaceLimitHooks(tooMany));
    if (!mSurfaceListRead(end, tooMany, GiveUpStyle::kLine)) return nullptr;
  }
  if (Failed()) return nullptr;
  return options;
}

void BBDEEXEC(WorkArea& WORK, CommandOptions& options) {
  BbdeOptions& s = mOptionsOf<BbdeOptions>(options);
  if (s.brief > 0) SHOWSESS();
  // The levels, a Levels column among them, are read before any column is written.
  std::vector<double> lowHigh;
  if (!mSurfaceLevelPairs(s, lowHigh, WORK)) return;
  if (s.centerPoints < 0) s.centerPoints = s.factors <= 4 ? 3 : 6;
  const INT4 N = mBoxBehnkenFactorialRuns(s.factors) + s.centerPoints;
  if (!mSurfaceWorkFits(N, s.matrixColumns, WORK)) return;
  DesignArray d = BBDEBUILD(s.factors, s.centerPoints, s.blocks > 0);
  if (s.blocks > 0) BBDEBLOCK(s.factors, d);
  std::vector<INT4> order;
  if (s.randomBase != 0.0) DSGRAND(s.randomBase, s.blocks, d, order);
  PUTTITLE();
  if (s.brief > 0) Print(s, d);
  if (!s.storeColumns.empty()) {
    const auto valueOf = [&lowHigh](INT4 f, INT4 v) {
      const double low = lowHigh[static_cast<size_t>(2 * f - 2)], high = lowHigh[static_cast<size_t>(2 * f - 1)];
      return v < 0 ? low : v > 0 ? high : (high - low) * 0.5 + low;
    };
    mStoreSurfaceDesign(s, d, valueOf, WORK);
  }
  mFinishSurfaceDesign(s, order, N, WORK);
}
