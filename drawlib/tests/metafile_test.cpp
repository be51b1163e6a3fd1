// Graph files: the byte-for-byte round trip, overwrite, and damaged files that
// must be refused without crashing or merging a part of them.
#include <direct.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "draw_test_support.h"
#include "core.h"
#include "metafile.h"

namespace {

using drawtest::DrawTest;

std::string ReadFile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f << text;
}

// What the whole tree holds, as a graph file of the root.
std::string Dump() { return qd::GraphFileText(&qd::T().root, false); }

const char* const kOptions = "overwrite, follow cross-references";

// A graph as the graph code builds one: every attribute kind, every geometry
// kind, anonymous point segments styled by brush rows of the style library,
// lights that the include library holds while the graph is written.
void BuildGraph() {
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  qd_define_alias("?Current", "?Picture");
  qd_open_segment("?Include Library/quorvex/lights/Light1");
  qd_insert_distant_light(1, -1, 1);
  qd_set_visibility("lights=on");
  qd_set_color_by_index("lights", 2);
  qd_close_segment();
  qd_open_segment("?Picture");
  qd_set_driver_options("use window ID = 1234, disable input, no update interrupts");
  qd_set_user_options("QVX aspect ratio = 0.75, GraphicsVersion = 5");
  qd_set_color_by_index("faces, windows", 0);
  qd_set_window(-1, 1, -1, 1);
  qd_set_camera_by_volume("stretched", -1, 1, -1, 1);
  qd_set_text_font("no transforms, rotation = follow path");
  qd_set_window_frame("off");
  qd_set_heuristics("hidden surfaces=on, quick moves");
  qd_set_rendering_options("hsr algorithm=painters, attribute lock=(color=markers,selectability)");
  qd_open_segment("Figure1");
  qd_set_window(-0.8, 0.9, -0.7, 0.95);
  qd_set_window_pattern("clear");
  qd_set_color("face=white,face contrast=black,edge=black");
  qd_set_color_by_value("lines", "rgb", 0.753, 0.1, 0.3);
  qd_set_line_pattern("-..-..");
  qd_set_edge_pattern("-- --");
  qd_set_face_pattern("<><>");
  qd_set_line_weight(1.5);
  qd_set_edge_weight(0.1);
  qd_set_marker_symbol("(O)");
  qd_set_marker_size(0.421875);
  qd_set_text_alignment("<v");
  qd_set_text_path(0.7071, 0.7071, 0);
  qd_set_visibility("lines=on ,edges=on, lights=(faces=off), edges=mesh quads only");
  qd_set_selectability("everything=off,geometry=on, edges=on!");
  qd_set_camera_position(-3.5, 1.75, 1);
  qd_set_camera_up_vector(0, 0, 1);
  qd_set_camera_projection("Orthographic");
  qd_open_segment("Object/Data/Symbol1/Points");
  qd_set_user_options("CanBrush = 1, BrushSetup = 0, Grouping = 0");
  qd_set_rendering_options("no attribute lock");
  for (int row = 1; row <= 3; ++row) {
    char style[80];
    std::snprintf(style, sizeof style, "?Style Library/quorvex/prjbrush/%8ld/%6d", 7654321L, row);
    qd_key styleKey = qd_create_segment(style);
    qd_open_segment("");
    qd_set_user_value(row);
    qd_insert_marker(0.1 * row, 0.2 * row, 0);
    qd_style_segment_by_key(styleKey);
    qd_close_segment();
  }
  qd_close_segment();
  qd_open_segment("Object/Data/Surface1");
  const float mesh[] = {0, 0, 0, 1, 0, 0.5f, 0, 1, 0.25f, 1, 1, 1e-7f};
  qd_insert_mesh(2, 2, mesh);
  qd_include_segment("?Include Library/quorvex/lights");
  qd_close_segment();
  qd_open_segment("Annotation");
  qd_key text = qd_insert_text(0.3, -0.2, 0, "Quote \" back\\slash\nnew line\ttab \x01 end");
  qd_renumber_key(text, 1, "local");
  const float line[] = {0, 0, 0, 0.5f, 0.25f, 0, 1, 1, 0};
  qd_insert_polyline(3, line);
  qd_insert_polygon(3, line);
  const float c[] = {0, 0, 0}, a[] = {0.2f, 0, 0}, b[] = {0, 0.1f, 0};
  qd_insert_ellipse(c, a, b);
  qd_insert_line(0, 0, 0, 1, 1, 1);
  qd_set_user_options("TopLayer =         1");
  qd_close_segment();
  qd_close_segment();
  qd_close_segment();
  qd_open_segment("?Style Library/quorvex/prjbrush/7654321/2");
  qd_set_rendering_options("attribute lock=(color=markers)");
  qd_set_color_by_index("markers", 5);
  qd_close_segment();
}

TEST_F(DrawTest, WriteReadWriteGivesTheSameBytes) {
  BuildGraph();
  ASSERT_TRUE(Quiet()) << Errors()[0].text;
  ASSERT_EQ(qd_write_metafile("?Picture", "first.qxg", kOptions), 1);
  std::string first = ReadFile("first.qxg");
  qd_reset_system();  // as another session would read it
  qd_undefine_error_handler(&qd_report_error);
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  ASSERT_EQ(qd_read_metafile("first.qxg", "?Picture", " "), 1);
  ASSERT_EQ(qd_write_metafile("?Picture", "second.qxg", kOptions), 1);
  EXPECT_EQ(ReadFile("second.qxg"), first);
  EXPECT_TRUE(Quiet());
  // What came along: the outside segments at their paths, the local key, the
  // styles; not the driver options.
  EXPECT_EQ(qd_show_existence_of("/include library/quorvex/lights/light1", "lights"), 1);
  EXPECT_EQ(Search("/style library/quorvex/prjbrush/7654321/*").size(), 3u);
  qd_open_segment("?Picture/figure1/annotation");
  char type[16];
  qd_show_key_type(1, type, sizeof type);
  EXPECT_STREQ(type, "text");
  qd_close_segment();
  qd_open_segment("?Picture");
  EXPECT_EQ(Attr("driver options"), "");
  EXPECT_EQ(UserOption("QVX aspect ratio"), "0.75");
  qd_close_segment();
  if (!std::getenv("QVXDRAW_KEEP")) std::remove("first.qxg");
  std::remove("second.qxg");
}

TEST_F(DrawTest, ReferencesNameSegmentsByTheirPlaceInTheFile) {
  // Written out by hand: R is segment 0 and every S counts, point segments too,
  // so "b" (after "a", "a1" and the point) is 4 and "a1" is 2, whether the
  // reference comes before its target or after it. Points sharing a colour
  // write that colour each; the red point after the blue one gets red back.
  qd_open_segment("/w");
  qd_open_segment("a");
  qd_create_segment("a1");
  qd_open_segment(" ");
  qd_set_color_by_index("markers", 1);
  qd_set_user_value(5);
  qd_insert_marker(0.5, 0, 0);
  qd_close_segment();
  qd_close_segment();
  qd_open_segment("b");
  qd_style_segment("/w/a/a1");
  for (int index : {2, 1}) {
    qd_open_segment(" ");
    qd_set_color_by_index("markers", index);
    qd_insert_marker(0, index, 0);
    qd_close_segment();
  }
  qd_close_segment();
  qd_close_segment();
  qd_open_segment("/w/a");
  qd_include_segment("/w/b");
  qd_close_segment();
  ASSERT_TRUE(Quiet()) << Errors()[0].text;
  EXPECT_EQ(qd::GraphFileText(qd::Resolve("/w", false), false),
            "qvxdraw graph file version 1\nR\n"
            "S \"a\" 0\nI #4\nS \"a1\" 0\nE\n"
            "S \"\" 0\nA \"color\" \"markers=(index=1)\"\nA \"user value\" \"5\"\nG marker 0 0.5 0 0\nE\nE\n"
            "S \"b\" 0\nY #2\n"
            "S \"\" 0\nA \"color\" \"markers=(index=2)\"\nG marker 0 0 2 0\nE\n"
            "S \"\" 0\nA \"color\" \"markers=(index=1)\"\nG marker 0 0 1 0\nE\nE\nE\n");
}

TEST_F(DrawTest, WithoutOverwriteAnExistingFileStays) {
  WriteFile("kept.qxg", "old");
  qd_create_segment("/g");
  EXPECT_EQ(qd_write_metafile("/g", "kept.qxg", "follow cross-references"), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].specific, 223);
  EXPECT_EQ(ReadFile("kept.qxg"), "old");
  std::remove("kept.qxg");
}

TEST_F(DrawTest, AFailedWriteLeavesNoPartOfTheFile) {
  // The target is a folder: the finished file cannot be put in its place, so the
  // write fails and nothing written is left beside it.
  _mkdir("folder.qxg");
  qd_create_segment("/g");
  EXPECT_EQ(qd_write_metafile("/g", "folder.qxg", kOptions), 0);
  ASSERT_EQ(Errors().size(), 1u);
  std::ifstream left("folder.qxg.~qd");
  EXPECT_FALSE(left.is_open());
  _rmdir("folder.qxg");
}

TEST_F(DrawTest, OutsideSegmentsOnlyBelowTheAllowedRoots) {
  const char* const roots = "/include library/quorvex;/Style Library/quorvex/";
  // The graph's own lights and brushing styles are read.
  BuildGraph();
  ASSERT_EQ(qd_write_metafile("?Picture", "within.qxg", kOptions), 1);
  EXPECT_EQ(qd_read_metafile_within("within.qxg", "/copy", " ", roots), 1);
  EXPECT_TRUE(Quiet());
  std::remove("within.qxg");

  // Any other outside segment, placed or referred to, refuses the whole file.
  const std::string header = "qvxdraw graph file version 1\nR\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a driver's segment", header + "E\nX \"/driver/msw/other\" 0\nE\n"},
      {"a root's namesake", header + "E\nX \"/include library/quorvexx\" 0\nE\n"},
      {"a reference to another window", header + "I \"/driver/msw/other\"\nE\n"},
      {"a style of another library", header + "Y \"/style library/other\"\nE\n"},
  };
  qd_create_segment("/existing/x");
  const std::string before = Dump();
  for (const auto& c : cases) {
    WriteFile("outside.qxg", c.text);
    Errors().clear();
    EXPECT_EQ(qd_read_metafile_within("outside.qxg", "/target", " ", roots), 0) << c.what;
    ASSERT_EQ(Errors().size(), 1u) << c.what;
    EXPECT_EQ(Errors()[0].specific, 231) << c.what;
    EXPECT_EQ(Dump(), before) << c.what;
  }
  std::remove("outside.qxg");
}

TEST_F(DrawTest, ReadingMergesIntoTheSegment) {
  qd_open_segment("/g/named");
  qd_insert_marker(0, 0, 0);
  qd_close_segment();
  qd_create_segment("/g/");
  qd_open_segment("/g");
  qd_open_segment("");
  qd_close_segment();
  qd_close_segment();
  ASSERT_EQ(qd_write_metafile("/g", "merge.qxg", kOptions), 1);
  ASSERT_EQ(qd_read_metafile("merge.qxg", "/g", ""), 1);
  EXPECT_EQ(qd_show_existence_of("/g", "segments"), 3);  // one named, two anonymous
  EXPECT_EQ(qd_show_existence_of("/g/named", "markers"), 2);
  std::remove("merge.qxg");
}

// A plot's points come back as they were written, whether a point fits the compact
// form (marker attributes, a 32-bit user value, one marker) or not.
TEST_F(DrawTest, PointsOfEveryShapeReadBackAsWritten) {
  qd_open_segment("/plot");
  qd_open_segment(" ");  // a plain plotted point
  qd_set_color_by_index("markers", 1);
  qd_set_marker_size(0.421875);
  qd_set_marker_symbol("(*)");
  qd_set_user_value(7);
  qd_insert_marker(0.25, 0.5, 0);
  qd_close_segment();
  qd_open_segment(" ");  // a value beyond 32 bits
  qd_set_user_value(int64_t{1} << 40);
  qd_insert_marker(0.5, 0.5, 0);
  qd_close_segment();
  qd_open_segment(" ");  // a negative value, no attributes
  qd_set_user_value(-2147483647 - 1);
  qd_insert_marker(0.75, 0.25, 0);
  qd_close_segment();
  qd_open_segment(" ");  // a line as well as a marker
  qd_insert_marker(0.1, 0.2, 0);
  qd_insert_line(0, 0, 0, 1, 1, 0);
  qd_close_segment();
  qd_open_segment(" ");  // an attribute a point cannot hold
  qd_set_line_weight(2);
  qd_insert_marker(0.3, 0.3, 0);
  qd_close_segment();
  qd_open_segment(" ");  // no marker, only a colour
  qd_set_color_by_index("markers", 3);
  qd_close_segment();
  qd_close_segment();
  ASSERT_TRUE(Quiet()) << Errors()[0].text;
  ASSERT_EQ(qd_write_metafile("/plot", "points.qxg", kOptions), 1);
  const std::string first = ReadFile("points.qxg");
  ASSERT_EQ(qd_read_metafile("points.qxg", "/copy", " "), 1);
  ASSERT_EQ(qd_write_metafile("/copy", "points.qxg", kOptions), 1);
  EXPECT_EQ(ReadFile("points.qxg"), first);
  EXPECT_EQ(qd_show_existence_of("/copy", "segments"), 6);
  EXPECT_TRUE(Quiet());
  std::remove("points.qxg");
}

// Every fill the graph layer sets keeps its own pattern through a graph file: the
// solid face, the "/" that a solid face in its edge's colour shows (its "SolidFill"
// option with it) and each hatch written twice over, "//" apart from "/".
TEST_F(DrawTest, EveryFillPatternReadsBackAsWritten) {
  const char* const patterns[] = {"solid", "/", "//", "\\\\\\\\", "<><>", "==", "||", "##", "::", "[][]"};
  for (size_t i = 0; i < std::size(patterns); ++i) {
    qd_open_segment(("/fills/f" + std::to_string(i)).c_str());
    qd_set_face_pattern(patterns[i]);
    if (i == 1) qd_set_user_options("SolidFill =         1");
    qd_close_segment();
  }
  ASSERT_EQ(qd_write_metafile("/fills", "fills.qxg", kOptions), 1);
  ASSERT_EQ(qd_read_metafile("fills.qxg", "/copy", " "), 1);
  for (size_t i = 0; i < std::size(patterns); ++i) {
    qd_open_segment(("/copy/f" + std::to_string(i)).c_str());
    char shown[32] = {};
    qd_show_face_pattern(shown, sizeof shown);
    EXPECT_STREQ(shown, patterns[i]);
    char option[32] = {};
    EXPECT_EQ(qd_show_one_user_option("SolidFill", option, sizeof option) > 0, i == 1) << patterns[i];
    qd_close_segment();
  }
  EXPECT_TRUE(Quiet());
  std::remove("fills.qxg");
}

// "header only" reads the top segment's own attributes, which come first, and
// nothing after them; a file whose first lines are no graph file is still refused.
TEST_F(DrawTest, HeaderOnlyReadsTheTopAttributes) {
  const std::string header = "qvxdraw graph file version 1\n";
  const std::string top = header + "R\nA \"user options\" \"optiplot=1\"\n";
  struct Case {
    const char* what;
    std::string text;
    int read;  // with "header only"
  } cases[] = {
      {"a damaged body", top + "S \"a\" 0\nZ 1\nE\nE\n", 1},
      {"a truncated body", top + "S \"a\" 0\nG marker 0 0 0", 1},
      {"attributes alone", top + "E\n", 1},
      {"another header", "qvxdraw graph file version 2\nR\nE\n", 0},
      {"no top block", header + "S \"a\" 0\nE\n", 0},
      {"a bad top attribute", header + "R\nA \"line pattern\" \"~~\"\nE\n", 0},
  };
  for (const Case& c : cases) {
    WriteFile("head.qxg", c.text);
    Errors().clear();
    EXPECT_EQ(qd_read_metafile("head.qxg", "/head", "header only"), c.read) << c.what;
    EXPECT_EQ(Errors().size(), c.read == 1 ? 0u : 1u) << c.what;
    if (c.read == 1) {
      EXPECT_EQ(qd_show_existence_of("/head", "segments"), 0) << c.what;  // nothing below the top
      qd_open_segment("/head");
      EXPECT_EQ(Attr("user options"), "optiplot=1") << c.what;
      qd_close_segment();
      qd_delete_segment("/head");
    }
  }
  std::remove("head.qxg");
}

TEST_F(DrawTest, DamagedGraphFilesAreRefusedAndChangeNothing) {
  const std::string header = "qvxdraw graph file version 1\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another header", "qvxdraw graph file version 2\nR\nE\n"},
      {"truncated", header + "R\nS \"a\" 0\nE\nE"},
      {"unbalanced", header + "R\nS \"a\" 0\nE\n"},
      {"an extra end", header + "R\nE\nE\n"},
      {"an oversized count", header + "R\nG polyline 0 2000000000 0 0 0\nE\n"},
      {"a count larger than its line", header + "R\nG polygon 0 3 0 0 0 1 1 1\nE\n"},
      {"a bad number", header + "R\nG marker 0 0 zero 0\nE\n"},
      {"a bad escape", header + "R\nG text 0 0 0 0 \"\\q\"\nE\n"},
      {"an open string", header + "R\nS \"a 0\nE\nE\n"},
      {"an unknown record", header + "R\nZ 1\nE\n"},
      {"a reference to nothing", header + "R\nI #7\nE\n"},
      {"an attribute outside the vocabulary", header + "R\nA \"line pattern\" \"~~\"\nE\n"},
      {"driver options", header + "R\nA \"driver options\" \"band output\"\nE\n"},
      {"a name with a slash", header + "R\nS \"a/b\" 0\nE\nE\n"},
      {"a relative outside path", header + "R\nE\nX \"include\" 0\nE\n"},
      {"a huge mesh", header + "R\nG mesh 0 100000 100000 0 0 0\nE\n"},
      {"nesting without end", header + "R\n" + [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "S \"n\" 0\n";
         return s;
       }()},
  };
  qd_create_segment("/existing/x");
  std::string before = Dump();
  for (const Case& c : cases) {
    WriteFile("bad.qxg", c.text);
    Errors().clear();
    EXPECT_EQ(qd_read_metafile("bad.qxg", "/target", ""), 0) << c.what;
    ASSERT_EQ(Errors().size(), 1u) << c.what;
    EXPECT_EQ(Errors()[0].specific, 231) << c.what;
    EXPECT_EQ(Dump(), before) << c.what;
  }
  std::remove("bad.qxg");
}

// A small fuzz loop: mutated graph files either read or are refused whole.
TEST_F(DrawTest, MutatedGraphFilesNeverCrashOrHalfMerge) {
  BuildGraph();
  ASSERT_EQ(qd_write_metafile("?Picture", "good.qxg", kOptions), 1);
  const std::string good = ReadFile("good.qxg");
  unsigned state = 12345;
  auto next = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  for (int round = 0; round < 300; ++round) {
    std::string text = good;
    for (int m = 1 + next(3); m > 0; --m) {
      size_t at = next(static_cast<unsigned>(text.size()));
      switch (next(4)) {
        case 0: text[at] = static_cast<char>(next(256)); break;        // a byte flipped
        case 1: text.erase(at, next(40)); break;                        // bytes lost
        case 2: text.insert(at, text.substr(next(static_cast<unsigned>(text.size())), next(60))); break;
        case 3: text.resize(at); break;                                 // truncated
      }
    }
    WriteFile("fuzz.qxg", text);
    std::string before = Dump();
    Errors().clear();
    if (qd_read_metafile("fuzz.qxg", "/fuzz", "") == 0) {
      EXPECT_EQ(Dump(), before) << "round " << round;
    } else {
      qd_delete_segment("/fuzz");
    }
  }
  std::remove("good.qxg");
  std::remove("fuzz.qxg");
}

}  // namespace
