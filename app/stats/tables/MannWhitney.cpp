// The Mann-Whitney command (see MannWhitney.h).
#include "stats/tables/MannWhitney.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/Quantiles.h"
#include "kernels/TailProbabilities.h"
#include "qvxmessages.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSearchSteps = 2000;  // a bracket or refinement that runs longer has gone wrong

const char kKeywords[] = "ALTEALT ";
const INT4 kPatterns[] = {1114, 1114};
constexpr INT4 kKeywordCount = 2;

struct MannState : CommandOptions {
  INT4 skipFlag = 0;  // the parse abandoned the command
  double confidence = 95.0;  // percent; the achieved confidence after the interval
  INT4 alternative = 0;
  INT4 columns[2] = {0, 0};
};

double F32(float v) { return static_cast<double>(v); }

SubcommandVerdict ReadAlternative(MannState& s, WorkArea& WORK) {
  const INT4 a = ARGINT(1, WORK);
  if (a >= -1 && a <= 1) {
    s.alternative = a;
    return SubcommandVerdict::kAccepted;
  }
  const char text[] = "Illegal alternative";
  mPutError(text);
  s.alternative = 0;
  return mNonparmRefused();
}

bool IsAlternative(double k) { return k <= 1.0 && (k <= 0.0 || k >= F32(0.9999F)); }

// A leading argument read as the alternative or as the confidence; false after
// error 2.
bool ReadLeading(MannState& s, INT4 i, bool alternative, WorkArea& WORK) {
  if (alternative) {
    const INT4 a = ARGINT(i, WORK);
    if (static_cast<double>(a) * a > 1.0) return false;
    s.alternative = a;
    return true;
  }
  double c = ARGREAL(i, WORK);
  if (c < 1.0) c *= 100.0;
  if (c < F32(1.01F) || c > F32(99.9F)) return false;
  s.confidence = c;
  return true;
}

// ----------------------------------------------------------------- root search

struct CountTarget {
  std::span<const double> y;
  std::span<const double> x;
  double target;
  double operator()(double d) const { return DIFFCNT(d, y, x) - target; }
};

// The point where the count of differences crosses the target, to within the
// tolerance: a bracket stepping out from x0, then false position with the
// Illinois modification. false after the internal check NONPARM 087900.
bool Search(const CountTarget& f, double x0, double slope, double tolerance, double& root) {
  double a = x0;
  double fa = f(x0);
  double b = x0;
  double fb = fa;
  double h = 1.5 * -fa / slope;
  if (h != 0.0) {
    INT4 steps = 0;
    for (;;) {
      b = a + h;
      fb = f(b);
      if (fb * fa < 0.0) break;
      a = b;
      h *= 2.0;
      if (++steps > kSearchSteps || !std::isfinite(b)) {
        mNonparmCheck("087900");
        return false;
      }
    }
  }
  bool bisect = false;
  for (INT4 steps = 0; std::fabs(b - a) >= tolerance; ++steps) {
    if (steps > kSearchSteps) {
      mNonparmCheck("087900");
      return false;
    }
    const double x = bisect ? (a + b) / 2.0 : b - (b - a) * fb / (fb - fa);
    bisect = false;
    const double fx = f(x);
    if (fx * fb > 0.0) {
      fa /= 2.0;
      b = x;
      fb = fx;
      if (std::fabs(fx) > std::fabs(fa)) {
        fa *= 2.0;
        bisect = true;
      }
    } else {
      a = b;
      fa = fb;
      b = x;
      fb = fx;
    }
  }
  root = (a + b) / 2.0;
  return true;
}

double Median(std::span<const double> x) {
  const size_t n = x.size();
  return (x[(n + 2) / 2 - 1] + x[(n + 1) / 2 - 1]) / 2.0;
}

// Sum over runs of tied values of t(t^2 - 1); a run continues while a value lies
// within eps of its first value. `anyTie` tells whether a run of two or more exists.
double TieSum(std::span<const double> x, std::span<const double> y, double eps, bool& anyTie) {
  std::vector<double> all(x.begin(), x.end());
  all.insert(all.end(), y.begin(), y.end());
  std::sort(all.begin(), all.end());
  double sum = 0.0;
  anyTie = false;
  for (size_t i = 0; i < all.size();) {
    size_t j = i + 1;
    while (j < all.size() && all[j] - all[i] < eps) ++j;
    const double t = static_cast<double>(j - i);
    if (t >= 2) anyTie = true;
    sum += t * (t * t - 1.0);
    i = j;
  }
  return sum;
}

void SampleLine(INT4 c, INT4 n, double median, INT4 d, WorkArea& WORK) {
  mNonparmPutLabel(c, WORK);
  OUTSKIP(3);
  mPutText("N =");
  OUTINT(n, 4);
  OUTSKIP(5);
  mPutText("Median =");
  OUTREAL(median, 12, d);
  OUTLINE();
}

}  // namespace

double DIFFCNT(double d, std::span<const double> p, std::span<const double> q) {
  double count = 0.0;
  size_t j = 0;  // q(0 .. j-1) - p(i) <= d; j only grows as p(i) grows
  for (const double pi : p) {
    while (j < q.size() && q[j] - pi <= d) ++j;
    count += static_cast<double>(j);
  }
  return count;
}

void TRIMVAR(std::span<const double> x, double& mean, double& var) {
  const size_t n = x.size();
  const size_t g = static_cast<size_t>(F32(0.1F) * static_cast<double>(n));
  double sum = 0.0;
  for (size_t i = g; i < n - g; ++i) sum += x[i];
  mean = sum / static_cast<double>(n - 2 * g);
  double ss = 0.0;
  for (size_t i = g; i < n - g; ++i) ss += (x[i] - mean) * (x[i] - mean);
  if (g > 0) {
    const double low = x[g - 1] - mean;
    const double high = x[n - g] - mean;
    ss += static_cast<double>(g) * (low * low + high * high);
  }
  var = ss / (static_cast<double>(n) * static_cast<double>(n));
}

bool SHIFTCI(std::span<const double> y, std::span<const double> x, double& confidence, ShiftInterval& r) {
  const size_t n1 = x.size();
  const size_t n2 = y.size();
  if (std::fabs(x.front() - x.back()) < 1e-12 || std::fabs(y.front() - y.back()) < 1e-12) {
    REPERR(msg::kImpossible, sev::kError);
    REPERR(msg::kAllValuesIdentical, sev::kError);
    return false;
  }
  double meanX = 0.0, varX = 0.0, meanY = 0.0, varY = 0.0;
  TRIMVAR(x, meanX, varX);
  TRIMVAR(y, meanY, varY);
  const double d0 = meanX - meanY;
  const double s = std::max(std::sqrt(varX + varY), 1e-20);
  const double k = n1 >= 10 && n2 >= 10 && confidence <= 96.0 ? 2.0 : 3.0;
  const double lo = d0 - k * s;
  const double hi = d0 + k * s;
  const double big = std::max({-y.front(), y.back(), -x.front(), x.back()});
  r.searchTol = std::max({std::min(F32(0.004F) * s, F32(0.49F)), F32(5e-7F) * big, 1e-8});
  const double m = static_cast<double>(n1) * static_cast<double>(n2);
  const double sdU = std::sqrt(m * (static_cast<double>(n1 + n2) + 1.0) / 12.0);
  const double z = PINV((100.0 - confidence) / 200.0);
  if (mErrorCount() > 0) return false;
  const double ka = std::max(0.0, std::trunc(m / 2.0 - 0.5 + z * sdU));
  const double zAchieved = (ka + 0.5 - m / 2.0) / sdU;
  confidence = 100.0 * (1.0 - 2.0 * CDFCALL(zAchieved));
  double g = std::fabs(zAchieved) * std::sqrt(static_cast<double>(n1) * static_cast<double>(n1 + n2) * n2) /
             (std::sqrt(3.0) * (hi - lo));
  if (!Search({y, x, ka + 0.5}, lo, g, r.searchTol, r.lower) ||
      !Search({y, x, m - ka - 0.5}, hi, g, r.searchTol, r.upper))
    return false;
  if (r.lower + r.searchTol < r.upper) g = g * (hi - lo) / (r.upper - r.lower);
  const double fine = F32(0.1F) * r.searchTol;
  if (std::fmod(m, 2.0) == 1.0) return Search({y, x, m / 2.0}, d0, g, fine, r.estimate);
  double e1 = 0.0, e2 = 0.0;
  if (!Search({y, x, m / 2.0 - 0.5}, d0, g, fine, e1) || !Search({y, x, m / 2.0 + 0.5}, d0, g, fine, e2))
    return false;
  r.estimate = (e1 + e2) / 2.0;
  return true;
}

std::unique_ptr<CommandOptions> MANNPARSE(WorkArea& WORK) {
  auto options = std::make_unique<MannState>();
  MannState& s = *options;
  const auto fail = [&s](INT4 message) {
    REPERR(message, sev::kSevere);
    s.skipFlag = 1;
  };
  const INT4 args = mArgCount();
  if (args < 2 || args > 4) {
    fail(msg::kIllegalArgumentCount);
  } else if (mArgKind(args - 1) != VT_COL || mArgKind(args) != VT_COL) {
    fail(msg::kColumnExpected);
  } else {
    s.columns[0] = mArgRef(args - 1);
    s.columns[1] = mArgRef(args);
    if (args >= 3) {
      const bool firstIsAlternative = IsAlternative(ARGREAL(1, WORK));
      if (!ReadLeading(s, 1, firstIsAlternative, WORK) || (args == 4 && !ReadLeading(s, 2, !firstIsAlternative, WORK)))
        fail(msg::kIllegalArgument);
    }
  }
  if (s.skipFlag) return nullptr;
  if (mSubcommandsFollow())
    s.skipFlag = mNonparmSkipFlag(
        mReadSubcommands(
            kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4) { return ReadAlternative(s, WORK); }, WORK,
            SubcommandPreset::kTables, kNonparmListLimit),
        nullptr);
  if (s.skipFlag || mErrorCount() > 0) return nullptr;
  return options;
}

void MANNEXEC(WorkArea& WORK, CommandOptions& options) {
  MannState& s = mOptionsOf<MannState>(options);
  SHOWSESS();
  INT4 n1 = 0, n2 = 0, missing = 0;
  mFGetColStorage(VT_COL, s.columns[0], n1, missing);
  mFGetColStorage(VT_COL, s.columns[1], n2, missing);
  if (n1 < 2 || n2 < 2) return REPERR(msg::kNotEnoughData, sev::kSevere);
  const std::vector<double> x = mNonparmSortedValues(s.columns[0]);
  const std::vector<double> y = mNonparmSortedValues(s.columns[1]);
  ShiftInterval ci;
  if (!SHIFTCI(y, x, s.confidence, ci)) return;
  PUTTITLE();
  const double medianX = Median(x);
  const double medianY = Median(y);
  const INT4 d = std::min({mNonparmDigits(std::max(std::fabs(medianX), std::fabs(medianY)), 5),
                           mNonparmDigits(10.0 * ci.searchTol, 2), INT4{5}});
  SampleLine(s.columns[0], n1, medianX, d, WORK);
  SampleLine(s.columns[1], n2, medianY, d, WORK);
  mPutText("Point estimate for ETA1-ETA2 is  ");
  OUTREAL(ci.estimate, 10, d);
  OUTLINE();
  OUTREAL(s.confidence, 0, 1);
  mPutText(" Percent CI for ETA1-ETA2 is ");
  mNonparmPutInterval(ci.lower, ci.upper, 0, d);
  OUTLINE();

  // Differences within eps of 0 are ties and count one half.
  const double eps = F32(0.01F) * ci.searchTol;
  const double m = static_cast<double>(x.size()) * static_cast<double>(y.size());
  const double atLeastMinusEps = m - DIFFCNT(-eps, y, x);
  const double atLeastEps = m - DIFFCNT(eps, y, x);
  const double w = n1 * (n1 + 1.0) / 2.0 + (atLeastMinusEps + atLeastEps) / 2.0;
  const double n = static_cast<double>(n1) + n2;
  const double expected = n1 * (n + 1.0) / 2.0;
  mPutText("W = ");
  OUTREAL(w, 0, 1);
  OUTLINE();
  mPutText("Test of ETA1 = ETA2  vs  ETA1 ");
  mPutText(s.alternative < 0 ? "<" : s.alternative == 0 ? "not =" : ">");
  mPutText(" ETA2");
  const double band = F32(0.01F);
  if ((s.alternative == 1 && w < expected - band) || (s.alternative == -1 && w > expected + band)) {
    OUTLINE();
    mPutText("Cannot reject since W is ");
    mPutText(s.alternative == -1 ? "> " : "< ");
    OUTREAL(expected, 0, 1);
    OUTLINE();
    OUTLINE();
    return;
  }
  const double sd = std::sqrt(n1 * static_cast<double>(n2) * (n + 1.0) / 12.0);
  const double z = std::max(std::fabs(w - expected) - 0.5, 0.0) / sd;
  const double factor = s.alternative == 0 ? 2.0 : 1.0;
  double p = factor * (1.0 - CDFCALL(z));
  mPutText(" is significant at ");
  OUTREAL(p, 0, 4);
  OUTLINE();
  if (mOutputLine().BriefLevel >= 5) {
    mPutText("E(W) =");
    OUTREAL(expected, 10, 1);
    mPutText("  S.D.(W) =");
    OUTREAL(sd, 13, 3);
    mPutText("  Z =");
    OUTREAL(z, 5, 2);
    OUTLINE();
    OUTLINE();
  }
  bool anyTie = false;
  const double ties = TieSum(x, y, eps, anyTie);
  if (anyTie) {
    const double sdTies = std::sqrt(n1 * static_cast<double>(n2) / 12.0 * (n + 1.0 - ties / (n * (n - 1.0))));
    const double zTies = std::max(std::fabs(w - expected) - 0.5, 0.0) / sdTies;
    p = factor * (1.0 - CDFCALL(zTies));
    mPutText("The test is significant at ");
    OUTREAL(p, 0, 4);
    mPutText(" (adjusted for ties)");
    OUTLINE();
  }
  OUTLINE();
  if (p >= F32(0.05005F)) {
    mPutText("Cannot reject at alpha = 0");
    OUTCHAR(static_cast<char>(mFGetOutputDecimal()));
    mPutText("05");
    OUTLINE();
    OUTLINE();
  }
}
