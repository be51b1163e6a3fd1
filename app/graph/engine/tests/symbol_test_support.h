// What the symbol and legend tests share: a drawing that keeps, besides every
// request, each marker and text with the path of the segment it went into, the
// marker symbol and colour in force there and the point segment's user value; a
// graph window library that numbers children per parent and prefix; and a panel
// of worksheet columns with its scales (X 0 to 40 and Y 0 to 4 on the data region
// 0.2 to 0.8 both ways).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/VariableAccess.h"
#include "interp/tests/group_test_support.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace symtest {

// The factor that keeps a view's edge points just inside its window.
inline constexpr double kEdge = 0.99995;

struct Mark {
  std::string where;
  double u, v, w;
  std::string symbol;
  INT4 colour;
  INT4 value;
  std::string text;  // a text's characters; empty for a marker
};

class SymbolDrawing : public grtest::RecordedDrawing {
 public:
  std::vector<Mark> marks;
  std::vector<std::string> options;  // "path: option"
  std::vector<std::string> measured;
  std::map<std::string, INT4> userOptions;  // what userOption answers
  double textWidth = 0.0;
  double textHeight = 0.0;  // the height of every text measured
  std::vector<std::vector<std::pair<double, double>>> polylines;  // the ink drawn, piece by piece
  std::vector<std::vector<std::pair<double, double>>> polygons;

  // The open segments as a path; an entry opened by key stands for its whole path.
  std::string Path() const {
    std::string path;
    for (const std::string& e : open) {
      if (e == "windowed parent" || e == ".") continue;
      if (!e.empty() && e[0] == '@') {
        path = e.substr(1);
        continue;
      }
      if (!e.empty() && e[0] == '?') {
        path = e;
        continue;
      }
      path += (path.empty() ? "" : "/") + (e == " " ? std::string("()") : e);
    }
    return path;
  }
  void openSegment(std::string_view path) override {
    grtest::RecordedDrawing::openSegment(path);
    levels_.emplace_back();
  }
  void closeSegment() override {
    grtest::RecordedDrawing::closeSegment();
    if (!levels_.empty()) levels_.pop_back();
  }
  INT4 openSegmentKey(std::string_view path) override {
    openSegment(path);
    keys_.push_back(Path());
    return static_cast<INT4>(keys_.size());
  }
  void openSegmentByKey(INT4 key) override {
    grtest::RecordedDrawing::openSegment("@" + keys_.at(static_cast<size_t>(key - 1)));
    levels_.emplace_back();
  }
  void setUserValue(INT4 value) override { Top().value = value; }
  void setMarkerSymbol(std::string_view symbol) override { Top().symbol = std::string(symbol); }
  void setColorByIndex(std::string_view kinds, INT4 index) override {
    if (kinds.find("marker") != std::string_view::npos) Top().colour = index;
  }
  void setUserOption(std::string_view o) override { options.push_back(Path() + ": " + std::string(o)); }
  INT4 userOption(std::string_view name) override {
    const auto it = userOptions.find(std::string(name));
    return it == userOptions.end() ? 0 : it->second;
  }
  void insertMarker(double u, double v, double w) override { marks.push_back(Here(u, v, w, "")); }
  void insertText(double u, double v, double w, std::string_view text) override {
    marks.push_back(Here(u, v, w, std::string(text)));
  }
  void textExtent(std::string_view text, double& width, double& height) override {
    measured.emplace_back(text);
    width = textWidth * static_cast<double>(text.size());
    height = textHeight;
  }
  INT4 insertInk(double u, double v, double) override {
    if (!inking_) polylines.emplace_back();
    inking_ = true;
    polylines.back().emplace_back(u, v);
    return 1;
  }
  void restartInk() override { inking_ = false; }
  INT4 insertPolygon(double u, double v, double w) override {
    polygons.push_back({{u, v}});
    return grtest::RecordedDrawing::insertPolygon(u, v, w);
  }
  void appendToPolygon(INT4 key, double u, double v, double w) override {
    polygons.back().emplace_back(u, v);
    grtest::RecordedDrawing::appendToPolygon(key, u, v, w);
  }
  std::vector<Mark> MarksUnder(const std::string& prefix) const {
    std::vector<Mark> found;
    for (const Mark& m : marks)
      if (m.where.compare(0, prefix.size(), prefix) == 0) found.push_back(m);
    return found;
  }

 private:
  struct Level {
    std::string symbol;
    INT4 colour = -1;
    INT4 value = -1;
  };
  Level& Top() {
    if (levels_.empty()) levels_.emplace_back();
    return levels_.back();
  }
  Mark Here(double u, double v, double w, std::string text) const {
    Mark m{Path(), u, v, w, "", -1, -1, std::move(text)};
    for (const Level& l : levels_) {
      if (!l.symbol.empty()) m.symbol = l.symbol;
      if (l.colour >= 0) m.colour = l.colour;
    }
    if (!levels_.empty()) m.value = levels_.back().value;
    return m;
  }
  std::vector<Level> levels_;
  std::vector<std::string> keys_;
  bool inking_ = false;
};

// Numbers the children of each parent and prefix from 1, leaving the child open.
class NumberingLibrary : public GraphWindowLibrary {
 public:
  explicit NumberingLibrary(SymbolDrawing& drawing) : drawing_(drawing) {}
  void Restart() { numbers_.clear(); }  // a new picture
  INT4 openWindowedParent() override {
    drawing_.openSegment("windowed parent");
    return 1;
  }
  void nextNumberedSegment(std::string_view parent, std::string_view prefix) override {
    const std::string key = drawing_.Path() + "|" + std::string(parent) + "|" + std::string(prefix);
    drawing_.openSegment(std::string(parent == "." ? "" : std::string(parent) + "/") + std::string(prefix) +
                         std::to_string(++numbers_[key]));
  }

 private:
  SymbolDrawing& drawing_;
  std::map<std::string, INT4> numbers_;
};

class SymbolTest : public grouptest::GroupTest {
 protected:
  void SetUp() override {
    grouptest::GroupTest::SetUp();
    grtest::PlotCommand();
    mSetGraphDrawing(&drawing_);
    libraryInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, library_);
    PanelScales& p = mPanelScales();
    p.scaleMin[0] = 0.0, p.scaleMax[0] = 40.0;
    p.scaleMin[1] = 0.0, p.scaleMax[1] = 4.0;
    p.regionStart[0] = p.regionStart[1] = 0.2;
    p.regionEnd[0] = p.regionEnd[1] = 0.8;
  }
  void TearDown() override {
    libraryInstalled_.reset();
    mSetGraphDrawing(nullptr);
    grouptest::GroupTest::TearDown();
  }
  // The symbol item of Y column y against X column x as the loader leaves it.
  static void Symbol(INT4 y, INT4 x) {
    graphopt::SymbolOptions& o = mGraphOptions().symbol;
    o.xData = mGetRCAddress(VT_COL, x);
    o.yData = mGetRCAddress(VT_COL, y);
    o.rows = std::min(mGetRCRowCt(VT_COL, x), mGetRCRowCt(VT_COL, y));
  }
  // Grouping columns on the loaded symbol item.
  static void Grouping(const std::vector<INT4>& columns) {
    INT4 l = 0;
    WRKGET(static_cast<INT4>(columns.size()) + 1, kWorkIntegers, l, Work());
    Work().SetInt(l, static_cast<INT4>(columns.size()));
    for (size_t j = 0; j < columns.size(); ++j) Work().SetInt(l + 1 + static_cast<INT4>(j), columns[j]);
    mGraphOptions().symbol.itemValue[0] = static_cast<INT4>(columns.size());
    mGraphOptions().symbol.itemValue[1] = l;
  }
  // A list of n values in the work area, as the request's attribute lists are.
  static graphopt::AttrList List(const std::vector<double>& values) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(values.size()), kWorkDoubles, b, Work());
    for (size_t i = 0; i < values.size(); ++i) Work().SetWord(b + 1 + static_cast<INT4>(i), values[i]);
    return {static_cast<INT4>(values.size()), b};
  }

  SymbolDrawing drawing_;
  NumberingLibrary library_{drawing_};
  std::optional<ServiceOverride<GraphWindowLibrary>> libraryInstalled_;
};

}  // namespace symtest
