// What the frame and tick tests share: a drawing that keeps the polylines and
// texts with the path of the segment they were drawn in (points turned back into
// figure units, the view being the whole figure), a graph window library that
// opens numbered segments in that drawing, and a panel of two columns with its
// scales.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/PanelScale.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/ParsedCommand.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace frametest {

struct Point {
  double x, y;
};
struct Polyline {
  std::string path;  // the named segments open, joined by "/"
  std::vector<Point> points;
};
struct Text {
  std::string path;
  Point at;
  std::string text;
  double angle;  // the text angle of the tools when it was drawn (degrees)
};

// Figure units of a window coordinate of the whole-figure view.
inline double Figure(double u) { return (u / 0.99995 + 1.0) / 2.0; }

class FrameDrawing : public GraphDrawing {
 public:
  std::vector<std::string> open;
  std::vector<Polyline> lines;
  std::vector<Text> texts;
  std::map<std::string, INT4> numbered;  // the last number of each numbered parent
  std::vector<Point> ink;
  // Every character 0.01 wide and every text 0.02 high, in window units.
  double charWidth = 0.01, textHeight = 0.02;

  std::string Path() const {
    std::string path;
    for (const std::string& s : open) {
      if (s == " ") continue;
      if (!path.empty()) path += "/";
      path += s;
    }
    return path;
  }
  void openSegment(std::string_view path) override { open.emplace_back(path); }
  void closeSegment() override {
    if (!open.empty()) open.pop_back();
  }
  INT4 openSegmentCount() override { return static_cast<INT4>(open.size()); }
  INT4 insertInk(double x, double y, double) override {
    ink.push_back({Figure(x), Figure(y)});
    return 1;
  }
  void restartInk() override {
    lines.push_back({Path(), ink});
    ink.clear();
  }
  void insertText(double x, double y, double, std::string_view text) override {
    texts.push_back({Path(), {Figure(x), Figure(y)}, std::string(text), mTextState().angle});
  }
  void textExtent(std::string_view text, double& width, double& height) override {
    width = charWidth * static_cast<double>(text.size());
    height = textHeight;
  }
  // The polylines and texts drawn in segments whose path ends with the suffix.
  std::vector<Polyline> LinesIn(std::string_view suffix) const { return Within(lines, suffix); }
  std::vector<Text> TextsIn(std::string_view suffix) const { return Within(texts, suffix); }

 private:
  template <typename T>
  static std::vector<T> Within(const std::vector<T>& all, std::string_view suffix) {
    std::vector<T> found;
    for (const T& item : all)
      if (std::string_view(item.path).ends_with(suffix)) found.push_back(item);
    return found;
  }
};

// Opens "parent/PrefixN" with N one more than the last of that parent.
class NumberingLibrary : public GraphWindowLibrary {
 public:
  explicit NumberingLibrary(FrameDrawing& d) : drawing_(d) {}
  void nextNumberedSegment(std::string_view parent, std::string_view prefix) override {
    const INT4 n = ++drawing_.numbered[std::string(parent)];
    drawing_.openSegment(std::string(parent) + "/" + std::string(prefix) + std::to_string(n));
  }
  void aspectRatio(INT4& width, INT4& height) override { width = height = 1; }
  // The view setter opens the windowed parent and closes it again.
  INT4 openWindowedParent() override {
    drawing_.openSegment("(windowed parent)");
    return 1;
  }

 private:
  FrameDrawing& drawing_;
};

class FrameTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    grtest::PlotCommand();
    Command("PLOT");
    drawingInstalled_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    libraryInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, library_);
  }
  void TearDown() override {
    libraryInstalled_.reset();
    drawingInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  static WorkArea& W() { return mWorkArea(); }
  static void Command(const char* word) {
    auto& main = mParsedCommand().MainCommandWord;
    for (size_t i = 0; i < main.size(); ++i) main[i] = word[i];
  }
  static void Name(INT4 c, std::string name) {
    mFSetRCName(VT_COL, c, 0, FSTRING{name.data(), static_cast<INT4>(name.size())}, 0,
                static_cast<INT4>(name.size()), 3);
  }
  // The request of the items with one panel of x column cx (role rx) and y column
  // cy, and the panel's scales.
  static void Graph(const std::vector<grtest::Item>& items, INT4 cx, INT4 cy, INT4 rx = 0) {
    grtest::WriteRequest(items, 1, W());
    const INT4 q = mGraphCore().firstPanel;
    const INT4 columns[2] = {cx, cy}, roles[2] = {rx, 0};
    for (INT4 a = 0; a < 2; ++a) {
      const INT4 c = columns[a];
      W().SetWord(q + 4 + 5 * a, c);
      W().SetWord(q + 5 + 5 * a, roles[a]);
      W().SetWord(q + 7 + 5 * a, c > 0 ? mGetRCRowCt(VT_COL, c) : 0);
      W().SetWord(q + 8 + 5 * a, c > 0 ? mGetRCAddress(VT_COL, c) : 0);
    }
    GPANSCALE(W());
  }
  // A value block (count word, then the values); its index.
  static INT4 Block(const std::vector<double>& values) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(values.size()) + 1, kWorkDoubles, b, W());
    W().SetWord(b, static_cast<double>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) W().SetWord(b + 1 + static_cast<INT4>(i), values[i]);
    return b;
  }
  // The recorded major (or minor) tick coordinates of an axis side.
  static std::vector<double> Ticks(INT4 axis, INT4 side, bool minor = false) {
    const graphopt::TickRecord& r = mGraphOptions().frame.side[axis - 1][side - 1];
    const INT4 start = minor ? r.minorStart : r.majorStart, count = minor ? r.minorCount : r.majorCount;
    std::vector<double> f;
    for (INT4 i = 1; start > 0 && i <= count; ++i) f.push_back(W().Word(start + i));
    return f;
  }

  FrameDrawing drawing_;
  NumberingLibrary library_{drawing_};
  std::optional<ServiceOverride<GraphDrawing>> drawingInstalled_;
  std::optional<ServiceOverride<GraphWindowLibrary>> libraryInstalled_;
};

// The data region (0.2 to 0.8) less its margins (0.01) in single precision, and a
// value's place on it for an axis scaled from lo to hi.
inline constexpr double kStart = static_cast<double>(0.2f) + static_cast<double>(0.01f);
inline constexpr double kEnd = static_cast<double>(0.8f) - static_cast<double>(0.01f);
inline double At(double v, double lo, double hi) { return kStart + (v - lo) * (kEnd - kStart) / (hi - lo); }
// The x axis that the scale gives data from 1 to 3.
inline constexpr double kX1 = 0.9400000013411045, kX2 = 3.0599999986588955;

}  // namespace frametest
