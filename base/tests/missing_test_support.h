// The missing value as the tests write it: the number itself rather than the
// product's constant, so that a test checks the constant as well. Every test helper
// that names the missing value takes it from here.
#pragma once

namespace qvxtest {

inline constexpr double kMissing = 1.23456E+30;

}  // namespace qvxtest
