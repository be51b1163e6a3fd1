// The evaluation loop of CDF, PDF and INVC (CDFRUN): every row of every input is
// evaluated, then printed as a table row or stored in the paired target.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kTiny = 1e-12;

bool IsMissing(double v) { return std::fabs(v - kMissingValue) <= kTiny * kMissingValue; }

// The allowed probabilities of a continuous inverse.
bool InverseAllowed(double p, INT4 dist) {
  double lo = kTiny, hi = 1.0 - kTiny;
  switch (dist) {
    case kChiSquare:
    case kExponential:
    case kF:
    case kGamma:
    case kLognormal:
    case kWeibull: lo = 0.0; break;
    case kBeta:
    case kUniform:
      lo = 0.0;
      hi = 1.0;
      break;
    default: break;
  }
  return p >= lo && p <= hi;
}

INT4 Rounded(double v) { return static_cast<INT4>(v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

void PrintRow(const CdfState& st, double x, double Y, double upperProb, double lowerValue, double lowerProb) {
  if (st.dist < kFirstDiscrete) {
    if (!IsMissing(Y) && std::fabs(Y) < 1e-7) Y = 0.0;
    OUTSKIP(2);
    OUTREAL(x, 8, 4);
    OUTSKIP(6);
    OUTREAL(Y, 8, 4);
    OUTLINE();
    return;
  }
  if (IsMissing(Y)) return;
  if (st.kind != kInverse) {
    OUTSKIP(2);
    OUTREAL(x, 8, 2);
    OUTSKIP(6);
    OUTREAL(Y, 8, 4);
    OUTLINE();
    return;
  }
  const auto value = [&](double v) {
    if (st.dist == kDiscrete) OUTREAL(v, 10, 2);
    else OUTINT(Rounded(v), 10);
  };
  const bool noLower = lowerValue == kNoLowerValue;
  value(noLower ? Y : lowerValue);
  OUTSKIP(6);
  OUTREAL(noLower ? 0.0 : lowerProb, 8, 4);
  OUTSKIP(6);
  value(Y);
  OUTSKIP(6);
  OUTREAL(upperProb, 8, 4);
  OUTLINE();
}

}  // namespace

void CDFRUN(CdfState& st, WorkArea& WORK, const INT4* skip, CdfParams& params) {
  const bool storing = st.argCount >= 1;
  const INT4 inputs = st.argCount <= 0 ? 1 : st.argCount;
  double lowerValue = kNoLowerValue, lowerProb = 0.0;
  for (INT4 i = 0; i < inputs; ++i) {
    if (st.argCount >= 0 && skip[i] != 0) continue;
    INT4 perInput = 0;
    if (!storing) {
      PUTTITLE();
      CDFDESC(st, params, WORK);
      CDFHEAD(st);
    }
    if (st.argCount == -1) {
      double Y = kMissingValue, upperProb = 0.0;
      DISCDIST(st, 0.0, Y, upperProb, lowerValue, lowerProb, perInput, WORK);
      if (st.failed) {
        REPERR(msg::kImpossible, 4);
        return;
      }
      break;
    }
    // The input's values, copied so that a target that is the input column itself
    // is safe.
    const INT4 kind = WORK.Int(st.kindBase + i);
    const INT4 number = WORK.Int(st.numberBase + i);
    std::vector<double> xs;
    if (kind == VT_COL) {
      const INT4 rows = mFGetRCRowCt(VT_COL, number, 0);
      const INT4 start = mFGetRCAddress(VT_COL, number, 0);
      if (rows > 0) xs.assign(WORK.Words(start + 1), WORK.Words(start + 1) + rows);
    } else if (kind == VT_CONST) {
      double v = kMissingValue;
      mFGetConstValue(number, v);
      xs.push_back(v);
    } else {
      xs.push_back(WORK.Word(st.valueBase + i));
    }
    std::vector<double> ys(xs.size(), kMissingValue);
    bool failedHere = false;
    for (size_t r = 0; r < xs.size(); ++r) {
      const double x = xs[r];
      double Y = kMissingValue, upperProb = 0.0;
      if (!IsMissing(x)) {
        if (st.dist < kFirstDiscrete && st.kind == kInverse) {
          if (!InverseAllowed(x, st.dist)) {
            REPERR(msg::kValueOutOfBounds, 2);
          } else {
            INVCDIST(st, x, Y, params, perInput);
          }
        } else if (st.dist < kFirstDiscrete) {
          const double z = (x - params.location) / params.scale;
          CONTDIST(st, z, Y, params, perInput);
        } else {
          DISCDIST(st, x, Y, upperProb, lowerValue, lowerProb, perInput, WORK);
        }
        perInput = 1;
      }
      if (st.failed) {
        if (storing && WORK.Int(st.kindBase + st.argCount + i) == VT_COL) {
          for (size_t later = r + 1; later < xs.size(); ++later) REPERR(msg::kValueOutOfBounds, 4);
        }
        failedHere = true;
        break;
      }
      if (st.dist < kFirstDiscrete && st.kind == kInverse && !IsMissing(Y)) Y = params.scale * Y + params.location;
      ys[r] = Y;
      if (!storing) PrintRow(st, x, Y, upperProb, lowerValue, lowerProb);
    }
    if (storing) {
      const INT4 targetKind = WORK.Int(st.kindBase + st.argCount + i);
      const INT4 target = WORK.Int(st.numberBase + st.argCount + i);
      if (targetKind == VT_COL) {
        const INT4 n = static_cast<INT4>(ys.size());
        COLALC(n, target, 0, 1, WORK);
        if (mErrorState().IERROR > 0 && !failedHere) return;
        const INT4 start = mFGetRCAddress(VT_COL, target, 0);
        if (n > 0) std::copy(ys.begin(), ys.end(), WORK.Words(start + 1));
      } else {
        mFSetConstValue(target, ys.back());
      }
    }
    if (failedHere) {
      REPERR(msg::kImpossible, 4);
      return;
    }
  }
  if (!storing) OUTLINE();
}
