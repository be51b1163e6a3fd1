// Sine and cosine in double precision. The argument is reduced to
// r = x - n * pi/2 with |r| <= pi/4, kept as a sum of two doubles (hi + lo) so that
// no bit is lost however close x lies to a multiple of pi/2; then the sine or the
// cosine of r, chosen and signed by n mod 4, comes from the minimax polynomials of
// fdlibm's kernels (Sun Microsystems, 1993), accurate to within an ulp on
// |r| <= pi/4.
//
// Below 2^20 the reduction subtracts n * pi/2 in four pieces (Cody and Waite): the
// first three have 33 bits, so each product with n (below 2^20) is exact, and the
// two subtractions that can cancel are carried exactly. Above, it multiplies the
// argument's 53-bit integer significand by a 192-bit window of the binary digits of
// 2/pi chosen by the exponent (Payne and Hanek), which gives n mod 4 and the
// fraction of x * 2/pi to 128 bits: more than the 61 bits that the closest double
// to a multiple of pi/2 can cancel.
#include "kernels/ElementaryFunctions.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

struct Reduced {
  int64_t quadrant;  // n mod 4 in its two lowest bits
  double hi;         // r = hi + lo, |hi| <= pi/4 (and a little)
  double lo;
};

constexpr double kPio4 = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;  // pi/2 = kPio2Hi + kPio2Lo to 107 bits
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
// pi/2 in four pieces; the first three of 33 bits, the last holding the rest to 157 bits.
constexpr double kPio2Piece1 = 0x1.921fb544p+0;
constexpr double kPio2Piece2 = 0x1.0b4611a6p-34;
constexpr double kPio2Piece3 = 0x1.3198a2ep-69;
constexpr double kPio2Piece4 = 0x1.b839a252049c1p-104;
constexpr double kMediumLimit = 0x1p20;
constexpr double kRoundingShift = 0x1.8p52;  // adding and subtracting it rounds to a whole number

// The binary digits of 2/pi after the point, 64 to a word, most significant first,
// after one word of zeros that stands for the digits before it (bit j of 2/pi, j >= 1,
// is bit j + 63 of the table counted from the top).
constexpr uint64_t kTwoOverPiBits[] = {
    0x0000000000000000,
    0xa2f9836e4e441529,
    0xfc2757d1f534ddc0,
    0xdb6295993c439041,
    0xfe5163abdebbc561,
    0xb7246e3a424dd2e0,
    0x06492eea09d1921c,
    0xfe1deb1cb129a73e,
    0xe88235f52ebb4484,
    0xe99c7026b45f7e41,
    0x3991d639835339f4,
    0x9c845f8bbdf9283b,
    0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f,
    0x6d367ecf27cb09b7,
    0x4f463f669e5fea2d,
    0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea,
    0x6bfb5fb11f8d5d08,
    0x56033046fc7b6bab,
    0xf0cfbc209af4361d,
    0xa9e391615ee61b08
};

// s + e = a + b exactly (Knuth's two-sum).
void TwoSum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// p + e = a * b exactly (Dekker's product: each factor split into halves of 26 bits).
void TwoProduct(double a, double b, double& p, double& e) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  p = a * b;
  const double ca = kSplitter * a, cb = kSplitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// |x| below kMediumLimit.
Reduced ReduceMedium(double x) {
  const double n = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
  const double r = x - n * kPio2Piece1;  // exact: n * kPio2Piece1 has at most 53 bits and lies near x
  double s1 = 0.0, e1 = 0.0, s2 = 0.0, e2 = 0.0;
  TwoSum(r, -(n * kPio2Piece2), s1, e1);
  TwoSum(s1, -(n * kPio2Piece3), s2, e2);
  const double tail = (e1 + e2) - n * kPio2Piece4;
  Reduced out{static_cast<int64_t>(n), 0.0, 0.0};
  TwoSum(s2, tail, out.hi, out.lo);
  return out;
}

// 192 digits of 2/pi from digit j (j >= -62), as three words.
void TwoOverPiWindow(int j, uint64_t window[3]) {
  const int bit = j + 63;
  const int word = bit / 64, shift = bit % 64;
  for (int i = 0; i < 3; ++i) {
    const uint64_t high = kTwoOverPiBits[word + i], low = kTwoOverPiBits[word + i + 1];
    window[i] = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
  }
}

// x finite with |x| at least kMediumLimit.
Reduced ReduceLarge(double x) {
  using Wide = unsigned __int128;
  const uint64_t bits = std::bit_cast<uint64_t>(std::fabs(x));
  const int exponent = static_cast<int>(bits >> 52) - 1075;  // |x| = m * 2^exponent
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  // Digits j of 2/pi with j <= exponent - 2 add multiples of 4 to x * 2/pi: the
  // window starts at exponent - 1, and m * window / 2^190 is x * 2/pi mod 4.
  uint64_t w[3];
  TwoOverPiWindow(exponent - 1, w);
  const Wide a = static_cast<Wide>(m) * w[2], b = static_cast<Wide>(m) * w[1], c = static_cast<Wide>(m) * w[0];
  Wide t = (a >> 64) + static_cast<uint64_t>(b);
  const uint64_t p0 = static_cast<uint64_t>(a), p1 = static_cast<uint64_t>(t);
  t = (t >> 64) + (b >> 64) + static_cast<uint64_t>(c);
  const uint64_t p2 = static_cast<uint64_t>(t);
  t = (t >> 64) + (c >> 64);
  const uint64_t p3 = static_cast<uint64_t>(t);
  // Two places up: the whole part mod 4 in the lowest bits of the top word, the
  // fraction in the 128 bits below it.
  const uint64_t whole = (p3 << 2) | (p2 >> 62);
  const Wide fraction = (static_cast<Wide>((p2 << 2) | (p1 >> 62)) << 64) | ((p1 << 2) | (p0 >> 62));
  // A fraction of one half or more belongs to the next quadrant: read as a signed
  // number it is already fraction - 1.
  const __int128 signedFraction = static_cast<__int128>(fraction);
  Reduced out{static_cast<int64_t>(whole & 3) + (signedFraction < 0 ? 1 : 0), 0.0, 0.0};
  Wide u = signedFraction < 0 ? Wide{0} - fraction : fraction;
  if (u != 0) {
    const uint64_t top = static_cast<uint64_t>(u >> 64), bottom = static_cast<uint64_t>(u);
    const int zeros = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(bottom);
    u <<= zeros;
    // The fraction f = u * 2^-(128 + zeros), as 53 leading bits and the next 64.
    const uint64_t lead = static_cast<uint64_t>(u >> 64) & ~uint64_t{0x7ff};
    const Wide rest = u - (static_cast<Wide>(lead) << 64);
    const double fHi = std::ldexp(static_cast<double>(lead), -64 - zeros);
    const double fLo = std::ldexp(static_cast<double>(static_cast<uint64_t>(rest >> 11)), -117 - zeros);
    // r = f * pi/2 in two doubles.
    double p = 0.0, e = 0.0;
    TwoProduct(fHi, kPio2Hi, p, e);
    e += fHi * kPio2Lo + fLo * kPio2Hi;
    TwoSum(p, e, out.hi, out.lo);
  }
  if (signedFraction < 0) {
    out.hi = -out.hi;
    out.lo = -out.lo;
  }
  if (x < 0.0) {
    out.quadrant = -out.quadrant;
    out.hi = -out.hi;
    out.lo = -out.lo;
  }
  return out;
}

Reduced Reduce(double x) { return std::fabs(x) < kMediumLimit ? ReduceMedium(x) : ReduceLarge(x); }

// sin(x + y) for |x + y| <= pi/4, y the small tail of the argument.
double KernelSin(double x, double y) {
  constexpr double S1 = -0x1.5555555555549p-3, S2 = 0x1.111111110f8a6p-7, S3 = -0x1.a01a019c161d5p-13,
                   S4 = 0x1.71de357b1fe7dp-19, S5 = -0x1.ae5e68a2b9cebp-26, S6 = 0x1.5d93a5acfd57cp-33;
  const double z = x * x, v = z * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x + y| <= pi/4.
double KernelCos(double x, double y) {
  constexpr double C1 = 0x1.555555555554cp-5, C2 = -0x1.6c16c16c15177p-10, C3 = 0x1.a01a019cb1590p-16,
                   C4 = -0x1.27e4f809c52adp-22, C5 = 0x1.1ee9ebdb4b1c4p-29, C6 = -0x1.8fae9be8838d4p-37;
  const double z = x * x, w = z * z;
  const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  const double hz = 0.5 * z, one = 1.0 - hz;
  return one + (((1.0 - one) - hz) + (z * r - x * y));
}

}  // namespace

double mSin(double x) {
  if (std::fabs(x) <= kPio4) return KernelSin(x, 0.0);
  if (!std::isfinite(x)) return x - x;
  const Reduced r = Reduce(x);
  switch (r.quadrant & 3) {
    case 0: return KernelSin(r.hi, r.lo);
    case 1: return KernelCos(r.hi, r.lo);
    case 2: return -KernelSin(r.hi, r.lo);
    default: return -KernelCos(r.hi, r.lo);
  }
}

double mCos(double x) {
  if (std::fabs(x) <= kPio4) return KernelCos(x, 0.0);
  if (!std::isfinite(x)) return x - x;
  const Reduced r = Reduce(x);
  switch (r.quadrant & 3) {
    case 0: return KernelCos(r.hi, r.lo);
    case 1: return -KernelSin(r.hi, r.lo);
    case 2: return -KernelCos(r.hi, r.lo);
    default: return KernelSin(r.hi, r.lo);
  }
}
