// The description line and the column heading of a printed distribution table
// (CDFDESC, CDFHEAD).
#include <cstring>

#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "worksheet/VariableRef.h"

namespace {

// Degrees of freedom are printed through W, the other real parameters through P.
void P(double v) { OUTFIXED(v, 0, 6); }
void W(double v) { OUTVALUE(v, 0, 6); }

}  // namespace

// The continuous cases print what CDFPARAMS left in p, after its rearranging. The binomial,
// discrete, integer and Poisson cases read the parsed line again, so the subcommand's arguments
// must be in place there, as CDFEXEC puts them before the run.
void CDFDESC(const CdfState& st, const CdfParams& p, WorkArea& WORK) {
  switch (st.dist) {
    case kCauchy: mPutText("Cauchy with location = "); P(p.location); mPutText(" and scale = "); P(p.scale); break;
    case kChiSquare: mPutText("Chi-Square with "); W(p.shape1); mPutText(" DF"); break;
    case kLaplace: mPutText("Laplace with location = "); P(p.location); mPutText(" and scale = "); P(p.scale); break;
    case kExponential: mPutText("Exponential with mean = "); P(p.scale); break;
    case kExtremeValue:
    case kLambda:
    case kBernoulliTrial:
    case kBernoulli:
      // These four have no description: a single line end replaces the text and the two line ends
      // at the bottom.
      OUTLINE();
      return;
    case kF:
      mPutText("F distribution with "); W(p.shape1); mPutText(" DF in numerator and "); W(p.shape2);
      mPutText(" DF in denominator");
      break;
    case kGamma: mPutText("Gamma with a = "); P(p.shape1); mPutText(" and b = "); P(p.scale); break;
    case kLogistic: mPutText("Logistic with location = "); P(p.location); mPutText(" and scale = "); P(p.scale); break;
    case kLognormal: mPutText("Lognormal with location = "); P(p.shape1); mPutText(" and scale = "); P(p.shape2); break;
    case kNormal:
      mPutText("Normal with mean = "); P(p.location); mPutText(" and standard deviation = "); P(p.scale);
      break;
    case kStudent:
    case kT: mPutText("Student's t distribution with "); W(p.shape1); mPutText(" DF "); break;
    // The scale holds the width of the interval, so location 2 and scale 3 print as 2 to 5.
    case kUniform: mPutText("Continuous uniform on "); P(p.location); mPutText(" to "); P(p.location + p.scale); break;
    case kWeibull:
      mPutText("Weibull with first shape parameter = "); P(p.shape1); mPutText(" and second = "); P(p.scale);
      break;
    case kBinomial: mPutText("Binomial with n = "); OUTINT(ARGINT(1, WORK), 0); mPutText(" and p = "); P(ARGREAL(2, WORK)); break;
    case kDiscrete: {
      mPutText("Discrete distribution using values in ");
      OUTVNAME(VT_COL, mArgRef(1), 0, 0, 0, WORK);
      mPutText(" and probabilities in ");
      OUTVNAME(VT_COL, mArgRef(2), 0, 0, 0, WORK);
      break;
    }
    case kInteger:
      mPutText("Discrete uniform on "); OUTINT(ARGINT(1, WORK), 0); mPutText(" to "); OUTINT(ARGINT(2, WORK), 0);
      break;
    case kPoisson: mPutText("Poisson with mu = "); P(ARGREAL(1, WORK)); break;
    // Beta has no label of its own, so a distribution number not listed above would be described
    // as Beta too.
    default:
      mPutText("Beta with first shape parameter = "); P(p.shape1); mPutText(" and second = "); P(p.shape2);
      break;
  }
  OUTLINE();
  OUTLINE();
}

// The columns must match those of PrintRow. RAND needs no heading here, because CDFEXEC leaves for
// RANDGEN before CDFRUN.
void CDFHEAD(const CdfState& st) {
  if (st.kind == kPdf) mPutText("         x      P( X = x)");
  else if (st.kind == kInverse && st.dist < kFirstDiscrete) mPutText(" P( X <= x)          x   ");
  else if (st.kind == kInverse) {
    // A discrete inverse brackets the probability: PrintRow puts the lower value and its
    // probability first, then the upper pair.
    mPutText("         x     P( X <= x)");
    OUTSKIP(6);
    mPutText("        x     P( X <= x)");
  }
  else mPutText("         x     P( X <= x)");
  OUTLINE();
}
