// Anonymous point segments kept in the point form: every answer about one is the
// answer about the same segment in the general form (built with the same calls,
// then expanded), every other change expands it into that form, and drawing,
// deleting, graph files and searches read it as it is.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "core.h"
#include "metafile.h"
#include "render_support.h"

namespace point_segment_test {

using drawtest::DrawTest;
using drawtest::FreshTree;

// The calls of one point; what a row leaves out is not called.
struct PointCalls {
  int colorIndex;          // -1: none
  const char* colorText;   // qd_set_color, or null
  double size;             // < 0: none
  const char* symbol;      // null: none
  bool hasValue;
  int64_t value;
  bool marker;
  double x, y;
};

const PointCalls kPoints[] = {
    {1, nullptr, 0.421875, "(*)", true, 1, true, 0.25, 0.25},  // as the symbol drawer makes it
    {1, nullptr, 0.421875, "(*)", true, 2, true, 0.5, 0.75},   // the same attributes, another row
    {-1, "markers=red", 2, nullptr, false, 0, true, 0.75, 0.5},
    {-1, nullptr, -1, nullptr, true, -7, false, 0, 0},  // a user value and nothing else
    {-1, nullptr, -1, nullptr, false, 0, false, 0, 0},  // nothing at all
    {4, "lines=green", 1.5, "x", true, 9, true, -0.5, 0.9},
};
constexpr int kPointCount = sizeof kPoints / sizeof kPoints[0];

struct Built {
  qd_key seg = 0, marker = 0;
};

qd::Segment* Seg(qd_key key) { return qd::T().keys.Find(key).seg; }
bool IsPoint(qd_key key) { return Seg(key) && Seg(key)->point; }

// The points below `parent`, which sets attributes that they inherit; with
// `general`, each segment is in the general form before the first call on it.
std::vector<Built> BuildPoints(const char* parent, bool general = false) {
  std::vector<Built> out;
  qd_open_segment(parent);
  qd_set_marker_symbol("+");
  qd_set_user_value(100);
  qd_set_color("markers=blue");
  for (const PointCalls& p : kPoints) {
    Built b;
    b.seg = qd_open_segment(" ");
    if (general) qd::Expand(Seg(b.seg));
    if (p.colorIndex >= 0) qd_set_color_by_index("markers", p.colorIndex);
    if (p.colorText) qd_set_color(p.colorText);
    if (p.size >= 0) qd_set_marker_size(p.size);
    if (p.symbol) qd_set_marker_symbol(p.symbol);
    if (p.hasValue) qd_set_user_value(p.value);
    if (p.marker) b.marker = qd_insert_marker(p.x, p.y, 0);
    qd_close_segment();
    out.push_back(b);
  }
  qd_close_segment();
  return out;
}

// The same points twice: below /pic/a as they are made, below /pic/b made in the
// general form.
struct Pair {
  std::vector<Built> a, b;
};
Pair BuildPair() {
  FreshTree();
  return Pair{BuildPoints("/pic/a"), BuildPoints("/pic/b", true)};
}

std::string PathOfKey(qd_key key) {
  char buf[256];
  qd_show_segment(key, buf, sizeof buf);
  return buf;
}

std::string Shown(const std::function<int(char*, int)>& show) {
  char buf[512];
  show(buf, static_cast<int>(sizeof buf));
  return buf;
}

// One question about a point; keys and paths are given relative to the point, so
// that the answers about /pic/a and /pic/b compare.
using Query = std::function<std::string(const Built&)>;

std::string WithOpen(qd_key key, const std::function<std::string()>& ask) {
  qd_open_segment_by_key(key);
  std::string answer = ask();
  qd_close_segment();
  return answer;
}

// The texts of the attributes a point sets, and of one it does not.
std::string Attributes(int (*show)(const char*, char*, int)) {
  std::string out;
  for (const char* name : {"color", "marker symbol", "marker size", "user value", "line weight", "visibility"})
    out += Shown([show, name](char* t, int n) { return show(name, t, n); }) + "|";
  return out;
}

const std::vector<std::pair<const char*, Query>>& Queries() {
  static const std::vector<std::pair<const char*, Query>> queries = {
      {"user value", [](const Built& b) { return WithOpen(b.seg, [] { return std::to_string(qd_show_user_value()); }); }},
      {"marker size", [](const Built& b) { return WithOpen(b.seg, [] { return std::to_string(qd_show_marker_size()); }); }},
      {"own attributes", [](const Built& b) { return WithOpen(b.seg, [] { return Attributes(&qd_show_attribute); }); }},
      {"net attributes", [](const Built& b) { return WithOpen(b.seg, [] { return Attributes(&qd_show_net_attribute); }); }},
      {"one colour", [](const Built& b) {
         return WithOpen(b.seg, [] {
           float r = -1, g = -1, bl = -1;
           qd_show_one_color_by_value("markers", &r, &g, &bl);
           return Shown([](char* t, int n) { return qd_show_one_color("markers", t, n); }) + " " +
                  std::to_string(qd_show_one_color_by_index("markers")) + " " + std::to_string(r) + " " +
                  std::to_string(g) + " " + std::to_string(bl);
         });
       }},
      {"existence", [](const Built& b) {
         return std::to_string(qd_show_existence_of(
             PathOfKey(b.seg).c_str(),
             "self, segments, markers, geometry, color, user value, marker size, marker symbol, color = markers"));
       }},
      {"contents", [](const Built& b) {
         std::string out;
         char type[32];
         qd_key key = 0;
         qd_begin_contents_search(PathOfKey(b.seg).c_str(), "everything");
         while (qd_find_contents(type, sizeof type, &key)) out += std::string(type) + (key == b.marker ? "=marker " : "=? ");
         qd_end_contents_search();
         return out;
       }},
      {"marker", [](const Built& b) {
         if (!b.marker) return std::string("none");
         float x = 0, y = 0, z = 0;
         int ok = qd_show_marker(b.marker, &x, &y, &z);
         return std::to_string(ok) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
       }},
      {"marker key", [](const Built& b) {
         if (!b.marker) return std::string("none");
         return Shown([&b](char* t, int n) { return qd_show_key_type(b.marker, t, n); }) + " " +
                std::to_string(qd_show_owner_by_key(b.marker) == b.seg) + " " +
                std::to_string(PathOfKey(b.marker) == PathOfKey(b.seg));
       }},
      {"segment key", [](const Built& b) {
         const std::string path = PathOfKey(b.seg), last = "/@" + std::to_string(b.seg);
         return Shown([&b](char* t, int n) { return qd_show_key_type(b.seg, t, n); }) + " " +
                std::to_string(path.size() > last.size() && path.compare(path.size() - last.size(), last.size(), last) == 0);
       }},
  };
  return queries;
}

TEST_F(DrawTest, APointSegmentAnswersEveryQueryAsTheGeneralFormDoes) {
  for (const auto& [name, query] : Queries()) {
    for (int i = 0; i < kPointCount; ++i) {
      Pair p = BuildPair();
      SCOPED_TRACE(std::string(name) + ", point " + std::to_string(i));
      ASSERT_TRUE(IsPoint(p.a[i].seg));
      ASSERT_FALSE(IsPoint(p.b[i].seg));
      EXPECT_EQ(query(p.a[i]), query(p.b[i]));
      EXPECT_TRUE(Quiet());
    }
  }
}

TEST_F(DrawTest, APointSegmentKeepsWhatItWasGiven) {
  BuildPoints("/pic/a");
  std::vector<Built> a = BuildPoints("/pic/c");
  // Values known from the calls: the row, the size, the place, the inherited symbol.
  qd_open_segment_by_key(a[1].seg);
  EXPECT_EQ(qd_show_user_value(), 2);
  EXPECT_DOUBLE_EQ(qd_show_marker_size(), 0.421875);
  qd_close_segment();
  float x = 0, y = 0, z = 1;
  EXPECT_EQ(qd_show_marker(a[5].marker, &x, &y, &z), 1);
  EXPECT_FLOAT_EQ(x, -0.5f);
  EXPECT_FLOAT_EQ(y, 0.9f);
  EXPECT_FLOAT_EQ(z, 0);
  qd_open_segment_by_key(a[4].seg);  // sets nothing: all inherited
  EXPECT_EQ(qd_show_user_value(), 100);
  EXPECT_EQ(Net("marker symbol"), "+");
  qd_close_segment();
  // The marker's key is the one after the segment's.
  EXPECT_EQ(a[0].marker, a[0].seg - 1);
  EXPECT_TRUE(Quiet());
}

// A later change of each kind: the point leaves the point form and ends as the
// general form ends after the same change.
TEST_F(DrawTest, EveryOtherChangeExpandsAPointSegment) {
  using Change = std::function<void(const Built&, const std::string& parent)>;
  auto inOpen = [](const std::function<void()>& change) {
    return [change](const Built& b, const std::string&) {
      qd_open_segment_by_key(b.seg);
      change();
      qd_close_segment();
    };
  };
  const std::vector<std::pair<const char*, Change>> changes = {
      {"another attribute", inOpen([] { qd_set_line_weight(3); })},
      {"user options", inOpen([] { qd_set_user_options("row = 5"); })},
      {"visibility", inOpen([] { qd_set_visibility("markers=off"); })},
      {"unset colour", inOpen([] { qd_unset_color(); })},
      {"a user value past 32 bits", inOpen([] { qd_set_user_value(int64_t{5000000000}); })},
      {"text", inOpen([] { qd_insert_text(0.1, 0.2, 0, "label"); })},
      {"a second marker", inOpen([] { qd_insert_marker(0.3, 0.4, 0); })},
      {"a child", inOpen([] {
         qd_open_segment("child");
         qd_close_segment();
       })},
      {"a style", inOpen([] { qd_style_segment("/style library/brush"); })},
      {"included", [](const Built& b, const std::string&) {
         qd_open_segment("/elsewhere");
         qd_include_segment_by_key(b.seg);
         qd_close_segment();
       }},
      {"a name", [](const Built& b, const std::string& parent) {
         qd_rename_segment(PathOfKey(b.seg).c_str(), (parent + "/named").c_str());
       }},
      {"renumbered", [](const Built& b, const std::string&) {
         qd_renumber_key(b.seg, b.seg - 5000000, "global");
         qd_renumber_key(b.seg - 5000000, b.seg, "global");
       }},
      {"marker deleted", [](const Built& b, const std::string&) {
         if (b.marker) qd_delete_by_key(b.marker);
       }},
      {"marker to front", [](const Built& b, const std::string&) {
         if (b.marker) qd_bring_to_front_by_key(b.marker);
       }},
      {"flushed", [](const Built& b, const std::string&) { qd_flush_contents(PathOfKey(b.seg).c_str(), "markers"); }},
  };
  for (const auto& [name, change] : changes) {
    for (int i = 0; i < kPointCount; ++i) {
      Pair p = BuildPair();
      SCOPED_TRACE(std::string(name) + ", point " + std::to_string(i));
      qd_create_segment("/style library/brush");
      change(p.a[i], "/pic/a");
      change(p.b[i], "/pic/b");
      const bool onTheMarker = std::string(name).rfind("marker ", 0) == 0;  // nothing without one
      EXPECT_EQ(IsPoint(p.a[i].seg), onTheMarker && !kPoints[i].marker);
      EXPECT_EQ(qd::GraphFileText(qd::Resolve("/pic/a", false), false),
                qd::GraphFileText(qd::Resolve("/pic/b", false), false));
      EXPECT_TRUE(Quiet());
      // A deleted marker's key is refused alike.
      for (const auto& [query, ask] : Queries()) {
        Errors().clear();
        const std::string a = ask(p.a[i]);
        const size_t errorsA = Errors().size();
        Errors().clear();
        EXPECT_EQ(a, ask(p.b[i])) << query;
        EXPECT_EQ(errorsA, Errors().size()) << query;
      }
      Errors().clear();
    }
  }
}

// A handler that changes another point while a change of the first reports a
// text it does not understand.
qd_key g_otherPoint = 0;
void ChangeOtherPoint(int, int, int, int, const char* const*, int, const char* const*) {
  qd_open_segment_by_key(g_otherPoint);
  qd_set_marker_size(3);
  qd_set_color_by_index("markers", 5);
  qd_close_segment();
}

TEST_F(DrawTest, AHandlerThatChangesAnotherPointLeavesThePointBeingChangedAlone) {
  qd_open_segment("/pic");
  const qd_key first = qd_open_segment(" ");
  qd_set_marker_size(0.5);
  qd_close_segment();
  g_otherPoint = qd_open_segment(" ");
  qd_close_segment();
  qd_define_error_handler(&ChangeOtherPoint);
  qd_open_segment_by_key(first);
  qd_set_marker_symbol("no such symbol");
  qd_undefine_error_handler(&ChangeOtherPoint);
  EXPECT_DOUBLE_EQ(qd_show_marker_size(), 0.5);
  EXPECT_EQ(qd_show_existence("marker symbol, color"), 0);
  qd_close_segment();
  qd_open_segment_by_key(g_otherPoint);
  EXPECT_DOUBLE_EQ(qd_show_marker_size(), 3);
  EXPECT_EQ(qd_show_one_color_by_index("markers"), 5);
  qd_close_segment();
  qd_close_segment();
}

TEST_F(DrawTest, AUserValuePast32BitsIsKeptWhole) {
  qd_open_segment("/pic");
  const qd_key seg = qd_open_segment(" ");
  qd_set_user_value(int64_t{5000000000});
  qd_close_segment();
  qd_open_segment_by_key(seg);
  EXPECT_EQ(qd_show_user_value(), int64_t{5000000000});
  qd_set_user_value(-3);  // and back within 32 bits in the general form
  EXPECT_EQ(qd_show_user_value(), -3);
  qd_close_segment();
  qd_close_segment();
}

TEST_F(DrawTest, PointSegmentsDeleteAmongTheirSiblings) {
  qd_open_segment("/pic");
  std::vector<Built> pts;
  for (int i = 0; i < 6; ++i) {
    Built b;
    b.seg = qd_open_segment(" ");
    qd_set_user_value(i);
    b.marker = qd_insert_marker(i / 10.0, 0, 0);
    qd_close_segment();
    pts.push_back(b);
  }
  qd_close_segment();
  qd_delete_by_key(pts[1].seg);                     // inside the run
  qd_delete_segment(PathOfKey(pts[0].seg).c_str());  // the first
  qd_delete_by_key(pts[5].seg);                     // the last
  qd_delete_by_key(pts[3].marker);                  // only a marker: the segment stays
  EXPECT_TRUE(Quiet());

  std::vector<qd_key> left;
  qd_begin_contents_search("/pic", "segments");
  for (qd_key k = 0; qd_find_contents(nullptr, 0, &k);) left.push_back(k);
  qd_end_contents_search();
  EXPECT_EQ(left, (std::vector<qd_key>{pts[2].seg, pts[3].seg, pts[4].seg}));
  float x = -1;
  EXPECT_EQ(qd_show_marker(pts[4].marker, &x, nullptr, nullptr), 1);
  EXPECT_FLOAT_EQ(x, 0.4f);
  EXPECT_EQ(qd_show_existence_of(PathOfKey(pts[3].seg).c_str(), "markers"), 0);
  // The keys of what was deleted no longer answer.
  for (qd_key gone : {pts[0].seg, pts[0].marker, pts[1].marker, pts[5].marker, pts[3].marker}) {
    Errors().clear();
    EXPECT_EQ(qd_show_owner_by_key(gone), 0) << gone;
    EXPECT_EQ(Errors().size(), 1u) << gone;
  }
  // A new point after the deletions, then the rest by pattern.
  qd_open_segment("/pic");
  qd_open_segment(" ");
  qd_insert_marker(1, 1, 0);
  qd_close_segment();
  qd_close_segment();
  Errors().clear();
  qd_begin_contents_search("/pic", "segments");
  EXPECT_EQ(qd_show_contents_count(), 4);
  qd_end_contents_search();
  qd_delete_segment("/pic/*");
  qd_begin_contents_search("/pic", "segments");
  EXPECT_EQ(qd_show_contents_count(), 0);
  qd_end_contents_search();
  EXPECT_TRUE(Quiet());
}

std::string ReadFile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(DrawTest, AGraphFileOfPointSegmentsHasTheGeneralFormsBytes) {
  Pair p = BuildPair();
  const char* const kA = "point_segment_a.qxg";
  const char* const kB = "point_segment_b.qxg";
  const char* const kCopy = "point_segment_copy.qxg";
  ASSERT_EQ(qd_write_metafile("/pic/a", kA, "overwrite"), 1);
  ASSERT_EQ(qd_write_metafile("/pic/b", kB, "overwrite"), 1);
  for (const Built& b : p.a) EXPECT_TRUE(IsPoint(b.seg));  // written as they are
  ASSERT_EQ(qd_read_metafile(kA, "/copy", ""), 1);
  ASSERT_EQ(qd_write_metafile("/copy", kCopy, "overwrite"), 1);
  const std::string a = ReadFile(kA);
  EXPECT_EQ(a, ReadFile(kB));
  EXPECT_EQ(a, ReadFile(kCopy));
  for (const char* f : {kA, kB, kCopy}) std::remove(f);

  // One point, written out by hand: its user value, then its marker.
  FreshTree();
  qd_open_segment("/one");
  qd_open_segment(" ");
  qd_set_user_value(7);
  qd_insert_marker(0.25, -0.5, 0);
  qd_close_segment();
  qd_close_segment();
  EXPECT_EQ(qd::GraphFileText(qd::Resolve("/one", false), false),
            "qvxdraw graph file version 1\nR\nS \"\" 0\nA \"user value\" \"7\"\nG marker 0 0.25 -0.5 0\nE\nE\n");
}

TEST_F(DrawTest, PointSegmentsDrawAsTheGeneralFormDraws) {
  // Settings of the owner that the points inherit or that they override.
  for (const char* owner : {"", "markers=off", "markers=on"}) {
    SCOPED_TRACE(owner);
    Pair p = BuildPair();
    for (const char* path : {"/pic/a", "/pic/b"}) {
      qd_open_segment(path);
      qd_set_window_frame("off");
      qd_set_color("windows=white");
      if (*owner) qd_set_visibility(owner);
      qd_close_segment();
    }
    drawtest::Image a = drawtest::Rendered("/pic/a", 48, 48);
    for (const Built& b : p.a) EXPECT_TRUE(IsPoint(b.seg));  // drawn as they are
    drawtest::Image b = drawtest::Rendered("/pic/b", 48, 48);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_EQ(a.Count(drawtest::kWhite) == 48 * 48, std::string(owner) == "markers=off");
  }
}

}  // namespace point_segment_test

namespace point_segment_test {

TEST_F(DrawTest, MemoryFiguresFollowTheTree) {
  FreshTree();
  int64_t allocatedBefore = 0, usedBefore = 0;
  qd_show_memory_usage(&allocatedBefore, &usedBefore);
  qd_open_segment("/memory");
  for (int row = 1; row <= 1000; ++row) {
    qd_open_segment(" ");
    qd_set_user_value(row);
    qd_insert_marker(0.001 * row, 0, 0);
    qd_close_segment();
  }
  const std::vector<float> line(3 * 100, 0.5f);
  qd_insert_polyline(100, line.data());
  qd_close_segment();
  int64_t allocated = 0, used = 0;
  qd_show_memory_usage(&allocated, &used);
  // At least a 48-byte record a point segment and the polyline's 100 points of
  // 12 bytes; what is in use was allocated.
  EXPECT_GE(used - usedBefore, 1000 * 48 + 100 * 12);
  EXPECT_GE(allocated, used);
  EXPECT_GE(allocated - allocatedBefore, 100 * 12);
  qd_delete_segment("/memory");
  int64_t allocatedAfter = 0, usedAfter = 0;
  qd_show_memory_usage(&allocatedAfter, &usedAfter);
  // Everything is given back; node blocks stay for reuse, the point list's heap
  // block does not.
  EXPECT_EQ(usedAfter, usedBefore);
  EXPECT_LE(allocatedAfter, allocated - 100 * 12);
  EXPECT_GE(allocatedAfter, usedAfter);
  qd_show_memory_usage(nullptr, nullptr);  // either figure may be left out
}

}  // namespace point_segment_test
