// The rows of tab-delimited input: TABALLOC, TABTYPES and TABROW (see TabInput.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "datacmd/DataDialogue.h"
#include "interp/CommandKit.h"
#include "interp/DataReadState.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "datacmd/TabInput.h"
#include "interp/ArgumentChecks.h"
#include "interp/FreeNumbers.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "qvxconsts.h"

namespace {
constexpr INT4 kAlphaMark = 1;       // ColumnTypes of a column ALPHA named, before the kinds are decided
constexpr INT4 kNumeric = -1;
constexpr INT4 kBufferLeast = 256;   // words of the row buffer at least
constexpr INT4 kShownOfLine = 40;    // characters of a line shown with the extra-data note
constexpr INT4 kNumberFieldMost = 36;  // columns the number conversion takes

IOBLOCK& Io() { return mIoBlock(); }

INT4 Column(INT4 j, WorkArea& WORK) { return WORK.Int(Io().ColumnList + j - 1); }
INT4 Type(INT4 j, WorkArea& WORK) { return WORK.Int(Io().ColumnTypes + j - 1); }
void SetType(INT4 j, INT4 type, WorkArea& WORK) { WORK.SetInt(Io().ColumnTypes + j - 1, type); }
INT4 Widest(INT4 j, WorkArea& WORK) { return WORK.Int(Io().WidestList + j - 1); }
void SetWidest(INT4 j, INT4 n, WorkArea& WORK) { WORK.SetInt(Io().WidestList + j - 1, n); }
void SetAddress(INT4 j, WorkArea& WORK) { WORK.SetInt(Io().AddressList + j - 1, mGetRCAddress(VT_COL, Column(j, WORK))); }

// The row buffer and the list of widest values, taken once per command.
bool TakeBuffers(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.RowBuffer != 0 && io.WidestList != 0) return true;
  io.RowBufferSize = std::max(io.ColumnCount, kBufferLeast);
  WRKGET(io.RowBufferSize, kWorkWords, io.RowBuffer, WORK);
  WRKGET(io.ColumnCount, kWorkIntegers, io.WidestList, WORK);
  if (Failed()) {
    io.RowBuffer = io.WidestList = 0;
    return false;
  }
  for (INT4 j = 1; j <= io.ColumnCount; ++j) SetWidest(j, 0, WORK);
  return true;
}

// Rows every column gets room for: NOBS, or what the work area holds up to the
// row-capacity hint; the hint becomes at least the capacity.
bool DecideCapacity(WorkArea& WORK) {
  IOBLOCK& io = Io();
  const INT4 hint = mGetHighestLength();
  if (hint < 1) {
    OUTASSERT(FSTRING{const_cast<char*>("IORD    "), 8}, 8, FSTRING{const_cast<char*>("276200"), 6}, 6);
    return false;
  }
  io.Capacity = io.RowsWanted > 0 ? io.RowsWanted : std::min(WRKFRE(WORK) / io.RowBufferSize, hint);
  if (io.Capacity < 1) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  mSetHighestLength(std::max(hint, io.Capacity));
  return true;
}

// The kind of listed column j from its field on the first data line.
INT4 KindOfField(INT4 j, INT4 first, INT4 last, WorkArea& WORK) {
  FLDTRIM(first, last, kTrimRight);
  const INT4 w = std::clamp(last - first + 1, 1, kTabTextLimit);
  if (Io().AlphaFlag) return Type(j, WORK) == kAlphaMark ? w : kNumeric;
  FLDTRIM(first, last, kTrimLeft);
  const INT4 length = last - first + 1;
  // An empty field tells nothing of the column: it is read as a missing number.
  if (length < 1) return kNumeric;
  if (length <= kTabNumberField) {
    const ErrorState saved = mErrorState();
    INT4 errors = 0;
    const INT4 decimals = 0, row = 0;
    RDNUMS(first, last, decimals, Column(j, WORK), row, errors, WORK, WORK);
    mErrorState() = saved;
    if (mParsedCommand().TokenKind == 1) return kNumeric;
  }
  return std::min(2 * w, kTabTextLimit);
}

void FirstLineNotes(INT4 fields) {
  const IOBLOCK& io = Io();
  if (fields <= 1 && io.ColumnCount >= 2) {
    mPutForcedLine("* NOTE * The first line of data contains no tabs.");
    OUTSKIP(7);
    mPutForcedLine("* Make sure the file is tab delimited.");
    OUTFLUSH();
  } else if (fields < io.ColumnCount && !io.AlphaFlag) {
    mPutText("* NOTE * Only ");
    OUTINT(fields, 0);
    mPutForcedLine(" value(s) found on the first line.  ");
    OUTSKIP(7);
    mPutForcedLine("* Remaining columns assumed numeric.");
    OUTFLUSH();
  }
}

// Every listed column is emptied and given room for the capacity in its kind.
bool AllocateColumns(WorkArea& WORK) {
  IOBLOCK& io = Io();
  io.WordsPerRow = 0;
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    const INT4 c = Column(j, WORK);
    const INT4 type = Type(j, WORK);
    if (type > 0) {
      TXTALC(io.Capacity, type, c, WORK);
    } else {
      const INT4 reset = 0, fresh = 1;
      COLALC(io.Capacity, c, reset, fresh, WORK);
    }
    if (Failed()) return false;
    mFClearColumnMark(c);
    SetAddress(j, WORK);
    io.WordsPerRow += mRowWords(type);
  }
  return mTabFitRowBuffer(WORK);
}

// Packs the text first..last into the words of a column of width `width`.
void PutText(INT4 word, INT4 first, INT4 last, INT4 width, WorkArea& WORK) {
  const INT4 words = mRowWords(width);
  char* out = WORK.WordChars(word);
  std::memset(out, ' ', static_cast<size_t>(words) * NCHWRD);
  if (last >= first) std::memcpy(out, mParsedCommand().InputLine.data() + first - 1, static_cast<size_t>(last - first + 1));
}

// The text field of listed column j into the row buffer, `offset` words from its
// start (the buffer may move while the column widens); false when the column could
// not be widened.
bool TextField(INT4 j, INT4 first, INT4 last, INT4 offset, WorkArea& WORK) {
  FLDTRIM(first, last, kTrimRight);
  INT4 n = last - first + 1;
  if (n > kTabTextLimit) {
    mPutForcedLine("* NOTE  * Text data too long - set to blanks.");
    n = 0;
    last = first - 1;
  }
  SetWidest(j, std::max({Widest(j, WORK), n, 1}), WORK);
  if (n > Type(j, WORK)) {
    TXTWIDEN(j, n, WORK);
    if (Type(j, WORK) < n) return false;
  }
  PutText(Io().RowBuffer + offset, first, last, Type(j, WORK), WORK);
  return true;
}

// The number of a numeric field into the row buffer; a field that is not a number
// is reported and makes the line faulty.
void NumberField(INT4 j, INT4 first, INT4 last, INT4 word, WorkArea& WORK) {
  FLDTRIM(first, last, kTrimBoth);
  ParsedCommand& pc = mParsedCommand();
  const INT4 c = Column(j, WORK);
  const INT4 row = Io().RowsRead + 1;
  INT4 errors = 0;
  double value = kMissingValue;
  if (last < first) {
    value = kMissingValue;
  } else if (last - first + 1 > kNumberFieldMost) {
    const INT4 warningsOnly = 0, severity = 4;
    NUMERR(warningsOnly, kNumIllegalNumber, severity, first, last, row, c, WORK, WORK);
    REPERR(msg::kUnnumbered, sev::kSevere);
  } else {
    const INT4 decimals = 0;
    RDNUMS(first, last, decimals, c, row, errors, WORK, WORK);
    if (pc.TokenKind == -1) REPERR(msg::kUnnumbered, sev::kSevere);
    else value = pc.TokenValue;
  }
  WORK.SetWord(word, value);
}

void ExtraDataNote() {
  IOBLOCK& io = Io();
  const ParsedCommand& pc = mParsedCommand();
  bool more = false;
  for (INT4 p = io.FieldPosition + 1; p <= pc.InputEnd && !more; ++p) {
    const char ch = pc.InputLine[static_cast<size_t>(p - 1)];
    more = ch != ' ' && ch != '\t';
  }
  if (!more || io.ExtraDataNotes >= kTabNotesMost) return;
  ++io.ExtraDataNotes;
  mPutForcedLine("* NOTE  * Extra data on line ignored:");
  mPutText(std::string_view(pc.InputLine.data(), static_cast<size_t>(std::clamp(pc.InputEnd, 0, kShownOfLine))));
  mPutForcedLine("...");
}

}  // namespace

void TABALLOC(WorkArea& WORK) {
  IOBLOCK& io = Io();
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    const INT4 c = Column(j, WORK);
    if (Type(j, WORK) == kAlphaMark) {
      const INT4 one = 1;
      TXTALC(one, one, c, WORK);
    } else {
      const INT4 one = 1, reset = 0, fresh = 1;
      COLALC(one, c, reset, fresh, WORK);
    }
    SetAddress(j, WORK);
  }
  io.TypesDecided = 0;
  io.TabStop = 0;
  io.FirstLineIsData = 0;
  io.RowBuffer = io.WidestList = 0;
  io.LongLineNotes = io.ExtraDataNotes = 0;
  DataReadState& rs = mDataReadState();
  rs.TabFields = 1;
  rs.TabLineState = 0;
}

bool TABTYPES(WorkArea& WORK) {
  IOBLOCK& io = Io();
  const bool first = io.RowBuffer == 0;
  if (first && (!TakeBuffers(WORK) || !DecideCapacity(WORK))) {
    io.TabStop = 1;
    return false;
  }
  // The kinds are kept only once they are decided, so that the ALPHA marks stay
  // for another try on the next line.
  std::vector<INT4> kinds(static_cast<size_t>(io.ColumnCount));
  for (INT4 j = 1; j <= io.ColumnCount; ++j) kinds[static_cast<size_t>(j - 1)] = Type(j, WORK);
  io.FieldPosition = 0;
  INT4 fields = 0;
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    INT4 from = 0, to = 0, found = 0;
    FLDNEXT(from, to, found);
    if (!found) break;
    ++fields;
    kinds[static_cast<size_t>(j - 1)] = KindOfField(j, from, to, WORK);
  }
  io.FieldPosition = 0;
  if (fields < io.ColumnCount) {
    if (mAtTerminal()) {
      io.TypesDecided = -1;
      return false;
    }
    FirstLineNotes(fields);
    for (INT4 j = fields + 1; j <= io.ColumnCount; ++j)
      if (!io.AlphaFlag || kinds[static_cast<size_t>(j - 1)] != kAlphaMark) kinds[static_cast<size_t>(j - 1)] = kNumeric;
  }
  for (INT4 j = 1; j <= io.ColumnCount; ++j) SetType(j, kinds[static_cast<size_t>(j - 1)], WORK);
  if (!AllocateColumns(WORK)) {
    io.TabStop = 1;
    return false;
  }
  io.TypesDecided = 1;
  return true;
}

void TABROW(INT4& values, INT4& ended, WorkArea& WORK) {
  IOBLOCK& io = Io();
  values = 0;
  ended = 0;
  if (io.FirstLineIsData) {
    io.FirstLineIsData = 0;
    io.FieldPosition = 0;
  } else {
    TABLINE(io.RowsRead + 1, ended, WORK);
    if (ended) {
      if (io.TypesDecided == 1) TXTSHRNK(WORK);
      return;
    }
  }
  if (io.TypesDecided != 1 && !TABTYPES(WORK)) {
    if (io.TabStop) {
      ended = 1;
      return;
    }
    // A short first line at the terminal: its fields are counted, nothing is kept.
    INT4 from = 0, to = 0, found = 1;
    for (FLDNEXT(from, to, found); found; FLDNEXT(from, to, found)) ++values;
    return;
  }
  INT4 offset = 0;
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    INT4 from = 0, to = 0, found = 0;
    FLDNEXT(from, to, found);
    if (!found) break;
    ++values;
    if (Type(j, WORK) > 0) {
      if (!TextField(j, from, to, offset, WORK)) {
        io.TabStop = 1;
        ended = 1;
        return;
      }
    } else {
      NumberField(j, from, to, io.RowBuffer + offset, WORK);
    }
    offset += mRowWords(Type(j, WORK));
  }
  ExtraDataNote();
  mDataReadState().TabLineState = 1;
}
