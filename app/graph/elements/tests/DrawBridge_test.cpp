// The graphics bridge: the wrappers of the drawing library and the entries of the
// statistical side, against the real drawing library.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graph/elements/DrawEntries.h"
#include "graph/engine/tests/draw_contents_test_support.h"
#include "qvxdraw.h"
#include "shared/graph/DrawWrappers.h"

namespace {

class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    qd_reset_system();
    qd_open_segment("/test");
  }
  void TearDown() override { qd_reset_system(); }
};

// The text of the only text item of the open segment.
std::string OnlyText() {
  qd_begin_contents_search(".", "text");
  char type[32];
  qd_key key = 0;
  EXPECT_TRUE(qd_find_contents(type, sizeof type, &key));
  qd_end_contents_search();
  float x, y, z;
  char text[128] = {};
  qd_show_text(key, &x, &y, &z, text, sizeof text);
  return text;
}

TEST_F(Bridge, TextsPassExactlyTheirCount) {
  struct Case {
    const char* chars;
    INT4 count;
    const char* passed;
  } cases[] = {
      {"Region/Data Box      ", 5, "Regio"},  // fewer than the buffer holds
      {"ab  cd", 4, "ab  "},                  // trailing blanks inside the count stay
      {"anything", 0, ""},                    // count 0 passes the empty text
  };
  for (const Case& c : cases) {
    qd_flush_contents(".", "text");
    std::string buffer(c.chars);
    FSTRING text{buffer.data(), static_cast<INT4>(buffer.size())};
    const double zero = 0;
    mGWInsertText(zero, zero, zero, text, c.count);
    EXPECT_EQ(OnlyText(), c.passed) << c.chars << " count " << c.count;
  }
}

TEST_F(Bridge, NumbersReachTheLibraryInSinglePrecision) {
  mGWSetLineWeight(0.1);
  EXPECT_EQ(qd_show_line_weight(), static_cast<double>(0.1F));
  EXPECT_NE(qd_show_line_weight(), 0.1);
}

TEST_F(Bridge, TextResultsArePaddedToTheCallersLength) {
  const char solid[] = "solid";
  FSTRING pattern{const_cast<char*>(solid), 5};
  mGWSetFacePattern(pattern, 5);
  std::string buffer(80, 'x');
  FSTRING out{buffer.data(), 80};
  mGWShowFacePattern(out, 80);
  EXPECT_EQ(buffer, "solid" + std::string(75, ' '));
}

TEST_F(Bridge, TextHeightIsDividedBy122) {
  EXPECT_EQ(12.2F / 1.22F, 10.0F);  // the library height 12.2 comes back as 10.0
  float rawWidth = 0, rawHeight = 0, width = 0, height = 0;
  qd_compute_text_extent(".", "X", &rawWidth, &rawHeight);
  mDLComputeTextExtent(".", "X", &width, &height);
  EXPECT_EQ(width, rawWidth);
  EXPECT_EQ(height, rawHeight / 1.22F);
}

TEST_F(Bridge, EditPolygonWithOffsetMinusOneAppendsAPoint) {
  const double triangle[] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  const INT4 three = 3;
  const INT4 key = mGWInsertPolygonKey(three, triangle);
  const double point[] = {0, 1, 0};
  mGWEditPolygon(key, -1, 0, 1, point);
  int count = 0;
  float points[12];
  qd_show_polygon(key, &count, points);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(points[9], 0.0F);
  EXPECT_EQ(points[10], 1.0F);
}

TEST_F(Bridge, EditPolylineWithOffsetMinusOneAppendsAPoint) {
  const float line[] = {0, 0, 0, 1, 0, 0};
  qd_key key = qd_insert_polyline(2, line);
  const float point[] = {1, 1, 0};
  mDLEditPolyline(key, -1, 0, 1, point);
  int count = 0;
  float points[9];
  qd_show_polyline(key, &count, points);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(points[6], 1.0F);
  EXPECT_EQ(points[7], 1.0F);
}

// A quarter turn about (0.5, 0.5) moves (1, 0.5) to (0.5, 1); the window of
// "/test/half" is the right half of the outer window.
TEST_F(Bridge, CoordinatesAndTransformsPassThrough) {
  float matrix[16];
  mDLComputeOffcenterRotation(0, 0, 90, 0.5f, 0.5f, 0, matrix);
  const float in[3] = {1, 0.5f, 0};
  float out[3];
  mDLComputeTransformedPoints(1, in, matrix, out);
  EXPECT_NEAR(out[0], 0.5f, 1e-6);
  EXPECT_NEAR(out[1], 1.0f, 1e-6);
  qd_open_segment("half");
  qd_set_window(0, 1, -1, 1);
  qd_close_segment();
  const float centre[3] = {0, 0, 0};
  ASSERT_EQ(mDLComputeCoordinates("/test/half", "local window", centre, "outer window", out), 1);
  EXPECT_NEAR(out[0], 0.5f, 1e-6);
  EXPECT_NEAR(out[1], 0.0f, 1e-6);
}

// Without a display nothing is picked, and the walk has no current hit.
TEST_F(Bridge, ASelectionWithoutADisplayIsEmpty) {
  mDLUndefineErrorHandler(mDLDefaultErrorReporter());  // the errors are expected
  qd_insert_marker(0, 0, 0);
  EXPECT_EQ(mDLComputeSelection("/test", "/test", "v", 0, 0), 0);
  EXPECT_EQ(mDLComputeSelectionByArea("/test", "/test", "v", -1, 1, -1, 1), 0);
  EXPECT_EQ(mDLFindRelatedSelection(), 0);
  INT4 key = 1, o1 = 1, o2 = 1, o3 = 1;
  mDLShowSelectionElement(&key, &o1, &o2, &o3);
  EXPECT_EQ(key, 0);
}

// Rows and columns of each mesh drawn under the open segment, with the first point
// of each (its x is the column, its y the row of the whole mesh).
struct Block {
  int rows, columns;
  float firstX, firstY;
};
std::vector<Block> MeshBlocks() {
  std::vector<Block> blocks;
  for (qd_key segment : drawtest::ContentKeys(".", "segment")) {
    qd_open_segment_by_key(segment);
    for (qd_key key : drawtest::ContentKeys(".", "mesh")) {
      Block b{};
      qd_show_mesh_size(key, &b.rows, &b.columns);
      float first[3];
      qd_show_partial_mesh(key, 0, 0, 1, 1, first);
      b.firstX = first[0];
      b.firstY = first[1];
      blocks.push_back(b);
    }
    qd_end_contents_search();
    qd_close_segment();
  }
  return blocks;
}

TEST_F(Bridge, MeshesAreDrawnInBlocksOfAtMost21) {
  struct Case {
    INT4 rows, columns;
    std::vector<Block> blocks;
  } cases[] = {
      {21, 21, {{21, 21, 0, 0}}},
      {22, 21, {{12, 21, 0, 0}, {11, 21, 0, 11}}},  // the blocks share row 12
      {41, 41, {{21, 21, 0, 0}, {21, 21, 20, 0}, {21, 21, 0, 20}, {21, 21, 20, 20}}},
      {1, 5, {}},  // fewer than 2 rows draw nothing
  };
  for (const Case& c : cases) {
    qd_flush_contents(".", "everything");
    std::vector<double> points;
    for (INT4 r = 0; r < c.rows; ++r)
      for (INT4 col = 0; col < c.columns; ++col) points.insert(points.end(), {double(col), double(r), 0.0});
    mGWInsertMesh(c.rows, c.columns, points.data());
    std::vector<Block> blocks = MeshBlocks();
    ASSERT_EQ(blocks.size(), c.blocks.size()) << c.rows << " x " << c.columns;
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].rows, c.blocks[i].rows) << i;
      EXPECT_EQ(blocks[i].columns, c.blocks[i].columns) << i;
      EXPECT_EQ(blocks[i].firstX, c.blocks[i].firstX) << i;
      EXPECT_EQ(blocks[i].firstY, c.blocks[i].firstY) << i;
    }
  }
}

TEST_F(Bridge, ReadingAGraphFileMovesItsLightsUnderTheCurrentPicture) {
  qd_close_segment();
  qd_open_segment("/saved");
  qd_insert_marker(0, 0, 0);
  qd_close_segment();
  char file[64];
  std::snprintf(file, sizeof file, "bridge_lights_%u.qxg", static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  ASSERT_TRUE(qd_write_metafile("/saved", file, "overwrite"));
  qd_define_alias("?Current", "/picture");
  qd_create_segment("/picture");

  // Without lights, "?Current" is left as it is.
  mDLReadMetafileWithLights(file, "/read1", "");
  EXPECT_EQ(qd_show_existence_of("/picture/Include", "self"), 0);

  // With lights in the include library, they move to "?Current/Include/Lights".
  qd_create_segment("?Include Library/quorvex/lights");
  mDLReadMetafileWithLights(file, "/read2", "");
  EXPECT_EQ(qd_show_existence_of("/picture/Include/Lights", "self"), 1);
  EXPECT_EQ(qd_show_existence_of("?Include Library/quorvex/lights", "self"), 0);
  std::remove(file);
}

}  // namespace
