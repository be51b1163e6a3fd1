// Attributes: canonical Show forms, buffer sizes, user options, inheritance and
// the resolution rules (styles, attribute locks) in the callers' scenarios.
#include <cstring>

#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

TEST_F(DrawTest, ShowGivesTheCanonicalForm) {
  // The layout engine sets the aliases on the left; the graph editor looks the
  // canonical texts on the right up in its tables.
  struct Case {
    void (*set)(const char*);
    int (*show)(char*, int);
    const char* given;
    const char* canonical;
  } cases[] = {
      {qd_set_marker_symbol, qd_show_marker_symbol, "() ", "o"},
      {qd_set_marker_symbol, qd_show_marker_symbol, "(*)", "@"},
      {qd_set_marker_symbol, qd_show_marker_symbol, "(O)", "(())"},
      {qd_set_marker_symbol, qd_show_marker_symbol, "X  ", "x"},
      {qd_set_marker_symbol, qd_show_marker_symbol, "(X)", "(x)"},
      {qd_set_marker_symbol, qd_show_marker_symbol, ".  ", "."},
      {qd_set_marker_symbol, qd_show_marker_symbol, "/*\\", "/*\\"},
      {qd_set_marker_symbol, qd_show_marker_symbol, "\\./", "\\./"},
      {qd_set_line_pattern, qd_show_line_pattern, "----", "---"},
      {qd_set_line_pattern, qd_show_line_pattern, "....", "..."},
      {qd_set_line_pattern, qd_show_line_pattern, "-.-.", "-.-"},
      {qd_set_line_pattern, qd_show_line_pattern, "-..-..", "-.."},
      {qd_set_line_pattern, qd_show_line_pattern, "-...", "-..."},
      {qd_set_edge_pattern, qd_show_edge_pattern, "-- --", "-- --"},
      {qd_set_edge_pattern, qd_show_edge_pattern, "- -", "- -"},
      {qd_set_face_pattern, qd_show_face_pattern, "==", "=="},
      {qd_set_face_pattern, qd_show_face_pattern, "||", "||"},
      {qd_set_face_pattern, qd_show_face_pattern, "##", "##"},
      {qd_set_face_pattern, qd_show_face_pattern, "//", "//"},
      {qd_set_face_pattern, qd_show_face_pattern, "\\\\\\\\", "\\\\\\\\"},
      {qd_set_face_pattern, qd_show_face_pattern, "<><>", "<><>"},
      {qd_set_face_pattern, qd_show_face_pattern, "::", "::"},
      {qd_set_face_pattern, qd_show_face_pattern, "[][]", "[][]"},
      {qd_set_face_pattern, qd_show_face_pattern, "Solid", "solid"},
      {qd_set_face_pattern, qd_show_face_pattern, "/", "/"},
      {qd_set_face_pattern, qd_show_face_pattern, "////", "/"},
      {qd_set_face_pattern, qd_show_face_pattern, "\\\\", "\\"},
      {qd_set_window_pattern, qd_show_window_pattern, "clear", "clear"},
      {qd_set_window_pattern, qd_show_window_pattern, "SOLID", "solid"},
      {qd_set_text_alignment, qd_show_text_alignment, "<v", "<v"},
      {qd_set_text_alignment, qd_show_text_alignment, "^>", ">^"},
      {qd_set_text_alignment, qd_show_text_alignment, "**", "**"},
      {qd_set_window_frame, qd_show_window_frame, "Off", "off"},
  };
  qd_open_segment("/a");
  for (const Case& c : cases) {
    c.set(c.given);
    EXPECT_EQ(Text(c.show), c.canonical) << c.given;
  }
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, ShowNeverWritesPastTheBuffer) {
  qd_open_segment("/a");
  qd_set_marker_symbol("(O)");
  qd_set_face_pattern("solid");
  char buf[16];
  struct Case {
    const char* system;
    int size;
    const char* expected;
  } cases[] = {
      {"C string length = 5", 0, "(())"},  // as the graph editor reads a symbol
      {"C string length = 4", 0, "(()"},   // a longer answer is cut
      {"no C string length", 3, "(("},     // the caller's size
      {"C string length = 256", 2, "("},   // the smaller limit wins
  };
  for (const Case& c : cases) {
    std::memset(buf, '#', sizeof buf);
    qd_define_system_options(c.system);
    qd_show_marker_symbol(buf, c.size);
    EXPECT_STREQ(buf, c.expected) << c.system;
    EXPECT_EQ(buf[std::strlen(c.expected) + 1], '#') << c.system;
  }
  qd_define_system_options("C string length = 80");
  char pattern[80];
  qd_show_face_pattern(pattern, 0);
  EXPECT_STREQ(pattern, "solid");
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, UserOptionsAreNamedTextsThatInherit) {
  qd_open_segment("/pic");
  qd_set_user_options("TopLayer =         0, GraphicsVersion = 5.0");
  qd_open_segment("annotation");
  qd_set_user_options("TopLayer =         1");
  qd_open_segment("");  // an object drawn with the tools
  qd_set_user_options("Angle = 0");
  qd_set_user_options("angle = 45");  // one option whatever the case
  EXPECT_EQ(UserOption("ANGLE"), "45");
  EXPECT_EQ(UserOption("TopLayer"), "1");  // inherited from "annotation"
  EXPECT_EQ(UserOption("GraphicsVersion"), "5.0");
  char buf[32] = "x";
  EXPECT_EQ(qd_show_one_user_option("Polygon", buf, sizeof buf), 0);  // absent: 0, no error
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(Attr("user options"), "angle=45");
  qd_close_segment();
  qd_set_user_value(42);
  EXPECT_EQ(qd_show_user_value(), 42);
  qd_close_segment();
  qd_unset_one_user_option_of("/pic", "graphicsversion");
  qd_show_one_user_option_of("/pic", "GraphicsVersion", buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, ColoursByNameIndexAndValue) {
  qd_open_segment("/c");
  qd_set_color("face=white,face contrast=black,edge=black");
  qd_set_color_by_index("lines, edges, face contrast", 4);
  qd_set_color_by_value("markers", "RGB", 0.5, 0.25, 1);
  EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_color("faces", b, n); }), "white");
  EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_color("edge", b, n); }), "(index=4)");
  EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_color("marker", b, n); }), "(r=0.5 g=0.25 b=1)");
  EXPECT_EQ(qd_show_one_color_by_index("lines"), 4);
  EXPECT_EQ(qd_show_one_color_by_index("faces"), 0);  // white is map entry 0
  EXPECT_EQ(qd_show_one_color_by_index("text"), 1);   // inherited black, entry 1
  float r, g, b;
  qd_show_one_color_by_value("edges", &r, &g, &b);  // entry 4 of the map: blue
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(b, 1.0f);
  qd_set_color("faces=mauve");  // not a colour: a note, nothing changes
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].severity, 0);
  EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_color("faces", b, n); }), "white");
  qd_unset_one_color("faces, edges");
  EXPECT_EQ(qd_show_existence("color = faces"), 0);
  qd_close_segment();
}

// Segments that set the same colours (the points of a plot) hold them apart: a
// change on one, or deleting one, leaves the others' colours as they were.
TEST_F(DrawTest, SegmentsWithTheSameColoursChangeThemApart) {
  for (const char* path : {"/a", "/b", "/c"}) {
    qd_open_segment(path);
    qd_set_color_by_index("markers", 1);
    qd_set_color("lines=red");
    qd_close_segment();
  }
  qd_open_segment("/b");
  qd_set_color_by_index("markers", 3);
  qd_close_segment();
  qd_open_segment("/c");
  qd_unset_one_color("lines");
  qd_close_segment();
  qd_delete_segment("/a");
  qd_open_segment("/d");
  qd_set_color("lines=red");
  qd_set_color_by_index("markers", 1);
  qd_close_segment();
  const struct {
    const char* path;
    const char* colours;
  } cases[] = {
      {"/b", "lines=red,markers=(index=3)"},
      {"/c", "markers=(index=1)"},
      {"/d", "lines=red,markers=(index=1)"},
  };
  for (const auto& c : cases) {
    qd_open_segment(c.path);
    EXPECT_EQ(Attr("color"), c.colours) << c.path;
    qd_close_segment();
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, ShowGivesTheOwnValueElseTheInheritedOne) {
  qd_open_segment("/p");
  qd_set_line_weight(2);
  qd_set_text_font("name = Arial-GDI-VECTOR");
  qd_open_segment("child");
  EXPECT_EQ(qd_show_line_weight(), 2.0);
  qd_set_text_font("size =    0.04117 sru");
  EXPECT_EQ(Attr("text font"), "size=0.04117 sru");       // its own
  EXPECT_EQ(Net("text font"), "name=arial-gdi-vector,size=0.04117 sru");  // merged
  char buf[64];
  qd_show_one_text_font("name", buf, sizeof buf);
  EXPECT_STREQ(buf, "arial-gdi-vector");
  qd_set_line_weight(3);
  EXPECT_EQ(qd_show_line_weight(), 3.0);
  float l, r, b, t;
  qd_close_segment();
  qd_set_window(-0.5, 0.5, 0, 1);
  qd_open_segment("child");
  qd_show_window(&l, &r, &b, &t);  // a segment without a window shows its owner's
  EXPECT_EQ(l, -0.5f);
  qd_close_segment();
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

// Brushing: a row style locks the marker colour, so the brushing colour beats
// each point's own colour until the lock and colours are taken off the style.
TEST_F(DrawTest, AStylesLockBeatsTheStyledSegmentsOwnValue) {
  qd_key style = qd_open_segment("?Style Library/quorvex/brush/1234567/5");
  qd_set_rendering_options("attribute lock=(color=markers)");
  qd_set_color_by_index("markers", 2);
  qd_close_segment();
  qd_open_segment("/pic/figure1/object/data/symbol1/points");
  qd_set_rendering_options("no attribute lock");
  qd_open_segment("");
  qd_set_color_by_index("markers", 7);
  qd_set_color_by_index("lines", 7);
  qd_style_segment_by_key(style);
  EXPECT_EQ(Net("color").find("markers=(index=2)") != std::string::npos, true) << Net("color");
  EXPECT_NE(Net("color").find("lines=(index=7)"), std::string::npos);  // not locked
  qd_close_segment();
  qd_close_segment();
  qd_open_segment("?Style Library/quorvex/brush/1234567/5");  // clearing the highlight
  qd_unset_one_rendering_option("attribute lock");
  qd_unset_color();
  qd_close_segment();
  qd_open_segment("/pic/figure1/object/data/symbol1/points");
  qd_key point = 0;
  char type[16];
  qd_begin_contents_search(".", "segment");
  qd_find_contents(type, sizeof type, &point);
  qd_end_contents_search();
  qd_open_segment_by_key(point);
  EXPECT_NE(Net("color").find("markers=(index=7)"), std::string::npos);
  qd_close_segment();
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

// A locked kind keeps the owner's value below it, unless a segment sets its own
// attribute lock ("no attribute lock" included): brush mode, layout mode and
// printing in black all work this way.
TEST_F(DrawTest, AnOwnersLockHoldsUnlessTheSegmentSetsItsOwnLock) {
  qd_define_alias("?Current", "/pic");
  qd_open_segment("?Current");
  qd_set_selectability("geometry=off");
  qd_set_rendering_options("attribute lock=(selectability)");
  qd_close_segment();
  struct Case {
    const char* path;
    const char* ownLock;  // null: none
    const char* selectability;
    const char* expected;  // net selectability of faces
  } cases[] = {
      {"?Current/Figure1", nullptr, "everything=on", "off"},
      {"?Current/Layout", "no attribute lock", "edges=on, faces=on!", "on!"},
      {"?Current/Ghost", "no attribute lock", "edges=on!, faces=on!", "on!"},
      {"?Current/Figure1/Object/Data", nullptr, "faces=on", "off"},
  };
  for (const Case& c : cases) {
    qd_open_segment(c.path);
    if (c.ownLock) qd_set_rendering_options(c.ownLock);
    qd_set_selectability(c.selectability);
    EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_selectability("faces", b, n); }),
              c.selectability == std::string("everything=on") || c.selectability == std::string("faces=on")
                  ? "on" : "on!") << "Show gives the own value";
    std::string net = Net("selectability");
    EXPECT_NE(net.find(std::string("faces=") + c.expected + ","), std::string::npos) << c.path << ": " << net;
    qd_close_segment();
  }
  // Print black: the printer segment locks the text colour.
  qd_open_segment("?driver/msw/printer");
  qd_set_rendering_options("attribute lock = (color=(text))");
  qd_set_color("text=black");
  qd_open_segment("picture/labels");
  qd_set_color("text=red,lines=red");
  EXPECT_NE(Net("color").find("text=black"), std::string::npos);
  EXPECT_NE(Net("color").find("lines=red"), std::string::npos);
  qd_close_segment();
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

// A one-item query resolves only the kind it asks for, through a style, an
// owner's lock and a segment's own lock; the leaf below each case sets nothing,
// so its answers are all inherited. The whole resolution agrees.
TEST_F(DrawTest, AOneItemQueryAnswersAsTheWholeResolution) {
  qd_open_segment("/style");
  qd_set_user_options("shade=dark");
  qd_set_color("lines=green");
  qd_close_segment();
  qd_open_segment("/pic");
  qd_set_user_options("shade=light, size=3");
  qd_set_color("lines=red, text=blue");
  qd_set_rendering_options("attribute lock=(user options, color=(lines))");
  qd_close_segment();
  struct Case {
    const char* path;
    const char* ownLock;  // null: none
    bool styled;
    const char* userOptions;  // null: none of its own
    const char* colors;       // null: none of its own
    const char* shade;
    const char* size;
    const char* lines;
    const char* text;
  } cases[] = {
      // The owner's lock puts back its user options and line colour, not its text colour.
      {"/pic/a", nullptr, false, "shade=pale", "lines=yellow, text=white", "light", "3", "red", "white"},
      {"/pic/b", "no attribute lock", false, "shade=pale", "lines=yellow", "pale", "3", "yellow", "blue"},
      {"/pic/c", nullptr, true, nullptr, nullptr, "light", "3", "red", "blue"},
      {"/pic/d", "no attribute lock", true, nullptr, nullptr, "dark", "3", "green", "blue"},
      {"/q", nullptr, true, "size=5", nullptr, "dark", "5", "green", "black"},
  };
  for (const Case& c : cases) {
    qd_open_segment(c.path);
    if (c.ownLock) qd_set_rendering_options(c.ownLock);
    if (c.styled) qd_style_segment("/style");
    if (c.userOptions) qd_set_user_options(c.userOptions);
    if (c.colors) qd_set_color(c.colors);
    qd_open_segment("leaf");
    const std::string leaf = std::string(c.path) + "/leaf";
    EXPECT_EQ(UserOption("shade"), c.shade) << c.path;
    EXPECT_EQ(UserOption("size"), c.size) << c.path;
    EXPECT_EQ(Text([&](char* b, int n) { return qd_show_one_user_option_of(leaf.c_str(), "shade", b, n); }), c.shade)
        << c.path;
    EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_color("lines", b, n); }), c.lines) << c.path;
    EXPECT_EQ(Text([](char* b, int n) { return qd_show_one_color("text", b, n); }), c.text) << c.path;
    const std::string options = Net("user options"), colors = Net("color");
    EXPECT_NE(options.find(std::string("shade=") + c.shade), std::string::npos) << c.path << ": " << options;
    EXPECT_NE(options.find(std::string("size=") + c.size), std::string::npos) << c.path << ": " << options;
    EXPECT_NE(colors.find(std::string("lines=") + c.lines), std::string::npos) << c.path << ": " << colors;
    EXPECT_NE(colors.find(std::string("text=") + c.text), std::string::npos) << c.path << ": " << colors;
    qd_close_segment();
    qd_close_segment();
  }
  EXPECT_TRUE(Quiet());
}

// One option asked for merges down the chain as the whole list does: sub-option
// lists item by item, a later value or "no" over an earlier one, the name in any
// spelling.
TEST_F(DrawTest, OneOptionOfAChainMergesAsTheWholeList) {
  qd_open_segment("/pic");
  qd_set_user_options("Lights=(faces=off, edges=on), Tag=first");
  qd_open_segment("a");
  qd_set_user_options("lights=(edges=off), tag=second, extra=1");
  qd_open_segment("b");
  qd_set_user_options("no Tag");
  struct Case {
    const char* name;
    int found;
    const char* value;
  } cases[] = {
      {"LIGHTS", 1, "(faces=off,edges=off)"},
      {" Tag ", 1, "off"},
      {"extra", 1, "1"},
      {"first", 0, ""},
  };
  for (const Case& c : cases) {
    char buf[64] = "x";
    EXPECT_EQ(qd_show_one_user_option(c.name, buf, sizeof buf), c.found) << c.name;
    EXPECT_STREQ(buf, c.value) << c.name;
  }
  EXPECT_EQ(Net("user options"), "lights=(faces=off,edges=off),no tag,extra=1");
  qd_close_segment();
  qd_close_segment();
  qd_close_segment();
  EXPECT_TRUE(Quiet());
}

// Segments that set the very same option text each keep their own list: a later
// change to one leaves the other as it was, and a text not understood is
// reported every time it is set.
TEST_F(DrawTest, SegmentsGivenTheSameOptionTextKeepTheirOwnLists) {
  for (const char* path : {"/m/x", "/m/y"}) {
    qd_open_segment(path);
    qd_set_user_options("Size=2, Colour Name = Deep  Blue");
    qd_set_text_font("name=Courier New, size=0.05 sru");
    qd_close_segment();
  }
  qd_open_segment("/m/x");
  qd_set_user_options("size=3");
  qd_set_text_font("size=0.04 sru");
  qd_close_segment();
  struct Case {
    const char* path;
    const char* userOptions;
    const char* textFont;
  } cases[] = {
      {"/m/x", "size=3,colour name=Deep Blue", "name=courier new,size=0.04 sru"},
      {"/m/y", "size=2,colour name=Deep Blue", "name=courier new,size=0.05 sru"},
  };
  for (const Case& c : cases) {
    qd_open_segment(c.path);
    EXPECT_EQ(Attr("user options"), c.userOptions) << c.path;
    EXPECT_EQ(Attr("text font"), c.textFont) << c.path;
    qd_close_segment();
  }
  qd_open_segment("/m/z");
  qd_set_user_options("a=(b");
  qd_set_user_options("a=(b");
  qd_close_segment();
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0].specific, 241);
  EXPECT_EQ(Errors()[1].specific, 241);
}

}  // namespace
