// The items of an edit box (see TextBoxItems.h): the filter, the scanner, names,
// through and colon constructs and the item list of a box.
#include "dialogs/TextBoxItems.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "compute/VariableAccess.h"
#include "dialogs/ClgRecord.h"
#include "dialogs/DataDisplayRows.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/ItemChecks.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

using namespace clg;

// Turns the text of an edit box into a list of items and checks them against a filter read from
// the dialog record. mClgParseItems resets the shared scanner, takes tokens from mClgNextItem (or
// mClgNextString for literal lists), expands through and colon constructs and appends the results
// to the item table of the context. Results are codes, 0 for success; on failure the scanner's
// current token marks the faulty stretch, which the outer functions pass on as start and length.
// Parsing appends, so the outer functions clear the table first. The scanner may rewrite the text
// it reads.
ClgScanner& mClgScanner() {
  static ClgScanner scanner;
  return scanner;
}

// Drops the tokens as well as the position, so that the look back to a previous token cannot reach
// into an earlier text.
void mClgResetScanner() { mClgScanner() = ClgScanner{}; }

std::vector<ClgItem>& mClgItemTable() { return mClgContext().items; }

namespace {

float FloatOf(INT4 low, INT4 high) {
  // The low word comes first. The casts through uint16_t keep a negative word from spreading its
  // sign over the other half. For example, low 0 and high 0x4120 give 0x41200000, which is 10.0.
  const uint32_t bits = static_cast<uint16_t>(low) | (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

}  // namespace

std::string mClgRecordPoolText(const RecordView& r, INT4 offset) {
  // The pool's start is counted in words but the offset in bytes, hence the factor 2: a pool at
  // word 300 and offset 12 give byte 612. An offset outside the pool or the record gives an empty
  // text.
  const long start = 2L * r.word(kHdrPool), length = r.word(kHdrPoolLength);
  if (offset < 0 || offset >= length || static_cast<size_t>(start + offset) >= r.bytes()) return "";
  const char* text = reinterpret_cast<const char*>(r.data() + start + offset);
  // strnlen stops at the end of the record, so a text without a closing zero does not read past
  // it.
  return std::string(text, strnlen(text, r.bytes() - static_cast<size_t>(start + offset)));
}

void mClgReadFilter(const RecordView& r, long at, ClgTextFilter& f) {
  // Positions are words counted from the start of the box's data, which is what at must point to.
  auto w = [&r, at](INT4 i) { return r.word(at + i); };
  auto pool = [&r](INT4 offset) { return mClgRecordPoolText(r, offset); };
  f = ClgTextFilter{};
  // Two 16-bit words make the flags. Without the UINT2 casts a low word of 0x8000 would be
  // sign-extended and set all the upper bits; with them, 0x8000 and a high word of 1 give
  // 0x00018000.
  f.u4Flags = static_cast<UINT2>(w(kBoxSubKind)) | (static_cast<UINT4>(static_cast<UINT2>(w(kEditHighFlags))) << 16);
  f.bMatrices = f.flag(0);
  f.bColumns = f.flag(1);
  f.bConstants = f.flag(2);
  f.bLiteral = f.flag(3);
  f.bMixed = f.flag(4);
  f.i2MinItems = w(kEditMin);
  f.i2MaxItems = w(kEditMax);
  f.bMustExist = w(kEditMustExist) != 0;
  f.bNumeric = w(kEditNumeric) != 0;
  f.bNonInteger = w(kEditNonInteger) != 0;
  f.fMinimum = FloatOf(w(kEditMinimum), w(kEditMinimum + 1));
  f.i2MinimumMode = w(kEditMinimumMode);
  f.fMaximum = FloatOf(w(kEditMaximum), w(kEditMaximum + 1));
  f.i2MaximumMode = w(kEditMaximumMode);
  f.bMissing = w(kEditMissing) != 0;
  f.bUnequalLengths = w(kEditUnequal) != 0;
  f.bText = w(kEditText) != 0;
  f.i2MaxLength = w(kEditMaxLength);
  f.bBlanks = w(kEditBlanks) != 0;
  f.bDuplicates = w(kEditDuplicates) != 0;
  f.i2LiteralMode = w(kEditLiteralMode);
  f.pszPrefix = pool(w(kEditPrefix));
  f.pszSuffix = pool(w(kEditSuffix));
  f.pszName = pool(w(kEditName));
}

void mClgGetBoxFilter(INT4 box, ClgTextFilter& f) {
  const RecordView r = mClgRecord();
  if (box < 0 || box >= mClgBoxCount()) {
    mClgReadFilter(RecordView(), 0, f);  // every word reads 0
    return;
  }
  // Entries follow one leading word: with the box table at word 40, box 2 has its start in word
  // 43.
  mClgReadFilter(r, r.word(r.word(kHdrBoxTable) + 1 + box), f);
}

// Accepts at most one constant, a number with the limits 0 and 10, and the box may stay empty. Bit
// 2 is set together with bConstants because mClgReadFilter derives one from the other, and code
// may test either.
void mClgDefaultFilter(ClgTextFilter& f) {
  f = ClgTextFilter{};
  f.bConstants = true;
  f.u4Flags = 1u << 2;
  f.i2MinItems = 0;
  f.i2MaxItems = 1;
  f.bMustExist = true;
  f.bNumeric = true;
  f.fMinimum = 0.0f;
  f.i2MinimumMode = 1;
  f.fMaximum = 10.0f;
  f.i2MaximumMode = 1;
  f.i2MaxLength = 80;
  f.bBlanks = true;
  f.bDuplicates = true;
}

// Binary search without regard to case; the index must be sorted by the upper-case names. The
// result is a position in the index: the match, or else the first name after the key, or the last
// entry when the key is beyond them all. With A, D and M, a search for E returns 2. An empty index
// gives 0. Kind and number are set only when found is true.
INT4 mClgFindName(const std::string& name, bool& found, INT4& kind, UINT2& number) {
  const ClgContext& c = mClgContext();
  found = false;
  if (c.index.empty()) return 0;
  // Just the first 31 characters count, so a longer name would match on them alone; ResolveName
  // refuses such names before it searches.
  const std::string key = mClgUpperCopy(name.substr(0, 31));
  auto upper = [&c](INT4 i) { return mClgUpperCopy(c.names[c.index[static_cast<size_t>(i)]].name); };
  INT4 low = 0, high = static_cast<INT4>(c.index.size()) - 1;
  if (key > upper(high)) return high;
  while (low < high) {
    const INT4 middle = (low + high) / 2;
    if (key <= upper(middle)) high = middle;
    else low = middle + 1;
  }
  if (upper(high) != key) return high;
  found = true;
  const INT4 position = c.index[static_cast<size_t>(high)];
  // Names are stored as columns, then constants, then matrices. With 3 named columns and 2 named
  // constants, positions 0 to 2 are columns, 3 and 4 constants, and 5 upwards matrices.
  kind = position < c.namedColumns ? KIND_COLUMN : position >= c.namedColumns + c.namedConstants ? KIND_MATRIX : KIND_CONSTANT;
  number = c.names[static_cast<size_t>(position)].number;
  return high;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// What may follow a variable item.
bool EndsItem(const std::string& t, size_t at) {
  return at >= t.size() || t[at] == ' ' || t[at] == '-' || t[at] == ':' || t[at] == '/';
}

// The kind's check for the current token's variable.
INT4 CheckByKind(const ClgTextFilter& f, INT4 kind) {
  switch (kind) {
    case KIND_COLUMN: return mClgCheckColumn(f, false);
    case KIND_CONSTANT: return mClgCheckConstant(f);
    case KIND_MATRIX: return mClgCheckMatrix(f);
    default: return 0;
  }
}

// Resolves the current token as a name (its text from start to start + length).
INT4 ResolveName(const ClgTextFilter& f, const std::string& name) {
  ClgScanToken& t = mClgScanner().current();
  if (name.size() > 31) return 34;
  bool found = false;
  INT4 kind = 0;
  UINT2 number = 0;
  mClgFindName(name, found, kind, number);
  if (found) {
    t.kind = kind;
    t.number = number;
    return CheckByKind(f, kind);
  }
  // An unknown name is an error if the box wants existing variables or refuses new names.
  // Otherwise it is taken as new, and its kind is the first that the filter allows in the order
  // column, constant, matrix.
  if (f.bMustExist || f.flag(kFltNoNewNames)) return 37;
  t.number = kNewName;
  t.kind = f.bColumns ? KIND_COLUMN : f.bConstants ? KIND_CONSTANT : KIND_MATRIX;
  return 0;
}

INT4 ResolveQuotedName(const ClgTextFilter& f, const std::string& text) {
  ClgScanToken& t = mClgScanner().current();
  const std::string inner = text.substr(static_cast<size_t>(t.start) + 1, static_cast<size_t>(t.length) - 2);
  const INT4 quoteStart = t.start, quoteLength = t.length;
  // Narrows the token to the faulty characters, so that the error points at them and not at the
  // whole name. In 'a#b' at position 0, the # is reported with start 2 and length 1.
  auto on = [&t](INT4 from, INT4 length) {
    t.start = from;
    t.length = length;
  };
  if (inner.size() > 31) return 34;
  if (inner.empty()) return 35;
  if (inner[0] == '*') return on(quoteStart + 1, 1), 12;
  size_t lead = 0;
  while (lead < inner.size() && inner[lead] == ' ') ++lead;
  if (lead > 0) return on(quoteStart + 1, static_cast<INT4>(lead)), 36;
  for (size_t i = 0; i < inner.size(); ++i)
    if (inner[i] == '#' || inner[i] == '\'') return on(quoteStart + 1 + static_cast<INT4>(i), 1), 12;
  if (inner.back() == ' ') return 36;
  const INT4 code = ResolveName(f, inner);
  // ResolveName looks at the inner name only; the token must span the quotes again for whoever
  // goes on from its end.
  on(quoteStart, quoteLength);
  return code;
}

// A word beginning with a letter: a reference or a name.
INT4 ScanWord(std::string& s, size_t at, ClgScanToken& t, INT4& error) {
  // The first letter is changed in the text itself, so that c17 and C17 are read alike as a
  // reference.
  s[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[at])));
  size_t end = at + 1;
  bool allDigits = true;
  while (end < s.size() && (IsLetter(s[end]) || IsDigit(s[end]))) {
    if (!IsDigit(s[end])) allDigits = false;
    ++end;
  }
  t.start = static_cast<INT4>(at);
  t.length = static_cast<INT4>(end - at);
  const char c = s[at];
  // At least one digit is needed: a lone C is a name, and so is C1A.
  const bool reference = (c == 'C' || c == 'K' || c == 'M') && allDigits && end > at + 1;
  t.cls = reference ? (c == 'C' ? CLASS_COLUMNREF : c == 'K' ? CLASS_CONSTANTREF : CLASS_MATRIXREF) : CLASS_NAME;
  // A word followed by some other character, as in AB_C, is faulty. The token is stretched to the
  // next blank or dash so that the whole word is reported.
  if (!EndsItem(s, end)) {
    while (end < s.size() && s[end] != ' ' && s[end] != '-') ++end;
    t.length = static_cast<INT4>(end - at);
    error = 10;
    return t.cls;
  }
  if (reference) {
    const long limit = c == 'M' ? 100 : 1000;
    // More than six digits count as one past the limit without being converted, so a long run of
    // digits cannot overflow. C1234567 gives 1001 and is refused like C1001.
    const long n = end - at - 1 > 6 ? limit + 1 : std::strtol(s.c_str() + at + 1, nullptr, 10);
    t.kind = c == 'C' ? KIND_COLUMN : c == 'K' ? KIND_CONSTANT : KIND_MATRIX;
    if (n < 1 || n > limit) {
      error = 11;
      // For columns and constants the error marks just the digits; for a matrix the letter is
      // included.
      if (c != 'M') t.start += 1, t.length -= 1;
    } else {
      t.number = static_cast<UINT2>(n);
    }
  }
  return t.cls;
}

INT4 ScanNumber(const std::string& s, size_t at, ClgScanToken& t, INT4& error) {
  const char decimal = mGetInputDecimal();
  size_t end = at;
  INT4 digits = 0, decimals = 0;
  t.cls = CLASS_NUMBER;
  t.kind = KIND_CONSTANT;
  t.start = static_cast<INT4>(at);
  // The scan goes on after a wrong character, so that the token covers the whole faulty number. A
  // colon or slash ends it, because those belong to a construct such as 1:10/2.
  while (end < s.size() && s[end] != ' ' && static_cast<unsigned char>(s[end]) >= 32) {
    const char c = s[end];
    if (c == ':' || c == '/') break;
    if (IsDigit(c)) ++digits;
    else if (c == decimal) ++decimals;
    else if (!((c == '+' || c == '-') && end == at)) error = error ? error : 8;
    ++end;
  }
  t.length = static_cast<INT4>(end - at);
  if (error) return t.cls;
  if (digits == 0) error = 6;
  else if (t.length > 20) error = 7;
  else if (decimals > 1) error = 9;
  if (error) return t.cls;
  std::string number = s.substr(at, end - at);
  // The decimal character of the input may differ from the point that strtod reads in the C
  // locale, so it is replaced in a copy and the user's text stays as typed.
  for (char& c : number)
    if (c == decimal) c = '.';
  t.value = std::strtod(number.c_str(), nullptr);
  if (std::fabs(t.value) >= 1.001e18) error = 20;
  return t.cls;
}

INT4 ScanQuotedName(std::string& s, size_t at, ClgScanToken& t, INT4& error) {
  t.cls = CLASS_QUOTEDNAME;
  t.start = static_cast<INT4>(at);
  size_t end = at + 1;
  for (;; ++end) {
    if (end >= s.size()) {
      t.length = static_cast<INT4>(s.size() - at);
      error = 5;
      return t.cls;
    }
    // The blank added at the end keeps the text's length. Stepping back makes the loop look at the
    // character that moved into this place.
    if (s[end] == '\r' || s[end] == '\n') {  // line ends inside: the rest moves left
      s.erase(end, 1);
      s.push_back(' ');
      --end;
      continue;
    }
    // A quote closes the name only where an item may end. In 'it's' the inner quote is followed by
    // s and is passed over; ResolveQuotedName later refuses it with error 12.
    if (s[end] == '\'' && EndsItem(s, end + 1)) break;
  }
  t.length = static_cast<INT4>(end + 1 - at);
  // A quoted star is the missing value, not a name.
  if (s.compare(at, 3, "'*'") == 0 && t.length == 3) {
    t.cls = CLASS_NUMBER;
    t.kind = KIND_CONSTANT;
    t.value = kMissingValue;
  }
  return t.cls;
}

}  // namespace

// Two quotes in a row stand for one and do not close the string. end is set on every path: just
// past the closing quote, or at the end of the text if there is none. For "a""b" starting at 0 it
// is 6. Anything but a space after the closing quote is error 62, as is an unclosed string.
INT4 mClgScanQuoted(const std::string& s, char quote, INT4 start, INT4& end) {
  for (size_t i = static_cast<size_t>(start) + 1; i < s.size(); ++i) {
    if (s[i] != quote) continue;
    if (i + 1 < s.size() && s[i + 1] == quote) {
      ++i;
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] != ' ') return end = static_cast<INT4>(i + 1), 62;
    end = static_cast<INT4>(i + 1);
    return 0;
  }
  end = static_cast<INT4>(s.size());
  return 62;
}

// Moves the last two tokens back one place, then reads the next item from sc.next; the first
// character decides which scanner takes it. Names are resolved and checked here, but references
// such as C5 only get their number range tested: mClgParseItems, ThroughRange and ColonOperand
// check those themselves.
INT4 mClgNextItem(std::string& s, INT4& error, const ClgTextFilter& f) {
  ClgScanner& sc = mClgScanner();
  sc.tokens[2] = sc.tokens[1];
  sc.tokens[1] = sc.tokens[0];
  ClgScanToken& t = sc.current();
  t = ClgScanToken{};
  error = 0;
  size_t at = static_cast<size_t>(sc.next);
  while (at < s.size() && IsBlank(s[at])) s[at++] = ' ';
  t.start = static_cast<INT4>(at);
  if (at >= s.size()) {
    t.cls = CLASS_END;
    sc.next = static_cast<INT4>(at);
    return t.cls;
  }
  const char c = s[at];
  if (IsLetter(c)) {
    ScanWord(s, at, t, error);
  } else if (c == '+' || c == '-' || c == mGetInputDecimal() || IsDigit(c)) {
    ScanNumber(s, at, t, error);
  } else if (c == '"') {
    t.cls = CLASS_QUOTED;
    t.kind = KIND_CONSTANT;
    INT4 end = 0;
    error = mClgScanQuoted(s, '"', static_cast<INT4>(at), end);
    t.length = end - static_cast<INT4>(at);
  } else if (c == '\'') {
    ScanQuotedName(s, at, t, error);
  } else if (c == '*' && (at + 1 >= s.size() || IsBlank(s[at + 1]))) {
    t.cls = CLASS_NUMBER;
    t.kind = KIND_CONSTANT;
    t.value = kMissingValue;
    t.length = 1;
  } else if (c == ':' || c == '/') {
    t.cls = c == ':' ? CLASS_COLON : CLASS_SLASH;
    t.length = 1;
  } else {
    size_t end = at;
    while (end < s.size() && !IsBlank(s[end])) ++end;
    t.cls = CLASS_INVALID;
    t.length = static_cast<INT4>(end - at);
    error = 6;
  }
  const size_t after = static_cast<size_t>(t.start + t.length);
  // The looks ahead in RangeFollows and ColonRange skip spaces only, so a line end or tab right
  // behind the item is turned into one.
  if (after < s.size() && IsBlank(s[after])) s[after] = ' ';
  // Set before the names are resolved, because ResolveQuotedName may shrink the token to its
  // faulty part and the scan must not go on from there.
  sc.next = static_cast<INT4>(after);
  if (error == 0 && t.cls == CLASS_NAME) error = ResolveName(f, s.substr(static_cast<size_t>(t.start), static_cast<size_t>(t.length)));
  else if (error == 0 && t.cls == CLASS_QUOTEDNAME) error = ResolveQuotedName(f, s);
  return t.cls;
}

// Like mClgNextItem, but an item is a string unless the filter takes columns or constants and the
// word turns out to be a reference or an existing name. A name that is not found stays a string
// and is no error.
INT4 mClgNextString(std::string& s, INT4& error, const ClgTextFilter& f) {
  ClgScanner& sc = mClgScanner();
  sc.tokens[2] = sc.tokens[1];
  sc.tokens[1] = sc.tokens[0];
  ClgScanToken& t = sc.current();
  t = ClgScanToken{};
  error = 0;
  size_t at = static_cast<size_t>(sc.next);
  while (at < s.size() && IsBlank(s[at])) s[at++] = ' ';
  t.start = static_cast<INT4>(at);
  t.kind = KIND_STRING;
  if (at >= s.size()) {
    t.cls = CLASS_END;
    sc.next = static_cast<INT4>(at);
    return t.cls;
  }
  INT4 end = 0;
  if (s[at] == '\'' || s[at] == '"') {
    t.cls = CLASS_QUOTED;
    error = mClgScanQuoted(s, s[at], static_cast<INT4>(at), end) ? 62 : 0;
  } else {
    t.cls = CLASS_WORD;
    end = static_cast<INT4>(at);
    while (static_cast<size_t>(end) < s.size() && !IsBlank(s[static_cast<size_t>(end)])) ++end;
  }
  t.length = end - t.start;
  sc.next = end;
  if (error || !(f.bColumns || f.bConstants)) return t.cls;
  // A box that takes variables too: names and references among the strings.
  const std::string word = s.substr(static_cast<size_t>(t.start), static_cast<size_t>(t.length));
  // Three to ten characters with the quotes, that is, a name of one to eight.
  const bool singleQuoted = word.size() >= 3 && word[0] == '\'' && word.size() <= 10;
  const std::string bare = singleQuoted ? word.substr(1, word.size() - 2) : word;
  if (t.cls == CLASS_WORD && bare.size() > 1 && (bare[0] == 'C' || bare[0] == 'c' || bare[0] == 'K' || bare[0] == 'k' || bare[0] == 'M' || bare[0] == 'm') &&
      bare.find_first_not_of("0123456789", 1) == std::string::npos) {
    // The word looks like a reference, so the position goes back to its start and mClgNextItem
    // reads it again. That moves the tokens once more, so the previous token is then this same
    // word as a string.
    sc.next = t.start;
    ClgScanToken saved = t;
    mClgNextItem(s, error, f);
    if (mClgScanner().current().cls == CLASS_NUMBER) mClgScanner().current() = saved;  // not a reference
    return mClgScanner().current().cls;
  }
  bool found = false;
  INT4 kind = 0;
  UINT2 number = 0;
  if ((singleQuoted || (t.cls == CLASS_WORD && bare.size() <= 8)) && !bare.empty() && bare.size() <= 8) {
    mClgFindName(bare, found, kind, number);
    if (found) {
      t.cls = singleQuoted ? CLASS_QUOTEDNAME : CLASS_NAME;
      t.kind = kind;
      t.number = number;
      error = CheckByKind(f, kind);
    }
  }
  return t.cls;
}

namespace {

// Indexed by the item kind in ThroughRange, so the letters must stay in the order of the KIND_
// values.
const char kLetter[4] = {' ', 'C', 'K', 'M'};

bool IsVariableClass(INT4 cls) {
  return cls == CLASS_NAME || cls == CLASS_QUOTEDNAME || cls == CLASS_COLUMNREF || cls == CLASS_CONSTANTREF || cls == CLASS_MATRIXREF;
}

// Whether a through construct follows position at: "-" right after the item, or,
// after blanks, a "-" followed by a blank, a letter, "'" or the end.
bool RangeFollows(const std::string& s, size_t at, size_t& dash, bool immediate = true) {
  if (immediate && at < s.size() && s[at] == '-') return dash = at, true;
  // After blanks the next character decides: "C1 -C3" is a range, while in "C1 -5" the dash
  // belongs to a negative number.
  size_t p = at;
  while (p < s.size() && s[p] == ' ') ++p;
  if (p >= s.size() || s[p] != '-') return false;
  const size_t n = p + 1;
  if (n >= s.size() || s[n] == ' ' || IsLetter(s[n]) || s[n] == '\'') return dash = p, true;
  return false;
}

// A through construct after the current item; extra receives the variables between
// the two ends, which are stored and marked used.
INT4 ThroughRange(const ClgTextFilter& f, std::string& s, INT4& extra, std::vector<ClgItem>& added, bool first) {
  ClgScanner& sc = mClgScanner();
  extra = 0;
  size_t dash = 0;
  const INT4 from = first ? 0 : sc.current().start;
  // At the start of the text a dash directly followed by a digit is a sign, so the immediate test
  // is off and -5 passes, while "- C1" gives error 39 with the dash marked.
  if (!RangeFollows(s, static_cast<size_t>(first ? 0 : sc.next), dash, !first)) return 0;
  if (first) return sc.current().start = static_cast<INT4>(dash), sc.current().length = 1, 39;
  const ClgScanToken a = sc.current();
  if (a.cls == CLASS_NUMBER) return 41;
  if (a.number == kNewName) return 38;
  // A token already marked is the end of another construct, and constructs cannot be chained.
  if (a.mark != 0) return 57;
  sc.next = static_cast<INT4>(dash + 1);
  INT4 error = 0;
  const INT4 cls = mClgNextItem(s, error, f);
  ClgScanToken& b = sc.current();
  // Stretches the token back to the first end of the range, so that an error covers the construct
  // and not just its second end. The length is worked out before start is changed.
  auto span = [&b, from, &s](bool toEnd) {
    b.length = (toEnd ? static_cast<INT4>(s.size()) : b.start + b.length) - from;
    b.start = from;
  };
  if (cls == CLASS_NUMBER) return span(false), 41;
  if (cls == CLASS_END || !IsVariableClass(cls)) return span(true), 39;
  if (error) return error;
  if (b.number == kNewName) return 38;
  if (b.kind != a.kind) return span(false), 40;
  // Names were checked while they were scanned; references have not been, so it is done here.
  if (cls == CLASS_COLUMNREF || cls == CLASS_CONSTANTREF || cls == CLASS_MATRIXREF) {
    const INT4 code = CheckByKind(f, b.kind);
    if (code) return code;
  }
  const INT4 step = b.number > a.number ? 1 : -1;
  const ClgScanToken end = b;
  // The first end was stored by the caller, so the loop starts one past it and includes the second
  // end. C2-C5 adds C3, C4 and C5 with extra 3; C5-C3 adds C4 and C3.
  for (INT4 n = a.number + step;; n += step) {
    b.number = static_cast<UINT2>(n);
    const INT4 code = n == end.number ? 0 : CheckByKind(f, end.kind);
    if (code) {
      // Keeps the name of the variable that failed, such as C4, since it does not stand in the
      // text. The token is then put back to the second end and widened over the range.
      sc.throughVariable.assign(1, kLetter[end.kind]);
      sc.throughVariable += std::to_string(n);
      b = end;
      span(false);
      return code;
    }
    ClgItem item;
    item.cls = end.kind == KIND_COLUMN ? CLASS_COLUMNREF : end.kind == KIND_CONSTANT ? CLASS_CONSTANTREF : CLASS_MATRIXREF;
    item.kind = end.kind;
    item.number = static_cast<UINT2>(n);
    // These items have no place of their own in the text; 0xFFFF marks that. Values made by a
    // colon construct get 0xFFFE instead.
    item.start = item.length = 0xFFFF;
    added.push_back(item);
    mClgMarkUsed(end.kind, n);
    ++extra;
    if (n == end.number) break;
  }
  b = end;
  // The mark makes a dash or colon that follows fail with error 57, as in C1-C3-C5.
  b.mark = 2;
  if (RangeFollows(s, static_cast<size_t>(sc.next), dash)) return 57;
  return 0;
}

// The value of a colon operand: a number, or a constant's value.
INT4 ColonOperand(const ClgTextFilter& f, INT4 cls, double& value) {
  ClgScanToken& t = mClgScanner().current();
  if (cls == CLASS_END) return 43;
  if (cls == CLASS_COLON || cls == CLASS_SLASH || t.kind != KIND_CONSTANT) return 44;
  // A constant passes its own check first, and the token's value is read only afterwards.
  INT4 code = cls == CLASS_NUMBER ? 0 : mClgCheckConstant(f);
  if (code) return code;
  if (t.value == kMissingValue) return 45;
  code = mClgCheckNumber(f);
  value = t.value;
  return code;
}

INT4 ColonRange(const ClgTextFilter& f, std::string& s, std::vector<double>& values) {
  ClgScanner& sc = mClgScanner();
  if (!f.flag(kFltColons) && !f.flag(kFltIncrements)) return 42;
  ClgScanToken start = sc.previous();
  if (start.mark != 0) return 57;
  double a = 0, b = 0, step = 1.0;
  // The current token is the colon. It is replaced by the item before it, because ColonOperand and
  // the checks look only at the current token.
  sc.current() = start;
  INT4 code = ColonOperand(f, start.cls == 0 ? CLASS_END : start.cls, a);
  if (code) return code;
  INT4 error = 0;
  INT4 cls = mClgNextItem(s, error, f);
  if (error) return error;
  code = ColonOperand(f, cls, b);
  // Widens the token back to the start of the construct. The length comes first, as it still needs
  // the old start.
  if (code == 43) sc.current().length = sc.current().start + sc.current().length - start.start, sc.current().start = start.start;
  if (code) return code;
  sc.current().mark = 4;
  if (!f.flag(kFltIncrements)) {
    if (b <= a) return 46;
    values.push_back(a + 1);
    return 0;
  }
  size_t p = static_cast<size_t>(sc.next);
  while (p < s.size() && s[p] == ' ') ++p;
  if (p < s.size() && s[p] == '/') {
    sc.next = static_cast<INT4>(p + 1);
    double inc = 0;
    code = ColonOperand(f, mClgNextItem(s, error, f), inc);
    if (error) return error;
    if (code) return code;
    sc.current().mark = 5;
    // The sign of the increment is dropped; the direction follows from the two ends.
    step = std::fabs(inc);
  }
  // Rounding could lose the last value: 0.3 / 0.1 comes out just under 3. The tolerance lifts it
  // slightly above, so 0:0.3/0.1 gives three steps.
  const double tol = 1.0e-12 * std::max(std::fabs(a), std::fabs(b));
  const double span = std::fabs(a - b) + (a != b ? tol : 0.0);
  // An increment of zero ends here, because tol is then at least as large as step and the division
  // is not reached. A thousand steps or more are refused as too many items.
  if (tol >= step || span / step >= 1000.0) {
    sc.current().length = sc.current().start + sc.current().length - start.start;
    sc.current().start = start.start;
    return 2;
  }
  const INT4 count = static_cast<INT4>(span / step);
  const double direction = b >= a ? 1.0 : -1.0;
  // The first end is already in the table, so counting starts at 1: 5:1/2 adds 3 and 1.
  for (INT4 i = 1; i <= count; ++i) values.push_back(a + direction * i * step);
  return 0;
}

bool Store(std::vector<ClgItem>& table, const ClgItem& item) {
  // A full table is reported by the result, which the callers turn into error 1.
  if (static_cast<INT4>(table.size()) >= kMaxItems) return false;
  table.push_back(item);
  return true;
}

ClgItem ItemOf(const ClgScanToken& t) {
  ClgItem item;
  item.cls = t.cls;
  item.kind = t.kind;
  item.number = t.number;
  item.value = t.value;
  item.start = static_cast<UINT2>(t.start);
  item.length = static_cast<UINT2>(t.length);
  item.date = t.date ? 1 : 0;
  return item;
}

// The checks over the whole list: pairs, increasing values, duplicates.
INT4 ListChecks(const ClgTextFilter& f, const std::vector<ClgItem>& table, size_t first, INT4 count, bool bCheckCount, const std::string& s) {
  ClgScanToken& t = mClgScanner().current();
  auto whole = [&t, &s] {
    t.start = 0;
    t.length = static_cast<INT4>(s.size());
  };
  // Tested only together with the minimum count, so mClgCheckText lets an odd number of items
  // pass.
  if (bCheckCount && f.flag(kFltPairs) && count % 2 != 0) return 60;
  if (f.flag(kFltIncreasing) && count >= 2) {
    bool allConstants = true;
    // Starts at first, because entries ahead of it were in the table before this parse. Increasing
    // order is required only if all the items are constants; equal neighbours fail too.
    for (size_t i = first; i < table.size(); ++i) allConstants = allConstants && table[i].kind == KIND_CONSTANT;
    if (allConstants)
      for (size_t i = first + 1; i < table.size(); ++i)
        if (!(table[i].value > table[i - 1].value)) return whole(), 61;
  }
  // Numbers and new names may repeat. Variables from through constructs take part, so C1-C3 C2 is
  // a duplicate, while 5 5 is not.
  if (!f.bDuplicates)
    for (size_t i = first; i < table.size(); ++i)
      for (size_t k = i + 1; k < table.size(); ++k)
        if (table[i].cls != CLASS_NUMBER && table[k].cls != CLASS_NUMBER && table[i].kind == table[k].kind &&
            table[i].number == table[k].number && table[i].number != kNewName)
          return whole(), 4;
  return 0;
}

// Whether a text reads as a date/time value in the program's present date/time format.
bool IsDateTimeText(std::string text) {
  double value = 0;
  return !text.empty() && mTimeParse(mTimeProgramObject(), text.data(), &value) != 0;
}

// A string of a literal list as written, without its quotes (a doubled quote inside
// stands for one).
std::string StringOf(const std::string& s, const ClgScanToken& t) {
  std::string text = s.substr(static_cast<size_t>(t.start), static_cast<size_t>(t.length));
  if (t.cls != CLASS_QUOTED || text.size() < 2) return text;
  const char quote = text[0];
  std::string inner;
  // The closing quote is left out by the bound. After a doubled quote one character is skipped, so
  // "a""b" gives a"b.
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    inner += text[i];
    if (text[i] == quote && text[i + 1] == quote) ++i;
  }
  return inner;
}

INT4 ParseLiteral(const ClgTextFilter& f, std::string& s, INT4& count) {
  std::vector<ClgItem>& table = mClgItemTable();
  // Refers to the scanner's current slot and not to a copy, so in the loop below it shows the
  // token just read.
  ClgScanToken& t = mClgScanner().current();
  count = 0;
  // With a limit of one, the whole text is the single item, blanks and quotes included, and the
  // scanner is not used. A maximum length of -1 means no limit.
  if (f.i2MaxItems == 1) {
    if (f.i2MaxLength != -1 && static_cast<INT4>(s.size()) > f.i2MaxLength) return t.start = 0, t.length = static_cast<INT4>(s.size()), 24;
    if (!f.bBlanks) {
      const size_t lead = s.find_first_not_of(' ');
      if (lead != 0 && !s.empty()) return t.start = 0, t.length = static_cast<INT4>(lead == std::string::npos ? s.size() : lead), 25;
      // For an empty text the search gives npos, and npos + 1 wraps to 0, so the test is false and
      // the empty text passes.
      const size_t last = s.find_last_not_of(' ');
      if (last + 1 < s.size()) return t.start = static_cast<INT4>(last + 1), t.length = static_cast<INT4>(s.size() - last - 1), 25;
    }
    if (s.empty()) return 0;
    // A date/time box takes only a text that reads as a date/time value.
    const bool date = IsDateTimeText(s);
    if (f.flag(kFltDateTime) && !date) return t.start = 0, t.length = static_cast<INT4>(s.size()), 6;
    ClgItem item;
    item.cls = CLASS_WORD;
    item.kind = KIND_STRING;
    item.length = static_cast<UINT2>(s.size());
    item.date = date ? 1 : 0;
    if (!Store(table, item)) return 1;
    count = 1;
    return 0;
  }
  const INT4 maximum = f.i2MaxItems == -1 ? kMaxItems : f.i2MaxItems;
  bool columns = false, strings = false;
  INT4 error = 0;
  for (INT4 cls = mClgNextString(s, error, f); cls != CLASS_END; cls = mClgNextString(s, error, f)) {
    if (error) return error;
    if (++count > maximum) return 2;
    if (t.kind == KIND_CONSTANT) return 13;
    if (t.kind == KIND_MATRIX) return 26;
    // The quotes do not count towards the limit of 80 characters.
    const INT4 inner = t.cls == CLASS_QUOTED ? t.length - 2 : t.length;
    if (t.kind == KIND_STRING && inner > 80) return 24;
    if (t.kind == KIND_STRING) {
      // In a date/time box every string but an unquoted ":" reads as a date/time value.
      const std::string text = StringOf(s, t);
      t.date = IsDateTimeText(text);
      if (f.flag(kFltDateTime) && !t.date && !(t.cls != CLASS_QUOTED && text == ":")) return 6;
    }
    (t.kind == KIND_COLUMN ? columns : strings) = true;
    // A literal list holds either columns or strings, not both.
    if (columns && strings) return 58;
    if (!Store(table, ItemOf(t))) return 1;
  }
  return 0;
}

// The data-type mixing check of one item: 66 as soon as two kinds of data meet.
struct TypeMarks {
  // allDateLike stays true while the texts seen so far read as dates. Such texts go along with a
  // date column in either order: if the column comes later, it takes the text mark back; if it
  // came first, the text sets none.
  bool text = false, date = false, numeric = false, allDateLike = true;
  bool add(const ClgItem& item) {
    if (item.kind == KIND_COLUMN) {
      if (mIsTextColumn(item.number)) text = true, allDateLike = false;
      else if (mIsDateColumn(item.number)) {
        date = true;
        if (allDateLike) text = false;
      } else numeric = true;
    } else if (item.cls == CLASS_NUMBER ||
               (item.kind == KIND_CONSTANT && item.cls != CLASS_QUOTED && !mIsTextConstant(item.number))) {
      numeric = true;  // a quoted string is scanned as a constant item too, but it is a text
    } else if (item.kind == KIND_CONSTANT || item.cls == CLASS_QUOTED) {
      if (!date) text = true;
      if (!item.date) allDateLike = false, text = true;
    }
    return (text ? 1 : 0) + (date ? 1 : 0) + (numeric ? 1 : 0) >= 2;
  }
  static bool mIsTextColumn(INT4 n) { return mGetRCTextWidth(3, n) > 0; }
  static bool mIsDateColumn(INT4 n) { return mIsRCDateTime(3, n) != 0; }
  static bool mIsTextConstant(INT4 n) { return mIsConstText(n) != 0; }
};

}  // namespace

namespace {

// The names of a model: the text with the model's operators outside quotes turned
// into blanks, one for one so that a faulty item keeps its place, parsed as a list of
// columns that may repeat (a column stands in several terms).
INT4 ParseModelNames(const ClgTextFilter& f, std::string& s, INT4 newNames[3], INT4& count, bool bCheckCount) {
  char quote = 0;
  // Characters between quotes are kept, so a quoted name may contain an operator. The dash is
  // blanked too, so C1-C3 in a model means the two columns and not a range; C1*C2(C3) becomes "C1
  // C2 C3 ".
  for (char& c : s) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      // The test for zero is needed because strchr also finds the closing zero of its list.
      quote = c;
    } else if (std::strchr("*()|-!", c) && c != 0) {
      c = ' ';
    }
  }
  ClgTextFilter names = f;
  // Clearing the free-text flag matters most: with it still set, mClgParseItems would call this
  // function again without end.
  names.u4Flags &= ~((1u << kFltFreeText) | (1u << kFltModelTerms) | (1u << kFltSplit));
  names.bDuplicates = true;
  return mClgParseItems(names, s, newNames, count, bCheckCount);
}

}  // namespace

// Returns 0 or an error code and adds the items to the table. newNames counts new names by kind
// and is only added to, so the caller must zero it. Plain free text is accepted unread, with count
// 0.
INT4 mClgParseItems(const ClgTextFilter& f, std::string& s, INT4 newNames[3], INT4& count, bool bCheckCount) {
  count = 0;
  if (f.flag(kFltFreeText)) return f.flag(kFltModelTerms) ? ParseModelNames(f, s, newNames, count, bCheckCount) : 0;
  mClgResetScanner();
  if (f.bLiteral) return ParseLiteral(f, s, count);
  std::vector<ClgItem>& table = mClgItemTable();
  // The table may already hold items; the checks over the list start at this position.
  const size_t first = table.size();
  INT4 maximum = f.i2MaxItems == -1 ? kMaxItems : f.i2MaxItems;
  INT4 minimum = f.i2MinItems;
  INT4 extra = 0;
  std::vector<ClgItem> through;
  INT4 code = ThroughRange(f, s, extra, through, true);
  if (code) return code;
  ClgScanner& sc = mClgScanner();
  INT4 firstKind = 0;
  TypeMarks marks;
  INT4 error = 0;
  for (INT4 cls = mClgNextItem(s, error, f); cls != CLASS_END; cls = mClgNextItem(s, error, f)) {
    if (error) return error;
    ClgScanToken& t = sc.current();
    // A colon is not counted as an item; the values it yields are added to count further down.
    if (cls != CLASS_COLON && ++count > maximum) {
      // Reported from the blanks before the item.
      const ClgScanToken& p = sc.previous();
      const INT4 from = p.cls == 0 ? 0 : p.start + p.length;
      t.length = t.start + t.length - from;
      t.start = from;
      return 2;
    }
    if (cls == CLASS_NAME || cls == CLASS_QUOTEDNAME) {
      // The check of a name was already made in mClgNextItem, so only new ones need counting here.
      if (t.number == kNewName) ++newNames[t.kind - 1];
    } else if (cls == CLASS_COLUMNREF || cls == CLASS_CONSTANTREF || cls == CLASS_MATRIXREF) {
      mClgMarkUsed(t.kind, t.number);
      code = CheckByKind(f, t.kind);
      if (code) return code;
    } else if (cls == CLASS_NUMBER) {
      code = mClgCheckNumber(f);
      if (code) return code;
    } else if (cls == CLASS_COLON) {
      std::vector<double> values;
      code = ColonRange(f, s, values);
      if (code) return code;
      for (double v : values) {
        ClgItem item;
        item.cls = CLASS_NUMBER;
        item.kind = KIND_CONSTANT;
        item.value = v;
        item.start = item.length = 0xFFFE;
        if (!Store(table, item)) return 1;
      }
      count += static_cast<INT4>(values.size());  // the colon item itself is not stored
      if (count > maximum) return 2;  // the construct's values count against the box's limit
      continue;
    } else if (cls == CLASS_SLASH) {
      // A slash that belongs to a colon construct is consumed in ColonRange, so one that arrives
      // here stands in the wrong place.
      return f.flag(kFltIncrements) ? 63 : 64;
    } else if (cls == CLASS_QUOTED) {
      if (!(f.bLiteral || f.bConstants) || !(f.bMustExist && f.bText)) return 14;
    }
    // The first item can tighten the limits: a column allows just one item with kFltOneColumn and
    // two with kFltPairs. If the first is a constant, the box's own limits stay.
    if (firstKind == 0) {
      firstKind = t.kind;
      if (f.flag(kFltOneColumn) && t.kind == KIND_COLUMN) maximum = 1, minimum = std::min(minimum, 1);
      if (f.flag(kFltPairs) && t.kind == KIND_COLUMN) maximum = 2;
      if (count > maximum) return 2;
    } else if (t.kind != firstKind && !f.bMixed) {
      return f.flag(kFltOneColumn) ? 58 : f.flag(kFltPairs) ? 59 : 47;
    }
    // Copied and stored before ThroughRange runs, because that replaces the current token and its
    // variables must follow this one in the table.
    const ClgItem item = ItemOf(t);
    if (!Store(table, item)) return 1;
    // Every item is marked (the first too); one item alone never sets two marks.
    if (f.flag(kFltNoMixedTypes) && marks.add(item)) return t.start = 0, t.length = static_cast<INT4>(s.size()), 66;
    if (cls != CLASS_NUMBER && cls != CLASS_COLON) {
      through.clear();
      code = ThroughRange(f, s, extra, through, false);
      if (code) return code;
      if (extra > 0) {
        count += extra;
        // Checked before the range is stored, so a range that is too long adds nothing beyond its
        // first end.
        if (count > maximum) return 2;
        for (const ClgItem& v : through)
          if (!Store(table, v)) return 1;
      }
    }
  }
  code = ListChecks(f, table, first, count, bCheckCount, s);
  if (code) return code;
  if (bCheckCount && count < minimum && !(f.flag(kFltOptional) && count == 0)) {
    // A missing item has no text to mark, so the position is the end of the text with length 0.
    sc.current().start = static_cast<INT4>(s.size());
    sc.current().length = 0;
    return 3;
  }
  return 0;
}

// Parses with the count checks on and reports an error at once. start and length are written only
// on an error, and s may come back changed by the scanner.
INT4 mClgParseTextReport(const ClgTextFilter& f, std::string& s, INT4& count, INT4& start, INT4& length) {
  mClgItemTable().clear();
  INT4 names[3] = {};
  const INT4 code = mClgParseItems(f, s, names, count, true);
  if (code) {
    start = mClgScanner().current().start;
    length = mClgScanner().current().length;
    mClgReportTextError(code, f, s);
  }
  return code;
}

// Differs from mClgParseTextReport in leaving out the minimum and pair checks, so an unfinished
// list passes, and in that quiet suppresses the report.
INT4 mClgCheckText(const ClgTextFilter& f, std::string& s, bool quiet, INT4& start, INT4& length, INT4& count) {
  mClgItemTable().clear();
  INT4 names[3] = {};
  const INT4 code = mClgParseItems(f, s, names, count, false);
  if (code) {
    start = mClgScanner().current().start;
    length = mClgScanner().current().length;
    if (!quiet) mClgReportTextError(code, f, s);
  }
  return code;
}

INT4 mClgValidateEditText(INT4 box, const std::string& text, INT4& start, INT4& length) {
  ClgTextFilter filter;
  mClgGetBoxFilter(box, filter);
  if (filter.flag(kFltNoParse) || (filter.flag(kFltFreeText) && !filter.flag(kFltModelTerms))) return 0;
  // A copy, because the scanner changes letters, blanks and line ends in the text it reads.
  std::string scanned = text;
  INT4 count = 0;
  const INT4 code = mClgCheckText(filter, scanned, false, start, length, count);
  if (code || !filter.flag(kFltGraphCount)) return code;
  // The first item's length: a column's rows, a constant one value.
  INT4 points = -1;
  if (!mClgItemTable().empty()) {
    const ClgItem& first = mClgItemTable().front();
    points = first.kind == KIND_COLUMN ? mGetRCRowCt(VT_COL, first.number) : 1;
  }
  // The answer decides, not whether a question was asked: an accepted change stands.
  bool accepted = true;
  mClgSetGraphCounts(true, count, points, box, &accepted);
  if (!accepted) {
    // Start 0 with length 0xFFFF covers the whole text, since no single item is at fault.
    start = 0;
    length = 0xFFFF;
    return kClgGraphCountRefused;
  }
  return 0;
}

// Parses the box's present text without reporting errors or checking the minimum. The items stay
// in the item table for the caller until the next parse clears it.
INT4 mClgParseBoxText(INT4 box, INT4& count) {
  ClgTextFilter filter;
  mClgGetBoxFilter(box, filter);
  std::string scanned = mClgBoxText(box);
  mClgItemTable().clear();
  INT4 names[3] = {};
  count = 0;
  return mClgParseItems(filter, scanned, names, count, false);
}
