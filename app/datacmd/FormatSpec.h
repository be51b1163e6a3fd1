// The FORMAT subcommand: a fixed-column record layout written as a list of edit
// descriptors, e.g. FORMAT (2X, A8, 3F8.2 / T5, DT10 mm/dd/yy, 'total').
//
// FORMPARSE compiles the subcommand line that the subcommand reader holds (the
// parsed command's InputLine, from the keyword on) into a flat table of FormatItem
// records: repeat counts and groups are already expanded, so the commands that cut
// input lines (READ, SET, INSERT), build output lines (WRITE, PRINT with
// subcommands) or take a date/time pattern (DATE, DSET) walk a plain list. The
// parser reads continuation lines itself, reports its own errors (as "* ERROR * "
// lines, severity 4) and hands back the counts the callers check.
//
// The caller owns the table: it reserves room for `capacity` records in the work
// area (FMTRESERVE) and checks the data item count and the record width against
// its own limits after the call.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "worksheet/DateTime.h"
#include "interp/CommandKit.h"

// Item kinds.
constexpr INT4 kFmtText = 1;        // Aw: text field
constexpr INT4 kFmtD = 2;           // Dw.d: number, exponent form
constexpr INT4 kFmtE = 3;           // Ew.d: number, exponent form
constexpr INT4 kFmtF = 4;           // Fw.d: number, fixed decimals
constexpr INT4 kFmtG = 5;           // Gw.d: number, general form
constexpr INT4 kFmtI = 6;           // Iw: whole number
constexpr INT4 kFmtRecordEnd = 9;   // "/": the next item starts a new line at column 1
constexpr INT4 kFmtTab = 10;        // Tc: move to column c
constexpr INT4 kFmtSkip = 11;       // nX: skip n columns
constexpr INT4 kFmtLiteral = 12;    // 'text'
constexpr INT4 kFmtDateTime = 13;   // DTw pattern: date/time field with its own pattern
constexpr INT4 kFmtWrap = 14;       // line break with a continuation mark (WRITE's own layouts only)

// The largest number of items a compiled format may hold.
constexpr INT4 kFormatItemLimit = 1000;

// One compiled item: six 32-bit words.
struct FormatItem {
  INT4 kind;
  INT4 first;  // first column of the field, from 1 (0 for "/")
  INT4 last;   // last column of the field
  // Kinds 1 to 6: decimals (-1 = not given; 0 for I); kind 12: the work-area
  // reference of the literal's packed text (PACKTXT); kind 13: first word of the
  // packed date/time pattern (mTimeFormatPackDefault); otherwise 0.
  INT4 word4;
  INT4 word5;  // kind 13: second word of the packed pattern; else 0
  INT4 word6;  // kind 13: third word of the packed pattern; else 0
};
constexpr INT4 kFormatItemWords = 6;
static_assert(sizeof(FormatItem) == kFormatItemWords * sizeof(INT4), "a format item is six 32-bit words");

// Kinds 1 to 6 and 13: the item takes one value (a column of the command).
inline bool mIsFormatDataItem(INT4 kind) { return (kind >= kFmtText && kind <= kFmtI) || kind == kFmtDateTime; }

// Compiles the FORMAT subcommand line held in the parsed command's InputLine.
//   items, capacity: the caller's table of capacity records
//   itemCount:       records filled; 0 after any error
//   dataItemCount:   items of kinds 1 to 6 and 13; 0 after any error
//   restartItem:     first item of the last group opened at the outermost level (1
//                    when there is none)
//   recordWidth:     the largest column any item reaches, at least 4
//   terminator:      1 when the line ends with ".", 0 with ";" (or ";" assumed at
//                    the terminal), -1 when neither; 0 after any error
// Errors are printed at once and recorded with severity 4 (callers test
// mErrorCount()). Continuation lines ("&" last, or "+" last or next to last)
// are read into InputLine with read mode 4. Literal texts are packed at the top of
// the work area, above the caller's table.
void FORMPARSE(FormatItem* items, const INT4& capacity, INT4& itemCount, INT4& dataItemCount, INT4& restartItem,
               INT4& recordWidth, INT4& terminator, WorkArea& WORK);

// The table capacity a command reserves: with oneColumnRule 1 and one column (the
// data-entry commands, DATE and DSET) the smaller of 1000, free words / 10 + 100 and
// free words / 2; otherwise 3 x columns + 25.
INT4 FMTCAPACITY(const INT4& columns, const INT4& oneColumnRule, WorkArea& WORK);

// Reserves a table of capacity records at the top of the work area (integers);
// index receives its integer index, 0 when the work area had no room (its error is
// then recorded). Given back in stack order with the command's other work space.
void FMTRESERVE(const INT4& capacity, INT4& index, WorkArea& WORK);

// The packed date/time pattern of a DT item (kind 13).
inline TimeFormatRecord mFormatItemPattern(const FormatItem& item) {
  return {{static_cast<UINT4>(item.word4), static_cast<UINT4>(item.word5), static_cast<UINT4>(item.word6)}};
}

// The refusal of a format whose record is wider than the longest input line:
// "* ERROR * Input line exceeds maximum length of " limit "." as a forced line,
// and error 0 with severity 4.
void mRefuseLongFormatRecord(INT4 limit);

// The FORMAT subcommand of a one-column command (DATE, DSET), compiled into a
// table of its own at the top of the work area. items is null when the work area
// had no room or the parser refused the line (its errors are then recorded).
struct CompiledFormat {
  const FormatItem* items = nullptr;
  INT4 itemCount = 0;
  INT4 dataItemCount = 0;
  INT4 recordWidth = 0;
  INT4 terminator = 0;  // as FORMPARSE gives it
};
CompiledFormat mCompileOneColumnFormat(WorkArea& WORK);

// The table that starts at integer index `index` of the work area. Valid until the
// next compaction of the work area.
FormatItem* mFormatTable(const INT4& index, WorkArea& WORK);
