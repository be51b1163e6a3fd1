// FACT's argument reader (FACTPARSE): the columns of the command line and the 24
// subcommands into the factor-analysis options, and its execution entry (FACTEXEC),
// which hands them to the run (stats/multivar/steps/FactorOptions.h).
#include <memory>

#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/FactorOptions.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Each keyword takes exactly four characters, ML being padded with two blanks. A keyword's place
// in this string also selects its entry in kPatterns and its value in Keyword.
constexpr char kKeywords[] =
    "COVAML  VMAXQMAXEMAXROTMNFACCORRLOADCOEFSCORRESISORTOMAXTOLEINLOBRIEMAXIEIGEPRIOCONVGSCRGSCOGLOA";
constexpr INT4 kPatterns[] = {130,  0,    0,    0,    0,    1130, 1116, 130,  1920, 1920, 1920, 1130,
                              112,  1112, 1213, 1920, 1115, 1116, 2250, 1120, 1113, 0,    0,    0};
constexpr INT4 kKeywordCount = 24;
// The terminating zero is taken off, leaving 24 * 4 = 96 characters. These checks catch a missing
// entry but not a wrong order.
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

// Counted from 1 in the order of kKeywords; a keyword inserted in one list must go to the same
// place in the others.
enum Keyword {
  kCova = 1, kMl, kVmax, kQmax, kEmax, kRotm, kNfac, kCorr, kLoad, kCoef, kScor, kResi, kSort, kOmax, kTole, kInlo,
  kBrie, kMaxi, kEige, kPrio, kConv, kGscr, kGsco, kGloa
};

std::vector<INT4> Columns() { return mArgRefs(); }

// One of the four refusals: its forced lines, from a file the line that says the
// rest is ignored, and message 0 with severity 4.
void Refuse(std::initializer_list<const char*> lines) {
  for (const char* line : lines) mPutForcedLine(line);
  if (!subc::FromKeyboard()) mPutForcedLine("          Remaining subcommands ignored");
  REPERR(msg::kUnnumbered, sev::kSevere);
}

void RefuseMaximumLikelihood() {
  Refuse({"* ERROR * Maximum likelihood analysis is done only", "          from correlation matrix"});
}

// Stores one subcommand in the options. Subcommands are handled as they are read, so the checks
// between them see only what came before, and a later one overwrites an earlier one that sets the
// same field. After a refusal the options may be partly changed, but FACTPARSE then returns none.
void Apply(FactorOptions& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kCova:
      if (o.method == 4) return RefuseMaximumLikelihood();
      o.matrixType = 2;
      if (mArgCount() == 1) o.inputMatrix = mArgRef(1);
      break;
    case kMl:
      // The same conflict is tested under COVA, so it is refused whichever of the two comes first.
      if (o.matrixType == 2) return RefuseMaximumLikelihood();
      o.method = 4;
      if (!o.inputLoadings.empty()) mPutLine("* NOTE * No factor extraction with INLOAD");
      break;
    case kVmax: o.rotation = 1, o.gamma = 1.0; break;
    case kQmax: o.rotation = 2, o.gamma = 0.0; break;
    case kEmax: o.rotation = 3; break;
    case kRotm: o.rotationMatrix = mArgRef(1); break;
    case kNfac: {
      const INT4 m = ARGINT(1, WORK);
      if (Failed()) return;
      // Without columns on the command line p is 0 and there is nothing to compare with here, so
      // the number is taken as given.
      if (o.p >= 1 && m > o.p) {
        o.m = 0;
        return Refuse({"* ERROR * Too many factors"});
      }
      o.m = m;
      break;
    }
    case kCorr:
      // Replaces an earlier COVA, after which ML is accepted again.
      o.matrixType = 1;
      if (mArgCount() == 1) o.inputMatrix = mArgRef(1);
      break;
    case kLoad: o.loadings = Columns(); break;
    case kCoef: o.coef = Columns(); break;
    case kScor: o.scores = Columns(); break;
    case kResi: o.residualMatrix = mArgRef(1); break;
    case kSort: o.sortThreshold = mArgCount() == 1 ? ARGREAL(1, WORK) : 0.0; break;
    case kOmax: {
      const double gamma = ARGREAL(1, WORK);
      if (Failed()) return;
      o.rotation = 4;
      if (gamma > 1.0) {
        o.gamma = -1.0;
        return Refuse({"* ERROR * Maximum value of gamma is 1.0"});
      }
      o.gamma = gamma;
      break;
    }
    case kTole:
      o.collinear = ARGREAL(1, WORK);
      if (mArgCount() == 2) o.constant = ARGREAL(2, WORK);
      break;
    case kInlo:
      // Looks for earlier choices that concern extraction. They are only reported, not reset here.
      // An iteration limit counts when it differs from 25, so MAXI 25 brings no note.
      if (o.method == 4 || o.m != 0 || o.matrixType == 2 || o.inputMatrix != 0 || o.iterationLimit != 25) {
        mPutLine("* NOTE * No factor extraction with INLOAD");
        mPutLine("         Some previous subcommands ignored");
      }
      o.inputLoadings = Columns();
      break;
    case kBrie: {
      const INT4 level = ARGINT(1, WORK);
      if (Failed()) return;
      if (level >= 4) {
        mPutLine("* NOTE * The largest legal BRIEF value is 3");
        mPutLine("         Your input is changed to default 2");
        // A level above the range becomes 2, not the nearest legal value 3.
        o.brief = 2;
      } else {
        o.brief = level;
        if (level == 0) mParsedCommand().TitleNumber = 0;
      }
      break;
    }
    case kMaxi: o.iterationLimit = ARGINT(1, WORK); break;
    case kEige:
      if (mArgKind(1) != VT_COL || mArgKind(2) != VT_MAT) return Refuse({"* ERROR * Illegal argument"});
      o.eigenColumn = mArgRef(1);
      o.eigenMatrix = mArgRef(2);
      break;
    case kPrio: o.priorColumn = mArgRef(1); break;
    case kConv: {
      const double bound = ARGREAL(1, WORK);
      if (Failed()) return;
      if (bound >= 1.0) return REPERK(msg::kArgumentTooLarge, sev::kSevere);
      o.bound = bound;
      break;
    }
    case kGscr: o.scree = true; break;
    case kGsco: o.scorePlot = true; break;
    case kGloa: o.loadingPlot = true; break;
    default: break;
  }
}

}  // namespace

std::unique_ptr<CommandOptions> FACTPARSE(WorkArea& WORK) {
  auto options = std::make_unique<FactorOptions>();
  FactorOptions& o = *options;
  mErrorState().ERMODE = 3;
  FACTDEF(o);
  const bool more = subc::LastChar() == ';';
  // A line without columns is accepted only when a semicolon announces subcommands, which can name
  // an input matrix instead.
  if (mArgCount() == 0 && !more) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return nullptr;
  }
  if (mArgCount() == 1) {
    mPutError("Need at least two variables");
    return nullptr;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return nullptr;
    }
  o.variables = Columns();
  // The columns and their number must be stored before the subcommands are read: from then on the
  // argument routines answer for the current subcommand, and NFAC compares its value with p.
  o.p = mArgCount();
  if (!more) return options;
  bool keywordFailed = false;  // a keyword's error from a file ended the list
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&](INT4 keyword) {
        Apply(o, keyword, WORK);
        // Set anew for each keyword, so after the loop it tells about the last one handled. The
        // verdict stays kAccepted even after an error, which is picked up through Failed().
        keywordFailed = Failed() && !mTypedAtTerminal();
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kStatistics);
  // No keyword of these lists reads its own lines: the failed line was the last read.
  if (keywordFailed && subc::LastChar() == '.') {
    mPutForcedLine("* ERROR * Completion of computation is impossible");
    RESERR();
  }
  // An unfinished subcommand list or a recorded error discards the options, so the caller gets
  // either a complete set or a null pointer.
  if (end != SubcommandEnd::kDone || Failed()) return nullptr;
  return options;
}

// The options must be the FactorOptions that FACTPARSE created, since they arrive as the base type
// and are taken back to that type here.
void FACTEXEC(WorkArea& WORK, CommandOptions& options) { FACTRUN(mOptionsOf<FactorOptions>(options), WORK); }
