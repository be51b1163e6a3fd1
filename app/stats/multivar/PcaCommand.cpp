// PCA's argument reader (PCAPARSE): the columns of the command line and the
// subcommands NCOM, COVA, COEF, SCOR, GSCR and GSCO.
#include <memory>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/ArgumentChecks.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/PcaState.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {

// Builds the PcaOptions of one PCA command. PCAPARSE checks and stores the command line's columns,
// then lets Apply change the options for each subcommand read. NCOM, COEF and SCOR limit one
// another through the component count k, whichever comes first.
constexpr char kKeywords[] = "NCOMCOVACOEFSCORGSCRGSCO";
constexpr INT4 kPatterns[] = {1116, 0, 1920, 1920, 0, 0};
constexpr INT4 kKeywordCount = 6;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);

enum Keyword { kNcom = 1, kCova, kCoef, kScor, kGscr, kGsco };

std::vector<INT4> ColumnArguments() {
  return mArgRefs();
}

// COEF and SCOR: at most k columns.
void ReadList(std::vector<INT4>& list, INT4& order, INT4 given, const PcaOptions& s) {
  if (mArgCount() > s.k) {
    mPutError("Inconsistent with number of components");
    return;
  }
  list = ColumnArguments();
  // COEF and SCOR share this field, so the later accepted one decides its value.
  order = given;
}

void Apply(PcaOptions& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kNcom: {
      const INT4 j = ARGINT(1, WORK);
      if (Failed()) return;
      // Lists already read may not exceed the new count: after COEF with 4 columns, NCOM 3 is
      // refused. In the reverse order ReadList refuses the 4 columns.
      if (j < static_cast<INT4>(s.coef.size()) || j < static_cast<INT4>(s.scores.size()))
        mPutError("Inconsistent with COEF or SCORE");
      else if (j > s.p)
        mPutError("Inconsistent with PCA line");
      else
        s.k = j;
      break;
    }
    case kCova: s.kind = 2; break;
    case kCoef: ReadList(s.coef, s.storageOrder, 1, s); break;
    case kScor: ReadList(s.scores, s.storageOrder, 2, s); break;
    case kGscr: s.scree = true; break;
    case kGsco: s.scorePlot = true; break;
    default: break;
  }
}

}  // namespace

std::unique_ptr<CommandOptions> PCAPARSE(WorkArea& WORK) {
  auto options = std::make_unique<PcaOptions>();
  PcaOptions& s = *options;
  mErrorState().ERMODE = 3;
  if (mArgCount() < 2) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return nullptr;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return nullptr;
    }
  }
  // Taken before the subcommands are read, because mArgCount and mArgRefs then give the
  // subcommand's arguments. k starts at p, so without NCOM there are as many components as
  // columns.
  s.columns = ColumnArguments();
  s.p = mArgCount();
  s.k = s.p;
  if (subc::LastChar() != ';') return options;
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&](INT4 keyword) {
        Apply(s, keyword, WORK);
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kStatistics);
  // The handler accepts a keyword even when Apply recorded an error, so Failed() is tested besides
  // the reader's own result.
  if (end != SubcommandEnd::kDone || Failed()) return nullptr;
  return options;
}
