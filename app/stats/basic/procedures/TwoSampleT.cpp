// TWOS and TWOT: Student's t for two means, each pair of columns in turn: the
// interval for mu1 - mu2 and the test of mu1 = mu2, with pooled or separate
// variances (TWOSAMPT); the split of a TWOT data column by its subscripts
// (TWOTSPLIT); the printed pair (TWOSAMPOUT).
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "kernels/Quantiles.h"
#include "qvxmessages.h"
#include "stats/anova/TTailProbability.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SimpleTests.h"

using namespace colcmd;
using namespace simptest;

namespace {

// The accepted levels: single-precision constants.
constexpr double kHighestLevel = static_cast<double>(99.999f);
constexpr double kLowestLevel = static_cast<double>(1.01f);

// One pair's results.
struct TwoSampleStats {
  double mean1 = 0.0, mean2 = 0.0, sd1 = 0.0, sd2 = 0.0;
  double lower = 0.0, upper = 0.0;
  double T = 0.0, P = 0.0;
  double DF = 0.0, sp = 0.0;
  double level = 95.0;
};

// The two samples of a TWOT pair: the subscripts column's level list and the
// values of its groups 1 and 2 written as the column prints them.
struct Subscripts {
  INT4 list = 0;
  std::string value[2];  // right-aligned in 10 characters
  INT4 width = 0;        // the wider value without its leading blanks
};

// Where a pair leads.
enum class Outcome { kDone, kNextPair, kEnd };

Outcome RefuseColumns(Counts a, Counts b) {
  for (const Counts& c : {a, b})
    if (c.n + c.missing == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere), Outcome::kEnd;
  for (const Counts& c : {a, b})
    if (c.n == 0) return REPERR(msg::kAllMissing, sev::kSevere), Outcome::kEnd;
  return Outcome::kDone;
}

// The mean and standard deviation (divisor n - 1) of n values.
void MeanSd(const std::vector<double>& x, double& mean, double& sd) {
  double sum = 0.0;
  for (const double v : x) sum += v;
  mean = sum / static_cast<double>(x.size());
  double ss = 0.0;
  for (const double v : x) ss += (v - mean) * (v - mean);
  sd = std::sqrt(ss / static_cast<double>(x.size() - 1));
}

INT4 LimitWidth(double x, INT4 decimals) {
  return DigitsBefore(x, 4) + decimals + 1 + (x < 0.0 ? 1 : 0) + (decimals > 0 ? 1 : 0);
}

INT4 ItemWidth(double x, INT4 decimals) { return DigitsBefore(x, 2) + decimals + 1 + (x < 0.0 ? 1 : 0); }

}  // namespace

// The group numbers of the subscripts column's rows (missing where the level is 0)
// split the data column's selected nonmissing rows into the two samples. False
// after message 32 (a third group) or 18 (a sample of fewer than two values).
bool TWOTSPLIT(INT4 data, INT4 subscripts, INT4 list, std::vector<double> samples[2], WorkArea& WORK) {
  const INT4 n = Rows(data);
  const double* x = ColumnValues(data, WORK);
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) {
    if (!selected(r) || mIsMissingValue(x[r - 1])) continue;
    INT4 level = 0;
    GRPCOL(subscripts, r, level, list, WORK);
    if (level <= 0) continue;
    if (level > 2) {
      REPERR(msg::kIllegalSubscript, sev::kSevere);
      return false;
    }
    samples[level - 1].push_back(x[r - 1]);
  }
  if (samples[0].size() < 2 || samples[1].size() < 2) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  return true;
}

namespace {

// The subscripts column's levels and the texts of groups 1 and 2.
bool ListSubscripts(INT4 c, Subscripts& s, WorkArea& WORK) {
  const INT4 n = Rows(c);
  const INT4 width = mFGetRCTextWidth(kColumn, c, 0);
  INT4 L = 0;
  GRPNAM(mFGetRCAddress(kColumn, c, 0), c, n, 0, nullptr, 0, 1, width, 0, nullptr, L, s.list, WORK);
  if (Failed()) return false;
  INT4 format[kColumnFormatWords] = {};
  COLFMT(c, format, WORK);
  const bool isText = format[1] > 0 && format[2] < 0 && format[0] > 0;
  for (INT4 g = 1; g <= 2; ++g) {
    char text[10];
    const INT4 w = 10, align = kAlignRight, mode = isText ? 1 : 0;
    FMTNUM(c, g, s.list, FSTRING{text, 10}, w, align, mode, format, WORK);
    s.value[g - 1].assign(text, 10);
    const size_t first = s.value[g - 1].find_first_not_of(' ');
    s.width = std::max(s.width, first == std::string::npos ? 0 : static_cast<INT4>(10 - first));
  }
  return true;
}

// TWOT's sample label: the group's value in the last `width` characters.
std::string_view GroupValue(const Subscripts& s, INT4 g) {
  return std::string_view(s.value[g]).substr(static_cast<size_t>(10 - s.width));
}

void TWOSAMPOUT(bool twoT, INT4 c1, INT4 c2, INT4 n1, INT4 n2, const Subscripts& s, const TwoSampleStats& st,
                INT4 alternative, bool pool, WorkArea& WORK) {
  char label1[8], label2[8];
  const INT4 len1 = Label(c1, label1, WORK), len2 = Label(c2, label2, WORK);
  OUTLINE();
  mPutText("Two sample T for ");
  const INT4 unused = 0, ownLength = 0, nameOrNumber = 0;
  OUTVNAME(kColumn, c1, unused, ownLength, nameOrNumber, WORK);
  if (!twoT) {
    mPutText(" vs ");
    OUTVNAME(kColumn, c2, unused, ownLength, nameOrNumber, WORK);
  }
  OUTLINE();
  OUTLINE();
  const INT4 wN = 2 + std::max(DigitsBefore(n1, 3), DigitsBefore(n2, 3));
  const INT4 lw = twoT ? std::max(10, len2) : std::max(len1, len2);
  if (twoT) {
    mPutText(std::string_view(label2, static_cast<size_t>(len2)));
    OUTSKIP(lw + wN - len2 - 1);
  } else {
    OUTSKIP(lw + wN - 1);
  }
  mPutText("N      Mean     StDev   SE Mean");
  OUTLINE();
  const INT4 n[2] = {n1, n2};
  const double mean[2] = {st.mean1, st.mean2}, sd[2] = {st.sd1, st.sd2};
  INT4 e[2] = {0, 0};
  for (INT4 i = 0; i < 2; ++i) {
    if (twoT) {
      mPutText(GroupValue(s, i));
      if (lw - s.width > 0) OUTSKIP(lw - s.width);
    } else {
      mPutText(std::string_view(i == 0 ? label1 : label2, static_cast<size_t>(lw)));
    }
    OUTINT(n[i], wN);
    const INT4 d = DecimalsFor(sd[i], 3);
    OUTREAL(mean[i], 10, d);
    OUTREAL(sd[i], 10, d);
    const double se = sd[i] / std::sqrt(static_cast<double>(n[i]));
    e[i] = DecimalsFor(se, 2);
    OUTREAL(se, 10, e[i]);
    OUTLINE();
  }
  OUTLINE();
  const auto sampleLabel = [&](INT4 i) {
    if (twoT) {
      mPutText("(");
      mPutText(GroupValue(s, i));
      mPutText(")");
    } else {
      mPutText(std::string_view(i == 0 ? label1 : label2, static_cast<size_t>(i == 0 ? len1 : len2)));
    }
  };
  const double c = std::min(std::floor(st.level + 0.5), 99.0);
  OUTINT(static_cast<INT4>(c), 2);
  mPutText("% CI for mu ");
  sampleLabel(0);
  mPutText(" - mu ");
  sampleLabel(1);
  mPutText(": (");
  OUTREAL(st.lower, LimitWidth(st.lower, e[0]), e[0]);
  OUTCHAR(static_cast<char>(mFGetOutputListSeparator()));
  mPutText(" ");
  OUTREAL(st.upper, LimitWidth(st.upper, e[1]), e[1]);
  mPutText(")");
  OUTLINE();
  mPutText("T-Test mu ");
  sampleLabel(0);
  mPutText(" = mu ");
  sampleLabel(1);
  mPutText(" (vs ");
  mPutText(AlternativeText(alternative));
  mPutText("):");
  const INT4 pDecimals = std::min(DecimalsFor(st.P, 2), 4);
  const INT4 wT = ItemWidth(st.T, 2), wP = ItemWidth(st.P, pDecimals), wDF = ItemWidth(st.DF, 1);
  const INT4 labels = twoT ? 2 * s.width : len1 + len2;
  if (GETOWID() < wT + wP + wDF + labels + 35) {
    OUTLINE();
    OUTSKIP(5);
  }
  mPutText(" T = ");
  OUTREAL(st.T, wT, 2);
  mPutText("  P = ");
  OUTREAL(st.P, wP, pDecimals);
  mPutText("  DF = ");
  OUTINT(static_cast<INT4>(st.DF), 0);
  if (pool) {
    OUTLINE();
    mPutText("Both use Pooled StDev = ");
    const INT4 d = DecimalsFor(st.sp, 3);
    OUTREAL(st.sp, DigitsBefore(st.sp, 3) + d + 1, d);
  }
  OUTLINE();
  OUTLINE();
}

// The t statistics of one pair from the two samples' sizes, means and deviations.
void Compute(TwoSampleStats& st, INT4 n1, INT4 n2, bool pool, INT4 alternative) {
  const double q1 = st.sd1 * st.sd1 / n1, q2 = st.sd2 * st.sd2 / n2;
  double se = 0.0;
  INT4 df = 0;
  if (pool) {
    const double ss = (n1 - 1) * st.sd1 * st.sd1 + (n2 - 1) * st.sd2 * st.sd2;
    df = n1 + n2 - 2;
    se = std::sqrt(ss / df * (1.0 / n1 + 1.0 / n2));
    st.sp = std::sqrt(ss / df);
    st.DF = df;
  } else {
    // Welch-Satterthwaite; the small addition keeps a value a rounding error below
    // a whole number at that number when it is truncated.
    se = std::sqrt(q1 + q2);
    st.DF = (q1 + q2) * (q1 + q2) / (q1 * q1 / (n1 - 1) + q2 * q2 / (n2 - 1)) + 5e-12;
    df = static_cast<INT4>(st.DF);
  }
  const double difference = st.mean1 - st.mean2;
  st.T = difference / se;
  const double p = 1.0 - st.level * 0.01;
  const INT4 twoSided = 2;
  double t = 0.0;
  TCRIT(p, df, twoSided, t);
  st.lower = difference - t * se;
  st.upper = difference + t * se;
  const double dfReal = df;
  CDFSEL(st.T, dfReal, alternative, st.P);
}

// One TWOT pair; the samples' sizes into n1, n2.
Outcome TwoTPair(INT4 data, INT4 subscripts, TwoSampleStats& st, INT4& n1, INT4& n2, Subscripts& s,
                 WorkArea& WORK) {
  const Counts a = ColumnCounts(data), b = ColumnCounts(subscripts);
  if (RefuseColumns(a, b) == Outcome::kEnd) return Outcome::kEnd;
  if (a.n + a.missing != b.n + b.missing) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere), Outcome::kEnd;
  if (!ListSubscripts(subscripts, s, WORK)) return Outcome::kEnd;
  std::vector<double> samples[2];
  if (!TWOTSPLIT(data, subscripts, s.list, samples, WORK)) return Outcome::kNextPair;
  n1 = static_cast<INT4>(samples[0].size());
  n2 = static_cast<INT4>(samples[1].size());
  MeanSd(samples[0], st.mean1, st.sd1);
  MeanSd(samples[1], st.mean2, st.sd2);
  return Outcome::kDone;
}

// One TWOS pair.
Outcome TwoColumnPair(INT4 c1, INT4 c2, TwoSampleStats& st, INT4& n1, INT4& n2, WorkArea& WORK) {
  const Counts a = ColumnCounts(c1), b = ColumnCounts(c2);
  n1 = a.n;
  n2 = b.n;
  if (n1 > 1 && n2 > 1) {
    MeanAndSd(c1, st.mean1, st.sd1, WORK);
    MeanAndSd(c2, st.mean2, st.sd2, WORK);
    return Outcome::kDone;
  }
  for (const Counts& c : {a, b})
    if (c.n + c.missing == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere), Outcome::kNextPair;
  for (const Counts& c : {a, b})
    if (c.n == 0) return REPERR(msg::kAllMissing, sev::kSevere), Outcome::kEnd;
  REPERR(msg::kNotEnoughData, sev::kSevere);
  return Outcome::kNextPair;
}

}  // namespace

void TWOSAMPT(TestOptions& o, WorkArea& WORK) {
  const bool twoT = o.kind == TestOptions::kTwoT;
  if (o.level == 0.0) o.level = 95.0;
  if (o.level < 1.0) o.level *= 100.0;
  if (o.level > kHighestLevel || o.level < kLowestLevel) return REPERR(msg::kIllegalArgument, sev::kSevere);
  for (size_t i = 0; i + 1 < o.columns.size(); i += 2) {
    const INT4 c1 = o.columns[i], c2 = o.columns[i + 1];
    TwoSampleStats st;
    st.level = o.level;
    INT4 n1 = 0, n2 = 0;
    Subscripts s;
    const Outcome outcome = twoT ? TwoTPair(c1, c2, st, n1, n2, s, WORK) : TwoColumnPair(c1, c2, st, n1, n2, WORK);
    if (outcome == Outcome::kEnd) return;
    if (outcome == Outcome::kNextPair) continue;
    if (st.sd1 == 0.0 || st.sd2 == 0.0 || mIsMissingValue(st.sd1) || mIsMissingValue(st.sd2))
      return REPERR(msg::kAllValuesIdentical, sev::kSevere);
    Compute(st, n1, n2, o.pool, o.alternative);
    PUTTITLE();
    TWOSAMPOUT(twoT, c1, c2, n1, n2, s, st, o.alternative, o.pool, WORK);
  }
}
