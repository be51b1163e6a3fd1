// The machine constants against the IEEE double format's own values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "kernels/MachineConstants.h"

namespace machine_constants_test {

using namespace cdflib;

TEST(MachineConstants, TableAndDerivedValues) {
  // The exponent bounds are those of a significand in [0.5, 1), as in <cfloat>: DBL_MAX lies just
  // below 2^1024, DBL_MIN is 2^-1022 = 0.5 * 2^-1021.
  const INT4 expected[10] = {2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  for (INT4 i = 1; i <= 10; ++i) EXPECT_EQ(MACHINT(i), expected[i - 1]) << i;
  // Indices count from 1, so 0 and 11 are the nearest ones outside the table.
  EXPECT_EQ(MACHINT(0), 0);
  EXPECT_EQ(MACHINT(11), 0);
  EXPECT_EQ(MACHREAL(1), DBL_EPSILON);
  EXPECT_EQ(MACHREAL(2), DBL_MIN);
  EXPECT_EQ(MACHREAL(3), DBL_MAX);
  // 0.99999 * 1024 ln 2 and 0.99999 * -1022 ln 2.
  EXPECT_NEAR(EXPLIMIT(0), 709.7756, 1.0E-4);
  EXPECT_NEAR(EXPLIMIT(1), -708.3893, 1.0E-4);
  // The factor 0.99999 keeps both limits inside the range: 709.7756 is below ln(DBL_MAX), about
  // 709.7827, so exp does not overflow.
  EXPECT_TRUE(std::isfinite(std::exp(EXPLIMIT(0))));
  EXPECT_GT(std::exp(EXPLIMIT(1)), 0.0);
}

}  // namespace machine_constants_test
