// The items of an edit box: what its filter accepts, the scanner that cuts its text
// into items (variables, names, ranges, numbers, sequences, strings), name lookup in
// the generator context, and the item table that the checks, the count tokens and
// the validation read.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "qvxtypes.h"

// What one edit box accepts, read from its box record.
struct ClgTextFilter {
  UINT4 u4Flags = 0;  // word 1 in the low half, word 25 in the high half
  bool bMatrices = false, bColumns = false, bConstants = false, bLiteral = false, bMixed = false;
  INT4 i2MinItems = 0, i2MaxItems = 1;
  bool bMustExist = true, bNumeric = true, bNonInteger = false;
  float fMinimum = 0.0f, fMaximum = 0.0f;
  INT4 i2MinimumMode = -1, i2MaximumMode = -1;
  bool bMissing = false, bUnequalLengths = false, bText = false;
  INT4 i2MaxLength = -1;
  bool bBlanks = true, bDuplicates = false;
  INT4 i2LiteralMode = 0;
  std::string pszPrefix, pszSuffix, pszName;

  bool flag(int bit) const { return (u4Flags >> bit) & 1u; }
};

// Filter flag bits.
enum ClgFilterBit : int {
  kFltLiteral = 3, kFltMixed = 4, kFltOneColumn = 5, kFltNoParse = 6, kFltPairs = 7, kFltIncreasing = 8,
  kFltWhenChanged = 9, kFltIncrements = 10, kFltNoMissingColumns = 11, kFltOptional = 12, kFltNoNewNames = 13,
  kFltGraphCount = 14,
  kFltColons = 16, kFltFreeText = 17, kFltDateTime = 19, kFltSingleQuote = 20, kFltNoDateTimeColumns = 21,
  kFltSplit = 22, kFltNoMixedTypes = 23,
  // A free-text box that holds a model (terms of columns crossed with "*", nested in
  // parentheses, "|" and "-" between them): written as typed, but every name in it
  // must pass the box's column filter.
  kFltModelTerms = 24,
};

void mClgGetBoxFilter(INT4 box, ClgTextFilter& filter);
// The filter whose words lie from word `at` of a record on, laid out as an edit box's
// words (an attribute table column's value filter is one).
void mClgReadFilter(const clg::RecordView& record, long at, ClgTextFilter& filter);
// The text at a byte offset of a record's text pool; empty outside the pool.
std::string mClgRecordPoolText(const clg::RecordView& record, INT4 offset);
// The filter of callers without a box record: one integer constant 0 to 10.
void mClgDefaultFilter(ClgTextFilter& filter);

// Item classes and kinds.
enum ClgClass : int {
  CLASS_NAME = 1, CLASS_QUOTEDNAME, CLASS_COLUMNREF, CLASS_CONSTANTREF, CLASS_MATRIXREF, CLASS_NUMBER, CLASS_COLON,
  CLASS_SLASH, CLASS_WORD, CLASS_QUOTED, CLASS_INVALID, CLASS_END,
};
enum ClgKind : int { KIND_NONE = 0, KIND_COLUMN = 1, KIND_CONSTANT = 2, KIND_MATRIX = 3, KIND_STRING = 4 };
inline constexpr UINT2 kNewName = 0xFFFF;

// One scanned item.
struct ClgScanToken {
  INT4 cls = 0, kind = 0, start = 0, length = 0;
  UINT2 number = 0;
  double value = 0.0;
  INT4 mark = 0;  // 2 after a through construct, 4 after a colon, 5 after an increment
  bool date = false;
};

// One entry of the item table.
struct ClgItem {
  INT4 cls = 0, kind = 0;
  UINT2 number = 0;
  double value = 0.0;
  UINT2 start = 0, length = 0;  // 0xFFFE for colon values, 0xFFFF for through variables
  INT4 date = 0;
};
inline constexpr INT4 kMaxItems = 1000;
// The code of a graph-count box whose change the user cancelled.
inline constexpr INT4 kClgGraphCountRefused = -2;

// The scanner: three tokens deep, the position after the current one, the first
// column's length for the equal-length check and the failing variable of a through
// construct (named in the message instead of the typed text).
struct ClgScanner {
  std::array<ClgScanToken, 3> tokens{};
  INT4 next = 0;
  INT4 firstColumnLength = -1;
  std::string throughVariable;
  ClgScanToken& current() { return tokens[0]; }
  ClgScanToken& previous() { return tokens[1]; }
};
ClgScanner& mClgScanner();
void mClgResetScanner();

// The item table of the open generator context.
std::vector<ClgItem>& mClgItemTable();

// The class of the next item of a variable box; the text is changed in place (white
// space becomes blanks). error receives a code (0 none).
INT4 mClgNextItem(std::string& text, INT4& error, const ClgTextFilter& filter);
// The same for a string box.
INT4 mClgNextString(std::string& text, INT4& error, const ClgTextFilter& filter);

// Scans a string quoted with quote from start: 0 and its end, or 62 (no closing
// quote, or a quote inside not doubled).
INT4 mClgScanQuoted(const std::string& text, char quote, INT4 start, INT4& end);
// Looks a name up in the context's name index: its position, found, and its kind.
INT4 mClgFindName(const std::string& name, bool& found, INT4& kind, UINT2& number);

// Parses a whole box's text into the item table at its end; the counts of new names
// of each kind (columns, constants, matrices) are added to newNames. 0 or a code.
INT4 mClgParseItems(const ClgTextFilter& filter, std::string& text, INT4 newNames[3], INT4& count, bool bCheckCount);
// Resets the item table and parses without the count checks: 0 or a code, with the
// faulty part's start and length and, unless quiet, the warning.
INT4 mClgCheckText(const ClgTextFilter& filter, std::string& text, bool quiet, INT4& start, INT4& length, INT4& count);
// The check of one edit box's text while its dialog is open (the record is the
// generator's): the items its command would refuse, without the counts that the
// finished dialog checks; boxes that are not parsed pass. 0 or a code, with the
// faulty part and the warning. A graph-count box then hands its number of items and
// its first column's length to the table book; when the user cancels the question
// that asks, the box fails with all its text selected (and no further warning).
INT4 mClgValidateEditText(INT4 box, const std::string& text, INT4& start, INT4& length);
// Resets the item table and parses the current text of an edit box without the count
// checks and without a message (the tables' checks across boxes read it): 0 or a code.
INT4 mClgParseBoxText(INT4 box, INT4& count);
// Resets the item table and parses, with the count checks and the warning on failure.
INT4 mClgParseTextReport(const ClgTextFilter& filter, std::string& text, INT4& count, INT4& start, INT4& length);
