// The shared state of the distribution commands CDF, PDF, INVC and RAND: the
// command's state that the parse routine fills and every evaluation routine reads, the
// parameter block of the chosen distribution, and the distribution indices.
#pragma once
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// The distributions in the order of their subcommand keywords.
enum CdfDistribution : INT4 {
  kBeta = 1, kCauchy, kChiSquare, kLaplace, kExponential, kExtremeValue, kF, kGamma, kLambda, kLogistic,
  kLognormal, kNormal, kStudent, kT, kUniform, kWeibull,
  kBinomial, kDiscrete, kInteger, kPoisson, kBernoulliTrial, kBernoulli
};
constexpr INT4 kFirstDiscrete = kBinomial;

// The command kinds.
enum CdfKind : INT4 { kCdf = 1, kPdf = 2, kInverse = 3, kRandom = 4 };

// The arguments of the distribution subcommand that counts (the last one
// accepted), as the parse routine kept them: count, kinds, variable numbers and
// values. They are put back into the interpreter's argument list before the
// parameters are read, so that ARGREAL and ARGINT read them.
struct CdfSubcommandArgs {
  INT4 count = 0;
  INT4 kind[3] = {};
  INT4 ref[3] = {};
  double value[3] = {};
};

// The command's options: made by CDFPARSE, read and marked by the evaluation.
struct CdfState : CommandOptions {
  // RAND: the number of arguments; CDF, PDF, INVC: the number of input/target
  // pairs, 0 for one argument (the results are printed), -1 for none (a whole
  // table of a discrete distribution).
  INT4 argCount = -1;
  INT4 kind = kCdf;
  INT4 dist = kNormal;
  INT4 failed = 0;         // 1: the command is not to be executed or continued
  INT4 hasSubcommand = 0;  // 1 when the command line ended with ";"
  // First items of the command's argument lists in the work area: values
  // (doubles), variable numbers and kinds (4-byte integers).
  INT4 valueBase = 0;
  INT4 numberBase = 0;
  INT4 kindBase = 0;
  CdfSubcommandArgs subcommand;
  // What the first value of an input leaves for the input's other values: DISC's
  // values in sorted order (0-based rows), and the beta quantile's shapes and
  // ln B(a, b).
  std::vector<INT4> discreteOrder;
  struct BetaInput {
    double a = 0.0, b = 0.0, logBeta = 0.0;
  } betaInput;
};

struct CdfParams {
  double shape1 = 0.0;
  double shape2 = 0.0;
  double location = 0.0;
  double scale = 1.0;
  double noncentrality = 0.0;
};

// Puts the kept subcommand arguments back into the interpreter's argument list.
void mRestoreCdfSubcommandArgs(const CdfSubcommandArgs& a);
