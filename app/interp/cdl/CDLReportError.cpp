// The definition-language error box (see CDLReportError.h).
#include "interp/cdl/CDLReportError.h"

#include "interp/cdl/CDLErrorText.h"
#include "qvxbase.h"

namespace {
// Builds the text with mFormatCDLError and shows it in a message box, taking a null name or text
// as empty.
constexpr UINT4 kExclamationIcon = 48;
}  // namespace

void mReportCDLError(const char* name, INT4 reason, const char* text) {
  const std::string message = mFormatCDLError(name ? name : "", reason, text ? text : "");
  mMessageBox(message.c_str(), "CDL Error", kExclamationIcon);
}
