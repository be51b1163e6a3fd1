// PBDesign k [n]: the Plackett-Burman screening design of k factors (2 to 47) in n
// runs (8 to 48, a multiple of 4, above k; by default the smallest multiple of 4
// above k, at least 8), built from the Plackett-Burman catalogue, with replicates,
// centre points and a random run order; its summary and data matrix are always
// printed.
//
// Subcommands: BLOCK (refused with a note), REPS r, CENTER c, LEVELS, RANDOMIZE
// [base], XMATRIX, FORMAT (ignored), REPLICATES r, TERMS (a note), SORDER c c,
// CTPT c.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "doe/compute/CatalogueFiles.h"
#include "doe/compute/DesignStorage.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/TwoLevelLevels.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMostRuns = 1000;

constexpr char kKeywords[] = "BLOCREPSCENTLEVERANDXMATFORMREPLTERMSORDCTPT";
constexpr INT4 kPatterns[] = {0, 1116, 1116, 11958, 116, 11920, 10958, 1116, 1120, 2220, 1120};
enum Keyword : INT4 {
  kBlock = 1, kReps, kCenter, kLevels, kRandomize, kMatrix, kFormat, kReplicates, kTerms, kOrders, kCentrePoints
};

struct PbdeOptions : CommandOptions {
  INT4 factors = 0, runs = 0, replicates = 1, centre = 0;
  LevelTable levels;
  double randomBase = 0.0;
  std::vector<INT4> storeColumns;
  INT4 stdOrderColumn = 0, runOrderColumn = 0, centreColumn = 0;
};

// The letter of factor f: A to H, J to Z (I skipped), then a to v.
char FactorLetter(INT4 f) {
  return static_cast<char>(f <= 8 ? 'A' + f - 1 : f <= 25 ? 'A' + f : 'a' + f - 26);
}

bool ReadArguments(PbdeOptions& s, WorkArea& WORK) {
  if (mArgCount() < 1) return REPERR(msg::kTooFewArguments, sev::kSevere), false;
  if (mArgCount() > 2) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) == VT_COL || mArgKind(i) == VT_MAT) return REPERR(msg::kConstantExpected, sev::kSevere), false;
  s.factors = ARGINT(1, WORK);
  if (Failed()) return false;
  if (mArgCount() == 2) {
    s.runs = ARGINT(2, WORK);
    if (Failed()) return false;
  } else {
    s.runs = s.factors - s.factors % 4 + 4;
    if (s.runs < 8) s.runs = 8;
  }
  if (s.factors < 2) return mPutError(" Too few factors"), false;
  if (s.factors > 47) return mPutError("Maximum number of factors = 47."), false;
  if (s.runs < 8) return mPutError("Minimum number of runs = 8."), false;
  if (s.runs > 48) return mPutError("Maximum number of runs = 48."), false;
  if (s.runs <= s.factors) return mPutError("Too few runs"), false;
  if (s.runs % 4 != 0) return mPutError("Number of runs must be a multiple of 4"), false;
  return true;
}

// One subcommand's effect; false when it refused its line.
bool OnKeyword(PbdeOptions& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBlock: mPutLine("No blocking in PBDES"); return true;
    case kReps:
    case kReplicates: s.replicates = ARGINT(1, WORK); return !Failed();
    case kCenter: s.centre = ARGINT(1, WORK); return !Failed();
    case kLevels: return mReadTwoLevelLevels(s.levels, WORK);
    case kRandomize: s.randomBase = mArgCount() == 0 ? -1.0 : ARGINT(1, WORK); return !Failed();
    case kMatrix: s.storeColumns = mArgRefs(); return true;
    case kTerms: mPutLine("Subcommand not implemented"); return true;
    case kOrders:
      s.stdOrderColumn = mArgRef(1);
      s.runOrderColumn = mArgRef(2);
      return true;
    case kCentrePoints: s.centreColumn = mArgRef(1); return true;
    default: return true;  // FORMAT
  }
}

// The subcommand lines; false when the command is not to be carried out. A
// refused line typed in the Session window may be typed again; elsewhere the rest
// of the list is dropped and the error stays, so the command counts as failed.
bool ReadSubcommands(PbdeOptions& s, WorkArea& WORK) {
  const auto handler = [&s, &WORK](INT4 keyword) {
    if (OnKeyword(s, keyword, WORK)) return SubcommandVerdict::kAccepted;
    if (mTypedAtTerminal()) return SubcommandVerdict::kRetype;  // on any line, the list's last one too
    mSkipSubcmnds();  // the rest of a list that goes on
    return SubcommandVerdict::kStop;
  };
  return mReadSubcommands(kKeywords, kPatterns, 11, handler, WORK, SubcommandPreset::kDesign) == SubcommandEnd::kDone;
}

void PrintMatrix(const DesignArray& d, INT4 factors) {
  const INT4 width = mOutputLine().OutputWidth;
  for (INT4 first = 1; first <= factors;) {
    INT4 last = first;
    while (last < factors && 5 + 3 * (last - first + 2) <= width) ++last;
    OUTLINE();
    mPutText("  Run");
    for (INT4 f = first; f <= last; ++f) {
      OUTSKIP(2);
      OUTCHAR(FactorLetter(f));
    }
    OUTLINE();
    for (INT4 i = 1; i <= d.rows; ++i) {
      OUTINT(i, 5);
      for (INT4 f = first; f <= last; ++f) {
        const INT4 v = d.at(i, f);
        mPutText(v > 0 ? "  +" : v < 0 ? "  -" : "  0");
      }
      OUTLINE();
    }
    first = last + 1;
  }
  OUTLINE();
}

void PBDESUMM(const PbdeOptions& s, const DesignArray& d, INT4 centre) {
  OUTPAGE(d.rows + 9);
  mPutDesignSummaryHead("Plackett-Burman Design");
  mPutText("Factors:");
  OUTINT(s.factors, 4);
  OUTSKIP(4);
  mPutText("Replicates:      ");
  OUTINT(s.replicates, 6);
  OUTSKIP(4);
  mPutText("Design:");
  OUTINT(s.runs, 4);
  OUTLINE();
  mPutText("Runs:");
  OUTINT(d.rows, 7);
  OUTSKIP(4);
  mPutText("Center pts (total):");
  OUTINT(centre, 4);
  OUTLINE();
  OUTLINE();
  mPutText("Data Matrix");
  if (s.randomBase != 0.0) mPutText(" (randomized)");
  OUTLINE();
  PrintMatrix(d, s.factors);
}

}  // namespace

std::unique_ptr<CommandOptions> PBDEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<PbdeOptions>();
  PbdeOptions& s = *options;
  if (!ReadArguments(s, WORK)) return nullptr;
  if (mSubcommandsFollow() && !ReadSubcommands(s, WORK)) return nullptr;
  if (Failed()) return nullptr;
  return options;
}

void PBDEEXEC(WorkArea& WORK, CommandOptions& options) {
  PbdeOptions& s = mOptionsOf<PbdeOptions>(options);
  SHOWSESS();
  if (s.centre > 0 && mAllFactorsCategorical(s.levels, s.factors)) s.centre = 0;
  const INT4 Q = mCountTextLevels(s.levels) / 2;
  // The centre rows 2^Q x CENTER, counted in 64 bits: Q may reach 47.
  const std::int64_t base = std::int64_t{s.runs} * s.replicates;
  std::int64_t centre = 0;
  if (s.centre > 0) centre = Q >= 31 ? kMostRuns + 1 : (std::int64_t{1} << Q) * s.centre;
  if (base + centre > kMostRuns) return mPutError("Maximum number of runs = 1000.");
  if (!s.levels.empty() && static_cast<INT4>(s.levels.size()) != 2 * s.factors) return mPutError("Wrong number of LEVELS");
  const INT4 R = static_cast<INT4>(base + centre), K = s.runs - 1;
  WRKCHK((R * K + 1) / 2 + 3 * R + 4, WORK);
  if (Failed()) return;
  std::vector<INT4> cells;
  if (!mReadPlackettBurmanCatalogue(s.runs, cells)) return;
  DesignArray d(R, K);
  for (INT4 j = 1; j <= K; ++j)
    for (INT4 i = 1; i <= s.runs; ++i) d.at(i, j) = cells[static_cast<size_t>(j - 1) * static_cast<size_t>(s.runs) + static_cast<size_t>(i - 1)];
  if (s.replicates > 1) DSGREPL(0, s.replicates, s.runs, d);
  if (centre > 0) DSGCENT(0, s.levels, Q, static_cast<INT4>(centre), d);
  std::vector<INT4> order;
  if (s.randomBase != 0.0) DSGRAND(s.randomBase, 0, d, order);
  PUTTITLE();
  PBDESUMM(s, d, static_cast<INT4>(centre));
  if (!s.storeColumns.empty()) DSGXMAT(d, s.storeColumns, s.levels, 0, s.factors, WORK);
  if (Failed()) return;
  if (s.stdOrderColumn > 0) DSGORDER(s.stdOrderColumn, s.runOrderColumn, order, R, s.randomBase, WORK);
  if (Failed()) return;
  if (mDOETakeStoreDesignFlag()) ONESCOL(WORK);
  if (Failed()) return;
  if (s.centreColumn > 0) DSGCTPT(s.centreColumn, d, s.factors, s.levels, 0, WORK);
}
