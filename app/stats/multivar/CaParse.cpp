// What the argument readers of CA and MCA share (see CaParse.h).
#include "stats/multivar/CaParse.h"

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns a command line and its subcommands into one set of options for two commands, which differ
// in the keyword cells and the callback they pass in. The line's argument count and kinds are
// checked before any subcommand is read. The small readers work on the current line and assign
// their result only once their checks have passed, so a refused subcommand leaves the option as it
// was. Errors travel through the recorded error state, not through return values.
constexpr INT4 kMostAxes = 30;

}  // namespace

std::vector<INT4> mCaColumns() {
  return mArgRefs();
}

std::unique_ptr<CommandOptions> mCaParse(INT4 fewest, const char* keywords, const INT4* patterns, INT4 count,
                                         const std::function<void(CaOptions&, INT4 keyword)>& apply,
                                         WorkArea& WORK) {
  auto options = std::make_unique<CaOptions>();
  CaOptions& o = *options;
  mErrorState().ERMODE = 3;
  if (mArgCount() < fewest) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return nullptr;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return nullptr;
    }
  o.inputs = mCaColumns();
  if (subc::LastChar() != ';') return options;
  bool keywordFailed = false;  // a keyword's error from a file ended the list
  bool tooMany = false;
  const SubcommandEnd end = mReadSubcommands(keywords, patterns, count,
                                             [&](INT4 keyword) {
                                               apply(o, keyword);
                                               // Set anew for each keyword, so it tells how the
                                               // last one ended. At the terminal it stays false
                                               // even after an error.
                                               keywordFailed = Failed() && !mTypedAtTerminal();
                                               return SubcommandVerdict::kAccepted;
                                             },
                                             WORK, SubcommandPreset::kStatistics, {}, {.pastLimit = [&tooMany] {
                                               REPERR(msg::kImpossible, sev::kSevere);
                                               tooMany = true;
                                             }});
  // The move is required: inside a conditional expression the named pointer would be copied, which
  // unique_ptr forbids.
  if (end == SubcommandEnd::kDone) return Failed() ? nullptr : std::move(options);
  if (keywordFailed) {
    // No keyword of these lists reads its own lines: the failed line was the last read.
    if (subc::LastChar() != '.') mSkipSubcmnds();
    REPERK(msg::kImpossible, sev::kSevere);
    RESERR();
  } else if (tooMany) {
    RESERR();
    REPERR(msg::kColumnExpected, sev::kSevere);
  }
  return nullptr;
}

void mCaNameColumn(INT4& column, INT4 message) {
  const INT4 c = mArgRef(1);
  if (mFGetRCTextWidth(VT_COL, c, 0) == 0) {
    REPERK(message, sev::kSevere);
    return;
  }
  column = c;
}

void mCaAxes(std::vector<INT4>& axes, const char* tooMany, WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count > kMostAxes) return mPutError(tooMany);
  // An empty list passes both checks and replaces the axes with nothing. With 31 numbers the limit
  // message wins, as it is tested first.
  if (count % 2 != 0) return mPutError("You must specify the axes in pairs");
  // Collected apart, so a bad third number leaves the former axes whole instead of half replaced.
  std::vector<INT4> numbers;
  for (INT4 i = 1; i <= count; ++i) {
    numbers.push_back(ARGINT(i, WORK));
    if (Failed()) return;
  }
  axes = numbers;
}
