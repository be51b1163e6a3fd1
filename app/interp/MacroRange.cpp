// One step of a range walked through a local macro's symbol tables (see MacroRange.h).
#include "interp/MacroRange.h"

#include <algorithm>

#include "interp/GrammarSupport.h"
#include "interp/MacroArgumentServices.h"

namespace {

MacroRangeSymbol g_symbol;

// Integer j lies in the work area.
bool IntegerInWork(const WorkArea& IWORK, INT4 j) {
  return IWORK.base && j >= 1 && (static_cast<int64_t>(j) + 1) / 2 <= IWORK.size;
}

// The table that holds symbol i and the symbol's index in it; null when neither does.
const MacroSymbolTable* TableOf(INT4 i, INT4& index) {
  const MacroSymbolTables& tables = mMacroSymbolTables();
  if (i >= 0 && i < tables.first.count) {
    index = i;
    return &tables.first;
  }
  if (i >= tables.first.count && i - tables.first.count < tables.second.count) {
    index = i - tables.first.count;
    return &tables.second;
  }
  return nullptr;
}

// The address of the symbol's name when all of it lies in the work area, else null.
const char* NameAddress(const WorkArea& IWORK, const MacroSymbolTable& table, INT4 position, INT4 length) {
  if (!IntegerInWork(IWORK, table.namePool) || position < 1) return nullptr;
  const int64_t offset = static_cast<int64_t>(WorkArea::IntOffset(table.namePool)) + position - 1;
  if (offset + length > static_cast<int64_t>(IWORK.size) * 8) return nullptr;
  return IWORK.base + offset;
}

}  // namespace

MacroRangeSymbol& mMacroRangeSymbol() { return g_symbol; }

INT4 mRangeSymbolKind(INT4 rawKind) {
  if (rawKind >= 11 && rawKind <= 14) return rawKind - 10;
  if (rawKind == 9 || rawKind == 99) return 2;
  return rawKind;
}

void MACRANGESTEP(const INT4& i, const INT4& wantedKind, const INT4& a, const INT4& b, const INT4& startNumber,
                  const INT4& endNumber, INT4& start, INT4& end, INT4& step, WorkArea& IWORK) {
  INT4 index = 0;
  const MacroSymbolTable* table = TableOf(i, index);
  if (!table) return;  // not a symbol of the tables: nothing to contribute
  const INT4 entry = table->base + index * table->entrySize;
  if (!IntegerInWork(IWORK, entry - 1) || !IntegerInWork(IWORK, entry + 2)) return;

  MacroRangeSymbol& symbol = g_symbol;
  const INT4 rawKind = IWORK.Int(entry - 1);
  symbol.RangeSymbolKind = rawKind;
  if (mRangeSymbolKind(rawKind) != wantedKind) return;

  const INT4 namePosition = IWORK.Int(entry);
  const INT4 nameLength = IWORK.Int(entry + 1);
  symbol.RangeSymbolNumber = i == a ? startNumber : i == b ? endNumber : IWORK.Int(entry + 2);
  if (nameLength < 0 || nameLength > kRangeSymbolNameLength) {
    grammar::GrammarCheck("630400");
    return;
  }
  const char* name = NameAddress(IWORK, *table, namePosition, nameLength);
  if (!name && nameLength > 0) {
    grammar::GrammarCheck("630400");
    return;
  }
  symbol.RangeSymbolLength = nameLength;

  INT4 flag = 0, first = 0, last = 0, status = 0;
  MMAPVAR(table->attributes, index, name, nameLength, rawKind, symbol.RangeSymbolNumber, flag, first, last, status,
          IWORK);
  if (status < 0) {
    grammar::GrammarCheck("630200");
    return;
  }
  symbol.RangeSymbolFlag = flag;
  symbol.RangeSymbolName.fill(' ');
  if (name) std::copy(name, name + nameLength, symbol.RangeSymbolName.begin());
  if (rawKind == 9 || rawKind == 99) last = first;  // a constant stands for one number

  // The block this symbol contributes, in the range's direction.
  if (a == b) {
    start = startNumber;
    end = endNumber;
  } else if (a < b) {
    start = i == a ? startNumber : first;
    end = i == a ? last : i == b ? endNumber : last;
  } else {
    start = i == a ? startNumber : last;
    end = i == a ? first : i == b ? endNumber : first;
  }
  step = end < start ? -1 : 1;
  if (i == a) start += step;  // the caller has placed the range's first variable
}
