// The macro error reporter (see MacroErrors.h).
#include "macro/MacroErrors.h"

#include <array>
#include <string>

#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "macro/MacroProcessor.h"

namespace {

// The messages, indexed by code. "\n" ends a line; "%S" stands for the subject,
// "%A" for the place ending " on main command." / " on subcommand.", "%B" for
// "main command." / "subcommand: " and the subject.
constexpr std::array<const char*, kMacroMessages + 1> kMessages = {
    "",
    "Name too long: %S",
    "Undeclared arguments: %S",
    "Illegal suffixed variable: %S",
    "Illegal variable name: %S\n   Possible causes: Variable name is used twice, or variable and subcommand\n"
    "   use the same name, or Suffixed variables do not appear in one block",
    "Suffixed variables do not appear in one block\n            or a variable is declared twice: %S",
    "Unexpected end of file.",
    "Argument declaration error: %S",
    "Expecting a subcommand or a continuation line. Line encountered:\n          %S",
    "Second variable length argument %S is illegal.",
    "Unknown Quorvex command: %S",
    "Stated text constant used in a through construct: %S",
    "Program too complicated. Parsing stopped at: %S",
    "Macro syntax error. Parsing stopped at: %S",
    "Improper use of quotes: %S",
    "Illegal line inside the routine: %S",
    "Expecting a macro header. Found instead: %S",
    "No macro program in the file.",
    "Undefined routine: %S",
    "Syntax error: %S",
    "Variables must be constant arguments: %S",
    "Illegal argument %S%A",
    "Incorrect subcommand name: %S",
    " Too many columns, constants or matrices used.",
    "Illegal starting, ending or increment of a DO construct at %S",
    "Undeclared variable: %S",
    "Undefined variable: %S",
    "Syntax error on %B",
    "Cannot mix global and local macros.",
    "Illegal template: %S",
    "Illegal through construct on line: %S",
    "Duplicate MLABEL statement: %S",
    "Arguments not allowed in all global macro mode.",
    "Declaration not allowed in all global macro mode.",
    "Default statements not allowed in all global macro mode.",
    "Unbalanced quotes or parentheses in: %S",
    "Incorrect number of arguments on %B",
    "Illegal BREAK statement.",
    "Illegal jump into a block, label is :%S",
    "Illegal GOTO, no label for: %S",
    "Too many layers of subroutine calls.",
    "Too many nested layers of loops.",
    "Illegal DO statement.",
    "Symbol %S is not a constant variable.",
    "Illegal DO statement at: %S",
    "Internal ERROR in %S",
    "Not enough work space for macro processor.\n         ** Increase worksheet size or erase unnecessary variables.",
    "No space for variable: %S",
    "MFREETYPE variable declared but not used: %S",
    "Cannot use quoted string to refer to macro variables: %S",
    "Unbalanced or improper use of quote on %B",
    "Illegal through construct on %B",
    "Duplicate subcommand: %S",
    " Illegal labels: %S\n             Labels are integers up to 8 digits.",
    "Symbol %S is not a constant variable that contains text data.",
    "Text data overflow.",
    "Resource for text constants exhausted.",
    "Illegal start:end construct on %B",
    // A local's worksheet variable written by its explicit name would lose what
    // the macro keeps there, and what is written there is emptied at the end.
    "Variable holds a local of the macro and cannot be named: %S",
};

// The assertion location of the messages whose place ending is refused.
const char* PlaceAssertion(INT4 code) {
  // The cases are the codes whose message holds %A or %B. A new message with either mark needs its
  // own case, or its assertion looks the same as that of an unknown code.
  switch (code) {
    case 21: return "192300";
    case 27: return "199200";
    case 36: return "209700";
    case 50: return "226500";
    case 51: return "230600";
    case 57: return "238200";
    default: return "238600";
  }
}

// The lengths are passed as fixed numbers, so location must have six characters.
void Assert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MRUTIL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

}  // namespace

// Builds the text without printing or counting it. Place 1 means a subcommand and other values the
// main command; a code outside 1 to kMacroMessages gives an empty string.
std::string mMacroErrorText(INT4 code, INT4 place, std::string_view subject, bool debugOn) {
  if (code < 1 || code > kMacroMessages) return {};
  std::string out = "** ERROR ** ";
  // The subject is appended whole and not scanned again, so a "%S" within it stays as typed. A "%"
  // before another character is copied like plain text.
  for (const char* p = kMessages[static_cast<size_t>(code)]; *p; ++p) {
    if (*p == '%' && p[1] == 'S') {
      out += subject;
      ++p;
    } else if (*p == '%' && p[1] == 'A') {
      out += place == 1 ? " on subcommand." : " on main command.";
      ++p;
    } else if (*p == '%' && p[1] == 'B') {
      // The subject appears in the subcommand form alone: code 27 with subject PRINT gives "Syntax
      // error on subcommand: PRINT" for place 1 and "Syntax error on main command." for place 0.
      if (place == 1) {
        out += "subcommand: ";
        out += subject;
      } else {
        out += "main command.";
      }
      ++p;
    } else {
      out += *p;
    }
  }
  if (code == 46 && debugOn)
    out += "\n** NOTE ** Macro writers: you may need to split the macro into multiple\n        ** files and use SWAP.";
  return out;
}

// The reporters below all end here. The severities are recorded before the code is checked, so
// they count even when no message comes out.
void MERROR(const INT4& code, const INT4& place, const INT4& severity, const char* text, const INT4& textLength) {
  MacroProcessor& m = mMacroProcessor();
  if (severity >= m.worstSeverity) m.worstSeverity = severity;
  // worstSeverity can only rise here, while lastSeverity takes the newest value even if it is
  // lower: severities 4 and then 2 leave 4 and 2. Callers that test lastSeverity thus see the
  // latest report alone.
  m.lastSeverity = severity;
  // Code 0 sets the severities silently, as MRTOKN does for ABORT.
  if (code == 0) return;
  // This has to come before the table and messageCounts are indexed, since such a code would reach
  // outside them. It is therefore not counted.
  if (code < 1 || code > kMacroMessages) {
    Assert("238600");
    OUTFLUSH();
    return;
  }
  const std::string_view message = kMessages[static_cast<size_t>(code)];
  const bool placed = message.find("%A") != std::string_view::npos || message.find("%B") != std::string_view::npos;
  // A message that names its place accepts 0 or 1 alone. With another place it is not printed, but
  // it is still counted. Messages without a place mark ignore the value.
  if (placed && place != 0 && place != 1) {
    Assert(PlaceAssertion(code));
    ++m.messageCounts[static_cast<size_t>(code)];
    return;
  }
  // A null pointer or a length of zero or less gives an empty subject.
  const std::string_view subject(text ? text : "", text && textLength > 0 ? static_cast<size_t>(textLength) : 0);
  const std::string all = mMacroErrorText(code, place, subject, m.debugOn != 0);
  size_t from = 0;
  // Each part between line breaks is put out as a line of its own, so code 4 takes three calls. A
  // break inside the subject splits the line as well.
  for (;;) {
    const size_t end = all.find('\n', from);
    mPutForcedLine(all.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  ++m.messageCounts[static_cast<size_t>(code)];
}

// The name comes with a length and need not end in a zero; a negative length counts as empty. The
// place is fixed at 0.
void MERRTXT(const INT4& code, const INT4& severity, const char* routineName, const INT4& nameLength) {
  const std::string name(routineName, static_cast<size_t>(nameLength > 0 ? nameLength : 0));
  MERROR(code, 0, severity, name.data(), static_cast<INT4>(name.size()));
}

// Severity comes second here but third in MERROR, with place moved to the end. Both are plain
// integers, so the compiler would not notice a swap.
void mMacroError(INT4 code, INT4 severity, std::string_view subject, INT4 place) {
  MERROR(code, place, severity, subject.data(), static_cast<INT4>(subject.size()));
}

// The routine name becomes the subject of code 45: "GTNM,2" prints as "** ERROR ** Internal ERROR
// in GTNM,2".
void mMacroInternalError(std::string_view routine, INT4 severity) {
  MERRTXT(45, severity, routine.data(), static_cast<INT4>(routine.size()));
}
