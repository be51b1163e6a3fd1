// The inline exponential and logarithm against values computed at 2000 bits with
// Python's mpmath and rounded to the nearest double (the case tables: exact cases,
// the ends of the ranges, the edges of the reductions, the clamp's bounds), and
// against the toolchain's long double routines (accurate to far below a double's
// ulp) over spreads of arguments. Each result may be one ulp from the correctly
// rounded value: the functions are accurate to within an ulp, not correctly
// rounded; the exact cases must be exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "kernels/InlineExpLog.h"

namespace inline_exp_log_test {

struct Case {
  double x, y;
};

// x, e^x.
constexpr Case kExpCases[] = {
    {0x0.0p+0, 0x1.0000000000000p+0},  // exp(0) = 1 exactly
    {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},  // e
    {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},  // 1/e
    {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0},
    {0x1.62e42fefa39efp-1, 0x1.0000000000000p+1},  // ln 2 rounded: 2
    {0x1.5800000000000p+6, 0x1.0d0eda9796b90p+124},  // the guard's limit
    {-0x1.5800000000000p+6, 0x1.e726c3f64d0fep-125},  // its negative
    {0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},  // tiny: 1
    {-0x1.79ca10c924223p-67, 0x1.0000000000000p+0},  // tiny negative: 1
    {0x1.0000000000000p-30, 0x1.0000000400000p+0},
    {0x1.6200000000000p+9, 0x1.586f6bf260cf1p+1021},  // the top of the range
    {-0x1.6200000000000p+9, 0x1.7c8ab2288c9abp-1022},  // the bottom of the range
    {0x1.62e42fefa39efp-9, 0x1.00b1afa5abcbfp+0},  // ln 2 / 256, the reduction's edge
    {-0x1.62e42fefa39efp-9, 0x1.fe9d96b2a23d9p-1},
    {0x1.ba18a998fffa0p+4, 0x1.d1a94a1fffff8p+39},  // ln(1e12), the clamp's odds
    {-0x1.ba18a998fffa0p+4, 0x1.19799812dea16p-40},
    {0x1.4000000000000p+3, 0x1.5829dcf950560p+14},
    {-0x1.a000000000000p+1, 0x1.3da368521902dp-5},
    {0x1.999999999999ap-4, 0x1.1aec7b35a00d4p+0},
    {0x1.1c00000000000p+5, 0x1.29476f5a23301p+51},
    {-0x1.9e00000000000p+5, 0x1.442732a7725bep-75},
};

// x, ln x.
constexpr Case kLogCases[] = {
    {0x1.0000000000000p+0, 0x0.0p+0},  // log(1) = 0 exactly
    {0x1.0000000000000p+1, 0x1.62e42fefa39efp-1},
    {0x1.0000000000000p-1, -0x1.62e42fefa39efp-1},
    {0x1.19799812dea11p-40, -0x1.ba18a998fffa0p+4},  // the clamp's bounds
    {0x1.fffffffffdcd1p-1, -0x1.19780000009acp-40},
    {0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1},
    {0x1.4000000000000p+3, 0x1.26bb1bbb55516p+1},
    {0x1.0000000000000p-1022, -0x1.6232bdd7abcd2p+9},  // the smallest normal
    {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},  // the largest double
    {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},  // next to 1
    {0x1.fffffffffffffp-1, -0x1.0000000000000p-53},
    {0x1.6a09e667f3bcdp+0, 0x1.62e42fefa39f0p-2},  // about sqrt 2, where the reduction switches
    {0x1.6a09e667f3bccp+0, 0x1.62e42fefa39eep-2},
    {0x1.6a09e667f3bcdp-1, -0x1.62e42fefa39eep-2},
    {0x1.8000000000000p-1, -0x1.269621134db92p-2},
    {0x1.4cccccccccccdp+0, 0x1.0ca937be1b9dcp-2},
    {0x1.56e1fc2f8f359p-997, -0x1.5963447f87fb5p+9},
    {0x1.8000000000000p+1, 0x1.193ea7aad030bp+0},
    {0x1.5af1d78b58c40p+66, 0x1.7069e2aa2aa5bp+5},
    {0x1.ff7ced916872bp-1, -0x1.064670d979b73p-10},
    {0x1.004189374bc6ap+0, 0x1.060354f8c3cc4p-10},
};

// The distance of a from the exact value v in ulps of the double nearest v.
long double UlpError(double a, long double v) {
  const double nearest = static_cast<double>(v);
  const long double ulp = std::ldexp(1.0L, std::ilogb(nearest) - 52);
  return std::fabs(static_cast<long double>(a) - v) / ulp;
}

TEST(InlineExpLog, TableCasesWithinAnUlp) {
  for (const Case& c : kExpCases) EXPECT_LE(UlpError(mExpInline(c.x), c.y), 1.0L) << "exp " << c.x;
  for (const Case& c : kLogCases) {
    if (c.y == 0.0) EXPECT_EQ(mLogInline(c.x), 0.0) << "log " << c.x;
    else EXPECT_LE(UlpError(mLogInline(c.x), c.y), 1.0L) << "log " << c.x;
  }
  EXPECT_EQ(mExpInline(0.0), 1.0);
  EXPECT_EQ(mExpInline(-0.0), 1.0);
  EXPECT_EQ(mLogInline(1.0), 0.0);
}

// Random arguments over the whole range and near 0 for the exponential, over
// [0.5, 2] and over every binade for the logarithm.
TEST(InlineExpLog, SpreadsWithinAnUlpOfLongDouble) {
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> wide(-708.0, 708.0), unit(0.0, 1.0);
  long double worstExp = 0.0L, worstLog = 0.0L;
  for (int n = 0; n < 200000; ++n) {
    const double x = n % 2 == 0 ? wide(rng) : std::ldexp(unit(rng) - 0.5, -static_cast<int>(rng() % 50));
    worstExp = std::max(worstExp, UlpError(mExpInline(x), std::exp(static_cast<long double>(x))));
  }
  for (int n = 0; n < 200000; ++n) {
    const double x = n % 2 == 0 ? 0.5 + 1.5 * unit(rng) : std::ldexp(0.5 + 0.5 * unit(rng), static_cast<int>(rng() % 2044) - 1021);
    const long double v = std::log(static_cast<long double>(x));
    if (v != 0.0L) worstLog = std::max(worstLog, UlpError(mLogInline(x), v));
  }
  EXPECT_LE(worstExp, 1.0L);
  EXPECT_LE(worstLog, 1.0L);
}

}  // namespace inline_exp_log_test
