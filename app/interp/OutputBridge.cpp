// The output line for the window side (see OutputBridge.h).
#define QVX_MODULE "StreamC"
#include "interp/OutputBridge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernels/String.h"
#include "compute/WorkArea.h"
#include "interp/InternalCheck.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "interp/SessionServices.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kModuleLength = 8;
constexpr INT4 kLocationLength = 6;

// A null text counts as length 0, so the put functions below stop at their n < 1 test before the
// text is read.
INT4 Length(const char* text) { return text ? static_cast<INT4>(std::strlen(text)) : 0; }

// A count above the text's length is the caller's fault: the base library's
// assertion box. The text is then handed on padded with blanks to the count.
void CheckCount(INT4 count, INT4 length) {
  if (count > length) mAssert("fiCount <= fiLength", QVX_MODULE, __LINE__, MFALSE, 0);
}

// A blank-padded copy of the text, at least `length` characters long.
class PaddedText {
 public:
  // Takes the larger of the two lengths, so a small count never cuts the text and a large one adds
  // blanks: "abc" with 5 gives 5 characters, with 2 still 3.
  PaddedText(const char* text, INT4 length)
      : text_(mFStringAlloc(text, std::max(length, Length(text)))) {}
  // The buffer ends with the object, so a pointer from Text() must not be kept beyond it.
  ~PaddedText() { mFStringFree(text_); }
  // Not copyable, since two objects holding one buffer would free it twice.
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;
  char* Text() const { return text_.ptText; }

 private:
  FSTRING text_;
};

}  // namespace

// ------------------------------------------------------------- plain forwarding
void mStreamReset() { OUTRESET(); }
void mStreamClearLine() { CLEARLINE(); }
void mStreamPutReal(double x, INT4 w, INT4 d) { OUTREAL(x, w, d); }
void mStreamPutFixed(double x, INT4 w, INT4 k) { OUTFIXED(x, w, k); }
void mStreamPutValue(double x, INT4 w, INT4 k) { OUTVALUE(x, w, k); }
void mStreamPutExpon(double x, INT4 w, INT4 k) { OUTGNUM(x, w, k); }
void mStreamPutInt(INT4 n, INT4 w) { OUTINT(n, w); }
void mStreamPutRealSig(double x, INT4 w, INT4 k) { OUTSIGDIG(x, w, k); }

// The bridge gives OUTVNAME no word for the macro name lookup.
void mStreamPutVarRef(INT4 kind, INT4 number, INT4, INT4 w, INT4 flags) {
  const INT4 unused = 0;
  OUTVNAME(kind, number, unused, w, flags, mWorkArea());
}

void mStreamPutVarName(const VariableRef& ref, INT4 w, INT4 flags) { mStreamPutVarRef(ref.kind, ref.number, 0, w, flags); }
void mStreamTab(INT4 n) { OUTTAB(n); }
void mStreamSkip(INT4 n) { OUTSKIP(n); }
INT4 mStreamFits(INT4 n) { return OUTFITS(n) ? 1 : 0; }
void mStreamEndLine() { OUTLINE(); }
void mStreamForceLine() { OUTFLUSH(); }
void mStreamEndLineUnit(INT4 unit, INT4 clear, INT4 count) { OUTLINEU(unit, clear, count); }
void mStreamPage(INT4 n) { OUTPAGE(n); }
void mStreamShowSession() { SHOWSESS(); }
INT4 mStreamGetOutputWidth() { return mOutputLine().OutputWidth; }
void mStreamPutTitle() { PUTTITLE(); }

// ------------------------------------------------------------------------ texts
void mStreamPutText(const char* text) { mStreamPutTextN(text, Length(text)); }

void mStreamPutString(const String& text) { mStreamPutText(text.Text()); }

void mStreamPutResString(UINT4 id) { mStreamPutText(mProgramString(id)); }

void mStreamPutTextN(const char* text, INT4 n) {
  CheckCount(n, Length(text));
  if (n < 1) return;
  PaddedText padded(text, n);
  OUTTEXT(n, padded.Text());
}

void mStreamPutTrimmed(const char* text, INT4 n) {
  CheckCount(n, Length(text));
  if (n < 1) return;
  // OUTTRIM looks back from character n, so blanks added for too large a count are dropped again:
  // "abc" with n = 5 puts "abc".
  PaddedText padded(text, n);
  OUTTRIM(padded.Text(), n);
}

void mStreamPutFileName(const char* text) {
  const INT4 length = mParsedCommand().FileNameLength;
  if (length < 1) return;
  // OUTFNAME reads FileNameLength itself and takes that many characters, so the copy must be
  // padded to the same field.
  PaddedText padded(text, length);
  OUTFNAME(padded.Text());
}

void mStreamPutListSeparator() {
  const char separator = mGetOutputListSeparator();
  if (separator != '\0') OUTTEXT(1, &separator);
}

// ---------------------------------------------------------------------- numbers
void mStreamRealDigits(double x, INT4 s, INT4* B, INT4* A) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, s, before, after);
  if (B) *B = before;
  if (A) *A = after;
}

void mStreamFormatNumber(double x, INT4 w, INT4 d, char* buffer) {
  if (buffer == nullptr) return;
  // Tested before the memset, where a negative width would turn into a huge size. Even here the
  // buffer needs room for one character.
  if (w < 1) {
    buffer[0] = '\0';
    return;
  }
  std::memset(buffer, ' ', static_cast<size_t>(w));
  OUTNUMBER(x, w, d, buffer);
  buffer[w] = '\0';
}

void mStreamColumnFormat(const double* values, INT4 n, INT4 sig, INT4 maxDec, INT4 maxW, INT4* W, INT4* D) {
  const INT4 count = values ? n : 0;
  double big = 0.0;
  // Magnitudes, so -12.5 and 3 give 12.5. A NaN compares false in std::max and leaves big as it
  // was.
  for (INT4 i = 0; i < count; ++i) big = std::max(big, std::fabs(values[i]));
  INT4 width = 0, decimals = 0;
  VALSFMT(values, count, big, sig, maxDec, maxW, width, decimals);
  if (W) *W = width;
  if (D) *D = decimals;
}

// ----------------------------------------------------------- titles and errors
void mStreamSetTitle(const char* text) {
  // SETTITLE copies exactly kTitleLength characters and looks for no terminator, so a short or
  // null title needs the full blank field behind it.
  PaddedText title(nullptr, kTitleLength);  // blanks
  char* copy = title.Text();
  const INT4 length = std::min(Length(text), kTitleLength);
  if (length > 0) std::memcpy(copy, text, static_cast<size_t>(length));
  SETTITLE(copy);
}

void mStreamWriteError(const char* text) {
  const char* line = text ? text : "";
  const char* end = std::strchr(line, '\n');
  // The error is recorded here, before the continuation lines. They are still shown because
  // OUTFLUSH forces them past a cancel and BRIEF 0.
  OUTERROR(end ? static_cast<INT4>(end - line) : Length(line), line);
  while (end) {
    line = end + 1;
    end = std::strchr(line, '\n');
    const INT4 n = end ? static_cast<INT4>(end - line) : Length(line);
    // An empty piece still ends a line: "Bad\n  Use C1\n" gives the error line, "  Use C1" and an
    // empty forced line.
    if (n > 0) OUTTEXT(n, line);
    OUTFLUSH();
  }
}

void mStreamAssert(const char* fileName, INT4 line) {
  char module[kModuleLength + 1] = "UNKNOWN ";
  const char* name = fileName ? fileName : "";
  // The scan runs on after each separator, so the last one decides: "a/b\Module.cpp" gives
  // "Module.c". A path that ends in a separator leaves the name empty and keeps "UNKNOWN".
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  if (*name != '\0') {
    std::memset(module, ' ', kModuleLength);
    for (INT4 i = 0; i < kModuleLength && name[i] != '\0'; ++i) module[i] = name[i];
  }

  char location[kLocationLength + 1] = "??????";
  if (line >= 1 && line <= 999999) {
    std::memset(location, ' ', kLocationLength);
    char digits[12];
    const INT4 n = static_cast<INT4>(std::snprintf(digits, sizeof digits, "%d", static_cast<int>(line)));
    // Copies the digits without snprintf's terminator, so the blanks behind them stay: 42 becomes
    // "42" and four blanks.
    std::memcpy(location, digits, static_cast<size_t>(n));
  }
  OUTASSERT(FSTRING{module, kModuleLength}, kModuleLength, FSTRING{location, kLocationLength}, kLocationLength);
}

void mStreamWriteLine(const char* text, INT4) {
  // Done before OUTLINE, which sends the line; mStreamPutText only fills the line buffer.
  mSessionCaret().terMoveToEnd();
  mStreamPutText(text);
  OUTLINE();
}
