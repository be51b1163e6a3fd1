// The engine's drawing tools through the installed graphics bridge, against the
// real drawing library: user options written and read back as integers, a solid
// polygon marking the drawer's segment, polyline pieces in segments of their own,
// and the text alignment of rotated labels.
#include "graph/elements/GraphDrawingBridge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graph/engine/layout/GraphFiles.h"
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
