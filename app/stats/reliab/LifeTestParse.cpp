// LTES's and LTAB's argument reader: the command line, the 51 and 36 subcommands
// and the second-level groups after PPLO, TIME and the nonparametric methods.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/NormalQuantile.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/ModelLineSeam.h"
#include "stats/reliab/LifeArguments.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// LTES's keywords; LTAB has the first 31 and then its own five.
constexpr char kLtesKeywords[] =
    "FREQSTEPITERSTARCTOLBRIEPARASEPACLPAVCPALOGLNORMLGNELGNTLOGILLOGWEIBEXTVEXPOTIMEPTILPERCSEPECLPECONFCI  "
    "NOPAPPERSPLOHPLOBY  INTBINTECENSUPTIUPFAKM  CVALPPLOPMETSHOWPCOOSPCOHPCONOPLDISTFMETSETSPRTGNRDKSCVA";
// Entry k-1 belongs to the four characters of kLtesKeywords from position 4(k-1). That 1-based k
// is the code LTCOMSUB and LtesOnly switch on, so a keyword inserted in the middle shifts the case
// labels after it.
constexpr INT4 kLtesPatterns[] = {
    1920,  0,     1115,  1920, 2213, 1115, 11920, 11920, 12920, 11930, 11917, 0,     0,     0,     0,     0,    0,
    0,     0,     1961,  1963, 11920, 11920, 12920, 1113, 0,     0,     11120, 0,     0,     -4,    2213,  1962, 11920,
    1111,  1116,  0,     11118, 0,   1115, 1116,  12920, 12920, 12920, 0,     1116,  1115,  1913,  0,     1111,  1115};
constexpr INT4 kLtesCount = 51;
// Keywords are blank-padded to four characters, and the 1 is the string's terminator. The
// assertions prove the two lengths only; a pair swapped in one table but not the other still
// compiles.
static_assert(sizeof kLtesKeywords - 1 == 4 * kLtesCount);
static_assert(sizeof kLtesPatterns / sizeof kLtesPatterns[0] == kLtesCount);

// The first 31 keywords must keep the order of kLtesKeywords, because LifeParse sends codes up to
// 31 of both commands to LTCOMSUB.
constexpr char kLtabKeywords[] =
    "FREQSTEPITERSTARCTOLBRIEPARASEPACLPAVCPALOGLNORMLGNELGNTLOGILLOGWEIBEXTVEXPOTIMEPTILPERCSEPECLPECONFCI  "
    "NOPAPPERSPLOHPLOBY  TURNACTUPPLOSETSPRTG";
constexpr INT4 kLtabPatterns[] = {1920,  0,     1115, 1920, 2213,  1115, 11920, 11920, 11920, 11930, 11917, 0,
                                  0,     0,     0,    0,    0,     0,    0,     1961,  1963,  11920, 11920, 12920,
                                  1113,  0,     0,    11120, 0,    0,    -4,    0,     0,     0,     1913,  0};
constexpr INT4 kLtabCount = 36;
static_assert(sizeof kLtabKeywords - 1 == 4 * kLtabCount);
static_assert(sizeof kLtabPatterns / sizeof kLtabPatterns[0] == kLtabCount);

// The order carries meaning in PploGroup: codes 1 to 3 become the plot method, 4 to 6 the tie
// rule, and 7 selects the fit method.
constexpr char kPploKeywords[] = "MKM KM  HJ  ALLPAVEPMAXPRREG";
constexpr INT4 kPploPatterns[] = {0, 0, 0, 0, 0, 0, 0};
constexpr char kLtabPploKeywords[] = "TURNACTURREG";
constexpr INT4 kLtabPploPatterns[] = {0, 0, 0};
constexpr char kTimeKeywords[] = "SURVCLSUSTIM";
constexpr INT4 kTimePatterns[] = {11920, 12920, 11120};
constexpr char kNpKeywords[] = "SURVSTIMSESUCLSUHAZAHTIM";
constexpr INT4 kNpPatterns[] = {11920, 11920, 11920, 12920, 11920, 11920};

// INTB's endpoints 0, W, 2W, ... up to the first at or above U; the count
// trunc(U/W + 3) is formed in 64 bits and a count the work area cannot hold is
// refused.
void IntervalEnds(LifeTestOptions& s, WorkArea& WORK) {
  const double u = ARGREAL(1, WORK), w = ARGREAL(2, WORK);
  // This is an upper bound on the number of endpoints, not the count itself. For U = 10 and W = 3
  // it is floor(6.33) = 6, while the loop stops after five: 0, 3, 6, 9, 12.
  const double room = std::floor(u / w + 3.0);
  // The negated comparison also refuses an infinite or NaN quotient, as a width of 0 gives, before
  // the cast to an integer below.
  if (!(room < 1e8)) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return;
  }
  s.intervalEnds.clear();
  for (long long i = 0; i < static_cast<long long>(room); ++i) {
    // Each endpoint is a product, not a running sum, so rounding errors do not build up along the
    // list.
    const double e = static_cast<double>(i) * w;
    s.intervalEnds.push_back(e);
    // The relative slack accepts an endpoint that rounding left just below U; without it one more
    // interval would be added past U.
    if (e >= u * (1.0 - 1e-12)) break;
  }
  // The nonparametric methods exclude each other, so the one given last wins; KM resets the
  // actuarial flag in the same way.
  s.actuarial = 1, s.kaplanMeier = 0;
}

void ExplicitEnds(LifeTestOptions& s, WorkArea& WORK) {
  std::vector<double> v;
  if (!ARGVALS(v, WORK)) return;
  // Negative values are refused in the loop, so lo stays 0 and the tolerance below depends on the
  // largest endpoint alone.
  double lo = 0.0, hi = 0.0;
  for (double x : v) {
    if (x < 0.0) {
      mPutError("All Endpoints must be >= 0");
      return;
    }
    lo = std::fmin(lo, x), hi = std::fmax(hi, x);
  }
  // An absolute part added to the relative test. With a largest endpoint of 1000 it is 1e-11, so a
  // value near 10 counts as repeated within 1e-11 + 1e-11 = 2e-11.
  const double tol = std::fmax(std::fabs(lo), std::fabs(hi)) * 1e-12 * 0.01;  // ENDPTTOL
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if (std::fabs(v[i] - v[j]) <= 1e-12 * std::fabs(v[i]) + tol) {
        mPutError("Duplicated endpoint.");
        return;
      }
  // Stored only after all checks have passed, and in the order typed: nothing here sorts the
  // endpoints.
  s.intervalEnds = v;
  s.actuarial = 1, s.kaplanMeier = 0;
}

bool NpStorageGroup(LifeTestOptions& s, INT4& endFlag, WorkArea& WORK) {
  // The group of a later method replaces the whole storage request of an earlier one, including
  // lists the new group does not mention.
  s.npSurv.clear(), s.npTimes.clear(), s.npSurvSE.clear(), s.npSurvCI.clear(), s.npHazard.clear();
  s.npHazardTimes.clear();
  return mLifeGroupRead(mReadSubcommands(kNpKeywords, kNpPatterns, 6, [&s](INT4 code) {
    // The order must match kNpKeywords, since the list is picked by code - 1: HAZA is code 5 and
    // fills npHazard.
    std::vector<INT4>* lists[] = {&s.npSurv, &s.npTimes, &s.npSurvSE, &s.npSurvCI, &s.npHazard, &s.npHazardTimes};
    // The test relies on LtabOnly setting turnbull before it calls this group; set afterwards, the
    // hazard keywords would be accepted.
    if ((code == 5 || code == 6) && s.turnbull == 1) mPutError("Hazard estimates are not available for this method");
    else if (code >= 1 && code <= 6) ARGSTORE(*lists[code - 1]);
    else mLifeTestAssert("048769");
    return mLifeLineTaken();
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
}

bool TimeGroup(LifeTestOptions& s, INT4& endFlag, WorkArea& WORK) {
  // A second TIME group starts from nothing, so storage columns named after an earlier TIME do not
  // survive it.
  s.storeSurvProb.clear(), s.storeSurvCI.clear(), s.storeSurvTimesCol = 0;
  return mLifeGroupRead(mReadSubcommands(kTimeKeywords, kTimePatterns, 3, [&s](INT4 code) {
    if (code == 1) ARGSTORE(s.storeSurvProb);
    else if (code == 2) ARGSTORE(s.storeSurvCI);
    else if (code == 3) s.storeSurvTimesCol = mArgRef(1);
    else mLifeTestAssert("048767");
    return mLifeLineTaken();
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
}

bool PploGroup(LifeTestOptions& s, INT4& endFlag, WorkArea& WORK) {
  s.probabilityPlot = 1;
  // An earlier choice of fit method is dropped here, so for LTES an FMET given before PPLO has no
  // effect and one given after it stands.
  s.fitMethod = 0;
  // "PPLO." ends the list: no line of its group follows.
  const bool group = endFlag == 0 && mErrorCount() == 0;
  if (s.startEndForm == 1) {
    // LTAB's plot method starts at 1, the code of TURN in kLtabPploKeywords, and stays there
    // unless the group names ACTU.
    s.plotMethod = 1;
    if (!group) return true;
    return mLifeGroupRead(mReadSubcommands(kLtabPploKeywords, kLtabPploPatterns, 3, [&s](INT4 code) {
      if (code <= 2) s.plotMethod = code;
      else s.fitMethod = 1;
      return mLifeLineTaken();
    }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
  }
  // These defaults overwrite PMET and SHOW values given before PPLO; the order of the subcommands
  // therefore matters.
  s.plotMethod = 0, s.tiedPoints = 1;
  if (!group) return true;
  return mLifeGroupRead(mReadSubcommands(kPploKeywords, kPploPatterns, 7, [&s](INT4 code) {
    // The tie keywords follow the three methods, so AVEP, code 5, gives tiedPoints 2, the same
    // rule as SHOW 2.
    if (code <= 3) s.plotMethod = code;
    else if (code <= 6) s.tiedPoints = code - 3;
    else s.fitMethod = 1;
    return mLifeLineTaken();
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
}

// LTCOMSUB: codes 4 to 34 (keyword 1 to 31) of both commands.
bool LTCOMSUB(LifeTestOptions& s, INT4 k, INT4& endFlag, WorkArea& WORK) {
  // The result is false only when the TIME group returns false. A refused argument still returns
  // true and is noticed through the error count, which LifeParse tests at the end.
  switch (k) {
    case 1: ARGSTORE(s.freqColumns); break;
    case 2: s.showSteps = 1; break;
    case 3: s.maxIterations = ARGINT(1, WORK); break;
    case 4:
      for (INT4 c : ArgVariables())
        if (mFGetRCMissingCt(VT_COL, c, 0) > 0) REPERK(msg::kImproperMissingData, sev::kSevere);
      // The columns are kept only when the error count is still 0, so a column with missing values
      // leaves the starting values unset.
      if (mErrorCount() == 0) ARGSTORE(s.startColumns);
      break;
    case 5: s.tolerance1 = ARGREAL(1, WORK), s.tolerance2 = ARGREAL(2, WORK); break;
    case 6: {
      const INT4 b = ARGINT(1, WORK);
      if (b > 3) mPutError("Specify a BRIEF level <= 3.");
      else s.brief = b;
      break;
    }
    case 7: ARGSTORE(s.storeParams); break;
    case 8: ARGSTORE(s.storeParamSE); break;
    case 9: ARGSTORE(s.storeParamCI); break;
    case 10: ARGSTORE(s.storeVarCov); break;
    case 11: ARGSTORE(s.storeLogLik); break;
    // Keywords 12 to 19 give distributions 1 to 8: NORM gives 1, and WEIB, keyword 17, gives 6,
    // which is also the default in LifeTestOptions.
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: s.distribution = k - 11; break;
    case 20:
      if (ARGVALS(s.times, WORK)) s.timesGiven = 1;
      // A group can follow only if the line did not end the list and no error is recorded;
      // otherwise the reader would take lines that are not its own.
      if (mErrorCount() == 0 && endFlag == 0) return TimeGroup(s, endFlag, WORK);
      break;
    case 21: ARGPTIL(s, WORK); break;
    case 22: ARGSTORE(s.storePercentiles); break;
    case 23: ARGSTORE(s.storePercentileSE); break;
    case 24: ARGSTORE(s.storePercentileCI); break;
    case 25: ARGCONF(s, WORK); break;
    case 26: s.confBands = 1; break;
    case 27: s.nonparametricOnly = 1; break;
    case 28: s.storePlotPosCol = mArgRef(1); break;
    case 29: s.survivalPlot = 1; break;
    case 30: s.hazardPlot = 1; break;
    case 31:
      // The count is tested first, so mArgKind and mArgRef are asked only about an argument that
      // exists.
      if (mArgCount() != 1 || mArgKind(1) != VT_COL) mPutError("Specify one column.");
      else if (mFGetRCRowCt(VT_COL, mArgRef(1), 0) == 0) mPutError("No data in column.");
      else s.byColumn = mArgRef(1);
      break;
    default: mLifeTestAssert("021350");
  }
  return true;
}

// The keywords of LTES after the shared ones (35 to 54).
bool LtesOnly(LifeTestOptions& s, INT4 k, INT4& endFlag, WorkArea& WORK) {
  switch (k) {
    case 32: IntervalEnds(s, WORK); break;
    case 33: ExplicitEnds(s, WORK); break;
    // CENS, UPTI and UPFA are alternatives: each clears the other two, so at most one kind of
    // censoring is left and the last one given wins.
    case 34: ARGSTORE(s.censColumns), s.timeCensoring.clear(), s.failureCensoring.clear(); break;
    case 35: s.timeCensoring = {ARGREAL(1, WORK)}, s.censColumns.clear(), s.failureCensoring.clear(); break;
    case 36: s.failureCensoring = {ARGREAL(1, WORK)}, s.censColumns.clear(), s.timeCensoring.clear(); break;
    case 37: s.kaplanMeier = 1, s.actuarial = 0; break;
    // An SCVA with a value other than 1 makes later CVAL lines ignored, but it does not undo a
    // CVAL read before it.
    case 38: if (s.censValueAccepted == 1) ARGCVAL(s, WORK); break;
    case 39: return PploGroup(s, endFlag, WORK);
    case 40: s.plotMethod = ARGINT(1, WORK); break;
    case 41: {
      // The tie rules are 1 (all points), 2 (average) and 3 (maximum); the plotting
      // positions know no other.
      const INT4 rule = ARGINT(1, WORK);
      if (rule <= 3) s.tiedPoints = rule;
      else REPERR(msg::kArgumentTooLarge, sev::kSevere);
      break;
    }
    case 42: ARGSTORE(s.probPlotCoords), s.probabilityPlot = 1; break;
    case 43: ARGSTORE(s.survPlotCoords), s.survivalPlot = 1; break;
    case 44: ARGSTORE(s.hazPlotCoords), s.hazardPlot = 1; break;
    case 45: s.noPlots = 1; break;
    case 46: {
      const INT4 code = ARGINT(1, WORK);
      // DIST accepts one code more than the distribution keywords can reach, which stop at 8.
      if (code >= 1 && code <= 9) s.distribution = code;
      else REPERR(msg::kIllegalArgument, sev::kSevere);
      break;
    }
    case 47: {
      const INT4 m = ARGINT(1, WORK);
      if (m == 0 || m == 1) s.fitMethod = m;
      else REPERR(msg::kIllegalArgument, sev::kSevere);
      break;
    }
    case 48: s.fixedParams.clear(); for (INT4 i = 1; i <= mArgCount(); ++i) s.fixedParams.push_back(ARGREAL(i, WORK)); break;
    case 49: s.printPlotPoints = 1; break;
    case 50: s.censoredFraction = ARGREAL(1, WORK); break;
    case 51: s.censValueAccepted = ARGINT(1, WORK); break;
    default: mLifeTestAssert("021350");
  }
  // Only the three method keywords open a storage group. An endpoint list refused above has raised
  // the error count, so its group is not read.
  if (k == 33 || k == 32 || k == 37) {
    if (mErrorCount() == 0 && endFlag == 0) return NpStorageGroup(s, endFlag, WORK);
  }
  return true;
}

bool LtabOnly(LifeTestOptions& s, INT4 k, INT4& endFlag, WorkArea& WORK) {
  switch (k) {
    // The two methods leave the switch by break to reach the shared storage group below; the other
    // keywords return directly.
    case 32: s.turnbull = 1, s.actuarial = 0; break;
    case 33: s.actuarial = 1, s.turnbull = 0; break;
    case 34: return PploGroup(s, endFlag, WORK);
    case 35: s.fixedParams.clear(); for (INT4 i = 1; i <= mArgCount(); ++i) s.fixedParams.push_back(ARGREAL(i, WORK)); return true;
    case 36: s.printPlotPoints = 1; return true;
    default: mLifeTestAssert("051011"); return true;
  }
  if (mErrorCount() == 0 && endFlag == 0) return NpStorageGroup(s, endFlag, WORK);
  return true;
}

// Returns the filled record, owned by the caller, or null when the argument line, a subcommand or
// a group failed; a partly filled record is released on that path.
std::unique_ptr<CommandOptions> LifeParse(INT4 startEnd) {
  WorkArea& WORK = mWorkArea();
  auto options = std::make_unique<LifeTestOptions>();
  LifeTestOptions& s = *options;  // LTOPTDEF
  s.startEndForm = startEnd;
  s.brief = mOutputLine().BriefLevel;
  if (s.brief > 3) s.brief = 3;
  if (!MODELRD(s.responses, WORK)) return nullptr;
  // Without a closing semicolon no subcommands follow, and the record goes back with its defaults
  // and the columns just read.
  if (subc::LastChar() != ';') return options;
  const char* keywords = startEnd == 1 ? kLtabKeywords : kLtesKeywords;
  const INT4* patterns = startEnd == 1 ? kLtabPatterns : kLtesPatterns;
  const INT4 count = startEnd == 1 ? kLtabCount : kLtesCount;
  bool givenUp = false;  // in a group
  const SubcommandEnd end = mReadSubcommands(keywords, patterns, count, [&](INT4 k) {
    // Taken before the dispatch because the handlers use it to decide whether a group may follow.
    // It is passed by reference so that a group read can report back through it.
    INT4 endFlag = subc::LastChar() == '.' ? 1 : 0;
    const bool kept = k <= 31 ? LTCOMSUB(s, k, endFlag, WORK)
                              : (startEnd == 1 ? LtabOnly(s, k, endFlag, WORK) : LtesOnly(s, k, endFlag, WORK));
    // A handler that returns false with no error recorded has given up inside a group. The error
    // count would not show this, so it is remembered for the test after the loop.
    givenUp = !kept && mErrorCount() == 0;
    return mLifeKeywordTaken(kept, endFlag);
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true});
  if (givenUp || end == SubcommandEnd::kAbandoned || mErrorCount() > 0) return nullptr;
  return options;
}

}  // namespace

std::unique_ptr<CommandOptions> LTESTPARSE(WorkArea&) { return LifeParse(0); }
std::unique_ptr<CommandOptions> LTABPARSE(WorkArea&) { return LifeParse(1); }
