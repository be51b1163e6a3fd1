// Reading a composed graph back in tests, as a drawer of the composition finds it
// (CARUNHIST, CARUNPLOT): the window title, the request's items with their
// texts, points and values, the options of the current graph that the composing
// command sets (the axes' user limits, the brushing and clipping switches, the
// rows of the plotted points) and the panel's variables with their values, read
// from the work area while the composition is open. PlotCapture stands in for the
// scatter-plot drawer and keeps each graph it is asked to draw.
#pragma once
#include <string>
#include <vector>

#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/tests/request_test_support.h"
#include "interp/CommandCycle.h"
#include "worksheet/WorkAreaWords.h"

namespace compositiontest {

struct CapturedItem {
  INT4 code = 0;
  std::vector<double> fixed;                 // the item's fixed values
  std::vector<std::vector<double>> options;  // each option's code and values
  std::string text;                          // items 34 and 45: their text
  std::string label;                         // an option 107 with a text list: its text
  std::vector<double> xs, ys;                // items 42 and 43: their points
  std::vector<double> values;                // item 91: its value block
  // Per option, the values of its value block for the options given as a list
  // (sizes, colours, types, option 112 and 505), else empty.
  std::vector<std::vector<double>> lists;
  // The words of the option after its code (empty when the item has none).
  std::vector<double> Option(double code) const {
    for (const std::vector<double>& option : options)
      if (option[0] == code) return std::vector<double>(option.begin() + 1, option.end());
    return {};
  }
  // The value list of a list option (empty when the item has none).
  std::vector<double> List(double code) const {
    for (size_t k = 0; k < options.size(); ++k)
      if (options[k][0] == code) return lists[k];
    return {};
  }
};

struct CapturedGraph {
  std::string window;
  std::vector<CapturedItem> items;
  double userMin[2] = {}, userMax[2] = {};
  INT4 column = 0, rows = 0;  // the panel's first variable
  INT4 yColumn = 0;           // its second variable
  std::vector<double> xs, ys;  // their values
  std::vector<double> pointRows;  // the rows of the plotted points (empty: none given)
  INT4 brushing = 0, figureClipping = 0, dataClipping = 0;
  size_t scratchColumns = 0;  // the composition's listed scratch columns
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

// The fixed values of the items of the composed requests and the words of their
// options (label 107: four; flags none here; every other option three).
inline size_t FixedCount(INT4 code) {
  switch (code) {
    case 17: case 18: case 19: return 4;
    case 30: return 1;
    case 45: return 5;
    case 50: case 52: case 70: case 72: return 2;
    default: return 3;
  }
}

// Options whose values lie in a value block: (code, n, block), 505 (505, 0, n, block).
inline bool ListOption(double code) {
  for (const double list : {100.0, 101.0, 102.0, 103.0, 104.0, 105.0, 110.0, 111.0, 112.0, 113.0, 114.0, 505.0,
                            506.0, 507.0, 508.0, 551.0, 700.0, 1070.0, 1071.0, 1072.0})
    if (code == list) return true;
  return false;
}

// The words of an option, its code included: labels and symbol types four, the
// point-choice flags and the no-label flag one, every other option three.
inline size_t OptionWords(double code) {
  if (code == 107 || code == 505) return 4;
  if (code == 500 || code == 501 || code == 503 || code == 504 || code == 108) return 1;
  return 3;
}

inline CapturedItem CaptureItem(const WorkArea& W, const requesttest::Item& item) {
  CapturedItem c;
  c.code = item.code;
  const size_t n = FixedCount(item.code);
  c.fixed.assign(item.words.begin(), item.words.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t k = n; k < item.words.size();) {
    const size_t size = OptionWords(item.words[k]);
    c.options.emplace_back(item.words.begin() + static_cast<std::ptrdiff_t>(k),
                           item.words.begin() + static_cast<std::ptrdiff_t>(k + size));
    c.lists.emplace_back();
    if (ListOption(item.words[k])) c.lists.back() = requesttest::Values(W, static_cast<INT4>(item.words[k + size - 1]));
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

// The graph of panel k as its drawer finds it.
inline CapturedGraph CaptureGraph(INT4 panel) {
  WorkArea& W = mWorkArea();
  CapturedGraph graph;
  const auto& title = mCommandCycle().CommandWindowTitle;
  graph.window = std::string(title.begin(), title.end());
  graph.window.erase(graph.window.find_last_not_of(' ') + 1);
  for (const requesttest::Item& item : requesttest::Items(W)) graph.items.push_back(CaptureItem(W, item));
  const graphopt::GraphOptionState& options = mGraphOptions();
  for (int a = 0; a < 2; ++a) {
    graph.userMin[a] = options.regions.rangeMin[a];
    graph.userMax[a] = options.regions.rangeMax[a];
  }
  graph.brushing = options.switches.brushing;
  graph.figureClipping = options.switches.figureClipping;
  graph.dataClipping = options.switches.dataClipping;
  PanelAxis x, y, z;
  GETPANEL(panel, x, y, z, W);
  graph.column = x.column;
  graph.rows = x.rows;
  graph.yColumn = y.column;
  for (INT4 i = 1; i <= x.rows && x.data > 0; ++i) graph.xs.push_back(W.Word(x.data + i));
  for (INT4 i = 1; i <= y.rows && y.data > 0; ++i) graph.ys.push_back(W.Word(y.data + i));
  if (options.other.pointRows > 0)
    for (INT4 i = 0; i < x.rows; ++i) graph.pointRows.push_back(W.Word(options.other.pointRows + i));
  graph.scratchColumns = mGraphComposition().scratch.size();
  return graph;
}

// The scatter-plot drawer replaced: each graph it is asked for is kept.
class PlotCapture : public GraphLayoutEngine {
 public:
  void drawPlot(INT4 panel) override { graphs.push_back(CaptureGraph(panel)); }
  std::vector<CapturedGraph> graphs;
};

}  // namespace compositiontest
