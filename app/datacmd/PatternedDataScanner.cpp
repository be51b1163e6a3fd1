// The item scanner of the text data entry: TSETIT, TSETCP and TSETNM (see
// PatternedDataState.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "datacmd/PatternedDataState.h"
#include "datacmd/VariableWords.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/FreeGrammar.h"
#include "interp/OutputLine.h"
#include "interp/PackedText.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/MacroArgumentServices.h"
#include "macro/MacroNames.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"

namespace {
constexpr INT4 kNameLength = 32;            // a quoted name has at most 31 characters
constexpr INT4 kConstantTextLength = 120;   // characters a stored constant's text is read with
constexpr INT4 kDataReadMode = 11;
constexpr double kWholeTolerance = 1.0E-12;

TextEntryState& S() { return mTextEntryState(); }
char* Line() { return mParsedCommand().InputLine.data(); }
INT4 Width() { return std::clamp(mParsedCommand().InputWidth, 1, kInputLineLength); }

// The character at position p of the data line; a blank outside its significant part.
char At(INT4 p) { return p >= 1 && p <= S().LineEnd ? Line()[p - 1] : ' '; }
bool Digit(char c) { return mIsCharDigit(c) != 0; }
bool Letter(char c) { return mIsCharAlpha(c) != 0; }
bool NameChar(char c) { return mIsCharAlphaNumeric(c) != 0 || c == '_'; }
char Decimal() { return static_cast<char>(mCGetInputDecimal()); }
char Separator() { return static_cast<char>(mCGetInputListSeparator()); }
bool WordIs(const char* word) { return std::memcmp(mParsedCommand().CommandWord.data(), word, 4) == 0; }

INT4 WholeKind(double v) { return std::fabs(v - std::nearbyint(v)) <= kWholeTolerance ? kTsetWhole : kTsetNumber; }

void Fail(INT4 code) { S().ItemError = code; }

// The last non-blank position of the whole line (a "#" included).
INT4 RawEnd() {
  INT4 n = Width();
  while (n > 0 && Line()[n - 1] == ' ') --n;
  return n;
}

// A "#" inside a quoted text begins no comment: the significant part of the line
// then runs to the last non-blank before the next "#" after the closing quote.
void ExtendLineEnd(INT4 close) {
  const char* line = Line();
  INT4 end = RawEnd();
  for (INT4 p = close + 1; p <= end; ++p)
    if (line[p - 1] == '#') {
      end = p - 1;
      break;
    }
  while (end > close && line[end - 1] == ' ') --end;
  S().LineEnd = std::max(end, close);
}

// --------------------------------------------------------------- packed texts

// Packs n characters at the top of the work area as the current item's text. A
// text that would reach the item stack is the entry error "Too many data items.".
void PackText(const char* chars, INT4 n, WorkArea& WORK) {
  TextEntryState& s = S();
  if (mTsetFreeWords(WORK) < static_cast<int64_t>(CHRWRD(n)) + 1) {
    Fail(kTsetTooMany);
    return;
  }
  INT4 index = 0;
  const INT4 noCollapse = 0;
  const char quote = '"';
  PACKTXT(FSTRING{const_cast<char*>(chars), n}, noCollapse, n, quote, index, WORK);
  if (index <= 0) return;  // the work area's error is pending
  s.ItemKind = kTsetValue;
  s.ValueKind = kTsetText;
  s.ItemValue = index;
  s.TextLength = n;
}

// The text of stored constant n as the item. An empty text stands for one blank,
// like "" on a data line, so that every item is 1 to 80 characters.
void ConstantText(INT4 n, WorkArea& WORK) {
  char text[kConstantTextLength];
  INT4 length = 0;
  const INT4 room = kConstantTextLength;
  mFGetConstText(n, FSTRING{text, room}, length, room);
  if (length > kTsetLongestText) {
    REPERR(msg::kTextTooLong, sev::kSevere);
    return;
  }
  if (length < 1) {
    text[0] = ' ';
    length = 1;
  }
  PackText(text, length, WORK);
}

// ------------------------------------------------------------------- numbers

// Reads the number whose first digit is at `digit` with the interpreter's number
// reader, which moves the scan position past it. A letter in front of the number
// is hidden from the reader, which would take it for a variable prefix. false when
// the reader reported an error (it stays pending).
bool ReadNumber(INT4 digit, double& value) {
  INT4 prefix = digit - 1;
  if (At(prefix) == Decimal()) --prefix;
  char* hidden = prefix >= 1 && prefix <= S().LineEnd && Letter(Line()[prefix - 1]) ? Line() + prefix - 1 : nullptr;
  const char kept = hidden ? *hidden : ' ';
  if (hidden) *hidden = ' ';
  INT4 position = digit;
  PARSEARGS(position, mWorkArea());
  if (hidden) *hidden = kept;
  S().ScanPosition = position;
  if (mParsedCommand().TokenKind != 1) return false;
  value = mParsedCommand().TokenValue;
  return true;
}

// The position of the first digit of a number that starts at p, 0 when none does.
INT4 NumberDigit(INT4 p) {
  INT4 q = p;
  if (At(q) == '-' || At(q) == '+') ++q;
  if (Digit(At(q))) return q;
  if (At(q) == Decimal() && Digit(At(q + 1))) return q + 1;
  return 0;
}

// A value item that becomes a group opening when "(" follows at once; the repeat
// factor must be a whole number from 1 up to the limit (a written number stays
// below it, a stored constant may reach it).
void ValueOrOpening(double v, INT4 valueKind, bool limitIncluded) {
  TextEntryState& s = S();
  s.ItemKind = kTsetValue;
  s.ItemValue = v;
  s.ValueKind = valueKind;
  if (At(s.ScanPosition) != '(') return;
  s.ItemKind = kTsetOpen;
  ++s.ScanPosition;
  const bool belowLimit = limitIncluded ? v <= kTsetFactorLimit : v < kTsetFactorLimit;
  if (valueKind != kTsetWhole || v < 0.5 || !belowLimit) Fail(kTsetBadFactor);
}

void NumberItem(INT4 digit) {
  const char before = At(digit - 1);
  if (mIsCharColumnAbbr(before) || mIsCharMatrixAbbr(before)) REPERR(msg::kDataLineHasCKM, sev::kNote);
  double v = 0.0;
  if (!ReadNumber(digit, v)) return;
  S().ItemPosition = digit;
  ValueOrOpening(v, WholeKind(v), false);
}

// The missing value written at `start`; the scan goes on at `after`.
void MissingItem(INT4 start, INT4 after) {
  TextEntryState& s = S();
  s.ItemPosition = start;
  s.ScanPosition = after;
  if (At(after) == '(') {
    Fail(kTsetBadFactor);
    return;
  }
  s.ItemKind = kTsetValue;
  s.ValueKind = kTsetMissing;
  s.ItemValue = kMissingValue;
}

// ---------------------------------------------------------- stored constants

// The position of the "'" that closes a name of 1 to 31 characters opened at p; 0 when none.
INT4 QuotedNameEnd(INT4 p) {
  const INT4 last = std::min(p + kNameLength, S().LineEnd);
  for (INT4 q = p + 1; q <= last; ++q)
    if (At(q) == '\'') return q > p + 1 ? q : 0;
  return 0;
}

void FindName(const char* name, INT4 n, INT4& kind, INT4& number) {
  char wanted[kNameLength];
  std::memset(wanted, ' ', sizeof wanted);
  std::memcpy(wanted, name, static_cast<size_t>(std::clamp(n, 0, kNameLength - 1)));
  INT4 zero = 0;
  const INT4 unused = 0;
  const INT4 length = kNameLength;
  VARFND(FSTRING{wanted, kNameLength}, unused, kind, number, zero, length);
}

double ConstantValue(INT4 n) {
  double v = GETUNSET();
  if (n >= 1 && n <= MAXCON) mFGetConstValue(n, v);
  return v;
}

// Stored constant n named on a data line (the scan position is past its name).
void ConstantItem(INT4 n, WorkArea& WORK) {
  if (n < 1 || n > MAXCON) return Fail(kTsetBadConstant);
  if (mIsConstText(n)) {
    if (At(S().ScanPosition) == '(') return Fail(kTsetBadFactor);
    ConstantText(n, WORK);
    return;
  }
  const double v = ConstantValue(n);
  if (v == GETUNSET()) return Fail(kTsetUndefined);
  if (v >= kMissingValue) return MissingItem(S().ItemPosition, S().ScanPosition);
  ValueOrOpening(v, WholeKind(v), true);
}

// "'" at p: the missing value '*', a stored constant's name, or a skipped
// character. false when the "'" was skipped.
bool QuotedItem(INT4 p, WorkArea& WORK) {
  TextEntryState& s = S();
  if (At(p + 1) == '*' && At(p + 2) == '\'') {
    MissingItem(p, p + 3);
    return true;
  }
  const INT4 close = QuotedNameEnd(p);
  if (close == 0) return false;
  INT4 kind = 0, number = 0;
  FindName(Line() + p, close - p - 1, kind, number);
  if (kind != VT_CONST) return false;
  s.ItemPosition = p;
  s.ScanPosition = close + 1;
  ConstantItem(number, WORK);
  return true;
}

// ---------------------------------------------------------------------- texts

void TextItem(INT4 p, WorkArea& WORK) {
  TextEntryState& s = S();
  s.ItemPosition = p;
  INT4 close = -1;
  FINDQUOTE(Line(), s.LineEnd, p, close);
  if (close < 0 && s.LineEnd < RawEnd()) {
    const INT4 end = RawEnd();
    FINDQUOTE(Line(), end, p, close);
    if (close > 0) ExtendLineEnd(close);
  }
  if (close < 0) {
    s.ScanPosition = s.LineEnd + 1;
    return Fail(kTsetOpenQuote);
  }
  s.ScanPosition = close + 1;
  const INT4 raw = close - p - 1;
  if (raw > kTsetLongestText) {
    REPERR(msg::kTextTooLong, sev::kSevere);
    return;
  }
  char text[kTsetLongestText + 1];
  INT4 n = 1;
  text[0] = ' ';
  // Two quote characters in a row stand for one, and so do two apostrophes; the
  // copy is never longer than the quotes' contents.
  if (raw > 0) MQTSCAN(Line() + p, raw, text, n, raw);
  PackText(text, n, WORK);
}

// ------------------------------------------------------------------ new line

// The position after the command word that begins the line.
INT4 AfterWord() {
  INT4 p = 1;
  while (p <= S().LineEnd && At(p) == ' ') ++p;
  if (!Letter(At(p))) return p + 1;
  while (p <= S().LineEnd && Letter(At(p))) ++p;
  return p;
}

// Reads the next data line. false when the line gives an item of its own (or
// none, after STOP) rather than items to scan.
bool ReadDataLine(WorkArea& WORK) {
  TextEntryState& s = S();
  ParsedCommand& pc = mParsedCommand();
  pc.ReadMode = kDataReadMode;
  RDCMDLN(WORK);
  s.LineEnd = pc.InputEnd;
  s.LineHandedBack = 0;
  if (mReaderState().EndOfInput == 0 && pc.CommandState != 0 && WordIs("STOP")) {
    mPutForcedLine("* NOTE  * Type END to terminate data entry.");
    return false;
  }
  if (mReaderState().EndOfInput != 0) {
    s.ItemKind = kTsetEndInput;
    s.NewLineNeeded = 1;
    return false;
  }
  s.ScanPosition = 1;
  while (s.ScanPosition <= s.LineEnd && At(s.ScanPosition) == ' ') ++s.ScanPosition;
  if (WordIs("HELP")) {
    s.ItemKind = kTsetHelp;
    s.ScanPosition = AfterWord();
    return false;
  }
  if (pc.CommandState != 0) {
    s.ItemKind = kTsetCommand;
    s.ScanPosition = AfterWord();
    mTsetHandBack();
    return false;
  }
  s.NewLineNeeded = 0;
  return true;
}

void LineEnded() {
  S().ItemKind = kTsetLineEnd;
  S().NewLineNeeded = 1;
}

// A character that belongs to no item.
void Skip() {
  S().CleanScan = 0;
  ++S().ScanPosition;
}

// One step of the scan at the current position; true when an item (or an error)
// was found, false to look at the next character.
bool ScanStep(WorkArea& WORK) {
  TextEntryState& s = S();
  const INT4 p = s.ScanPosition;
  if (p > s.LineEnd) {
    LineEnded();
    return true;
  }
  const char c = At(p);
  if (c == '(') {
    s.ItemPosition = p;
    s.ItemKind = kTsetOpen;
    s.ItemValue = 1.0;
    s.ValueKind = kTsetWhole;
    s.ScanPosition = p + 1;
    return true;
  }
  if (c == ')') {
    TSETCP(WORK);
    return true;
  }
  if (c == ':') {
    s.ItemPosition = p;
    s.ItemKind = kTsetRange;
    s.ScanPosition = p + 1;
    return true;
  }
  if (const INT4 digit = NumberDigit(p); digit > 0) {
    NumberItem(digit);
    return true;
  }
  if (c == '-' || c == '+') {
    Skip();
    return false;
  }
  if (c == ' ' || c == Separator()) {
    ++s.ScanPosition;
    return false;
  }
  if (c == '*') {
    MissingItem(p, p + 1);
    return true;
  }
  if (c == '\'') {
    if (p + 2 > s.LineEnd) {  // fewer than two characters follow: the rest of the line is dropped
      s.CleanScan = 0;
      LineEnded();
      return true;
    }
    if (QuotedItem(p, WORK)) return true;
    Skip();
    return false;
  }
  if (c == '"') {
    TextItem(p, WORK);
    return true;
  }
  if (c == '&' && p == s.LineEnd) {  // the line goes on on the next one
    ++s.ScanPosition;
    return false;
  }
  if (Letter(c)) {
    s.ItemPosition = p;
    INT4 found = 0;
    TSETNM(found, WORK);
    if (Failed() || s.ItemError != 0) return true;
    if (!found) {
      Fail(kTsetUndefined);
      return true;
    }
    if (s.ItemKind == kTsetValue && At(s.ScanPosition) == '(') {
      if (s.ValueKind == kTsetWhole && s.ItemValue > 0.0 && s.ItemValue < kMissingValue) {
        s.ItemKind = kTsetOpen;
        ++s.ScanPosition;
      } else {
        Fail(kTsetBadFactor);
      }
    }
    return true;
  }
  Skip();
  return false;
}

}  // namespace

// ---------------------------------------------------------------------- TSETIT

void TSETIT(WorkArea& WORK) {
  TextEntryState& s = S();
  s.ItemPosition = -1;
  s.ItemKind = kTsetNone;
  s.ValueKind = 0;
  s.ItemValue = 0.0;
  s.TextLength = 0;
  s.ItemError = 0;
  s.CleanScan = 1;
  if (s.NewLineNeeded) {
    if (!ReadDataLine(WORK)) return;
  }
  while (!ScanStep(WORK)) {
  }
  if (s.CleanScan == 0) REPERR(msg::kTextInDataLine, sev::kNote);
}

// ---------------------------------------------------------------------- TSETCP

void TSETCP(WorkArea& WORK) {
  TextEntryState& s = S();
  const INT4 p = s.ScanPosition;
  s.ItemPosition = p;
  s.ScanPosition = p + 1;
  const INT4 q = p + 1;
  auto close = [&s](double factor) {
    s.ItemKind = kTsetClose;
    s.ItemValue = factor;
  };
  if (p >= s.LineEnd) return close(1.0);
  const char c = At(q);
  if (Digit(c)) {
    double m = 0.0;
    if (!ReadNumber(q, m)) return;
    if (m > 0.0 && m < kTsetFactorLimit && WholeKind(m) == kTsetWhole) return close(m);
    return Fail(kTsetBadFactor);
  }
  if (c == ' ' || c == Separator()) return close(1.0);
  if (c == '*') {
    s.ScanPosition = q + 1;
    return Fail(kTsetBadFactor);
  }
  if (c == '\'' && At(q + 1) == '*' && At(q + 2) == '\'') {
    s.ScanPosition = q + 3;
    return Fail(kTsetBadFactor);
  }
  if (c == '\'') {
    if (const INT4 end = QuotedNameEnd(q); end > 0) {
      s.ScanPosition = end + 1;
      INT4 kind = 0, n = 0;
      FindName(Line() + q, end - q - 1, kind, n);
      if (kind != VT_CONST) return Fail(kTsetBadFactor);
      if (n < 1 || n > MAXCON || mIsConstText(n)) return Fail(kTsetBadConstant);
      const double v = ConstantValue(n);
      if (v == GETUNSET()) return Fail(kTsetUndefined);
      if (v >= kMissingValue || WholeKind(v) != kTsetWhole || v <= 0.0 || v > kTsetFactorLimit)
        return Fail(kTsetBadFactor);
      return close(v);
    }
  } else if (Letter(c)) {
    s.ScanPosition = q;
    INT4 found = 0;
    TSETNM(found, WORK);
    if (Failed() || s.ItemError != 0) return;
    if (!found || s.ItemKind != kTsetValue) return Fail(kTsetUndefined);
    if (s.ValueKind == kTsetWhole && s.ItemValue > 0.0 && s.ItemValue < kMissingValue) return close(s.ItemValue);
    return Fail(kTsetBadFactor);
  }
  // Anything else: a note, and ")" with factor 1; the character is scanned next.
  REPERR(msg::kBadCloseParenthesis, sev::kNote);
  s.CleanScan = 0;
  close(1.0);
}

// ---------------------------------------------------------------------- TSETNM

void TSETNM(INT4& found, WorkArea& WORK) {
  TextEntryState& s = S();
  found = 0;
  const INT4 start = s.ScanPosition;
  INT4 p = start;
  while (p <= s.LineEnd && NameChar(At(p))) ++p;
  s.ScanPosition = p;
  const INT4 length = p - start;
  const char* token = Line() + start - 1;

  // As a variable reference of a command line (C5, K5, M5, macro names), else by
  // its name in the worksheet.
  INT4 kind = 0, number = 0;
  mResolveVariableWord(token, length, kind, number);
  if (kind <= 0) FindName(token, std::min(length, kNameLength - 1), kind, number);
  if (kind == VT_COL || kind == VT_MAT) {
    found = 1;
    return Fail(kTsetBadConstant);
  }
  if (kind != VT_CONST) return;
  found = 1;
  if (number < 0 || number > MAXCON) return Fail(kTsetBadConstant);
  if (number >= 1 && mIsConstText(number)) {
    if (At(p) == '(') return Fail(kTsetBadFactor);
    ConstantText(number, WORK);
    return;
  }
  const double v = ConstantValue(number);
  if (v == GETUNSET()) return Fail(kTsetUndefined);
  s.ItemKind = kTsetValue;
  s.ItemValue = v;
  if (v >= kMissingValue || std::fabs(v) > kTsetFactorLimit)
    s.ValueKind = kTsetNumber;
  else
    s.ValueKind = std::fabs(std::trunc(v) - v) <= kWholeTolerance ? kTsetWhole : kTsetNumber;
}
