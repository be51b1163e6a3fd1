// Copies of a point segment (qd_insert_marker_copies): the tree, keys and graph
// file are those that opening " ", setting the same attributes, a user value and
// a marker, and closing make for each point; where the last child is not a point
// segment of that kind nothing is made.
#include <functional>
#include <string>
#include <vector>

#include "core.h"
#include "draw_test_support.h"
#include "metafile.h"

namespace marker_copies_test {

using drawtest::DrawTest;

// A point as the symbol drawer makes it, with or without its row as user value.
qd_key DrawnPoint(float x, float y, const int32_t* row) {
  const qd_key key = qd_open_segment(" ");
  qd_set_color_by_index("markers", 2);
  qd_set_marker_symbol("(*)");
  qd_set_marker_size(0.421875);
  if (row) qd_set_user_value(*row);
  qd_insert_marker(x, y, 0);
  qd_close_segment();
  return key;
}

std::string FileText(const char* path) { return qd::GraphFileText(qd::Resolve(path, false), false); }

TEST_F(DrawTest, CopiesMakeTheTreeThatEachPointMadeInFullMakes) {
  const float points[] = {0.5f, -0.25f, 0, 0.125f, 0.75f, 0, -1, 1, 0};
  const int32_t rows[] = {7, 12, -3, 40};
  for (const bool withRows : {true, false}) {
    SCOPED_TRACE(withRows ? "with rows" : "without rows");
    // In full: four points one call sequence each.
    qd_open_segment("/full");
    std::vector<qd_key> full;
    full.push_back(DrawnPoint(0.25f, 0.25f, withRows ? &rows[0] : nullptr));
    for (int i = 0; i < 3; ++i)
      full.push_back(DrawnPoint(points[3 * i], points[3 * i + 1], withRows ? &rows[i + 1] : nullptr));
    qd_close_segment();
    // The first in full, three copied.
    qd_open_segment("/copied");
    const qd_key first = DrawnPoint(0.25f, 0.25f, withRows ? &rows[0] : nullptr);
    EXPECT_EQ(qd_insert_marker_copies(3, points, withRows ? rows + 1 : nullptr), 3);
    const qd_key next = qd_open_segment(" ");  // the key after the copies
    qd_close_segment();
    qd_delete_by_key(next);
    qd_close_segment();
    EXPECT_EQ(FileText("/full"), FileText("/copied"));
    // Each point takes two keys, its own and its marker's, as in full.
    EXPECT_EQ(full[3] - full[0], -6);
    EXPECT_EQ(next, first - 8);
    for (int i = 1; i <= 3; ++i) {
      const qd_key seg = first - 2 * i;
      qd::Segment* s = qd::T().keys.Find(seg).seg;
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->point);
      float x = 9, y = 9, z = 9;
      EXPECT_EQ(qd_show_marker(seg - 1, &x, &y, &z), 1);
      EXPECT_EQ(x, points[3 * (i - 1)]);
      EXPECT_EQ(y, points[3 * (i - 1) + 1]);
      qd_open_segment_by_key(seg);
      EXPECT_EQ(qd_show_user_value(), withRows ? rows[i] : 0);
      qd_close_segment();
    }
    qd_delete_segment("/full");
    qd_delete_segment("/copied");
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, ACopysAttributesOutliveThePointItWasCopiedFrom) {
  qd_open_segment("/pts");
  const qd_key first = DrawnPoint(0, 0, nullptr);
  const float at[] = {0.5f, 0.5f, 0};
  ASSERT_EQ(qd_insert_marker_copies(1, at, nullptr), 1);
  qd_close_segment();
  qd_delete_by_key(first);
  // Points of other sizes, more than the library keeps at hand, take whatever
  // the deletion gave back.
  qd_open_segment("/other");
  for (int i = 1; i <= 12; ++i) {
    qd_open_segment(" ");
    qd_set_color("markers=green");
    qd_set_marker_size(i);
    qd_insert_marker(0, 0, 0);
    qd_close_segment();
  }
  qd_close_segment();
  // The copy reads as the same point made in full.
  qd_open_segment("/want");
  DrawnPoint(0.5f, 0.5f, nullptr);
  qd_close_segment();
  EXPECT_EQ(FileText("/pts"), FileText("/want"));
  qd_open_segment("/pts");
  qd_open_segment_by_key(first - 2);
  EXPECT_DOUBLE_EQ(qd_show_marker_size(), 0.421875);
  qd_close_segment();
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

// What the open segment's last child must be: otherwise nothing is made and
// nothing changes.
TEST_F(DrawTest, CopiesAreMadeOnlyOfAPointSegmentWithAMarker) {
  const float at[] = {0.5f, 0.5f, 0};
  const int32_t row = 5;
  struct Case {
    const char* what;
    std::function<void()> build;  // in the open segment /pts
    int count;
    const int32_t* values;
    int made;
  };
  const Case cases[] = {
      {"a point with a marker", [] { DrawnPoint(0, 0, nullptr); }, 1, nullptr, 1},
      {"no copies asked for", [] { DrawnPoint(0, 0, nullptr); }, 0, nullptr, 0},
      {"no child", [] {}, 1, nullptr, 0},
      {"a named child", [] { qd_open_segment("named"); qd_insert_marker(0, 0, 0); qd_close_segment(); }, 1, nullptr, 0},
      {"a point without a marker", [] { qd_open_segment(" "); qd_set_marker_size(2); qd_close_segment(); }, 1, nullptr, 0},
      {"a point in the general form",
       [] {
         qd_open_segment(" ");
         qd_set_line_weight(2);
         qd_insert_marker(0, 0, 0);
         qd_close_segment();
       },
       1, nullptr, 0},
      {"rows for a point without one", [] { DrawnPoint(0, 0, nullptr); }, 1, &row, 0},
      {"no rows for a point with one", [&row] { DrawnPoint(0, 0, &row); }, 1, nullptr, 0},
      {"rows for a point with one", [&row] { DrawnPoint(0, 0, &row); }, 1, &row, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qd_open_segment("/pts");
    c.build();
    qd_close_segment();
    const std::string before = FileText("/pts");
    qd_open_segment("/pts");
    EXPECT_EQ(qd_insert_marker_copies(c.count, at, c.values), c.made);
    qd_close_segment();
    if (c.made == 0) EXPECT_EQ(FileText("/pts"), before);
    else EXPECT_NE(FileText("/pts"), before);
    qd_delete_segment("/pts");
    EXPECT_TRUE(Quiet());
  }
  // Outside any open segment, or with a count that is not one, the call is reported.
  EXPECT_EQ(qd_insert_marker_copies(1, at, nullptr), 0);
  EXPECT_FALSE(Quiet());
  Errors().clear();
  qd_open_segment("/pts");
  EXPECT_EQ(qd_insert_marker_copies(-1, at, nullptr), 0);
  EXPECT_EQ(qd_insert_marker_copies(2, nullptr, nullptr), 0);
  qd_close_segment();
  EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace marker_copies_test
