// POWE's one-way analysis of variance (ONEWAY k): the F test of k level means, its
// noncentrality from the corrected sum of squares of the means (SSM), given
// directly or from sets of k means.
#include <algorithm>
#include <cmath>

#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/PowerStudy.h"

using namespace objcmd;

namespace {
// Computes and prints the power of the F test for equal level means, or the size per level for a
// target power. The effect is a sum of squares, taken as given or worked out from sets of means;
// from then on the calculation uses just that number, and the means are kept for printing. Reading
// sets the level count before anything that divides by it, then the run step prints the heading
// and picks a table by mode. This constant bounds the total number of observations, so that
// products of size and levels stay within INT4.
constexpr INT4 kMostObservations = 2147000000;
}  // namespace

// Two levels are the least that leave a between-levels degree of freedom (levels - 1).
void PowerOnewayStudy::mPowerSetLevels(INT4 k) {
  if (k <= 1) mAssert("i4Levels > 1", "Power", __LINE__, 0, 0);
  levels = k;
}

// Turns each set of `levels` consecutive means into one effect, the sum of squared deviations from
// the set's own mean. With 3 levels, the means 10, 12, 14 have mean 12 and give 4 + 0 + 4 = 8.
// Effect j therefore belongs to set j, which the table in the run step relies on.
void PowerOnewayStudy::mPowerSetMeans(const double* values, INT4 n) {
  means.assign(values, values + n);
  const INT4 sets = levels > 0 ? n / levels : 0;
  // The integer division drops a remainder, so an incomplete set shows up here: 7 means for 3
  // levels give 2 sets, and 6 is not 7.
  if (sets * levels != n) mAssert("i4MeanCt == i4Levels * i4Sets", "Power", __LINE__, 0, 0);
  std::vector<double> ssm;
  for (INT4 j = 0; j < sets; ++j) {
    const double* m = values + static_cast<size_t>(j) * levels;
    double mean = 0.0;
    for (INT4 i = 0; i < levels; ++i) mean += m[i];
    mean /= levels;
    double sum = 0.0;
    for (INT4 i = 0; i < levels; ++i) sum += (m[i] - mean) * (m[i] - mean);
    ssm.push_back(sum);
  }
  mPowerSetEffects(ssm.data(), static_cast<INT4>(ssm.size()));
}

INT4 PowerOnewayStudy::mPowerOnewayRead(const CDLQVXCommand& family) {
  // Must come before the loop, since the MEANS branch takes a remainder by the level count.
  mPowerSetLevels(mCDLGetArgInt(family.vecInputs, 0));
  std::vector<double> ssq, given;
  for (const auto& child : family.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (ReadCommonOption(node, "SAMPLE")) continue;
    if (mIsSubcommand(node, "SSQMEANS")) {
      mCDLGetRealVector(node.vecInputs, 0, ssq);
    } else if (mIsSubcommand(node, "MEANS")) {
      mCDLGetRealVector(node.vecInputs, 0, given);
      if (given.size() % static_cast<size_t>(levels) != 0) {
        mStreamWriteError("The number of means must be a multiple of the number of levels.");
        return 0;
      }
    } else {
      mUnknownSubcommand(__LINE__);
    }
  }
  // SSQMEANS wins when both are given; the member means then stays empty, and the output leaves
  // the means out.
  if (!ssq.empty()) {
    mPowerSetEffects(ssq.data(), static_cast<INT4>(ssq.size()));
  } else if (given.empty()) {
    mStreamWriteError("Either MEANS or SSQMEANS must be given.");
    return 0;
  } else {
    mPowerSetMeans(given.data(), static_cast<INT4>(given.size()));
  }
  const INT4 result = FinishRead(0, "SAMPLE");
  if (result != 1) return result;
  for (INT4 n : sizes) {
    // Dividing the limit avoids the overflow that n * levels could cause. With 3 levels the
    // largest size accepted is 715666666. In size mode the list is empty and the loop does
    // nothing.
    if (n > kMostObservations / levels) {
      mStreamWriteError("Sample size is too large.");
      return 0;
    }
  }
  return 1;
}

// The power is the upper tail of the noncentral F beyond the central critical value. With 4
// levels, 5 observations each, sum of squares 8 and sigma 2, the degrees of freedom are 3 and 16,
// and lambda is 5 * 8 / 4 = 10.
double PowerOnewayStudy::mPowerOnewayValue(INT4 n, double ssm) const {
  const INT4 df1 = levels - 1, df2 = levels * (n - 1);
  const double critical = mFDistCritValue(alpha, df1, df2);
  const double lambda = n * ssm / (sigma * sigma);
  return 1.0 - mNoncentralFDistCdf(critical, df1, df2, lambda);
}

INT4 PowerOnewayStudy::mPowerOnewayRun() {
  ClearStorage();
  mBeginPrintout();
  mPutLine("One-way ANOVA");
  mStreamEndLine();
  mStreamPutText("Sigma = ");
  mStreamPutRealSig(sigma, 0, 6);
  mStreamSkip(2);
  PutAlpha();
  mStreamSkip(2);
  mStreamPutText("Number of Levels = ");
  mStreamPutInt(levels, 0);
  mStreamEndLine();
  if (ManyEffects()) {
    mStreamPutText("Size of Each Sample = ");
    mStreamPutInt(sizes.front(), 0);
    mStreamEndLine();
  } else {
    mStreamPutText("Corrected Sum of Squares of Means = ");
    mStreamPutRealSig(effects.front(), 0, 6);
    mStreamEndLine();
    if (!means.empty()) {
      mStreamPutText("Means = ");
      for (INT4 i = 0; i < levels; ++i) {
        if (i > 0) mPutSeparator();
        mStreamPutRealSig(means[i], 0, 6);
      }
      mStreamEndLine();
    }
  }
  mStreamEndLine();

  const double first = effects.front();
  const PowerOf power = [this, first](INT4 n) { return mPowerOnewayValue(n, first); };
  if (sizeMode) {
    // Keeps the noncentrality and the number of observations within 2147000000.
    const double bySpread = std::floor(sigma * sigma * kMostObservations / first);
    // The minimum is taken in double before the cast, because a small sum of squares makes
    // bySpread too large for INT4. With sigma 1, a sum of squares of 8 and 3 levels, it picks
    // 268375000 over 715666666.
    const INT4 upper = static_cast<INT4>(std::min<double>(bySpread, kMostObservations / levels));
    PutTargetTable("Sample", "  Size", power, upper, true);
  } else if (!ManyEffects()) {
    PutSizeTable("Sample", "  Size", power);
  } else {
    INT4 width = 8, d = 0, meanWidth = 8, e = 0;
    mStreamColumnFormat(effects.data(), static_cast<INT4>(effects.size()), 6, 7, 8, &width, &d);
    if (!means.empty())
      mStreamColumnFormat(means.data(), static_cast<INT4>(means.size()), 6, 7, 8, &meanWidth, &e);
    mStreamPutText("SS Means");
    mMoveToColumn(11);
    mStreamPutText(" Power");
    if (!means.empty()) mStreamPutText("  Means");
    mStreamEndLine();
    for (size_t j = 0; j < effects.size(); ++j) {
      const double p = mPowerOnewayValue(sizes.front(), effects[j]);
      mStreamPutReal(effects[j], 8, d);
      mMoveToColumn(11);
      mStreamPutReal(p, 6, 4);
      if (!means.empty()) {
        mStreamSkip(2);
        for (INT4 i = 0; i < levels; ++i) {
          if (i > 0) mPutSeparator();
          // Row j shows the set of means that produced effects[j]; sets lie one after another, so
          // set j starts at j * levels.
          mStreamPutReal(means[j * levels + i], meanWidth, e);
        }
      }
      mStreamEndLine();
      Store(static_cast<INT4>(j) + 1, effects[j], p);
    }
    mStreamEndLine();
  }
  return 1;
}
