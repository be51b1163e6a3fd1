// POWE's means family: one-sample Z (ZONE) and t (TONE) tests and the two-sample t
// test (TTWO), by the noncentral t or the normal distribution.
#include <cmath>

#include "interp/OutputBridge.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/PowerStudy.h"

using namespace objcmd;

// Computes and prints the power of tests on one or two means, or the sample size for a target
// power. The read step turns the family name into two flags, gathers the differences and leaves
// the choice between sizes and targets to FinishRead. The run step must follow a successful read:
// it prints the heading, then gives one of three shared table routines a callback into
// mPowerMeansValue, which does the arithmetic for one size and one difference. The flags start as
// a one-sample t test, so TONE needs no branch here.
INT4 PowerMeansStudy::mPowerMeansRead(const CDLQVXCommand& family) {
  if (mIsSubcommand(family, "TTWO")) oneSample = 0;
  if (mIsSubcommand(family, "ZONE")) tTest = 0;
  std::vector<double> differences;
  for (const auto& child : family.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (ReadCommonOption(node, "SAMPLE")) continue;
    if (mIsSubcommand(node, "ALTERNATIVE"))
      alternative = mCDLGetArgInt(node.vecInputs, 0);
    else if (mIsSubcommand(node, "DIFFERENCE"))
      mCDLGetRealVector(node.vecInputs, 0, differences);
    else
      mUnknownSubcommand(__LINE__);
  }
  mPowerSetEffects(differences.data(), static_cast<INT4>(differences.size()));
  return FinishRead(alternative, "SAMPLE");
}

double PowerMeansStudy::mPowerMeansValue(INT4 n, double difference) const {
  const double size = n;
  // The shift of the test statistic in standard errors. With sigma 1 and difference 0.5, 25
  // observations in one sample give 5 * 0.5 = 2.5, and 50 in each of two samples give sqrt(25) *
  // 0.5 = 2.5 as well.
  const double delta = oneSample ? std::sqrt(size) * difference / sigma : std::sqrt(size / 2.0) * difference / sigma;
  const INT4 df = oneSample ? n - 1 : 2 * n - 2;
  const INT4 oneSided = alternative != 0 ? 1 : 0;
  double power = 0.0;
  if (tTest) {
    const double c = mTDistCritValue(alpha, df, oneSided);
    // A two-sided test (alternative 0) meets both conditions, so its power is the sum of the two
    // rejection tails; a one-sided test adds just its own.
    if (alternative >= 0) power += 1.0 - mNoncentralTDistCdf(c, df, delta);
    if (alternative <= 0) power += mNoncentralTDistCdf(-c, df, delta);
  } else {
    const double c = mNormalCritValue(alpha, oneSided);
    if (alternative >= 0) power += 1.0 - mNormalCdf(c - delta, 0.0, 1.0);
    if (alternative <= 0) power += mNormalCdf(-c - delta, 0.0, 1.0);
  }
  return power;
}

INT4 PowerMeansStudy::mPowerMeansRun() {
  ClearStorage();
  const bool showDifference = !ManyEffects();
  mBeginPrintout();
  if (oneSample) {
    mPutLine(tTest ? "1-Sample t Test" : "1-Sample Z Test");
    mStreamEndLine();
    mStreamPutText("Testing mean = null (versus ");
    mStreamPutText(mAlternativeWord(alternative));
    mPutLine("null)");
  } else {
    mPutLine("2-Sample t Test");
    mStreamEndLine();
    mStreamPutText("Testing mean 1 = mean 2 (versus ");
    mPutLine(alternative < 0 ? "<)" : alternative > 0 ? ">)" : "not =)");
  }
  if (showDifference) {
    mStreamPutText(oneSample ? "Calculating power for mean = null " : "Calculating power for mean 1 = mean 2 ");
    mStreamPutText(effects.front() > 0.0 ? "+ " : "- ");
    mStreamPutRealSig(std::fabs(effects.front()), 0, 6);
    mStreamEndLine();
  }
  PutAlpha();
  mStreamSkip(2);
  mStreamPutText("Sigma = ");
  mStreamPutRealSig(sigma, 0, 6);
  if (!showDifference) {
    mStreamSkip(2);
    mStreamPutText(oneSample ? "Sample Size = " : "Size of Each Sample = ");
    mStreamPutInt(sizes.front(), 0);
  }
  mStreamEndLine();
  mStreamEndLine();

  const double first = effects.front();
  const PowerOf power = [this, first](INT4 n) { return mPowerMeansValue(n, first); };
  if (sizeMode) {
    // The two-sample bound is about half the other because mPowerMeansValue forms 2 * n - 2 in
    // INT4: 2 * 1073500000 is 2147000000, which still fits.
    PutTargetTable("Sample", "  Size", power, oneSample ? kOneSampleUpper : kTwoSampleUpper, true);
  } else if (!ManyEffects()) {
    PutSizeTable("Sample", "  Size", power);
  } else {
    PutEffectTable("Difference", 2, 13, [this](double d) { return mPowerMeansValue(sizes.front(), d); });
  }
  return 1;
}
