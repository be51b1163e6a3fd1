// Reading and checking the parameters of a distribution subcommand (see
// DistributionParams.h).
#include "stats/basic/distrib/DistributionParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Used both as a relative tolerance around the missing value and as the absolute lower bound of
// shapes, scales and the uniform's width.
constexpr double kTiny = 1e-12;

// Why a reading stopped: the caller returns at once.
struct Refused {};

// Within a relative 1E-12 of the missing value; unlike mIsMissingValue, values far
// above it (an overflow to infinity) are not missing.
bool NearMissingValue(double v) { return std::fabs(v - kMissingValue) <= kTiny * kMissingValue; }

[[noreturn]] void OutOfRange() {
  static const char kText[] = " * Subcommand parameter out of range";
  OUTLINE();
  mPutError(kText);
  throw Refused{};
}

// Throws after recording, so a check that calls it needs no return of its own; CDFPARAMS catches
// the exception.
[[noreturn]] void Message(INT4 number) {
  REPERR(number, sev::kSevere);
  throw Refused{};
}

// Argument i as a number; a reading error of ARGREAL ends the reading.
double Real(INT4 i, WorkArea& WORK) {
  // A failed reading shows in the error count, not in the value, so the count must be tested
  // before v is used.
  const double v = ARGREAL(i, WORK);
  if (mErrorCount() > 0) throw Refused{};
  return v;
}

INT4 Whole(INT4 i, WorkArea& WORK) {
  const INT4 v = ARGINT(i, WORK);
  if (mErrorCount() > 0) throw Refused{};
  return v;
}

// A value that must not be missing and, when `lower` is set, not below 1e-12.
double Checked(INT4 i, bool lower, WorkArea& WORK) {
  const double v = Real(i, WORK);
  if (NearMissingValue(v)) OutOfRange();
  if (lower && v < kTiny) Message(msg::kArgumentTooSmall);
  return v;
}

// A noncentrality argument: CDF and INVC only (else message 180); below 0 refused
// when `nonNegative`.
double Noncentrality(const CdfState& st, INT4 i, bool nonNegative, WorkArea& WORK) {
  // The command is tested before the argument is read, so PDF and RAND get this message whatever
  // the value is.
  const INT4 kind = st.kind;
  if (kind != kCdf && kind != kInverse) Message(msg::kTooManyArguments);
  const double v = Checked(i, false, WORK);
  if (nonNegative && v < 0.0) Message(msg::kArgumentTooSmall);
  return v;
}

// The interval is open: 0 and 1 themselves are refused.
void Probability(double p) {
  if (p <= 0.0) Message(msg::kArgumentTooSmall);
  if (p >= 1.0) Message(msg::kArgumentTooLarge);
}

void Discrete(const CdfState& s, WorkArea& WORK) {
  const INT4 values = mArgRef(1);
  const INT4 probs = mArgRef(2);
  const INT4 n = mFGetRCRowCt(VT_COL, probs, 0);
  if (n <= 1) Message(msg::kNotEnoughData);
  const INT4 nv = mFGetRCRowCt(VT_COL, values, 0);
  const INT4 pStart = mFGetRCAddress(VT_COL, probs, 0);
  const INT4 vStart = mFGetRCAddress(VT_COL, values, 0);
  // The address lies one word before the first row, so rows are numbered from 1. Each column is
  // scanned by its own count, since the lengths are compared only afterwards.
  for (INT4 r = 1; r <= n; ++r) {
    if (NearMissingValue(WORK.Word(pStart + r))) OutOfRange();
  }
  for (INT4 r = 1; r <= nv; ++r) {
    if (NearMissingValue(WORK.Word(vStart + r))) OutOfRange();
  }
  if (nv != n) Message(msg::kColumnLengthsNotEqual);
  double sum = 0.0;
  for (INT4 r = 1; r <= n; ++r) {
    const double p = WORK.Word(pStart + r);
    if (p < 0.0) Message(msg::kArgumentTooSmall);
    if (p > 1.0 - kTiny) Message(msg::kArgumentTooLarge);
    sum += p;
  }
  // Three probabilities of 0.33333 sum to 0.99999 and pass; three of 0.3333 sum to 0.9999 and are
  // refused. RAND skips this test.
  if (s.kind != kRandom && !(sum > 1.0 - kSingle5E5 && sum < 1.0 + kSingle5E5)) OutOfRange();
  // The targets: RAND's arguments 2 onward, else the second half of the pairs.
  if (s.argCount >= 1) {
    // These indexes count from 0. For RAND, argCount includes the row count at index 0, so 3
    // arguments give targets 1 and 2. Otherwise argCount is the number of pairs: 2 pairs give
    // targets 2 and 3.
    const INT4 first = s.kind == kRandom ? 1 : s.argCount;
    const INT4 last = s.kind == kRandom ? s.argCount : 2 * s.argCount;
    for (INT4 i = first; i < last; ++i) {
      const INT4 target = WORK.Int(s.numberBase + i);
      // Storing into either column would overwrite the distribution itself. The kind is tested
      // too, because a constant may carry the same number as a column.
      if (WORK.Int(s.kindBase + i) == VT_COL && (target == values || target == probs)) Message(msg::kIllegalSequence);
    }
  }
}

// `used` counts the leading shape and noncentrality arguments; what follows them is location and
// scale. The discrete distributions have neither and return from the switch, their values checked
// but not kept in p.
void Read(const CdfState& st, CdfParams& p, WorkArea& WORK) {
  const INT4 count = mArgCount();
  const INT4 dist = st.dist;
  INT4 used = 0;
  switch (dist) {
    case kBeta:
      p.shape2 = Checked(2, true, WORK);
      p.shape1 = Checked(1, true, WORK);
      used = 2;
      break;
    case kF:
      if (count == 3) {
        p.noncentrality = Noncentrality(st, 3, true, WORK);
      }
      p.shape2 = Checked(2, true, WORK);
      p.shape1 = Checked(1, true, WORK);
      used = count;
      break;
    case kChiSquare:
    case kStudent:
    case kT:
      if (count == 2) p.noncentrality = Noncentrality(st, 2, dist == kChiSquare, WORK);
      p.shape1 = Checked(1, true, WORK);
      used = count;
      break;
    case kGamma:
    case kWeibull:
    case kLambda:
      // Only lambda may have a shape that is zero or negative.
      p.shape1 = Checked(1, dist != kLambda, WORK);
      used = 1;
      break;
    case kBinomial:
      if (Whole(1, WORK) < 1) Message(msg::kArgumentTooSmall);
      Probability(Real(2, WORK));
      return;
    case kPoisson: {
      const double mu = Real(1, WORK);
      if (mu <= 0.0) Message(msg::kArgumentTooSmall);
      if (mu > 50.0) Message(msg::kArgumentTooLarge);
      return;
    }
    case kBernoulliTrial:
    case kBernoulli:
      Probability(Real(1, WORK));
      return;
    case kInteger: {
      const INT4 a = Whole(1, WORK);
      const INT4 b = Whole(2, WORK);
      // The subtraction is done in double, so ends far apart cannot overflow the integer type.
      // Equal ends are refused.
      if (static_cast<double>(b) - a <= 0.0) OutOfRange();
      return;
    }
    case kDiscrete:
      Discrete(st, WORK);
      return;
    default:
      break;
  }
  // Location and scale of the continuous distributions.
  p.location = 0.0;
  p.scale = 1.0;
  // The last argument is read first, so if both are bad the scale is the one reported. For the
  // uniform it is an end of the interval, hence no lower bound.
  if (count == used + 2) {
    p.scale = Checked(used + 2, dist != kUniform, WORK);
    p.location = Checked(used + 1, false, WORK);
  } else if (count == used + 1) {
    p.location = Checked(used + 1, false, WORK);
  }
  // Without further arguments the defaults stay: location 0 and scale 1, which for the uniform
  // means 0 to 1.
  if (count <= used) return;
  // The one argument after any shape was read as a location but is a scale. Gamma with 2 and 3
  // ends with shape1 2, scale 3 and location 0. The lower bound is tested here because the reading
  // above did not apply it.
  if (dist == kExponential || dist == kGamma || dist == kWeibull) {
    p.scale = p.location;
    if (p.scale < kTiny) Message(msg::kArgumentTooSmall);
    p.location = 0.0;
  } else if (dist == kUniform) {
    // The ends may come in either order: 5 and 2 give location 2 and scale 3.
    const double a = p.location, b = p.scale;
    if (std::fabs(b - a) < kTiny) OutOfRange();
    p.location = std::min(a, b);
    p.scale = std::fabs(b - a);
  } else if (dist == kLognormal) {
    // With location 0 and scale 1 put back, the standardizing step in CDFRUN leaves x unchanged,
    // and the two parameters travel as shapes.
    p.shape1 = p.location;
    p.shape2 = p.scale;
    p.location = 0.0;
    p.scale = 1.0;
  }
}

}  // namespace

void CDFPARAMS(CdfState& st, CdfParams& params, WorkArea& WORK) {
  params = CdfParams{};
  // Read returns before its lognormal step when there are no arguments, so the default second
  // parameter is set here.
  if (st.dist == kLognormal) params.shape2 = 1.0;
  try {
    Read(st, params, WORK);
  } catch (const Refused&) {
    // Values read before the refusal stay in params, so the caller must test `failed` before using
    // them.
    st.failed = 1;
  }
}
