// The segment, geometry and text tools: polylines in pieces, areas with a solid
// face, the text size floor, the text angle of a direction, the alignment sent for
// rotated text, the font check's substitutes, the label setter and the
// numbered-segment opener. Every drawing-library request is recorded.
#include "graph/engine/tools/TextTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"

namespace text_tools_test {

class RecordedDrawing : public GraphDrawing {
 public:
  std::vector<std::string> calls;
  std::map<std::string, INT4> options;
  std::string face;
  // Ink lines: the window x of every point, one list per segment.
  std::vector<std::vector<double>> inks;
  INT4 userOption(std::string_view name) override {
    const auto it = options.find(std::string(name));
    return it == options.end() ? 0 : it->second;
  }
  void closeSegment() override { calls.push_back("close"); }
  void openSegment(std::string_view path) override {
    calls.push_back("open " + std::string(path));
    inks.emplace_back();
  }
  INT4 insertInk(double x, double, double) override {
    inks.back().push_back(x);
    return 7;
  }
  void restartInk() override { calls.push_back("restart"); }
  void bringToFrontByKey(INT4 key) override { calls.push_back("front " + std::to_string(key)); }
  INT4 insertPolygon(double, double, double) override {
    calls.push_back("polygon");
    return 9;
  }
  void appendToPolygon(INT4 key, double, double, double) override { calls.push_back("append " + std::to_string(key)); }
  void insertText(double, double, double, std::string_view text) override { calls.push_back("text " + std::string(text)); }
  void setColorByIndex(std::string_view kinds, INT4 index) override {
    calls.push_back(std::string(kinds) + " " + std::to_string(index));
  }
  void setVisibility(std::string_view v) override { calls.push_back(std::string(v)); }
  void setUserOption(std::string_view o) override { calls.push_back("option " + std::string(o)); }
  void setTextFont(std::string_view o) override { calls.push_back("font " + std::string(o)); }
  void setTextPath(double x, double y, double) override {
    char text[64];
    std::snprintf(text, sizeof text, "path %.6f %.6f", x, y);
    calls.push_back(text);
  }
  void setTextAlignment(std::string_view a) override { calls.push_back("align " + std::string(a)); }
  void textExtent(std::string_view text, double& width, double& height) override {
    // "X" is 2 by 2; any other text 10 by 4.
    width = text == "X" ? 2.0 : 10.0;
    height = text == "X" ? 2.0 : 4.0;
  }
  std::string facePattern() override { return face; }
};

// A square graph page, and the numbered children the library opens.
class Library : public GraphWindowLibrary {
 public:
  std::vector<std::string> numbered;
  INT4 kludges = 0;
  void aspectRatio(INT4& w, INT4& h) override { w = h = 600; }
  void nextNumberedSegment(std::string_view parent, std::string_view prefix) override {
    numbered.push_back(std::string(parent) + " " + std::string(prefix));
  }
  void solidFillKludge() override { ++kludges; }
};

class Fonts : public TrueTypeFonts {
 public:
  std::vector<std::string> names;
  INT4 mGetTrueTypePosition(std::string_view name) override {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<INT4>(i);
    return -1;
  }
  std::string mGetTrueTypeName(INT4 position) override {
    return position >= 0 && static_cast<size_t>(position) < names.size() ? names[static_cast<size_t>(position)] : "";
  }
};

class TextToolsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    drawingInstalled_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    libraryInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, library_);
    fontsInstalled_.emplace(mTrueTypeFonts, mSetTrueTypeFonts, fonts_);
  }
  void TearDown() override {
    fontsInstalled_.reset();
    libraryInstalled_.reset();
    drawingInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  // The requests recorded since the last call.
  std::vector<std::string> Calls() { return std::exchange(drawing_.calls, {}); }

  RecordedDrawing drawing_;
  Library library_;
  Fonts fonts_;
  std::optional<ServiceOverride<GraphDrawing>> drawingInstalled_;
  std::optional<ServiceOverride<GraphWindowLibrary>> libraryInstalled_;
  std::optional<ServiceOverride<TrueTypeFonts>> fontsInstalled_;
};

// The window x of figure x in the whole figure.
double WindowX(double x) { return (2.0 * x - 1.0) * 0.99995; }

TEST_F(TextToolsTest, PolylinesAreDrawnInPiecesThatShareTheirEnds) {
  struct Case {
    INT4 n;
    std::vector<std::pair<INT4, INT4>> pieces;  // first and last point, from 1
  };
  const Case cases[] = {
      {2000, {{1, 2000}}},
      {2001, {{1, 2001}, {2001, 2001}}},
      {4500, {{1, 2001}, {2001, 4001}, {4001, 4500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<double> x(static_cast<size_t>(c.n)), y(static_cast<size_t>(c.n), 0.5);
    for (INT4 i = 0; i < c.n; ++i) x[static_cast<size_t>(i)] = (i + 1) / 8192.0;
    drawing_.inks.clear();
    Calls();
    GPOLYLINE(c.n, x.data(), y.data());
    ASSERT_EQ(drawing_.inks.size(), c.pieces.size());
    for (size_t p = 0; p < c.pieces.size(); ++p) {
      const auto [first, last] = c.pieces[p];
      const std::vector<double>& ink = drawing_.inks[p];
      ASSERT_EQ(ink.size(), static_cast<size_t>(last - first + 1));
      EXPECT_DOUBLE_EQ(ink.front(), WindowX(first / 8192.0));
      EXPECT_DOUBLE_EQ(ink.back(), WindowX(last / 8192.0));
    }
    // Each piece in an unnamed segment of its own, its line ended and brought forward.
    std::vector<std::string> expected;
    for (size_t p = 0; p < c.pieces.size(); ++p) expected.insert(expected.end(), {"open  ", "restart", "front 7", "close"});
    EXPECT_EQ(Calls(), expected);
  }
  // Lines switched off draw nothing.
  mGraphOptions().lineAttr.currentLineType = 0;
  const double x[2] = {0, 1}, y[2] = {0, 1};
  GPOLYLINE(2, x, y);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(TextToolsTest, APolygonWithASolidFaceMarksTheDrawersSegment) {
  const double x[3] = {0.1, 0.5, 0.9}, y[3] = {0.1, 0.9, 0.1};
  struct Case {
    std::string face;
    INT4 ldFill;
    std::vector<std::string> after;  // requests after the polygon's segment closes
    INT4 kludges;
  };
  const Case cases[] = {
      {"solid", 1, {"option SolidFill =         1", "faces 1"}, 1},
      {"solid", 0, {"option SolidFill =         1"}, 1},
      {"##", 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    drawing_.face = c.face;
    drawing_.options["LDFill"] = c.ldFill;
    library_.kludges = 0;
    Calls();
    GPOLYINS(3, x, y);
    std::vector<std::string> expected = {"open  ", "polygon", "append 9", "append 9", "close"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(library_.kludges, c.kludges);
  }
  // No fill and no edge: GPOLYGON draws nothing; an edge alone draws.
  graphopt::FillAttrOptions& fill = mGraphOptions().fillAttr;
  fill.currentFillType = fill.currentEdgeType = 0;
  GPOLYGON(3, x, y);
  EXPECT_TRUE(Calls().empty());
  fill.currentEdgeType = 1;
  drawing_.face = "";
  GPOLYGON(3, x, y);
  EXPECT_EQ(Calls().size(), 5u);
}

TEST_F(TextToolsTest, TextSizeIsRaisedToTheFloorAndWrittenBack) {
  // A square page and the whole figure: the text unit is 1.
  struct Case {
    double size, written;
    const char* sent;  // nothing when the drawing size is the one in force
  };
  const Case cases[] = {
      {0.005, 0.01, "font size =    0.01000 sru"},
      {0.0, 0.01, nullptr},
      {0.25, 0.25, "font size =    0.25000 sru"},
      {0.25, 0.25, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    double size = c.size;
    GSETTSIZE(size);
    EXPECT_DOUBLE_EQ(size, c.written);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(calls, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
  }
}

TEST_F(TextToolsTest, TextAngleOfADirectionPair) {
  // GSETTANGLE (a, b) is atan2(-a, b); a direction (dx, dy) reaches it as (-dy, dx).
  struct Case {
    double a, b, degrees;
  };
  const Case cases[] = {
      {-1, 0, 90}, {0, 1, 0}, {0, 0, 0}, {1, 0, -90}, {-1, 1, 45}, {0.5, -0.8660254037844386, -150},
      {-0.0087, 1, 0},  // 0.498 degrees
      {-0.0088, 1, 1},  // 0.504 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    GSETTANGLE(c.a, c.b);
    EXPECT_EQ(mTextState().angle, c.degrees);
  }
  mSetTextDirection(0, 1);  // the y label's direction
  EXPECT_EQ(mTextState().angle, 90);
  mSetTextDirection(-1, 0);
  EXPECT_EQ(mTextState().angle, 180);
  // The text path follows a change only.
  mTextState().angle = 0;
  Calls();
  GSETTANGLE(-1, 0);
  GSETTANGLE(-1, 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{"path 0.000000 1.000000"});
}

TEST_F(TextToolsTest, AlignmentSentForRotatedText) {
  struct Case {
    double dx, dy;  // the text direction
    INT4 h, v;      // the alignment asked for
    const char* sent;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {1, 0, -1, 0, "<*"},  {0, 1, -1, 0, "*v"},   {0, 1, 1, -1, ">^"},  {r, r, -1, 0, "<v"},
      {r, r, 1, 0, ">^"},   {r, r, 0, 1, "**"},    {-r, r, -1, 1, ">v"}, {-r, r, 2, 0, "<^"},
      {-1, 0, -1, 0, ">*"}, {-1, 0, 2, -2, "<^"},  {-r, -r, -1, 0, ">^"}, {-r, -r, 1, 0, "<v"},
      {0, -1, -1, 0, "*^"}, {0, -1, 1, 2, ">v"},   {r, -r, -1, 0, "<^"}, {r, -r, 1, 0, ">v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.h << "," << c.v);
    mMarkAttributeCachesUnset();
    mSetTextDirection(c.dx, c.dy);
    GSETTFONT(c.h, c.v);
    Calls();
    GTEXTALIGNQ();
    EXPECT_EQ(Calls(), std::vector<std::string>{std::string("align ") + c.sent});
    GTEXTALIGN();  // the alignment in force is not sent again
    EXPECT_TRUE(Calls().empty());
  }
  // -180 degrees counts as 180.
  mMarkAttributeCachesUnset();
  GSETTANGLE(0.0, -1.0);
  EXPECT_EQ(mTextState().angle, -180);
  GSETTFONT(-1, 0);
  Calls();
  GTEXTALIGN();
  EXPECT_EQ(Calls(), std::vector<std::string>{"align >*"});
}

TEST_F(TextToolsTest, FontCheckGivesMissingFontsAnInstalledNumber) {
  struct Case {
    std::vector<std::string> installed;
    std::vector<INT4> numbers;  // Times New Roman, Arial, Courier New, Symbol, Wingdings
  };
  const Case cases[] = {
      {{"Arial", "Courier New", "Symbol", "Times New Roman", "Wingdings"}, {1, 2, 3, 4, 5}},
      {{"Times New Roman", "Courier New"}, {1, 1, 3, 1, 1}},  // no Arial: Times New Roman's
      {{"Courier New", "Wingdings"}, {3, 3, 3, 3, 5}},        // Courier New's when Times is missing too
      {{"Arial"}, {2, 2, 2, 2, 2}},
      {{"Arial", "Symbol"}, {2, 2, 2, 4, 4}},  // Wingdings takes Symbol's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed.size());
    fonts_.names = c.installed;
    EXPECT_EQ(GFONTINIT(), 1);
    EXPECT_EQ(std::vector<INT4>(mTextState().fontNumber, mTextState().fontNumber + 5), c.numbers);
  }
  // Without Arial, font 2 is drawn in Times New Roman.
  fonts_.names = {"Times New Roman", "Courier New"};
  GFONTINIT();
  Calls();
  GSETTFACE(2, 0);
  GSETTFACE(2, 0);
  GSETTFACE(7, 0);  // installed font 7 - 6
  GSETTFACE(9, 0);  // past the table: Arial
  EXPECT_EQ(Calls(), (std::vector<std::string>{"font name = Times New Roman-GDI-VECTOR",
                                               "font name = Courier New-GDI-VECTOR", "font name = Arial-GDI-VECTOR"}));
  EXPECT_TRUE(mSessionTranscript().empty());
}

TEST_F(TextToolsTest, FontCheckWithoutAnyTextFontIsAnError) {
  fonts_.names = {"Symbol", "Wingdings"};
  mTextState().fontNumber[1] = 2;
  EXPECT_EQ(GFONTINIT(), 0);
  EXPECT_EQ(mSessionTranscript(), (std::vector<std::string>{"* ERROR * Install at least one of the TrueType fonts",
                                                            "        * Arial, Courier New, or Times New Roman."}));
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(std::vector<INT4>(mTextState().fontNumber, mTextState().fontNumber + 5),
            (std::vector<INT4>{1, 2, 3, 4, 5}));
}

TEST_F(TextToolsTest, LabelAttributesOfAGroup) {
  fonts_.names = {"Arial", "Courier New", "Symbol", "Times New Roman", "Wingdings"};
  GFONTINIT();
  graphopt::GraphOptionState& s = mGraphOptions();
  graphopt::LabelOptions& o = s.label;
  std::vector<double> W(40, 0.0);
  // Fonts 3, 0 and 99999999 (beyond the highest); colours 4 and 20; size 2.
  W[11] = 3, W[12] = 0, W[13] = 99999999;
  W[21] = 4, W[22] = 20;
  W[31] = 2;
  o.font = {3, 10};
  o.colour = {2, 20};
  o.size = {1, 30};
  o.angle[0] = 0, o.angle[1] = 1;  // upwards
  o.precision = 5;
  Calls();
  // Group 1: font 3 (64), the precision (128), colour 4 (1024), size 2 x the factor.
  EXPECT_EQ(GLABELATTR(1, 1, W.data()), 64 + 128 + 1024);
  EXPECT_EQ(o.currentFont, 3);
  EXPECT_DOUBLE_EQ(s.tick.currentLabelSize, 2 * 0.04117500260174278);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"font name = Courier New-GDI-VECTOR", "text 4",
                                               "font size =    0.08235 sru", "path 0.000000 1.000000"}));
  // The default placement (-1, 0) at 90 degrees is sent as "*v" before the text.
  GTEXTAT(0.5, 0.5, "A");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"align *v", "open  ", "text A", "close"}));
  // Group 2: font 0 switches the labels off; their text is not drawn.
  EXPECT_EQ(GLABELATTR(2, 1, W.data()), 0);
  EXPECT_EQ(o.currentFont, 0);
  Calls();
  GTEXTAT(0.5, 0.5, "A");
  EXPECT_TRUE(Calls().empty());
  // Group 3: a font beyond the highest takes the default; the colours cycle.
  o.precision = s.defaults.labelPrecision;
  EXPECT_EQ(GLABELATTR(3, 1, W.data()), 1024);
  EXPECT_EQ(o.currentFont, s.defaults.labelFont);
  // Mode 0: every listed attribute its default.
  EXPECT_EQ(GLABELATTR(1, 0, W.data()), 1024);
  EXPECT_DOUBLE_EQ(s.tick.currentLabelSize, 0.04117500260174278);
}

TEST_F(TextToolsTest, TextExtentAndHeightInTheCurrentView) {
  // Text 10 by 4 and "X" 2 by 2 in a view of half the figure's width and a quarter
  // of its height.
  mCurrentView().xl = 0.25, mCurrentView().xr = 0.75;
  mCurrentView().yb = 0.5, mCurrentView().yt = 0.75;
  double widths[2], heights[2], width = 0, negated = 0;
  GTEXTEXT("AB", widths, heights, width, negated);
  EXPECT_DOUBLE_EQ(width, (10 - 1) * 0.5);
  EXPECT_DOUBLE_EQ(heights[1], (4 - 0.5) * 0.25);
  EXPECT_EQ(widths[0], 0.0);
  EXPECT_DOUBLE_EQ(widths[1], width);
  EXPECT_DOUBLE_EQ(negated, -heights[1]);
  double height = 0;
  GTEXTHGT(height);
  EXPECT_DOUBLE_EQ(height, 0.875);
}

TEST_F(TextToolsTest, SegmentsAndStylesMarkTheCachesUnset) {
  GSETLCOLOR(3);
  GSETTCOLOR(3);
  GSETTCOLOR(3);  // the colour in force reaches the library once
  EXPECT_EQ(Calls(), (std::vector<std::string>{"lines, edges, face contrast 3", "text 3"}));
  GOPENNUM("?Picture/Figure1", "Text");
  GSETLCOLOR(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open ?Picture/Figure1", "close", "lines, edges, face contrast 3"}));
  EXPECT_EQ(library_.numbered, std::vector<std::string>{"?Picture/Figure1 Text"});
  mTextState().angle = 45;
  GOPENSEG("Data");
  EXPECT_EQ(mTextState().angle, 0);
  GSETLCOLOR(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open Data", "lines, edges, face contrast 3"}));
  // A style applied afresh reaches the library even with its values in force.
  GDEFTSTYLE(2, 3, 0, 1.0, 0.0, 5);
  GSETTCOLOR(5);
  Calls();
  GTEXTATTR(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"text 5", "font name = Courier New-GDI-VECTOR"}));
  drawing_.options["LDFill"] = 1;
  EXPECT_EQ(GGETUOPT("LDFill"), 1);
}

}  // namespace text_tools_test
