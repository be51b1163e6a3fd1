// The segment tree: paths and aliases, the open stack, keys across delete and
// rename, wildcard deletes and renames, order, references, flushing.
#include <cstdio>

#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

std::string PathOfKey(qd_key key) {
  char buf[256];
  qd_show_segment(key, buf, sizeof buf);
  return buf;
}

TEST_F(DrawTest, SpellingsOfOnePathNameOneSegment) {
  char padded[64], plain[64];
  // The brushing code builds row style paths with "%8ld/%6ld" (leading blanks).
  std::snprintf(padded, sizeof padded, "?Style Library/quorvex/brush/%8ld/%6ld", 1234567L, 12L);
  std::snprintf(plain, sizeof plain, "/style library/quorvex/brush/%ld/%ld", 1234567L, 12L);
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  qd_define_alias("?Current", "?Picture");
  struct Case {
    const char* first;
    const char* same;
  } cases[] = {
      {"/Figure1/Region/Legend", "/figure1/region/legend"},
      {"/Figure1/Region/Legend", "/ FIGURE1 /region/ Legend "},
      {padded, plain},
      {"?Driver/msw/printer", "?driver/msw/printer"},
      {"?driver/msw/printer", "/driver/msw/printer"},
      {"?Include Library/quorvex/lights", "/include library/quorvex/Lights"},
      {"?Current/Include/Lights", "/driver/msw/quorvex0/include/lights"},
      {"?Picture/Temp", "?current/temp"},
      {"/a/b/", "/a/b"},
  };
  for (const Case& c : cases) {
    qd_key k = qd_create_segment(c.first);
    EXPECT_NE(k, 0) << c.first;
    EXPECT_EQ(qd_create_segment(c.same), k) << c.first << " vs " << c.same;
  }
  EXPECT_EQ(PathOfKey(qd_create_segment(padded)), plain);
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, RelativePathsDotAndDotDot) {
  qd_key a = qd_open_segment("/a");
  qd_key c = qd_open_segment("b/c");  // relative to the open segment
  EXPECT_EQ(PathOfKey(c), "/a/b/c");
  EXPECT_EQ(qd_open_segment("."), c);
  qd_close_segment();
  EXPECT_EQ(PathOfKey(qd_open_segment("..")), "/a/b");
  qd_close_segment();
  EXPECT_EQ(PathOfKey(qd_open_segment("../..")), "/a");
  EXPECT_EQ(qd_show_open_key(), a);
  qd_close_segment();
  qd_close_segment();
  EXPECT_EQ(qd_show_open_key(), a);
  qd_close_segment();
  EXPECT_EQ(qd_show_open_key(), 0);
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, EmptyNamesMakeANewAnonymousSegmentEachTime) {
  qd_open_segment("/points");
  qd_key keys[3];
  const char* names[3] = {"", " ", "   "};
  for (int i = 0; i < 3; ++i) {
    keys[i] = qd_open_segment(names[i]);
    qd_close_segment();
  }
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_NE(keys[1], keys[2]);
  EXPECT_EQ(PathOfKey(keys[1]), "/points/@" + std::to_string(keys[1]));
  // The reported path opens the same segment again.
  EXPECT_EQ(qd_open_segment(PathOfKey(keys[2]).c_str()), keys[2]);
  qd_close_segment();
  qd_close_segment();
  EXPECT_EQ(Search("/points/*").size(), 3u);
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, KeysSurviveRenameAndDieWithDelete) {
  qd_key seg = qd_open_segment("/a/b");
  qd_key marker = qd_insert_marker(1, 2, 3);
  qd_close_segment();
  qd_rename_segment("/a/b", "/c/d");  // the new owner is made
  EXPECT_EQ(PathOfKey(seg), "/c/d");
  EXPECT_EQ(qd_show_owner_by_key(marker), seg);
  qd_delete_segment("/C");
  EXPECT_TRUE(Quiet());
  char type[32];
  qd_show_key_type(marker, type, sizeof type);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].specific, 211);
  // A key is never handed out again.
  qd_open_segment("/e");
  EXPECT_NE(qd_insert_marker(0, 0, 0), marker);
  qd_close_segment();
}

TEST_F(DrawTest, PatternRenameMovesEveryMatchAndKeepsItsName) {
  const char* rows[] = {"/s/brush/1/5", "/s/brush/1/6", "/s/brush/2/7"};
  for (const char* r : rows) qd_create_segment(r);
  qd_create_segment("/s/prjbrush");
  qd_rename_segment("/s/brush/*", "/s/prjbrush/*");
  EXPECT_EQ(Search("/s/prjbrush/*/*"),
            (std::vector<std::string>{"/s/prjbrush/1/5", "/s/prjbrush/1/6", "/s/prjbrush/2/7"}));
  EXPECT_TRUE(Search("/s/brush/*").empty());
  // A plain new name is taken within the open segment.
  qd_create_segment("/pic/include/lights");
  qd_open_segment("?Include Library/quorvex");
  qd_rename_segment("/pic/include/lights", "Lights");
  qd_close_segment();
  EXPECT_EQ(Search("/include library/quorvex/*"), std::vector<std::string>{"/include library/quorvex/lights"});
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, RefusedMovesAndDeletesChangeNothing) {
  qd_create_segment("/x/y");
  qd_create_segment("/z/y");
  struct Case {
    void (*act)();
    int specific;
  } cases[] = {
      {[] { qd_rename_segment("/x/y", "/z/y"); }, 204},  // the name is taken
      {[] { qd_rename_segment("/x", "/x/y/inner"); }, 206},  // into itself
      {[] { qd_delete_segment("/missing"); }, 201},
      {[] { qd_open_segment("?Nowhere/a"); }, 202},
      {[] { qd_delete_segment("/x"); }, 205},  // open below: see below
  };
  qd_open_segment("/x/y");
  for (const Case& c : cases) {
    Errors().clear();
    c.act();
    ASSERT_EQ(Errors().size(), 1u) << c.specific;
    EXPECT_EQ(Errors()[0].specific, c.specific);
    EXPECT_EQ(Errors()[0].severity, 2);
  }
  qd_close_segment();
  EXPECT_EQ(Search("/*/y"), (std::vector<std::string>{"/x/y", "/z/y"}));
}

// A segment is found by the name it has now: after a rename, a move to another
// owner, a delete and a new segment of the old name, with names longer than a
// short text and spelt in other cases and blanks, and through its key.
TEST_F(DrawTest, ANameFindsTheSegmentThatHoldsItNow) {
  auto exists = [](const char* path) { return qd_show_existence_of(path, "self"); };
  const qd_key first = qd_create_segment("/Owner Of Many/First Child With A Long Name");
  const qd_key second = qd_create_segment("/owner of many/second child with a long name");
  qd_rename_segment("/owner of many/first child with a long name", "/Owner Of Many/Renamed Child Of The Owner");
  struct Case {
    const char* path;
    int exists;
    qd_key key;  // of the segment found
  } cases[] = {
      {"/owner of many/first child with a long name", 0, 0},
      {"/OWNER  OF MANY/renamed   child of the owner", 1, first},
      {"/owner of many/Second Child With A Long Name", 1, second},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exists(c.path), c.exists) << c.path;
    if (c.exists) {
      EXPECT_EQ(qd_create_segment(c.path), c.key) << c.path;
    }
  }
  // The old name names a new segment; the renamed one keeps its own.
  const qd_key again = qd_create_segment("/owner of many/first child with a long name");
  EXPECT_NE(again, first);
  EXPECT_NE(again, second);
  EXPECT_EQ(qd_create_segment("/owner of many/renamed child of the owner"), first);
  // Moved to another owner: gone from the first, found below the second.
  qd_rename_segment("/owner of many/second child with a long name", "/another owner/second child with a long name");
  EXPECT_EQ(exists("/owner of many/second child with a long name"), 0);
  EXPECT_EQ(qd_create_segment("/another owner/second child with a long name"), second);
  // Deleted, then made again under the same name: a new key, the others as they were.
  qd_delete_segment("/owner of many/renamed child of the owner");
  EXPECT_EQ(exists("/owner of many/renamed child of the owner"), 0);
  const qd_key remade = qd_create_segment("/owner of many/renamed child of the owner");
  EXPECT_NE(remade, first);
  EXPECT_EQ(qd_create_segment("/owner of many/first child with a long name"), again);
  // A part "@key" names the child of that key.
  const std::string byKey = "/another owner/@" + std::to_string(second);
  EXPECT_EQ(qd_create_segment(byKey.c_str()), second);
  EXPECT_EQ(Search("/owner of many/*"), (std::vector<std::string>{"/owner of many/first child with a long name",
                                                                  "/owner of many/renamed child of the owner"}));
  EXPECT_TRUE(Quiet());
}

// The texts of the errors that name the path given, its aliases unexpanded.
TEST_F(DrawTest, PathErrorsNameThePathAsGiven) {
  qd_define_alias("?Round", "?Trip/inner");
  qd_define_alias("?Trip", "?Round");
  struct Case {
    const char* path;
    int specific;
    const char* text;
  } cases[] = {
      {"?Nowhere/a", 202, "Alias \"?nowhere\" is not defined (in \"?Nowhere/a\")."},
      {"?Round/x", 202, "Alias \"?Round/inner/inner/inner/inner/inner/inner/inner/inner/x\" is not defined (in \"?Round/x\")."},
      {"/a/*/b", 203, "Wildcards are not allowed in \"/a/*/b\"."},
      {"/../a", 203, "\"/../a\" leads above the root."},
      {"/No Such/Segment", 201, "Segment \"/No Such/Segment\" does not exist."},
  };
  for (const Case& c : cases) {
    Errors().clear();
    qd_bring_to_front(c.path);
    ASSERT_EQ(Errors().size(), 1u) << c.path;
    EXPECT_EQ(Errors()[0].specific, c.specific) << c.path;
    EXPECT_EQ(Errors()[0].text, c.text) << c.path;
  }
}

TEST_F(DrawTest, WildcardDeleteRemovesEveryMatch) {
  const char* paths[] = {"/g/seg1/a", "/g/seg2", "/g/other", "/g/seg3/b/c"};
  for (const char* p : paths) qd_create_segment(p);
  qd_delete_segment("/g/seg*");
  EXPECT_EQ(Search("/g/*"), std::vector<std::string>{"/g/other"});
  qd_delete_segment("/g/.../c");  // nothing matches any more: not an error
  EXPECT_TRUE(Quiet());
}

std::vector<qd_key> Contents(const char* path, const char* kinds) {
  std::vector<qd_key> keys;
  char type[32];
  qd_key key;
  qd_begin_contents_search(path, kinds);
  while (qd_find_contents(type, sizeof type, &key)) keys.push_back(key);
  qd_end_contents_search();
  return keys;
}

TEST_F(DrawTest, BringToFrontDrawsLast) {
  qd_key a = qd_create_segment("/p/a"), b = qd_create_segment("/p/b"), c = qd_create_segment("/p/c");
  qd_bring_to_front("/p/a");
  EXPECT_EQ(Contents("/p", "segment"), (std::vector<qd_key>{b, c, a}));
  qd_bring_to_front_by_key(b);
  EXPECT_EQ(Contents("/p", "segment"), (std::vector<qd_key>{c, a, b}));
  qd_open_segment("/p");
  qd_key m1 = qd_insert_marker(0, 0, 0), m2 = qd_insert_marker(1, 1, 0);
  qd_close_segment();
  qd_bring_to_front_by_key(m1);
  EXPECT_EQ(Contents("/p", "markers"), (std::vector<qd_key>{m2, m1}));
}

TEST_F(DrawTest, ReferencesFollowRenamesAndGoWithEitherEnd) {
  qd_key lights = qd_create_segment("/pic/include/lights");
  qd_key style = qd_create_segment("/style library/row");
  qd_open_segment("/pic/surface");
  qd_include_segment("/pic/include/lights");
  qd_style_segment_by_key(style);
  qd_close_segment();
  qd_rename_segment("/pic/include/lights", "/include library/lights");
  EXPECT_EQ(qd_show_existence_of("/pic/surface", "includes, styles"), 2);
  qd_delete_by_key(lights);
  EXPECT_EQ(qd_show_existence_of("/pic/surface", "includes"), 0);
  qd_delete_segment("/pic/surface");
  qd_delete_by_key(style);  // its referrer is gone already
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, FlushRemovesTheNamedKinds) {
  struct Case {
    const char* kinds;
    int text, polygons, markers, segments, attributes;
  } cases[] = {
      {"text", 0, 1, 1, 1, 1},
      {"polygons", 1, 0, 1, 1, 1},
      {"geometry", 0, 0, 0, 1, 1},
      {"segment", 1, 1, 1, 0, 1},
      {"everything, no subsegment", 0, 0, 0, 1, 0},
      {"everything", 0, 0, 0, 0, 0},
  };
  const float square[] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  for (const Case& c : cases) {
    if (qd_show_existence_of("/f", "self")) qd_delete_segment("/f");
    qd_open_segment("/f");
    qd_insert_text(0, 0, 0, "t");
    qd_insert_polygon(3, square);
    qd_insert_marker(0, 0, 0);
    qd_set_color("faces=red");
    qd_create_segment("child");
    qd_close_segment();
    qd_flush_contents("/f", c.kinds);
    EXPECT_EQ(qd_show_existence_of("/f", "text"), c.text) << c.kinds;
    EXPECT_EQ(qd_show_existence_of("/f", "polygons"), c.polygons) << c.kinds;
    EXPECT_EQ(qd_show_existence_of("/f", "markers"), c.markers) << c.kinds;
    EXPECT_EQ(qd_show_existence_of("/f", "segments"), c.segments) << c.kinds;
    EXPECT_EQ(qd_show_existence_of("/f", "color"), c.attributes) << c.kinds;
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, LocalKeysNameItemsWhileTheirOwnerIsOpen) {
  qd_open_segment("/box/raw");
  qd_key text = qd_insert_text(0, 0, 0, "Hello");
  EXPECT_EQ(qd_renumber_key(text, 1, "local"), 1);
  char type[16];
  qd_show_key_type(1, type, sizeof type);
  EXPECT_STREQ(type, "text");
  qd_close_segment();
  qd_open_segment("/elsewhere");
  qd_show_key_type(1, type, sizeof type);  // not inside this segment
  qd_close_segment();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].specific, 211);
  Errors().clear();
  qd_show_key_type(text, type, sizeof type);  // the old key is gone
  EXPECT_EQ(Errors().size(), 1u);
}

// "@key" names the child that holds the key; when several children hold it (local
// keys are not checked for clashes), the first in drawing order, through deletions,
// moves to the front and moves to another owner.
TEST_F(DrawTest, AnAtKeyPartFindsTheFirstChildHoldingTheKey) {
  auto exists = [](const std::string& path) { return qd_show_existence_of(path.c_str(), "self"); };
  // Three anonymous children, each marked by a named child of its own.
  qd_key kids[3];
  for (int i = 0; i < 3; ++i) {
    qd_open_segment("/owner");
    kids[i] = qd_open_segment("");
    qd_create_segment(std::string(1, static_cast<char>('a' + i)).c_str());
    qd_close_segment();
    qd_close_segment();
  }
  const std::string b = "/owner/@" + std::to_string(kids[1]);
  EXPECT_EQ(exists(b + "/b"), 1);
  qd_create_segment("/elsewhere/x");
  EXPECT_EQ(exists("/elsewhere/@" + std::to_string(kids[1])), 0);  // a key below another owner
  qd_delete_by_key(kids[1]);
  EXPECT_EQ(exists(b), 0);
  EXPECT_EQ(exists("/owner/@" + std::to_string(kids[2]) + "/c"), 1);
  EXPECT_TRUE(Quiet());

  // a and c take the local key 7, a new child d the global key 7: a, c, d hold it.
  qd_open_segment("/owner");
  EXPECT_EQ(qd_renumber_key(kids[0], 7, "local"), 7);
  EXPECT_EQ(qd_renumber_key(kids[2], 7, "local"), 7);
  const qd_key d = qd_open_segment("");
  qd_create_segment("d");
  qd_close_segment();
  qd_close_segment();
  EXPECT_EQ(qd_renumber_key(d, 7, "global"), 7);
  struct Step {
    const char* action;   // done before the lookup
    const char* winner;   // the marking child that "/owner/@7" leads to
  } steps[] = {
      {"", "a"},
      {"front a", "c"},       // drawing order c, d, a
      {"delete c", "d"},      // d, a
      {"front d", "a"},       // a, d
      {"move a", "d"},        // d; a below /other
  };
  for (const Step& st : steps) {
    const std::string act = st.action;
    if (act == "front a") qd_bring_to_front("/owner/@7");
    if (act == "delete c") qd_delete_segment("/owner/@7");
    if (act == "front d") qd_bring_to_front_by_key(7);  // the key table names d
    if (act == "move a") qd_rename_segment("/owner/@7", "/other/moved");
    for (const char* mark : {"a", "c", "d"})
      EXPECT_EQ(exists(std::string("/owner/@7/") + mark), std::string(mark) == st.winner ? 1 : 0)
          << "after \"" << act << "\", child " << mark;
  }
  // The moved child keeps its local key, and its new owner finds it by that key.
  EXPECT_EQ(exists("/other/@7/a"), 1);
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, ResetForgetsTreeAliasesAndOptions) {
  qd_define_alias("?Current", "/pic");
  qd_create_segment("/pic/a");
  qd_define_system_options("C string length = 16");
  qd_reset_system();
  qd_undefine_error_handler(&qd_report_error);
  EXPECT_TRUE(Search("/*").empty());
  char buf[64];
  EXPECT_EQ(qd_show_alias("?Current", buf, sizeof buf), 0);
  qd_show_system_option("C string length", buf, sizeof buf);
  EXPECT_STREQ(buf, "no c string length");
}

}  // namespace
