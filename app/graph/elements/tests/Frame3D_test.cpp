// Where the axes of a 3-D graph lie, seen from different octants: the edge of the
// box, the outward direction, the label's fixed coordinate and its alignment.
#include "graph/elements/Frame3D.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/view3d/View3D.h"
#include "interp/SessionServices.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxservice.h"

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

// The axis line runs from the given start and end, or the scale ends, at the
// placement's fixed coordinates; a start above the scale's high end or an end
// below its low end draws no line.
TEST(Frame3D, TheAxisLineRunsBetweenItsGivenEndsWithinTheScale) {
  const double none = kMissingValue;
  struct Case {
    INT4 k;
    double start, end;
    bool drawn;
    double ends[2][3];
  };
  // Seen from octant 3: x at y 20, z 100; z at x 0, y 10.
  const Case cases[] = {
      {1, none, none, true, {{0, 20, 100}, {1, 20, 100}}},
      {1, 0.25, none, true, {{0.25, 20, 100}, {1, 20, 100}}},
      {1, none, 0.5, true, {{0, 20, 100}, {0.5, 20, 100}}},
      {1, 2.0, none, false, {}},
      {1, 1.0, none, false, {}},
      {1, none, -1.0, false, {}},
      {3, 150, 400, true, {{0, 10, 150}, {0, 10, 400}}},
  };
  for (const Case& c : cases) {
    const AxisPlacement p = Axis3DPlacement(c.k, 3, kLow, kHigh);
    double ends[2][3] = {};
    const bool drawn = Axis3DLine(c.k, p, c.start, c.end, kLow[c.k - 1], kHigh[c.k - 1], ends);
    EXPECT_EQ(drawn, c.drawn) << c.k << " " << c.start << " " << c.end;
    if (!drawn) continue;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(ends[i][j], c.ends[i][j]) << c.k << " " << c.start << " " << i << j;
  }
}

// Month letters on ticks: 2.4 rounds to February; 0.4 and 12.6 round outside
// 1..12 and have no label.
// A tick mark's ends by the tick direction: the outer length moves the second end
// out of the box, the inner length moves the first end into it, each times the
// smaller field side (here 4) and the axis's outward direction; x ticks move
// along y, y ticks along x, z ticks along x from octants 3 to 6, else along y.
TEST(Frame3D, TickEndsByDirectionAxisAndOctant) {
  struct Case {
    INT4 k, octant, tickDirection, outward;
    double first[3], second[3];
  };
  const double at[3] = {0.5, 1.0, -0.5};
  const Case cases[] = {
      {1, 3, 1, +1, {0.5, 1.0, -0.5}, {0.5, 1.08, -0.5}},   // outer only (the default)
      {1, 3, 2, +1, {0.5, 0.92, -0.5}, {0.5, 1.0, -0.5}},   // inner only: into the box
      {1, 3, 3, +1, {0.5, 0.92, -0.5}, {0.5, 1.08, -0.5}},  // both sides
      {2, 3, 1, -1, {0.5, 1.0, -0.5}, {0.42, 1.0, -0.5}},   // y: along x, outward to smaller x
      {2, 8, 2, +1, {0.42, 1.0, -0.5}, {0.5, 1.0, -0.5}},
      {3, 3, 1, -1, {0.5, 1.0, -0.5}, {0.42, 1.0, -0.5}},   // z from octant 3: along x
      {3, 6, 3, +1, {0.42, 1.0, -0.5}, {0.58, 1.0, -0.5}},
      {3, 1, 1, +1, {0.5, 1.0, -0.5}, {0.5, 1.08, -0.5}},   // z from octant 1: along y
      {3, 8, 1, -1, {0.5, 1.0, -0.5}, {0.5, 0.92, -0.5}},
  };
  for (const Case& c : cases) {
    double first[3], second[3];
    Tick3DEnds(c.k, c.octant, at, c.tickDirection, 0.02, 4.0, c.outward, first, second);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(first[i], c.first[i], 1e-12) << "axis " << c.k << " octant " << c.octant << " direction "
                                               << c.tickDirection << " coordinate " << i;
      EXPECT_NEAR(second[i], c.second[i], 1e-12) << "axis " << c.k << " octant " << c.octant << " direction "
                                                 << c.tickDirection << " coordinate " << i;
    }
  }
}

TEST(Frame3D, MonthLettersOnTicks) {
  const struct {
    double value;
    const char* letter;
  } cases[] = {{2.4, "F"}, {0.4, ""}, {12.6, ""}, {1.0, "J"}, {12.4, "D"}, {5.5, "J"}, {0.5, "J"}, {-3.0, ""}};
  for (const auto& c : cases) EXPECT_EQ(G3MonthLetter(c.value), c.letter) << c.value;
}

}  // namespace frame3d_test

namespace frame3d_box_test {

// The drawing requests with the polygons' points in full (x, y and z) and the
// face patterns.
class BoxDrawing : public grtest::RecordedDrawing {
 public:
  INT4 insertPolygon(double x, double y, double z) override {
    Say("polygon " + Point(x, y, z));
    return 1;
  }
  void appendToPolygon(INT4, double x, double y, double z) override { Say("point " + Point(x, y, z)); }
  void setFacePattern(std::string_view pattern) override { Say("pattern " + std::string(pattern)); }

 private:
  static std::string Point(double x, double y, double z) {
    return grtest::Number(x) + " " + grtest::Number(y) + " " + grtest::Number(z);
  }
};

class Frame3DBox : public ::testing::Test {
 protected:
  void SetUp() override {
    installed_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    mGraphOptions() = graphopt::GraphOptionState{};
    // Scale and mapping ranges x 0..1, y 10..20, z 100..200 and aspects 1: the
    // box runs from -1 to 1 on every axis.
    PanelScales& s = mPanelScales();
    AxisMapping& m = mAxisMapping();
    for (int k = 0; k < 3; ++k) {
      s.scaleMin[k] = m.low[k] = k == 0 ? 0.0 : k == 1 ? 10.0 : 100.0;
      s.scaleMax[k] = m.high[k] = k == 0 ? 1.0 : k == 1 ? 20.0 : 200.0;
      mGraphOptions().view3d.aspect[k] = 1.0;
    }
  }
  void TearDown() override {
    installed_.reset();
    mGraphOptions() = graphopt::GraphOptionState{};
    mPanelScales() = PanelScales{};
    mAxisMapping() = AxisMapping{};
  }
  // The requests of one face: its segment, corners and attributes.
  static std::vector<std::string> Face(const std::string& name, const std::vector<std::string>& corners,
                                       const std::string& visibility) {
    std::vector<std::string> lines = {"open Object/Frame/Box/" + name, "polygon " + corners[0]};
    for (size_t i = 1; i < 4; ++i) lines.push_back("point " + corners[i]);
    lines.insert(lines.end(), {"visibility " + visibility, "visibility lights=off", "pattern solid",
                               "colour faces 15", "close"});
    return lines;
  }
  // Only the requests that G3BOX names: the drawing window's own segment traffic
  // is left out, and a face's segment closes after its colour.
  std::vector<std::string> Drawn() {
    std::vector<std::string> kept;
    for (const std::string& c : drawing_.calls)
      if (c.rfind("open Object/", 0) == 0 || c.rfind("polygon", 0) == 0 || c.rfind("point", 0) == 0 ||
          c.rfind("visibility", 0) == 0 || c.rfind("pattern", 0) == 0 || c.rfind("colour", 0) == 0 ||
          (c == "close" && !kept.empty() && kept.back().rfind("colour", 0) == 0))
        kept.push_back(c);
    drawing_.calls.clear();
    return kept;
  }

  BoxDrawing drawing_;
  std::optional<ServiceOverride<GraphDrawing>> installed_;
};

// Tick labels from a box of -1..1: the tick's point moved outward by
// (0.02 + 0.015) x direction x 4 = 0.14: x labels along y; y labels along x by
// 0.35 of it and 0.1 lower; z labels along x from octant 3, along y from octant 1.
TEST_F(Frame3DBox, TickLabelsAreMovedOutwardFromTheirAxis) {
  const double f35 = static_cast<double>(0.35f), f1 = static_cast<double>(0.1f);
  struct Case {
    INT4 k, octant;
    double value;
    double want[3];
  };
  const Case cases[] = {
      {1, 3, 0.5, {0.0, 1.14, -1.0}},
      {2, 3, 15.0, {-1.0 - 0.14 * f35, 0.0, -1.0 - f1}},
      {2, 8, 15.0, {1.0 + 0.14 * f35, 0.0, -1.0 - f1}},
      {3, 3, 150.0, {-1.14, -1.0, 0.0}},
      {3, 1, 150.0, {-1.0, 1.14, 0.0}},
  };
  for (const Case& c : cases) {
    const AxisPlacement p = Axis3DPlacement(c.k, c.octant, mPanelScales().scaleMin, mPanelScales().scaleMax);
    double out[3];
    G3TLABPOS(c.k, c.octant, c.value, p, 0.02, 0.015, 4.0, out);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.want[i], 1e-12) << c.k << " octant " << c.octant << " " << i;
  }
}

// Each face is a polygon over the other two axes at one end of its own; with
// every face flag set each shows only its edges; VBOX 0 hides all six, which are
// still made; VBOX 1 from the default view (x < 0, y > 0, z > 0) keeps the faces
// away from the viewer: x-max, y-min and z-min.
TEST_F(Frame3DBox, SixFaceSegmentsWhateverTheBoxFaceMode) {
  struct Case {
    INT4 mode;
    const char* visible[6];  // XMin, XMax, YMin, YMax, ZMin, ZMax
  };
  const char* edges = "faces=off";
  const char* hidden = "everything=off";
  const Case cases[] = {
      {2, {edges, edges, edges, edges, edges, edges}},
      {0, {hidden, hidden, hidden, hidden, hidden, hidden}},
      {1, {hidden, edges, edges, hidden, edges, hidden}},
  };
  for (const Case& c : cases) {
    mGraphOptions().view3d.boxFaceMode = c.mode;
    G3BOXFACE();
    G3BOX();
    std::vector<std::string> want;
    const auto add = [&](const std::vector<std::string>& face) { want.insert(want.end(), face.begin(), face.end()); };
    add(Face("XMin", {"-1 -1 -1", "-1 1 -1", "-1 1 1", "-1 -1 1"}, c.visible[0]));
    add(Face("XMax", {"1 -1 -1", "1 1 -1", "1 1 1", "1 -1 1"}, c.visible[1]));
    add(Face("YMin", {"-1 -1 -1", "1 -1 -1", "1 -1 1", "-1 -1 1"}, c.visible[2]));
    add(Face("YMax", {"-1 1 -1", "1 1 -1", "1 1 1", "-1 1 1"}, c.visible[3]));
    add(Face("ZMin", {"-1 -1 -1", "1 -1 -1", "1 1 -1", "-1 1 -1"}, c.visible[4]));
    add(Face("ZMax", {"-1 -1 1", "1 -1 1", "1 1 1", "-1 1 1"}, c.visible[5]));
    EXPECT_EQ(Drawn(), want) << "VBOX " << c.mode;
  }
}

}  // namespace frame3d_box_test
