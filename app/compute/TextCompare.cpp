// The comparison of blank-padded texts (see TextCompare.h).
#include <string>

#include "compute/TextCompare.h"
#include "qvxbase.h"

namespace {

// The text without its trailing blanks, as a terminated copy.
std::string Trimmed(const char* text, INT4 length) {
  if (!text || length < 1) return std::string();
  std::string copy(text, static_cast<size_t>(length));
  const size_t end = copy.find_last_not_of(' ');
  copy.resize(end == std::string::npos ? 0 : end + 1);
  return copy;
}

INT4 Sign(INT4 value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

INT4 mCompareBlankPaddedText(const char* text1, INT4 length1, const char* text2, INT4 length2) {
  const std::string first = Trimmed(text1, length1);
  const std::string second = Trimmed(text2, length2);
  const INT4 exact = Sign(mStrCompare(first.c_str(), second.c_str()));
  if (exact == 0) return 0;
  return mStrCompareIgnore(first.c_str(), second.c_str()) == 0 ? exact : 2 * exact;
}
