// The internal check of the statistical side (see InternalCheck.h).
#include "interp/InternalCheck.h"

#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"

namespace {

InternalCheckHooks g_hooks;

// The text of a blank-padded field, exactly `length` characters (none for a null
// text or a length below 1).
std::string FieldText(FSTRING text, INT4 length) {
  if (text.ptText == nullptr || length < 1) return std::string();
  return std::string(text.ptText, static_cast<size_t>(length));
}

}  // namespace

InternalCheckHooks& mInternalCheckHooks() { return g_hooks; }

void OUTASSERT(FSTRING module, const INT4& moduleLength, FSTRING location, const INT4& locationLength) {
  const std::string moduleText = FieldText(module, moduleLength);
  const std::string locationText = FieldText(location, locationLength);
  if (g_hooks.outAssert) {
    g_hooks.outAssert(moduleText.c_str(), locationText.c_str());
    return;
  }
  const std::string line = "* ASSERTION FAILED IN MODULE " + moduleText + " AT LINE " + locationText;
  OUTTEXT(static_cast<INT4>(line.size()), line.data());
  OUTFLUSH();
  REPERR(63, 4);
}
