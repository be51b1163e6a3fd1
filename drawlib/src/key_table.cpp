// The table of keys (key_table.h).
#include "key_table.h"

#include <algorithm>

namespace qd {

// Maps keys to entities through two lists of pages allocated on demand, with a map for keys whose
// index is negative. An index's low bit picks the list and the remaining bits the position: index
// 7 is position 3 of list 1. Each page counts its non-zero slots.
uintptr_t* KeyTable::SlotOf(int64_t i, bool make) {
  std::vector<std::unique_ptr<Page>>& pages = pages_[i & 1];
  const size_t at = static_cast<size_t>(i >> 1);
  const size_t page = at >> kPageBits;
  if (page >= pages.size()) {
    if (!make) return nullptr;
    pages.resize(page + 1);
  }
  if (!pages[page]) {
    if (!make) return nullptr;
    pages[page] = std::make_unique<Page>();
  }
  return &pages[page]->slot[at & (kPageSize - 1)];
}

Entity KeyTable::Find(qd_key key) const {
  int64_t i = Index(key);
  if (i < 0) {
    auto it = others_.find(key);
    return it == others_.end() ? Entity{} : it->second;
  }
  const uintptr_t* slot = const_cast<KeyTable*>(this)->SlotOf(i, false);
  return slot ? Unpack(*slot) : Entity{};
}

void KeyTable::Set(qd_key key, Entity e) {
  int64_t i = Index(key);
  if (i < 0) {
    others_[key] = e;
    return;
  }
  if (!e) return Erase(key);
  uintptr_t* slot = SlotOf(i, true);
  Page& page = *pages_[i & 1][static_cast<size_t>(i >> 1) >> kPageBits];
  // Replacing an entity must not raise the count, or Erase would never bring it to zero and free
  // the page.
  if (*slot == 0) ++page.live;
  *slot = Pack(e);
}

void KeyTable::Erase(qd_key key) {
  int64_t i = Index(key);
  if (i < 0) {
    others_.erase(key);
    return;
  }
  uintptr_t* slot = SlotOf(i, false);
  if (!slot || *slot == 0) return;
  *slot = 0;
  std::unique_ptr<Page>& page = pages_[i & 1][static_cast<size_t>(i >> 1) >> kPageBits];
  // The list keeps its length when a page goes, so SlotOf has to test for a null page.
  if (--page->live == 0) page.reset();
}

void KeyTable::Clear() {
  for (auto& pages : pages_) {
    for (std::unique_ptr<Page>& p : pages) {
      // Unlike Erase, this keeps the pages for reuse; one with no live slot is already all zero.
      if (p && p->live) {
        std::fill(std::begin(p->slot), std::end(p->slot), uintptr_t{0});
        p->live = 0;
      }
    }
  }
  others_.clear();
}

}  // namespace qd
