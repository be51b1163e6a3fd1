// What every compound document shares, read or written: the order of names in the
// directory's trees, the search for a child by name, and the answers of a document
// that cannot be changed. The data file library links this file and the reader too,
// to take the workbook streams of Excel files out of their compound files.
#include <windows.h>

#include <cwctype>

#include "shared/compound/CompoundDocument.h"
#include "shared/compound/CompoundFileFormat.h"

namespace cfb {

int CompareNames(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength) {
  if (aLength != bLength) return aLength < bLength ? -1 : 1;
  for (size_t i = 0; i < aLength; ++i) {
    const wchar_t x = static_cast<wchar_t>(towupper(a[i]));
    const wchar_t y = static_cast<wchar_t>(towupper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

HRESULT Document::write(uint32_t, uint64_t, const void*, size_t) { return STG_E_ACCESSDENIED; }
HRESULT Document::resize(uint32_t, uint64_t) { return STG_E_ACCESSDENIED; }
HRESULT Document::add(uint32_t, std::u16string, uint8_t, uint32_t&) { return STG_E_ACCESSDENIED; }
HRESULT Document::commit() { return S_OK; }

int64_t Document::find(uint32_t parent, std::u16string_view name) const {
  for (uint32_t child : entries_[parent].children) {
    const std::u16string& other = entries_[child].name;
    if (CompareNames(other.data(), other.size(), name.data(), name.size()) == 0) return child;
  }
  return -1;
}

}  // namespace cfb
