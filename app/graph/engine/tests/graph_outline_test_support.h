// The graph outline tests' fixture: the graph window library qvxgraf.dll makes the
// window in the test host's MDI frame on the X display (see
// graph_window_host_test_support.h), the drawing library keeps the
// segment tree, and the tree under "?Picture" is written as an outline (one line per
// segment: its name, its own user options in braces, heuristics, rendering options
// and window, and its polygons with their points in window units; with the
// geometry asked for also its user value, its markers and its texts). The drawing
// library keeps user options with their names in lower case and their blanks
// collapsed, "name=value" joined by commas; other options the same with their
// values in lower case too, and the items of an option's list merged.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WindowSideState.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tests/graph_window_host_test_support.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "qvxservice.h"

namespace outlinetest {

using Lines = std::vector<std::string>;

using grhost::Fonts;

// The panel's scales from 0 to xMax and from 0 to yMax, its region from 0.2 to 0.8 of
// the page each way.
inline void SetPanelScales(double xMax, double yMax) {
  PanelScales& p = mPanelScales();
  p.scaleMin[0] = 0.0, p.scaleMax[0] = xMax;
  p.scaleMin[1] = 0.0, p.scaleMax[1] = yMax;
  p.regionStart[0] = p.regionStart[1] = 0.2;
  p.regionEnd[0] = p.regionEnd[1] = 0.8;
}

// An item's X and Y data written into the work area and handed to the item loader,
// as a command hands it the columns it read.
inline void LoadItemXY(const std::vector<double>& x, const std::vector<double>& y, WorkArea& W) {
  INT4 xs = 0, ys = 0;
  WRKGET(static_cast<INT4>(x.size()), kWorkDoubles, xs, W);
  WRKGET(static_cast<INT4>(y.size()), kWorkDoubles, ys, W);
  for (size_t i = 0; i < x.size(); ++i) W.SetWord(xs + 1 + static_cast<INT4>(i), x[i]);
  for (size_t i = 0; i < y.size(); ++i) W.SetWord(ys + 1 + static_cast<INT4>(i), y[i]);
  ItemLoaderContext& context = mItemLoaderContext();
  context.xData = xs, context.yData = ys;
  context.xRows = static_cast<INT4>(x.size());
  context.yRows = static_cast<INT4>(y.size());
}

inline std::string Last(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The outline of the open segment and everything below it.
inline void Outline(qd_key key, const std::string& name, INT4 depth, Lines& out, bool geometry = false) {
  qd_open_segment_by_key(key);
  std::string line(static_cast<size_t>(2 * depth), ' ');
  line += name;
  char text[1024] = {};
  if (qd_show_existence("user options") > 0) {
    qd_show_user_options(text, sizeof text);
    line += std::string(" {") + text + "}";
  }
  if (geometry && qd_show_existence("user value") > 0) line += " value " + std::to_string(qd_show_user_value());

  for (const char* kind : {"heuristics", "rendering options"}) {
    if (qd_show_existence(kind) == 0) continue;
    kind == std::string("heuristics") ? qd_show_heuristics(text, sizeof text) : qd_show_rendering_options(text, sizeof text);
    line += std::string(" ") + kind + " " + text;
  }
  if (qd_show_existence("window") > 0) {
    float w[4] = {};
    qd_show_window(&w[0], &w[1], &w[2], &w[3]);
    char window[96];
    std::snprintf(window, sizeof window, " window %g %g %g %g", w[0], w[1], w[2], w[3]);
    line += window;
  }
  out.push_back(line);
  struct Content {
    std::string kind;
    qd_key key;
  };
  std::vector<Content> contents;
  qd_begin_contents_search(".", geometry ? "polygons, segments, markers, text" : "polygons, segments");
  char kind[64];
  qd_key item = 0;
  while (qd_find_contents(kind, sizeof kind, &item)) contents.push_back({kind, item});
  qd_end_contents_search();
  for (const Content& c : contents) {
    if (c.kind == "segment") {
      char path[512] = {};
      qd_show_segment(c.key, path, sizeof path);
      std::string child = Last(path);
      Outline(c.key, child.empty() || child[0] == '@' ? "(unnamed)" : child, depth + 1, out, geometry);
      continue;
    }
    std::string item(static_cast<size_t>(2 * depth + 2), ' ');
    float x = 0.0F, y = 0.0F, z = 0.0F;
    char point[64];
    if (c.kind == "marker") {
      qd_show_marker(c.key, &x, &y, &z);
      std::snprintf(point, sizeof point, "marker (%.5f, %.5f)", x, y);
      out.push_back(item + point);
      continue;
    }
    if (c.kind == "text") {
      char characters[256] = {};
      qd_show_text(c.key, &x, &y, &z, characters, sizeof characters);
      std::snprintf(point, sizeof point, "text (%.5f, %.5f) ", x, y);
      out.push_back(item + point + "\"" + characters + "\"");
      continue;
    }
    int count = 0;
    float points[3 * 16] = {};
    qd_show_polygon(c.key, &count, points);
    std::string polygon(static_cast<size_t>(2 * depth + 2), ' ');
    polygon += "polygon";
    for (int i = 0; i < count && i < 16; ++i) {
      char point[48];
      std::snprintf(point, sizeof point, " (%.5f, %.5f)", points[3 * i], points[3 * i + 1]);
      polygon += point;
    }
    out.push_back(polygon);
  }
  qd_close_segment();
}

class GraphOutlineTest : public worktest::WorkAreaTest {
 protected:
  static void SetUpTestSuite() { grhost::StartHost(); }
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();  // the program's installations: the drawing bridge too
    fontsInstalled_.emplace(mTrueTypeFonts, mSetTrueTypeFonts, fonts_);
    grtest::PlotCommand();
  }
  void TearDown() override {
    grhost::CloseGraphWindows();
    fontsInstalled_.reset();
    mSetGraphDrawing(nullptr);
    worktest::WorkAreaTest::TearDown();
  }
  // The outline of the picture of the graph window last made.
  static Lines PictureOutline(bool geometry = false) {
    Lines out;
    const qd_key picture = qd_open_segment("?Picture");
    qd_close_segment();
    Outline(picture, "?Picture", 0, out, geometry);
    return out;
  }
  // The five-point polygons under the picture's data segment, in order, each as its
  // left, right, bottom and top (its first and second points' X, its first and third
  // points' Y): the boxes and bars of a drawing.
  static std::vector<std::array<double, 4>> DataRectangles() {
    std::vector<std::array<double, 4>> rectangles;
    bool data = false;
    for (const std::string& line : PictureOutline()) {
      data = data || line.rfind("      data {", 0) == 0;
      double x[5], y[5];
      if (!data || std::sscanf(line.c_str(), " polygon (%lf, %lf) (%lf, %lf) (%lf, %lf) (%lf, %lf) (%lf, %lf)", &x[0],
                               &y[0], &x[1], &y[1], &x[2], &y[2], &x[3], &y[3], &x[4], &y[4]) != 10)
        continue;
      rectangles.push_back({x[0], x[1], y[0], y[2]});
    }
    return rectangles;
  }
  static INT4 OpenSegments() {
    qd_begin_open_segment_search();
    const INT4 n = qd_show_open_segment_count();
    qd_end_open_segment_search();
    return n;
  }

  Fonts fonts_;
  std::optional<ServiceOverride<TrueTypeFonts>> fontsInstalled_;
};

}  // namespace outlinetest
