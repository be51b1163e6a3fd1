// Variable names and BY values on the output line (see OutputNames.h).
#include "interp/OutputNames.h"

#include <algorithm>

#include "interp/CommandKit.h"
#include "worksheet/MacroVariableQuery.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"
#include "qvxconsts.h"

namespace {

constexpr INT4 kNameValue = 32;   // the name text VARNAM fills
constexpr INT4 kMacroName = 80;   // the name text the macro's service fills
constexpr INT4 kMacroShown = 8;   // characters of a macro's name that are used
constexpr INT4 kLabelWidth = 8;   // a BY column's label

// Counts from the end back over blanks and NUL characters, so a text of nothing else gives 0 and
// blanks inside a name are kept.
INT4 TrimmedLength(const char* text, INT4 n) {
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return n;
}

void Blanks(INT4 n) {
  for (INT4 i = 0; i < n; ++i) OUTCHAR(' ');
}

// The name a running local macro declares for an unnamed variable; false when the
// variable is named or the macro declares none.
bool MacroName(INT4 kind, INT4 number, INT4 style, char* text, INT4& length) {
  // The number form and named variables are ruled out first, so the macro is asked only when its
  // name could be used.
  if (!mInLocalMacro() || (style & kNameNumber) || mFIsRCNamed(kind, number, 0)) return false;
  std::fill(text, text + kMacroName, ' ');
  const INT4 left = -1;
  if (mMacroVariableQuery().varName(kind, number, FSTRING{text, kMacroName}, kMacroName, kMacroShown, left) != 1)
    return false;
  // Trims the first 8 of the 80 characters; the buffer was blanked beforehand, so unfilled
  // positions drop out here.
  length = TrimmedLength(text, kMacroShown);
  return true;
}

void Assert(const char* location) {
  char module[9] = "STREAM  ";
  char code[7];
  // Copies exactly six characters without a terminator, so location must be at least that long.
  std::copy(location, location + 6, code);
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{code, 6}, 6);
}

}  // namespace

void OUTVNAME(const INT4& kind, const INT4& number, const INT4& /*unused*/, const INT4& w, const INT4& flags,
              WorkArea& /*WORK*/) {
  // The number form wins when both flags are set: 8 + 4 gives 8. The style is then 0, 4 or 8, so
  // adding kNameLong (16) cannot disturb it.
  INT4 style = (flags & kNameNumber) ? kNameNumber : (flags & kNameBlank) ? kNameBlank : 0;
  if (w == 0 || (flags & kNameLong)) style += kNameLong;
  char text[kMacroName];
  INT4 length = 0;
  if (!MacroName(kind, number, style, text, length)) {
    const INT4 worksheet = 0;
    const INT4 size = kNameValue;
    length = VARNAM(kind, number, worksheet, style, FSTRING{text, size}, size);
  }
  const INT4 field = w == 0 ? length : w;
  // Cuts the name to the field; a negative w leaves length 0, and Blanks puts nothing for a
  // negative count.
  length = std::clamp(length, 0, std::max(field, 0));
  INT4 lead = 0;
  // A name of 5 in a field of 8 gets 3 leading blanks when right-justified, 1 when centred with
  // the other 2 behind it. Right wins if both flags are set.
  if (flags & kNameRight) lead = field - length;
  else if (flags & kNameCentre) lead = (field - length) / 2;
  Blanks(lead);
  OUTTEXT(length, text);
  Blanks(field - length - lead);
}

void OUTBYVALS(const INT4& group, const INT4& first, const INT4& last, WorkArea& values, const INT4* groupRows) {
  if (last < first) return;
  const ParsedCommand& pc = mParsedCommand();
  // Keeps i - 1 inside the BY columns in use; group has no such check and must count from 1 with
  // an entry in groupRows.
  if (first < 1 || last > pc.ByColumnCount) {
    Assert("208400");
    return;
  }
  OutputLine& o = mOutputLine();
  for (INT4 i = first; i <= last; ++i) {
    if (i > first) {
      // With a width of 80, 60 columns used still fit (60 + 20 = 80), while 61 end the line. The
      // two-column skip follows in either case.
      if (o.Column - o.LeftMargin + 20 > o.OutputWidth) OUTLINE();
      OUTSKIP(2);
    }
    char label[kLabelWidth + 1];
    const INT4 column = VT_COL;
    const INT4 width = kLabelWidth;
    const INT4 nameOrNumber = 1;
    const INT4 left = -1;
    VARLBL(column, pc.ByColumn[i - 1], FSTRING{label, width}, width, width, nameOrNumber, left, values, values);
    OUTTEXT(TrimmedLength(label, kLabelWidth), label);
    mPutText(" = ");
    // ByValues is the column's base word and groupRows the offset of the group's row: base 500 and
    // offset 3 read word 503.
    const double v = values.Word(pc.ByValues[i - 1] + groupRows[group - 1]);
    if (v == kMissingValue) {
      OUTCHAR('*');
    } else {
      const INT4 automatic = 0;
      const INT4 none = 0;
      OUTREAL(v, automatic, none);
    }
  }
}
