// The FORMAT compiler (see FormatSpec.h).
//
// One pass over the subcommand line, position p (from 1) and current column c:
// every construct appends its items at once, and a closing parenthesis of a group
// appends the further copies of the group's items, so the table comes out flat.
#include "datacmd/FormatSpec.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/ReaderState.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/PackedText.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeEntry.h"

namespace {

// Counts groups inside the outer parentheses, which FindOpening passes without making a Group
// entry; opening an eleventh level is error 3.
constexpr INT4 kGroupDepthLimit = 10;
constexpr INT4 kTextWidthLimit = 80;       // A
constexpr INT4 kNumberWidthLimit = 32;     // D, E, F, G, I
constexpr INT4 kDateTimeWidthLimit = 40;   // DT
constexpr INT4 kPatternLimit = 80;         // characters of a DT pattern
constexpr INT4 kLiteralLimit = 120;        // characters of a literal
constexpr INT4 kScanLimit = 10000;         // characters or lines passed in one scan
constexpr INT4 kNumberLimit = 20000;       // a number beyond this may not take another digit
constexpr INT4 kContinuationMode = 4;

// Error codes of the parse.
constexpr INT4 kInvalid = 1;     // "Invalid format construct at or before +."
constexpr INT4 kParenthesis = 2; // "Missing or unmatched parenthesis."
constexpr INT4 kTooComplex = 3;  // "Format too long or too complex."
constexpr INT4 kQuotes = 4;      // "Unmatched quotes."

// The location is handed on with a fixed length of 6, so it must hold at least six characters.
void Check(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("IOUTIL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Run drives the parse. A construct method starts with p_ on the construct's first character,
// moves it past the construct and returns false once Fail has noted an error. Items go out through
// Add, while c_ moves on by the width of each field: p_ follows the command line, c_ the record
// being described. The caller's table is filled in place, and FORMPARSE copies the public counts
// out.
class Parser {
 public:
  Parser(FormatItem* items, INT4 capacity, WorkArea& work)
      : pc_(mParsedCommand()), items_(items), capacity_(capacity), work_(work) {
    listSeparator_ = static_cast<char>(mFGetInputListSeparator());
    decimal_ = static_cast<char>(mFGetInputDecimal());
  }

  // Runs the parse; false after an error (error_ and errorAt_ tell which).
  bool Run();
  void ReportError() const;

  // Doubles as the index, from 0, of the next free record; restart and Group::first count from 1
  // instead.
  INT4 count = 0;
  INT4 data = 0;
  INT4 restart = 1;
  INT4 width = 4;
  INT4 terminator = 0;

 private:
  struct Group {
    INT4 first;
    INT4 repeat;
  };

  ParsedCommand& pc_;
  FormatItem* items_;
  INT4 capacity_;
  WorkArea& work_;
  char listSeparator_;
  char decimal_;
  INT4 p_ = 1;
  INT4 c_ = 1;
  INT4 depth_ = 0;
  Group groups_[kGroupDepthLimit] = {};
  INT4 error_ = 0;
  INT4 errorAt_ = 0;

  INT4 End() const { return pc_.InputEnd; }
  // Positions outside the line read as a blank, so the look-ahead in Construct needs no range
  // test. A loop that skips blanks must test End() itself, or it would run on past the line.
  char At(INT4 p) const { return p >= 1 && p <= End() ? pc_.InputLine[static_cast<size_t>(p - 1)] : ' '; }
  char Here() const { return At(p_); }
  static char Upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }
  static bool Digit(char ch) { return ch >= '0' && ch <= '9'; }

  // Returns false so that a method can note the error and leave in one statement; the false is
  // passed on up to Run.
  bool Fail(INT4 code, INT4 at) {
    error_ = code;
    errorAt_ = at;
    return false;
  }

  bool SkipBlanks();
  bool Number(INT4& value);
  bool FindOpening();
  bool Construct(bool& ended);
  bool AfterConstruct();
  void Add(INT4 kind, INT4 first, INT4 last, INT4 w4, INT4 w5, INT4 w6);
  bool WidthItems(INT4 kind, INT4 n);
  bool DateTimeItems(INT4 n);
  bool Literal();
  bool Close(bool& ended);
  bool Repeat(INT4 first, INT4 k, INT4 n);
  void Finish();
};

// Step 9: blanks, and continuation lines ending in "&" (last) or "+" (last or next
// to last), are passed over; the end of the line otherwise is error 2.
bool Parser::SkipBlanks() {
  // Blanks and continuation lines share one count, so an endless run of continuation lines stops
  // as error 2.
  for (INT4 passed = 0; passed <= kScanLimit; ++passed) {
    if (p_ > End()) return Fail(kParenthesis, End());
    const char ch = Here();
    if (ch == ' ') {
      ++p_;
      continue;
    }
    const bool ampersand = ch == '&' && p_ == End();
    const bool plus = ch == '+' && (p_ == End() || p_ == End() - 1);
    if (!ampersand && !plus) return true;
    pc_.ReadMode = kContinuationMode;
    RDCMDLN(work_);
    if (mReaderState().EndOfInput > 0) return Fail(kParenthesis, End());
    // The line just read has replaced the old one in InputLine, and End() follows its new length,
    // so the scan starts over at position 1.
    p_ = 1;
  }
  return Fail(kParenthesis, p_);
}

// Step 8: an unsigned number from p; p stays on its last digit.
bool Parser::Number(INT4& value) {
  if (!Digit(Here()) || p_ > End()) return Fail(kInvalid, p_);
  value = Here() - '0';
  for (;;) {
    // A number may not be the last thing on the line, because at least a closing parenthesis has
    // to follow it.
    if (p_ >= End()) return Fail(kParenthesis, p_);
    if (!Digit(At(p_ + 1))) return true;
    // Tested before the next digit is taken: 20000 may still grow to 200009, but 20001 followed by
    // a digit is error 3. The multiplication below therefore stays far inside 32 bits.
    if (value > kNumberLimit) return Fail(kTooComplex, p_);
    ++p_;
    value = value * 10 + (Here() - '0');
  }
}

// Step 2: the keyword (at most 7 characters) and the opening parenthesis.
bool Parser::FindOpening() {
  p_ = 1;
  if (!SkipBlanks()) return false;
  // FORMAT(A8) and FORMAT (A8) both pass. A word of more than seven characters leaves p_ on one of
  // its letters, and the test for "(" below refuses it.
  for (INT4 n = 0; n < 7 && p_ <= End() && Here() != ' ' && Here() != '('; ++n) ++p_;
  if (!SkipBlanks()) return false;
  if (Here() != '(') return Fail(kParenthesis, p_);
  ++p_;
  return true;
}

void Parser::Add(INT4 kind, INT4 first, INT4 last, INT4 w4, INT4 w5, INT4 w6) {
  // A full table is not written past its end, yet count still rises, so FORMPARSE can tell that
  // items did not fit.
  if (count < capacity_) items_[count] = FormatItem{kind, first, last, w4, w5, w6};
  ++count;
  if (mIsFormatDataItem(kind)) ++data;
}

// Step 5a: n items of kinds 1 to 6, each w wide, with their decimals.
bool Parser::WidthItems(INT4 kind, INT4 n) {
  ++p_;
  if (!SkipBlanks()) return false;
  INT4 w = 0;
  if (!Number(w)) return false;
  const INT4 limit = kind == kFmtText ? kTextWidthLimit : kNumberWidthLimit;
  if (w > limit) return Fail(kInvalid, p_);
  ++p_;
  if (!SkipBlanks()) return false;
  // Room for all n items is tested before the first is added, so a refused repeat count leaves no
  // partial run behind.
  if (count + n > capacity_) return Fail(kTooComplex, p_);
  const INT4 firstNew = count;
  const INT4 decimals = kind == kFmtI ? 0 : -1;
  // For 3F8.2 at column 1 this lays out columns 1-8, 9-16 and 17-24 and leaves c_ at 25; the
  // decimals, read afterwards, then set word4 of all three items to 2.
  for (INT4 i = 0; i < n; ++i) {
    Add(kind, c_, c_ + w - 1, decimals, 0, 0);
    c_ += w;
  }
  const bool takesDecimals = kind >= kFmtD && kind <= kFmtG;
  if (takesDecimals && Here() == decimal_) {
    ++p_;
    if (!SkipBlanks()) return false;
    INT4 d = 0;
    if (!Number(d)) return false;
    // The decimals must be fewer than the width: F8.7 passes, F8.8 is error 1.
    if (d >= w) return Fail(kInvalid, p_);
    ++p_;
    for (INT4 i = firstNew; i < count; ++i) items_[i].word4 = d;
  }
  return true;
}

// Step 5b: n date/time items, each w wide, with the pattern that follows w.
bool Parser::DateTimeItems(INT4 n) {
  p_ += 2;
  if (!SkipBlanks()) return false;
  INT4 w = 0;
  if (!Number(w)) return false;
  if (w > kDateTimeWidthLimit) return Fail(kInvalid, std::min(p_ + 2, End()));
  ++p_;
  // The pattern runs to the list separator or ")" on this line, so it can contain neither of them.
  // No continuation line is read here.
  INT4 start = p_;
  while (p_ <= End() && Here() != listSeparator_ && Here() != ')') ++p_;
  while (start < p_ && At(start) == ' ') ++start;
  // Blank-filled first, since the full 80 characters are handed on whatever the length; a longer
  // pattern is cut.
  char pattern[kPatternLimit];
  std::memset(pattern, ' ', sizeof pattern);
  const INT4 length = std::min(p_ - start, kPatternLimit);
  if (length > 0) std::memcpy(pattern, pc_.InputLine.data() + start - 1, static_cast<size_t>(length));
  if (mTimeFormatSetFString(FSTRING{pattern, kPatternLimit}, &length) != 1) return Fail(kInvalid, p_);
  // The packed pattern is three words, carried in word4 to word6 of each item; mFormatItemPattern
  // puts them together again when a field is read.
  TimeFormatRecord packed = {};
  mTimeFormatPackDefault(&packed);
  if (count + n > capacity_) return Fail(kTooComplex, p_);
  for (INT4 i = 0; i < n; ++i) {
    Add(kFmtDateTime, c_, c_ + w - 1, static_cast<INT4>(packed.words[0]), static_cast<INT4>(packed.words[1]),
        static_cast<INT4>(packed.words[2]));
    c_ += w;
  }
  return true;
}

// Step 6: a literal between apostrophes, stored in the work area.
bool Parser::Literal() {
  const INT4 open = p_;
  INT4 close = open + 1;
  // The next apostrophe ends the literal, so the text cannot contain one, and it must stand on the
  // same line as the opening one.
  for (INT4 scanned = 0; close <= End() && At(close) != '\''; ++close)
    if (++scanned > kScanLimit) return Fail(kQuotes, close);
  if (close > End()) return Fail(kQuotes, End());
  const INT4 length = close - open - 1;
  if (length > kLiteralLimit) {
    REPERK(msg::kTextConstantTooLong, sev::kSevere);
    return Fail(kInvalid, open);
  }
  INT4 reference = 0;
  const char quote = '\'';
  // A failure of PACKTXT is recognised by a rise in the error count, so the count is noted before
  // the call.
  const INT4 errorsBefore = mErrorCount();
  // Positions count from 1 and data() from 0, so data() + open is the character just after the
  // opening apostrophe.
  PACKTXT(FSTRING{pc_.InputLine.data() + open, length}, 0, length, quote, reference, work_);
  if (mErrorCount() > errorsBefore) return Fail(kTooComplex, open);
  Add(kFmtLiteral, c_, c_ + length - 1, reference, 0, 0);
  c_ += length;
  p_ = close + 1;
  return true;
}

// Appends n - 1 further copies of the k items from index first (from 0), each laid
// out again from the current column.
bool Parser::Repeat(INT4 first, INT4 k, INT4 n) {
  if (count + k * (n - 1) > capacity_) return Fail(kTooComplex, p_);
  for (INT4 copy = 1; copy < n; ++copy) {
    // The originals lie below count and the copies are appended above it, so the items being read
    // are not overwritten.
    for (INT4 i = first; i < first + k; ++i) {
      const FormatItem item = items_[i];
      if (item.kind == kFmtRecordEnd) {
        Add(item.kind, 0, 0, 0, 0, 0);
        c_ = 1;
      } else if (item.kind == kFmtTab) {
        // A tab names a fixed column, so its copy keeps the target instead of being laid out from
        // c_.
        Add(item.kind, item.first, item.last, item.word4, item.word5, item.word6);
        c_ = item.first;
      } else {
        // Only the width is taken from the original's columns. The copy of a literal also shares
        // its packed text through word4.
        const INT4 w = item.last - item.first + 1;
        Add(item.kind, c_, c_ + w - 1, item.word4, item.word5, item.word6);
        c_ += w;
      }
      // Taken after each item, because a later "/" in the group sets c_ back to 1 and would hide
      // the column reached before it.
      width = std::max(width, c_ - 1);
    }
  }
  return true;
}

// Step 7: the end of a group, or of the whole format.
bool Parser::Close(bool& ended) {
  if (depth_ > 0) {
    const Group group = groups_[--depth_];
    // k is what was added since the group opened, with inner groups already expanded. In (2X,
    // 2(A8, I4)) group.first is 2 and count is 3 at the inner ")", so k is 2; Repeat(1, 2, 2) then
    // adds columns 15-22 and 23-26 after 3-10 and 11-14.
    const INT4 k = count - (group.first - 1);
    if (count + k * (group.repeat - 1) > capacity_) return Fail(kTooComplex, p_);
    ++p_;
    if (group.repeat != 1 && k > 0) return Repeat(group.first - 1, k, group.repeat);
    return true;
  }
  ended = true;
  ++p_;
  while (p_ <= End() && Here() == ' ') ++p_;
  // The terminator has to be the last character of the line: in "(A8) ; X" the ";" does not count
  // and the note is printed.
  if (p_ == End() && Here() == ';') {
    terminator = 0;
  } else if (p_ == End() && Here() == '.') {
    terminator = 1;
  } else {
    static const char kNote[] = " * Subcommand does not end in . or ;";
    static const char kAssumed[] = " (; assumed)";
    mPutText(kNote);
    const OutputLine& o = mOutputLine();
    if (o.Interactive && o.InputUnit == o.KeyboardUnit) {
      mPutText(kAssumed);
      terminator = 0;
    } else {
      terminator = -1;
    }
    OUTFLUSH();
  }
  return true;
}

// After an X, data, date/time, literal, tab or group-closing construct: the list
// separator, "/" or ")" must follow.
bool Parser::AfterConstruct() {
  if (!SkipBlanks()) return false;
  const char ch = Here();
  if (ch != listSeparator_ && ch != '/' && ch != ')') return Fail(kInvalid, p_);
  return true;
}

// Step 4: one construct from p.
bool Parser::Construct(bool& ended) {
  const char ch = Here();
  // Returns without AfterConstruct, so in (A8/I4) the next item may follow the slash with no list
  // separator.
  if (ch == '/') {
    Add(kFmtRecordEnd, 0, 0, 0, 0, 0);
    c_ = 1;
    ++p_;
    return true;
  }
  if (ch == '\'') return Literal() && AfterConstruct();
  if (ch == ')') {
    if (!Close(ended)) return false;
    return ended || AfterConstruct();
  }
  // Tested before a repeat count is read, as are "/" and the apostrophe; a count in front of one
  // of them, as in 3T5, ends in the default case as error 1.
  if (Upper(ch) == 'T') {
    ++p_;
    if (!SkipBlanks()) return false;
    INT4 target = 0;
    if (!Number(target)) return false;
    if (target < 1) return Fail(kInvalid, p_);
    ++p_;
    Add(kFmtTab, target, target, 0, 0, 0);
    c_ = target;
    return AfterConstruct();
  }
  INT4 n = 1;
  if (Digit(ch)) {
    if (!Number(n)) return false;
    if (n < 1) return Fail(kInvalid, p_);
    ++p_;
    if (!SkipBlanks()) return false;
  }
  const char letter = Upper(Here());
  switch (letter) {
    case 'X':
      // One item covers the whole skip: 5X at column 3 is a single record for columns 3 to 7.
      Add(kFmtSkip, c_, c_ + n - 1, 0, 0, 0);
      c_ += n;
      ++p_;
      return AfterConstruct();
    case 'D':
      if (Upper(At(p_ + 1)) == 'T') return DateTimeItems(n) && AfterConstruct();
      return WidthItems(kFmtD, n) && AfterConstruct();
    case 'A': return WidthItems(kFmtText, n) && AfterConstruct();
    case 'E': return WidthItems(kFmtE, n) && AfterConstruct();
    case 'F': return WidthItems(kFmtF, n) && AfterConstruct();
    case 'G': return WidthItems(kFmtG, n) && AfterConstruct();
    case 'I': return WidthItems(kFmtI, n) && AfterConstruct();
    case '(':
      // In (A8, 2(F4), (I3)) this is set to 2 and then to 4, since the repeated F4 has become
      // items 2 and 3.
      if (depth_ == 0) restart = count + 1;
      if (depth_ == kGroupDepthLimit) return Fail(kTooComplex, p_);
      groups_[depth_++] = Group{count + 1, n};
      ++p_;
      return true;
    default: return Fail(kInvalid, p_);  // L and Z among them
  }
}

bool Parser::Run() {
  if (!FindOpening()) return false;
  for (bool ended = false; !ended;) {
    if (p_ > End()) return Fail(kParenthesis, End());
    // At least two records are free past this test, so a construct that adds a single item can
    // call Add without checking the room itself.
    if (count >= capacity_ - 1) return Fail(kTooComplex, p_);
    if (!SkipBlanks()) return false;
    // A terminator here means the format stopped before its parenthesis closed, which is reported
    // as error 2 and not as an invalid construct.
    if ((Here() == ';' || Here() == '.') && p_ == End()) return Fail(kParenthesis, p_);
    if (!Construct(ended)) return false;
    if (ended) break;
    if (!SkipBlanks()) return false;
    // Passes one separator at most; the second one in "A8,,I4" reaches Construct and is error 1.
    if (Here() == listSeparator_) ++p_;
    width = std::max(width, c_ - 1);
  }
  width = std::max(width, c_ - 1);
  return true;
}

void Parser::ReportError() const {
  static const char kParenthesisText[] = "Missing or unmatched parenthesis.";
  switch (error_) {
    case kInvalid: {
      ECHOFORCE();
      // The "+" goes four columns to the right of the position, which is held to the line's end:
      // position 12 puts it in column 16.
      const INT4 at = std::min(errorAt_, End()) + 4;
      OUTTAB(at);
      OUTCHAR('+');
      OUTFLUSH();
      mPutError("Invalid format construct at or before +.");
      if (errorAt_ >= End()) mPutError(kParenthesisText);
      break;
    }
    case kParenthesis: mPutError(kParenthesisText); break;
    case kTooComplex: mPutError("Format too long or too complex."); break;
    case kQuotes: mPutError("Unmatched quotes."); break;
    default:
      Check("295200");
      mPutError("Unmatched quotes.");
      break;
  }
}

}  // namespace

void FORMPARSE(FormatItem* items, const INT4& capacity, INT4& itemCount, INT4& dataItemCount, INT4& restartItem,
               INT4& recordWidth, INT4& terminator, WorkArea& WORK) {
  Parser parser(items, capacity, WORK);
  bool ok = parser.Run();
  if (!ok) parser.ReportError();
  if (ok && parser.count > capacity) {
    Check("261000");
    ok = false;
  }
  if (ok && parser.count > kFormatItemLimit) {
    static const char kText[] = "Number of format items must be less than 1000.";
    mPutError(kText);
    ok = false;
  }
  itemCount = ok ? parser.count : 0;
  dataItemCount = ok ? parser.data : 0;
  terminator = ok ? parser.terminator : 0;
  // These two are handed over after an error as well, so a caller must look at the item count or
  // the error count before using them.
  restartItem = parser.restart;
  recordWidth = parser.width;
}

INT4 FMTCAPACITY(const INT4& columns, const INT4& oneColumnRule, WorkArea& WORK) {
  if (oneColumnRule == 1 && columns == 1) {
    // 2000 free words give the smallest of 1000, 300 and 1000, so 300 records; 60 free words give
    // 30.
    const INT4 free = WRKFRE(WORK);
    return std::min({kFormatItemLimit, free / 10 + 100, free / 2});
  }
  return 3 * columns + 25;
}

void FMTRESERVE(const INT4& capacity, INT4& index, WorkArea& WORK) {
  index = 0;
  const INT4 errorsBefore = mErrorCount();
  INT4 first = 0;
  // Six integers a record, so 40 records ask for 240. The result goes to a local first, which
  // keeps index at 0 when the request fails.
  WRKGET(capacity * kFormatItemWords, kWorkIntegers, first, WORK);
  if (mErrorCount() > errorsBefore) return;
  index = first;
}

CompiledFormat mCompileOneColumnFormat(WorkArea& WORK) {
  CompiledFormat f;
  const INT4 capacity = FMTCAPACITY(1, 1, WORK);
  INT4 index = 0;
  FMTRESERVE(capacity, index, WORK);
  if (index == 0) return f;
  INT4 restart = 0;
  const INT4 before = mErrorCount();
  FORMPARSE(mFormatTable(index, WORK), capacity, f.itemCount, f.dataItemCount, restart, f.recordWidth, f.terminator,
            WORK);
  // An empty "()" parses without an error but has no items, so it also leaves items null. The
  // table stays reserved on this path too.
  if (mErrorCount() > before || f.itemCount == 0) return f;
  // The pointer is taken from the index after the parse, which packs literals into the same work
  // area; it holds only until the next compaction.
  f.items = mFormatTable(index, WORK);
  return f;
}

void mRefuseLongFormatRecord(INT4 limit) {
  mPutText("* ERROR * ");
  mPutText("Input line exceeds maximum length of ");
  OUTINT(limit, 0);
  OUTCHAR('.');
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
}

FormatItem* mFormatTable(const INT4& index, WorkArea& WORK) {
  return reinterpret_cast<FormatItem*>(WORK.base + WorkArea::IntOffset(index));
}
