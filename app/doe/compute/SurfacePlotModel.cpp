// The model and grid of the response-surface plots (see SurfacePlotModel.h).
#include "doe/compute/SurfacePlotModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns a stored Quadratic Column into grids of fitted values for plotting. One SurfacePlotState
// carries everything between the steps: the defaults are set, the command fills in k, the mesh and
// the hold choices, RSMODREAD checks the columns and loads the model, and RSGRID then runs once
// per plot. The factors vector is both the store of hold values and the argument of RSQEVAL, so
// RSGRID overwrites two of its entries while it works and puts them back. Factor positions count
// from 1, vector indexes from 0.
constexpr INT4 kMostBlocks = 64;
constexpr INT4 kMostColumn = 1000;
constexpr INT4 kNameWidth = 24;
constexpr INT4 kHoldDigits = 6;

bool Whole(double v) { return v != kMissingValue && v == std::floor(v); }

// The column's values (rows of them).
const double* Values(INT4 column) { return mGetRCValuePtr(VT_COL, column); }

// The factor columns of the Quadratic Column, each a whole number from 1 to 1000;
// false (message 176) for a damaged entry, before any of them is read.
bool FactorColumns(const double* q, SurfacePlotState& s) {
  // The factor columns start at q[3], after k, B and the block column. The caller has matched the
  // column's length to k, so these reads stay inside it.
  s.factorColumns.assign(static_cast<size_t>(s.k), 0);
  for (INT4 i = 0; i < s.k; ++i) {
    const double c = q[3 + i];
    if (!Whole(c) || c < 1.0 || c > kMostColumn) {
      REPERR(msg::kQuadraticLength, sev::kSevere);
      return false;
    }
    s.factorColumns[static_cast<size_t>(i)] = static_cast<INT4>(c);
  }
  return true;
}

// The SINGLE pair as factor positions; message 179 (with its continuation line)
// unless both columns are distinct factors of the model.
bool SinglePair(SurfacePlotState& s) {
  // Without SINGLE the list is empty and the first two factors are plotted.
  if (s.single.size() != 2) {
    s.p1 = 1, s.p2 = 2;
    return true;
  }
  INT4 found[2] = {0, 0};
  for (INT4 i = 1; i <= s.k; ++i)
    for (INT4 w = 0; w < 2; ++w)
      if (found[w] == 0 && s.factorColumns[static_cast<size_t>(i - 1)] == s.single[static_cast<size_t>(w)]) {
        // The break lets one factor position fill only one of the two places. SINGLE C5 C5, with
        // C5 once in the model, leaves found[1] at 0 and is refused.
        found[w] = i;
        break;
      }
  if (found[0] == 0 || found[1] == 0 || found[0] == found[1]) {
    REPERR(msg::kSingleColumnNotInModel, sev::kSevere);
    return false;
  }
  s.p1 = found[0], s.p2 = found[1];
  return true;
}

// Factor i's checks and hold value; false after a severe message.
bool FactorHold(INT4 i, SurfacePlotState& s, WorkArea& WORK) {
  const INT4 c = s.factorColumns[static_cast<size_t>(i - 1)];
  const INT4 n = mIsRCInUse(VT_COL, c) ? mGetRCRowCt(VT_COL, c) : 0;
  if (n <= 0) return REPERR(msg::kNoDataInColumn, sev::kSevere), false;
  // The first factor sets the row count that the other factors, and later the response, must
  // match; factors must therefore be taken from position 1 upward.
  if (i == 1) s.rows = n;
  if (n != s.rows) return REPERR(msg::kFactorLengthsDiffer, sev::kSevere), false;
  if (mIsRCText(VT_COL, c)) return REPERR(msg::kIllegalTextUse, sev::kSevere), false;
  // Some missing values are accepted, but a column with nothing else has no range or mean to
  // offer.
  if (mGetRCMissingCt(VT_COL, c) >= n) return REPERR(msg::kImproperMissingData, sev::kSevere), false;
  double low = 0.0, high = 0.0, hold = 0.0, sd = 0.0;
  XMINMX(Values(c), n, low, high);
  switch (s.holdMode) {
    case surfplot::kHigh: hold = high; break;
    case surfplot::kLow: hold = low; break;
    case surfplot::kMiddle:
      // The middle setting holds a factor at its mean, not at the midpoint of low and high.
      MEANSD(c, 0, hold, sd, WORK);
      if (Failed()) return false;
      break;
    case surfplot::kHold: hold = s.holds[static_cast<size_t>(i - 1)]; break;
    default: return mSurfacePlotAssert("212200"), false;
  }
  s.factors[static_cast<size_t>(i - 1)] = hold;
  return true;
}

void Grid(INT4 n, INT4& place, WorkArea& WORK) {
  WRKGET(n, kWorkDoubles, place, WORK);
}

}  // namespace

// The location must have at least six characters, because exactly six are copied.
void mSurfacePlotAssert(const char* location) {
  char module[] = "RSCONT  ";
  char where[7] = {};
  std::memcpy(where, location, 6);
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}

// The one state lives as long as the program, so each command must reset it before reading its
// subcommands.
SurfacePlotState& mSurfacePlotState() {
  static SurfacePlotState state;
  return state;
}

void mSurfacePlotDefaults(SurfacePlotState& s, bool surface) {
  const SurfacePlotState fresh;
  // The last ALLPAIRS pair survives the reset; mSurfacePlotPair starts it again at plot 1.
  const INT4 a = s.pairA, b = s.pairB;
  s = fresh;
  s.surface = surface;
  s.pairA = a, s.pairB = b;
}

// The terms add up to 3 leading values, k factor columns, the constant, the block coefficients, 2k
// linear and square coefficients and the interactions. For k = 3 and B = 3 that is 3 + 3 + 1 + 2 +
// 6 + 3 = 18.
INT4 mQuadraticLength(INT4 k, INT4 blocks) {
  const INT4 used = blocks >= 2 ? blocks - 1 : 0;
  return k * (k - 1) / 2 + 3 * k + 4 + used;
}

void RSMODREAD(INT4 modelColumn, INT4 responseColumn, SurfacePlotState& s, WorkArea& WORK) {
  s.modelColumn = modelColumn;
  s.responseColumn = responseColumn;
  const INT4 length = mGetRCRowCt(VT_COL, modelColumn);
  const double* q = Values(modelColumn);
  // This guards the read of q[1]; the full length can be checked only once B is known from it.
  if (length < 3 || q == nullptr) return REPERR(msg::kQuadraticLength, sev::kSevere);
  const double b = q[1];
  if (!Whole(b) || b < 0.0 || b > kMostBlocks) return REPERR(msg::kQuadraticBlocks, sev::kSevere);
  s.blocks = static_cast<INT4>(b);
  const INT4 used = s.blocks >= 2 ? s.blocks - 1 : 0;
  if (length != mQuadraticLength(s.k, s.blocks)) return REPERR(msg::kQuadraticLength, sev::kSevere);
  if (!FactorColumns(q, s) || !SinglePair(s)) return;
  s.factors.assign(static_cast<size_t>(s.k), 0.0);
  for (INT4 i = 1; i <= s.k; ++i)
    if (!FactorHold(i, s, WORK)) return;
  const INT4 responseRows = mIsRCInUse(VT_COL, responseColumn) ? mGetRCRowCt(VT_COL, responseColumn) : 0;
  if (responseRows != s.rows) return REPERR(msg::kResponseLength, sev::kSevere);
  const INT4 points = s.nx * s.ny;
  Grid(points, s.xData, WORK);
  Grid(points, s.yData, WORK);
  Grid(points, s.zData, WORK);
  if (Failed()) return;
  q = Values(modelColumn);  // asked afresh after the work area grew
  s.constant = q[3 + s.k];
  // The block coefficients after the constant are skipped. With k = 3 and B = 3, first is 9 and
  // the 9 values up to length 18 are kept, as RSQEVAL expects.
  const INT4 first = 4 + s.k + used;
  s.coefficients.assign(q + first, q + length);
}

// For ALLPAIRS each call steps on from the pair left by the last one, so j must run 1, 2, 3 and so
// on without gaps. With k = 3 the pairs are (1,2), (1,3), (2,3).
void mSurfacePlotPair(INT4 j, SurfacePlotState& s, INT4& a, INT4& b) {
  if (s.plotMode != surfplot::kAllPairs) {
    a = s.p1, b = s.p2;
    return;
  }
  if (j == 1) {
    s.pairA = 1, s.pairB = 2;
  } else if (s.pairB + 1 > s.k) {
    s.pairA += 1, s.pairB = s.pairA + 1;
  } else {
    s.pairB += 1;
  }
  a = s.pairA, b = s.pairB;
}

void RSGRID(INT4 j, SurfacePlotState& s, WorkArea& WORK) {
  INT4 a = 0, b = 0;
  mSurfacePlotPair(j, s, a, b);
  const INT4 px = s.surface ? b : a, py = s.surface ? a : b;
  s.xColumn = s.factorColumns[static_cast<size_t>(px - 1)];
  s.yColumn = s.factorColumns[static_cast<size_t>(py - 1)];
  // These are references into the factor vector, so setting fx and fy is what moves the point
  // RSQEVAL evaluates.
  double& fx = s.factors[static_cast<size_t>(px - 1)];
  double& fy = s.factors[static_cast<size_t>(py - 1)];
  const double savedX = fx, savedY = fy;
  double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
  XMINMX(Values(s.xColumn), s.rows, lo[0], hi[0]);
  XMINMX(Values(s.yColumn), s.rows, lo[1], hi[1]);
  // A user minimum or maximum of an axis only widens the range.
  const graphopt::RegionDefaults& r = mGraphOptions().regions;
  for (INT4 d = 0; d < 2; ++d) {
    if (r.rangeMin[d] != kMissingValue) lo[d] = std::min(lo[d], r.rangeMin[d]);
    if (r.rangeMax[d] != kMissingValue) hi[d] = std::max(hi[d], r.rangeMax[d]);
  }
  // The mesh needs at least 2 points each way, since both ends of the range are grid points: 15
  // points from 0 to 28 lie 2 apart.
  const double dx = (hi[0] - lo[0]) / (s.nx - 1), dy = (hi[1] - lo[1]) / (s.ny - 1);
  for (INT4 jy = 1; jy <= s.ny; ++jy) {
    fy = lo[1] + (jy - 1) * dy;
    for (INT4 ix = 1; ix <= s.nx; ++ix) {
      fx = lo[0] + (ix - 1) * dx;
      // X varies fastest and places count from 1, so with nx = 15 the second row starts at place
      // 16.
      const INT4 place = (jy - 1) * s.nx + ix;
      WORK.SetWord(s.xData + place, fx);
      WORK.SetWord(s.yData + place, fy);
      WORK.SetWord(s.zData + place, RSQEVAL(s));
    }
  }
  // The hold values go back because the next plot may hold these two factors fixed.
  fx = savedX, fy = savedY;
}

double RSQEVAL(const SurfacePlotState& s) {
  const INT4 k = s.k;
  const auto x = [&](INT4 i) { return s.factors[static_cast<size_t>(i - 1)]; };
  const auto c = [&](INT4 m) { return s.coefficients[static_cast<size_t>(m)]; };
  double z = s.constant;
  // One running index crosses all three groups, so the loops must keep the stored order. For k =
  // 3, linear terms use 0 to 2, squares 3 to 5, and 6, 7, 8 are the pairs 12, 13, 23.
  INT4 m = 0;
  for (INT4 i = 1; i <= k; ++i) z += c(m++) * x(i);
  for (INT4 i = 1; i <= k; ++i) z += c(m++) * x(i) * x(i);
  for (INT4 i = 1; i < k; ++i)
    for (INT4 j = i + 1; j <= k; ++j) z += c(m++) * x(i) * x(j);
  return z;
}

std::string RSHOLDTEXT(const SurfacePlotState& s) {
  // With two factors both are plotted and none is held.
  if (s.holdMode != surfplot::kHold || s.k < 3) return {};
  std::string text = s.k < surfplot::kMostFactors ? "Hold values: " : "";
  for (INT4 i = 1; i <= s.k; ++i) {
    const INT4 c = s.factorColumns[static_cast<size_t>(i - 1)];
    // The axis columns are those of the latest RSGRID call, so the text is right only after the
    // plot's grid is filled.
    if (c == s.xColumn || c == s.yColumn) continue;
    char name[33] = {};
    const INT4 n = VARNAM(VT_COL, c, 0, kLabelLong, FSTRING{name, 33}, 33);
    text.append(name, static_cast<size_t>(std::clamp(n, INT4{0}, kNameWidth)));
    text += ':';
    const double v = s.holds[static_cast<size_t>(i - 1)];
    INT4 before = 0, after = 0;
    OUTDIGITS(v, kHoldDigits, before, after);
    std::string field(static_cast<size_t>(before + after + 2), ' ');
    OUTNUMBER(v, before + after + 2, after, field.data());
    // Trailing zeros of the decimals go while more than one decimal remains.
    if (const size_t point = field.find('.'); point != std::string::npos)
      while (field.size() > point + 2 && field.back() == '0') field.pop_back();
    // The trimmed number keeps at least one decimal: 2.5000 becomes 2.5 and 3.0000 becomes 3.0.
    text += field;
    text += ' ';
  }
  return text;
}
