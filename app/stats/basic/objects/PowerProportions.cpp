// POWE's proportions family: the tests of one proportion (PONE) and of two
// proportions (PTWO) by the normal approximation.
#include <algorithm>
#include <cmath>

#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/PowerStudy.h"

using namespace objcmd;

// Computes and prints the power of tests on one or two proportions, or the sample size for a
// target power, by the normal approximation. Reading gathers a reference proportion p0 and a list
// of others, and stores the others as differences from p0, so the shared effect list and its sign
// check work unchanged. The run step finds the critical value once, adds p0 back wherever a
// proportion is printed, and passes mPowerPropValue to the table for the current mode.
INT4 PowerPropStudy::mPowerPropRead(const CDLQVXCommand& family) {
  if (mIsSubcommand(family, "PTWO")) oneProportion = 0;
  std::vector<double> proportions;
  for (const auto& child : family.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (ReadCommonOption(node, "SAMPLE")) continue;
    if (mIsSubcommand(node, "PNULL") || mIsSubcommand(node, "PRTWO")) {
      p0 = mCDLGetArgReal(node.vecInputs, 0);
      // Strictly between 0 and 1, so that the variance p0 * (1 - p0) is positive. The negated form
      // also rejects NaN.
      if (!(p0 > 0.0 && p0 < 1.0)) mAssert("dP0 > 0.0 && dP0 < 1.0", "Power", __LINE__, 0, 0);
    } else if (mIsSubcommand(node, "ALTERNATIVE")) {
      alternative = mCDLGetArgInt(node.vecInputs, 0);
      if (alternative < -1 || alternative > 1)
        mAssert("i4Alternative >= -1 && i4Alternative <= 1", "Power", __LINE__, 0, 0);
    } else if (mIsSubcommand(node, "PALTERNATIVE") || mIsSubcommand(node, "PRONE")) {
      mCDLGetRealVector(node.vecInputs, 0, proportions);
    } else {
      mUnknownSubcommand(__LINE__);
    }
  }
  if (proportions.empty()) mAssert("i4PropCt > 0", "Power", __LINE__, 0, 0);
  // Done after the loop because p0 may be read after the list. With p0 = 0.5, a proportion of 0.6
  // becomes the effect 0.1, whose sign FinishRead compares with the alternative in size mode.
  for (double& p : proportions) p -= p0;
  mPowerSetEffects(proportions.data(), static_cast<INT4>(proportions.size()));
  return FinishRead(alternative, "SAMPLE");
}

double PowerPropStudy::mPowerPropValue(INT4 n, double z, double d) const {
  const double p1 = p0 + d, v0 = p0 * (1.0 - p0), v1 = p1 * (1.0 - p1);
  const double s0 = oneProportion ? std::sqrt(v0 / n) : std::sqrt(2.0 * v0 / n);
  const double s1 = oneProportion ? std::sqrt(v1 / n) : std::sqrt((v0 + v1) / n);
  double power = 0.0;
  if (alternative >= 0) power += 1.0 - mNormalCdf((z * s0 - d) / s1, 0.0, 1.0);
  if (alternative <= 0) power += mNormalCdf((-d - z * s0) / s1, 0.0, 1.0);
  return power;
}

INT4 PowerPropStudy::mPowerPropRun() {
  ClearStorage();
  const bool showDifference = !ManyEffects();
  // Depends on alpha and the alternative but not on the size, so one value serves every row and
  // every step of the search.
  const double z = mNormalCritValue(alpha, alternative != 0 ? 1 : 0);
  mBeginPrintout();
  if (oneProportion) {
    mPutLine("Test for One Proportion");
    mStreamEndLine();
    mStreamPutText("Testing proportion = ");
    mStreamPutRealSig(p0, 0, 6);
    mStreamPutText(" (versus ");
    mStreamPutText(mAlternativeWord(alternative));
    mStreamPutRealSig(p0, 0, 6);
    mPutLine(")");
    if (showDifference) {
      mStreamPutText("Calculating power for proportion = ");
      mStreamPutRealSig(p0 + effects.front(), 0, 6);
      mStreamEndLine();
    }
  } else {
    mPutLine("Test for Two Proportions");
    mStreamEndLine();
    mStreamPutText("Testing proportion 1 = proportion 2 (versus ");
    mPutLine(alternative < 0 ? "<)" : alternative > 0 ? ">)" : "not =)");
    mStreamPutText("Calculating power for ");
    if (showDifference) {
      mStreamPutText("proportion 1 = ");
      mStreamPutRealSig(p0 + effects.front(), 0, 6);
      mStreamPutText(" and ");
    }
    mStreamPutText("proportion 2 = ");
    mStreamPutRealSig(p0, 0, 6);
    mStreamEndLine();
  }
  PutAlpha();
  mStreamSkip(2);
  if (showDifference) {
    mStreamPutText("Difference = ");
    mStreamPutRealSig(effects.front(), 0, 6);
  } else {
    mStreamPutText("Size of Each Sample = ");
    mStreamPutInt(sizes.front(), 0);
  }
  mStreamEndLine();
  mStreamEndLine();

  // Size tables and target tables use the first effect alone; in size mode further effects are
  // ignored.
  const double first = effects.front();
  const PowerOf power = [this, z, first](INT4 n) { return mPowerPropValue(n, z, first); };
  if (sizeMode) {
    PutTargetTable("Sample", "  Size", power, oneProportion ? kOneSampleUpper : kTwoSampleUpper, false);
  } else if (!ManyEffects()) {
    PutSizeTable("Sample", "  Size", power);
  } else {
    INT4 width = 8, d1 = 0, d2 = 0;
    mStreamColumnFormat(effects.data(), static_cast<INT4>(effects.size()), 6, 7, 8, &width, &d1);
    mStreamColumnFormat(&p0, 1, 6, 7, 8, &width, &d2);
    mStreamPutText("Difference");
    mMoveToColumn(13);
    mStreamPutText(oneProportion ? "    Prop" : "  Prop 1");
    mMoveToColumn(23);
    mPutLine(" Power");
    for (size_t i = 0; i < effects.size(); ++i) {
      const double p1 = p0 + effects[i];
      const double p = mPowerPropValue(sizes.front(), z, effects[i]);
      mStreamSkip(2);
      mStreamPutReal(effects[i], 8, d1);
      mStreamSkip(2);
      // The proportion is the sum of p0 and the difference, so it takes the larger of their
      // decimal counts: p0 = 0.25 and a difference of 0.1 need two decimals for 0.35.
      mStreamPutReal(p1, 8, std::max(d1, d2));
      mMoveToColumn(23);
      mStreamPutReal(p, 6, 4);
      mStreamEndLine();
      // The first storage column receives the proportion itself, not the difference printed at the
      // start of the row.
      Store(static_cast<INT4>(i) + 1, p1, p);
    }
    mStreamEndLine();
  }
  return 1;
}
