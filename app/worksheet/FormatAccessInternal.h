// What the format and value-list access files share: the format that answers for a
// variable, and the memory blocks that carry display properties between columns.
//
// A block is a base-library memory handle holding a small header with the number of
// entries it was made with, followed by the entries one after another. The count
// lets the set and free entries stay within the entries that exist whatever count
// their caller passes.
#pragma once
#include <cstddef>
#include <new>

#include "qvxbase.h"

class WorkFormat;

// The variable's format, or the default variable's when the variable does not exist.
const WorkFormat& mAnsweringFormat(INT4 kind, INT4 number);

namespace propblock {

struct Header {
  alignas(16) INT4 count;
};
constexpr size_t kHeaderBytes = sizeof(Header);

// A new block for count entries of the given size; 0 after the data editor's
// no-space message when the memory cannot be had.
MHANDLE Allocate(INT4 count, size_t entrySize);

// The entries of a locked block; the caller unlocks the handle when done.
template <typename T>
T* Entries(void* locked) {
  return reinterpret_cast<T*>(static_cast<char*>(locked) + kHeaderBytes);
}

inline INT4 Count(const void* locked) { return static_cast<const Header*>(locked)->count; }

}  // namespace propblock
