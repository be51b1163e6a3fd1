// The macro language's stores: numbered objects of two kinds, integer arrays at
// the top of the work area and texts in one character store of the macro layer.
//
// Integer objects (kind 11) have ids 1 to 199, handed out in increasing order and
// released only newest first. Their size and base (the integer index of the word
// before the first integer) are the work area's MacroBlockTable, which the
// work-area compaction moves: a position inside an object is always found again
// from its id after anything that may pack.
//
// Text objects of kind 12 (ids 1 to 24, newest released first) and kind 14 (ids 26
// to 50, the highest free id first) live in a store of 64000 characters with a
// fill mark. A text whose start entry is m occupies positions m + 1 onward: a
// length prefix of one character (lengths 1 to 115) or three (116 + n div 15876,
// (n div 126) mod 126, n mod 126), then its characters. Storage given up stays in
// the store until MTXTPACK compacts it.
//
// Local numbers: per kind (2 constant, 3 column, 4 matrix) a lower bound, a next
// free number and an upper bound, from which MGHOST hands out local variables.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "qvxtypes.h"

constexpr INT4 kObjIntegers = 11;  // integer array in the work area
constexpr INT4 kObjText = 12;      // text, ids 1 to 24
constexpr INT4 kObjConstText = 14; // text, ids 26 to 50
constexpr INT4 kIntegerIdLimit = 200;
constexpr INT4 kTextIdLimit = 25;
constexpr INT4 kTextIds = 50;
constexpr INT4 kTextStoreSize = 64000;
constexpr INT4 kLongestText = 158760;  // the longest length a prefix can encode

struct MacroTextStoreState {
  std::array<unsigned char, kTextStoreSize + 1> chars{};  // chars[0] unused
  INT4 fill = 1;                             // positions above it are free
  std::array<INT4, kTextIds + 1> start{};    // per id; 0 = no object
  INT4 nextText = 1;                         // next kind-12 id
  INT4 nextIntegers = 1;                     // next kind-11 id
  std::array<INT4, 5> localLow{}, localNext{}, localHigh{};  // by kind 2, 3, 4
};
MacroTextStoreState& mMacroStore();

// The start-of-session reset: every id free, the text store empty, no local numbers.
void mResetMacroStore();
// Every integer id made free (next id 1, sizes and bases cleared).
void mFreeIntegerObjects();

// Reserves an id of the kind and its storage; start is the first data position
// (text) or first integer index (kind 11); id is -1 when refused.
void MGOBJ(const INT4& kind, const INT4& request, INT4& granted, INT4& id, INT4& start);
// MGOBJ for a whole request: the id, or 0 when refused or granted less.
INT4 mTakeObject(INT4 kind, INT4 request);
// Releases the most recent object of kind 11 or 12.
void MROBJ(const INT4& kind, const INT4& id);
// Gives id fresh storage (also to move an existing id).
void MOBJALLOC(const INT4& kind, const INT4& request, INT4& granted, const INT4& id, INT4& start);
// What a request of kind 11 or 12 would be granted now.
INT4 MOBJAVAIL(const INT4& kind, const INT4& request);
// Decodes the prefix of the text object whose start entry is start.
void MOBJHDR(const INT4& start, INT4& prefixEnd, INT4& totalSize, INT4& length);
// Encodes a length: p characters into prefix.
void MOBJPFX(const INT4& length, unsigned char* prefix, INT4& p);
// The length of text object id.
INT4 MOBJLEN(const INT4& id);
// Enlarges text object id to newSize characters, keeping its text.
void IKEXPN(const INT4& id, const INT4& newSize);
// Shortens text object id to newLength characters.
void MOBJTRUNC(const INT4& id, const INT4& newLength);
// Compacts the text store.
void MTXTPACK();
// Hands out count consecutive local numbers of the kind: first, or -1.
void MGHOST(const INT4& kind, const INT4& count, INT4& first);
// Resizes an object (kind 11 in integers, 12 in characters), keeping id and contents.
void MEXPAN(const INT4& kind, const INT4& id, const INT4& currentSize, const INT4& newSize);

// Integer object id: its size in integers and the integer index before its first
// integer (0 when it has no storage).
INT4 mIntegerObjectSize(INT4 id);
INT4 mIntegerObjectBase(INT4 id);
// Sets the size of integer object id (a shrink; the rest is reclaimed by packing).
void mSetIntegerObjectSize(INT4 id, INT4 size);
// Drops the storage of integer object id or text object id, keeping the id taken
// (its contents live elsewhere, such as in the swap file).
void mDropIntegerStorage(INT4 id);
void mDropTextStorage(INT4 id);
// Text object id: the store position of its first character (0 when none).
INT4 mTextObjectData(INT4 id);
