/*
 * Turns the text of a column field into worksheet column numbers and decides whether each column
 * may be used. The text is split into tokens, each column token is resolved by name or number, and
 * a hyphen between two of them is expanded into the columns between. Every column then passes
 * through the same filter, and the first failure ends the reading with a message and the stretch
 * of text to select. The filter consults the current worksheet, design and analysis records
 * without changing them, so its answer depends on what has been stored there beforehand.
 */
#include "doe/dialogs/ColumnListCheck.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "resources/ProgramStrings.h"

namespace {

constexpr INT4 kColumns = 3;  // the column kind of the variable queries
constexpr INT4 kMostColumnNumber = 1000;
constexpr size_t kLongestName = 32;

// Messages of refusal codes 1 to 7, by name and inside a range.
constexpr UINT4 kByName[] = {IDS_DOE_COLUMN_NOT_NUMERIC,  IDS_DOE_COLUMN_WRONG_LENGTH, IDS_DOE_COLUMN_ALL_MISSING,
                             IDS_DOE_COLUMN_IS_FACTOR,    IDS_DOE_COLUMN_IS_RESPONSE,  IDS_DOE_COLUMN_EMPTY,
                             IDS_DOE_COLUMN_NOT_RESPONSE};
// Both tables are indexed by code - 1 and must follow the order of DOEColumnRefusal: code 6 gives
// IDS_DOE_COLUMN_EMPTY or IDS_DOE_RANGE_EMPTY. The by-name messages are formatted with the token's
// text, the range messages with a column number, so their placeholders differ.
constexpr UINT4 kInRange[] = {IDS_DOE_RANGE_NOT_NUMERIC, IDS_DOE_RANGE_WRONG_LENGTH, IDS_DOE_RANGE_ALL_MISSING,
                              IDS_DOE_RANGE_IS_FACTOR,   IDS_DOE_RANGE_IS_RESPONSE,  IDS_DOE_RANGE_EMPTY,
                              IDS_DOE_RANGE_NOT_RESPONSE};

// start and end are offsets into the field's text, end exclusive, and they include the quotes. In
// "C1 'Yield'" the second token has the text Yield, start 3 and end 10.
struct Token {
  std::string text;  // quotes removed
  size_t start = 0, end = 0;
  bool hyphen = false;
};

// A hyphen outside quotes is a token of its own, so "C1-C5" gives three tokens, and a name with a
// blank or a hyphen must be quoted.
std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    Token t;
    t.start = i;
    if (text[i] == '-') {
      t.hyphen = true;
      t.text = "-";
      t.end = ++i;
    } else if (text[i] == '\'') {
      const size_t close = text.find('\'', i + 1);
      // A quote that is not closed takes the rest of the text as the name. The min below then
      // keeps the end from passing the text by one.
      const size_t stop = close == std::string_view::npos ? text.size() : close;
      t.text = std::string(text.substr(i + 1, stop - i - 1));
      t.end = i = std::min(stop + 1, text.size());
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '-') ++i;
      t.text = std::string(text.substr(t.start, i - t.start));
      t.end = i;
    }
    tokens.push_back(t);
  }
  return tokens;
}

// A quoted token of more than 15 characters shows its first 12 and "...".
std::string Shown(const std::string& token) { return token.size() > 15 ? token.substr(0, 12) + "..." : token; }

// Messages longer than 511 characters are cut to the buffer.
std::string Format(UINT4 id, const std::string& text) {
  char out[512];
  std::snprintf(out, sizeof out, mProgramString(id), text.c_str());
  return out;
}
std::string Format(UINT4 id, INT4 value) {
  char out[512];
  std::snprintf(out, sizeof out, mProgramString(id), static_cast<int>(value));
  return out;
}

// The column a token names: its number, or a message.
INT4 Resolve(const Token& t, std::string& message) {
  // A result of 0 means refused, with message filled in; this works because valid column numbers
  // start at 1.
  if (t.text.size() > kLongestName) {
    message = Format(IDS_DOE_NO_SUCH_COLUMN, Shown(t.text));
    return 0;
  }
  INT4 kind = 0, number = 0;
  // Names come before Cn references, so a column named C5 is found by its name even if its number
  // is different. A name that belongs to something other than a column is refused without trying
  // it as a reference.
  if (!t.text.empty() && mFindVarByName(t.text.c_str(), kind, number)) {
    if (kind == kColumns) return number;
    message = Format(IDS_DOE_NOT_A_COLUMN, Shown(t.text));
    return 0;
  }
  const bool reference = t.text.size() >= 2 && (t.text[0] == 'C' || t.text[0] == 'c') &&
                         std::all_of(t.text.begin() + 1, t.text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  if (!reference) {
    message = Format(IDS_DOE_NO_SUCH_COLUMN, Shown(t.text));
    return 0;
  }
  const std::string digits = t.text.substr(1);
  // More than six digits are replaced by 1001, which the range check refuses, so std::stol cannot
  // overflow. Leading zeros count as digits: C0007 is column 7, but C0000007 is refused.
  const long value = digits.size() > 6 ? kMostColumnNumber + 1 : std::stol(digits);
  if (value < 1 || value > kMostColumnNumber) {
    message = Format(IDS_DOE_BAD_COLUMN_NUMBER, Shown(t.text));
    return 0;
  }
  return static_cast<INT4>(value);
}

bool InList(UINT4 column, const UINT4* list, UINT4 count) { return std::find(list, list + count, column) != list + count; }

// The custom design's own columns: its standard-order, run-order, centre-point and
// blocks columns, or its first factors' columns.
bool IsCustomDesignColumn(const DOEHolder& holder, INT4 c) {
  for (size_t word = 52; word <= 55; ++word)
    if (mDOECustomWord(holder, word) == static_cast<UINT4>(c)) return true;
  return false;
}
bool IsCustomFactorColumn(const DOEHolder& holder, INT4 c) {
  UINT2 factors = 0;
  // The factor count comes from the current design when that is a custom one, otherwise from the
  // bytes of the design kept in the holder. If those are too short to contain the count, it stays
  // 0 and no column matches.
  if (mDOECurrent().custom)
    factors = mDOECurrentDesign().u2Factors;
  else if (holder.customDesign.size() >= offsetof(DOEDesign, u2Factors) + sizeof factors)
    std::memcpy(&factors, holder.customDesign.data() + offsetof(DOEDesign, u2Factors), sizeof factors);
  // Limits the count to the factor entries, as the loop reads one custom word per factor from word
  // 2 on.
  factors = std::min<UINT2>(factors, kDOEMaxFactorEntries);
  for (size_t f = 0; f < factors; ++f)
    if (mDOECustomWord(holder, 2 + f) == static_cast<UINT4>(c)) return true;
  return false;
}
// A response with a model in either of the holder's fitted-model lists.
bool IsAnalysedResponse(const DOEHolder& holder, INT4 c) {
  const auto response = static_cast<UINT4>(c);
  return mDOEModelListFind(holder.factorialModels.get(), response) ||
         mDOEModelListFind(holder.surfaceModels.get(), response);
}

// The order of the tests decides which reason is reported when several apply: an unused column is
// called empty before its type or length is looked at.
INT4 Refusal(INT4 c, UINT4 flags, INT4 requiredLength, INT4 firstColumn) {
  if (!mIsRCInUse(kColumns, c)) return kDOEColumnEmpty;
  // A text column is judged by DOECOL_TEXT alone, any other by DOECOL_DATETIME if it holds dates
  // or times. With flags 12 a text column is refused, and date/time and numeric columns go on to
  // the next test.
  if (mIsRCText(kColumns, c) ? !(flags & DOECOL_TEXT) : mIsRCDateTime(kColumns, c) && !(flags & DOECOL_DATETIME))
    return kDOEColumnWrongType;
  // A required length of 0 switches this test off.
  if (requiredLength && mGetRCRowCt(kColumns, c) != requiredLength) return kDOEColumnWrongLength;
  if ((flags & DOECOL_NOTALLMISSING) && mGetRCMissingCt(kColumns, c) == mGetRCRowCt(kColumns, c))
    return kDOEColumnAllMissing;
  // Columns below the first usable one are reported as factors: with firstColumn 4, C3 gets code
  // 4.
  if ((flags & DOECOL_FIRSTCOLUMN) && c < firstColumn) return kDOEColumnIsFactor;
  const Worksheet* worksheet = mGetCurrentWorksheet();
  if (worksheet && (flags & DOECOL_NOTDESIGNCOL) && IsCustomDesignColumn(worksheet->designHolder, c))
    return kDOEColumnIsFactor;
  if (worksheet && (flags & DOECOL_NOTFACTOR) && IsCustomFactorColumn(worksheet->designHolder, c))
    return kDOEColumnIsFactor;
  if (flags & DOECOL_NOTRESPONSE) {
    const DOEAnalysisSettings& a = mDOECurrentAnalysis();
    if (InList(static_cast<UINT4>(c), a.au4Response, std::min(a.u4Responses, kDOEMaxResponses))) return kDOEColumnIsResponse;
  }
  // Without a worksheet this refuses the column, whereas the design and factor tests above are
  // skipped.
  if ((flags & DOECOL_RESPONSE) && !(worksheet && IsAnalysedResponse(worksheet->designHolder, c)))
    return kDOEColumnNotResponse;
  return 0;
}

}  // namespace

// code is written in both cases, 0 when the column passes.
bool mDOECheckColumn(INT4 c, UINT4 flags, INT4 requiredLength, INT4 firstColumn, INT4& code) {
  code = Refusal(c, flags, requiredLength, firstColumn);
  return code == 0;
}

DOEColumnListResult mDOEValidateColumnList(std::string_view whole, const DOEColumnFilter& f) {
  // Trailing blanks are dropped so that a selection reaching the end stops at the last visible
  // character. Leading blanks stay, which keeps the offsets equal to those in the field.
  std::string_view text = whole.substr(0, whole.find_last_not_of(" \t") + 1);
  if (whole.find_last_not_of(" \t") == std::string_view::npos) text = {};
  DOEColumnListResult r;
  // Returns a copy of r that still holds the columns read before the failure, so callers must test
  // ok before using them.
  const auto Fail = [&r](std::string message, size_t start, size_t end) {
    r.ok = false;
    r.message = std::move(message);
    r.selStart = start;
    r.selEnd = end;
    return r;
  };
  const std::vector<Token> tokens = Tokens(text);
  // These pointers refer to elements of tokens, which must not change while the loop runs.
  const Token* rangeStart = nullptr;  // the column token before a pending hyphen
  const Token* previous = nullptr;    // the last column token
  bool pending = false, afterRange = false;
  INT4 previousColumn = 0;
  for (const Token& t : tokens) {
    if (t.hyphen) {
      // The end of one range cannot start another: "C1-C3-C5" is refused at the second hyphen with
      // C3 selected. The next test refuses a leading hyphen, as in "-C2", and a doubled one, as in
      // "C1--C3".
      if (afterRange) return Fail(Format(IDS_DOE_USED_IN_CONSTRUCT, Shown(previous->text)), previous->start, previous->end);
      if (!previous || pending) return Fail(Format(IDS_DOE_BAD_THROUGH, "-"), t.start, t.end);
      pending = true;
      rangeStart = previous;
      continue;
    }
    std::string message;
    const INT4 c = Resolve(t, message);
    if (!c) return Fail(message, t.start, t.end);
    if (pending) {
      // Every column between the two ends, the start already taken.
      if (c == previousColumn) return Fail(Format(IDS_DOE_RANGE_COLUMN_REPEATED, c), rangeStart->start, t.end);
      // A range may run downwards: "C5-C2" adds 4, 3 and 2 after the 5 already taken, in that
      // order.
      const INT4 step = c > previousColumn ? 1 : -1;
      for (INT4 n = previousColumn + step;; n += step) {
        INT4 code = 0;
        // Each column inside the range must pass the filter, so a single empty one refuses the
        // whole range and selects it from its first token to its last.
        if (!mDOECheckColumn(n, f.flags, f.requiredLength, f.firstColumn, code))
          return Fail(Format(kInRange[code - 1], n), rangeStart->start, t.end);
        if (std::find(r.columns.begin(), r.columns.end(), n) != r.columns.end())
          return Fail(Format(IDS_DOE_RANGE_COLUMN_REPEATED, n), rangeStart->start, t.end);
        r.columns.push_back(n);
        if (n == c) break;
      }
      pending = false;
      afterRange = true;
    } else {
      INT4 code = 0;
      if (!mDOECheckColumn(c, f.flags, f.requiredLength, f.firstColumn, code))
        return Fail(Format(kByName[code - 1], Shown(t.text)), t.start, t.end);
      // Repeats are refused across the whole list, and the range branch does the same: "C3 C1-C4"
      // fails when the range reaches 3.
      if (std::find(r.columns.begin(), r.columns.end(), c) != r.columns.end())
        return Fail(Format(IDS_DOE_COLUMN_REPEATED, Shown(t.text)), t.start, t.end);
      r.columns.push_back(c);
      // A column standing by itself can begin a new range, so "C1-C3 C7-C9" is accepted.
      afterRange = false;
    }
    previous = &t;
    previousColumn = c;
  }
  // The text ended on a hyphen. For "C1 C4-" the message shows "C4-" and the selection runs from 3
  // to 6.
  if (pending) {
    const std::string construct(text.substr(rangeStart->start));
    return Fail(Format(IDS_DOE_BAD_THROUGH, Shown(construct)), rangeStart->start, text.size());
  }
  // The limit is tested once everything has been read, so a bad column is reported ahead of an
  // excess of columns. No minimum is tested: an empty field gives ok with no columns, and callers
  // that need some must count them.
  if (static_cast<INT4>(r.columns.size()) > f.maxColumns)
    return Fail(Format(IDS_DOE_TOO_MANY_COLUMNS, f.maxColumns), 0, text.size());
  return r;
}
