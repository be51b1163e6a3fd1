// What the multivariate tests share: a fixture that runs typed lines through the
// interpreter's command cycle with the whole program's start-up installations, and
// reads columns and matrices back.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/VariableRef.h"
#include "worksheet/tests/session_state_test_support.h"

namespace mvtest {

using Lines = std::vector<std::string>;

class CommandTest : public sessiontest::TypedSessionTest {
 protected:

  static Lines Set(INT4 column, const std::string& values) { return {"SET C" + std::to_string(column), values, "END"}; }

  static std::vector<double> Values(INT4 kind, INT4 number) {
    const INT4 rows = mGetRCRowCt(kind, number) * (kind == VT_MAT ? mFGetRCColCt(kind, number, 0) : 1);
    if (rows <= 0) return {};
    const double* p = Work().Words(mGetRCAddress(kind, number) + 1);
    return std::vector<double>(p, p + rows);
  }
  static std::vector<double> Column(INT4 c) { return Values(VT_COL, c); }
  static std::vector<double> Matrix(INT4 m) { return Values(VT_MAT, m); }

  static bool Contains(const Lines& lines, const std::string& text) {
    for (const std::string& l : lines)
      if (l == text) return true;
    return false;
  }
};

inline Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// got equals want, or -want (an eigenvector's sign is free), within tol relative
// to the largest magnitude of want.
inline void ExpectEqualUpToSign(const std::vector<double>& got, const std::vector<double>& want, double tol,
                                const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  double scale = 0.0;
  for (double w : want) scale = std::max(scale, std::fabs(w));
  const double sign = got[0] * want[0] < 0 ? -1.0 : 1.0;
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], sign * want[i], tol * scale) << what << " element " << i + 1;
}

}  // namespace mvtest
