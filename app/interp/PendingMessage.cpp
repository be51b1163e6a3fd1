// The window side's numbered messages (see PendingMessage.h).
#define QVX_MODULE "QVXErr"
#include "interp/PendingMessage.h"

#include <iterator>

#include "compute/ErrorRecorder.h"
#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "qvxmessages.h"
namespace {

// Codes from here on index kTexts by their distance: 5004 is entry 4, "Column ...". Lower codes go
// to REPERR or REPERK instead.
constexpr INT4 kFirstOwnCode = 5000;

// The text of a window-side message: `before`, the value (when `value` is on),
// `after`; a `continuation` goes on a second line, indented so that its text lines
// up with the first line's text.
struct MessageText {
  // The fields are printed in this order; value only switches the number on, and the number itself
  // comes from the caller. A null continuation means a one-line message.
  const char* before;
  bool value;
  const char* after;
  const char* continuation;
};

// Codes 5000 upward, in order.
const MessageText kTexts[] = {
    {"", true, " column(s) excluded because they have the wrong number of rows.", nullptr},
    {"", true, " matrices excluded because they have the wrong number of rows.", nullptr},
    {"", true, " rows excluded because the BY variables are missing values.", nullptr},
    {"All Rows excluded because the BY variables are missing values.  ", false, "",
     "* No new worksheets created."},
    {"Column ", true, " has already been specified as a target column.", nullptr},
    {"A duplicate variable name was specified.", false, "", nullptr},
    {"The specified worksheet does not exist.", false, "", nullptr},
    {"Duplicate worksheet name specified.", false, "", nullptr},
    {"Layout mode in effect, no optimization plot will be generated.", false, "", nullptr},
    {"Valid goal values are 1, 2, and 3.", false, "", nullptr},
    {"Utility weight and importance values must be between 0.1 and 10.", false, "", nullptr},
    {"Maximum of ", true, " groups permitted with SPLIT command.", nullptr},
    {"Must have same number of BY columns in each worksheet", false, "", nullptr},
    {"Corresponding BY columns labels must match", false, "", nullptr},
    {"Corresponding BY columns must have the same data type", false, "", nullptr},
    {"Corresponding BY columns must have the same value ordering ", false, "", nullptr},
    {"MERGE command requires 2 worksheets ", false, "", nullptr},
    {"Input worksheet is not open ", false, "", nullptr},
    {"BY Column has no valid rows for input worksheet ", false, "", nullptr},
    {"Default output worksheet name already in use, use NAME subcommand ", false, "", nullptr},
    {"Unknown object encountered in worksheet.", false, "", nullptr},
    {"Maximum number of worksheets is 5; command cannot be completed.", false, "",
     "* Close one or more worksheets and try again."},
};
// Taken from the table, so the bound in Print follows when entries are appended. Inserting one in
// the middle would shift the later codes, among them kGroupLimitCode.
constexpr INT4 kTextCount = static_cast<INT4>(std::size(kTexts));

// The group-limit message prints its value in 3 columns, the others in 6.
constexpr INT4 kGroupLimitCode = 5011;

// The indent allows for the "* " that opens a continuation: "* NOTE *" and a blank take 9 columns,
// and 7 + 2 is also 9.
struct Prefix {
  const char* text;
  INT4 indent;  // columns before a continuation line's text
};

// Severities below a note count as notes, and whatever is neither note nor warning is shown as an
// error.
Prefix PrefixOf(INT4 severity) {
  if (severity <= kPendingNote) return {"* NOTE *", 7};
  if (severity == kPendingWarning) return {"* WARNING *", 10};
  return {"* ERROR *", 8};
}

}  // namespace

// Unless now is 1 the code is just kept, replacing one already waiting, and Reported stays as it
// was. With now = 1 a waiting code takes precedence over the argument: 120 waiting and 45 passed
// reports 120, and 45 is dropped.
void PendingMessage::Record(INT4 code, INT4 mode, INT4 now) {
  if (now != 1) {
    Code = code;
    return;
  }
  Reported = 1;
  const INT4 number = Code > 0 ? Code : code;
  if (mode == 1)
    REPERK(number, sev::kSevere);
  else
    REPERR(number, sev::kSevere);
  Code = 0;
}

void PendingMessage::Report(INT4 code, INT4 mode, INT4 value, INT4 severity, INT4 now) {
  if (now != 1) {
    Code = code;
    Value = value;
    Severity = severity;
    return;
  }
  // Number, value and severity must come from the same source, the waiting message or the
  // arguments, so the choice is fixed once before anything is printed or cleared.
  const bool pending = Code > 0;
  const INT4 number = pending ? Code : code;
  if (number >= kFirstOwnCode)
    Print(number, pending ? Value : value, pending ? Severity : severity);
  else
    Record(number, mode, 1);
  Code = 0;
}

// Reports the waiting message, if there is one, and tells the caller whether it did (1) or not
// (0). Mode 1 sends codes below 5000 through REPERK.
INT4 PendingMessage::Flush() {
  if (Code <= 0) return 0;
  if (Code >= kFirstOwnCode)
    Report(Code, 1, Value, Severity, 1);
  else
    Record(Code, 1, 1);
  return 1;
}

void PendingMessage::Print(INT4 code, INT4 value, INT4 severity) {
  Reported = 1;
  const Prefix prefix = PrefixOf(severity);
  mStreamPutText(prefix.text);
  mStreamSkip(1);
  // Not negative, because Report passes on only codes from kFirstOwnCode upward; the upper bound
  // is tested next.
  const INT4 index = code - kFirstOwnCode;
  if (index < kTextCount) {
    const MessageText& text = kTexts[index];
    mStreamPutText(text.before);
    if (text.value) mStreamPutInt(value, code == kGroupLimitCode ? 3 : 6);
    mStreamPutText(text.after);
    if (text.continuation) {
      mStreamEndLine();
      mStreamSkip(prefix.indent);
      mStreamPutText(text.continuation);
    }
  } else {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);  // a code without a text
  }
  mStreamEndLine();
  // Notes and warnings get a second line end and leave the error state alone. For an error the
  // line is forced out before REPERR is called.
  if (severity < kPendingError) {
    mStreamEndLine();
  } else {
    mStreamForceLine();
    REPERR(msg::kUnnumbered, sev::kSevere);  // the command counts an error and stops
  }
  Code = 0;
}
