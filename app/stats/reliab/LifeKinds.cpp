// The censoring kind of every pattern and the counts by kind (LTCENSKIND), with the
// positive-value checks of the exact and left-censored values.
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Gives each pattern of a response its censoring kind, then checks the values and sums the
// frequencies by kind. LTCENSKIND takes the kinds from the first source present: censoring
// columns, a time, a failure count, or start and end values through StartEndKinds; with none of
// them the kinds stay as they came. The sums are added to what r already holds, so its counts must
// start at zero. On an error the function reports it and returns false, leaving r partly filled.
bool StartEndKinds(LifeResponse& r) {
  for (size_t i = 0; i < r.kind.size(); ++i) {
    const double s = r.raw1[i], e = r.raw2[i];
    if (!mIsPresentValue(s)) {
      // The start is tested first, so a pattern with both values missing is also left censored.
      r.kind[i] = kCensLeft;
    } else if (!mIsPresentValue(e)) {
      r.kind[i] = kCensRight;
    } else if (std::fabs(e - s) <= 1e-12 * std::fabs(s) + 1e-52) {
      // Equality is relative, with a tiny absolute part so that a start of 0 still has a
      // tolerance: for a start of 100, ends within about 1e-10 count as equal.
      r.kind[i] = kCensExact;
    } else if (e > s) {
      r.kind[i] = kCensInterval;
    } else {
      return mPutError("End values must be > = start values."), false;
    }
  }
  return true;
}

}  // namespace

bool LTCENSKIND(const LifeTestOptions& s, INT4 distinct, LifeResponse& r) {
  const bool positive = s.nonparametricOnly == 0 && mLifeLogBase(s.distribution) != 0;
  const bool nonparametric = s.kaplanMeier == 1 || s.actuarial == 1 || s.turnbull == 1;
  if (!s.censColumns.empty()) {
    const bool censors = distinct == 2 || s.censValueGiven == 1;
    // On entry the kind holds the column's code, 0 for the censoring value. A column with one
    // distinct value and no stated censoring value censors nothing.
    for (INT4& k : r.kind) k = k == 0 && censors ? kCensRight : kCensExact;
  } else if (!s.timeCensoring.empty()) {
    const double c = s.timeCensoring[0];
    if (positive && c <= 0.0) return mPutError("Time censor value must be > 0 for this distribution."), false;
    // A value equal to the limit is censored: with c = 100, 99.9 is exact and 100 is right
    // censored.
    for (size_t i = 0; i < r.kind.size(); ++i) r.kind[i] = r.raw1[i] < c ? kCensExact : kCensRight;
  } else if (!s.failureCensoring.empty()) {
    const double limit = s.failureCensoring[0];
    double cumulative = 0.0;
    for (size_t i = 0; i < r.kind.size(); ++i) {
      // The sum includes the pattern itself and runs in pattern order, so that order decides the
      // result. With a limit of 5 and frequencies 2, 2, 2 the sums 2 and 4 are exact and 6 is
      // censored.
      cumulative += r.freq[i];
      r.kind[i] = cumulative < limit ? kCensExact : kCensRight;
    }
  } else if (s.startEndForm == 1) {
    if (!StartEndKinds(r)) return false;
  }
  for (size_t i = 0; i < r.kind.size(); ++i) {  // POSDATACHK
    // A left-censored pattern has no start value, so its end value is checked instead.
    const double v = r.kind[i] == kCensLeft ? r.raw2[i] : r.raw1[i];
    if (positive && (r.kind[i] == kCensExact || r.kind[i] == kCensLeft) && v <= 1e-52) {
      mPutForcedLine("* ERROR * Uncensored and left censored values must be > 0");
      mPutForcedLine("          for this distribution.");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
    if (nonparametric && v < 0.0)
      return mPutError("Data must be >= 0 for nonparametric analysis."), false;  // NPDATACHK
    const double w = r.freq[i];
    switch (r.kind[i]) {
      case kCensExact: r.failures += w, ++r.exactPatterns; break;
      case kCensLeft: r.left += w; break;
      case kCensRight: r.right += w; break;
      default: r.interval += w; break;
    }
  }
  r.total = r.failures + r.left + r.right + r.interval;
  // A response with no frequency at all gets 0 rather than a division by zero.
  r.censoredFraction = r.total > 0.0 ? (r.left + r.right + r.interval) / r.total : 0.0;
  return true;
}
