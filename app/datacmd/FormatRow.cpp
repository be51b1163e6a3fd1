// FMTROW: one record of data read through a compiled FORMAT (see RowEntry.h).
#include <algorithm>
#include <cstring>

#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "compute/ErrorRecorder.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "interp/FreeNumbers.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeEntry.h"

namespace {
constexpr INT4 kNumberField = 36;  // the widest field the number reader takes
constexpr INT4 kDateField = 80;    // characters of a date/time field that count
constexpr INT4 kEndLineWidth = 4;  // END and the blank after it

IOBLOCK& Io() { return mIoBlock(); }
char* Line() { return mParsedCommand().InputLine.data(); }

// Reads the next line of the record; prompt mode 10 shows "DATA> ", 1 "CONT> " at
// the interactive terminal. false at the end of the input.
bool ReadRecordLine(INT4 promptMode, WorkArea& WORK) {
  IOBLOCK& io = Io();
  ParsedCommand& pc = mParsedCommand();
  const INT4 width = std::max(io.FormatRecordWidth, kEndLineWidth);
  const INT4 keep = io.FormatRecordWidth < kEndLineWidth ? io.FormatRecordWidth : 0;
  SHOWPROMPT(promptMode);
  GETINLN(Line(), kInputLineLength, width, keep, WORK);
  ++io.LineNumber;
  if (mReaderState().EndOfInput > 0) return false;
  INT4 end = kInputLineLength;
  while (end > 0 && Line()[end - 1] == ' ') --end;
  pc.InputEnd = end;
  return true;
}

// The characters of field first..last of the line, blanks beyond the line.
void FieldText(const FormatItem& item, char* text, INT4 n) {
  std::memset(text, ' ', static_cast<size_t>(n));
  for (INT4 k = 0; k < n && item.first + k <= kInputLineLength; ++k) text[k] = Line()[item.first + k - 1];
}

// The column a data item reads into, for the number reader's messages.
INT4 ItemVariable(INT4 data, const WorkArea& WORK) {
  const IOBLOCK& io = Io();
  if (io.MatrixFlag) return io.MatrixNumber;
  const INT4 i = std::min(data, io.ColumnCount);
  return i >= 1 ? WORK.Int(io.ColumnList + i - 1) : 0;
}

double NumberField(const FormatItem& item, INT4 data, WorkArea& WORK) {
  IOBLOCK& io = Io();
  ParsedCommand& pc = mParsedCommand();
  INT4 first = std::max(item.first, 1);
  INT4 last = std::min(item.last, kInputLineLength);
  // A wide field is read over its non-blank part.
  while (last - first + 1 > kNumberField && Line()[first - 1] == ' ') ++first;
  while (last - first + 1 > kNumberField && Line()[last - 1] == ' ') --last;
  if (first > last || last - first + 1 > kNumberField) {
    ++io.InvalidFieldCount;
    return kMissingValue;
  }
  const INT4 decimals = item.kind == kFmtF && item.word4 > 0 ? item.word4 : 0;
  const INT4 warningsOnly = 1;  // a faulty field becomes the missing value; the row is kept
  const INT4 variable = ItemVariable(data, WORK);
  // A row-wise record is one row; in a one-column entry every data item of the
  // record is a row of its own.
  const INT4 row = io.RowsRead + (io.EntryStyle == kEntrySingleColumn ? data : 1);
  INT4 errors = 0;
  FREENUMS(warningsOnly, first, last, decimals, variable, row, errors, WORK, WORK);
  if (pc.TokenKind == 1) return pc.TokenValue;
  ++io.InvalidFieldCount;
  return kMissingValue;
}

double DateTimeField(const FormatItem& item) {
  char text[kDateField];
  const INT4 n = std::min(item.last - item.first + 1, kDateField);
  FieldText(item, text, n);
  const TimeFormatRecord pattern = mFormatItemPattern(item);
  TimeFormatRecord saved{};
  // The field is read with the item's pattern; the program's own pattern returns after.
  mTimeFormatPackDefault(&saved);
  mTimeFmtUnpackDefault(&pattern);
  double value = kMissingValue;
  const INT4 parsed = mTimeParseFString(FSTRING{text, n}, &n, &value);
  mTimeFmtUnpackDefault(&saved);
  if (parsed) return value;
  ++Io().InvalidFieldCount;
  return kMissingValue;
}

// Packs the field into the words of its column: eight characters a word, blanks after.
void TextField(const FormatItem& item, INT4 data, INT4 at, INT4& words, WorkArea& WORK) {
  const IOBLOCK& io = Io();
  const INT4 width = item.last - item.first + 1;
  const INT4 type = data <= io.ColumnCount ? WORK.Int(io.ColumnTypes + data - 1) : width;
  words = mRowWords(type > 0 ? type : width);
  char* target = WORK.WordChars(at);
  std::memset(target, ' ', static_cast<size_t>(words) * 8);
  FieldText(item, target, std::min(width, words * 8));
}

}  // namespace

void FMTROW(const INT4& buffer, INT4& values, INT4& endFlag, WorkArea& WORK) {
  IOBLOCK& io = Io();
  values = 0;
  endFlag = 0;
  if (!ReadRecordLine(10, WORK)) {
    endFlag = 1;
    return;
  }
  const bool endAllowed = mAtTerminal() || !io.FileGiven;
  if (endAllowed && ISENDLINE(Line(), kInputLineLength)) {
    io.DataEnd = kDataEndLine;
    endFlag = 1;
    return;
  }
  const FormatItem* items = mFormatTable(io.FormatTable, WORK);
  INT4 data = 0;
  INT4 at = buffer;
  for (INT4 k = 0; k < io.FormatItemCount; ++k) {
    const FormatItem item = items[k];
    switch (item.kind) {
      case kFmtD:
      case kFmtE:
      case kFmtF:
      case kFmtG:
      case kFmtI:
        WORK.SetWord(at++, NumberField(item, ++data, WORK));
        break;
      case kFmtDateTime:
        ++data;
        WORK.SetWord(at++, DateTimeField(item));
        break;
      case kFmtText: {
        INT4 words = 1;
        TextField(item, ++data, at, words, WORK);
        at += words;
        break;
      }
      case kFmtRecordEnd:
        std::memset(Line(), ' ', kInputLineLength);
        if (!ReadRecordLine(1, WORK)) {
          const char text[] = "Unexpected end of file.";
          mPutError(text);
          REPERR(msg::kImpossible, sev::kSevere);
          io.FieldError = 1;
          io.DataEnd = kDataEndOfInput;
          endFlag = 1;
          return;
        }
        break;
      case kFmtTab:
      case kFmtSkip:
        break;
      default: {
        const char text[] = "Invalid format item.";
        mPutError(text);
        io.FieldError = 1;
        return;
      }
    }
  }
  values = io.FormatDataItems;
}
