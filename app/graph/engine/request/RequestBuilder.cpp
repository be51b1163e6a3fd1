// The typed request builders (see RequestBuilder.h).
#include "graph/engine/request/RequestBuilder.h"

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/symbol/Categories.h"

namespace {

// Builds a chain of items in work-area words, one item at a time. GRQINIT must run first, since it
// takes the first block and sets the state that the other builders share. After that, GRQITEM
// opens an item, GRQOPT and GRQOPTS add to it, and GRQENDITEM links it into the chain. Words reach
// the open item through GRQAPPEND, which alone takes further blocks.
constexpr INT4 kFirstBlock = 80;
constexpr INT4 kBlockSlack = 50;  // words a continuation block has beyond the open item

INT4 Int(const WorkArea& WORK, INT4 k) { return static_cast<INT4>(WORK.Word(k)); }
void Put(WorkArea& WORK, INT4 k, INT4 value) { WORK.SetWord(k, static_cast<double>(value)); }

void Assert(const char* location) { mGraphAssert("GRDUTIL", location); }

}  // namespace

RequestBuilderState& mRequestBuilder() {
  static RequestBuilderState state;
  return state;
}

void GRQINIT(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphSwitches& sw = mGraphOptions().switches;
  sw.overlay = 0;
  sw.otherSubcommandSeen = 0;
  // A new graph: category numbers of an earlier one no longer label its axes.
  mCategoryPositions() = CategoryPositions{};
  INT4 h = 0;
  WRKGET(kFirstBlock, kWorkDoubles, h, WORK);
  if (Failed()) return;
  for (INT4 k = 1; k <= 4; ++k) WORK.SetWord(h + k, 0.0);
  Put(WORK, h + 4, 4);
  GraphCoreState& core = mGraphCore();
  core.header = h;
  core.itemCount = 0;
  RequestBuilderState& b = mRequestBuilder();
  b.block = h;
  b.blockEnd = h + kFirstBlock;
  // The four header words count as used, so 76 of the 80 words remain for items.
  b.fill = h + 4;
  // With the header standing in as the last item, closing the first item writes its index into h+2
  // without a special case.
  b.lastItem = h;
  b.openItem = b.openLength = b.openOptions = -1;
}

void GRQAPPEND(const double* values, INT4 n, WorkArea& WORK) {
  if (Failed()) return;
  RequestBuilderState& b = mRequestBuilder();
  if (b.openItem < 0) return Assert("542500");
  if (n < 1) return;
  if (b.fill + n > b.blockEnd) {
    // The open item moves whole into a new block; its link from the previous item
    // is written only when it is closed, so the old copy is never read.
    const INT4 size = b.openLength + n + kBlockSlack;
    INT4 next = 0;
    WRKGET(size, kWorkDoubles, next, WORK);
    if (Failed()) return;
    Put(WORK, b.block + 3, next);
    Put(WORK, next + 1, 0);
    Put(WORK, next + 2, next + 4);
    Put(WORK, next + 3, 0);
    Put(WORK, next + 4, 0);
    b.block = next;
    b.blockEnd = next + size;
    b.fill = next + 4;
    // The copy needs the old openItem index, so openItem changes only afterwards. Offsets within
    // the item stay the same.
    WORK.MoveWords(b.fill + 1, b.openItem + 1, b.openLength);
    b.openItem = b.fill;
    b.fill += b.openLength;
  }
  for (INT4 i = 0; i < n; ++i) WORK.SetWord(b.fill + 1 + i, values[i]);
  b.fill += n;
  b.openLength += n;
  Put(WORK, b.block + 4, b.fill - b.block);
}

void GRQITEM(INT4 code, const double* values, INT4 n, WorkArea& WORK) {
  if (Failed()) return;
  RequestBuilderState& b = mRequestBuilder();
  if (b.openItem >= 0) return Assert("466500");
  if (b.openOptions >= 0) return Assert("467000");
  ++mGraphCore().itemCount;
  // An item's index is the word before its code, so the code lands at index + 1. It must be set
  // before GRQAPPEND, which refuses to write without an open item.
  b.openItem = b.fill;
  b.openLength = 0;
  b.openOptions = 0;
  // While the item is open its next-item word holds the previous item.
  const double head[4] = {static_cast<double>(code), static_cast<double>(b.lastItem), 0.0, 0.0};
  GRQAPPEND(head, 4, WORK);
  if (n >= 1) GRQAPPEND(values, n, WORK);
}

void GRQOPT(const double* values, INT4 n, WorkArea& WORK) {
  if (Failed()) return;
  RequestBuilderState& b = mRequestBuilder();
  if (b.openItem < 0) return Assert("498500");
  if (b.openOptions < 0) return Assert("499000");
  ++b.openOptions;
  GRQAPPEND(values, n, WORK);
}

void GRQOPTS(const double* values, INT4 n, INT4 count, WorkArea& WORK) {
  if (count < 1 || Failed()) return;
  GRQOPT(values, n, WORK);
  if (Failed()) return;
  // GRQOPT has already counted one option; for count 3 this adds the other 2.
  mRequestBuilder().openOptions += count - 1;
}

void GRQENDITEM(WorkArea& WORK) {
  if (Failed()) return;
  RequestBuilderState& b = mRequestBuilder();
  if (b.openItem < 0) return Assert("520500");
  const INT4 p = b.openItem;
  // Read before the word is overwritten with 0, the end-of-chain mark.
  const INT4 previous = Int(WORK, p + 2);
  Put(WORK, previous + 2, p);
  Put(WORK, p + 2, 0);
  Put(WORK, p + 3, b.openOptions);
  // The length includes the four head words: an item with three fixed values and no options stores
  // 7.
  Put(WORK, p + 4, b.openLength);
  b.lastItem = p;
  b.openItem = b.openLength = b.openOptions = -1;
}
