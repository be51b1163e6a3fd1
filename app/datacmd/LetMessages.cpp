// The LET language's problem records, its marker lines under the echoed statement
// and the texts of its problems.
#include <algorithm>
#include <cstring>

#include "qvxconsts.h"
#include "datacmd/LetLanguage.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Reader.h"
#include "interp/MacroSession.h"

namespace {

// Indexed with marker - 1, so the order has to follow the numbers MarkerKind returns, and the
// texts in kTexts must name the same letter for their code.
constexpr char kMarkerLetters[] = "IASJX";

// The letter kind of a code: 1 to 4 "I", 5 to 8 "A", 9 to 13 "S", 14 and 15 "J",
// 16 and above "X".
INT4 MarkerKind(INT4 code) {
  if (code <= 4) return 1;
  if (code <= 8) return 2;
  if (code <= 13) return 3;
  if (code <= 15) return 4;
  return 5;
}

// A problem's text: up to three lines. A line that is kRepeatLine shows the repeat
// count between its two pieces; kValueLine (code 12) the subscript's value.
struct MessageText {
  INT4 code;
  // Pieces not given in kTexts are null, and PrintRecord counts a text's lines up to the first
  // null.
  const char* lines[3];
};
// PrintRecord recognizes these two marks by comparing pointers, not characters, so a table entry
// must use the constant itself; an equal literal written out would not reliably match.
constexpr const char* kRepeatLine = "\x01";
constexpr const char* kValueLine = "\x02";

// TextOf searches by code, so the order of the entries is free.
constexpr MessageText kTexts[] = {
    {1, {"Unmatched left quote at I"}},
    {2, {"Illegal minus sign at I"}},
    {3, {"Illegal exponent at I"}},
    {4, {"Unequal column lengths during operation", "    Result has shorter length"}},
    {5, {"Subscript of column at A is illegal."}},
    {6, {"Expecting column, constant, etc. at A"}},
    {7, {"Expecting operators like +,-,*,/, etc. at A"}},
    {8, {"Negative values for sqrt, log or ** at A", kRepeatLine}},
    {9, {"Empty column, undefined or illegal stored constant at S"}},
    {10, {"Left side of = not a stored constant or column at S"}},
    {11, {"Median and nscore not allowed on single value at S"}},
    {12, {kValueLine, "    Subscripts must be positive integers"}},
    {13, {"Undefined label at S", "(Use double quotes to enclose a text string.)"}},
    {14, {"Illegal column or stored constant at J"}},
    {15, {"Values out of bounds during operation at J", kRepeatLine}},
    {16, {"Undefined variable, illegal column or stored constant at X"}},
    {17, {"Illegal symbol at X"}},
    {18, {"Expecting ) at X"}},
    {19, {"Expecting ( at X"}},
    {20, {"Expecting = at X"}},
    {21, {"Extra ) at end of expression deleted"}},
    {22, {"Unexpected symbol at X"}},
    {23, {"Attempt to store a column in a single entry at X"}},
    {24, {"Illegal let command at X"}},
    {25, {"Subscript not a positive integer at X"}},
    {26, {"Expression too complicated"}},
    {27, {"Arguments of function mod are not both integer"}},
    {28, {"Illegal use of text column at X"}},
    {29, {"Value too large or string exceeds 80 letters limit"}},
    {30, {"Cannot use quoted string to refer to macro variables"}},
    {31, {"Illegal boolean operator for text data"}},
    {32, {"Function requires a numerical argument."}},
    {33, {"Could not convert one or more text strings to numbers.", "    Missing value(s) returned"}},
    {34, {"Function requires a text argument."}},
    {35, {"No argument allowed."}},
    {36,
     {"Function requires a date/time argument ", "(enclosed in \"quotes\") in a default format in",
      "the range January 1, 1000 to December 31, 4000."}},
    {37, {"Function does not accept a TEXT argument."}},
    {38, {"Right-hand side of equal sign needs to be TEXT"}},
    {39, {"Right-hand side of equal sign needs to be NUMERIC"}},
    {40, {"Illegal Argument at X"}},
    {41, {"Expecting operators like +,-,*,/, etc. at X", "    but found a variable name or id."}},
};

const MessageText& TextOf(INT4 code, INT4 fallback) {
  for (const MessageText& text : kTexts)
    if (text.code == code) return text;
  // An unknown code is looked up again as the fallback, and an unknown fallback as code 1. The
  // entry for code 1 must stay in the table, or this recursion would never end.
  return TextOf(fallback, 1);
}

// Prints one record's text: "*** " and its lines, " on line " and the line number
// after the last one when the statement had continuation lines, then an empty line.
void PrintRecord(INT4 k, INT4 fallback) {
  if (k < 1 || k > kLetErrorRecords) return;
  const LetErrorRecord& record = mLetState().records[k - 1];
  // Code 0 marks an unused record, so a caller may ask for all five without checking which are
  // filled.
  if (record.code < 1) return;
  const MessageText& text = TextOf(record.code, fallback);
  INT4 lines = 0;
  while (lines < 3 && text.lines[lines]) ++lines;
  for (INT4 i = 0; i < lines; ++i) {
    const char* line = text.lines[i];
    if (i == 0) mPutText("*** ");
    if (line == kRepeatLine) {
      mPutText("    Missing returned ");
      OUTINT(record.count, 0);
      mPutText(" times");
    } else if (line == kValueLine) {
      mPutText("Subscript at S equals ");
      OUTREAL(record.value, 0, 4);
    } else {
      mPutText(line);
    }
    if (i == lines - 1 && mLetState().continuationUsed) {
      mPutText(" on line ");
      OUTINT(record.line, 0);
    }
    OUTFLUSH();
  }
  OUTFLUSH();
}

}  // namespace

LetState& mLetState() {
  static LetState state;
  return state;
}

double LetMissing() { return kMissingValue; }
double LetUnset() { return GETUNSET(); }

void LETERRN(const INT4& code, const INT4& severity, const INT4& count) {
  // A count of zero leaves the state untouched, so a caller can pass its tally without testing it
  // first.
  if (count < 1) return;
  // A code below 1 can't be stored, because 0 is what marks a record as free.
  if (code < 1) {
    LetCheck("332300");
    return;
  }
  LetState& let = mLetState();
  // The totals grow before a record is sought, so they stay right even when all five records are
  // taken.
  let.totalErrors += count;
  if (severity == sev::kSevere) let.fatalErrors += count;
  // The same code at the same position and line is merged: code 8 recorded with 3 and then 2 gives
  // one record with count 5, printed as "Missing returned 5 times".
  for (LetErrorRecord& record : let.records) {
    if (record.code == code && record.position == let.position && record.line == let.line) {
      record.count += count;
      return;
    }
  }
  // With no free record left, a new problem is counted in the totals but gets no marker or text.
  for (LetErrorRecord& record : let.records) {
    if (record.code != 0) continue;
    record.code = code;
    record.position = let.position;
    record.line = let.line;
    record.count = count;
    record.marker = MarkerKind(code);
    return;
  }
}

void LETERR(const INT4& code, const INT4& severity) { LETERRN(code, severity, 1); }

// LETERRN takes the place from the shared state, so the other place is put there for the call and
// the current one restored afterwards.
void LETERRAT(const INT4& code, const INT4& severity, const INT4& position, const INT4& line) {
  LetState& let = mLetState();
  const INT4 savedPosition = let.position;
  const INT4 savedLine = let.line;
  let.position = position;
  let.line = line;
  LETERR(code, severity);
  let.position = savedPosition;
  let.line = savedLine;
}

void LETMARK() {
  ECHOFORCE();
  // The echoed line shows the statement after the six-character prompt (seven while
  // a macro is paused), so a letter at column position + 6 stands under its character.
  const INT4 shift = mMacroSessionState().paused ? 7 : 6;
  LetErrorRecord* records = mLetState().records;
  // Each pass prints one marker line. A record waits while an earlier one with another letter is
  // pending at its position: codes 5 and 9 at position 12 put A in column 18 (shift 6), then S in
  // column 18 of the next line. The first pending record never waits, so five passes are enough.
  for (;;) {
    bool any = false;
    bool marked[kLetErrorRecords] = {};
    for (INT4 k = 0; k < kLetErrorRecords; ++k) {
      if (records[k].code == 0 || records[k].position == kLetNoPosition) continue;
      bool waits = false;
      for (INT4 j = 0; j < k; ++j)
        if (records[j].code != 0 && records[j].position == records[k].position &&
            records[j].marker != records[k].marker)
          waits = true;
      if (waits) continue;
      any = true;
      marked[k] = true;
      OUTTAB(records[k].position + shift);
      OUTCHAR(kMarkerLetters[records[k].marker - 1]);
    }
    if (!any) break;
    // Positions are cleared only after the pass, since clearing them inside it would let a waiting
    // letter land on the one just printed. The texts can still be printed later because they don't
    // use the position.
    for (INT4 k = 0; k < kLetErrorRecords; ++k)
      if (marked[k]) records[k].position = kLetNoPosition;
    OUTFLUSH();
  }
}

// The second argument matters only for a code without a text; otherwise both routines print the
// same.
void LETMSGA(const INT4& k) { PrintRecord(k, 1); }
void LETMSGB(const INT4& k) { PrintRecord(k, 16); }

void LetCheck(const char* location) {
  char module[] = "LETCMND ";
  // A location shorter than six characters keeps the zeros at its end, and a longer one is cut to
  // six.
  char where[7] = "000000";
  std::memcpy(where, location, std::min<size_t>(std::strlen(location), 6));
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}
