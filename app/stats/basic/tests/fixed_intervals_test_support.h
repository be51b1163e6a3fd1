// A graph layout engine whose histogram interval rule gives intervals of width 2
// from 0 for any column, as the engine's rule would, so that the histogram
// requests are built while the engine itself is not.
#pragma once
#include <vector>

#include "graph/engine/GraphEngineServices.h"

namespace basicstattest {

class FixedIntervals : public GraphLayoutEngine {
 public:
  void histogramIntervals(INT4, INT4& k, std::vector<double>& positions) override {
    positions = {0, 2, 4, 6, 8, 10};
    k = 6;
  }
};

}  // namespace basicstattest
