// The table of keys (key_table.h).
#include "key_table.h"

#include <algorithm>

namespace qd {

Entity KeyTable::Find(qd_key key) const {
  int64_t i = Index(key);
  if (i < 0) {
    auto it = others_.find(key);
    return it == others_.end() ? Entity{} : it->second;
  }
  size_t page = static_cast<size_t>(i >> kPageBits);
  if (page >= usedPages_ || !pages_[page]) return Entity{};
  return Unpack(pages_[page]->slot[i & (kPageSize - 1)]);
}

void KeyTable::Set(qd_key key, Entity e) {
  int64_t i = Index(key);
  if (i < 0) {
    others_[key] = e;
    return;
  }
  size_t page = static_cast<size_t>(i >> kPageBits);
  if (page >= pages_.size()) pages_.resize(page + 1);
  if (!pages_[page]) pages_[page] = std::make_unique<Page>();  // empty entities
  usedPages_ = std::max(usedPages_, page + 1);
  pages_[page]->slot[i & (kPageSize - 1)] = Pack(e);
}

void KeyTable::Erase(qd_key key) {
  int64_t i = Index(key);
  if (i < 0) {
    others_.erase(key);
    return;
  }
  size_t page = static_cast<size_t>(i >> kPageBits);
  if (page < usedPages_ && pages_[page]) pages_[page]->slot[i & (kPageSize - 1)] = 0;
}

void KeyTable::Clear() {
  for (size_t p = 0; p < usedPages_; ++p)
    if (pages_[p]) std::fill(std::begin(pages_[p]->slot), std::end(pages_[p]->slot), uintptr_t{0});
  usedPages_ = 0;
  others_.clear();
}

}  // namespace qd
