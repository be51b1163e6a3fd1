// The calculator family's text operations (see CalcText.h).
#include "dialogs/CalcText.h"

// Cleans dialog text with two independent functions that share no state; each changes the caller's
// string directly and returns a count, of characters left or of line feeds replaced.
INT4 mStripBlanks(std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    text.clear();
    return 0;
  }
  // A lone line feed is found by the first search but not this one, and becomes empty.
  const size_t last = text.find_last_not_of(" \t\r\n\v\f");
  text = last == std::string::npos || last < first ? std::string() : text.substr(first, last - first + 1);
  return static_cast<INT4>(text.size());
}

INT4 mNewlinesToBlanks(std::string& text) {
  INT4 replaced = 0;
  for (char& ch : text)
    if (ch == '\n') ch = ' ', ++replaced;
  return replaced;
}
