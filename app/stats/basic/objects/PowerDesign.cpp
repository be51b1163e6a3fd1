// POWE's two-level designs: the power of the F test of one effect in a two-level
// factorial (FFDESIGN k R) or Plackett-Burman (PBDESIGN k R) design, for given
// numbers of replicates, or the fewest replicates that reach given powers. Center
// points, blocks, omitted terms and a center-point term change the error degrees
// of freedom.
#include <algorithm>
#include <cmath>
#include <string>

#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/DesignBlocksLink.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/PowerStudy.h"

using namespace objcmd;

namespace {

constexpr long long kMostObservations = 2147000000;
constexpr INT4 kLargestInt = 2147483647;
constinit ServiceSlot<DesignBlocksLink> g_blocks;

// Digits of a positive whole number.
INT4 Digits(INT4 n) { return static_cast<INT4>(std::to_string(n).size()); }

// R = 2^m with 2 <= m <= k and k < 2^m < 129.
bool ValidFactorialRuns(INT4 k, INT4 runs) {
  // m stops at k, the full factorial, and k < p asks for more runs than factors: 3 factors accept
  // 4 or 8 runs, 4 factors 8 or 16.
  for (INT4 m = 2, p = 4; m <= k && p < 129; ++m, p *= 2)
    if (runs == p && k < p) return true;
  return false;
}

}  // namespace

INT2 DesignBlocksLink::maxBlocks(INT2, INT2) { return 1; }
DesignBlocksLink& mDesignBlocksLink() { return g_blocks.get(); }
void mSetDesignBlocksLink(DesignBlocksLink* link) { g_blocks.install(link); }

INT4 PowerDesignStudy::mPowerMaxReplicates() const {
  // The product is formed in 64 bits, as it can pass the INT4 range. When the center points alone
  // exceed the limit the result is 0, which mPowerDesignRead refuses.
  const long long centers = static_cast<long long>(centerPoints) * blocks;
  return static_cast<INT4>(std::max<long long>((kMostObservations - centers) / runs, 0));
}

INT4 PowerDesignStudy::CenterDf() const {
  // Each center point adds one degree of freedom and the fitted center term takes one back: 3 per
  // block in 2 blocks give 6, or 5 with the term. Without center points the term takes none.
  const long long q = static_cast<long long>(centerPoints) * blocks - (fitCenter && centerPoints > 0 ? 1 : 0);
  return static_cast<INT4>(std::min<long long>(q, kLargestInt));
}

INT4 PowerDesignStudy::ModelSize() const {
  // A full model of k factors has 2^k terms with the constant, but no design fits more terms than
  // runs: 12 runs give 4 for 2 factors and 12 for 5. The bound 30 keeps the shift within a 32-bit
  // int.
  if (plackettBurman && factors <= 30) return std::min(runs, 1 << factors);
  return runs;
}

long long PowerDesignStudy::ErrorDf(INT4 r) const {
  INT4 perReplicate = 1;
  // For a power of 2, halving until at most r are left gives the blocks within one replicate; when
  // r reaches the number of blocks it stays 1.
  for (INT4 t = blocks; r < t; t /= 2) perReplicate *= 2;
  // Blocks within a replicate are confounded with terms that ModelSize already counts, so only the
  // rest costs error degrees of freedom. 16 runs, 2 replicates and 8 blocks give 4 blocks per
  // replicate and 7 - 3 = 4, so the error has 32 - 16 - 4 = 12.
  const long long blockDf = static_cast<long long>(blocks - 1) - (perReplicate - 1);
  return static_cast<long long>(runs) * r - ModelSize() + CenterDf() + omitted - blockDf;
}

double PowerDesignStudy::mPowerDesignValue(INT4 r, double effect) const {
  const long long df = ErrorDf(r);
  // No error degrees of freedom means no test, and the power counts as 0; the upper bound protects
  // the cast below.
  if (df < 1 || df > kLargestInt) return 0.0;
  const INT4 errorDf = static_cast<INT4>(df);
  const double critical = mFDistCritValue(alpha, 1, errorDf);
  const double scaled = effect / (2.0 * sigma);
  // The effect is halved because it spans both levels, and squaring drops its sign. Center points
  // add nothing here: 8 runs, 2 replicates, effect 2 and sigma 1 give 16.
  const double lambda = static_cast<double>(runs) * r * scaled * scaled;
  return 1.0 - mNoncentralFDistCdf(critical, 1, errorDf, lambda);
}

INT4 PowerDesignStudy::mPowerDesignRead(const CDLQVXCommand& family, MBOOL pb) {
  plackettBurman = pb;
  factors = mCDLGetArgInt(family.vecInputs, 0);
  runs = mCDLGetArgInt(family.vecInputs, 1);
  if (factors < 2) mAssert("i4Factors >= 2", "Power", __LINE__, 0, 0);
  if (!pb) {
    if (factors > 15) {
      mStreamWriteError("The number of factors must be <= 15.");
      return 0;
    }
    if (!ValidFactorialRuns(factors, runs)) {
      mStreamWriteError("Invalid combination of number of factors and number of runs.");
      return 0;
    }
  } else {
    if (factors > 47) {
      mStreamWriteError("The number of factors must be <= 47.");
      return 0;
    }
    if (runs % 4 != 0 || runs <= factors || runs > 48) {
      mStreamWriteError("The number of runs must be a multiple of 4, > the\n        * number of factors, and <= 48.");
      return 0;
    }
  }
  std::vector<double> given;
  for (const auto& child : family.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (ReadCommonOption(node, "REPLICATIONS")) continue;
    if (mIsSubcommand(node, "EFFECT")) {
      mCDLGetRealVector(node.vecInputs, 0, given);
    } else if (mIsSubcommand(node, "CPBLOCK")) {
      centerPoints = mCDLGetArgInt(node.vecInputs, 0);
      if (centerPoints < 0) mAssert("i4CenterPoints >= 0", "Power", __LINE__, 0, 0);
    } else if (mIsSubcommand(node, "OMIT")) {
      omitted = mCDLGetArgInt(node.vecInputs, 0);
    } else if (mIsSubcommand(node, "FITC")) {
      fitCenter = 1;
    } else if (mIsSubcommand(node, "BLOCKS")) {
      blocks = mCDLGetArgInt(node.vecInputs, 0);
      if (blocks < 1 || pb) mAssert("i4Blocks >= 1 && !bPlackettBurman", "Power", __LINE__, 0, 0);
    } else {
      mUnknownSubcommand(__LINE__);
    }
  }
  mPowerSetEffects(given.data(), static_cast<INT4>(given.size()));
  // The remaining checks weigh replicates, blocks and center points against each other, so they
  // wait until all subcommands are read, in whatever order they came.
  if (FinishRead(0, "REPLICATIONS") != 1) return 0;
  if (!pb && blocks >= 2) {
    const INT4 most = mDesignBlocksLink().maxBlocks(static_cast<INT2>(factors), static_cast<INT2>(runs));
    for (INT4 r : sizes) {
      // most is the limit for one replicate, and r times most must be a multiple of the blocks:
      // with most = 4, 8 blocks suit 2 replicates (8) but not 3 (12).
      if ((static_cast<long long>(r) * most) % blocks != 0) {
        mStreamWriteError("Wrong number of blocks.");
        return 0;
      }
    }
  }
  const INT4 largest = mPowerMaxReplicates();
  if (largest <= 1) {
    mStreamWriteError("Too many center points.");
    return 0;
  }
  for (INT4 r : sizes) {
    if (r > largest) {
      mStreamWriteError("Number of replicates is too large.");
      return 0;
    }
    // One replicate leaves runs - ModelSize, which is 0 when the model has as many terms as runs.
    // A single center point with its own term also gives a CenterDf of 0.
    if (r == 1 && CenterDf() == 0 && omitted == 0) {
      mStreamWriteError(
          "Since there are no degrees of freedom from center points\n        * or omitted terms, the number of "
          "replicates must be > 1.");
      return 0;
    }
  }
  return 1;
}

INT4 PowerDesignStudy::mPowerDesignRun() {
  // At least the constant and one effect must stay: with 8 terms up to 6 can be omitted.
  if (static_cast<long long>(ModelSize()) - omitted < 2) {
    mStreamWriteError("Too many terms omitted from model.");
    return 0;
  }
  // A design that leaves no error degrees of freedom has no F test.
  for (INT4 r : sizes) {
    if (ErrorDf(r) < 1) {
      mStreamWriteError("Computations are not possible for the given input. See Help for details.");
      return 0;
    }
  }
  ClearStorage();
  const long long centers = static_cast<long long>(centerPoints) * blocks;
  mBeginPrintout();
  mPutLine(plackettBurman ? "Plackett-Burman Design" : "2-Level Factorial Design");
  mStreamEndLine();
  mStreamPutText("Sigma = ");
  mStreamPutRealSig(sigma, 0, 6);
  mStreamSkip(2);
  PutAlpha();
  mStreamSkip(2);
  if (!ManyEffects()) {
    mStreamPutText("Effect = ");
    mStreamPutRealSig(effects.front(), 0, 6);
  }
  mStreamEndLine();
  mStreamEndLine();
  const bool oneCount = powerMode && sizes.size() == 1;
  if (plackettBurman) {
    mStreamPutText("Factors: ");
    mStreamPutInt(factors, 3);
    mStreamSkip(4);
    mStreamPutText("Design: ");
    mStreamPutInt(runs, 8);
    mStreamEndLine();
    if (oneCount) {
      mStreamPutText("Runs:");
      mStreamSkip(1);
      mStreamPutInt(sizes.front() * runs + centerPoints, 6);
      mStreamSkip(4);
      mStreamPutText("Replicates:");
      mStreamSkip(1);
      mStreamPutInt(sizes.front(), 4);
      mStreamEndLine();
    }
    mStreamPutText("Center pts (total): ");
    mStreamPutInt(static_cast<INT4>(centers), 3);
  } else {
    mStreamPutText("Factors: ");
    mStreamPutInt(factors, 8);
    mStreamPutText("   Base Design: ");
    // The pair fills 14 columns with its separator and blank, so it ends where the fields of the
    // lines below end: 3 and 8 get 10 blanks.
    const INT4 lead = 14 - Digits(factors) - Digits(runs) - 2;
    if (lead <= 0) mAssert("i4Blanks > 0", "Power", __LINE__, 0, 0);
    mStreamSkip(std::max(lead, 0));
    mStreamPutInt(factors, 0);
    mPutSeparator();
    mStreamPutInt(runs, 0);
    mStreamEndLine();
    if (oneCount) {
      mStreamPutText("Runs:");
      mStreamSkip(4);
      mStreamPutInt(static_cast<INT4>(static_cast<long long>(sizes.front()) * runs + centers), 8);
      mStreamPutText("   Replicates:");
      mStreamSkip(8);
      mStreamPutInt(sizes.front(), 8);
      mStreamEndLine();
    }
    mStreamPutText("Blocks:");
    if (blocks > 1) {
      mStreamSkip(2);
      mStreamPutInt(blocks, 8);
    } else {
      mStreamPutText("      none");
    }
    mStreamPutText("   Center pts (total):");
    mStreamPutInt(static_cast<INT4>(centers), 8);
  }
  mStreamEndLine();
  if (omitted > 0) {
    mStreamEndLine();
    mStreamPutText("Terms omitted from model: ");
    mStreamPutInt(omitted, 0);
    mStreamEndLine();
  }
  if (fitCenter && centerPoints > 0) {
    mStreamEndLine();
    mPutLine("Including a term for center points in model.");
  }
  mStreamEndLine();

  const double first = effects.front();
  const PowerOf power = [this, first](INT4 r) { return mPowerDesignValue(r, first); };
  if (sizeMode) {
    PutTargetTable(nullptr, "  Reps", power, mPowerMaxReplicates(), true);
  } else if (!ManyEffects()) {
    PutSizeTable(nullptr, "  Reps", power);
  } else {
    // With several effects the replicates stay at the first size and the effect varies; the tables
    // above hold the first effect and vary the replicates.
    PutEffectTable("  Effect", 0, 11, [this](double e) { return mPowerDesignValue(sizes.front(), e); });
  }
  return 1;
}
