// Where the axes of a 3-D graph lie, seen from different octants: the edge of the
// box, the outward direction, the label's fixed coordinate and its alignment.
#include "graph/elements/Frame3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"

namespace frame3d_test {

// Scale ranges told apart: x 0..1, y 10..20, z 100..200.
constexpr double kLow[3] = {0.0, 10.0, 100.0}, kHigh[3] = {1.0, 20.0, 200.0};

struct Expected {
  double x[2], y[2], z[2];
  INT4 direction;
  double label;
  INT4 alignment;
};

void Check(INT4 k, INT4 octant, const Expected& e) {
  const AxisPlacement p = Axis3DPlacement(k, octant, kLow, kHigh);
  const std::string at = "axis " + std::to_string(k) + " octant " + std::to_string(octant);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(p.x[i], e.x[i]) << at;
    EXPECT_EQ(p.y[i], e.y[i]) << at;
    EXPECT_EQ(p.z[i], e.z[i]) << at;
  }
  EXPECT_EQ(p.direction, e.direction) << at;
  EXPECT_EQ(p.label, e.label) << at;
  EXPECT_EQ(p.alignment, e.alignment) << at;
}

// The default view lies in octant 3 (x < 0, y >= 0, z >= 0): the x axis at y high
// and z low with its labels moved towards larger y, the y axis at x low and z low
// moved towards smaller x, the z axis at the corner (x low, y low). From octant 8
// the x axis stays at y high, the y axis moves to x high and the z axis to
// (x high, y low).
TEST(Frame3D, TheAxesFollowTheOctantOfTheViewPosition) {
  struct Case {
    INT4 k, octant;
    Expected e;
  };
  const Case cases[] = {
      {1, 3, {{0, 1}, {20, 20}, {100, 100}, +1, 20, -1}},
      {2, 3, {{0, 0}, {10, 20}, {100, 100}, -1, 0, +1}},
      {3, 3, {{0, 0}, {10, 10}, {100, 200}, -1, 10, +1}},
      {1, 8, {{0, 1}, {20, 20}, {100, 100}, +1, 20, -1}},
      {2, 8, {{1, 1}, {10, 20}, {100, 100}, +1, 1, +1}},
      {3, 8, {{1, 1}, {10, 10}, {100, 200}, -1, 1, +1}},
      {1, 1, {{0, 1}, {20, 20}, {100, 100}, +1, 20, +1}},
      {2, 1, {{1, 1}, {10, 20}, {100, 100}, +1, 1, -1}},
      {3, 1, {{0, 0}, {20, 20}, {100, 200}, +1, 0, +1}},
      {1, 6, {{0, 1}, {20, 20}, {100, 100}, +1, 20, +1}},
      {2, 6, {{0, 0}, {10, 20}, {100, 100}, -1, 0, -1}},
      {3, 6, {{1, 1}, {20, 20}, {100, 200}, +1, 20, +1}},
      {1, 2, {{0, 1}, {10, 10}, {100, 100}, -1, 10, -1}},
      {3, 4, {{0, 0}, {10, 10}, {100, 200}, -1, 10, +1}},
  };
  for (const Case& c : cases) Check(c.k, c.octant, c.e);
}

// The module name is written in eight columns.
TEST(Frame3D, AnAxisNumberOutsideOneToThreeIsAnInternalError) {
  mErrorState() = ErrorState{};
  mSessionClearTranscript();
  Axis3DPlacement(4, 3, kLow, kHigh);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kSystemError);
  std::vector<std::string> lines;
  for (const std::string& l : mSessionTranscript())
    if (!l.empty()) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines, std::vector<std::string>{"* ASSERTION FAILED IN MODULE G3FRAME  AT LINE 374500"});
  mErrorState() = ErrorState{};
  mSessionClearTranscript();
}

}  // namespace frame3d_test
