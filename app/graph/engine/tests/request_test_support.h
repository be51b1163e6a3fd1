// Reading a graph request back in tests: the items in chain order with their words
// after the four-word item head, the texts of text lists and the values of value
// blocks, straight from the work area.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/engine/request/GraphCoreState.h"
#include "worksheet/WorkAreaWords.h"

namespace requesttest {

struct Item {
  INT4 index = 0;  // p: the item's words are W(p+1) to W(p+len)
  INT4 code = 0;
  INT4 options = 0;
  std::vector<double> words;  // W(p+5) to W(p+len): fixed values, then options
};

inline INT4 Int(const WorkArea& W, INT4 k) { return static_cast<INT4>(W.Word(k)); }

// The items of the graph core's request, following the chain for its item count.
inline std::vector<Item> Items(const WorkArea& W) {
  std::vector<Item> items;
  const GraphCoreState& core = mGraphCore();
  INT4 p = Int(W, core.header + 2);
  for (INT4 i = 0; i < core.itemCount && p > 0; ++i) {
    Item item{p, Int(W, p + 1), Int(W, p + 3), {}};
    for (INT4 k = 5; k <= Int(W, p + 4); ++k) item.words.push_back(W.Word(p + k));
    items.push_back(item);
    p = Int(W, p + 2);
  }
  return items;
}

// The text of text block t.
inline std::string TextBlock(const WorkArea& W, INT4 t) {
  return std::string(W.WordChars(t + 1), static_cast<size_t>(Int(W, t)));
}
// Text k (from 1) of text list l.
inline std::string ListText(const WorkArea& W, INT4 l, INT4 k = 1) { return TextBlock(W, W.Int(l + k)); }

// The n values of value block b (W(b) = n).
inline std::vector<double> Values(const WorkArea& W, INT4 b) {
  std::vector<double> values;
  for (INT4 i = 1; i <= Int(W, b); ++i) values.push_back(W.Word(b + i));
  return values;
}

}  // namespace requesttest
