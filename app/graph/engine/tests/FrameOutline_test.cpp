// The frame drawn for real: the graph window library qvxgraf.dll makes the window
// in a test MDI frame on the X display, the drawing library keeps the segment
// tree, and the tree of the figure's "Object/Frame" is written as an outline (one
// line per segment, polyline or text, points in window units) and compared with an
// outline written by hand. The request is composed by the programmatic writers
// (a GRID item on y, a REFERENCE item on x with its label) over one panel of
// "Height" (1, 2, 3) against "Weight" (2, 8, 5).
//
// The scales (panel_scale_reference.py, see TickDrawing_test.cpp): x 0.94 to 3.06
// with ticks 1, 2, 3; y 1.82 to 8.18 with ticks 2 to 8; both mapped onto the data
// region 0.2 to 0.8 less its margins 0.01. A figure coordinate f is the window
// coordinate (2f - 1) x 0.99995. Positions that follow measured text extents are
// written "*".
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "compute/WindowSideState.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphRequest.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tests/graph_window_host_test_support.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "interp/InterpreterAccess.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {

using Lines = std::vector<std::string>;

using grhost::Fonts;

// The parts one after another (appending, which the compiler's overlap check
// does not misread as the operator + does).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view part : parts) s.append(part);
  return s;
}

std::string Point(float x, float y) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.5f, %.5f)", x, y);
  return text;
}

// The segments below the open one, their polylines and texts, depth first.
void Outline(qd_key key, const std::string& name, INT4 depth, Lines& out) {
  qd_open_segment_by_key(key);
  const std::string indent(static_cast<size_t>(2 * depth), ' ');
  out.push_back(Cat({indent, name}));
  struct Content {
    std::string kind;
    qd_key key;
  };
  std::vector<Content> contents;
  qd_begin_contents_search(".", "segments, polylines, text");
  char kind[64];
  qd_key item = 0;
  while (qd_find_contents(kind, sizeof kind, &item)) contents.push_back({kind, item});
  qd_end_contents_search();
  for (const Content& c : contents) {
    if (c.kind == "segment") {
      char path[512] = {};
      qd_show_segment(c.key, path, sizeof path);
      std::string child = path;
      child = child.substr(child.rfind('/') + 1);
      Outline(c.key, child.empty() || child[0] == '@' ? "(unnamed)" : child, depth + 1, out);
    } else if (c.kind == "polyline") {
      int count = 0;
      float points[3 * 16] = {};
      qd_show_polyline(c.key, &count, points);
      std::string line = Cat({indent, "  polyline"});
      for (int i = 0; i < count && i < 16; ++i) line = Cat({line, " ", Point(points[3 * i], points[3 * i + 1])});
      out.push_back(line);
    } else if (c.kind == "text") {
      float x = 0, y = 0, z = 0;
      char text[256] = {};
      qd_show_text(c.key, &x, &y, &z, text, sizeof text);
      out.push_back(Cat({indent, "  text ", Point(x, y), " \"", text, "\""}));
    }
  }
  qd_close_segment();
}

// Whether an outline line matches the expected one: the same words, numbers within
// 2e-5 (the drawing library keeps single precision), "*" matching any number.
bool Matches(const std::string& got, const std::string& want) {
  auto words = [](std::string s) {
    for (char& ch : s)
      if (ch == '(' || ch == ')' || ch == ',') ch = ' ';
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
  };
  const auto g = words(got), w = words(want);
  if (g.size() != w.size() || got.find_first_not_of(' ') != want.find_first_not_of(' ')) return false;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i] == w[i] || w[i] == "*") continue;
    char* end1 = nullptr;
    char* end2 = nullptr;
    const double a = std::strtod(g[i].c_str(), &end1), b = std::strtod(w[i].c_str(), &end2);
    if (*end1 != '\0' || *end2 != '\0' || std::fabs(a - b) > 2e-5) return false;
  }
  return true;
}

class FrameOutlineTest : public worktest::WorkAreaTest {
 protected:
  static void SetUpTestSuite() { grhost::StartHost(); }
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();  // the program's installations: the drawing bridge too
    fontsInstalled_.emplace(mTrueTypeFonts, mSetTrueTypeFonts, fonts_);
    grtest::PlotCommand();
  }
  void TearDown() override {
    fontsInstalled_.reset();
    mSetGraphDrawing(nullptr);
    worktest::WorkAreaTest::TearDown();
  }
  static void Column(INT4 c, const std::string& name, const std::vector<double>& values) {
    MakeColumn(c, values);
    std::string n = name;
    mFSetRCName(VT_COL, c, 0, FSTRING{n.data(), static_cast<INT4>(n.size())}, 0, static_cast<INT4>(n.size()), 3);
  }
  // The outline of the frame of the figure last drawn.
  static Lines FrameOutline() {
    Lines out;
    const qd_key frame = qd_open_segment("?Picture/Figure1/Object/Frame");
    qd_close_segment();
    Outline(frame, "frame", 0, out);
    return out;
  }

  Fonts fonts_;
  std::optional<ServiceOverride<TrueTypeFonts>> fontsInstalled_;
};

// A figure coordinate as a window coordinate.
std::string W(double f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", (2.0 * f - 1.0) * 0.99995);
  return text;
}
std::string P(double x, double y) { return Cat({"(", W(x), ", ", W(y), ")"}); }

TEST_F(FrameOutlineTest, DefaultFrameWithGridAndReference) {
  Column(1, "Height", {1, 2, 3});
  Column(2, "Weight", {2, 8, 5});
  WorkArea& work = mWorkArea();
  CAOPEN(0, work);
  INT4 p = 0, q = 0;
  CASTART(p, work);
  CAITEM30(p, 2, work);
  const double target = 2.5;
  CAITEM32(p, 1, 1, &target, work);
  CALABEL(p, "Target<", work);
  CAPANEL(q, 1, 2, mGetRCAddress(VT_COL, 1), mGetRCAddress(VT_COL, 2), 3, 0, 0, work);
  GBEGIN(work);
  GFRAMEDR(work);
  const Lines got = FrameOutline();
  GFINISH(work);
  ASSERT_EQ(mErrorState().IERROR, 0);
  CACLOSE(work);

  const double lo = static_cast<double>(0.2f), hi = static_cast<double>(0.8f);
  const double start = lo + static_cast<double>(0.01f), end = hi - static_cast<double>(0.01f);
  auto x = [&](double v) { return start + (v - 0.9400000013411045) * (end - start) / (3.0599999986588955 - 0.9400000013411045); };
  auto y = [&](double v) { return start + (v - 1.8200000040233135) * (end - start) / (8.179999995976686 - 1.8200000040233135); };
  const double tick = static_cast<double>(0.02f), gap = static_cast<double>(0.015f);
  Lines want = {"frame", "  tick", "    set1", "      major"};
  for (double v : {1, 2, 3}) want.insert(want.end(), {"        (unnamed)", Cat({"          polyline ", P(x(v), lo - tick), " ", P(x(v), lo)})});
  for (const char* v : {"1", "2", "3"}) {
    const double at = x(std::atof(v));
    want.insert(want.end(), {"      (unnamed)", Cat({"        text ", P(at, lo - tick - gap), " \"", v, "\""})});
  }
  want.insert(want.end(), {"    set2", "      major"});
  for (INT4 v = 2; v <= 8; ++v)
    want.insert(want.end(), {"        (unnamed)", Cat({"          polyline ", P(lo - tick, y(v)), " ", P(lo, y(v))})});
  for (INT4 v = 2; v <= 8; ++v) {
    want.insert(want.end(), {"      (unnamed)", Cat({"        text ", P(lo - tick - gap, y(v)), " \"", std::to_string(v), "\""})});
  }
  // Grid lines of y across the data region at its major ticks.
  want.insert(want.end(), {"  grid", "    set1", "      major"});
  for (INT4 v = 2; v <= 8; ++v)
    want.insert(want.end(), {"        (unnamed)", Cat({"          polyline ", P(lo, y(v)), " ", P(hi, y(v))})});
  // The reference line at 2.5 across the data region, its label above the top
  // edge by the (default) tick length and the tick-label gap.
  want.insert(want.end(), {"  reference", "    set1", "      (unnamed)",
                           Cat({"        polyline ", P(x(2.5), lo), " ", P(x(2.5), hi)}), "      (unnamed)",
                           Cat({"        text ", P(x(2.5), hi + tick + gap), " \"Target\""})});
  // The axes along the inner area, with their labels from the column names.
  want.insert(want.end(), {"  axis", "    set1", "      (unnamed)", Cat({"        polyline ", P(start, lo), " ", P(end, lo)}),
                           "      (unnamed)", Cat({"        text (", W((lo + hi) / 2), ", *) \"Height\""}), "    set2",
                           "      (unnamed)", Cat({"        polyline ", P(lo, start), " ", P(lo, end)}), "      (unnamed)",
                           Cat({"        text (*, ", W((lo + hi) / 2), ") \"Weight\""})});
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Matches(got[i], want[i])) << got[i] << "\n" << want[i];
}

}  // namespace
