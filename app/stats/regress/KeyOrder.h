// The order of a million patterns or rows by one key of each: a radix sort on the
// keys' bit patterns, in place of a comparison sort that reads the key of each item
// through its index at every comparison.
#pragma once
#include <cstdint>
#include <span>

#include "qvxtypes.h"

// Sorts items (1-based indices into key) by key[item - 1] ascending, keeping items
// of equal keys in their order; -0.0 equals +0.0, as the comparison < takes them.
// The order is that of std::stable_sort by key[a - 1] < key[b - 1]. False, items
// unchanged, when a key is NaN (no such order exists).
bool mStableKeyOrder(const double* key, std::span<INT4> items);

// The same order as far as the upper 32 bits of the keys' order bits tell it
// (mUpperKeyBits): items whose keys agree in them may be left out of order among
// themselves, for a caller that puts such runs in its own order (the keys' first).
// False, items unchanged, when a key is NaN.
bool mStableUpperKeyOrder(const double* key, std::span<INT4> items);

// The upper 32 bits of an unsigned integer that orders as the double does (-0.0
// as +0.0): two keys in order have them in order, equal keys equal.
uint32_t mUpperKeyBits(double x);
