// Failure-time groups written as a test table: per group its start, end (empty:
// the start, for data in one time column), count of units and censoring kind.
#pragma once
#include <vector>

#include "stats/reliab/NonParametric.h"

namespace lifegroups_test_support {

struct GroupTable {
  std::vector<double> start, end, count;
  std::vector<INT4> kind;
  // The units of one censoring kind.
  double Units(INT4 k) const {
    double n = 0.0;
    for (size_t i = 0; i < kind.size(); ++i)
      if (kind[i] == k) n += count[i];
    return n;
  }
  LifeGroups Groups() const {
    LifeGroups g;
    g.m = static_cast<INT4>(start.size());
    g.kind = kind.data();
    g.count = count.data();
    g.start = start.data();
    g.end = end.empty() ? start.data() : end.data();
    for (double c : count) g.N += c;
    return g;
  }
};

}  // namespace lifegroups_test_support
