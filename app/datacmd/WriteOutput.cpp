// WRITE's layout and output (see WriteCommand.h): the check of a FORMAT against the
// columns or the default layout, the rows written item by item, the names line and
// the trimming of tab-separated fields.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "datacmd/WriteCommand.h"
#include "interp/CommandKit.h"
#include "interp/SessionFiles.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/TextArguments.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLineLimit = 512;
constexpr INT4 kTextTabLimit = 80;
constexpr INT4 kLabelField = 31;
constexpr INT4 kDateTimeField = 80;
constexpr INT4 kLiteralLimit = 120;
// Digits given to D, E and G items whose own digit count is negative, that is, not set.
constexpr INT4 kDefaultDigits = 6;

// Display format types of the access layer.
constexpr INT4 kTypeExponential = 2;
constexpr INT4 kTypeDateTime = 3;

INT4 ColumnAt(const WriteState& s, INT4 k, const WorkArea& WORK) { return WORK.Int(s.columnList + k); }
bool IsText(INT4 column) { return mFGetRCTextWidth(VT_COL, column, 0) > 0; }
// Text is ruled out first, so the text, date/time and numeric cases exclude one another.
bool IsDateTime(INT4 column) { return !IsText(column) && mFGetRCFormatType(column) == kTypeDateTime; }
// A numeric format with decimals of its own (fixed or exponential, set by the user).
bool HasOwnDecimals(INT4 column) {
  const INT4 type = mFGetRCFormatType(column);
  const bool numeric = type == 1 || type == kTypeExponential || type == 5;
  return numeric && !mGetRCAutomatic(VT_COL, column);
}

// Rows of the k-th column (from 0): warnings for an empty column and for lengths
// that differ; the row count becomes the longest.
void NoteRows(WriteState& s, INT4 k, WorkArea& WORK) {
  // Both layout paths call this once per column in list order, and the later steps depend on it:
  // the row list tells DataItem where a short column ends, and s.rowCount sets how many rows are
  // written.
  const INT4 column = ColumnAt(s, k, WORK);
  const INT4 rows = mFGetRCRowCt(VT_COL, column, 0);
  WORK.SetInt(s.rowList + k, rows);
  WORK.SetInt(s.addressList + k, mFGetRCAddress(VT_COL, column, 0));
  if (rows == 0) REPERR(msg::kNoDataInColumn, sev::kNote);
  // The comparison is with the longest column so far, not with the first one. Lengths 5, 8, 5 give
  // a note at the second column and another at the third, while 8, 5, 8 give one at the second
  // only.
  if (k > 0 && rows != s.rowCount) REPERR(msg::kColumnLengthsNotEqual, sev::kNote);
  s.rowCount = std::max(s.rowCount, rows);
}

// A FORMAT item against the column (position k + 1 of the list); false after an error.
bool CheckItem(FormatItem& item, INT4 k, INT4 column) {
  // Besides checking, this completes the item: a negative word4 is replaced here, so the writing
  // step finds usable digits or decimals.
  const bool text = IsText(column);
  const bool numericKind = item.kind >= kFmtD && item.kind <= kFmtI;
  if (numericKind && text) return mPutError("Cannot use numeric format with text data."), false;
  if (item.kind == kFmtText && !text) return mPutError("Cannot use text format with numeric data."), false;
  if (item.kind == kFmtDateTime) {
    if (text) return mPutError("Cannot use time format with text data."), false;
    if (!IsDateTime(column)) return mPutError("Cannot use time format with numeric data."), false;
  }
  if ((item.kind == kFmtD || item.kind == kFmtE || item.kind == kFmtG) && item.word4 < 0) item.word4 = kDefaultDigits;
  if (item.kind == kFmtF && item.word4 < 0) {
    item.word4 = 0;
    // An F item without decimals takes those of the column only when the user set that column's
    // format; otherwise it keeps 0. Only in the first case is the field width compared with the
    // column's print width: an item from 5 to 10 is 6 wide and is refused for a print width of 8.
    if (HasOwnDecimals(column)) {
      item.word4 = mFGetColDecimals(column);
      if (item.last - item.first + 1 < mGetColPrintWidth(column)) {
        mPutError("Specified F format is too small for variable " + std::to_string(k + 1) + ".");
        return false;
      }
    }
  }
  return true;
}

// The default item of a column, laid out from column c.
FormatItem DefaultItem(const WriteState& s, INT4 column, INT4 c) {
  if (IsText(column)) {
    // Without TAB the limit is the last position DefaultLayout accepts before wrapping, so a cut
    // text still fits on a line of its own: at an output width of 80 it is 77 characters.
    const INT4 limit = s.tabFlag ? kTextTabLimit : mOutputLine().OutputWidth - 3;
    const INT4 w = std::min(mFGetRCTextWidth(VT_COL, column, 0), limit);
    return {kFmtText, c, c + w - 1, -1, 0, 0};
  }
  if (IsDateTime(column)) {
    TimeFormatRecord record = {};
    mFGetRCDateFmt(column, record);
    mTimeFmtUnpackDefault(&record);
    char layout[kDateTimeField];
    INT4 n = 0;
    INT4 w = 0;
    // The layout text itself is not used; the call is made for the width w. The three words of the
    // record travel in the item, from which DateTimeCell rebuilds the pattern for each value.
    mTimeFmtGetLayoutFString(FSTRING{layout, kDateTimeField}, &n, &w);
    return {kFmtDateTime, c, c + w - 1, static_cast<INT4>(record.words[0]), static_cast<INT4>(record.words[1]),
            static_cast<INT4>(record.words[2])};
  }
  const INT4 type = mFGetRCFormatType(column);
  const bool numeric = type == 1 || type == kTypeExponential || type == 5;
  const INT4 w = mGetColPrintWidth(column);
  const INT4 d = numeric ? mFGetColDecimals(column) : 0;
  // Formats other than the three numeric types are written as F with 0 decimals, and only the
  // exponential type becomes an E item.
  return {type == kTypeExponential ? kFmtE : kFmtF, c, c + w - 1, d, 0, 0};
}

// The default layout: each column in its display format, two blanks between the
// fields, a row wrapped when it passes the output width (without TAB).
bool DefaultLayout(WriteState& s, FormatItem* items, INT4 capacity, WorkArea& WORK) {
  const INT4 W = mOutputLine().OutputWidth;
  INT4 c = 1;
  for (INT4 k = 0; k < s.columnCount; ++k) {
    NoteRows(s, k, WORK);
    FormatItem item = DefaultItem(s, ColumnAt(s, k, WORK), c);
    // Positions are counted under TAB too, though the fields are later trimmed, so the limit
    // applies to the untrimmed width of the row.
    if (s.tabFlag && item.last > kLineLimit) {
      mPutError("Not enough room to write out data.");
      static const char kHint[] = "          Try writing out fewer columns at one time.";
      mPutText(kHint);
      OUTFLUSH();
      return false;
    }
    // The test leaves room for the " &" that WriteRow puts before the break. With W = 80 a field
    // may end at 77 at most; one of width 10 starting at 70 would end at 79, so it moves to 1 to
    // 10 of the next line and the following field starts at 13. The test c > 1 keeps a wide first
    // column from being preceded by an empty wrapped line.
    if (!s.tabFlag && item.last + 1 > W - 2 && c > 1 && s.itemCount < capacity) {
      items[s.itemCount++] = FormatItem{kFmtWrap, 0, 0, 0, 0, 0};
      const INT4 w = item.last - item.first + 1;
      item.first = 1;
      item.last = w;
    }
    if (s.itemCount < capacity) items[s.itemCount++] = item;
    ++s.dataItemCount;
    // The next field starts three positions after the last used one, which leaves the two blanks
    // between.
    c = item.last + 3;
  }
  return true;
}

// ---------------------------------------------------------------------- writing

struct Output {
  INT4 unit;
  bool toFile;
  void EndLine() const {
    if (toFile) OUTLINEU(unit, 1, 0);
    else OUTLINE();
  }
};

void Blanks(INT4 n) {
  for (INT4 i = 0; i < n; ++i) OUTCHAR(' ');
}

// Row r of the column in a short column's place: blanks, and "*" unless text.
void Filler(const FormatItem& item) {
  // A numeric field 6 wide gets five blanks and "*". Under TAB the trimming reduces this to "*"
  // alone, and a text filler to an empty field.
  const INT4 w = item.last - item.first + 1;
  if (w < 1) return;
  Blanks(w - 1);
  OUTCHAR(item.kind == kFmtText ? ' ' : '*');
}

void DateTimeCell(const FormatItem& item, double value) {
  const INT4 w = item.last - item.first + 1;
  TimeFormatRecord record = mFormatItemPattern(item);
  mTimeFmtUnpackDefault(&record);
  char text[kDateTimeField];
  std::memset(text, ' ', sizeof text);
  INT4 n = 0;
  const INT4 asDate = 0;
  mTimeFormatToFString(&value, &asDate, FSTRING{text, kDateTimeField}, &n);
  // The reported length is held within the buffer, because the view below is built from it.
  n = std::clamp<INT4>(n, 0, kDateTimeField);
  if (n < w) Blanks(w - n);
  // Short text is right-aligned and long text loses its end: in a field of 10, a text of 8 follows
  // two blanks, and one of 12 shows its first 10 characters.
  mPutText(std::string_view(text, static_cast<size_t>(std::clamp(w, 0, n))));
}

// One data item for row r of the k-th column.
void DataItem(const WriteState& s, const FormatItem& item, INT4 k, INT4 r, WorkArea& WORK) {
  const INT4 column = ColumnAt(s, k, WORK);
  const INT4 rows = WORK.Int(s.rowList + k);
  const INT4 w = item.last - item.first + 1;
  // Only the default layout without TAB moves to the item's own position. Under FORMAT the tab and
  // skip items do the positioning, and under TAB the separators do.
  const bool placed = s.formatFlag != 1 && !s.tabFlag;
  const bool shortColumn = r > rows;
  const bool ownColumn = item.kind == kFmtText || item.kind == kFmtF || item.kind == kFmtI || item.kind == kFmtDateTime;
  if (placed && (ownColumn || shortColumn)) OUTTAB(item.first);
  // This return must come before the value is read, since a row past the column's end has no word
  // of its own in the work area.
  if (shortColumn) return Filler(item);
  if (item.kind == kFmtText) {
    if (w < 1) return;
    std::vector<char> text(static_cast<size_t>(w), ' ');
    TXTGET(r, column, w, FSTRING{text.data(), w}, WORK);
    mPutText(std::string_view(text.data(), text.size()));
    return;
  }
  // Rows count from 1 and the first value lies one word after the column's address, so r is added
  // without subtracting 1.
  const double value = WORK.Word(mFGetRCAddress(VT_COL, column, 0) + r);
  switch (item.kind) {
    case kFmtD:
    case kFmtE:
      if (w >= 1) OUTGNUM(value, w, item.word4);
      break;
    case kFmtF:
    case kFmtI: OUTREAL(value, std::max(w, 0), std::max(item.word4, 0)); break;
    case kFmtG:
      if (w >= 1) OUTFIXED(value, w, item.word4);
      break;
    case kFmtDateTime: DateTimeCell(item, value); break;
    default: break;
  }
}

// Row r: every item of the table in order.
void WriteRow(const WriteState& s, const FormatItem* items, INT4 r, const Output& out, WorkArea& WORK) {
  // k advances on data items only, which pairs the k-th data item with the k-th listed column.
  // WRITEPARSE refuses a FORMAT whose number of data items differs from the number of columns, so
  // k stays within the list.
  INT4 k = 0;
  for (INT4 i = 0; i < s.itemCount; ++i) {
    const FormatItem& item = items[i];
    if (mIsFormatDataItem(item.kind)) {
      DataItem(s, item, k++, r, WORK);
    } else if (item.kind == kFmtRecordEnd) {
      out.EndLine();
    } else if (item.kind == kFmtTab) {
      OUTTAB(item.first);
    } else if (item.kind == kFmtSkip) {
      OUTSKIP(item.last - item.first + 1);
    } else if (item.kind == kFmtLiteral) {
      char text[kLiteralLimit];
      INT4 got = 0;
      UNPACKTXT(item.word4, kLiteralLimit, FSTRING{text, kLiteralLimit}, got, WORK);
      mPutText(std::string_view(text, static_cast<size_t>(std::clamp(got, 0, kLiteralLimit))));
    } else if (item.kind == kFmtWrap) {
      mPutText(" &");
      out.EndLine();
    }
    // TAB and FORMAT exclude each other and the default layout adds no wraps under TAB, so here
    // each item is a column: three columns give two separators.
    if (s.tabFlag && i + 1 < s.itemCount) OUTCHAR(s.separator);
  }
  if (s.tabFlag) {
    std::vector<INT4> columns(static_cast<size_t>(s.columnCount));
    for (INT4 j = 0; j < s.columnCount; ++j) columns[static_cast<size_t>(j)] = ColumnAt(s, j, WORK);
    const INT4 rowsMode = 0;
    // The trimming works on the pending output line and so has to come before EndLine sends that
    // line out.
    TABTRIM(s, columns.data(), s.columnCount, rowsMode);
  }
  out.EndLine();
}

// The output separators for the time of the writing.
class Separators {
 public:
  // The present characters are saved before anything is set. Only a differing decimal character
  // causes a change, and the list separator is then set along with it.
  explicit Separators(const WriteState& s)
      : decimal_(static_cast<char>(mFGetOutputDecimal())), list_(static_cast<char>(mFGetOutputListSeparator())) {
    changed_ = s.decimal != decimal_;
    if (changed_) Set(s.decimal, s.listSeparator);
  }
  // Restoring in the destructor covers each way out of the writing block, including the early
  // break, so the session's separators don't stay changed after the command.
  ~Separators() {
    if (changed_) Set(decimal_, list_);
  }

 private:
  static void Set(char decimal, char list) {
    mFSetOutputDecimal(FSTRING{&decimal, 1}, 1);
    mFSetOutputListSeparator(FSTRING{&list, 1}, 1);
  }
  char decimal_;
  char list_;
  bool changed_ = false;
};

}  // namespace

void WRITEFMT(WriteState& s, FormatItem* items, const INT4& capacity, WorkArea& WORK) {
  // NoteRows raises this count to the longest column, so it has to start from 0.
  s.rowCount = 0;
  bool anyRows = false;
  if (s.formatFlag != 1) {
    s.itemCount = 0;
    s.dataItemCount = 0;
    if (!DefaultLayout(s, items, capacity, WORK)) return;
  } else {
    INT4 k = 0;
    // Items that hold no data are skipped without advancing k, so literals, tabs and skips may
    // stand anywhere between the fields.
    for (INT4 i = 0; i < s.itemCount && k < s.columnCount; ++i) {
      if (!mIsFormatDataItem(items[i].kind)) continue;
      NoteRows(s, k, WORK);
      if (!CheckItem(items[i], k, ColumnAt(s, k, WORK))) return;
      ++k;
    }
  }
  for (INT4 k = 0; k < s.columnCount; ++k) anyRows = anyRows || WORK.Int(s.rowList + k) > 0;
  // One column with rows is enough to go on, the shorter ones being filled out. If all are empty
  // the severe error stops WRITECMD before WRITEOUT.
  if (!anyRows) REPERR(msg::kNoDataInColumn, sev::kSevere);
}

void WRITEOUT(WriteState& s, const FormatItem* items, const INT4& /*capacity*/, WorkArea& WORK) {
  OutputLine& o = mOutputLine();
  Output out{o.TerminalUnit, s.fileGiven == 1};
  if (out.toFile) {
    // The replace mode is shared state read outside this function, so it is set just for this
    // opening and cleared at once, before the error return, lest a later opening inherit it.
    mFileReplaceMode() = s.replaceMode;
    INT4 unit = 0;
    const INT4 before = mErrorCount();
    OPNFIL(kFileData, 2, unit);
    mFileReplaceMode() = 0;
    if (mErrorCount() > before || unit <= 0) return;
    out.unit = unit;
    // TERMINAL names the screen: written as the Session's lines.
    out.toFile = unit != o.TerminalUnit;
  } else {
    SHOWSESS();
  }
  {
    // The inner block ends the life of the separators before the file is closed or the last
    // Session line is written.
    Separators separators(s);
    if (s.tabFlag && s.namesFlag) {
      WRITENAMES(s, WORK);
      out.EndLine();
    }
    for (INT4 r = 1; r <= s.rowCount; ++r) {
      WriteRow(s, items, r, out, WORK);
      // An error ends either kind of output; the request to stop printing ends only output to the
      // screen.
      if (mErrorCount() > 0 || (!out.toFile && o.StopPrinting)) break;
    }
  }
  // The test is on fileGiven and not on out.toFile, because TERMINAL clears toFile although its
  // unit was also obtained through OPNFIL.
  if (s.fileGiven == 1) {
    INT4 unit = out.unit;
    OPNFIL(kFileData, -2, unit);
  } else {
    OUTLINE();
  }
}

// Each label is written at its full 31 characters and the padding is then removed by TABTRIM. The
// line is left pending, and the caller ends it.
void WRITENAMES(const WriteState& s, WorkArea& WORK) {
  std::vector<INT4> columns(static_cast<size_t>(s.columnCount));
  for (INT4 k = 0; k < s.columnCount; ++k) {
    const INT4 column = ColumnAt(s, k, WORK);
    columns[static_cast<size_t>(k)] = column;
    char label[kLabelField];
    std::memset(label, ' ', sizeof label);
    const INT4 style = 1;
    const INT4 left = -1;
    VARLBL(VT_COL, column, FSTRING{label, kLabelField}, 0, kLabelField, style, left, WORK, WORK);
    mPutText(std::string_view(label, kLabelField));
    if (k + 1 < s.columnCount) OUTCHAR(s.separator);
  }
  const INT4 namesMode = 1;
  TABTRIM(s, columns.data(), s.columnCount, namesMode);
}

// The pending line is split at the separators, each field is trimmed on one side, and the result
// is put back in place. With a numeric and a text column, "   1.5", tab, "ab  " becomes "1.5",
// tab, "ab".
void TABTRIM(const WriteState& s, const INT4* columns, const INT4& count, const INT4& names) {
  OutputLine& o = mOutputLine();
  const char separator = s.separator;
  // The writing position may lie left or right of the highest column recorded, so the larger one
  // is taken as the end of the line.
  o.HighColumn = std::max(o.HighColumn, o.Column);
  const INT4 first = std::max(o.LeftMargin, 1);
  const INT4 end = std::min(o.HighColumn, kOutputColumns + 1);  // columns first to end - 1
  if (end <= first) return;
  const std::string line(o.Text.data() + first - 1, static_cast<size_t>(end - first));
  std::string trimmed;
  size_t start = 0;
  for (INT4 field = 0;; ++field) {
    const size_t stop = line.find(separator, start);
    std::string text = line.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    const bool textField = names == 1 || (field < count && IsText(columns[field]));
    if (textField) {
      // For a field of blanks only, the search returns npos, and adding 1 wraps it to 0, so the
      // whole field is erased.
      text.erase(text.find_last_not_of(' ') + 1);
    } else {
      const size_t lead = text.find_first_not_of(' ');
      text.erase(0, lead == std::string::npos ? text.size() : lead);
    }
    trimmed += text;
    if (stop == std::string::npos) break;
    // Separators are put back even around empty fields, so the columns of names and rows stay
    // aligned.
    trimmed += separator;
    start = stop + 1;
  }
  // The trimmed text is never longer than the old one, so blanking the old range first removes
  // whatever would remain behind its new end.
  std::fill(o.Text.begin() + (first - 1), o.Text.begin() + (end - 1), ' ');
  std::copy(trimmed.begin(), trimmed.end(), o.Text.begin() + (first - 1));
  // Both positions move to just past the trimmed text, so that the removed padding no longer
  // counts as part of the line.
  o.Column = o.HighColumn = first + static_cast<INT4>(trimmed.size());
}
