// The argument lists and output forms of the command kit (see CommandKit.h).
#include "interp/CommandKit.h"

std::vector<INT4> mArgRefs(INT4 first, INT4 last) {
  std::vector<INT4> refs;
  for (INT4 n = first; n <= last; ++n) refs.push_back(mArgRef(n));
  return refs;
}

void mPutText(std::string_view text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }

void mPutLine(std::string_view text) {
  mPutText(text);
  OUTLINE();
}

void mPutForcedLine(std::string_view text) {
  mPutText(text);
  OUTFLUSH();
}

void mPutError(std::string_view text) { OUTERROR(static_cast<INT4>(text.size()), text.data()); }
