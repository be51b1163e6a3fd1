// The tests for special causes of the control charts, their report and marks, and
// DEFT, which sets the tests' K values.
#include <array>
#include <cmath>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GroupPlots.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartCommands.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QualityStateRecords.h"

namespace {

// Judges the eight special-cause tests on the plotted statistic and keeps the results as one bit
// mask per point, test t owning bit t-1 of TESTFLAGS. QCTESTRUN clears and fills the masks for a
// stretch of points, so it must run before QCTESTS prints the failures and QCTESTMARK turns them
// into codes and labels. The K of test t sits at index t-1, and DEFTCMD changes the stored
// defaults through QCDEFTSTORE, which takes all pairs or none.
constexpr INT4 kPairLimit = 16;


// Allowed K values of each test.
constexpr double kLowest[8] = {1, 7, 5, 12, 2, 3, 12, 6};
constexpr double kHighest[8] = {6, 11, 8, 14, 4, 6, 15, 10};

// The scan of test t from point i over the present points of the stage; fail(j)
// marks point j. x(j) is the statistic of point j (1..n).
template <class X, class Fail>
void Scan(INT4 t, INT4 i, INT4 n, double CL, double s, double K, X x, Fail fail) {
  // One call judges only the window that opens at i and marks the point completing it; the loop
  // over i in QCTESTRUN flags the later points of a long run. Missing points are skipped without
  // ending the run.
  const INT4 k = static_cast<INT4>(K);
  INT4 c = 0, a = 0, b = 0;
  double previous = x(i);
  INT4 direction = 0;
  for (INT4 j = i; j <= n; ++j) {
    const double v = x(j);
    if (!mIsPresentValue(v)) continue;
    switch (t) {
      case 2:
        if (v == CL) return;
        ++c, a += v > CL, b += v < CL;
        if (c == k) return (a == k || b == k) ? fail(j) : void();
        break;
      case 3:
      case 4: {
        // The start only supplies the first `previous`, so c counts steps, not points: with k = 6
        // the mark falls on the sixth present point after i. An equal neighbour ends the scan.
        if (j == i) break;
        if (v == previous) return;
        const INT4 step = v > previous ? 1 : -1;
        previous = v;
        if (t == 4 && direction != 0 && step != -direction) return;
        a += step > 0, b += step < 0, ++c;
        direction = step;
        if (c == k) return (t == 4 || a == k || b == k) ? fail(j) : void();
        break;
      }
      case 5:
      case 6: {
        const double m = t == 5 ? 2.0 : 1.0;
        const INT4 N = k + 1;
        const bool above = v > CL + m * s, below = v < CL - m * s;
        ++c, a += above, b += below;
        // Point k of the stage is judged before N points exist: with k = 2, points 1 and 2 both
        // above CL + m * s mark point 2 at once. The scan then goes on to the full window.
        const bool early = j == N - 1;
        if (c == N || early) {
          // The closing point must itself lie beyond the line; two points above followed by one
          // inside mark nothing at the third.
          if ((above && a >= N - 1) || (below && b >= N - 1)) fail(j);
          if (!early || c == N) return;
        }
        break;
      }
      default: {  // 7 and 8
        ++c;
        // A point exactly on a 1-sigma line counts as inside, so it helps test 7 and breaks test
        // 8.
        a += v >= CL - s && v <= CL + s;
        if (c == k) return ((t == 7 && a == k) || (t == 8 && a == 0)) ? fail(j) : void();
      }
    }
  }
}

void ReportText(INT4 t, const std::array<double, 8>& K) {
  const INT4 k = static_cast<INT4>(K[static_cast<size_t>(t - 1)]);
  mPutText("TEST ");
  OUTINT(t, 0);
  mPutText(". ");
  switch (t) {
    case 1:
      mPutText("One point more than ");
      OUTFIXED(K[0], 0, 3);
      mPutText(" sigmas from center line.");
      break;
    case 2: OUTINT(k, 0); mPutText(" points in a row on same side of center line."); break;
    case 3: OUTINT(k, 0); mPutText(" points in a row all increasing or all decreasing."); break;
    case 4: OUTINT(k, 0); mPutText(" points in a row alternating up and down."); break;
    case 5:
    case 6:
      OUTINT(k, 0);
      mPutText(" out of ");
      OUTINT(k + 1, 0);
      mPutText(t == 5 ? " points more than 2 sigmas from center line" : " points more than 1 sigma from center line");
      OUTLINE();
      mPutText("        (on one side of CL).");
      break;
    case 7: OUTINT(k, 0); mPutText(" points within 1 sigma of center line (above and below CL)."); break;
    default:
      OUTINT(k, 0);
      mPutText(" points in a row more than 1 sigma from center line");
      OUTLINE();
      mPutText("        (above and below CL).");
  }
  OUTLINE();
}

}  // namespace

void QCTESTRUN(ChartOptions& o, double CL, double s, INT4 first, INT4 n) {
  if (n < 1 || Failed()) return;
  // Cleared before the LIMVARY exit, so skipped tests leave no marks from an earlier run; flags
  // outside this stretch are untouched.
  for (INT4 i = first; i < first + n; ++i) o.TESTFLAGS[static_cast<size_t>(i - 1)] = 0;
  if (o.NTESTS > 0 && o.LIMVARY == 1) {
    return mChartNote({"* WARNING * Test(s) not performed since", " LCL and/or UCL are not constant"});
  }
  auto x = [&](INT4 j) { return o.Plot(1, first + j - 1); };
  for (INT4 r = 0; r < o.NTESTS; ++r) {
    const INT4 t = o.TESTS[static_cast<size_t>(r)];
    if (t < 1 || t > 8) continue;
    const double K = o.TESTK[static_cast<size_t>(t - 1)];
    // j counts from 1 within the stretch: with first = 11, j = 3 is point 13, held in element 12.
    // Test 5 sets the value 16.
    auto fail = [&](INT4 j) { o.TESTFLAGS[static_cast<size_t>(first + j - 2)] |= 1 << (t - 1); };
    for (INT4 i = 1; i <= n; ++i) {
      if (!mIsPresentValue(x(i))) continue;
      if (t == 1) {
        if (x(i) > CL + K * s || x(i) < CL - K * s) fail(i);
      } else {
        Scan(t, i, n, CL, s, K, x, fail);
      }
    }
  }
}

void QCTESTS(const ChartOptions& o) {
  for (INT4 r = 0; r < o.NTESTS; ++r) {
    const INT4 t = o.TESTS[static_cast<size_t>(r)];
    bool any = false;
    for (INT4 i = 1; i <= o.NPTS; ++i) {
      if ((o.TESTFLAGS[static_cast<size_t>(i - 1)] & (1 << (t - 1))) == 0) continue;
      if (!any) {
        ReportText(t, o.TESTK);
        mPutText("Test Failed at points: ");
        any = true;
      }
      if (OUTFITS(9) == 0) OUTLINE();
      OUTINT(i, 0);
      mPutText(" ");
    }
    if (any) {
      OUTLINE();
      OUTLINE();
    }
  }
}

void QCTESTMARK(ChartOptions& o) {
  INT4 selected = 0;
  for (INT4 r = 0; r < o.NTESTS; ++r) selected |= 1 << (o.TESTS[static_cast<size_t>(r)] - 1);
  const INT4 last = o.NSERIES;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const INT4 mask = o.TESTFLAGS[static_cast<size_t>(i - 1)] & selected;
    o.Code(1, i) = mask != 0 ? qc::kFailedPoint : qc::kPoint;
    o.Code(last, i) = qc::kNoLabel;
    // The label is the first failed test in the order of TESTS, not the lowest number as in
    // QCTESTTOP: with TESTS 5, 2 and both failed it is 5.
    for (INT4 r = 0; r < o.NTESTS && mask != 0; ++r) {
      const INT4 t = o.TESTS[static_cast<size_t>(r)];
      if (mask & (1 << (t - 1))) {
        o.Code(last, i) = qc::kNoLabel + t;
        break;
      }
    }
    const double x = o.Plot(1, i);
    const double centre = o.CENTRE[static_cast<size_t>(o.STAGE[static_cast<size_t>(i - 1)] - 1)];
    // The label sits YINCRW from the point, on the side away from its stage's centre; a point on
    // the centre gets it above.
    o.Plot(last, i) = !mIsPresentValue(x) ? kMissingValue : x >= centre ? x + o.YINCRW : x - o.YINCRW;
  }
}

INT4 QCTESTTOP(INT4 mask) {
  if (mask > 255) {
    OUTASSERT(FSTRING{const_cast<char*>("QCHARTDR"), 8}, 8, FSTRING{const_cast<char*>("255000"), 6}, 6);
    return 0;
  }
  for (INT4 t = 1; t <= 8; ++t)
    if (mask & (1 << (t - 1))) return t;
  return 0;
}

bool QCDEFTSTORE(INT4 mode, std::array<double, qc::kTestCount>& block, INT4& errflag, INT4& endflag,
                 WorkArea& WORK) {
  // Pairs are stored in a copy that replaces block only after the last one passes, so a refusal
  // halfway changes nothing. A test named twice keeps its later K.
  std::array<double, qc::kTestCount> copy = block;
  const INT4 n = mArgCount();
  auto refuse = [&]() {
    if (!Failed()) REPERR(msg::kUnnumbered, sev::kSevere);
    if (mode == 1) SUBCERR(msg::kUnnumbered, errflag, endflag);
    return false;
  };
  if (n > kPairLimit) return REPERK(msg::kTooManyArguments, sev::kSevere), refuse();
  if (n % 2 == 1) return REPERK(msg::kIllegalArgumentCount, sev::kSevere), refuse();
  for (INT4 p = 1; p < n; p += 2) {
    const double t = ARGREAL(p, WORK), K = ARGREAL(p + 1, WORK);
    if (Failed()) return refuse();
    if (t < 1.0 || t > 8.0 || t != std::trunc(t)) return GCHKRANGE(2, 1.0, 8.0, 1), refuse();
    const size_t k = static_cast<size_t>(t) - 1;
    // Only test 1 may have a fractional K: 2.5 passes there, while 7.5 for test 2 is refused,
    // since Scan works with whole counts.
    const bool whole = k == 0 || K == std::trunc(K);
    if (!mIsPresentValue(K) || !whole || K < kLowest[k] || K > kHighest[k])
      return GCHKRANGE(k == 0 ? 1 : 2, kLowest[k], kHighest[k], 1), refuse();
    copy[k] = K;
  }
  block = copy;
  return true;
}

void DEFTCMD(WorkArea& WORK) {
  const INT4 n = mArgCount();
  for (INT4 i = 1; i <= n; ++i) {
    if (!mArgIsValue(i)) return REPERR(msg::kConstantExpected, sev::kSevere);
    if (ISTXARG(i, WORK) == 1) return REPERR(msg::kIllegalTextUse, sev::kSevere);
  }
  if (n == 0) return QCDEFTRESET();
  INT4 errflag = 0, endflag = 0;
  QCDEFTSTORE(0, mDefaultTestK().K, errflag, endflag, WORK);
}

void QCDEFTRESET() { mDefaultTestK() = DefaultTestK{}; }
