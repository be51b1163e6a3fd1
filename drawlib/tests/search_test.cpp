// Listings: segment patterns, contents, open segments and existence.
#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;
using Paths = std::vector<std::string>;

// Fixture whose tree gives /pic exactly four children, figure1, figure2, annotation and grid.
// Several tests expect that number, so a further child of /pic here changes their counts.
class SearchTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    const char* paths[] = {"/pic/Figure1/Object/Data/Symbol1/Points", "/pic/Figure1/Object/Frame",
                           "/pic/Figure2/Object/Data/Symbol1/Points", "/pic/Figure2/Object/Data/Connect1",
                           "/pic/annotation/note/annotation", "/pic/grid"};
    // Creating a deep path also makes the segments above it: /pic/figure1 is never created by
    // name, yet the searches find it. Names are given here in mixed case and come back in lower
    // case.
    for (const char* p : paths) qd_create_segment(p);
    qd_define_alias("?Current", "/pic");
  }
};

// A star stays within one level, while "..." spans any number of levels, zero included:
// "?Current/.../annotation" finds /pic/annotation as well as /pic/annotation/note/annotation. The
// lists are compared as vectors, so the order of the results counts too. A missing parent or an
// undefined alias gives an empty list without raising an error.
TEST_F(SearchTest, PatternsMatchWithinALevelOrAcrossLevels) {
  struct Case {
    const char* pattern;
    Paths expected;
  } cases[] = {
      {"?Current/Figure*/Object/Data/Symbol*/Points",
       {"/pic/figure1/object/data/symbol1/points", "/pic/figure2/object/data/symbol1/points"}},
      {"/pic/figure*", {"/pic/figure1", "/pic/figure2"}},
      {"/pic/*/object/data/*", {"/pic/figure1/object/data/symbol1", "/pic/figure2/object/data/symbol1",
                                "/pic/figure2/object/data/connect1"}},
      {"?Current/.../annotation", {"/pic/annotation", "/pic/annotation/note/annotation"}},
      {"/pic/.../frame", {"/pic/figure1/object/frame"}},
      {"/pic/grid", {"/pic/grid"}},
      {"/pic/missing/*", {}},
      {"?Undefined/*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(c.pattern), c.expected) << c.pattern;
  // A pattern without a leading slash or alias starts at the open segment, but the result is still
  // a full path.
  qd_open_segment("/pic/figure2");
  EXPECT_EQ(Search("object/data/c*"), Paths{"/pic/figure2/object/data/connect1"});
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

// The deletion comes after the begin and before the count, so both the count and the walk must
// still give figure1 and figure2, although figure2 no longer exists.
TEST_F(SearchTest, ASearchIsASnapshotOfItsBegin) {
  qd_begin_segment_search("/pic/figure*");
  qd_delete_segment("/pic/figure2");
  EXPECT_EQ(qd_show_segment_count(), 2);
  char buf[64];
  int found = 0;
  while (qd_find_segment(buf, sizeof buf)) ++found;
  qd_end_segment_search();
  EXPECT_EQ(found, 2);
  EXPECT_EQ(qd_find_segment(buf, sizeof buf), 0);  // no search is running
}

// A count without a listing is the listing's count, for every kind of pattern
// and after every change to the children it counts (the one-level "name*" count
// is kept by the owner from change to change).
TEST_F(SearchTest, ACountIsTheCountOfItsListing) {
  // The relative patterns start at the open segment /pic/figure1/object/data. The alias, absolute
  // and "../data" forms of symbol* reach the same children by other routes, so they must follow
  // the same changes.
  const char* const patterns[] = {"symbol*", "SYMBOL*", "s*", "symbol1*", "sym*ic", "*", "@*", "@1*", "x*",
                                  "?Current/figure1/object/data/symbol*", "/pic/figure1/object/data/symbol*",
                                  "../data/symbol*", "symbol*/points", "...", "?Undefined/*", "/pic/*"};
  qd_define_alias("?Data", "/pic/figure1/object/data");
  qd_open_segment("/pic/figure1/object/data");
  // Compares the count with a full listing for each pattern. The data segment has to be the open
  // one at each call, or the relative patterns would look at other children.
  auto same = [&](const char* step) {
    for (const char* p : patterns)
      EXPECT_EQ(qd_count_segments(p), static_cast<int>(Search(p).size())) << step << ": " << p;
  };
  same("start");
  // symbol* rises from 1 to 5 here: connect1 does not match, and Symbol10 does in spite of its
  // capital.
  for (const char* name : {"symbol2", "symbol3", "symbolic", "connect1", "Symbol10"}) qd_create_segment(name);
  same("created");
  // By hand: symbol1, symbol2, symbol3, symbolic and symbol10.
  EXPECT_EQ(qd_count_segments("symbol*"), 5);
  qd_open_segment("");  // anonymous: "@key", then a local key, "@1"
  // The key has to be read before the close, while the anonymous segment is still the open one.
  const qd_key anonymous = qd_show_open_key();
  qd_close_segment();
  same("anonymous");
  qd_renumber_key(anonymous, 1, "local");
  same("renumbered");
  qd_delete_segment("symbol2");
  same("deleted");
  // One child leaves the symbol* matches and another joins them, so the count stays at 4. Handling
  // only one of the two renames would leave it at 3 or 5.
  qd_rename_segment("symbol3", "frame3");
  qd_rename_segment("connect1", "symbolconnect");
  same("renamed");
  // A new name with a path moves the segment to another owner, which takes symbol* here from 4 to
  // 3. The next rename brings a segment in from figure2 and makes it 4 again.
  qd_rename_segment("symbolic", "/pic/figure2/object/data/symbolic");
  same("moved away");
  qd_rename_segment("/pic/figure2/object/data/connect1", "?Data/symbolmoved");
  same("moved in");
  // This changes the order of the children but not which ones there are, so the count must stay
  // the same.
  qd_bring_to_front("symbol1");
  same("to front");
  // By hand: symbol1, symbol10, symbolconnect and symbolmoved.
  EXPECT_EQ(qd_count_segments("symbol*"), 4);
  qd_flush_contents(".", "segments");
  same("flushed");
  EXPECT_EQ(qd_count_segments("symbol*"), 0);
  // The owner outlived the flush, so its count has to start again from 0 and reach 1.
  qd_create_segment("symbol1");
  same("made again");
  qd_close_segment();
  // Now the owner itself goes and a new one appears at the same path. Its count must come from its
  // own single child; the old owner's 1 carried over would make it 2.
  qd_delete_segment("/pic/figure1");
  qd_create_segment("/pic/figure1/object/data/symbol1");
  qd_open_segment("/pic/figure1/object/data");
  same("owner made again");
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

TEST_F(SearchTest, ContentsByKindAndSearchesNest) {
  qd_open_segment("/pic/annotation");
  qd_key text = qd_insert_text(0, 0, 0, "a");
  const float tri[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  qd_key poly = qd_insert_polygon(3, tri);
  qd_close_segment();
  qd_open_segment("/pic/annotation/note");
  qd_key deep = qd_insert_text(1, 1, 0, "b");
  qd_close_segment();
  // With "ordered, everything" the segment comes last although the fixture made note before the
  // text and polygon were inserted. A path ending in "..." covers the segment itself and those
  // below it, hence two texts.
  struct Case {
    const char* path;
    const char* kinds;
    std::vector<std::string> types;
  } cases[] = {
      {"/pic/annotation", "text", {"text"}},
      {"/pic/annotation", "polygons", {"polygon"}},
      {"/pic/annotation", "segment", {"segment"}},
      {"/pic/annotation", "ordered, everything", {"text", "polygon", "segment"}},
      {"/pic/annotation/...", "text", {"text", "text"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> types;
    char type[32];
    qd_key key;
    qd_begin_contents_search(c.path, c.kinds);
    // The count is available before the first find, and asking for it does not use up any results.
    EXPECT_EQ(qd_show_contents_count(), static_cast<int>(c.types.size()));
    // A segment search inside the contents search keeps both going.
    qd_begin_segment_search("/pic/*");
    // Figure1, figure2, annotation and grid; deeper segments do not count for a one-level pattern.
    EXPECT_EQ(qd_show_segment_count(), 4);
    qd_end_segment_search();
    while (qd_find_contents(type, sizeof type, &key)) types.push_back(type);
    qd_end_contents_search();
    EXPECT_EQ(types, c.types) << c.path << " " << c.kinds;
  }
  std::vector<qd_key> keys;
  char type[32];
  qd_key key;
  // A segment's own items come before those of the segments below it, so the key from note is
  // last.
  qd_begin_contents_search("/pic/annotation/...", "text, polygons");
  while (qd_find_contents(type, sizeof type, &key)) keys.push_back(key);
  qd_end_contents_search();
  EXPECT_EQ(keys, (std::vector<qd_key>{text, poly, deep}));
  EXPECT_TRUE(Quiet());
}

// The names Figure1 and seg3 are relative, so each opens below the segment opened before it, and
// seg3 comes into being by being opened. The first result is the innermost segment, and three
// closes undo the three opens.
TEST_F(SearchTest, OpenSegmentsMostRecentFirst) {
  qd_open_segment("/pic");
  qd_open_segment("Figure1");
  qd_open_segment("seg3");
  qd_begin_open_segment_search();
  EXPECT_EQ(qd_show_open_segment_count(), 3);
  char buf[64];
  qd_find_open_segment(buf, sizeof buf);
  EXPECT_STREQ(buf, "/pic/figure1/seg3");
  qd_end_open_segment_search();
  for (int i = 0; i < 3; ++i) qd_close_segment();
}

// The result is a number rather than a yes or no: "geometry" gives 2 for one text and one marker.
// A kind followed by "= name" narrows the question to one setting, so "color = text" gives 1 and
// "color = faces" 0. Option names match regardless of case. Missing paths and undefined aliases
// give 0 and must raise no error, which the last check covers.
TEST_F(SearchTest, ExistenceCountsAndNeverFailsOnAMissingPath) {
  qd_open_segment("/pic/annotation");
  qd_set_color("text=black");
  qd_set_user_options("CanBrush = 1");
  qd_insert_text(0, 0, 0, "x");
  qd_insert_marker(0, 0, 0);
  qd_close_segment();
  struct Case {
    const char* path;
    const char* kinds;
    int count;
  } cases[] = {
      {"/pic/annotation", "self", 1},
      {"/pic/nothing/here", "self", 0},
      {"?Undefined/x", "self", 0},
      {"/pic", "segments", 4},
      {"/pic/annotation", "text, markers", 2},
      {"/pic/annotation", "geometry", 2},
      {"/pic/annotation", "color", 1},
      {"/pic/annotation", "color = text", 1},
      {"/pic/annotation", "color = faces", 0},
      {"/pic/annotation", "user options = canbrush", 1},
      {"/pic/annotation", "window", 0},
      {"/pic/grid", "user options", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(qd_show_existence_of(c.path, c.kinds), c.count) << c.path << " " << c.kinds;
  EXPECT_TRUE(Quiet());
}

}  // namespace
