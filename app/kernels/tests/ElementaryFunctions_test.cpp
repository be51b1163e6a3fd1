// The elementary functions of the column loops against values computed at 2000 bits
// with Python's mpmath and rounded to the nearest double (the case tables; sin and
// cos at the hardest arguments there are: the doubles nearest multiples of pi/2,
// 1e22, the largest double, the subnormals), and the sine and cosine against the
// runtime library's own double routines over a spread of arguments. Each result may
// be one ulp from the correctly rounded value: the functions are accurate to within
// an ulp, not correctly rounded.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "kernels/ElementaryFunctions.h"

extern "C" {
extern double (*__imp_sin)(double);
extern double (*__imp_cos)(double);
}

namespace {

// The number of doubles between a and b (0 when equal; huge for a NaN or a sign change).
uint64_t UlpsApart(double a, double b) {
  if (a == b) return 0;
  if (std::isnan(a) || std::isnan(b) || std::signbit(a) != std::signbit(b)) return UINT64_MAX;
  const uint64_t ia = std::bit_cast<uint64_t>(std::fabs(a)), ib = std::bit_cast<uint64_t>(std::fabs(b));
  return ia > ib ? ia - ib : ib - ia;
}

struct TrigCase {
  double x, sine, cosine;
};

// x, sin x, cos x (mpmath, rounded to nearest).
constexpr TrigCase kTrigCases[] = {
    {0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},  // a famous hard argument
    {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61},  // x = 6381956970095103 * 2^797, the double nearest a multiple of pi/2
    {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},  // the double nearest 1 pi/2
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},  // pi, the double nearest 2 pi/2
    {0x1.2d97c7f3321d2p+2, -0x1.0000000000000p+0, -0x1.a79394c9e8a0ap-53},  // the double nearest 3 pi/2
    {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0},  // the double nearest 4 pi/2
    {0x1.f6a7a2955385ep+2, 0x1.0000000000000p+0, 0x1.60fafbfd97309p-52},  // the double nearest 5 pi/2
    {0x1.5fdbbe9bba775p+3, -0x1.0000000000000p+0, -0x1.ee2c2d963a10cp-52},  // the double nearest 7 pi/2
    {0x1.921fb54442d18p+3, -0x1.1a62633145c07p-51, 0x1.0000000000000p+0},  // the double nearest 8 pi/2
    {0x1.3a28c59d5433bp+7, 0x1.1b19140c0c0d5p-50, 0x1.0000000000000p+0},  // the double nearest 100 pi/2
    {0x1.88b2f704a940ap+10, 0x1.2c3beb21e1e21p-44, 0x1.0000000000000p+0},  // the double nearest 1000 pi/2
    {0x1.32cc9a0b7edcap+17, 0x1.0000000000000p+0, -0x1.505e428146e00p-37},  // the double nearest 100001 pi/2
    {0x1.921f83004c290p+19, -0x1.0000000000000p+0, 0x1.f85380360d4b7p-36},  // the double nearest 524287 pi/2
    {0x1.fffff538b89f7p+19, 0x1.81550cae4aad8p-35, 0x1.0000000000000p+0},  // the double nearest 667544 pi/2
    {0x1.921fc1d5407bap+21, 0x1.0000000000000p+0, 0x1.a0056c0458da0p-33},  // the double nearest 2097153 pi/2
    {0x1.0906f0fe6f1ecp+64, -0x1.36460ee0b800bp-2, 0x1.e7ee4f78207e0p-1},  // the double nearest 12157665459056928801 pi/2
    {0x1.921fb54442d18p+60, -0x1.fdf06b916c886p-1, 0x1.6f22bc9948f49p-4},  // the double nearest 1152921504606846979 pi/2
    {0x1.cb9f5c3f2eb84p+332, -0x1.feb164e6c4ae8p-1, 0x1.247d291ad3c51p-4},  // the double nearest 10^100 pi/2
    {0x1.921fa00000000p+19, -0x1.3bc41ec71c06dp-1, 0x1.930880dddf826p-1},  // the trigonometric limit of the LET command
    {0x1.fffffffffffffp+19, 0x1.526ccb2de52a8p-2, 0x1.e33ada9352c61p-1},  // just below 2^20
    {0x1.0000000000000p+20, 0x1.526ccb2fc8656p-2, 0x1.e33ada92fe2aep-1},  // 2^20: the first argument of the second reduction
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},  // pi/4 rounded
    {0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},  // just above pi/4 rounded
    {0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},  // tiny
    {0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x1.0000000000000p+0},  // the smallest subnormal
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},  // the largest double
    {-0x1.4000000000000p+1, -0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1},  // a negative argument
    {-0x1.c6bf526340000p+49, -0x1.b76f88136cebap-1, -0x1.06c154609d33fp-1},  // a large negative argument
    {-0x1.07d27934ec6fcp-20, -0x1.07d27934ec411p-20, 0x1.fffffffffef02p-1},  // random of order 2^-20
    {0x1.b8d9f928c9ed6p-3, 0x1.b57469df40fbdp-3, 0x1.f42efd2d82153p-1},  // random of order 2^-3
    {0x1.8cc8a0eb21975p+0, 0x1.ffe37bd9733b5p-1, 0x1.55bebdedb00c8p-6},  // random of order 2^0
    {-0x1.e1bb0b40ff34ap+1, 0x1.2a4af807c46cdp-1, -0x1.a021a63553c41p-1},  // random of order 2^1
    {0x1.4d38f2640a4b0p+3, -0x1.ab9a162925868p-1, -0x1.199a88accc4fdp-1},  // random of order 2^3
    {0x1.7eb38bbe77acep+8, -0x1.15902b20a2b63p-1, 0x1.ae3c51f09d6f9p-1},  // random of order 2^8
    {0x1.6edec6ead747ap+19, 0x1.2f460b4e6388dp-1, 0x1.9c83fe24178b3p-1},  // random of order 2^19
    {-0x1.77aa846c4b998p+25, 0x1.feda2d366622bp-1, 0x1.121b502ec24f3p-4},  // random of order 2^25
    {0x1.bb12983b46963p+40, 0x1.f90c4efb654c3p-2, -0x1.bd64ce0633c30p-1},  // random of order 2^40
    {-0x1.5a35ad058d01cp+52, -0x1.092c58d84e92ap-4, -0x1.feed095323960p-1},  // random of order 2^52
    {0x1.c2c821a70879bp+60, 0x1.27f4c09cffb21p-1, 0x1.a1cbeeb2a5f17p-1},  // random of order 2^60
    {0x1.a58212afce62dp+100, -0x1.660d74edbb4aap-1, 0x1.6dfb3ad02d32ap-1},  // random of order 2^100
    {0x1.2a131e48d8822p+300, -0x1.0ca51c9d56524p-2, 0x1.ee10f67bf7518p-1},  // random of order 2^300
    {0x1.47180f95d220ep+600, -0x1.17449ba625d75p-5, 0x1.ffb3d0ad8dc5ep-1},  // random of order 2^600
    {0x1.b07453a083646p+900, -0x1.a1d23ec40e80ap-1, -0x1.27ebd70892602p-1},  // random of order 2^900
    {-0x1.2dce7fe11835cp+1020, -0x1.f476b97072f5dp-1, 0x1.b04be90ecac0ap-3},  // random of order 2^1020
};

TEST(ElementaryFunctionsTest, SineAndCosineWithinAnUlpAtHardArguments) {
  for (const TrigCase& c : kTrigCases) {
    EXPECT_LE(UlpsApart(mSin(c.x), c.sine), 1u) << std::hexfloat << "sin " << c.x << " gives " << mSin(c.x);
    EXPECT_LE(UlpsApart(mCos(c.x), c.cosine), 1u) << std::hexfloat << "cos " << c.x << " gives " << mCos(c.x);
  }
}

TEST(ElementaryFunctionsTest, SineAndCosineOfSpecialArguments) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Zero keeps its sign in the sine; the sine is odd and the cosine even, exactly.
  EXPECT_EQ(std::bit_cast<uint64_t>(mSin(-0.0)), std::bit_cast<uint64_t>(-0.0));
  EXPECT_EQ(std::bit_cast<uint64_t>(mSin(0.0)), 0u);
  EXPECT_EQ(mCos(0.0), 1.0);
  EXPECT_EQ(mCos(-0.0), 1.0);
  for (const TrigCase& c : kTrigCases) {
    EXPECT_EQ(mSin(-c.x), -mSin(c.x)) << c.x;
    EXPECT_EQ(mCos(-c.x), mCos(c.x)) << c.x;
  }
  for (const double x : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(mSin(x))) << x;
    EXPECT_TRUE(std::isnan(mCos(x))) << x;
  }
}

// Against the runtime's sine and cosine (a second implementation, also within an
// ulp, so the two may differ by one): arguments spread evenly in their exponent
// from 2^-30 to 2^1000, and arguments a few ulps from multiples of pi/4 near the
// switch between the two reductions.
TEST(ElementaryFunctionsTest, SineAndCosineAgreeWithTheRuntimeLibrary) {
  std::mt19937_64 random(113);
  std::uniform_real_distribution<double> exponent(-30.0, 1000.0), sign(-1.0, 1.0);
  int beyondAnUlp = 0;
  auto check = [&](double x) {
    if (UlpsApart(mSin(x), __imp_sin(x)) > 1 || UlpsApart(mCos(x), __imp_cos(x)) > 1) {
      if (++beyondAnUlp <= 5) ADD_FAILURE() << std::hexfloat << "x = " << x << ": sin " << mSin(x) << " against "
                                            << __imp_sin(x) << ", cos " << mCos(x) << " against " << __imp_cos(x);
    }
  };
  for (int i = 0; i < 200000; ++i) check(std::copysign(std::exp2(exponent(random)), sign(random)));
  for (double k = 1.0; k < 1.4e6; k = std::floor(k * 1.37) + 1.0) {
    const double quarterTurns = k * 0.7853981633974483;
    const double ulp = std::nextafter(quarterTurns, 2.0 * quarterTurns) - quarterTurns;
    for (int step = -3; step <= 3; ++step) check(quarterTurns + step * ulp);
  }
  EXPECT_EQ(beyondAnUlp, 0);
}

struct OneArgumentCase {
  double x, value;
};

// x, ln x (mpmath, rounded to nearest).
constexpr OneArgumentCase kLogCases[] = {
    {0x1.0000000000000p+0, 0x0.0p+0},  // 1.0
    {0x1.0000000000000p+1, 0x1.62e42fefa39efp-1},  // 2.0
    {0x1.0000000000000p-1, -0x1.62e42fefa39efp-1},  // 0.5
    {0x1.56e1fc2f8f359p-997, -0x1.5963447f87fb5p+9},  // 1e-300
    {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9},  // 5e-324
    {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},  // 1.7976931348623157e+308
    {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},  // 1.0000000000000002
    {0x1.fffffffffffffp-1, -0x1.0000000000000p-53},  // 0.9999999999999999
    {0x1.8000000000000p+1, 0x1.193ea7aad030bp+0},  // 3.0
    {0x1.4000000000000p+3, 0x1.26bb1bbb55516p+1},  // 10.0
    {0x1.e240c9fbe76c9p+16, 0x1.77281cad8a844p+3},  // 123456.789
    {0x1.9c511dc3a41dfp-31, -0x1.502cd7b70d326p+4},  // 7.5e-10
};

// x, e^x (mpmath, rounded to nearest).
constexpr OneArgumentCase kExpCases[] = {
    {0x0.0p+0, 0x1.0000000000000p+0},  // 0.0
    {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},  // 1.0
    {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},  // -1.0
    {0x1.b7cdfd9d7bdbbp-34, 0x1.000000006df38p+0},  // 1e-10
    {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0},  // 0.5
    {0x1.c000000000000p+1, 0x1.08ec721396bdbp+5},  // 3.5
    {-0x1.4400000000000p+4, 0x1.b93de1e27ca3bp-30},  // -20.25
    {0x1.5800000000000p+6, 0x1.0d0eda9796b90p+124},  // 86.0
    {-0x1.5800000000000p+6, 0x1.e726c3f64d0fep-125},  // -86.0
    {0x1.5e00000000000p+9, 0x1.d945df4f8ec8ep+1009},  // 700.0
    {-0x1.5e00000000000p+9, 0x1.14f2b0fb9307fp-1010},  // -700.0
    {0x1.62e3d70a3d70ap+9, 0x1.fe9ce5c4c52b4p+1023},  // 709.78
};

TEST(ElementaryFunctionsTest, LogarithmAndExponentialWithinAnUlp) {
  for (const OneArgumentCase& c : kLogCases)
    EXPECT_LE(UlpsApart(mLog(c.x), c.value), 1u) << std::hexfloat << "log " << c.x << " gives " << mLog(c.x);
  for (const OneArgumentCase& c : kExpCases)
    EXPECT_LE(UlpsApart(mExp(c.x), c.value), 1u) << std::hexfloat << "exp " << c.x << " gives " << mExp(c.x);
}

}  // namespace
