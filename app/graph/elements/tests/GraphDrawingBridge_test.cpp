// The engine's drawing tools through the installed graphics bridge, against the
// real drawing library: user options written and read back as integers, a solid
// polygon marking the drawer's segment, polyline pieces in segments of their own,
// and the text alignment of rotated labels.
#include "graph/elements/GraphDrawingBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graph/engine/layout/GraphFiles.h"
#include "graph/engine/Views.h"
#include "graph/engine/tests/draw_contents_test_support.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "qvxdraw.h"
#include "worksheet/tests/session_state_test_support.h"

namespace graph_drawing_bridge_test {

std::string WholeFile(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace graph_drawing_bridge_test

namespace {

class DrawingBridge : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    qd_reset_system();
    qd_open_segment("/test");
    mInstallGraphDrawingBridge();
  }
  void TearDown() override {
    mSetGraphDrawing(nullptr);
    qd_reset_system();
  }
};

TEST_F(DrawingBridge, UserOptionsAreWrittenInNineColumnsAndReadBack) {
  GUSEROPT("LDFill", 1);
  GUSEROPT("Depth", -12345);
  EXPECT_EQ(GGETUOPT("LDFill"), 1);
  EXPECT_EQ(GGETUOPT("Depth"), -12345);
  EXPECT_EQ(GGETUOPT("Absent"), 0);
}

// A call with two texts hands each its own: the segment named by the path loses
// the option named, and keeps the other.
TEST_F(DrawingBridge, TheTwoTextsOfOneCallReachTheLibraryApart) {
  GraphDrawing& d = mGraphDrawing();
  const char* path = "/test/a segment with a name longer than a short text";
  d.openSegment(path);
  d.setUserOption("FirstOptionWithALongName=1, SecondOptionWithALongName=2");
  d.closeSegment();
  d.unsetUserOption(path, "FirstOptionWithALongName");
  char value[32] = "x";
  EXPECT_EQ(qd_show_one_user_option_of(path, "FirstOptionWithALongName", value, sizeof value), 0);
  EXPECT_EQ(qd_show_one_user_option_of(path, "SecondOptionWithALongName", value, sizeof value), 1);
  EXPECT_STREQ(value, "2");
  EXPECT_EQ(d.segmentExists(path), 1);
  EXPECT_EQ(d.segmentExists("/test/firstoptionwithalongname"), 0);
}

TEST_F(DrawingBridge, ASolidPolygonMarksTheDrawersSegment) {
  qd_set_face_pattern("solid");
  GUSEROPT("LDFill", 1);
  const double x[3] = {0.1, 0.5, 0.9}, y[3] = {0.1, 0.9, 0.1};
  GPOLYINS(3, x, y);
  EXPECT_EQ(GGETUOPT("SolidFill"), 1);
  EXPECT_EQ(qd_show_one_color_by_index("faces"), 1);
}

TEST_F(DrawingBridge, PolylinePiecesAreSegmentsOfTheirOwn) {
  std::vector<double> x(4500), y(4500, 0.5);
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i) / 4500.0;
  GPOLYLINE(4500, x.data(), y.data());
  qd_begin_segment_search("/test/*");
  EXPECT_EQ(qd_show_segment_count(), 3);
  qd_end_segment_search();
}

// The points of each polyline in the segment, in its drawing order.
std::vector<std::vector<float>> Polylines(const std::string& segment) {
  std::vector<std::vector<float>> lines;
  for (qd_key k : drawtest::ContentKeys(segment.c_str(), "polylines")) {
    std::vector<float> points(3 * static_cast<size_t>(qd_show_polyline_count(k)));
    int count = 0;
    qd_show_polyline(k, &count, points.data());
    lines.push_back(points);
  }
  return lines;
}

// The pieces' lines are what inking their points one by one makes: each piece's
// segment holds one line with the window points of its stretch of the data (the
// pieces sharing their ends), and no ink line is left running in it.
TEST_F(DrawingBridge, PolylinePiecesHoldTheLinesTheirInkWouldMake) {
  const INT4 n = 4500;
  std::vector<double> x(n), y(n);
  for (INT4 i = 0; i < n; ++i) x[i] = 0.1 + 0.8 * i / n, y[i] = 0.5 + 0.3 * std::sin(0.01 * i);
  GPOLYLINE(n, x.data(), y.data());
  std::vector<std::string> pieces;
  qd_begin_segment_search("/test/*");
  char path[256];
  while (qd_find_segment(path, sizeof path)) pieces.push_back(path);
  qd_end_segment_search();
  const INT4 stretches[3][2] = {{0, 2000}, {2000, 4000}, {4000, 4499}};
  ASSERT_EQ(pieces.size(), 3u);
  for (size_t p = 0; p < pieces.size(); ++p) {
    qd_open_segment("/reference");
    qd_open_segment(" ");
    for (INT4 i = stretches[p][0]; i <= stretches[p][1]; ++i) {
      double u = 0.0, v = 0.0, w = 0.0;
      GTOWIN(x[i], y[i], 0.0, u, v, w);
      qd_insert_ink(static_cast<float>(u), static_cast<float>(v), static_cast<float>(w));
    }
    qd_restart_ink();
    qd_close_segment();
    qd_close_segment();
    const std::vector<std::vector<float>> drawn = Polylines(pieces[p]);
    const std::vector<std::vector<float>> inked = Polylines("/reference/*");
    ASSERT_EQ(drawn.size(), 1u) << pieces[p];
    ASSERT_EQ(inked.size(), 1u);
    EXPECT_EQ(drawn[0].size(), 3u * static_cast<size_t>(stretches[p][1] - stretches[p][0] + 1));
    EXPECT_EQ(drawn[0], inked[0]) << pieces[p];
    qd_delete_segment("/reference");
  }
  qd_open_segment(pieces[0].c_str());
  qd_insert_ink(0.0, 0.0, 0.0);
  qd_close_segment();
  EXPECT_EQ(Polylines(pieces[0]).size(), 2u);
}

// A short line drawn after a long one holds its own points only: the pieces'
// points are gathered in one array kept from call to call.
TEST_F(DrawingBridge, AShortLineAfterALongOneHoldsItsOwnPoints) {
  mCurrentView() = CurrentView{};  // the whole figure: 0 to 1 on both axes
  std::vector<double> x(4500), y(4500, 0.25);
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i) / 4500.0;
  GPOLYLINE(4500, x.data(), y.data());
  qd_close_segment();
  qd_open_segment("/short");
  const double sx[3] = {0.0, 0.5, 1.0}, sy[3] = {0.0, 1.0, 0.0};
  GPOLYLINE(3, sx, sy);
  const std::vector<std::vector<float>> lines = Polylines("/short/*");
  ASSERT_EQ(lines.size(), 1u);
  // The window's corners and the middle of its top edge, drawn in 0.99995 of it.
  const float e = 0.99995F;
  const std::vector<float> expected = {-e, -e, 0.0F, 0.0F, e, 0.0F, e, -e, 0.0F};
  ASSERT_EQ(lines[0].size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(lines[0][i], expected[i], 1e-6) << i;
}

TEST_F(DrawingBridge, RotatedLabelsSendTheirAlignment) {
  mSetTextDirection(0, 1);
  GSETTFONT(-1, 0);
  GTEXTALIGNQ();
  char buffer[16] = {};
  qd_show_text_alignment(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "*v");
}

TEST_F(DrawingBridge, GraphFilesRoundTripWithoutTheEditorsSegments) {
  qd_close_segment();
  qd_define_alias("?Picture", "/picture1");
  qd_open_segment("?Picture");
  GUSEROPT("LDFill", 1);
  qd_open_segment("Figure1");
  const float line[6] = {0, 0, 0, 0.5F, 0.25F, 0};
  qd_insert_polyline(2, line);
  qd_insert_text(0.1F, 0.9F, 0, "Title");
  qd_close_segment();
  for (const char* editor : {"handle", "ghost"}) {
    qd_open_segment(editor);
    qd_insert_marker(0, 0, 0);
    qd_close_segment();
  }
  qd_close_segment();

  GraphDrawing& d = mGraphDrawing();
  ASSERT_EQ(d.writeGraphFile("bridge_first.qxg"), 1);
  const std::string first = graph_drawing_bridge_test::WholeFile("bridge_first.qxg");
  EXPECT_EQ(first.find("handle"), std::string::npos);
  EXPECT_EQ(first.find("ghost"), std::string::npos);
  EXPECT_EQ(qd_show_existence_of("/picture1/handle", "self"), 1);  // moved back after the write
  EXPECT_EQ(qd_show_existence_of("/picture1/ghost", "self"), 1);

  // Read into another picture, written again: the same file.
  qd_define_alias("?Picture", "/picture2");
  ASSERT_EQ(d.readGraphFile("bridge_first.qxg", "?Picture", true), 1);
  ASSERT_EQ(d.writeGraphFile("bridge_second.qxg"), 1);
  EXPECT_EQ(graph_drawing_bridge_test::WholeFile("bridge_second.qxg"), first);
  std::remove("bridge_first.qxg");
  std::remove("bridge_second.qxg");
}

// A 3-D graph file keeps its lights in the include library (the write moves them
// there). Read with its lights into a new window's picture while another window,
// with lights of its own, is the current one, they become the new picture's: the
// current window keeps its own, and the include library is left empty.
TEST_F(DrawingBridge, AGraphFilesLightsBecomeThePictureReadsOwn) {
  qd_close_segment();
  qd_open_segment("/picture0");
  qd_open_segment("Include/Lights");
  qd_insert_distant_light(1, 1, 1);
  qd_close_segment();
  qd_open_segment("Surface");
  qd_include_segment("/picture0/Include/Lights");
  qd_close_segment();
  qd_close_segment();
  qd_rename_segment("/picture0/Include/Lights", "?Include Library/quorvex/lights");
  ASSERT_TRUE(qd_write_metafile("/picture0", "bridge_lights.qxg", "overwrite, follow cross-references"));
  qd_rename_segment("?Include Library/quorvex/lights", "/picture0/Include/Lights");

  qd_define_alias("?Current", "/picture0");  // the window current while the file is read
  qd_define_alias("?Picture", "/picture1");  // the new window's picture
  ASSERT_EQ(mGraphDrawing().readGraphFile("bridge_lights.qxg", "?Picture", true), 1);
  EXPECT_EQ(qd_show_existence_of("/picture1/Include/Lights", "self"), 1);
  EXPECT_EQ(qd_show_existence_of("/picture0/Include/Lights", "self"), 1);
  EXPECT_EQ(qd_show_existence_of("?Include Library/quorvex/lights", "self"), 0);

  // A second window read from the same file gets lights of its own too.
  qd_define_alias("?Current", "/picture1");
  qd_define_alias("?Picture", "/picture2");
  ASSERT_EQ(mGraphDrawing().readGraphFile("bridge_lights.qxg", "?Picture", true), 1);
  EXPECT_EQ(qd_show_existence_of("/picture2/Include/Lights", "self"), 1);
  EXPECT_EQ(qd_show_existence_of("/picture1/Include/Lights", "self"), 1);
  EXPECT_EQ(qd_show_existence_of("?Include Library/quorvex/lights", "self"), 0);
  std::remove("bridge_lights.qxg");
}

TEST_F(DrawingBridge, OptimizationPlotSettingsOfAGraphFile) {
  qd_close_segment();
  qd_define_alias("?Picture", "/picture");
  qd_open_segment("?Picture");
  GUSEROPT("OptiPlot", 1);
  GUSEROPT("OptiNumFactors", 4);
  GUSEROPT("OptiNumResps", 2);
  GUSEROPT("OptiVisFactors", 3);
  GUSEROPT("OptiVisResps", 1);
  qd_close_segment();
  GraphDrawing& d = mGraphDrawing();
  ASSERT_EQ(d.writeGraphFile("bridge_opti.qxg"), 1);
  qd_open_segment("?Picture");
  GUSEROPT("OptiPlot", 0);
  qd_close_segment();
  ASSERT_EQ(d.writeGraphFile("bridge_plain.qxg"), 1);
  { std::ofstream("bridge_text.qxg") << "not a graph\n"; }

  const struct {
    const char* file;
    INT4 result;
    INT4 values[4];  // visible factors, visible responses, factors, responses
  } cases[] = {
      {"bridge_opti.qxg", 1, {3, 1, 4, 2}},
      {"bridge_plain.qxg", 0, {-1, -1, -1, -1}},
      {"bridge_text.qxg", 1, {-1, -1, -1, -1}},  // a read error answers 1
  };
  for (const auto& c : cases) {
    INT4 v[4] = {-1, -1, -1, -1};
    EXPECT_EQ(GOPTIINFO(c.file, v[0], v[1], v[2], v[3]), c.result) << c.file;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.values[i]) << c.file << " value " << i;
    EXPECT_EQ(qd_show_existence_of("/Temp", "self"), 0) << c.file;
    EXPECT_EQ(qd_show_existence_of("/include library/quorvex/lights", "self"), 0) << c.file;
    std::remove(c.file);
  }
}

}  // namespace
