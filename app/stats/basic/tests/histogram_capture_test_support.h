// A graph layout engine for the histogram graphs' tests: its interval rule gives
// intervals of width 2 from 0 (or none), and its histogram drawer keeps what each
// panel's request shows, read from the work area while the composition is open:
// the window title, the items with their texts, points and values, the axes' user
// limits and the panel's column.
#pragma once
#include <string>
#include <vector>

#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tests/request_test_support.h"
#include "interp/CommandCycle.h"
#include "worksheet/WorkAreaWords.h"

namespace basicstattest {

struct CapturedItem {
  INT4 code = 0;
  std::vector<double> fixed;          // the item's fixed values
  std::vector<std::vector<double>> options;  // each option's code and values
  std::string text;                   // items 34 and 45: their text
  std::string label;                  // an option 107 with a text list: its text
  std::vector<double> xs, ys;         // items 42 and 43: their points
  std::vector<double> values;         // item 91: its value block
};

struct CapturedGraph {
  std::string window;
  std::vector<CapturedItem> items;
  double userMin[2] = {}, userMax[2] = {};
  INT4 column = 0, rows = 0;  // the panel's first variable
  std::vector<INT4> Codes() const {
    std::vector<INT4> codes;
    for (const CapturedItem& item : items) codes.push_back(item.code);
    return codes;
  }
  // The nth item of the code (nullptr when there is none).
  const CapturedItem* Find(INT4 code, size_t nth = 0) const {
    for (const CapturedItem& item : items)
      if (item.code == code && nth-- == 0) return &item;
    return nullptr;
  }
};

class HistogramCapture : public GraphLayoutEngine {
 public:
  explicit HistogramCapture(bool intervals = true) : intervals_(intervals) {}
  void histogramIntervals(INT4, INT4& k, std::vector<double>& positions) override {
    positions.clear();
    k = 0;
    if (!intervals_) return;
    positions = {0, 2, 4, 6, 8, 10};
    k = 6;
  }
  void drawHistogram(INT4 panel) override {
    const WorkArea& W = mWorkArea();
    CapturedGraph graph;
    const auto& title = mCommandCycle().CommandWindowTitle;
    graph.window = std::string(title.begin(), title.end());
    graph.window.erase(graph.window.find_last_not_of(' ') + 1);
    for (const requesttest::Item& item : requesttest::Items(W)) graph.items.push_back(Capture(W, item));
    const auto& s = mGraphOptions().regions;
    for (int a = 0; a < 2; ++a) {
      graph.userMin[a] = s.rangeMin[a];
      graph.userMax[a] = s.rangeMax[a];
    }
    PanelAxis x, y, z;
    GETPANEL(panel, x, y, z, mWorkArea());
    graph.column = x.column;
    graph.rows = x.rows;
    graphs.push_back(graph);
  }
  std::vector<CapturedGraph> graphs;

 private:
  // The fixed values of the items of the histogram requests and the words of
  // their options (label 107: four; flags none here; every other option three).
  static size_t FixedCount(INT4 code) {
    switch (code) {
      case 17: case 18: return 4;
      case 45: return 5;
      case 70: return 2;
      default: return 3;
    }
  }
  static CapturedItem Capture(const WorkArea& W, const requesttest::Item& item) {
    CapturedItem c;
    c.code = item.code;
    const size_t n = FixedCount(item.code);
    c.fixed.assign(item.words.begin(), item.words.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t k = n; k < item.words.size();) {
      const size_t size = item.words[k] == 107 ? 4 : 3;
      c.options.emplace_back(item.words.begin() + static_cast<std::ptrdiff_t>(k),
                             item.words.begin() + static_cast<std::ptrdiff_t>(k + size));
      if (item.words[k] == 107 && item.words[k + 1] > 0)
        c.label = requesttest::ListText(W, static_cast<INT4>(item.words[k + 1]));
      k += size;
    }
    auto at = [&](size_t i) { return static_cast<INT4>(c.fixed[i]); };
    if (c.code == 34) c.text = requesttest::ListText(W, at(0));
    if (c.code == 45) c.text = requesttest::ListText(W, at(2));
    if (c.code == 42 || c.code == 43) {
      c.xs = requesttest::Values(W, at(1));
      c.ys = requesttest::Values(W, at(2));
    }
    if (c.code == 91) c.values = requesttest::Values(W, at(2));
    return c;
  }
  bool intervals_;
};

}  // namespace basicstattest
