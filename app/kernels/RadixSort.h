// Stable radix sorts of doubles: the order of the values as < gives it, -0 and +0
// counted equal (so they keep their order), ties keeping their order, in a fixed
// number of passes over the data whatever the values are. The missing value is an
// ordinary large number here and sorts after every value below it; a NaN with its
// sign bit clear sorts after +infinity, one with it set before -infinity.
//
// Each value is turned into 64 bits whose unsigned order is the order of the values
// (the sign bit set on a positive value, every bit flipped on a negative one) and the
// values are moved by 11 bits at a time from the lowest, six passes, each a count
// and a stable scatter; a pass whose 11 bits all values share is skipped.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "qvxtypes.h"

// A value's bits turned so that unsigned order is the order of the doubles (-0 and
// +0 alike, since they compare equal: x + 0 is +0 for both), reversed for a
// descending sort: the sign bit set on a positive value, every bit flipped on a
// negative one, without a branch.
inline uint64_t mOrderedBits(double x, bool descending) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  const uint64_t u = std::bit_cast<uint64_t>(x + 0.0);
  const uint64_t negative = static_cast<uint64_t>(static_cast<int64_t>(u) >> 63);
  return u ^ (negative | kSign) ^ (descending ? ~uint64_t{0} : 0);
}

// Sorts x[0..n) ascending through scratch tmp[0..n).
void mRadixSortValues(double* x, double* tmp, size_t n);

// Sorts key[0..n) ascending (descending: reversed, ties still in their order),
// moving pos[i] with key[i], through the scratch keyTmp and posTmp of n entries.
void mRadixSortKeyed(double* key, INT4* pos, double* keyTmp, INT4* posTmp, size_t n, bool descending);

// Sets P(1..N) to the row numbers 1..N ordered so that X(P(1)) <= X(P(2)) <= ...
// (X(i) is X[i - 1], P(i) is P[i - 1]), rows of equal values in row order. N <= 0
// leaves P untouched.
void mRadixOrder(const double* X, INT4 N, INT4* P);
