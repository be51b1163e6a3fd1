// Texts given as command arguments, kept in the work area (see PackedText.h).
#include "interp/PackedText.h"

#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/WorkText.h"

// A work-area word holds eight characters; a wider setting would not fit the
// packed layout the commands read back.
static_assert(NCHWRD <= 8, "packed texts hold at most eight characters per word");

void PACKTXT(FSTRING text, const INT4& collapse, const INT4& n, const char& quote, INT4& index, WorkArea& WORK) {
  index = 0;
  const INT4 count = n > 0 ? n : 0;
  const INT4 words = count > 0 ? (count - 1) / NCHWRD + 1 : 0;
  INT4 first = 0;
  const INT4 errorsBefore = mErrorState().IERROR;
  WRKGET(words, kWorkWords, first, WORK);
  if (first <= 0 || mErrorState().IERROR > errorsBefore) return;  // the work area's error is pending

  // The characters to store, doubled quotes collapsed when asked.
  std::string chars(static_cast<size_t>(count), ' ');
  const INT4 available = text.ptText ? text.lLength : 0;
  INT4 source = 0;
  for (INT4 k = 0; k < count && source < available; ++k) {
    const char c = text.ptText[source++];
    chars[static_cast<size_t>(k)] = c;
    if (collapse && c == quote && source < available && text.ptText[source] == quote) ++source;
  }

  WORK.SetWord(first, static_cast<double>(count));
  if (count > 0) {
    INT4 cursor = first;
    TXWPUT(FSTRING{chars.data(), count}, count, cursor, WORK);
  }
  index = first;
}
