// Geometry: inserts with keys, single precision, ink lines, edits and readers.
#include <cstring>

#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

// The 32-byte buffer has room for the longest name compared here, "distant light", 13 characters
// and the terminator.
std::string TypeOf(qd_key key) {
  char buf[32];
  qd_show_key_type(key, buf, sizeof buf);
  return buf;
}

// The braced list runs its inserts in the order written, and the readbacks below pick keys by
// position (1 is the marker, 6 the mesh), so a new row belongs at the end.
TEST_F(DrawTest, EveryInsertGivesAKeyAndReadsBack) {
  qd_open_segment("/g");
  const float tri[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float c[] = {0, 0, 0}, major[] = {2, 0, 0}, minor[] = {0, 1, 0};
  const float mesh[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 1, 1, 1, 2, 1, 0};  // 2 rows x 3
  struct Case {
    qd_key key;
    const char* type;
  } cases[] = {
      {qd_insert_line(0, 0, 0, 1, 1, 0), "line"},
      {qd_insert_marker(0.1, 0.2, 0), "marker"},
      {qd_insert_text(0.5, 0.5, 0, "Label"), "text"},
      {qd_insert_polyline(3, tri), "polyline"},
      {qd_insert_polygon(3, tri), "polygon"},
      {qd_insert_ellipse(c, major, minor), "ellipse"},
      {qd_insert_mesh(2, 3, mesh), "mesh"},
      {qd_insert_distant_light(1, -1, 2), "distant light"},
  };
  for (const Case& k : cases) {
    // Keys of inserted geometry are expected to be negative.
    EXPECT_LT(k.key, 0);
    EXPECT_EQ(TypeOf(k.key), k.type);
  }
  float x, y, z;
  qd_show_marker(cases[1].key, &x, &y, &z);
  EXPECT_EQ(x, 0.1f);  // the single-precision value nearest to 0.1
  EXPECT_EQ(y, 0.2f);
  char text[16];
  qd_show_text(cases[2].key, &x, &y, &z, text, sizeof text);
  EXPECT_STREQ(text, "Label");
  EXPECT_EQ(qd_show_text_length(cases[2].key), 5);
  float pts[18];
  int n = 0;
  qd_show_polygon(cases[4].key, &n, pts);
  EXPECT_EQ(n, 3);
  // Compares the nine floats of the triangle byte for byte; the rest of pts is not looked at.
  EXPECT_EQ(0, std::memcmp(pts, tri, sizeof tri));
  float ec[3], emaj[3], emin[3];
  qd_show_ellipse(cases[5].key, ec, emaj, emin);
  EXPECT_EQ(emaj[0], 2.0f);
  int rows = 0, cols = 0;
  qd_show_mesh_size(cases[6].key, &rows, &cols);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 3);
  float corner[3];
  // Row 1, column 1 is point 1 * 3 + 1 = 4, the one mesh point with z = 1; stepping by 2 points a
  // row would land on point 3, where z is 0.
  qd_show_partial_mesh(cases[6].key, 1, 1, 1, 1, corner);  // row 1, column 1
  EXPECT_EQ(corner[2], 1.0f);
  qd_show_distant_light(cases[7].key, &x, &y, &z);
  EXPECT_EQ(z, 2.0f);
  qd_move_text(cases[2].key, 3, 4, 0);
  qd_show_text(cases[2].key, &x, &y, &z, text, sizeof text);
  EXPECT_EQ(x, 3.0f);
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, GeometryTypeFitsTheCallersNineCharacters) {
  qd_open_segment("/g");
  const float two[] = {0, 0, 0, 1, 1, 0};
  qd_key k = qd_insert_polyline(2, two);
  qd_close_segment();
  qd_define_system_options("C string length = 9");  // as the graph editor reads a type
  char buf[16];
  // The filler shows how far the call writes: "polyline" and its terminator take buf[0] to buf[8],
  // so buf[9] must still be '#'.
  std::memset(buf, '#', sizeof buf);
  // With a length of 0 passed, the limit comes from the option set above.
  qd_show_key_type(k, buf, 0);
  EXPECT_STREQ(buf, "polyline");
  EXPECT_EQ(buf[9], '#');
}

TEST_F(DrawTest, InkLinesGrowUntilRestarted) {
  qd_open_segment("/ink");
  qd_key a = qd_insert_ink(0, 0, 0);
  EXPECT_EQ(qd_insert_ink(1, 0, 0), a);
  EXPECT_EQ(qd_insert_ink(2, 1, 0), a);
  qd_restart_ink();
  qd_key b = qd_insert_ink(5, 5, 0);
  EXPECT_NE(b, a);
  EXPECT_EQ(qd_show_polyline_count(a), 3);
  EXPECT_EQ(qd_show_polyline_count(b), 1);
  qd_delete_by_key(b);  // a deleted ink line is not extended
  // No restart comes between the delete and this insert, so the new key is due to the deletion
  // alone.
  qd_key c = qd_insert_ink(6, 6, 0);
  EXPECT_NE(c, b);
  float p[3];
  // Offset 2, count 1 reads the third point, (2, 1, 0).
  qd_show_partial_polyline(a, 2, 1, p);
  EXPECT_EQ(p[0], 2.0f);
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, EditingPolygonsAppendsReplacesAndRefusesOutOfRange) {
  qd_open_segment("/fill");
  const float first[] = {0, 0, 0};
  qd_key k = qd_insert_polygon(1, first);
  // The layout engine builds long polygons point by point: offset -1 appends.
  for (int i = 1; i <= 4; ++i) {
    // Adds (1, 1), (2, 4), (3, 9) and (4, 16) after the first vertex, which makes five.
    const float p[] = {static_cast<float>(i), static_cast<float>(i * i), 0};
    qd_edit_polygon(k, -1, 0, 1, p);
  }
  EXPECT_EQ(qd_show_polygon_count(k), 5);
  const float moved[] = {9, 9, 9};
  qd_edit_polygon(k, 2, 1, 1, moved);  // replace vertex 2
  float pts[15];
  int n = 0;
  // Vertex i starts at pts[3 * i]: pts[6] is the replaced x, and pts[9] still being 3 shows that
  // the next vertex did not shift.
  qd_show_polygon(k, &n, pts);
  EXPECT_EQ(pts[6], 9.0f);
  EXPECT_EQ(pts[9], 3.0f);
  EXPECT_TRUE(Quiet());
  // Against five vertices: an offset past the end, an offset below -1, a delete of 3 from vertex 3
  // that runs to 6, a delete that would leave none, and a negative insert count.
  struct Case {
    int offset, del, ins;
  } bad[] = {{6, 0, 1}, {-2, 0, 1}, {3, 3, 0}, {0, 5, 0}, {0, 0, -1}};
  for (const Case& c : bad) {
    Errors().clear();
    qd_edit_polygon(k, c.offset, c.del, c.ins, moved);
    EXPECT_EQ(Errors().size(), 1u) << c.offset << " " << c.del << " " << c.ins;
    // A refused edit must leave the vertex count as it was.
    EXPECT_EQ(qd_show_polygon_count(k), 5);
  }
  qd_close_segment();
}

TEST_F(DrawTest, InsertingWithNothingOpenIsReported) {
  qd_insert_marker(0, 0, 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].specific, 251);
}

}  // namespace
