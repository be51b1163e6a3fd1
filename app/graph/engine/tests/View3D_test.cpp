// The three-dimensional view: the default camera, hidden-surface and lighting
// strings, the error lines of a view that cannot be set, the lights segment and
// its scaling, the box mapping, the octants and the light colours. Every
// drawing-library request is recorded as a line.
#include "graph/engine/view3d/View3D.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"

namespace view3d_test {

using Lines = std::vector<std::string>;

// Replaces the window library so that a request for a numbered segment is only noted down as
// parent, blank, prefix. The number itself is not part of the record, so two lights leave two
// equal lines.
class Library : public GraphWindowLibrary {
 public:
  Lines numbered;
  void nextNumberedSegment(std::string_view parent, std::string_view prefix) override {
    numbered.push_back(std::string(parent) + " " + std::string(prefix));
  }
};

// Shared by the whole program because the report object only appends to it; SetUp empties it, so a
// test sees just its own checks.
std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    // Module and location are joined without a separator, so any blanks in an expected text must
    // come from the two strings themselves.
    g_checks.push_back(std::string(module) + location);
  }
};

// Puts recording services in place of the drawing library, the window library and the internal
// check report for the length of one test. The overrides are optionals so that they start in
// SetUp, after the work area is ready, and end in TearDown before it is taken down.
class View3DTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    drawingInstalled_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    libraryInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, library_);
    checksInstalled_.emplace(mInternalCheckReport, mSetInternalCheckReport, checks_);
    g_checks.clear();
  }
  void TearDown() override {
    // The overrides are taken off in the reverse of the order in which SetUp installed them.
    checksInstalled_.reset();
    libraryInstalled_.reset();
    drawingInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  // Hands over the recorded lines and leaves the record empty, so each comparison covers only the
  // requests made since the previous one.
  Lines Calls() { return std::exchange(drawing_.calls, {}); }
  // A reference to the live options: writing through it sets the input of the next call, and
  // reading it shows what that call stored.
  static graphopt::View3DOptions& V() { return mGraphOptions().view3d; }

  // The recorders are declared before the overrides that refer to them, so they are destroyed
  // after them.
  grtest::RecordedDrawing drawing_;
  Library library_;
  RecordedChecks checks_;
  std::optional<ServiceOverride<GraphDrawing>> drawingInstalled_;
  std::optional<ServiceOverride<GraphWindowLibrary>> libraryInstalled_;
  std::optional<ServiceOverride<InternalCheckReport>> checksInstalled_;
};

// The lines expected along with software or hardware Z-buffer, spider-web, Gouraud and Phong.
// Painters, Z-sort and lighting that is off come without them.
const Lines kBitmapMark = {"open ?Picture", "option UseBitmap =         1", "close"};

// Flattens the groups into one list, because the recorder keeps a single sequence and the
// comparison includes its order.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The values come from the options as the fixture leaves them, not from literals, so a changed
// default shows up here. The three calls are compared as one sequence, and no displacement line is
// expected in it.
TEST_F(View3DTest, DefaultViewHiddenSurfacesAndLighting) {
  const graphopt::View3DOptions& v = V();
  G3VIEW(v.position, v.target, v.up, v.field[0], v.field[1], v.projection);
  G3HSR(v.hiddenSurface, v.displacement);
  G3LIGHTING(v.faceLighting, v.edgeLighting);
  EXPECT_EQ(Calls(), (Lines{"position -3.5 1.75 1", "target 0 0 0", "up 0 0 1", "field 4 4",
                            "projection Orthographic", "heuristics hidden surfaces=on",
                            "rendering hsr algorithm=painters", "visibility lights=(faces=on)",
                            "rendering lighting interpolation=(faces=off)", "visibility lights=(edges=off)",
                            "rendering lighting interpolation=(edges=off)"}));
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(View3DTest, HiddenSurfaceAndLightingChoices) {
  struct Case {
    const char* what;
    void (*run)();
    Lines calls;
  };
  // Modes 0 and 1 name the same algorithm and differ only in the heuristics line. A displacement
  // line is expected for 100 but not for 0. The bitmap mark follows the interpolation line for
  // faces but precedes it for edges, so the order within each group matters.
  const Case cases[] = {
      {"HSRE 5 with a displacement of 100", [] { G3HSR(5, 100); },
       Join({{"heuristics hidden surfaces=on", "rendering hsr algorithm=spider-web"},
             kBitmapMark,
             {"rendering face displacement=   100"}})},
      {"HSRE 0", [] { G3HSR(0, 0); }, {"heuristics hidden surfaces=off", "rendering hsr algorithm=Z-sort only"}},
      {"HSRE 1", [] { G3HSR(1, 0); }, {"heuristics hidden surfaces=on", "rendering hsr algorithm=Z-sort only"}},
      {"HSRE 3", [] { G3HSR(3, 0); },
       Join({{"heuristics hidden surfaces=on", "rendering hsr algorithm=software Z-buffer"}, kBitmapMark})},
      {"HSRE 4", [] { G3HSR(4, 0); },
       Join({{"heuristics hidden surfaces=on", "rendering hsr algorithm=hardware Z-buffer"}, kBitmapMark})},
      {"LSHA 3 with edges 2", [] { G3LIGHTING(3, 2); },
       Join({{"visibility lights=(faces=on)", "rendering lighting interpolation=(faces=Phong)"},
             kBitmapMark,
             {"visibility lights=(edges=on)"},
             kBitmapMark,
             {"rendering lighting interpolation=(edges=Gouraud)"}})},
      {"LSHA 0 with edges 3: Phong edges without a second mark", [] { G3LIGHTING(0, 3); },
       Join({{"visibility lights=(faces=off)", "rendering lighting interpolation=(faces=off)",
              "visibility lights=(edges=on)"},
             kBitmapMark,
             {"rendering lighting interpolation=(edges=Phong)"}})},
      {"LSHA 2", [] { G3LIGHTING(2, 0); },
       Join({{"visibility lights=(faces=on)", "rendering lighting interpolation=(faces=Gouraud)"},
             kBitmapMark,
             {"visibility lights=(edges=off)", "rendering lighting interpolation=(edges=off)"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
    EXPECT_EQ(Calls(), c.calls);
  }
}

TEST_F(View3DTest, ViewsThatCannotBeSetAreErrorLines) {
  struct Case {
    double position[3], up[3];
    const char* line;
  };
  // The view normal runs from target to position. A zero normal or a zero up direction would also
  // count as parallel to anything, so the first two rows require their own message and no second
  // line. The last row has normal (0, 0, -4) against up (0, 0, 2): opposite directions are
  // parallel too.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, "* ERROR * View position and view target are equal."},
      {{1, 2, 3}, {0, 0, 0}, "* ERROR * View up direction is equal to (0, 0, 0)."},
      {{0, 0, 1}, {0, 0, 1}, "* ERROR * View normal and view up are parallel."},
      {{0, 0, -4}, {0, 0, 2}, "* ERROR * View normal and view up are parallel."},
  };
  const double target[3] = {0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mSessionClearTranscript();
    // Without this reset the NOSTOR left by one case would satisfy the check of the next.
    mErrorState() = ErrorState{};
    G3VIEW(c.position, target, c.up, 4, 4, 1);
    EXPECT_EQ(mSessionTranscript(), Lines{c.line});
    EXPECT_GT(mErrorState().NOSTOR, 0);  // severity 4
    EXPECT_TRUE(Calls().empty());        // the camera stays unset
  }
  // A perspective view with the up direction kept as given.
  mErrorState() = ErrorState{};
  const double position[3] = {2, 0, 0}, up[3] = {0, 0, 5};
  G3VIEW(position, target, up, 3, 2, 1);
  EXPECT_EQ(Calls(), (Lines{"position 2 0 0", "target 0 0 0", "up 0 0 5", "field 3 2", "projection Perspective"}));
}

// The lights of a request: the lights segment, one numbered "Light" per item, and
// the scaling text. The sums start at 0.1625 each; the scaling is twice the
// largest sum over the brightness, written in ten columns with five decimals.
TEST_F(View3DTest, LightsAndTheirScaling) {
  struct Case {
    const char* what;
    std::vector<grtest::Item> lights;
    INT4 windowCreated;
    double brightness;
    const char* scaling;
  };
  // The order of the two options matters: the loop below reads the colour from the first and the
  // visibility from the second. The words 1, -1, 2 return in the expected "light 1 -1 2" line.
  const auto light = [](INT4 colour, INT4 visible) {
    return grtest::Item{59, {1, -1, 2}, {{591, static_cast<double>(colour)}, {593, static_cast<double>(visible)}}};
  };
  // With red and blue lit the largest sum is 1.1625, giving 2.325, and brightness 2 halves that to
  // 1.1625. Black light adds nothing but is still lit, so the starting 0.1625 gives 0.325. When no
  // light is on the result is 0, not 0.325.
  const Case cases[] = {
      {"no light", {}, 1, 1.0, "light scaling=   0.00000"},
      // red 1.1625, green 0.1625, blue 1.1625
      {"red and blue", {light(2, 1), light(4, 1)}, 1, 1.0, "light scaling=   2.32500"},
      {"red and blue, brightness 2", {light(2, 1), light(4, 1)}, 1, 2.0, "light scaling=   1.16250"},
      {"a light switched off counts for nothing", {light(2, 0)}, 1, 1.0, "light scaling=   0.00000"},
      // grey 0.5: 0.6625 each
      {"grey", {light(14, 1)}, 1, 1.0, "light scaling=   1.32500"},
      // 0.1625f + 0.753f = 0.91550002, doubled 1.83100
      {"silver, single precision", {light(15, 1)}, 1, 1.0, "light scaling=   1.83100"},
      {"colour 0 is white once a window exists", {light(0, 1)}, 1, 1.0, "light scaling=   2.32500"},
      {"colour 0 is black before", {light(0, 1)}, 0, 1.0, "light scaling=   0.32500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case because it decides whether colour 0 is black or white.
    mGraphBuild().windowCreated = c.windowCreated;
    V().brightness = c.brightness;
    library_.numbered.clear();
    Calls();
    grtest::WriteRequest(c.lights, 1, mWorkArea());
    G3LIGHTS(mWorkArea());
    // The lights segment is opened and closed once even when the request has no lights, and again
    // ahead of each light. The numbered segment is requested through library_, so it has no line
    // of its own in this list.
    Lines want = {"open ?Picture/Include/Lights", "close"};
    INT4 on = 0;
    for (const grtest::Item& l : c.lights) {
      const INT4 colour = static_cast<INT4>(l.options[0][1]);
      const bool visible = l.options[1][1] == 1;
      on += visible ? 1 : 0;
      want.insert(want.end(), {"open ?Picture/Include/Lights", "close", "light 1 -1 2",
                               "colour lights " + std::to_string(colour),
                               visible ? "visibility lights=on" : "visibility lights=off", "close"});
    }
    // The same scaling text must go out twice, first as an option and then to the driver.
    want.push_back(std::string("option ") + c.scaling);
    want.push_back(std::string("driver ") + c.scaling);
    EXPECT_EQ(Calls(), want);
    EXPECT_EQ(library_.numbered, Lines(c.lights.size(), "?Picture/Include/Lights Light"));
    // The count belongs to the latest request alone: the case with its light switched off must
    // bring it back to 0 after a case that left it at 2.
    EXPECT_EQ(V().lightsOn, on);
  }
}

TEST_F(View3DTest, LightColoursBeforeAndAfterAWindowExists) {
  struct Case {
    INT4 k, created;
    double rgb[3];
  };
  // Colours 0 and 1 trade places once a window exists: 0 turns from black to white and 1 from
  // white to black. Colour 15 is the single-precision 0.753 widened to double; the comparison is
  // exact, so a double 0.753 would not match.
  const Case cases[] = {
      {0, 0, {0, 0, 0}},       {1, 0, {1, 1, 1}}, {0, 1, {1, 1, 1}},       {1, 1, {0, 0, 0}},
      {7, 1, {1, 1, 0}},       {11, 0, {0, 0.5, 0.5}},
      {15, 1, {0.75300002098083496, 0.75300002098083496, 0.75300002098083496}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    mGraphBuild().windowCreated = c.created;
    // Starting at -1, outside the range of colour parts, exposes an output that was never set.
    double r = -1, g = -1, b = -1;
    G3PALRGB(c.k, r, g, b);
    EXPECT_EQ(r, c.rgb[0]);
    EXPECT_EQ(g, c.rgb[1]);
    EXPECT_EQ(b, c.rgb[2]);
  }
}

TEST_F(View3DTest, OctantsCountZeroAsPositive) {
  // The numbers follow 1, plus 1 for negative z, plus 2 for negative x, plus 4 for negative y. For
  // (0, -1, -1) that is 1 + 1 + 4 = 6.
  const struct {
    double x, y, z;
    INT4 octant;
  } cases[] = {{0, 0, 0, 1},  {1, 2, -3, 2},  {-1, 0, 5, 3},  {-1, 2, -0.5, 4},
               {3, -1, 0, 5}, {0, -1, -1, 6}, {-2, -2, 2, 7}, {-1, -1, -1, 8}};
  for (const auto& c : cases) EXPECT_EQ(G3OCTANT(c.x, c.y, c.z), c.octant) << c.x << " " << c.y << " " << c.z;
  // The default view position (-3.5, 1.75, 1.0).
  const double* p = V().position;
  EXPECT_EQ(G3OCTANT(p[0], p[1], p[2]), 3);
}

TEST_F(View3DTest, MappingIntoTheBox) {
  // Linear onto [c, d], then stretched about its middle.
  EXPECT_DOUBLE_EQ(G3MAP(5, 0, 10, -1, 1, 1), 0.0);
  // The linear step gives 1; the middle of the box is 0, so a stretch of 0.5 halves the distance
  // to 0.5.
  EXPECT_DOUBLE_EQ(G3MAP(10, 0, 10, -1, 1, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(G3MAP(2.5, 0, 10, 0, 4, 0.5), 1.5);  // w = 1, m = 2: 2 - 0.5
  // The reset aspects 3, 3, 2 scaled: the box spans x and y from -1 to 1 and z
  // from -2/3 to 2/3.
  AxisMapping& m = mAxisMapping();
  m.low[0] = 10, m.high[0] = 20, m.low[1] = -5, m.high[1] = 5, m.low[2] = 0, m.high[2] = 1;
  G3ASPECT();
  // G3ASPECT overwrites the aspects with their ratio to the largest, here 2 / 3 for z. The mapping
  // below relies on this having been done: z = 0 maps to -1 and is then stretched to -2/3.
  EXPECT_DOUBLE_EQ(V().aspect[2], 2.0 / 3.0);
  const double x[2] = {10, 20}, y[2] = {-5, 5}, z[2] = {0, 1};
  double xo[2], yo[2], zo[2];
  G3MAP3(2, x, y, z, xo, yo, zo);
  EXPECT_DOUBLE_EQ(xo[0], -1.0);
  EXPECT_DOUBLE_EQ(yo[1], 1.0);
  EXPECT_DOUBLE_EQ(zo[0], -2.0 / 3.0);
  EXPECT_DOUBLE_EQ(zo[1], 2.0 / 3.0);
  // Checked before the bad axis is tried, so the single entry expected afterwards can only come
  // from that call.
  EXPECT_TRUE(g_checks.empty());
  // An axis outside 1 to 3 is an internal check; the mapping still gives a value.
  EXPECT_DOUBLE_EQ(G3MAPAX(4, 1), 2.0 / 3.0);
  // The value 2/3 is what axis 3 gives for its upper limit 1; axis 1 would give -2.8 and axis 2
  // would give 0.2.
  EXPECT_EQ(g_checks, Lines{"G3SURF  141600"});
}

TEST_F(View3DTest, AspectsAndBoxFaces) {
  struct Case {
    const char* what;
    double aspect[3];
    double expected[3];
  };
  // Each row is divided by its largest entry. All zeros take the data ranges instead: 10 - 0, 5 -
  // 1 and 0 - (-5), divided by 10, give 1, 0.4 and 0.5.
  const Case cases[] = {
      {"VASP 1, 2, 3", {1, 2, 3}, {1.0 / 3, 2.0 / 3, 1}},
      // VASP without numbers: the mapping ranges 10, 4 and 5.
      {"the data ranges", {0, 0, 0}, {1, 0.4, 0.5}},
  };
  AxisMapping& m = mAxisMapping();
  m.low[0] = 0, m.high[0] = 10, m.low[1] = 1, m.high[1] = 5, m.low[2] = -5, m.high[2] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copied in afresh for each case, since G3ASPECT replaces its input with the scaled values.
    std::copy(c.aspect, c.aspect + 3, V().aspect);
    G3ASPECT();
    for (INT4 k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(V().aspect[k], c.expected[k]) << k;
  }
  // Mode 1 depends on the view position, which this test leaves at its default. It runs last,
  // after a mode that set all six faces, so it must also clear the three it does not want.
  const struct {
    INT4 mode;
    INT4 faces[6];  // x-min, y-min, z-min, x-max, y-max, z-max
  } faces[] = {{0, {0, 0, 0, 0, 0, 0}}, {2, {1, 1, 1, 1, 1, 1}}, {7, {1, 1, 1, 1, 1, 1}},
               // the default view (x < 0, y > 0, z > 0) keeps x-max, y-min and z-min
               {1, {0, 1, 1, 1, 0, 0}}};
  for (const auto& f : faces) {
    SCOPED_TRACE(f.mode);
    V().boxFaceMode = f.mode;
    G3BOXFACE();
    EXPECT_EQ(std::vector<INT4>(V().faces, V().faces + 6), std::vector<INT4>(f.faces, f.faces + 6));
  }
}

}  // namespace view3d_test
