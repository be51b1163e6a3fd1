// The description line and the column heading of a printed distribution table
// (CDFDESC, CDFHEAD).
#include <cstring>

#include "interp/ArgumentChecks.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "worksheet/VariableRef.h"

namespace {

void Text(const char* text) { OUTTEXT(static_cast<INT4>(std::strlen(text)), text); }
void P(double v) { OUTFIXED(v, 0, 6); }
void W(double v) { OUTVALUE(v, 0, 6); }

}  // namespace

void CDFDESC(const CdfState& st, const CdfParams& p, WorkArea& WORK) {
  switch (st.dist) {
    case kCauchy: Text("Cauchy with location = "); P(p.location); Text(" and scale = "); P(p.scale); break;
    case kChiSquare: Text("Chi-Square with "); W(p.shape1); Text(" DF"); break;
    case kLaplace: Text("Laplace with location = "); P(p.location); Text(" and scale = "); P(p.scale); break;
    case kExponential: Text("Exponential with mean = "); P(p.scale); break;
    case kExtremeValue:
    case kLambda:
    case kBernoulliTrial:
    case kBernoulli:
      OUTLINE();
      return;
    case kF:
      Text("F distribution with "); W(p.shape1); Text(" DF in numerator and "); W(p.shape2);
      Text(" DF in denominator");
      break;
    case kGamma: Text("Gamma with a = "); P(p.shape1); Text(" and b = "); P(p.scale); break;
    case kLogistic: Text("Logistic with location = "); P(p.location); Text(" and scale = "); P(p.scale); break;
    case kLognormal: Text("Lognormal with location = "); P(p.shape1); Text(" and scale = "); P(p.shape2); break;
    case kNormal:
      Text("Normal with mean = "); P(p.location); Text(" and standard deviation = "); P(p.scale);
      break;
    case kStudent:
    case kT: Text("Student's t distribution with "); W(p.shape1); Text(" DF "); break;
    case kUniform: Text("Continuous uniform on "); P(p.location); Text(" to "); P(p.location + p.scale); break;
    case kWeibull:
      Text("Weibull with first shape parameter = "); P(p.shape1); Text(" and second = "); P(p.scale);
      break;
    case kBinomial: Text("Binomial with n = "); OUTINT(ARGINT(1, WORK), 0); Text(" and p = "); P(ARGREAL(2, WORK)); break;
    case kDiscrete: {
      const ParsedCommand& pc = mParsedCommand();
      Text("Discrete distribution using values in ");
      OUTVNAME(VT_COL, pc.ArgRef[0], 0, 0, 0, WORK);
      Text(" and probabilities in ");
      OUTVNAME(VT_COL, pc.ArgRef[1], 0, 0, 0, WORK);
      break;
    }
    case kInteger:
      Text("Discrete uniform on "); OUTINT(ARGINT(1, WORK), 0); Text(" to "); OUTINT(ARGINT(2, WORK), 0);
      break;
    case kPoisson: Text("Poisson with mu = "); P(ARGREAL(1, WORK)); break;
    default:
      Text("Beta with first shape parameter = "); P(p.shape1); Text(" and second = "); P(p.shape2);
      break;
  }
  OUTLINE();
  OUTLINE();
}

void CDFHEAD(const CdfState& st) {
  if (st.kind == kPdf) Text("         x      P( X = x)");
  else if (st.kind == kInverse && st.dist < kFirstDiscrete) Text(" P( X <= x)          x   ");
  else if (st.kind == kInverse) {
    Text("         x     P( X <= x)");
    OUTSKIP(6);
    Text("        x     P( X <= x)");
  }
  else Text("         x     P( X <= x)");
  OUTLINE();
}
