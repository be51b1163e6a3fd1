// PROB's argument reader: the model line (one or two response columns = the
// stress and at most one factor), the fourteen subcommands shared with the
// logistic regressions, its own 32 and the group after STRE.
#include <memory>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "stats/reliab/LifeArguments.h"
#include "stats/reliab/ProbitOptions.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Turns a PROB command and its subcommands into a ProbitOptions, or into null when reading fails
// or is given up. PROBITPARSE has LOGLINE read the model line, then mReadSubcommands matches each
// subcommand against the keyword table and calls back with its 1-based position. Positions up to
// 14 go to the logistic reader, except 13, and the later ones to OwnSubcommand, where STRE can
// open a nested group read by StressGroup. The tables and the case numbers rest on one keyword
// order, so inserting a keyword shifts everything after it.
constexpr char kKeywords[] =
    "FREQFACTREFESTEPITERSTARCTOLTOLEBRIECOEFSECOEPROVCCOLOGL"
    "NORMLGNELGNTLOGILLOGWEIBEXTVPRESDRESST  SF  FT  HOSMSETCOPTCNAPPPTILSTRECONFPERCSEPECLPEPPERPPLOSPLOCPLO"
    "CI  PPEAPDEVNATRSENAPRTG";
// Parallel to kKeywords: the 27th entry, 1115, belongs to HOSM, which arrives as case 27.
constexpr INT4 kPatterns[] = {1120,  11920, 11958, 0,     1115,  1120,  2211,  1213,  1115,  11120, 11120, 11220,
                              11130, 11117, 0,     0,     0,     0,     0,     0,     0,     11120, 11120, 0,
                              0,     0,     1115,  1111,  0,     0,     1963,  1961,  1113,  11920, 11920, 12920,
                              11120, 0,     0,     0,     0,     0,     0,     11117, 11117, 0};
constexpr INT4 kCount = 46;
// Each keyword fills four characters, short ones such as ST padded with blanks; the subtracted 1
// is the terminating null, leaving 184 = 4 * 46.
static_assert(sizeof kKeywords - 1 == 4 * kCount);
static_assert(std::size(kPatterns) == kCount);

constexpr char kStressKeywords[] = "SURVCLSUSSTR";
constexpr INT4 kStressPatterns[] = {11920, 12920, 11120};

// The shared subcommands' positions in the logistic keyword table (VCCO is read
// here: the logistic XPWX stores another matrix).
constexpr INT4 kSharedPosition[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 14};

// One variable kept from a storage list.
INT4 Single() {
  std::vector<INT4> v;
  ARGSTORE(v);
  // 0 stands for no column; variables after the first are dropped.
  return v.empty() ? 0 : v[0];
}

bool StressGroup(ProbitOptions& s, INT4& endFlag, WorkArea& WORK) {
  return mLifeGroupRead(mReadSubcommands(kStressKeywords, kStressPatterns, 3, [&s](INT4 code) {
    switch (code) {
      case 1: ARGSTORE(s.survColumns); break;
      case 2: ARGSTORE(s.clsuColumns); break;
      default:
        if (code != 3) mLifeProbitAssert("199950");
        s.sstrColumn = Single();
    }
    return mLifeLineTaken();
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
}

// The distributions NORM ... EXTV: life-distribution code, link and transform.
struct ProbitDistribution {
  INT4 code, link, transform;
};
// Indexed by position minus 15, so the rows must follow the keyword order: LOGI is 18 and takes
// row 3, {4, 1, 0}.
constexpr ProbitDistribution kDistributions[] = {{1, 2, 0}, {2, 2, 2}, {3, 2, 1}, {4, 1, 0},
                                                 {5, 1, 2}, {6, 3, 2}, {7, 3, 0}};

bool OwnSubcommand(ProbitOptions& s, INT4 k, INT4& endFlag, WorkArea& WORK) {
  if (k >= 15 && k <= 21) {
    const ProbitDistribution& d = kDistributions[k - 15];
    // The three values change together, so a later distribution subcommand fully replaces an
    // earlier one.
    s.distribution = d.code, s.link = d.link, s.transform = d.transform;
    return true;
  }
  switch (k) {
    case 22: s.presColumn = Single(); break;
    case 23: s.dresColumn = Single(); break;
    case 24:
    case 25:
    // Maps ST, SF and FT to 1, 2 and 3.
    case 26: LOGRESPF(s, k - 23); break;
    case 27: {
      const INT4 groups = ARGINT(1, WORK);
      // Leaves before the range test, so an argument that could not be read does not also draw the
      // range message.
      if (Failed()) break;
      if (groups <= 2) {
        mPutError("The number of groups must be greater than 2.");
        break;
      }
      s.hlGroups = groups;
      break;
    }
    case 28: {
      const double c = ARGREAL(1, WORK);
      if (Failed()) break;
      // Written as a negated range so that a NaN is rejected too; 0 is accepted and 1 is not.
      if (!(c >= 0.0 && c < 1.0)) {
        mPutError("Specify natural response rate >= 0 and < 1.");
        break;
      }
      s.naturalValue = c, s.naturalFixed = 1;
      break;
    }
    case 29: s.naturalEstimated = 1; break;
    case 30: s.normalApprox = 1; break;
    case 31: mLifePercents(s.percents, WORK); break;
    case 32:
      // A set endFlag means the STRE line itself closed the command, so no group can follow and
      // none is read.
      if (!ARGVALS(s.stresses, WORK) || endFlag != 0) return true;
      return StressGroup(s, endFlag, WORK);
    case 33: mLifeConfidence(s.confLevel, s.confZ, WORK); break;
    case 34: ARGSTORE(s.percColumns); break;
    case 35: ARGSTORE(s.sepeColumns); break;
    case 36: ARGSTORE(s.clpeColumns); break;
    case 37: s.pperColumn = Single(); break;
    case 38: s.probPlot = 1; break;
    case 39: s.survPlot = 1; break;
    case 40: s.cumPlot = 1; break;
    case 41: s.plotCI = 1; break;
    case 42: s.pearsonPlot = 1; break;
    case 43: s.deviancePlot = 1; break;
    case 44: s.natrConstant = Single(); break;
    case 45: s.senaConstant = Single(); break;
    case 46: s.printPoints = 1; break;
    default: mLifeProbitAssert("013150");
  }
  return true;
}

}  // namespace

std::unique_ptr<CommandOptions> PROBITPARSE(WorkArea& WORK) {
  if (Failed()) return nullptr;
  auto options = std::make_unique<ProbitOptions>();
  ProbitOptions& s = *options;
  bool more = false;
  if (!LOGLINE(1, s, more, WORK)) return nullptr;
  // PROBITDEF: the probit flag and the normal distribution.
  s.probitMode = 1;
  // The same link as the NORM row of kDistributions; a distribution subcommand overwrites it.
  s.link = 2;
  if (!more) return options;

  bool givenUp = false;  // in a group
  const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, kCount, [&](INT4 k) {
    // Taken before the handlers run, since the STRE group reads further lines; OwnSubcommand gets
    // it by reference.
    INT4 endFlag = subc::LastChar() == '.' ? 1 : 0;
    bool kept = true;
    // Has to come before the shared branch, because the entry for 13 in kSharedPosition is only a
    // 0 placeholder.
    if (k == 13) s.vcMatrix = Single();
    else if (k <= 14) LOGSUBC(s, kSharedPosition[k - 1], WORK);
    else kept = OwnSubcommand(s, k, endFlag, WORK);
    // A refusal counts as giving up only when no error has been recorded.
    givenUp = !kept && mErrorCount() == 0;
    return mLifeKeywordTaken(kept, endFlag);
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true});
  // Handlers that report a bad value still return true, so the error count is what discards the
  // half-filled options here.
  if (givenUp || end == SubcommandEnd::kAbandoned || mErrorCount() > 0) return nullptr;
  return options;
}
