// SCDesign q and SLDesign q m: the simplex centroid design of 2 to 7 components
// and the simplex lattice design of degree 1, 2 (2 to 15 components) or 3 (3 to
// 8), optionally augmented, bounded below, scaled (amounts, proportions or
// pseudo-components), randomized, printed and stored.
//
// Subcommands (both commands): Augment, Total t, Lower l ..., Randomize [base],
// PSEU, PROP, XMatrix c ..., Brief b, SOrder c c.
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/MixtureDesign.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr char kKeywords[] = "AUGMTOTALOWERANDPSEUPROPXMATBRIESORD";
// AUGM none; TOTA one number > 0; LOWE numbers >= 0; RAND none or one positive
// whole number; PSEU, PROP none; XMAT numeric columns; BRIE one whole number >= 0;
// SORD two numeric columns.
constexpr INT4 kPatterns[] = {0, 1113, 1912, 116, 0, 0, 1920, 1115, 2220};
enum Keyword : INT4 { kAugment = 1, kTotal, kLower, kRandomize, kPseudo, kProportion, kMatrix, kBrief, kOrders };

// The arguments: q (and m), each a number or stored constant.
bool ReadCounts(MIXOPT& o, INT4 count, WorkArea& WORK) {
  if (mArgCount() != count) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
  for (INT4 i = 1; i <= count; ++i)
    if (mArgKind(i) == VT_COL || mArgKind(i) == VT_MAT) return REPERR(msg::kConstantExpected, sev::kSevere), false;
  o.factors = ARGINT(1, WORK);
  if (count == 2 && !Failed()) o.degree = ARGINT(2, WORK);
  if (Failed()) return false;
  o.matrixColumns = o.factors;
  const INT4 level = mOutputLine().BriefLevel;
  o.brief = level >= 0 && level <= 3 ? level : 2;
  return true;
}

SubcommandVerdict OnKeyword(MIXOPT& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kAugment: o.augment = true; break;
    case kTotal: o.total = ARGREAL(1, WORK); break;
    case kLower: {
      if (mArgCount() != o.factors) {
        mPutError("The number of lower bounds must equal the number of components.");
        return mSurfaceRefused(true);
      }
      std::vector<double> lower;
      for (INT4 i = 1; i <= mArgCount() && !Failed(); ++i) lower.push_back(ARGREAL(i, WORK));
      if (Failed()) return mSurfaceRefused(false);
      o.lower = std::move(lower);
      o.lowerGiven = true;
      break;
    }
    case kRandomize: o.randomBase = mArgCount() == 0 ? -1.0 : ARGINT(1, WORK); break;
    case kPseudo:
    case kProportion: {
      const INT4 scale = keyword == kPseudo ? 3 : 2;
      if (o.scale != 1 && o.scale != scale) {
        mPutError(o.degree > 0 ? "You cannot use both scales." : "You cannot use both scales");
        return mSurfaceRefused(true);
      }
      o.scale = scale;
      break;
    }
    case kMatrix: return mReadMatrixColumns(o, false);
    case kBrief: {
      const INT4 b = ARGINT(1, WORK);
      if (Failed()) break;
      o.brief = b > 3 ? 2 : b;
      if (b == 0) mParsedCommand().TitleNumber = 0;
      break;
    }
    case kOrders: mReadOrderColumns(o); break;
    default: break;
  }
  return mSurfaceTaken();
}

std::unique_ptr<CommandOptions> ReadSubcommands(std::unique_ptr<MIXOPT> options, WorkArea& WORK) {
  MIXOPT& o = *options;
  o.lower.assign(static_cast<size_t>(o.factors), 0.0);
  o.upper.assign(static_cast<size_t>(o.factors), 1.0);
  const auto onKeyword = [&o, &WORK](INT4 keyword) { return OnKeyword(o, keyword, WORK); };
  if (mSubcommandsFollow()) {
    bool tooMany = false;
    const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, 9, onKeyword, WORK, SubcommandPreset::kDesign, {},
                                               mSurfaceLimitHooks(tooMany));
    if (!mSurfaceListRead(end, tooMany, GiveUpStyle::kLineAndBlank)) return nullptr;
  }
  if (Failed()) return nullptr;
  return options;
}

// The steps after the points: bounds, scale, run order, summary, storage.
void Run(MIXOPT& o, MixtureMatrix design, WorkArea& WORK) {
  const bool adjusted = MIXTRANS(o, design);
  std::vector<INT4> order;
  if (o.randomBase != 0.0) order = MIXRAND(o.randomBase, design);
  PUTTITLE();
  if (o.brief > 0) MIXSUMPR(adjusted, o, design);
  if (!o.storeColumns.empty()) MIXXMAT(o.storeColumns, design, WORK);
  mFinishSurfaceDesign(o, order, design.n, WORK);
}

// What both executions do before the points are built; false when the command stops.
bool Prepare(MIXOPT& o, INT4 runs, WorkArea& WORK) {
  if (o.brief > 0) SHOWSESS();
  if (!MIXBNDCHK(o)) return false;
  // The design matrix in doubles and the order's scratch, in the work area's words.
  return mSurfaceWorkFits(runs, 2 * o.factors, WORK);
}

}  // namespace

std::unique_ptr<CommandOptions> SCDEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<MIXOPT>();
  if (!ReadCounts(*options, 1, WORK)) return nullptr;
  if (options->factors < 2 || options->factors > 7) return mPutError("Must specify from 2 to 7 components."), nullptr;
  return ReadSubcommands(std::move(options), WORK);
}

void SCDEEXEC(WorkArea& WORK, CommandOptions& options) {
  MIXOPT& o = mOptionsOf<MIXOPT>(options);
  if (!Prepare(o, mCentroidRuns(o.factors, o.augment), WORK)) return;
  Run(o, SCBUILD(o.factors, o.augment), WORK);
}

std::unique_ptr<CommandOptions> SLDEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<MIXOPT>();
  MIXOPT& o = *options;
  if (!ReadCounts(o, 2, WORK)) return nullptr;
  const INT4 q = o.factors, m = o.degree;
  if (m < 1 || m > 3) return mPutError("The degree of the model must be 1, 2 or 3."), nullptr;
  if (m == 1 && (q < 2 || q > 15)) return mPutError("For a model of degree 1, you must give from 2 to 15 components."), nullptr;
  if (m == 2 && (q < 2 || q > 15)) return mPutError("For a model of degree 2, you must give from 2 to 15 components."), nullptr;
  if (m == 3 && (q < 3 || q > 8)) return mPutError("For a model of degree 3, you must give from 3 to 8 components."), nullptr;
  return ReadSubcommands(std::move(options), WORK);
}

void SLDEEXEC(WorkArea& WORK, CommandOptions& options) {
  MIXOPT& o = mOptionsOf<MIXOPT>(options);
  if (!Prepare(o, mLatticeRuns(o.factors, o.degree, o.augment), WORK)) return;
  Run(o, SLBUILD(o.factors, o.degree, o.augment), WORK);
}
