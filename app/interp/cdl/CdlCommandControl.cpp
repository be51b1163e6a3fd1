// Seam of the definition-driven commands (see CdlCommandControl.h).
#include "interp/cdl/CdlCommandControl.h"

#include <algorithm>
#include <string>

#include "interp/CommandsNotBuilt.h"

namespace {

// The word is cut to the smallest of count, wordLength and 4, loses its trailing blanks and must
// then equal a table row exactly. A null text or a length of 0 or less gives an empty word, which
// matches no row and leaves the result 0.
constexpr const char* kDefinedWords[] = {"CORR", "MROP", "PAIR", "PONE", "POWE", "PTWO", "QMER", "SPLI",
                                         "SUBS", "TALL", "VORD", "VTWO", "WOPE", "WORK", "WSAV"};

}  // namespace

void mFExecuteCDLCommand(FSTRING word, const INT4& wordLength, const INT4& count, INT4& result) {
  const INT4 n = std::min({count, wordLength, 4});
  std::string text = word.ptText && n > 0 ? std::string(word.ptText, static_cast<size_t>(n)) : std::string();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  result = 0;
  for (const char* known : kDefinedWords) {
    if (text == known) {
      mCommandNotBuilt("mFExecuteCDLCommand");
      result = 1;
      return;
    }
  }
}
