// POWE: the power of a test for given sample sizes, or the smallest sample size
// that reaches given powers, for four families of tests: means (one-sample Z and t,
// two-sample t), proportions (one and two), one-way analysis of variance, and
// two-level factorial and Plackett-Burman designs (replicates in the place of
// sample sizes). The family is the command's first subcommand; its options are that
// subcommand's subcommands. Results are a small table, optionally stored in two
// columns.
#pragma once
#include <functional>
#include <vector>

#include "interp/cdl/CDLQVXCommand.h"
#include "qvxtypes.h"

class WorkVariable;

// What the four families share: the significance level, sigma, the effects, the
// sample sizes (power mode) or target powers (size mode), and the storage columns.
class PowerStudy {
 public:
  virtual ~PowerStudy() = default;
  virtual INT4 Run() = 0;

  void mPowerSetAlpha(double level);
  void mPowerSetSigma(double value);
  void mPowerSetEffects(const double* values, INT4 n);
  void mPowerSetSampleSizes(const INT4* values, INT4 n);
  void mPowerSetPowers(const double* values, INT4 n);
  void mPowerSetStorage(WorkVariable* first, WorkVariable* second);
  // 1 when the targets exceed alpha and the first effect lies on the alternative's
  // side of 0; else 0 after the error line.
  INT4 mPowerCheckTargets(INT4 alternative);

 protected:
  using PowerOf = std::function<double(INT4)>;
  // The largest sample sizes the search tries: one sample, and each of two.
  static constexpr INT4 kOneSampleUpper = 2147000000;
  static constexpr INT4 kTwoSampleUpper = 1073500000;

  // ALPHA, SIGMA, the size list (SAMPLE or REPLICATIONS), POWER and STORE; false for
  // another name.
  bool ReadCommonOption(const CDLQVXCommand& node, const char* sizeName);
  // Keeps the sizes or the targets read (checking the targets against the
  // alternative); 0 after an error line, naming the size option when neither was
  // given.
  INT4 FinishRead(INT4 alternative, const char* sizeName);
  // The smallest size from 2 to upper whose power reaches the target.
  static INT4 FindSize(const PowerOf& power, double target, INT4 upper);

  void ClearStorage();
  // Keeps row `row` (from 1) of both storage columns; WriteStorage puts the rows
  // kept into the columns.
  void Store(INT4 row, double first, double second);

 public:
  void WriteStorage();

 protected:
  // Power mode with more than one effect: one row per effect.
  bool ManyEffects() const { return powerMode && effects.size() > 1; }

  // The tables of the three modes: A, sizes and powers ("Sample" above the size
  // header unless null); C, targets ("Sample" likewise), each row found by the
  // search up to upper.
  void PutSizeTable(const char* above, const char* sizeHeader, const PowerOf& power);
  void PutTargetTable(const char* above, const char* sizeHeader, const PowerOf& power, INT4 upper,
                      bool emptyLineAfter);
  // Mode B of the means and design families, one row per effect: the header, then
  // each effect after `indent` blanks in 8 columns (the effects' shared decimals)
  // and its power from powerColumn, stored; an empty line after.
  void PutEffectTable(const char* effectHeader, INT4 indent, INT4 powerColumn,
                      const std::function<double(double)>& powerAt);
  // The line "Alpha = " alpha.
  void PutAlpha() const;

  MBOOL powerMode = 0;
  MBOOL sizeMode = 0;
  double alpha = 0.05;
  double sigma = 1.0;
  std::vector<double> effects;
  std::vector<INT4> sizes;
  std::vector<double> targets;
  WorkVariable* storage[2] = {nullptr, nullptr};
  std::vector<double> stored[2];

 private:
  std::vector<double> readTargets;
  std::vector<INT4> readSizes;
  bool sizesGiven = false, targetsGiven = false;
};

// The means family (ZONE, TONE, TTWO).
class PowerMeansStudy final : public PowerStudy {
 public:
  INT4 mPowerMeansRead(const CDLQVXCommand& family);
  INT4 Run() override { return mPowerMeansRun(); }
  INT4 mPowerMeansRun();
  double mPowerMeansValue(INT4 n, double difference) const;

  INT4 alternative = 0;
  MBOOL oneSample = 1;
  MBOOL tTest = 1;
};

// The proportions family (PONE, PTWO).
class PowerPropStudy final : public PowerStudy {
 public:
  INT4 mPowerPropRead(const CDLQVXCommand& family);
  INT4 Run() override { return mPowerPropRun(); }
  INT4 mPowerPropRun();
  double mPowerPropValue(INT4 n, double z, double difference) const;

  INT4 alternative = 0;
  double p0 = 0.5;
  MBOOL oneProportion = 1;
};

// One-way analysis of variance (ONEWAY k).
class PowerOnewayStudy final : public PowerStudy {
 public:
  INT4 mPowerOnewayRead(const CDLQVXCommand& family);
  INT4 Run() override { return mPowerOnewayRun(); }
  INT4 mPowerOnewayRun();
  double mPowerOnewayValue(INT4 n, double ssm) const;
  void mPowerSetLevels(INT4 k);
  void mPowerSetMeans(const double* values, INT4 n);

  INT4 levels = 2;
  std::vector<double> means;  // in sets of k
};

// Two-level factorial (FFDESIGN k R) and Plackett-Burman (PBDESIGN k R) designs.
class PowerDesignStudy final : public PowerStudy {
 public:
  INT4 mPowerDesignRead(const CDLQVXCommand& family, MBOOL plackettBurman);
  INT4 Run() override { return mPowerDesignRun(); }
  INT4 mPowerDesignRun();
  // The power for r replicates; 0 when the design leaves no error degrees of freedom.
  double mPowerDesignValue(INT4 r, double effect) const;
  INT4 mPowerMaxReplicates() const;

  INT4 runs = 4;
  INT4 factors = 2;
  INT4 centerPoints = 0;
  INT4 blocks = 1;
  INT4 omitted = 0;
  MBOOL fitCenter = 0;
  MBOOL plackettBurman = 0;

 private:
  INT4 ModelSize() const;
  INT4 CenterDf() const;
  // The error degrees of freedom for r replicates (64-bit: may be out of range).
  long long ErrorDf(INT4 r) const;
};
