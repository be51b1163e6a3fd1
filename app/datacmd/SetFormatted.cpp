// SETFMT: one column read through a FORMAT (see SetValueSyntax.h). Each record
// gives one value per data item: text items give text rows, numeric and date/time
// items numbers; the two cannot be mixed in one column.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "datacmd/SetValueSyntax.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kWorksheet = 0;
constexpr INT4 kDateTimeFormat = 3;

// What the FORMAT asks of the column.
struct FormatUse {
  INT4 widestText = 0;    // widest A item
  bool numbers = false;   // a numeric or date/time item
  bool dataItems = false;  // any item that reads a value
};

FormatUse Analyse(const FormatItem* items, INT4 n) {
  FormatUse use;
  for (INT4 i = 0; i < n; ++i) {
    const FormatItem& item = items[i];
    if (item.kind == kFmtText) use.widestText = std::max(use.widestText, item.last - item.first + 1);
    else if (mIsFormatDataItem(item.kind)) use.numbers = true;
  }
  use.dataItems = use.numbers || use.widestText > 0;
  return use;
}

// The checks of the FORMAT against the column; false after an error line.
bool Acceptable(INT4 c, const FormatUse& use) {
  const bool insert = mIoBlock().InsertFlag != 0;
  const INT4 width = mGetRCTextWidth(VT_COL, c);
  if (insert && use.widestText > 0 && width == 0) {
    mPutError("Cannot insert text into a numeric column.");
    return false;
  }
  if (insert && use.numbers && width > 0) {
    mPutError("Cannot insert numeric into a text column.");
    return false;
  }
  if (use.widestText > 0 && use.numbers) {
    mPutError("Cannot SET both numeric and alpha values.");
    return false;
  }
  if (!use.dataItems) {
    mPutError("Format does not input any data.");
    return false;
  }
  if (insert && use.widestText > width) {
    mPutError("Cannot insert text into a narrower column.");
    return false;
  }
  return true;
}

// The rows of the column kept around the new values: 1 to K1 and K2 to L.
struct Kept {
  INT4 before = 0;
  INT4 first = 1;
  INT4 length = 0;
  INT4 Following() const { return first <= length ? length - first + 1 : 0; }
};

Kept KeptRows(INT4 c) {
  const IOBLOCK& io = mIoBlock();
  Kept kept;
  if (!io.InsertFlag) return kept;
  kept.before = io.FirstRow;
  kept.first = io.SecondRow;
  kept.length = mGetRCRowCt(VT_COL, c);
  return kept;
}

// Words of the row buffer one record fills: one per number, the words of its
// width per text item.
INT4 RecordWords(const FormatItem* items, INT4 n) {
  INT4 words = 0;
  for (INT4 i = 0; i < n; ++i) {
    if (items[i].kind == kFmtText) words += mRowWords(items[i].last - items[i].first + 1);
    else if (mIsFormatDataItem(items[i].kind)) ++words;
  }
  return std::max(words, 1);
}

// The values of one record from the row buffer, as many as are still wanted.
void TakeRecord(const FormatItem* items, INT4 n, INT4 buffer, std::vector<std::string>& texts, WorkArea& WORK) {
  SetValueStore& s = mSetValueStore();
  const INT4 wanted = mIoBlock().RowsWanted;
  INT4 at = buffer;
  for (INT4 i = 0; i < n; ++i) {
    const FormatItem& item = items[i];
    if (!mIsFormatDataItem(item.kind)) continue;
    const size_t got = s.values.size() + texts.size();
    const bool take = wanted <= 0 || got < static_cast<size_t>(wanted);
    if (item.kind == kFmtText) {
      const INT4 width = item.last - item.first + 1;
      if (take) texts.emplace_back(WORK.WordChars(at), static_cast<size_t>(width));
      at += mRowWords(width);
    } else {
      if (take) s.values.push_back(WORK.Word(at));
      ++at;
    }
  }
}

// Reads records until the data end, an error without re-entry or NOBS values;
// false when the entry failed.
bool ReadRecords(const FormatItem* items, std::vector<std::string>& texts, WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  SetValueStore& s = mSetValueStore();
  constexpr INT4 kOneColumnFormatMode = 9;
  mParsedCommand().ReadMode = kOneColumnFormatMode;
  INT4 buffer = 0;
  WRKGET(RecordWords(items, io.FormatItemCount), kWorkWords, buffer, WORK);
  if (Failed()) return false;
  for (;;) {
    if (io.RowsWanted > 0 && s.values.size() + texts.size() >= static_cast<size_t>(io.RowsWanted)) return true;
    INT4 values = 0, ended = 0;
    io.FieldError = 0;
    io.RowsRead = static_cast<INT4>(s.values.size() + texts.size());  // the rows before this record
    FMTROW(buffer, values, ended, WORK);
    const bool faulty = io.FieldError != 0 || Failed();
    if (!faulty && ended) return true;
    if (faulty) {
      if (!io.InteractiveReentry) {
        REPERR(msg::kUnnumbered, sev::kSevere);
        return false;
      }
      mPutError("Data row in error - reenter.");
      RESERR();
      io.FieldError = 0;
      if (ended) return true;
      continue;
    }
    TakeRecord(items, io.FormatItemCount, buffer, texts, WORK);
  }
}

// The column becomes text of width w holding the kept rows around the new texts.
void StoreTexts(INT4 c, INT4 w, const Kept& kept, const std::vector<std::string>& texts, WorkArea& WORK) {
  const INT4 count = static_cast<INT4>(texts.size());
  const INT4 total = kept.before + count + kept.Following();
  if (total == 0) {
    VARCLR(VT_COL, c, kWorksheet, WORK);
    return;
  }
  const INT4 oldWords = mRowWords(mGetRCTextWidth(VT_COL, c));
  const INT4 old = mGetRCAddress(VT_COL, c);
  TXTALC(total, w, c, WORK);
  if (Failed()) return;
  // The new storage lies above the old one.
  const INT4 start = mGetRCAddress(VT_COL, c);
  const INT4 words = mRowWords(w);
  INT4 row = 0;
  for (INT4 i = 0; i < kept.before; ++i, ++row) WRDCPY(old + i * oldWords, std::min(oldWords, words), start + row * words, words, WORK);
  for (const std::string& text : texts) {
    char* out = WORK.WordChars(start + row * words + 1);
    std::memset(out, ' ', static_cast<size_t>(words) * NCHWRD);
    std::memcpy(out, text.data(), std::min(text.size(), static_cast<size_t>(w)));
    ++row;
  }
  for (INT4 i = kept.first - 1; i < kept.length; ++i, ++row)
    WRDCPY(old + i * oldWords, std::min(oldWords, words), start + row * words, words, WORK);
}

// A FORMAT whose first item is a date/time item makes the column a date/time
// column with the item's pattern.
void DateTimeColumn(INT4 c, const FormatItem* items, INT4 n) {
  if (n < 1 || items[0].kind != kFmtDateTime) return;
  const TimeFormatRecord pattern = mFormatItemPattern(items[0]);
  mFSetRCFormatType(c, kDateTimeFormat);
  mFSetRCDateFmt(c, pattern);
}

}  // namespace

void SETFMT(const INT4& c, INT4& count, WorkArea& WORK) {
  count = 0;
  IOBLOCK& io = mIoBlock();
  const FormatUse use = Analyse(mFormatTable(io.FormatTable, WORK), io.FormatItemCount);
  if (!Acceptable(c, use)) return;
  const Kept kept = KeptRows(c);
  const INT4 width = io.InsertFlag ? mGetRCTextWidth(VT_COL, c) : use.widestText;
  mSetValueStore().values.clear();
  io.InvalidFieldCount = 0;
  std::vector<std::string> texts;
  if (!ReadRecords(mFormatTable(io.FormatTable, WORK), texts, WORK)) return;
  if (io.InvalidFieldCount > 0) {
    mPutText("* ");
    OUTINT(io.InvalidFieldCount, 0);
    mPutForcedLine(" blank or invalid fields converted to *.");
  }
  if (use.widestText > 0) {
    count = static_cast<INT4>(texts.size());
    StoreTexts(c, width, kept, texts, WORK);
  } else {
    count = static_cast<INT4>(mSetValueStore().values.size());
    mSetStoreNumbers(c, kept.before, count, kept.first, kept.length, WORK);
  }
  if (!Failed()) DateTimeColumn(c, mFormatTable(io.FormatTable, WORK), io.FormatItemCount);
}
