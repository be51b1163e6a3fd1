// The macro symbol tables and their lookups (see MacroSymbols.h).
#include "macro/MacroSymbols.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/InternalCheck.h"
#include "macro/MacroErrors.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "qvxconsts.h"

namespace {


// Keeps hashed name tables whose collision chains run through the entries themselves, and answers
// lookups in both directions. From name to number, MRESNAME tries the routine table and then the
// extra one through MLOOK, which finds the entry with MHLOOK and works out the number for the
// suffix. From worksheet number to name, MFINDVAR scans the entries and compares mapped numbers.
// Both leave their answers in the shared record of mMacroLookup(), so a later lookup overwrites an
// earlier one. MINST builds tables with MHLOOK and MINSRT, and relies on free entries having been
// filled with -1.
void Assert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MRUTIL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Slots and fields count from 0: field 6 of slot 2 is integer 22 of the table. There is no bounds
// check here, so callers must check the slot first.
INT4 Word(std::span<const INT4> table, INT4 slot, INT4 field) {
  return table[static_cast<size_t>(slot * kSymbolWords + field)];
}
INT4& Word(std::span<INT4> table, INT4 slot, INT4 field) {
  return table[static_cast<size_t>(slot * kSymbolWords + field)];
}

// The usable size of a table: S, but never more entries than the span holds.
INT4 Usable(std::span<const INT4> table, INT4 S) {
  return std::min<INT4>(S, static_cast<INT4>(table.size() / kSymbolWords));
}

bool SameName(const char* a, const char* b, INT4 n) {
  INT4 equal = 0;
  MCCOMP(a, b, n, equal);
  return equal == 1;
}

// The count of explicit references of a kind and the offset of its ghost map.
INT4 KindCount(INT4 kind) { return kind == 4 ? kMacroMatrixCount : kind == 2 ? kMacroConstantCount : 1000; }
// The three ghost maps lie one after another in a single array: columns first, constants from 500,
// matrices from 1000.
INT4 MapOffset(INT4 kind) { return kind == 3 ? 0 : kind == 2 ? 500 : 1000; }
INT4 MapEntries(INT4 kind) { return kind == 4 ? 50 : 500; }

// GTOM without its internal error: -1 for a number that maps to nothing.
INT4 MapQuietly(INT4 kind, INT4 number, std::span<const INT4> maps) {
  if (kind < 2 || kind > 4) return -1;
  const INT4 c = KindCount(kind);
  // An explicit reference carries its worksheet number plus the count of its kind: with 1000
  // columns, 1007 is column 7.
  if (number > c && number <= 2 * c) return number - c;
  const MacroTextStoreState& store = mMacroStore();
  const size_t k = static_cast<size_t>(kind);
  // A local number must lie in the store's range for its kind and also inside the map, so that it
  // cannot run into the map of the next kind.
  if (number < std::max(store.localLow[k], 1) || number > std::min(store.localHigh[k], MapEntries(kind))) return -1;
  // Positions in the maps count from 1: local constant 12 is entry 512.
  const INT4 at = MapOffset(kind) + number;
  // The object's base is looked up on each call because packing can move the object. A span given
  // by the caller takes precedence over it.
  if (mMacroFrameTables().ghostMapId > 0 && maps.empty()) return mWorkArea().Int(mIntegerObjectBase(mMacroFrameTables().ghostMapId) + at);
  return static_cast<size_t>(at - 1) < maps.size() ? maps[static_cast<size_t>(at - 1)] : -1;
}

// The kind a name service reports for a table kind (12 to 14 as 2 to 4).
INT4 Reported(INT4 kind) { return kind >= 12 && kind <= 14 ? kind - 10 : kind; }

}  // namespace

MacroFrameTables& mMacroFrameTables() {
  static MacroFrameTables frame;
  return frame;
}
MacroListMark& mMacroListMark() {
  static MacroListMark mark;
  return mark;
}
void mSetListClearMark(bool on) { mMacroListMark().clearMark = on; }

INT4 MTABSIZE(const INT4& n) {
  // Without the extra 1 for small n, three symbols would get int(3.75) = 3 entries and leave none
  // free. With it, n = 3 gives 5; n = 10 gives 12, made odd as 13.
  const INT4 m = n <= 3 ? n + 1 : n;
  if (m <= 0) return 1;
  INT4 size = static_cast<INT4>(static_cast<float>(m) * 1.25f);
  if (size % 2 == 0) ++size;
  return size;
}

// h = 2h + the character's code over the name, modulo S. Reducing at each step
// gives the same slot and lets a name of any length be hashed without overflow (a
// template's subcommand names and the names command parsers hand over are not cut
// to 8 characters).
INT4 mSymbolHash(const char* name, INT4 nameLength, INT4 S) {
  if (S <= 0) return 0;
  int64_t h = 0;
  // For "AB" and S = 5: 65 mod 5 = 0, then (0 + 66) mod 5 = 1, the same as 196 mod 5. The unsigned
  // cast keeps codes above 127 from making the slot negative.
  for (INT4 i = 0; i < nameLength; ++i) h = (2 * h + static_cast<unsigned char>(mToUpper(name[i]))) % S;
  return static_cast<INT4>(h);
}

void MHLOOK(std::span<const INT4> table, const INT4& S, const char* name, const INT4& nameLength,
            const char* nameBase, INT4& hashSlot, INT4& foundSlot, INT4& kind, INT4& freeSlot, INT4& first,
            INT4& last, INT4& value) {
  hashSlot = foundSlot = kind = freeSlot = first = last = value = -1;
  const INT4 size = Usable(table, S);
  // A span too short for S entries is refused with every result at -1 and no internal error, since
  // the hash could point outside it.
  if (size < 1 || size != S || nameLength < 1) return;
  const INT4 h = mSymbolHash(name, nameLength, S);
  hashSlot = h;
  // A link of -1 marks a free entry. With nothing at the home slot no chain starts here, so the
  // name is absent and can go in this very slot.
  if (Word(table, h, kSymLink) == -1) {
    freeSlot = h;
    return;
  }
  if (Word(table, h, kSymLink) < -1) {
    hashSlot = -1;
    return;
  }
  INT4 slot = h;
  // The step limit ends the walk even if damaged links form a loop.
  for (INT4 steps = 0; steps < S; ++steps) {
    // Chains of different hash slots can run together, so being on the chain proves nothing and
    // the name itself is compared, length first.
    if (Word(table, slot, kSymNameLen) == nameLength &&
        SameName(nameBase + Word(table, slot, kSymNamePos) - 1, name, nameLength)) {
      foundSlot = slot;
      kind = Word(table, slot, kSymKind);
      first = Word(table, slot, kSymFirst);
      last = Word(table, slot, kSymLast);
      value = Word(table, slot, kSymValue);
      return;
    }
    const INT4 link = Word(table, slot, kSymLink);
    // S marks the end of a chain, so the name is absent. The search for a free entry starts at the
    // home slot and wraps round: with S = 5 and h = 3 it tries 3, 4, 0, 1, 2.
    if (link == S) {
      for (INT4 i = 0; i < S; ++i) {
        const INT4 candidate = (h + i) % S;
        if (Word(table, candidate, kSymLink) == -1) {
          freeSlot = candidate;
          return;
        }
      }
      break;  // no free slot anywhere
    }
    // A link outside the table means a damaged chain. Like a full table, this ends in the internal
    // error with foundSlot and freeSlot both -1.
    if (link < 0 || link >= S) break;
    slot = link;
  }
  mMacroInternalError("MHLOOK");
}

INT4 MLISTEL(std::span<const INT4> rows, const INT4& reference, const INT4& k) {
  // Reference -2003 splits into list row 2 and record 3, counted from 0; with k = 1 the value
  // comes from record 4 of that list.
  const INT4 q = (-reference) / 1000;
  const INT4 r = (-reference) % 1000;
  const size_t row = static_cast<size_t>((q - 1) * kArgumentRowWords);
  // The test of q has to come first, because row is unsigned and wraps to a huge value when q is
  // 0.
  if (q < 1 || row + 2 >= rows.size()) return -1;
  const INT4 id = rows[row + 2];
  const INT4 record = r + k;
  if (id < 1 || id > static_cast<INT4>(mMacroFrameTables().lists.size())) return -1;
  std::vector<INT4>& list = mMacroFrameTables().lists[static_cast<size_t>(id - 1)];
  if (record < 0 || static_cast<size_t>((record + 1) * kListRecordWords) > list.size()) return -1;
  const size_t at = static_cast<size_t>(record * kListRecordWords);
  // Reading changes the list while the switch is on, so the switch must be off again before
  // lookups that should leave the marks alone.
  if (mMacroListMark().clearMark) list[at + 5] = 0;
  return list[at + 4];
}

void MLOOK(std::span<const INT4> table, const INT4& S, std::span<const INT4> rows, const char* name,
           const INT4& nameLength, const INT4& suffix, const char* nameBase, INT4& hashSlot, INT4& foundSlot,
           INT4& freeSlot) {
  MacroLookupResult& result = mMacroLookup();
  result.foundHow = -1;
  result.foundOrder = -1;
  INT4 kind = -1, first = -1, last = -1, v = -1;
  MHLOOK(table, S, name, nameLength, nameBase, hashSlot, foundSlot, kind, freeSlot, first, last, v);
  if (foundSlot >= S) {
    Assert("006700");
    mMacroInternalError("MLOOK");
    return;
  }
  // For an absent name foundValue keeps whatever it held, so a caller that reads it must set it
  // beforehand, as MRESNAME does.
  if (foundSlot < 0) {
    result.foundKind = -1;
    return;
  }
  result.foundKind = kind;
  result.foundOrder = Word(table, foundSlot, kSymOrder);
  INT4& out = result.foundValue;
  // Without a suffix number the name is wanted as a single value, as when it serves as a suffix
  // itself. Kinds 2 and 9 give their own value, kind 12 may go through an argument list, and other
  // kinds give -2.
  if (suffix == -1) {
    if (kind == 9 || kind == 2) out = v;
    else if (kind == 12) out = v > -1000 ? v : MLISTEL(rows, v, 0);
    else out = -2;
    return;
  }
  const INT4 s = suffix;
  // An unbound symbol answers -1 before the suffix is looked at, which keeps it apart from -2, a
  // suffix that does not fit.
  if (v == -1) {
    out = -1;
    return;
  }
  if (last < first) Assert("009600");
  // A first suffix of 0 belongs to a name declared without suffixes, so a numeric suffix on it is
  // refused.
  if (first == 0 && s >= 1) {
    out = -2;
    return;
  }
  if (kind == 9 || kind == 99) {
    result.foundHow = 1;
    out = v;
  } else if (kind >= 2 && kind <= 4) {
    if (s < first || s > last) {
      out = -2;
    } else if (v >= 0) {
      result.foundHow = 2;
      // Suffixes map to consecutive local numbers: with first = 3 and v = 20, suffix 5 gives 22.
      out = v - first + s;
    } else if (v == kSymNoStorage) {
      out = kSymNoStorage;
    } else {
      Assert("012400");
    }
  } else if (kind >= 12 && kind <= 14) {
    if (v <= -1000) {
      result.foundHow = 3;
      // The list element is counted from the first suffix: with first = 1 and v = -2003, suffix 3
      // reads the element two records after record 3 of row 2.
      out = s < first || s > last ? -2 : MLISTEL(rows, v, s - first);
    } else {
      if (v < 0) Assert("014200");
      if (kind != 12) Assert("013800");
      result.foundHow = 4;
      out = v;
    }
  } else {
    Assert("014500");
  }
}

INT4 mMapVariable(INT4 kind, INT4 number) { return MapQuietly(kind, number, mMacroFrameTables().ghostMaps); }

INT4 GTOM(const INT4& kind, const INT4& number, std::span<const INT4> ghostMaps) {
  const INT4 result = MapQuietly(kind, number, ghostMaps);
  if (result < 0) mMacroInternalError("GTOM");
  return result;
}

namespace {

// MLOOK in one of the frame's tables with MRESNAME's treatment of the kinds;
// false when the name is absent there.
bool LookIn(const MacroTableView& table, INT4 S, const char* name, INT4 nameLength, INT4 suffix,
            INT4 orderOffset) {
  INT4 hash = -1, found = -1, free = -1;
  MLOOK(table.entries, S, mMacroFrameTables().rows, name, nameLength, suffix, table.names, hash, found, free);
  MacroLookupResult& result = mMacroLookup();
  if (found < 0) return false;
  result.foundKind = Reported(result.foundKind);
  // Done after MLOOK, which needs the original kind to choose its case. Callers see kinds 9 and 99
  // as ordinary constants.
  if (result.foundKind == 9 || result.foundKind == 99) result.foundKind = 2;
  // Places extra symbols behind the routine's declarations: with 5 declarations, order 2 of the
  // extra table is reported as 7.
  if (orderOffset) result.foundOrder += orderOffset;
  return true;
}

}  // namespace

void MRESNAME(const char* name, const INT4& nameLength, INT4& suffix) {
  MacroLookupResult& result = mMacroLookup();
  result.foundHow = result.foundKind = result.foundValue = -1;
  if (suffix < -1) return;
  const INT4 declarations = mMacroFrameTables().declarationCount;
  // While no frame is set up the table size is 0, which makes S 0 and every lookup in it report
  // the name as absent.
  const INT4 S = std::min(MTABSIZE(declarations), mMacroFrameTables().routine.size);
  const MacroTableView& extra = mMacroFrameTables().extra;
  if (suffix >= 0) {
    if (LookIn(mMacroFrameTables().routine, S, name, nameLength, suffix, 0)) return;
    LookIn(extra, extra.size, name, nameLength, suffix, declarations);
    return;
  }
  // The suffix is a name: the characters after the "." behind the base name.
  const char* suffixName = name + nameLength + 1;
  // suffixLength is input here, although it sits in the result record; the caller must set it
  // before the call.
  const INT4 suffixLength = result.suffixLength;
  // A suffix name must lead to an actual constant number, so a negative value counts as not found
  // and the extra table is tried next.
  bool found = LookIn(mMacroFrameTables().routine, S, suffixName, suffixLength, -1, 0) && result.foundValue >= 0;
  if (!found) found = LookIn(extra, extra.size, suffixName, suffixLength, -1, 0) && result.foundValue >= 0;
  if (!found) return;
  const INT4 kind = result.foundKind;
  if (kind != 2 && kind != 1 && kind != 9 && kind != 12) {
    result.foundValue = -2;
    return;
  }
  double x = kSystemConstants.UNSET;
  // The value found is a macro number; it has to be mapped to its worksheet constant before the
  // constant's content can be read.
  const INT4 constant = MapQuietly(2, result.foundValue, mMacroFrameTables().ghostMaps);
  if (constant >= 1) mGetConstValue(constant, x);
  // The negated test also rejects NaN, for which both comparisons are false. The upper limit keeps
  // the rounded number within the range of INT4.
  if (!(x >= 0.0 && x <= 2147000000.0)) {
    result.foundValue = -2;
    return;
  }
  // Rounds to the nearest whole number, 2.5 to 3 and 2.4 to 2. The caller's suffix is replaced
  // even if the base name then turns up in neither table.
  suffix = static_cast<INT4>(std::floor(x + 0.5));
  if (LookIn(mMacroFrameTables().routine, S, name, nameLength, suffix, 0)) return;
  LookIn(extra, extra.size, name, nameLength, suffix, declarations);
}

bool MFINDVAR(const INT4& kind, const INT4& worksheetNumber, const MacroTableView& table, std::span<const INT4> rows,
              std::span<const INT4> ghostMaps, char* name, INT4 capacity) {
  const INT4 S = Usable(table.entries, table.size);
  std::span<const INT4> t = table.entries;
  for (INT4 slot = 0; slot < S; ++slot) {
    if (Word(t, slot, kSymLink) == -1) continue;
    const INT4 k = Reported(Word(t, slot, kSymKind));
    const INT4 v = Word(t, slot, kSymValue);
    const INT4 first = Word(t, slot, kSymFirst);
    const INT4 last = Word(t, slot, kSymLast);
    INT4 suffix = -1;
    // A single constant has no suffix; 0 records a match without one, while -1 goes on meaning no
    // match.
    if (kind == 2 && (k == 9 || k == 99) && v >= 0 && MapQuietly(2, v, ghostMaps) == worksheetNumber) {
      suffix = 0;
    } else if (k == kind && v >= 0) {
      // Consecutive suffixes have consecutive local numbers; each is mapped, since
      // the worksheet variables behind them need not be consecutive.
      for (INT4 j = 0; j <= last - first && suffix < 0; ++j)
        if (MapQuietly(kind, v + j, ghostMaps) == worksheetNumber) suffix = first + j;
    } else if (k == kind && v <= -1000) {
      // The reverse of MLOOK's list case: element j of the reference belongs to suffix first + j.
      // The loop stops at the first match, so the lowest fitting suffix is reported.
      for (INT4 j = 0; j <= last - first && suffix < 0; ++j) {
        const INT4 element = MLISTEL(rows, v, j);
        if (element >= 0 && MapQuietly(kind, element, ghostMaps) == worksheetNumber) suffix = first + j;
      }
    }
    if (suffix < 0) continue;
    MacroLookupResult& result = mMacroLookup();
    const INT4 length = Word(t, slot, kSymNameLen);
    result.nameLength = length;
    result.foundOrder = Word(t, slot, kSymOrder);
    result.foundKind = k;
    // This is the entry's own value, a first number or a list reference, and not the number of the
    // matched suffix.
    result.foundValue = v;
    result.suffixNumber = suffix;
    char buffer[32] = {};
    std::copy_n(table.names + Word(t, slot, kSymNamePos) - 1, std::min<INT4>(length, 8), buffer);
    INT4 full = length;
    if (suffix > 0) MAPPSUF(buffer, length, suffix, full);
    // tokenLength is the full length even when capacity cuts the copy short, and no terminating
    // zero is added after the copied characters.
    result.tokenLength = full;
    std::copy_n(buffer, std::min(full, capacity), name);
    return true;
  }
  return false;
}

void MINSRT(std::span<INT4> table, const INT4& S, const INT4& hashSlot, const INT4& newSlot) {
  // The new entry is the first at its home slot, so it forms a chain of one and ends it at once.
  if (newSlot == hashSlot) {
    Word(table, newSlot, kSymLink) = S;
    return;
  }
  INT4 slot = hashSlot;
  for (INT4 steps = 0; steps < S && Word(table, slot, kSymLink) != S; ++steps) {
    const INT4 link = Word(table, slot, kSymLink);
    if (link < 0 || link >= S) return mMacroInternalError("MINSRT");
    slot = link;
  }
  // Appends at the end of the chain. With S = 5 and a chain 1, 4, adding slot 2 sets the link of 4
  // to 2 and the link of 2 to 5.
  Word(table, slot, kSymLink) = newSlot;
  Word(table, newSlot, kSymLink) = S;
}

void MINST(std::span<INT4> table, const INT4& S, std::span<const INT4> record, const INT4& value,
           const char* nameBase) {
  INT4 hash = -1, found = -1, kind = -1, free = -1, first = -1, last = -1, v = -1;
  const char* name = nameBase + record[1] - 1;
  MHLOOK(table, S, name, record[2], nameBase, hash, found, kind, free, first, last, v);
  // MHLOOK gives no free slot for a name already present, so a duplicate ends here, as a full
  // table does, with the table unchanged.
  if (free < 0 || free >= S) return mMacroInternalError("MINST");
  // Fields that a short record lacks become -1. The entry still counts as free after this copy,
  // until MINSRT gives it a link.
  for (INT4 field = kSymKind; field <= kSymOrder; ++field)
    Word(table, free, field) = field < static_cast<INT4>(record.size()) ? record[static_cast<size_t>(field)] : -1;
  Word(table, free, kSymValue) = value;
  MINSRT(table, S, hash, free);
}

// Taking an entry out of a coalesced chain can cut other chains that run through
// it, so the table is built again from its other entries, in slot order.
void MDELET(std::span<INT4> table, const INT4& S, const INT4& slot, const char* nameBase) {
  const INT4 size = Usable(table, S);
  if (slot < 0 || slot >= size) return;
  std::vector<INT4> kept;
  for (INT4 i = 0; i < size; ++i) {
    // The remaining entries are copied out before the table is cleared, since they are the only
    // source for building it again.
    if (i == slot || Word(table, i, kSymLink) == -1) continue;
    kept.insert(kept.end(), table.begin() + i * kSymbolWords, table.begin() + (i + 1) * kSymbolWords);
  }
  MIFILL(table, size * kSymbolWords, -1);
  for (size_t at = 0; at < kept.size(); at += kSymbolWords) {
    // The old link is left behind on purpose: MINST finds a slot and a chain afresh for each
    // entry.
    const std::span<const INT4> entry(kept.data() + at, kSymbolWords);
    MINST(table, S, entry.first(6), entry[kSymValue], nameBase);
  }
}

void MTABCOPY(std::span<const INT4> source, const INT4& sourceS, std::span<INT4> target, const INT4& targetS,
              std::span<const INT4> records, const INT4& count, const char* nameBase) {
  // The target is cleared before the source is read, so the two must not overlap.
  MIFILL(target, Usable(target, targetS) * kSymbolWords, -1);
  for (INT4 i = 0; i < count; ++i) {
    const std::span<const INT4> record = records.subspan(static_cast<size_t>(i * 6), 6);
    INT4 hash = -1, found = -1, kind = -1, free = -1, first = -1, last = -1, v = -1;
    MHLOOK(source, sourceS, nameBase + record[1] - 1, record[2], nameBase, hash, found, kind, free, first, last, v);
    if (found < 0) continue;
    // The record serves only to find the name; suffix range, order and value come from the source
    // entry. One name base serves records, source and target alike.
    const std::span<const INT4> entry = source.subspan(static_cast<size_t>(found * kSymbolWords), kSymbolWords);
    MINST(target, targetS, entry.first(6), v, nameBase);
  }
}

void MICOPY(std::span<const INT4> from, std::span<INT4> to, const INT4& n) {
  // The count is held to both spans, and a negative n copies nothing: n = 10 from 6 integers into
  // 8 copies 6.
  std::copy_n(from.begin(), std::min<size_t>(static_cast<size_t>(std::max(n, 0)), std::min(from.size(), to.size())),
              to.begin());
}

void MIFILL(std::span<INT4> to, const INT4& n, const INT4& value) {
  std::fill_n(to.begin(), std::min<size_t>(static_cast<size_t>(std::max(n, 0)), to.size()), value);
}

INT4 mMacroVariableName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification) {
  char name[32] = {};
  MacroLookupResult& result = mMacroLookup();
  bool found = MFINDVAR(kind, number, mMacroFrameTables().routine, mMacroFrameTables().rows, mMacroFrameTables().ghostMaps, name, 32);
  if (!found) {
    found = MFINDVAR(kind, number, mMacroFrameTables().extra, mMacroFrameTables().rows, mMacroFrameTables().ghostMaps, name, 32);
    // MFINDVAR reports the order within its own table, so the extra table's symbols are shifted
    // past the declarations here, as LookIn does for MRESNAME.
    if (found) result.foundOrder += mMacroFrameTables().declarationCount;
  }
  if (!found || !text.ptText || width < 1) return 0;
  const INT4 field = std::min(width, length);
  const INT4 n = std::min(result.tokenLength, width);
  // Centring 4 characters in width 10 gives 10 + (-13 / 2) = 4, so columns 4 to 7. An odd blank
  // goes to the right: 5 characters start in column 3.
  INT4 column = justification < 0 ? 1 : justification == 0 ? width + (1 - width - n) / 2 : width - n + 1;
  column = std::max(column, 1);
  for (INT4 c = 1; c <= field; ++c) {
    const INT4 i = c - column;  // index into the placed characters
    // Starting at tokenLength - n keeps the tail of a long name, and with it the suffix: 12
    // characters in width 8 begin at name[4].
    text.ptText[c - 1] = i >= 0 && i < n ? name[result.tokenLength - n + i] : ' ';
  }
  return 1;
}
