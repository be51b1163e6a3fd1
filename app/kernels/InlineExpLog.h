// An exponential and a natural logarithm in plain double arithmetic, inline, for
// loops that take one of each per item over millions of items (the logistic
// fits' cells). The toolchain's std::exp and std::log go through the x87 unit in
// extended precision, and the runtime library's (ElementaryFunctions.h) through
// a call into another module; these are a few multiplications and additions the
// compiler can interleave with the loop around them.
//
// Both are within one ulp of the exact value (the exponential within 0.52 ulp,
// the logarithm 0.85), so they may differ from other routines in the last bit.
//
// mExpInline(x): e^x for |x| <= 708 (the result a normal double; the callers'
// guards keep x far inside). x = k ln2 / 128 + r with |r| <= ln2 / 256; e^x is
// 2^(k / 128) e^r, 2^(j / 128) (j = k mod 128) from a table of two doubles each,
// e^r - 1 from its Taylor polynomial of degree 5 (the sixth term is below
// 2^-60).
//
// mLogInline(x): ln x for a positive normal finite x. x = 2^k m with m in
// [sqrt(2)/2, sqrt(2)), f = m - 1, s = f / (2 + f), ln m = 2 atanh s, its
// series beyond 2s by a polynomial in s^2 of degree 7 (within 2^-58.4 of it;
// the reduction and the polynomial are those of Sun's freely distributable
// logarithm), the half square of f added apart for every m (within 0.85 ulp).
#pragma once
#include <bit>
#include <cstdint>

inline constexpr int kExpTableSize = 128;
// 2^(j / 128), j = 0..127: at 2j the double nearest it, at 2j + 1 the remainder.
extern const double kExpTable[2 * kExpTableSize];

[[gnu::always_inline]] inline double mExpInline(double x) {
  constexpr double kInvLn2N = 0x1.71547652b82fep+7;  // 128 / ln 2
  // ln 2 / 128 as a head of 37 bits (k times it is exact for |k| < 2^16) and a tail.
  constexpr double kLn2HiN = 0x1.62e42fefa0000p-8, kLn2LoN = 0x1.cf79abc9e3b3ap-47;
  // Added and taken away again, it rounds x * 128 / ln 2 to the nearest whole number.
  constexpr double kShift = 0x1.8p52;
  const double kd = (x * kInvLn2N + kShift) - kShift;
  // x - kd kLn2HiN is exact: kd kLn2HiN is exact and within a factor of 2 of x.
  const double r = (x - kd * kLn2HiN) - kd * kLn2LoN;
  const int32_t k = static_cast<int32_t>(kd);
  const int32_t j = k & (kExpTableSize - 1);
  const int32_t e = k >> 7;  // (k - j) / 128
  const double hi = kExpTable[2 * j], lo = kExpTable[2 * j + 1];
  const double p = r + r * r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0))));
  const double y = hi + (hi * p + lo);
  return y * std::bit_cast<double>(static_cast<uint64_t>(1023 + e) << 52);
}

[[gnu::always_inline]] inline double mLogInline(double x) {
  constexpr double kLn2Hi = 0x1.62e42feep-1, kLn2Lo = 0x1.a39ef35793c76p-33;
  constexpr double Lg1 = 0x1.5555555555593p-1, Lg2 = 0x1.999999997fa04p-2, Lg3 = 0x1.2492494229359p-2,
                   Lg4 = 0x1.c71c51d8e78afp-3, Lg5 = 0x1.7466496cb03dep-3, Lg6 = 0x1.39a09d078c69fp-3,
                   Lg7 = 0x1.2f112df3e5244p-3;
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int32_t top = static_cast<int32_t>(bits >> 32);
  const int32_t hx = top & 0x000fffff;  // the upper 20 bits of the fraction
  // i is 2^20 when m would be sqrt(2) or more: x is then taken as 2^(k+1) (m / 2).
  const int32_t i = (hx + 0x95f64) & 0x100000;
  const int32_t k = (top >> 20) - 1023 + (i >> 20);
  const uint64_t mbits = (static_cast<uint64_t>(static_cast<uint32_t>(hx | (i ^ 0x3ff00000))) << 32) |
                         (bits & 0xffffffffu);
  const double f = std::bit_cast<double>(mbits) - 1.0;
  const double s = f / (2.0 + f);
  const double dk = k;
  const double z = s * s, w = z * z;
  const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
  const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
  const double R = t2 + t1;
  // ln m = f - (f^2 / 2 - s (f^2 / 2 + R)), the half square taken apart.
  const double hfsq = 0.5 * f * f;
  return dk * kLn2Hi - ((hfsq - (s * (hfsq + R) + dk * kLn2Lo)) - f);
}
