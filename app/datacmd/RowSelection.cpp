// The row selection of COPY and DELETE (see RowSelection.h).
#include "datacmd/RowSelection.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/VariableWords.h"
#include "interp/FreeGrammar.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroText.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {
constexpr INT4 kLongestText = 80;
constexpr INT4 kHere = 0;
constexpr INT4 kKindColumn = 3;
constexpr INT4 kKindMatrix = 4;
constexpr INT4 kKindConstant = 2;
constexpr double kWholeSlack = 0.009;

// Positions count from 1. A position off the line reads as a blank, so callers can look one
// character back or ahead without a bounds test.
char At(INT4 p, INT4 end) {
  return p >= 1 && p <= end ? mParsedCommand().InputLine[static_cast<size_t>(p - 1)] : ' ';
}
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A letter I, L or O written against a value may be a digit mistyped.
bool LookAlike(char c) {
  const char u = Upper(c);
  return u == 'I' || u == 'L' || u == 'O';
}

// A stored constant's value (or text) into the token; false after error 52, or
// error 196 for a text longer than a value may be (a macro's constant holds up to
// 260 characters), which is refused, never compared by its first part.
bool Constant(SelectionToken& t) {
  t.constant = true;
  if (mIsConstText(t.number)) {
    t.kind = SelectionToken::kText;
    t.text = mConstText(t.number);
    if (t.text.size() > static_cast<size_t>(kLongestText)) {
      REPERR(msg::kTextTooLong, sev::kSevere);
      return false;
    }
    return true;
  }
  if (!mGetConstValue(t.number, t.value)) {
    REPERR(msg::kUndefinedConstant, sev::kSevere);
    return false;
  }
  // A constant that holds the missing value becomes the same token as a written '*', so mRowList
  // refuses it as a row.
  t.kind = t.value == kMissingValue ? SelectionToken::kMissing : SelectionToken::kNumber;
  return true;
}

// C, K or M followed by digits only: an explicit reference, which the digit branch
// of the scanner reads.
bool ExplicitReference(const std::string& word) {
  // A lone C, K or M is not a reference: "C12" passes, while "C" and "C1A" are left to be looked
  // up as names.
  if (word.size() < 2) return false;
  const char u = Upper(word[0]);
  if (u != 'C' && u != 'K' && u != 'M') return false;
  return std::all_of(word.begin() + 1, word.end(), [](char c) { return Digit(c); });
}

bool WholeRow(double v, INT4& row) {
  const double r = std::round(v);
  if (std::fabs(v - r) > kWholeSlack || r < 1 || r > 2147483647.0) return false;
  row = static_cast<INT4>(r);
  return true;
}

}  // namespace

RowListStatus mScanSelection(INT4 start, INT4 end, std::vector<SelectionToken>& tokens) {
  const char* line = mParsedCommand().InputLine.data();
  INT4 p = start;
  // Ends the scan with a default token, whose kind is kBad, yet still answers kStored. The syntax
  // error comes from mRowList when it reaches that token, so a bad item after the first column
  // does not spoil the row list before it.
  auto bad = [&] {
    tokens.push_back({});
    return RowListStatus::kStored;
  };
  while (p <= end) {
    const char c = At(p, end);
    SelectionToken t;
    if (c == ':') {
      t.kind = SelectionToken::kColon;
      ++p;
    } else if (c == '*') {
      t.kind = SelectionToken::kMissing;
      ++p;
    } else if (c == '"') {
      INT4 close = p + 1;
      while (close <= end && At(close, end) != '"') ++close;
      if (close > end) return bad();
      if (close - p - 1 > kLongestText) return REPERR(msg::kTextTooLong, sev::kSevere), RowListStatus::kReported;
      t.kind = SelectionToken::kText;
      // As p counts from 1, line + p is the character after the opening quote. With quotes at
      // positions 5 and 9, the three characters at 6 to 8 are taken.
      t.text.assign(line + p, static_cast<size_t>(close - p - 1));
      p = close + 1;
    } else if (c == '\'') {
      INT4 close = p + 1;
      while (close <= end && At(close, end) != '\'') ++close;
      if (close > end) return bad();
      if (close == p + 2 && At(p + 1, end) == '*') {
        t.kind = SelectionToken::kMissing;
      } else {
        // The result comes back through the shared parsed command, so TokenKind and TokenValue are
        // read straight after the call.
        ARGQNAME(p, close, 1, FSTRING{nullptr, 0}, 0);
        const ParsedCommand& pc = mParsedCommand();
        t.number = static_cast<INT4>(pc.TokenValue);
        if (pc.TokenKind == kKindColumn) t.kind = SelectionToken::kColumn;
        else if (pc.TokenKind == kKindMatrix) t.kind = SelectionToken::kMatrix;
        else if (pc.TokenKind != kKindConstant) return bad();
        else if (!Constant(t)) return RowListStatus::kReported;
      }
      p = close + 1;
    } else if (Digit(c) || (c == '.' && Digit(At(p + 1, end)))) {
      const char before = At(p - 1, end);
      // A letter before start belongs to something outside the scanned part and is no prefix,
      // though the mistyping tests below still see it through before.
      const char prefix = p > start ? Upper(before) : ' ';
      INT4 q = p;
      while (Digit(At(q, end)) || At(q, end) == '.') ++q;
      const bool letterBefore = std::isalpha(static_cast<unsigned char>(before)) != 0;
      if (LookAlike(before) || LookAlike(At(q, end))) return bad();
      // "A1" is refused but "A10" is read as 10, since only a single digit is suspect here. C, K
      // and M are exempt because "C1" is a proper reference.
      if (q - p == 1 && (c == '0' || c == '1') && letterBefore && prefix != 'C' && prefix != 'K' && prefix != 'M')
        return bad();
      double value = 0.0;
      const auto [ptr, ec] = std::from_chars(line + p - 1, line + q - 1, value);
      // The loop above gathers digits and points alike, so the conversion must use up all of them:
      // "1.2.3" stops at the second point and is refused.
      if (ec != std::errc() || ptr != line + q - 1) return bad();
      if (prefix == 'C' || prefix == 'M' || prefix == 'K') {
        if (value < 1 || value > MaxVariableNumber || value != std::floor(value)) return bad();
        t.number = static_cast<INT4>(value);
        // For K the kind is left unset here; Constant then sets it to number, text or missing.
        t.kind = prefix == 'C' ? SelectionToken::kColumn : prefix == 'M' ? SelectionToken::kMatrix : t.kind;
        if (prefix == 'K' && !Constant(t)) return RowListStatus::kReported;
      } else {
        t.kind = SelectionToken::kNumber;
        // A minus sign yields no token of its own, so it is picked up by looking back: "3-5" gives
        // 3 and -5, and mRowList then refuses the -5 as a row.
        t.value = before == '-' ? -value : value;
      }
      p = q;
    } else if (GETMACK() == 1 && std::isalpha(static_cast<unsigned char>(c)) &&
               !std::isalnum(static_cast<unsigned char>(At(p - 1, end)))) {
      // In a local macro a name is one of its variables (an explicit reference is
      // left to the digit branch).
      INT4 q = p;
      const MacroToken name = mScanToken(std::string_view(line, static_cast<size_t>(end)), q, end);
      if (name.type != kTokenName || ExplicitReference(name.text)) {
        // Steps over the letter only, so that the next pass starts at the digits and finds C, K or
        // M as their prefix.
        ++p;
        continue;
      }
      INT4 kind = 0;
      mResolveVariableWord(name.text.data(), static_cast<INT4>(name.text.size()), kind, t.number);
      if (Failed()) return RowListStatus::kReported;
      if (kind == kKindColumn) t.kind = SelectionToken::kColumn;
      else if (kind == kKindMatrix) t.kind = SelectionToken::kMatrix;
      else if (kind != kKindConstant) return bad();
      else if (!Constant(t)) return RowListStatus::kReported;
      p = q;
    } else {
      ++p;
      continue;
    }
    tokens.push_back(std::move(t));
  }
  return RowListStatus::kStored;
}

RowListStatus mRowList(const std::vector<SelectionToken>& tokens, size_t from, INT4 limit,
                       std::vector<RowRange>& ranges) {
  // A colon needs a value before it and sets rangeOpen; the next value then closes the range
  // instead of adding one. "2 5:8" gives 2 to 2 and 5 to 8.
  bool rangeOpen = false, afterValue = false;
  for (size_t i = from; i < tokens.size(); ++i) {
    const SelectionToken& t = tokens[i];
    if (t.kind == SelectionToken::kColumn) break;
    if (t.kind == SelectionToken::kColon) {
      if (!afterValue || rangeOpen) return RowListStatus::kSyntax;
      rangeOpen = true;
      afterValue = false;
      continue;
    }
    if (t.kind == SelectionToken::kText) return REPERR(msg::kMixedTextAndNumbers, sev::kSevere), RowListStatus::kReported;
    INT4 row = 0;
    if (t.kind != SelectionToken::kNumber || !WholeRow(t.value, row)) return RowListStatus::kSyntax;
    if (rangeOpen) {
      // Equal ends are allowed, so 4:4 is one row.
      if (row < ranges.back().first) return RowListStatus::kSyntax;
      ranges.back().last = row;
      rangeOpen = false;
    } else {
      // Only a single row or the start of a range is held to the limit. With limit 10, "12" is
      // refused but "8:20" passes, and mFlagRows cuts it at the number of flags.
      if (limit > 0 && row > limit) return RowListStatus::kSyntax;
      ranges.push_back({row, row});
    }
    afterValue = true;
  }
  // A colon still open here had no end value, either at the end of the tokens or before a column.
  return rangeOpen ? RowListStatus::kSyntax : RowListStatus::kStored;
}

RowListStatus mReadRowList(INT4 start, INT4 end, INT4 limit, std::vector<RowRange>& ranges) {
  std::vector<SelectionToken> tokens;
  const RowListStatus scanned = mScanSelection(start, end, tokens);
  if (scanned != RowListStatus::kStored) return scanned;
  // Ranges are appended to what the caller passes in, and those read before an error remain there,
  // so the status must be checked first.
  return mRowList(tokens, 0, limit, ranges);
}

void mFlagRows(const std::vector<RowRange>& ranges, std::vector<char>& flags, char value) {
  const INT4 n = static_cast<INT4>(flags.size());
  // The rows start at 1 when they come from mRowList, which keeps row - 1 within the flags. A
  // range starting beyond the flags sets nothing, and overlapping ranges do no harm.
  for (const RowRange& r : ranges)
    for (INT4 row = r.first; row <= std::min(r.last, n); ++row) flags[static_cast<size_t>(row - 1)] = value;
}

LocatedColumn mLocateColumn(INT4 c) {
  return {mFGetRCAddress(VT_COL, c, kHere), mFGetRCRowCt(VT_COL, c, kHere), mFGetRCTextWidth(VT_COL, c, kHere)};
}

void mCopyRows(const LocatedColumn& in, INT4 out, const INT4* rows, INT4 count, WorkArea& WORK) {
  if (in.width > 0) {
    TXTALC(count, in.width, out, WORK);
  } else {
    const INT4 options = 0, fresh = 1;
    COLALC(count, out, options, fresh, WORK);
  }
  // With no rows to copy, the column has still been given its new, empty storage.
  if (mErrorCount() > 0 || count == 0) return;
  // Looked up only after the allocation, which gives the column a new place. The source is still
  // read through in.address, located earlier, so its old words must not have moved even when out
  // is the same column.
  const INT4 target = mFGetRCAddress(VT_COL, out, kHere);
  if (in.width == 0) {
    const double* from = WORK.Words(in.address + 1);
    double* to = WORK.Words(target + 1);
    const double big = kSystemConstants.BIG;
    for (INT4 k = 0; k < count; ++k) {
      const double v = from[rows[k]];
      to[k] = v > big ? kMissingValue : v;
    }
    return;
  }
  // Text rows take a whole number of words. At two words per row, row index 3 starts at address +
  // 3 * 2 + 1.
  const INT4 words = CHRWRD(in.width);
  for (INT4 k = 0; k < count; ++k) WORK.MoveWords(target + k * words + 1, in.address + rows[k] * words + 1, words);
}

void mCopyFlaggedRows(const LocatedColumn& in, INT4 out, const std::vector<char>& flags, WorkArea& WORK) {
  const INT4 n = std::min(in.rows, static_cast<INT4>(flags.size()));
  std::vector<INT4> rows;
  // The index r counts from 0 and stands for row r + 1, which matches both the flags and the row
  // numbering mCopyRows expects.
  for (INT4 r = 0; r < n; ++r)
    if (flags[static_cast<size_t>(r)]) rows.push_back(r);
  mCopyRows(in, out, rows.data(), static_cast<INT4>(rows.size()), WORK);
}
