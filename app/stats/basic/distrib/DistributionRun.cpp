// The evaluation loop of CDF, PDF and INVC (CDFRUN): every row of every input is
// evaluated, then printed as a table row or stored in the paired target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NormalTail.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kTiny = 1e-12;

// Within a relative 1E-12 of the missing value; unlike mIsMissingValue, values far
// above it (an overflow to infinity) are not missing.
bool NearMissingValue(double v) { return std::fabs(v - kMissingValue) <= kTiny * kMissingValue; }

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
    if (!NearMissingValue(Y) && std::fabs(Y) < 1e-7) Y = 0.0;
    OUTSKIP(2);
    OUTREAL(x, 8, 4);
    OUTSKIP(6);
    OUTREAL(Y, 8, 4);
    OUTLINE();
    return;
  }
  if (NearMissingValue(Y)) return;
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

// One input's values and the room for its results (ys). The values are copied, so
// that a target that is the input column itself is safe. When a continuous
// distribution's results go to a column and the work area has room for both blocks
// besides the target column, they lie in scratch space above its top, whose pages
// the work area keeps committed: a million rows on fresh heap pages cost more to
// touch than to evaluate. The scratch is given back at the next compaction (the
// target column is taken above it). Nothing in a continuous distribution's
// evaluation takes or moves work-area storage.
class RowBuffers {
 public:
  RowBuffers(INT4 rows, bool scratchAllowed, WorkArea& WORK) {
    const int64_t room = static_cast<int64_t>(WRKLIM(WORK)) - WRKTOP(WORK);
    if (scratchAllowed && rows > 0 && room > 3 * static_cast<int64_t>(rows) + kRoomMargin)
      scratch_.emplace(2 * rows, kWorkDoubles, WORK);
    if (scratch_ && scratch_->ok()) {
      xs_ = scratch_->doubles();
    } else {
      heap_.resize(2 * static_cast<size_t>(rows));
      xs_ = heap_.data();
    }
    ys_ = xs_ + rows;
    std::fill(ys_, ys_ + rows, kMissingValue);
  }
  double* xs() { return xs_; }
  double* ys() { return ys_; }

 private:
  static constexpr int64_t kRoomMargin = 64;  // the column's own bookkeeping words, with room to spare
  std::optional<colcmd::Scratch> scratch_;
  std::vector<double> heap_;
  double* xs_ = nullptr;
  double* ys_ = nullptr;
};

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
        REPERR(msg::kImpossible, sev::kSevere);
        return;
      }
      break;
    }
    // The input's values, copied so that a target that is the input column itself
    // is safe.
    const INT4 kind = WORK.Int(st.kindBase + i);
    const INT4 number = WORK.Int(st.numberBase + i);
    const INT4 count = kind == VT_COL ? std::max(mFGetRCRowCt(VT_COL, number, 0), 0) : 1;
    const bool toColumn = storing && WORK.Int(st.kindBase + st.argCount + i) == VT_COL;
    RowBuffers buffers(count, toColumn && st.dist < kFirstDiscrete, WORK);
    double* xs = buffers.xs();
    double* ys = buffers.ys();
    if (kind == VT_COL) {
      if (count > 0) std::copy_n(WORK.Words(mFGetRCAddress(VT_COL, number, 0) + 1), count, xs);
    } else if (kind == VT_CONST) {
      xs[0] = kMissingValue;
      mFGetConstValue(number, xs[0]);
    } else {
      xs[0] = WORK.Word(st.valueBase + i);
    }
    const size_t n = static_cast<size_t>(count);
    bool failedHere = false;
    // The normal distribution function, stored, in a loop of its own: the same
    // evaluation as CONTDIST's (Phi of the standardised value, the missing value
    // kept), without its dispatch on every row.
    const bool normalStored = storing && st.kind == kCdf && st.dist == kNormal;
    for (size_t r = 0; normalStored && r < n; ++r)
      ys[r] = NearMissingValue(xs[r]) ? kMissingValue : cdflib::NORMTAIL((xs[r] - params.location) / params.scale, 0);
    for (size_t r = 0; !normalStored && r < n; ++r) {
      const double x = xs[r];
      double Y = kMissingValue, upperProb = 0.0;
      if (!NearMissingValue(x)) {
        if (st.dist < kFirstDiscrete && st.kind == kInverse) {
          if (!InverseAllowed(x, st.dist)) {
            REPERR(msg::kValueOutOfBounds, sev::kNote);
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
          for (size_t later = r + 1; later < n; ++later) REPERR(msg::kValueOutOfBounds, sev::kSevere);
        }
        failedHere = true;
        break;
      }
      if (st.dist < kFirstDiscrete && st.kind == kInverse && !NearMissingValue(Y)) Y = params.scale * Y + params.location;
      ys[r] = Y;
      if (!storing) PrintRow(st, x, Y, upperProb, lowerValue, lowerProb);
    }
    if (storing) {
      const INT4 targetKind = WORK.Int(st.kindBase + st.argCount + i);
      const INT4 target = WORK.Int(st.numberBase + st.argCount + i);
      if (targetKind == VT_COL) {
        COLALC(count, target, 0, 1, WORK);
        if (mErrorCount() > 0 && !failedHere) return;
        const INT4 start = mFGetRCAddress(VT_COL, target, 0);
        if (count > 0) std::copy_n(ys, count, WORK.Words(start + 1));
      } else {
        // An empty column has no value to give: the constant becomes missing.
        mFSetConstValue(target, count > 0 ? ys[count - 1] : kMissingValue);
      }
    }
    if (failedHere) {
      REPERR(msg::kImpossible, sev::kSevere);
      return;
    }
  }
  if (!storing) OUTLINE();
}
