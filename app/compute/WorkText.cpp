// Text in the work area (see WorkText.h).
#include "compute/WorkText.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/TextCompare.h"
#include "compute/VariableAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Packs characters into 8-byte words and back, eight at a time and then the remainder, for table
// rows, for running texts with a cursor and for single words. Word numbers pass through ReadWord
// and WriteWord, which drop anything outside the work area, while Room and From clip the character
// side to what an FSTRING holds. Row positions come from a start index plus whole rows of CHRWRD
// or WRDROW words. Comparisons first unpack both texts into blank-padded buffers of equal size.
// Counts out of range are reported through mBookCheck, after which the code mostly carries on with
// clipped counts.
constexpr char kBlank = ' ';
constexpr INT4 kWordChars = NCHWRD;    // characters in an 8-byte word
constexpr INT4 kIntChars = 4;          // characters in a 4-byte integer
constexpr INT4 kLongestCompare = 120;  // characters of a row that a comparison reads
constexpr INT4 kLongestRunWords = 10;  // words of a text that TXWCMP compares

// How many of `count` characters the text has room for.
INT4 Room(FSTRING text, INT4 count) {
  // A null text has no room, and a negative count becomes 0, so callers need only test for a
  // positive result before copying.
  if (!text.ptText) return 0;
  return std::max(0, std::min(count, text.lLength));
}

// The text from its character k (from 1) onward.
FSTRING From(FSTRING text, INT4 k) {
  // Starting past the end gives a null text, which Room counts as 0: a later GetChars then copies
  // nothing, and a later PutChars yields blanks.
  if (!text.ptText || k > text.lLength) return FSTRING{nullptr, 0};
  return FSTRING{text.ptText + (k - 1), text.lLength - (k - 1)};
}

void Blank(FSTRING text, INT4 from, INT4 to) {
  const INT4 last = std::min(to, text.ptText ? text.lLength : 0);
  for (INT4 k = std::max(from, 1); k <= last; ++k) text.ptText[k - 1] = kBlank;
}

// Word numbers count from 1, and word WORK.size is the last one accepted; without a base address
// no word is.
bool InWork(const WorkArea& WORK, INT4 k) { return WORK.base && k >= 1 && k <= WORK.size; }

// The eight characters of word k; blanks for a word outside the work area.
void ReadWord(const WorkArea& WORK, INT4 k, char* chars) {
  if (InWork(WORK, k)) {
    std::memcpy(chars, WORK.WordChars(k), kWordChars);
  } else {
    std::memset(chars, kBlank, kWordChars);
  }
}

void WriteWord(WorkArea& WORK, INT4 k, const char* chars) {
  if (InWork(WORK, k)) std::memcpy(WORK.WordChars(k), chars, kWordChars);
}

// Copies up to n characters of `chars` (a word's characters) into the text.
void GetChars(const char* chars, FSTRING text, INT4 n) {
  const INT4 count = Room(text, n);
  if (count > 0) std::memcpy(text.ptText, chars, static_cast<size_t>(count));
}

// `size` characters, the first n from the text (as far as it holds them), the rest blank.
void PutChars(FSTRING text, INT4 n, char* chars, INT4 size) {
  // Blanking all of `chars` first supplies the padding, both when n is below size and when the
  // text ends before n characters.
  std::memset(chars, kBlank, static_cast<size_t>(size));
  const INT4 count = Room(text, std::min(n, size));
  if (count > 0) std::memcpy(chars, text.ptText, static_cast<size_t>(count));
}

// The shared part of TXTGET and TXAGET: row `row` of a block of width w.
void GetRow(INT4 start, INT4 row, INT4 w, INT4 length, FSTRING text, const WorkArea& WORK) {
  // Only the first w characters are filled below, so a longer target is blanked beforehand. When w
  // covers the length, each requested character is overwritten and no blanking is needed.
  if (w < length) Blank(text, 1, length);
  const INT4 n = std::min(length, w);
  const INT4 full = n / kWordChars;
  // Rows take whole words, so the step is CHRWRD(w). With start 100, row 3 and width 20, a row is
  // 3 words and s is 106: words 107 and 108 give eight characters each, word 109 the last four.
  const INT4 s = start + (row - 1) * CHRWRD(w);
  char chars[kWordChars];
  for (INT4 k = 1; k <= full; ++k) {
    ReadWord(WORK, s + k, chars);
    GetChars(chars, From(text, (k - 1) * kWordChars + 1), kWordChars);
  }
  const INT4 rest = n - kWordChars * full;
  if (rest > 0) {
    ReadWord(WORK, s + full + 1, chars);
    GetChars(chars, From(text, kWordChars * full + 1), rest);
  }
}

// Unpacks `width` characters (at most kLongestCompare) of the words that follow word
// `first` into a blank-padded row of kLongestCompare characters.
void UnpackRow(const WorkArea& WORK, INT4 first, INT4 width, char* row) {
  std::memset(row, kBlank, kLongestCompare);
  const INT4 n = std::min(width, kLongestCompare);
  char chars[kWordChars];
  for (INT4 k = 0; k * kWordChars < n; ++k) {
    ReadWord(WORK, first + k + 1, chars);
    // The last word gives only the characters still within the width, so bytes stored after it
    // cannot affect a comparison. A width of 20 takes 8, 8 and 4.
    std::memcpy(row + k * kWordChars, chars, static_cast<size_t>(std::min(kWordChars, n - k * kWordChars)));
  }
}

INT4 CompareRows(const char* row1, const char* row2) {
  return mCompareBlankPaddedText(row1, kLongestCompare, row2, kLongestCompare);
}

}  // namespace

// ------------------------------------------------------------- index arithmetic

INT4 CHRWRD(const INT4& n) { return (n - 1) / kWordChars + 1; }

INT4 WRDCHR(const INT4& n) { return kWordChars * n; }

INT4 WRDROW(const INT4& kind, const INT4& number, const INT4&) {
  switch (kind) {
    case VT_CONST:
    case VT_MAT:
      return 1;
    case VT_COL: {
      // A width of 0 marks a numeric column, whose rows are one value and so one word each.
      const INT4 width = mGetRCTextWidth(kind, number);
      return width > 0 ? CHRWRD(width) : 1;
    }
    default:
      return 0;
  }
}

// Indices count from 1: element (2, 3) with ld 10 is at position 22.
INT4 CMIDX(const INT4& i, const INT4& j, const INT4& ld) { return (j - 1) * ld + i; }

// ------------------------------------------------------------ one word at a time

void CHRGET(const double& word, FSTRING text, const INT4& n) {
  if (n > kWordChars) mBookCheck("221500");
  char chars[kWordChars];
  // The word is only a container for characters. Copying its bytes keeps the bit pattern, where a
  // numeric conversion would not.
  std::memcpy(chars, &word, kWordChars);
  GetChars(chars, text, std::min(n, kWordChars));
}

void CHRPUT(FSTRING text, const INT4& n, double& word) {
  if (n > kWordChars) mBookCheck("224500");
  char chars[kWordChars];
  PutChars(text, n, chars, kWordChars);
  std::memcpy(&word, chars, kWordChars);
}

void CH4GET(const INT4& integer, FSTRING text, const INT4& n) {
  if (n > kIntChars) mBookCheck("227700");
  char chars[kIntChars];
  std::memcpy(chars, &integer, kIntChars);
  GetChars(chars, text, std::min(n, kIntChars));
}

void CH4PUT(FSTRING text, const INT4& n, INT4& integer) {
  if (n > kIntChars) mBookCheck("230100");
  char chars[kIntChars];
  PutChars(text, n, chars, kIntChars);
  std::memcpy(&integer, chars, kIntChars);
}

// ------------------------------------------------------------------- text rows

void TXTGET(const INT4& row, const INT4& c, const INT4& length, FSTRING text, WorkArea& WORK) {
  const INT4 w = mGetRCTextWidth(VT_COL, c);
  // After the check a width of 0 still reaches GetRow, which copies no characters and leaves the
  // requested part of the text blank.
  if (w < 1) mBookCheck("168500");
  GetRow(mGetRCAddress(VT_COL, c), row, w, length, text, WORK);
}

void TXAGET(const INT4& start, const INT4& row, const INT4& width, const INT4& length, FSTRING text,
            WorkArea& WORK) {
  if (width < 1) mBookCheck("381100");
  GetRow(start, row, width, length, text, WORK);
}

void TXTPUT(const INT4& row, const INT4& c, const INT4& length, FSTRING text, WorkArea& WORK) {
  const INT4 w = mGetRCTextWidth(VT_COL, c);
  if (w < 1) {
    // A numeric column's words are values: writing blank words into them would
    // destroy the row, so nothing is stored.
    mBookCheck("173400");
    return;
  }
  const INT4 n = std::min(length, w);
  const INT4 full = n / kWordChars;
  const INT4 p = WRDROW(VT_COL, c, 0);
  const INT4 s = mGetRCAddress(VT_COL, c) + (row - 1) * p;
  char chars[kWordChars];
  // Counts the row's words filled so far, so that the closing loop knows where blanking must
  // begin.
  INT4 written = 0;
  for (INT4 k = 1; k <= full; ++k) {
    PutChars(From(text, (k - 1) * kWordChars + 1), kWordChars, chars, kWordChars);
    // Tested before each full word is stored. Words already written stay, and the return also
    // skips the blanking of the row's tail.
    if (s + k > WORK.size) {
      mBookCheck("174100");
      return;  // nothing is written past the end of the work area
    }
    WriteWord(WORK, s + k, chars);
    written = k;
  }
  if (n > kWordChars * full) {
    PutChars(From(text, kWordChars * full + 1), n - kWordChars * full, chars, kWordChars);
    WriteWord(WORK, s + full + 1, chars);
    written = full + 1;
  }
  std::memset(chars, kBlank, kWordChars);
  // Clears what a longer earlier text may have left in the row. For width 20 and length 5, word 1
  // holds the text and words 2 and 3 become blank; a length of 0 blanks all three.
  for (INT4 k = written + 1; k <= p; ++k) WriteWord(WORK, s + k, chars);
}

// ------------------------------------------------------------- running texts

void TXWGET(const INT4& length, INT4& position, FSTRING text, WorkArea& WORK) {
  const INT4 full = length / kWordChars;
  char chars[kWordChars];
  for (INT4 k = 1; k <= full; ++k) {
    // The cursor names the last word used, so it moves before the read. From position 50, 20
    // characters take words 51 to 53 and leave it at 53. It advances even when the text has no
    // room left, which keeps it in step with the stored layout.
    position = position + 1;
    ReadWord(WORK, position, chars);
    GetChars(chars, From(text, (k - 1) * kWordChars + 1), kWordChars);
  }
  const INT4 rest = length - kWordChars * full;
  if (rest > 0) {
    position = position + 1;
    ReadWord(WORK, position, chars);
    GetChars(chars, From(text, kWordChars * full + 1), rest);
  }
}

void TXWPUT(FSTRING text, const INT4& length, INT4& position, WorkArea& WORK) {
  const INT4 full = length / kWordChars;
  char chars[kWordChars];
  for (INT4 k = 1; k <= full; ++k) {
    position = position + 1;
    PutChars(From(text, (k - 1) * kWordChars + 1), kWordChars, chars, kWordChars);
    WriteWord(WORK, position, chars);
  }
  const INT4 rest = length - kWordChars * full;
  if (rest > 0) {
    // A partial word still uses a whole word, matching the step TXWGET makes for the same length.
    // A length of 0 leaves the cursor where it was.
    position = position + 1;
    PutChars(From(text, kWordChars * full + 1), rest, chars, kWordChars);
    WriteWord(WORK, position, chars);
  }
}

void WRDCPY(const INT4& source, const INT4& nsource, const INT4& destination, const INT4& n, WorkArea& WORK) {
  char chars[kWordChars];
  // Words are copied upward one at a time, so overlapping runs keep their content when the
  // destination is at or below the source. With a destination just above it, later reads would
  // meet words already overwritten.
  for (INT4 k = 1; k <= n; ++k) {
    if (k <= nsource) {
      ReadWord(WORK, source + k, chars);
    } else {
      std::memset(chars, kBlank, kWordChars);
    }
    WriteWord(WORK, destination + k, chars);
  }
}

// ---------------------------------------------------------------- comparisons

void TXTBLK(const INT4& c, const INT4& row, INT4& result, WorkArea& WORK) {
  static_assert(NCHWRD <= 10, "a word holds at most ten characters");
  const INT4 p = WRDROW(VT_COL, c, 0);
  const INT4 s = mGetRCAddress(VT_COL, c) + (row - 1) * p;
  char chars[kWordChars];
  for (INT4 k = 1; k <= p; ++k) {
    ReadWord(WORK, s + k, chars);
    for (char ch : chars) {
      // Compared as unsigned, so that character codes above 127 rank above the blank even where
      // char is signed. A tab (code 9) gives -1.
      const unsigned char code = static_cast<unsigned char>(ch);
      if (code == static_cast<unsigned char>(kBlank)) continue;
      result = code < static_cast<unsigned char>(kBlank) ? -1 : 1;
      return;
    }
  }
  result = 0;
}

void TXTUNP(const INT4& width, const double* words, FSTRING buffer, const INT4& buffersize) {
  const INT4 size = Room(buffer, buffersize);
  if (size > 0) std::memset(buffer.ptText, kBlank, static_cast<size_t>(size));
  const INT4 n = std::min(width, size);
  // Reads straight from the caller's pointer without the work area's bounds test, so `words` must
  // hold at least n characters. A null pointer leaves the buffer blank.
  if (n > 0 && words) std::memcpy(buffer.ptText, words, static_cast<size_t>(n));
}

void TXTCMP(const INT4& start, const INT4&, const INT4& width, const INT4& row1, const INT4& row2, const INT4&,
            INT4& result, WorkArea& WORK) {
  if (width > kLongestCompare) mBookCheck("236200");
  // Uses the full width, not the 120 characters compared, because rows lie that many words apart
  // in storage even when the comparison is cut short.
  const INT4 p = CHRWRD(width);
  char text1[kLongestCompare];
  char text2[kLongestCompare];
  UnpackRow(WORK, start + (row1 - 1) * p, width, text1);
  UnpackRow(WORK, start + (row2 - 1) * p, width, text2);
  result = CompareRows(text1, text2);
}

void TXTROW(const INT4& c, const INT4& row1, const INT4& row2, const INT4&, INT4& result, WorkArea& WORK) {
  const INT4 start = mGetRCAddress(VT_COL, c);
  const INT4 rows = mGetRCRowCt(VT_COL, c);
  const INT4 width = mGetRCTextWidth(VT_COL, c);
  if (width < 1) mBookCheck("191200");
  const INT4 unused = 0;
  TXTCMP(start, rows, width, row1, row2, unused, result, WORK);
}

void TXWCMP(const INT4& source1, const INT4& nwords1, const INT4& source2, const INT4& nwords2, INT4& result,
            WorkArea& WORK) {
  if (nwords1 == 0 || nwords2 == 0) mBookCheck("252100");
  INT4 n = std::max(nwords1, nwords2);
  if (2 * n > 2 * kLongestRunWords) mBookCheck("252700");
  // Tests the shared error state, so an error raised before this call also ends it here; callers
  // must not rely on `result` then.
  if (mErrorState().IERROR > 0) return;
  // Bounds the loop to ten words, 80 characters, which fit in the 120-character buffers; a
  // negative count becomes 0.
  n = std::clamp(n, 0, kLongestRunWords);
  // The two texts side by side, each padded with blank words to n words.
  char text1[kLongestCompare];
  char text2[kLongestCompare];
  std::memset(text1, kBlank, sizeof text1);
  std::memset(text2, kBlank, sizeof text2);
  for (INT4 k = 1; k <= n; ++k) {
    // A text that has run out of words is skipped, leaving the blanks set above as its padding.
    if (k <= nwords1) ReadWord(WORK, source1 + k, text1 + (k - 1) * kWordChars);
    if (k <= nwords2) ReadWord(WORK, source2 + k, text2 + (k - 1) * kWordChars);
  }
  result = CompareRows(text1, text2);
}
