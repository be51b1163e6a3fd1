// The symbol and text subcommands of the character plots and the placing of a text
// within a span (see CharPlotDraw.h).
#include <algorithm>
#include <array>

#include "compute/WorkText.h"
#include "graph/chargraph/CharPlotDraw.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/SessionSwitches.h"

namespace {

// Reads quoted symbols and texts through OGREAD and keeps texts in the work area as blank-padded
// words of 8 characters. OPTXTRD hands back an index and a padded length, with which OPTXTGT later
// copies the text out. OPCENTR then discounts the padding when it places the text.
constexpr INT4 kTextLimit = 512;

}  // namespace

// location must hold at least 6 characters, since the length passed on is fixed.
void mPlotCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("OPLOTS  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

void OPSYMRD(char& symbol, INT4& IERR, INT4& IEND, WorkArea& WORK) {
  char text = ' ';
  INT4 nchar = 0;
  OGREAD(1, &text, nchar, IERR, IEND, WORK);
  if (nchar < 1) {
    mPutForcedLine("* WARNING * Invalid symbol -- ignored");
    return;
  }
  symbol = text;
}

void OPTXTRD(INT4& index, INT4& length, INT4& IERR, INT4& IEND, WorkArea& WORK) {
  std::array<char, kTextLimit> text{};
  INT4 nchar = 0;
  index = 0;
  length = 0;
  OGREAD(kTextLimit, text.data(), nchar, IERR, IEND, WORK);
  // index and length are still 0 here, which tells the caller that no text was kept.
  if (nchar < 1 || IERR != 0) return;
  // 13 characters become 16, or 2 words.
  const INT4 padded = (nchar + 7) / 8 * 8;
  const INT4 words = padded / 8;
  INT4 place = 0;
  WRKGET(words, kWorkWords, place, WORK);
  if (place < 1) return;
  for (INT4 w = 0; w < words; ++w)
    CHRPUT(FSTRING{text.data() + 8 * w, 8}, 8, WORK.Words(place)[w]);  // text is blank-filled past nchar
  index = place;
  length = padded;
}

void OPTXTGT(const INT4& index, const INT4& length, char* buffer, WorkArea& WORK) {
  for (INT4 w = 0; w * 8 < length; ++w) {
    const INT4 n = std::min<INT4>(8, length - 8 * w);
    CHRGET(WORK.Word(index + w), FSTRING{buffer + 8 * w, n}, n);
  }
}

void OPCENTR(const char* text, const INT4& length, const INT4& first, const INT4& last, const INT4& direction,
             INT4& start, INT4& shown) {
  if (length < 1) {
    mPlotCheck("402400");
    start = first;
    shown = 0;
    return;
  }
  // Trailing blanks are looked for among the last 8 characters only.
  INT4 n = length - 7;
  // Padding adds at most 7 blanks, so 8 characters are enough to find the end of a text that
  // closes with a non-blank.
  for (INT4 i = length; i >= std::max(1, length - 7); --i) {
    if (text[i - 1] != ' ') {
      n = i;
      break;
    }
  }
  n = std::max(n, 1);
  const INT4 span = std::abs(last - first) + 1;
  if (span >= n) {
    // Five characters over 1 to 20 start at 10 - 2 = 8 and end at 12.
    start = last > first ? (first + last) / 2 - n / 2 : (first + last) / 2 + n / 2;
    if (start < first) {
      n -= first - start;
      start = first;
    }
  } else {
    start = first;
    // The limit is the session's graph size, not the span, so a long text can run past last.
    n = std::min(n, direction == 1 ? mSessionSwitches().CharGraphHeight : mSessionSwitches().CharGraphWidth);
  }
  shown = n;
}
