// POWE's handler, the shared study object, the sample-size search and the tables
// of its three modes (see PowerStudy.h).
#include "stats/basic/objects/PowerStudy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "interp/OutputBridge.h"
#include "kernels/RootFinder.h"
#include "qvxbase.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {
// Drives the power command from its parsed form to the stored results, and holds what the test
// families share. mPowerCommand picks a study by the first subcommand, reads it, runs it and
// writes the storage columns, going on only while the result is 1. Reading sets either sizes or
// target powers, and that choice decides which table the study's run step prints. The table
// routines know nothing of the test: they call a power function passed in, directly or through the
// size search, and record each row for storage.
constexpr const char* kSource = "Power";
}  // namespace

// Testing for the valid range and negating it also catches NaN, which a test for the invalid range
// would let through.
void PowerStudy::mPowerSetAlpha(double level) {
  if (!(level > 0.0 && level < 1.0)) mAssert("dAlpha > 0.0 && dAlpha < 1.0", kSource, __LINE__, 0, 0);
  alpha = level;
}

void PowerStudy::mPowerSetSigma(double value) {
  if (!(value > 0.0)) mAssert("dSigma > 0.0", kSource, __LINE__, 0, 0);
  sigma = value;
}

void PowerStudy::mPowerSetEffects(const double* values, INT4 n) { effects.assign(values, values + n); }

// Setting sizes switches power mode on and size mode off; mPowerSetPowers does the reverse, so the
// two flags are never both on.
void PowerStudy::mPowerSetSampleSizes(const INT4* values, INT4 n) {
  sizes.assign(values, values + n);
  powerMode = 1;
  sizeMode = 0;
}

void PowerStudy::mPowerSetPowers(const double* values, INT4 n) {
  targets.assign(values, values + n);
  sizeMode = 1;
  powerMode = 0;
}

void PowerStudy::mPowerSetStorage(WorkVariable* first, WorkVariable* second) {
  storage[0] = first;
  storage[1] = second;
}

// Needs alpha and the effects to be final, as it compares against both. Just the first effect is
// tested, since the size search uses no other. With alternative 1 and a first effect of -0.5, a
// larger sample moves the statistic away from the rejection side, so there is no size to look for.
INT4 PowerStudy::mPowerCheckTargets(INT4 alternative) {
  for (double target : targets) {
    if (!(target > alpha)) {
      mStreamWriteError("Power values must be > the significance level.");
      return 0;
    }
  }
  // A missing effect counts as 0, which fails under each alternative.
  const double first = effects.empty() ? 0.0 : effects.front();
  const bool fits = alternative > 0 ? first > 0.0 : alternative < 0 ? first < 0.0 : first != 0.0;
  if (!fits) {
    mStreamWriteError("Computations are not possible for the given input. See Help for details.");
    return 0;
  }
  return 1;
}

// Sizes and targets are only set aside here, because options may come in any order and the check
// of the targets needs the final alpha and effects. FinishRead applies them once the family's loop
// is over.
bool PowerStudy::ReadCommonOption(const CDLQVXCommand& node, const char* sizeName) {
  if (mIsSubcommand(node, "ALPHA")) {
    mPowerSetAlpha(mCDLGetArgReal(node.vecInputs, 0));
  } else if (mIsSubcommand(node, "SIGMA")) {
    mPowerSetSigma(mCDLGetArgReal(node.vecInputs, 0));
  } else if (mIsSubcommand(node, sizeName)) {
    mCDLGetIntVector(node.vecInputs, 0, readSizes);
    sizesGiven = true;
  } else if (mIsSubcommand(node, "POWER")) {
    mCDLGetRealVector(node.vecInputs, 0, readTargets);
    targetsGiven = true;
  } else if (mIsSubcommand(node, "STORE")) {
    mPowerSetStorage(mCDLGetSubArgObject(node, 0), mCDLGetSubArgObject(node, 1));
  } else {
    return false;
  }
  return true;
}

// Call it after the effects are set. Sizes and targets exclude each other; targets get the extra
// check against the alternative, sizes do not.
INT4 PowerStudy::FinishRead(INT4 alternative, const char* sizeName) {
  if (sizesGiven && targetsGiven) mAssert("MFALSE", kSource, __LINE__, 0, 0);
  if (sizesGiven) {
    mPowerSetSampleSizes(readSizes.data(), static_cast<INT4>(readSizes.size()));
    return 1;
  }
  if (targetsGiven) {
    mPowerSetPowers(readTargets.data(), static_cast<INT4>(readTargets.size()));
    return mPowerCheckTargets(alternative);
  }
  const std::string text = std::string("Either POWER or ") + sizeName + " must be given.";
  mStreamWriteError(text.c_str());
  return 0;
}

namespace {

struct SearchContext {
  const std::function<double(INT4)>* power;
  double target;
};

// The root finder works on doubles, so x is cut to a whole size: 17.8 is evaluated as 17. The gap
// is thus a step function, negative below the target and positive above it.
double PowerGap(double x, MCALLERWORD context) {
  const SearchContext& c = *reinterpret_cast<const SearchContext*>(context);
  return (*c.power)(static_cast<INT4>(std::trunc(x))) - c.target;
}

}  // namespace

// Both ends are tried first. If size 2 already reaches the target it is the answer; if upper does
// not exceed the target, upper is returned, and the caller's printed actual power shows how far it
// got. Otherwise the gap changes sign between the ends, which gives the finder a bracket to work
// in.
INT4 PowerStudy::FindSize(const PowerOf& power, double target, INT4 upper) {
  constexpr INT4 kLower = 2;
  upper = std::max(upper, kLower);
  if (power(kLower) >= target) return kLower;
  if (!(power(upper) > target)) return upper;
  SearchContext context{&power, target};
  const double root = mFindRoot(kLower, upper, PowerGap, reinterpret_cast<MCALLERWORD>(&context), 1, 0.0);
  // Keeps the result within the searched range after the root is cut to a whole number.
  return std::clamp(static_cast<INT4>(std::trunc(root)), kLower, upper);
}

// Storage takes part only when both columns are set; WriteStorage applies the same condition.
void PowerStudy::ClearStorage() {
  if (!storage[0] || !storage[1]) return;
  storage[0]->mClearVariable(1);
  storage[1]->mClearVariable(1);
}

// Rows count from 1, so row 1 lands at index 0. The vectors grow to the highest row seen, and a
// skipped row would hold 0.
void PowerStudy::Store(INT4 row, double first, double second) {
  const double values[2] = {first, second};
  for (int k = 0; k < 2; ++k) {
    stored[k].resize(std::max(stored[k].size(), static_cast<size_t>(row)));
    stored[k][static_cast<size_t>(row) - 1] = values[k];
  }
}

// Called after a successful run, so a run that fails writes no numbers to the columns.
void PowerStudy::WriteStorage() {
  if (!storage[0] || !storage[1]) return;
  for (int k = 0; k < 2; ++k)
    if (!stored[k].empty())
      mStoreNumbers(storage[k], static_cast<INT4>(stored[k].size()), 1, stored[k].data());
}

void PowerStudy::PutAlpha() const {
  mStreamPutText("Alpha = ");
  mStreamPutRealSig(alpha, 0, 6);
}

void PowerStudy::PutSizeTable(const char* above, const char* sizeHeader, const PowerOf& power) {
  if (above) mPutLine(above);
  mStreamPutText(sizeHeader);
  mMoveToColumn(9);
  mPutLine(" Power");
  for (size_t i = 0; i < sizes.size(); ++i) {
    const double p = power(sizes[i]);
    mStreamPutInt(sizes[i], 6);
    mMoveToColumn(9);
    mStreamPutReal(p, 6, 4);
    mStreamEndLine();
    Store(static_cast<INT4>(i) + 1, sizes[i], p);
  }
  mStreamEndLine();
}

void PowerStudy::PutTargetTable(const char* above, const char* sizeHeader, const PowerOf& power, INT4 upper,
                                bool emptyLineAfter) {
  if (above) mStreamPutText(above);
  mMoveToColumn(10);
  mStreamPutText("Target");
  mMoveToColumn(18);
  mPutLine("Actual");
  mStreamPutText(sizeHeader);
  mMoveToColumn(10);
  mStreamPutText(" Power");
  mMoveToColumn(18);
  mPutLine(" Power");
  for (size_t i = 0; i < targets.size(); ++i) {
    const INT4 n = FindSize(power, targets[i], upper);
    // Recomputed because sizes are whole: the power at the chosen size seldom equals the target.
    // This value, not the target, is stored.
    const double actual = power(n);
    mStreamPutInt(n, 6);
    mMoveToColumn(10);
    mStreamPutReal(targets[i], 6, 4);
    mMoveToColumn(18);
    mStreamPutReal(actual, 6, 4);
    mStreamEndLine();
    Store(static_cast<INT4>(i) + 1, n, actual);
  }
  if (emptyLineAfter) mStreamEndLine();
}

// The study is moved to the base pointer only after reading, because the read methods belong to
// the derived classes and are not virtual; Run and WriteStorage are reached through the base.
INT4 mPowerCommand(CDLQVXCommand& command) {
  if (command.lstChildren.empty()) {
    mAssert("MFALSE", kSource, __LINE__, 0, 0);
    return 0;
  }
  const CDLQVXCommand& family = *command.lstChildren.front();
  std::unique_ptr<PowerStudy> study;
  INT4 result = 0;
  if (mIsSubcommand(family, "ZONE") || mIsSubcommand(family, "TONE") || mIsSubcommand(family, "TTWO")) {
    auto means = std::make_unique<PowerMeansStudy>();
    result = means->mPowerMeansRead(family);
    study = std::move(means);
  } else if (mIsSubcommand(family, "PONE") || mIsSubcommand(family, "PTWO")) {
    auto props = std::make_unique<PowerPropStudy>();
    result = props->mPowerPropRead(family);
    study = std::move(props);
  } else if (mIsSubcommand(family, "ONEWAY")) {
    auto oneway = std::make_unique<PowerOnewayStudy>();
    result = oneway->mPowerOnewayRead(family);
    study = std::move(oneway);
  } else if (mIsSubcommand(family, "FFDESIGN") || mIsSubcommand(family, "PBDESIGN")) {
    auto design = std::make_unique<PowerDesignStudy>();
    result = design->mPowerDesignRead(family, mIsSubcommand(family, "PBDESIGN") ? 1 : 0);
    study = std::move(design);
  } else {
    mAssert("MFALSE", kSource, __LINE__, 0, 0);
    return 0;
  }
  if (result == 1) result = study->Run();
  if (result == 1) study->WriteStorage();
  return result;
}

INT4 mPOWEPostProcSSqMeans(CDLQVXCommand*, CDLQVXCommand&) { return 1; }

void PowerStudy::PutEffectTable(const char* effectHeader, INT4 indent, INT4 powerColumn,
                                const std::function<double(double)>& powerAt) {
  INT4 width = 8, decimals = 0;
  // One decimal count is worked out from the whole effect list, so the decimal points line up down
  // the column.
  mStreamColumnFormat(effects.data(), static_cast<INT4>(effects.size()), 6, 7, 8, &width, &decimals);
  mStreamPutText(effectHeader);
  mMoveToColumn(powerColumn);
  mPutLine(" Power");
  for (size_t i = 0; i < effects.size(); ++i) {
    const double p = powerAt(effects[i]);
    if (indent > 0) mStreamSkip(indent);
    mStreamPutReal(effects[i], 8, decimals);
    mMoveToColumn(powerColumn);
    mStreamPutReal(p, 6, 4);
    mStreamEndLine();
    Store(static_cast<INT4>(i) + 1, effects[i], p);
  }
  mStreamEndLine();
}
