// A graph layout engine for the histogram graphs' tests: its interval rule gives
// intervals of width 2 from 0 (or none), and its histogram drawer keeps what each
// panel's request shows, read from the work area while the composition is open
// (see composition_capture_test_support.h).
#pragma once
#include <string>
#include <vector>

#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/tests/composition_capture_test_support.h"

namespace basicstattest {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;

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
  void drawHistogram(INT4 panel) override { graphs.push_back(compositiontest::CaptureGraph(panel)); }
  std::vector<CapturedGraph> graphs;

 private:
  bool intervals_;
};

}  // namespace basicstattest
