// The macro language's stores (see MacroObjects.h).
#include "macro/MacroObjects.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/MacroBlockTable.h"
#include "compute/WorkArea.h"
#include "interp/InternalCheck.h"
#include "macro/MacroErrors.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroStores.h"
#include "qvxmessages.h"

namespace {

// Hands out numbered objects from two stores: integer arrays at the top of the work area and
// length-prefixed texts in one character array. MGOBJ chooses the id and MOBJALLOC takes the
// storage, raising the work area's top or the text fill mark. MROBJ gives back the newest id,
// while abandoned text storage waits for MTXTPACK. MacroCodeStore and MacroTextStore sit on top
// and address their contents by position within an object. Keep ids rather than store positions,
// because packing and enlarging move the contents.
constexpr INT4 kOneCharLimit = 115;
constexpr INT4 kBase = 126;


// Writes the assertion line only; a caller that must not go on returns together with the call.
void Assert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MRUTIL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// The internal error of a routine with message 63 for the command.
void Internal(const char* routine) {
  mMacroInternalError(routine);
  REPERR(msg::kSystemError, sev::kSevere);
}

// Ids start at 1. The table grows on demand, which can move its entries, so do not hold the
// returned reference across another call with a higher id.
MacroBlock& Block(INT4 id) {
  std::vector<MacroBlock>& entries = mMacroBlockTable().entries;
  if (static_cast<INT4>(entries.size()) < id) entries.resize(static_cast<size_t>(id));
  return entries[static_cast<size_t>(id) - 1];
}

bool IsText(INT4 kind) { return kind == kObjText || kind == kObjConstText; }

}  // namespace

MacroTextStoreState& mMacroStore() {
  static MacroTextStoreState store;
  return store;
}

// Only the ids and the block table are cleared; the top of the work area is not lowered here.
void mFreeIntegerObjects() {
  mMacroStore().nextIntegers = 1;
  mMacroBlockTable().entries.clear();
}

void mResetMacroStore() {
  // The fill mark starts at 1 because a text's start entry is the mark at its allocation, and a
  // start entry of 0 means no object. The first text therefore has start 1 and its prefix at
  // position 2.
  mMacroStore().fill = 1;
  mMacroStore().start.fill(0);
  mMacroStore().nextText = 1;
  mMacroStore().localLow.fill(0);
  mMacroStore().localNext.fill(0);
  mMacroStore().localHigh.fill(0);
  mFreeIntegerObjects();
}

INT4 mIntegerObjectSize(INT4 id) {
  const std::vector<MacroBlock>& entries = mMacroBlockTable().entries;
  // Reads do not go through Block, so asking for an unknown id gives 0 and leaves the table as it
  // is.
  return id >= 1 && id <= static_cast<INT4>(entries.size()) ? entries[static_cast<size_t>(id) - 1].length : 0;
}

INT4 mIntegerObjectBase(INT4 id) {
  const std::vector<MacroBlock>& entries = mMacroBlockTable().entries;
  return id >= 1 && id <= static_cast<INT4>(entries.size()) ? entries[static_cast<size_t>(id) - 1].start : 0;
}

void mSetIntegerObjectSize(INT4 id, INT4 size) {
  // The start stays where it is; only the recorded length changes.
  if (id >= 1 && id < kIntegerIdLimit) Block(id).length = std::max(size, 0);
}

void mDropIntegerStorage(INT4 id) {
  if (id >= 1 && id < kIntegerIdLimit) Block(id) = MacroBlock{};
}

void mDropTextStorage(INT4 id) {
  // The characters stay in the store, but without a start entry MTXTPACK passes over them and
  // reuses their room.
  if (id >= 1 && id <= kTextIds) mMacroStore().start[static_cast<size_t>(id)] = 0;
}

INT4 mTextObjectData(INT4 id) {
  if (id < 1 || id > kTextIds || mMacroStore().start[static_cast<size_t>(id)] == 0) return 0;
  INT4 prefixEnd = 0, total = 0, length = 0;
  MOBJHDR(mMacroStore().start[static_cast<size_t>(id)], prefixEnd, total, length);
  return prefixEnd + 1;
}

void MOBJPFX(const INT4& length, unsigned char* prefix, INT4& p) {
  // A length of 0 is not a one-character case; it takes the three-character form 116, 0, 0.
  if (length >= 1 && length <= kOneCharLimit) {
    prefix[0] = static_cast<unsigned char>(length);
    p = 1;
    return;
  }
  if (length > kLongestText || length < 0) {
    Assert("325300");
    p = 0;
    return;
  }
  // The length is written in base 126, its leading digit raised by 116 so that it cannot be
  // mistaken for a short length. 200 gives 116, 1, 74, and 20000 gives 117, 32, 92.
  prefix[0] = static_cast<unsigned char>(116 + length / (kBase * kBase));
  prefix[1] = static_cast<unsigned char>((length / kBase) % kBase);
  prefix[2] = static_cast<unsigned char>(length % kBase);
  p = 3;
}

// For a text of 5 characters with start 1, position 2 holds the 5, prefixEnd is 2, totalSize is 6
// and the characters stand at 3 to 7. totalSize counts the prefix, length does not.
void MOBJHDR(const INT4& start, INT4& prefixEnd, INT4& totalSize, INT4& length) {
  const auto at = [](INT4 k) { return static_cast<INT4>(mMacroStore().chars[static_cast<size_t>(k)]); };
  const INT4 b = at(start + 1);
  INT4 p = 1;
  if (b <= kOneCharLimit) {
    length = b;
  } else {
    length = (b - 116) * kBase * kBase + at(start + 2) * kBase + at(start + 3);
    p = 3;
  }
  prefixEnd = start + p;
  totalSize = length + p;
}

INT4 MOBJLEN(const INT4& id) {
  if (id < 1 || id > kTextIds || mMacroStore().start[static_cast<size_t>(id)] == 0) return 0;
  INT4 prefixEnd = 0, total = 0, length = 0;
  MOBJHDR(mMacroStore().start[static_cast<size_t>(id)], prefixEnd, total, length);
  return length;
}

INT4 MOBJAVAIL(const INT4& kind, const INT4& request) {
  // The 4 positions held back cover the longest prefix, 3 characters, with one to spare.
  if (kind == kObjText) {
    // Never a negative grant, however full the store is.
    return std::max(0, std::min(request, kTextStoreSize - mMacroStore().fill - 4));
  }
  if (kind == kObjIntegers) {
    WorkArea& WORK = mWorkArea();
    if (!mWorkGuardIntact(WORK)) Assert("353300");
    if (request < 0) Assert("353400");
    if (Failed() || request < 0) return 0;
    // Storage goes by work-area words of two integers, so a request for 5 can be answered with 6.
    return 2 * std::min((request + 1) / 2, WRKFRE(WORK));
  }
  Assert("354700");
  return 0;
}

void MOBJALLOC(const INT4& kind, const INT4& request, INT4& granted, const INT4& id, INT4& start) {
  granted = 0;
  if (IsText(kind)) {
    if (id < 1 || id > kTextIds) return Assert("348200");
    granted = request;
    // A request that does not fit is cut down, not refused: with the fill mark at 63000, 2000
    // characters become 996. The shortened object is still created, so the caller has to compare
    // granted with request.
    if (mMacroStore().fill + request + 4 >= kTextStoreSize) granted = std::max(0, kTextStoreSize - mMacroStore().fill - 4);
    unsigned char prefix[3];
    INT4 p = 0;
    MOBJPFX(granted, prefix, p);
    std::memcpy(&mMacroStore().chars[static_cast<size_t>(mMacroStore().fill) + 1], prefix, static_cast<size_t>(p));
    // Replacing the start entry abandons whatever storage the id had before. A caller that moves a
    // text must therefore have read the old position first, as IKEXPN does.
    mMacroStore().start[static_cast<size_t>(id)] = mMacroStore().fill;
    start = mMacroStore().fill + p + 1;
    mMacroStore().fill += granted + p;
    return;
  }
  if (kind != kObjIntegers) return Assert("348200");
  WorkArea& WORK = mWorkArea();
  if (!mWorkGuardIntact(WORK)) Assert("345100");
  if (id < 1 || id > kIntegerIdLimit) return Assert("345200");
  if (request < 0) return Assert("345400");
  if (Failed()) return;
  const INT4 words = std::min((request + 1) / 2, WRKFRE(WORK));
  WRKCHK(words, WORK);
  if (Failed()) return;
  granted = 2 * words;
  // The base is the index before the first integer and is taken before the top rises. With top 100
  // and a request for 5: 3 words, granted 6, base 200, start 201, new top 103.
  Block(id) = MacroBlock{granted, 2 * WORK.top};
  start = 2 * WORK.top + 1;
  WORK.top += words;
}

void MGOBJ(const INT4& kind, const INT4& request, INT4& granted, INT4& id, INT4& start) {
  granted = 0;
  id = -1;
  if (Failed() || mMacroProcessor().lastSeverity >= 3) Assert("328800");
  if (kind == kObjConstText) {
    // Runs from 50 down to 26 and takes the first id without storage, so these ids may be released
    // in any order.
    for (INT4 k = kTextIds; k > kTextIdLimit && id < 0; --k)
      if (mMacroStore().start[static_cast<size_t>(k)] == 0) id = k;
    if (id < 0) {
      mMacroError(56, 4);
      REPERR(msg::kImpossible, sev::kSevere);
      return;
    }
  } else if (kind == kObjText && mMacroStore().nextText + 1 <= kTextIdLimit) {
    id = mMacroStore().nextText++;
  } else if (kind == kObjIntegers && mMacroStore().nextIntegers + 1 <= kIntegerIdLimit) {
    id = mMacroStore().nextIntegers++;
  } else {
    return Internal("MGOBJ");
  }
  MOBJALLOC(kind, request, granted, id, start);
  if (granted >= request) return;
  mMacroError(46, 6);
  if (kind == kObjConstText) {
    mMacroError(56, 4);
    REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  // The id goes back; its storage is reclaimed by the next compaction.
  if (kind == kObjIntegers) {
    // Correct only because the id was taken a few steps above and is still the newest one.
    --mMacroStore().nextIntegers;
    mDropIntegerStorage(id);
  } else {
    --mMacroStore().nextText;
    mDropTextStorage(id);
  }
  id = -1;
}

void MROBJ(const INT4& kind, const INT4& id) {
  if (kind == kObjIntegers) {
    // The ids work as a stack: stepping the counter back for an older id would hand out a number
    // that is still in use.
    if (id != mMacroStore().nextIntegers - 1) return Assert("336800");
    --mMacroStore().nextIntegers;
    mDropIntegerStorage(id);
  } else if (kind == kObjText) {
    if (id != mMacroStore().nextText - 1) return Assert("337600");
    --mMacroStore().nextText;
    mDropTextStorage(id);
  } else {
    Internal("MROBJ");
  }
}

void IKEXPN(const INT4& id, const INT4& newSize) {
  const INT4 oldStart = mMacroStore().start[static_cast<size_t>(id)];
  INT4 prefixEnd = 0, total = 0, length = 0;
  MOBJHDR(oldStart, prefixEnd, total, length);
  // The new size must cover the old text with its prefix: 10 characters need at least 11.
  if (total > newSize) return Assert("297700");
  // A request the store cannot hold leaves the object as it was.
  if (MOBJAVAIL(kObjText, newSize) < newSize) {
    mMacroError(46, 6);
    return;
  }
  INT4 granted = 0, start = 0;
  MOBJALLOC(kObjText, newSize, granted, id, start);
  // The new storage lies above the old fill mark, so the old characters are still whole. Only the
  // old length is copied; the rest of the enlarged text is not initialised.
  std::memmove(&mMacroStore().chars[static_cast<size_t>(start)], &mMacroStore().chars[static_cast<size_t>(prefixEnd) + 1],
               static_cast<size_t>(length));
}

void MOBJTRUNC(const INT4& id, const INT4& newLength) {
  const INT4 start = mMacroStore().start[static_cast<size_t>(id)];
  INT4 prefixEnd = 0, total = 0, length = 0;
  MOBJHDR(start, prefixEnd, total, length);
  unsigned char prefix[3];
  INT4 p = 0;
  MOBJPFX(newLength, prefix, p);
  // Growing is IKEXPN's; a longer prefix would overwrite the text.
  if (newLength > total || newLength > length || p > prefixEnd - start) return Assert("300900");
  // The new prefix is set directly before the text, so the characters do not move. With start 500
  // and length 200 the text begins at 504; cut to 50, the prefix shrinks to one character at 503
  // and start becomes 502. The positions skipped in front and the tail are reclaimed by MTXTPACK.
  const INT4 moved = start + (prefixEnd - start - p);
  std::memcpy(&mMacroStore().chars[static_cast<size_t>(moved) + 1], prefix, static_cast<size_t>(p));
  mMacroStore().start[static_cast<size_t>(id)] = moved;
}

void MTXTPACK() {
  std::vector<INT4> ids;
  for (INT4 k = 1; k <= kTextIds; ++k)
    if (mMacroStore().start[static_cast<size_t>(k)] != 0) ids.push_back(k);
  // Texts are taken in the order of their positions, not their ids: each moves down into room
  // already vacated, and another order could overwrite a text not yet moved.
  std::sort(ids.begin(), ids.end(), [](INT4 a, INT4 b) {
    return mMacroStore().start[static_cast<size_t>(a)] < mMacroStore().start[static_cast<size_t>(b)];
  });
  mMacroStore().fill = 1;
  for (INT4 k : ids) {
    INT4& start = mMacroStore().start[static_cast<size_t>(k)];
    INT4 prefixEnd = 0, total = 0, length = 0;
    MOBJHDR(start, prefixEnd, total, length);
    // Texts at start 1 (total 6) and start 20 (total 11): the first stays, the second moves to
    // start 7, and the fill mark ends at 18. The old and new places may overlap, hence memmove.
    if (start != mMacroStore().fill) {
      std::memmove(&mMacroStore().chars[static_cast<size_t>(mMacroStore().fill) + 1], &mMacroStore().chars[static_cast<size_t>(start) + 1],
                   static_cast<size_t>(total));
      start = mMacroStore().fill;
    }
    mMacroStore().fill += total;
  }
}

void MGHOST(const INT4& kind, const INT4& count, INT4& first) {
  if (count <= 0 || kind < 2 || kind > 4) {
    Internal("MGHOST");
    return;
  }
  INT4& next = mMacroStore().localNext[static_cast<size_t>(kind)];
  // The upper bound itself is not handed out: with next 5 and high 8, a count of 3 gives 5 to 7,
  // and a count of 4 gives -1 and leaves next alone. After a reset both are 0, so every request is
  // refused until bounds are set.
  if (next + count <= mMacroStore().localHigh[static_cast<size_t>(kind)]) {
    first = next;
    next += count;
  } else {
    first = -1;
  }
}

void MEXPAN(const INT4& kind, const INT4& id, const INT4& currentSize, const INT4& newSize) {
  if (kind == kObjIntegers) {
    // A shrink keeps the contents in place and only lowers the recorded length.
    if (newSize < currentSize) return mSetIntegerObjectSize(id, newSize);
    INT4 granted = 0, fresh = 0, start = 0;
    // Growing borrows a temporary object at the top of the work area. If it is refused, the old
    // object is still as it was.
    MGOBJ(kObjIntegers, newSize, granted, fresh, start);
    if (fresh < 0 || granted < newSize) return;
    WorkArea& WORK = mWorkArea();
    // The old base is looked up after the allocation, so that blocks moved during it cannot leave
    // a stale index.
    const INT4 from = mIntegerObjectBase(id);
    for (INT4 j = 1; j <= currentSize; ++j) WORK.SetInt(start - 1 + j, WORK.Int(from + j));
    // The id takes over the new block before the temporary id is released, because MROBJ clears
    // only the entry of the temporary id. start - 1 is the base form the table uses.
    Block(id) = MacroBlock{newSize, start - 1};
    MROBJ(kObjIntegers, fresh);  // its storage now belongs to id
    return;
  }
  if (kind == kObjText) {
    if (newSize < currentSize) return MOBJTRUNC(id, newSize);
    return IKEXPN(id, newSize);
  }
  mMacroInternalError("MEXPAN");
  REPERR(msg::kSystemError, sev::kSevere);
}

// ------------------------------------------------------------- the files' stores

INT4 mTakeObject(INT4 kind, INT4 request) {
  INT4 granted = 0, id = 0, start = 0;
  MGOBJ(kind, request, granted, id, start);
  return id > 0 && granted >= request ? id : 0;
}

bool MacroCodeStore::Take(INT4 words) {
  if (!(id = mTakeObject(kObjIntegers, words))) return false;
  capacity = words;
  used = 0;
  // Set checks against capacity, so that has to be assigned first. Each Set also raises used,
  // which is why it goes back to 0 afterwards.
  for (INT4 p = 1; p <= words; ++p) Set(p, -1);
  used = 0;
  return true;
}

// The executor reads several words a statement: the block is looked up once a word.
INT4 MacroCodeStore::At(INT4 p) const {
  const std::vector<MacroBlock>& entries = mMacroBlockTable().entries;
  // Words beyond used read as -1. The block length is tested separately because an object's
  // storage can be dropped while its id and used count remain.
  if (id <= 0 || p < 1 || p > used || id > static_cast<INT4>(entries.size())) return -1;
  const MacroBlock& block = entries[static_cast<size_t>(id) - 1];
  if (p > block.length) return -1;
  return mWorkArea().Int(block.start + p);
}

void MacroCodeStore::Set(INT4 p, INT4 value) {
  if (id <= 0 || p < 1 || p > capacity || p > mIntegerObjectSize(id)) return;
  mWorkArea().SetInt(mIntegerObjectBase(id) + p, value);
  // used is the highest position written, not a count: writing word 10 after word 4 makes 5 to 9
  // readable, with the -1 that Take put there.
  used = std::max(used, p);
}

bool MacroTextStore::Take(INT4 characters) {
  if (!(id = mTakeObject(kObjText, characters))) return false;
  capacity = characters;
  used = 0;
  return true;
}

const unsigned char* MacroTextStore::Data() const {
  // The position is looked up at every call, and the pointer holds only until the text store is
  // packed or this text is enlarged. Without storage the result is null.
  const INT4 at = mTextObjectData(id);
  return at > 0 ? &mMacroStore().chars[static_cast<size_t>(at)] : nullptr;
}
unsigned char* MacroTextStore::Data() {
  const INT4 at = mTextObjectData(id);
  return at > 0 ? &mMacroStore().chars[static_cast<size_t>(at)] : nullptr;
}

INT4 MacroTextStore::Store(std::string_view text) {
  unsigned char* data = Data();
  // The + 1 is room for the closing "$". ABC in an empty store returns position 1 and sets used to
  // 4, so the next text starts at 5. Positions begin at 1, which leaves 0 free to mean failure.
  if (!data || used + static_cast<INT4>(text.size()) + 1 > capacity) {
    mMacroError(46, 6);
    return 0;
  }
  const INT4 position = used + 1;
  std::memcpy(data + used, text.data(), text.size());
  data[used + static_cast<INT4>(text.size())] = '$';
  used += static_cast<INT4>(text.size()) + 1;
  return position;
}

std::string MacroTextStore::Text(INT4 position, INT4 length) const { return std::string(View(position, length)); }

// The view points into the shared store and goes stale when the text moves; Text makes a copy for
// callers that keep it longer.
std::string_view MacroTextStore::View(INT4 position, INT4 length) const {
  const unsigned char* data = Data();
  if (!data || position < 1 || length <= 0 || position + length - 1 > used) return {};
  return std::string_view(reinterpret_cast<const char*>(data) + position - 1, static_cast<size_t>(length));
}

std::string MacroTextStore::Name(INT4 position, INT4 limit) const {
  const unsigned char* data = Data();
  if (!data || position < 1 || position > used) return {};
  std::string name;
  // Reading stops at the first "$", at limit characters or at the end of what is stored. From ABC$
  // a limit of 8 gives ABC and a limit of 2 gives AB.
  for (INT4 p = position; p <= used && p < position + limit; ++p) {
    const char c = static_cast<char>(data[p - 1]);
    if (c == '$') return name;
    name.push_back(c);
  }
  return name;
}
