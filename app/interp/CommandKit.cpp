// The output forms of the command kit (see CommandKit.h).
#include "interp/CommandKit.h"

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
