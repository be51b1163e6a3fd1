// The log-gamma and beta support functions, the gamma function, the error
// functions and the exponential auxiliaries, against values computed with mpmath
// 1.3 at 40 significant digits (Debian's python3-mpmath; the generator is
// reference_values.py beside this file), from the same double arguments. The
// published approximations carry about 14 to 15 significant digits; the tolerance
// is 2.0E-14 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "accuracy.h"
#include "kernels/ErrorFunctions.h"
#include "kernels/GammaSupport.h"

namespace special_kernels_test {

using namespace cdflib;
using distkerneltest::RelativeError;

// Checks the special-function kernels in three ways: against a table of reference values, through
// closed forms and exact results, and by their behaviour at switch points and range limits. A
// table row is data only: it carries a key and two arguments, and Evaluate turns the key into a
// kernel call whose result is compared through RelativeError. The other tests call the kernels
// directly. The tests share no changing state, so their order is free. A new kernel needs a branch
// in Evaluate before rows for it can pass.
struct Case {
  // A key for Evaluate, not always a kernel's own name: ERFC0 and ERFC1 both lead to ERFCOMP with
  // a different first argument.
  const char* function;
  // Rows for one-argument functions put 0 in b. Evaluate ignores it there, though the failure
  // message still prints it, as in LOG1P(0.1, 0).
  double a, b;
  // No row expects 0, so RelativeError divides by this value and does not fall back to an absolute
  // comparison. A kernel that wrongly returned 0 would show an error of exactly 1.
  double expected;
};

double Evaluate(const Case& c) {
  // The view makes == compare characters. Comparing the const char* itself with a literal would
  // compare addresses, and a match would then depend on whether equal literals share storage.
  const std::string_view f = c.function;
  if (f == "LOG1P") return LOG1P(c.a);
  // x - ln(1 + x), whose terms nearly cancel for small x: at 1E-6 the result is about 5E-13, so a
  // plain subtraction would lose about six digits.
  if (f == "XMINLOG1P") return XMINLOG1P(c.a);
  // 1/Gamma(1 + a) - 1: at a = 0.5, Gamma(1.5) = 0.886227 and 1/0.886227 - 1 = 0.128379, as the
  // row expects.
  if (f == "GAMMA1M1") return GAMMA1M1(c.a);
  if (f == "LGAMMA1P") return LGAMMA1P(c.a);
  if (f == "LGAMMAPOS") return LGAMMAPOS(c.a);
  // ln Gamma(a + b): the row for 2 and 2 expects ln Gamma(4) = ln 6 = 1.79176.
  if (f == "LGAMMASUM") return LGAMMASUM(c.a, c.b);
  // The Stirling corrections d(a) + d(b) - d(a + b), with d(x) about 1/(12x). For 8 and 8 that
  // gives 1/96 + 1/96 - 1/192 = 0.015625, close to the row's 0.0156149.
  if (f == "LBETACORR") return LBETACORR(c.a, c.b);
  // ln(Gamma(b) / Gamma(a + b)), so the order of the arguments matters: for 0.5 and 8 it is 8.5252
  // - 9.5493 = -1.0241.
  if (f == "LGAMMARATIO") return LGAMMARATIO(c.a, c.b);
  if (f == "LOGBETA") return LOGBETA(c.a, c.b);
  if (f == "DIGAMMA") return DIGAMMA(c.a);
  if (f == "GAMMAFN") return GAMMAFN(c.a);
  if (f == "ERRFN") return ERRFN(c.a);
  // The first argument selects the scaling: 0 gives erfc(x), 1 gives e^(x^2) erfc(x). At x = 10
  // the rows expect 2.09E-45 and 0.0561, so a mix-up of the two shows at once.
  if (f == "ERFC0") return ERFCOMP(0, c.a);
  if (f == "ERFC1") return ERFCOMP(1, c.a);
  if (f == "EXPMINUS1") return EXPMINUS1(c.a);
  // x - 1 - ln x, which is XMINLOG1P shifted by 1. The rows at 0.7 here and -0.3 there still
  // differ in their last digits, because 0.7 - 1 and -0.3 are different doubles; a reference must
  // not be copied from one to the other.
  if (f == "XM1MINLOG") return XM1MINLOG(c.a);
  // A misspelt key is reported here by name. The 0.0 returned next lets the loop go on to the
  // remaining rows.
  ADD_FAILURE() << "no function " << f;
  return 0.0;
}

// Arguments cover each function's ranges and both sides of its switch points.
const Case kCases[] = {
    {"LOG1P", -0.375, 0, -0.47000362924573558},
    {"LOG1P", -0.2, 0, -0.22314355131420976},
    {"LOG1P", 0.001, 0, 0.00099950033308353315},
    {"LOG1P", 0.1, 0, 0.095310179804324865},
    {"LOG1P", 0.375, 0, 0.31845373111853459},
    {"LOG1P", 0.376, 0, 0.31918073951115195},
    {"LOG1P", 2, 0, 1.0986122886681098},
    {"LOG1P", 1e-10, 0, 9.9999999995000007e-11},
    {"LOG1P", -0.9, 0, -2.3025850929940459},
    {"XMINLOG1P", -0.39, 0, 0.10429632181478013},
    {"XMINLOG1P", -0.3, 0, 0.056674943938732375},
    {"XMINLOG1P", -0.18, 0, 0.018450938723838253},
    {"XMINLOG1P", -0.1, 0, 0.0053605156578263018},
    {"XMINLOG1P", 1e-6, 0, 4.9999966666691658e-13},
    {"XMINLOG1P", 0.18, 0, 0.014485561522426606},
    {"XMINLOG1P", 0.3, 0, 0.037635735532508943},
    {"XMINLOG1P", 0.57, 0, 0.11892438063978329},
    {"XMINLOG1P", 0.6, 0, 0.12999637075426443},
    {"XMINLOG1P", -0.5, 0, 0.19314718055994531},
    {"XMINLOG1P", 5, 0, 3.208240530771945},
    {"GAMMA1M1", -0.5, 0, -0.43581041645224372},
    {"GAMMA1M1", -0.2, 0, -0.14106298077533255},
    {"GAMMA1M1", 0.25, 0, 0.10326265132083726},
    {"GAMMA1M1", 0.5, 0, 0.12837916709551259},
    {"GAMMA1M1", 0.7, 0, 0.10054740552366573},
    {"GAMMA1M1", 1.2, 0, -0.092396315784719726},
    {"GAMMA1M1", 1.5, 0, -0.24774722193632495},
    {"LGAMMA1P", -0.2, 0, 0.15205967839983761},
    {"LGAMMA1P", 0.3, 0, -0.10817480950786047},
    {"LGAMMA1P", 0.6, 0, -0.11259176569675579},
    {"LGAMMA1P", 0.9, 0, -0.038984275923083324},
    {"LGAMMA1P", 1.25, 0, 0.1248717148923966},
    {"LGAMMAPOS", 1e-8, 0, 18.420680738180209},
    {"LGAMMAPOS", 0.5, 0, 0.57236494292470008},
    {"LGAMMAPOS", 0.8, 0, 0.15205967839983756},
    {"LGAMMAPOS", 2.25, 0, 0.1248717148923966},
    {"LGAMMAPOS", 3.5, 0, 1.2009736023470743},
    {"LGAMMAPOS", 7.3, 0, 7.1478925230222483},
    {"LGAMMAPOS", 9.99, 0, 12.779315214350193},
    {"LGAMMAPOS", 10, 0, 12.801827480081469},
    {"LGAMMAPOS", 55.5, 0, 166.32150615984037},
    {"LGAMMAPOS", 1e5, 0, 1051287.7089736569},
    {"LGAMMASUM", 1.2, 1.9, 0.7873750832738623},
    {"LGAMMASUM", 1.5, 1.5, 0.69314718055994529},
    {"LGAMMASUM", 2, 2, 1.791759469228055},
    {"LGAMMASUM", 1, 1.1, 0.045437738544485178},
    {"LBETACORR", 8, 8, 0.015614874604334552},
    {"LBETACORR", 10, 300, 0.0083395239972011443},
    {"LBETACORR", 50, 20, 0.0046424960465094416},
    {"LBETACORR", 1000, 8, 0.010411926637567858},
    {"LGAMMARATIO", 0.5, 8, -1.0241058962355833},
    {"LGAMMARATIO", 3, 20, -9.131297164635729},
    {"LGAMMARATIO", 100, 10, -392.8204686810634},
    {"LGAMMARATIO", 1e-3, 1e4, -0.0092102904211453472},
    {"LOGBETA", 0.5, 0.5, 1.1447298858494002},
    {"LOGBETA", 0.3, 5, 0.63421575609933534},
    {"LOGBETA", 0.3, 50, -0.075706136389551787},
    {"LOGBETA", 1.5, 1.8, -1.1789646884443521},
    {"LOGBETA", 1.5, 5, -2.605290467144441},
    {"LOGBETA", 1.5, 30, -5.2349411382500106},
    {"LOGBETA", 3.5, 4, -4.5416311651836034},
    {"LOGBETA", 3.5, 30, -10.84441293343497},
    {"LOGBETA", 3, 2000, -22.111059573441036},
    {"LOGBETA", 7.9, 1e5, -82.62811784853335},
    {"LOGBETA", 8, 8, -10.848948661710063},
    {"LOGBETA", 20, 3000, -120.85066372086642},
    {"LOGBETA", 1e-5, 1e-5, 12.206072645365683},
    {"LOGBETA", 5, 3.5, -5.1702398246059778},
    {"DIGAMMA", 1, 0, -0.57721566490153287},
    {"DIGAMMA", 0.5, 0, -1.9635100260214235},
    {"DIGAMMA", 2.5, 0, 0.70315664064524319},
    {"DIGAMMA", 3, 0, 0.92278433509846713},
    {"DIGAMMA", 3.5, 0, 1.1031566406452431},
    {"DIGAMMA", 10, 0, 2.2517525890667209},
    {"DIGAMMA", 1e4, 0, 9.2102903711428485},
    {"DIGAMMA", 0.2, 0, -5.2890398965921879},
    {"DIGAMMA", -0.5, 0, 0.03648997397857652},
    {"DIGAMMA", -2.7, 0, -1.1153471291406896},
    {"DIGAMMA", 1e-10, 0, -10000000000.577215},
    {"DIGAMMA", -1e-10, 0, 9999999999.4227848},
    {"DIGAMMA", -10.3, 0, 4.6624034935820866},
    {"GAMMAFN", 0.5, 0, 1.7724538509055161},
    {"GAMMAFN", 1, 0, 1},
    {"GAMMAFN", 1.5, 0, 0.88622692545275805},
    {"GAMMAFN", 2, 0, 1},
    {"GAMMAFN", 4.5, 0, 11.631728396567448},
    {"GAMMAFN", 9.75, 0, 207358.59989024868},
    {"GAMMAFN", 14.9, 0, 66744117447.590813},
    {"GAMMAFN", 15, 0, 87178291200},
    {"GAMMAFN", -0.5, 0, -3.5449077018110322},
    {"GAMMAFN", -2.5, 0, -0.9453087204829419},
    {"GAMMAFN", -14.5, 0, -9.3824086020908349e-12},
    {"GAMMAFN", 20.5, 0, 5.4062429823350752e+17},
    {"GAMMAFN", 100.3, 0, 3.7114818671826768e+156},
    {"GAMMAFN", 150, 0, 3.8089226376305698e+260},
    {"GAMMAFN", -20.3, 0, -6.4354662049893267e-19},
    {"GAMMAFN", -33.7, 0, 3.8002295682917067e-38},
    {"ERRFN", 1e-3, 0, 0.0011283787909692365},
    {"ERRFN", 0.3, 0, 0.32862675945912739},
    {"ERRFN", 0.5, 0, 0.52049987781304652},
    {"ERRFN", 0.51, 0, 0.52924361984117041},
    {"ERRFN", 1, 0, 0.84270079294971489},
    {"ERRFN", 2.5, 0, 0.99959304798255499},
    {"ERRFN", 4, 0, 0.99999998458274209},
    {"ERRFN", 4.01, 0, 0.9999999858030606},
    {"ERRFN", 5, 0, 0.99999999999846256},
    {"ERRFN", 5.7, 0, 0.99999999999999922},
    {"ERRFN", -0.3, 0, -0.32862675945912739},
    {"ERRFN", -1, 0, -0.84270079294971489},
    {"ERRFN", -4.5, 0, -0.99999999980338394},
    {"ERFC0", 1e-3, 0, 0.99887162120903072},
    {"ERFC0", 0.3, 0, 0.67137324054087255},
    {"ERFC0", 0.5, 0, 0.47950012218695348},
    {"ERFC0", 0.51, 0, 0.47075638015882959},
    {"ERFC0", 1, 0, 0.15729920705028513},
    {"ERFC0", 2.5, 0, 0.00040695201744495892},
    {"ERFC0", 4, 0, 1.541725790028002e-08},
    {"ERFC0", 4.01, 0, 1.4196939421371052e-08},
    {"ERFC0", 5, 0, 1.5374597944280349e-12},
    {"ERFC0", 10, 0, 2.0884875837625449e-45},
    {"ERFC0", 26, 0, 5.6631924088561432e-296},
    {"ERFC0", -0.3, 0, 1.3286267594591274},
    {"ERFC0", -1, 0, 1.8427007929497148},
    {"ERFC0", -4.5, 0, 1.9999999998033839},
    {"ERFC0", -5.5, 0, 1.9999999999999927},
    {"ERFC1", 0.3, 0, 0.73459933456765514},
    {"ERFC1", 0.5, 0, 0.6156903441929259},
    {"ERFC1", 1, 0, 0.427583576155807},
    {"ERFC1", 2.5, 0, 0.21080636406114359},
    {"ERFC1", 4, 0, 0.13699945762506138},
    {"ERFC1", 5, 0, 0.11070463773306863},
    {"ERFC1", 10, 0, 0.056140992743822588},
    {"ERFC1", 30, 0, 0.018795888861416751},
    {"ERFC1", 1e3, 0, 0.00056418930145338763},
    {"ERFC1", -0.3, 0, 1.4537492328427655},
    {"ERFC1", -2, 0, 108.94090438997797},
    {"ERFC1", -5.7, 0, 257785041363761.34},
    {"EXPMINUS1", 1e-8, 0, 1.0000000050000001e-08},
    {"EXPMINUS1", -1e-8, 0, -9.999999950000001e-09},
    {"EXPMINUS1", 0.1, 0, 0.10517091807564763},
    {"EXPMINUS1", 0.15, 0, 0.16183424272828312},
    {"EXPMINUS1", 0.1501, 0, 0.16195043196192083},
    {"EXPMINUS1", -0.15, 0, -0.13929202357494219},
    {"EXPMINUS1", -0.1501, 0, -0.13937809006918828},
    {"EXPMINUS1", 1, 0, 1.7182818284590453},
    {"EXPMINUS1", -1, 0, -0.63212055882855767},
    {"EXPMINUS1", -20, 0, -0.99999999793884642},
    {"EXPMINUS1", 30, 0, 10686474581523.463},
    {"XM1MINLOG", 0.1, 0, 1.4025850929940455},
    {"XM1MINLOG", 0.6, 0, 0.1108256237659907},
    {"XM1MINLOG", 0.61, 0, 0.10429632181478013},
    {"XM1MINLOG", 0.7, 0, 0.056674943938732396},
    {"XM1MINLOG", 0.82, 0, 0.018450938723838267},
    {"XM1MINLOG", 0.9, 0, 0.0053605156578262984},
    {"XM1MINLOG", 0.999, 0, 5.0033358353350101e-07},
    {"XM1MINLOG", 1.001, 0, 4.9966691646672321e-07},
    {"XM1MINLOG", 1.18, 0, 0.014485561522426598},
    {"XM1MINLOG", 1.3, 0, 0.037635735532508957},
    {"XM1MINLOG", 1.57, 0, 0.11892438063978333},
    {"XM1MINLOG", 1.6, 0, 0.12999637075426448},
    {"XM1MINLOG", 50, 0, 45.087976994571854},
};

TEST(SpecialKernels, AgainstHighPrecisionValues) {
  for (const Case& c : kCases) {
    // EXPECT_LE, unlike ASSERT_LE, carries on, so one run lists all rows that miss. A NaN result
    // fails too, since its comparison with the tolerance is false. The second call of Evaluate
    // runs only on failure. For GAMMAFN(15) the bound allows 87178291200 * 2.0E-14, about 0.0017.
    EXPECT_LE(RelativeError(Evaluate(c), c.expected), 2.0E-14)
        << c.function << "(" << c.a << ", " << c.b << ") = " << Evaluate(c) << ", expected " << c.expected;
  }
}

TEST(SpecialKernels, ExactValuesAndIdentities) {
  // Gamma(1) = Gamma(2) = 1 makes these results exact zeros, so equality is asked for without a
  // tolerance.
  EXPECT_EQ(GAMMA1M1(0.0), 0.0);
  EXPECT_EQ(GAMMA1M1(1.0), 0.0);
  EXPECT_EQ(LGAMMA1P(0.0), 0.0);
  EXPECT_EQ(LGAMMA1P(1.0), 0.0);
  // LGAMMAPOS takes the argument of Gamma itself, so its zeros lie one higher than those of
  // LGAMMA1P.
  EXPECT_EQ(LGAMMAPOS(1.0), 0.0);
  EXPECT_EQ(LGAMMAPOS(2.0), 0.0);
  EXPECT_NEAR(LOGBETA(1.0, 1.0), 0.0, 1.0E-15);
  // B(1, b) = 1/b and B(3, b) = 2/(b (b + 1) (b + 2)), below and above b = 1000.
  for (double b : {0.01, 0.7, 1.0, 3.5, 7.99, 8.0, 250.0, 999.0, 1001.0, 1.0E6}) {
    // At b = 1 the reference is -0.0, which compares equal to 0.0, so RelativeError measures
    // absolutely for that value.
    EXPECT_LE(RelativeError(LOGBETA(1.0, b), -std::log(b)), 1.0E-14) << b;
    // At b = 1 this is ln 2 - ln 6 = -1.0986, from B(3, 1) = 1/3. None of the listed b brings b (b
    // + 1) (b + 2) close to 2, which happens near b = 0.52; there the reference itself would
    // cancel and lose digits.
    EXPECT_LE(RelativeError(LOGBETA(3.0, b), std::log(2.0) - std::log(b * (b + 1.0) * (b + 2.0))), 1.0E-14)
        << b;
  }
  // psi vanishes at its positive zero; 0 is returned at 0 and at the poles.
  EXPECT_NEAR(DIGAMMA(1.4616321449683622), 0.0, 1.0E-15);
  EXPECT_EQ(DIGAMMA(0.0), 0.0);
  EXPECT_EQ(DIGAMMA(-1.0), 0.0);
  EXPECT_EQ(DIGAMMA(-5.0), 0.0);
  // A whole number beyond the range of a 32-bit int, so the pole has to be recognised even where a
  // conversion to int would not hold the argument.
  EXPECT_EQ(DIGAMMA(-3.0E9), 0.0);
  EXPECT_EQ(XM1MINLOG(1.0), 0.0);
  EXPECT_EQ(EXPMINUS1(0.0), 0.0);
}

TEST(SpecialKernels, ContinuousAcrossSwitchPoints) {
  // Each switch point approached from both sides: the two forms agree to the
  // accuracy of the functions.
  struct Border {
    // Only kernels taking a single double by const reference fit this pointer, which leaves out
    // ERFCOMP with its extra first argument.
    double (*f)(const double&);
    double at;
  };
  // None of these points is a zero of its function, so a relative comparison makes sense;
  // LGAMMAPOS at 1 would not do, its two neighbours having tiny values of opposite sign. If a
  // kernel's switch point moves, its entry must move too, or both arguments fall into the same
  // form and the test proves nothing.
  const Border borders[] = {{XMINLOG1P, -0.39}, {XMINLOG1P, -0.18}, {XMINLOG1P, 0.18}, {XMINLOG1P, 0.57},
                            {XM1MINLOG, 0.61},  {XM1MINLOG, 0.82},  {XM1MINLOG, 1.18}, {XM1MINLOG, 1.57},
                            {EXPMINUS1, 0.15},  {EXPMINUS1, -0.15}, {LOG1P, 0.375},    {LOG1P, -0.375},
                            {ERRFN, 0.5},       {ERRFN, 4.0},       {LGAMMAPOS, 0.8},  {LGAMMAPOS, 2.25},
                            {LGAMMAPOS, 10.0},  {GAMMA1M1, 0.5},    {LGAMMA1P, 0.6}};
  for (const Border& b : borders) {
    // nextafter steps to the adjacent double; the far bound only gives the direction. Around 0.5
    // the arguments lie about 5.6E-17 below and 1.1E-16 above, so the function's own slope adds
    // far less than the tolerance and a larger gap means that the two forms disagree.
    const double below = b.f(std::nextafter(b.at, -1.0E300));
    const double above = b.f(std::nextafter(b.at, 1.0E300));
    EXPECT_LE(RelativeError(above, below), 1.0E-14) << b.at;
  }
}

TEST(SpecialKernels, LimitsAndRanges) {
  EXPECT_EQ(GAMMAFN(1.0), 1.0);
  EXPECT_EQ(GAMMAFN(2.0), 1.0);
  // 0 stands for "no value": at the poles 0, -3 and -20, and where the result would overflow.
  // Gamma(172) = 171! is already beyond the range of double.
  EXPECT_EQ(GAMMAFN(0.0), 0.0);
  EXPECT_EQ(GAMMAFN(-3.0), 0.0);
  EXPECT_EQ(GAMMAFN(-20.0), 0.0);
  EXPECT_EQ(GAMMAFN(1000.0), 0.0);
  EXPECT_EQ(GAMMAFN(200.0), 0.0);  // ln Gamma(200) passes the exponent limit
  // The result is exactly 1 here although erfc(5.8) is about 2.4E-16, only some two steps of
  // double below 1. At 5.7 the table still expects a value under 1.
  EXPECT_EQ(ERRFN(5.8), 1.0);
  EXPECT_EQ(ERRFN(-6.0), -1.0);
  EXPECT_EQ(ERFCOMP(0, 0.0), 1.0);
  EXPECT_EQ(ERFCOMP(0, 30.0), 0.0);  // x^2 beyond the exponent limit
  // erfc(-6) = 2 - erfc(6), and erfc(6), about 2E-17, is too small to change 2 in double.
  EXPECT_EQ(ERFCOMP(0, -6.0), 2.0);
  // With the scaling the same point gives about 8.6E15. 36 is exact in double, so x^2 brings no
  // rounding and equality can be asked for.
  EXPECT_EQ(ERFCOMP(1, -6.0), 2.0 * std::exp(36.0));
  // e^(x^2) erfc(x) ~ 1/(x sqrt(pi)) (1 - 1/(2x^2) + 3/(4x^4)) for large x: about
  // 0.0188, not 0.
  EXPECT_NEAR(ERFCOMP(1, 30.0), 1.0 / (30.0 * std::sqrt(3.14159265358979)) * (1.0 - 1.0 / 1800.0 + 0.75 / 810000.0),
              1.0E-10);
  // psi(x) is ln x from 2147483647 on.
  EXPECT_EQ(DIGAMMA(3.0E9), std::log(3.0E9));
  // EXPSUM keeps e^(mu + x) in range where exp(mu) alone would overflow, and
  // forms a product where the sum alone would underflow.
  EXPECT_LE(RelativeError(EXPSUM(710, -712.0), std::exp(-2.0)), 1.0E-14);
  // e^-709 is about 1.2E-308, below the smallest normal double of 2.2E-308, so result and
  // reference are both subnormal and carry fewer bits. The tolerance is wider than in the
  // neighbouring checks.
  EXPECT_LE(RelativeError(EXPSUM(-710, 1.0), std::exp(-709.0)), 1.0E-13);
  // The sum 5.5 is exact, so only the exponential itself can bring an error; 1.0E-15 is between
  // four and five machine epsilons.
  EXPECT_LE(RelativeError(EXPSUM(3, 2.5), std::exp(5.5)), 1.0E-15);
  EXPECT_LE(RelativeError(EXPSUM(0, -1.5), std::exp(-1.5)), 1.0E-15);
}

}  // namespace special_kernels_test
