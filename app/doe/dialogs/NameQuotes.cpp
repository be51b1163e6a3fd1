// Whether a variable name needs apostrophes (see NameQuotes.h).
#include "doe/dialogs/NameQuotes.h"

#include <cctype>
#include <cstring>

// Decides by character tests whose order matters: a leading digit or a symbol settles it before
// the identifier test, where C12 needs quotes but a lone C or C1a does not.
INT4 mNameNeedsQuotes(const char* name) {
  if (!name || !*name) return 0;
  const auto byte = [](char c) { return static_cast<unsigned char>(c); };
  if (std::isdigit(byte(name[0]))) return 1;
  for (const char* p = name; *p; ++p)
    if (!std::isalnum(byte(*p))) return 1;
  const char head = static_cast<char>(std::toupper(byte(name[0])));
  if ((head == 'C' || head == 'K' || head == 'M') && name[1] != '\0') {
    for (const char* p = name + 1; *p; ++p)
      if (!std::isdigit(byte(*p))) return 0;
    return 1;
  }
  return 0;
}
