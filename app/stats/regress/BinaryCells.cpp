// The cells of a binary model (see BinaryCells.h).
#include "stats/regress/BinaryCells.h"

// Spreads a sub-model's active coefficients over a vector of full length, 0 for those left out, so
// that evaluation can index by full-model position; an empty active list means the full model.
BinaryCells::BinaryCells(const LogisticCells& cells, INT4 link, const LogisticSubModel& sub,
                         const std::vector<double>& coef)
    : cells_(cells), link_(link), active_(sub.active) {
  full_ = active_.empty() ? coef.size() : static_cast<size_t>(sub.fullP);
  all_ = coef;
  if (!active_.empty()) {
    all_.assign(full_, 0.0);
    for (size_t i = 0; i < active_.size(); ++i) all_[static_cast<size_t>(active_[i] - 1)] = coef[i];
  }
}
