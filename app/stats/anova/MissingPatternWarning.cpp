// MISSWRN (see MissingPatternWarning.h).
#include "stats/anova/MissingPatternWarning.h"

#include <cstring>

#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

// Prints a fixed four-line warning through the shared output line, flushing after each line.
void MISSWRN() {
  // Ends a line already begun; an unconditional flush could put an empty line above the warning.
  if (mOutputLine().HighColumn > 1) OUTFLUSH();
  const char* lines[][2] = {
      {"* Warning * Not all response variables ", "have the same missing value "},
      {"          * pattern. You would get different ", "univariate results if "},
      {"          * you ran this command separately ", "for each of these response "},
      {"          * variables. See the Help topic ", "\"missing values\" for details."},
  };
  // The two pieces join without a separator, so the first one's trailing space keeps the words
  // apart.
  for (const auto& pieces : lines) {
    for (const char* piece : pieces) mPutText(piece);
    OUTFLUSH();
  }
  OUTFLUSH();
}
