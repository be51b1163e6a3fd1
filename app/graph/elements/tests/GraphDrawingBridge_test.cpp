// The engine's drawing tools through the installed graphics bridge, against the
// real drawing library: user options written and read back as integers, a solid
// polygon marking the drawer's segment, polyline pieces in segments of their own,
// and the text alignment of rotated labels.
#include "graph/elements/GraphDrawingBridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "qvxdraw.h"
#include "worksheet/tests/session_state_test_support.h"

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

}  // namespace
