// The text of a definition-language error (see CDLErrorText.h).
#include "interp/cdl/CDLErrorText.h"

#include <iterator>

namespace {

// The part of each reason: the words before the offending text, whether the text is
// shown, and the words after it. The double blanks and trailing blanks belong to
// the texts.
struct ReasonPart {
  const char* before;
  bool withText;
  const char* after;
};

const ReasonPart kParts[] = {
    {" qualifier: ", true, ""},
    {" COL_TYPE: ", true, ".  Must be ANY, NUMERIC, DATE_TIME, TEXT, OR, or XOR"},
    {" TYPE: ", true, ".  Must be COLUMNS, CONSTANTS, MATRICES, OR, or XOR"},
    {" DEFAULT_VALUE: ", true, ""},
    {" qualifier: ", true, ".  A qualifier value is required."},
    {" qualifier: ", true, ".  No qualifier value permitted here."},
    {" qualifier: ", true, ".  An invalid range was specified."},
    {" qualifier: ", true, ".  An invalid value list was specified."},
    {" relationship: ", true, ""},
    {" VALID_CONSTANTS: ", true,
     ".  Must be REAL, INTEGER, STORED_CONSTANT, GENERAL, TEXT, DATE_TIME, IN_FILE_NAME, OUT_FILE_NAME, or VAR_NAME."},
    {" VALID_CONSTANTS: ", true, ".  No limitations may be specified with this VALID_CONSTANTS type."},
    {" keyword or qualifier: ", true, ".  NOT YET IMPLEMENTED."},
    {" keyword: ", true, ""},
    {" BEGIN_COMMAND.  Matching END_COMMAND not found. ", false, ""},
    {" BEGIN_COMMAND: ", true, ".  Duplicate Quorvex command name. "},
    {" BEGIN_COMMAND: ", true, ".  Only one command name may be specified. "},
    {" BEGIN_SUBCOMMAND.  Matching END_SUBCOMMAND not found. ", false, ""},
};

}  // namespace

std::string mFormatCDLError(const std::string& name, int reason, const std::string& text) {
  std::string message = "The CDL *** " + name + " *** contains an invalid";
  if (reason < 0 || reason >= static_cast<int>(std::size(kParts))) return message;
  const ReasonPart& part = kParts[reason];
  message += part.before;
  if (part.withText) message += text;
  message += part.after;
  return message;
}
