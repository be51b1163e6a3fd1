// Macro names in the command lines of a local macro.
//
// A name is a macro name, possibly suffixed (X, X.3, X.K), or, when the routine
// declares no such name, an explicit reference (C12, K3, M2), resolved through the
// running routine's symbol tables to the worksheet variable that holds it. In the argument parser a macro name
// becomes that variable's argument, and a through construct of macro names
// (X.2-X.4, X.4-X.2, or B.2-C across declarations of one kind, in declaration
// order) the arguments of every variable it covers. An undeclared name is error
// 25, a suffix outside its range error 3, a name without storage error 26, ends
// of different kinds error 30; each cancels the command.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "qvxtypes.h"

// Whether the running routine declares a name (without suffix) of its own: such
// a name (MCONSTANT K1) is its local even where it reads as an explicit
// reference, so the worksheet's K1 is left alone.
bool mDeclaredMacroName(const std::string& token);

// Whether an explicit reference may name the variable: not when it is one of the
// worksheet variables set aside for the macro's locals (flag "G"), which is error
// 58 and cancels the command.
bool mExplicitReferenceAllowed(INT4 kind, INT4 number);

// The variable a token stands for: kind 2, 3 or 4 and its worksheet number, kind
// -1 when none.
void mResolveMacroName(const std::string& token, INT4& kind, INT4& number);

// A name token typed as an argument (INTERACT), classified as on a command line
// of the local macro: kind 2, 3 or 4; value, the local number or the encoded
// explicit reference; suffix, the name's suffix (an explicit reference's number);
// baseLength, the characters of its base name.
struct MacroArgumentName {
  INT4 kind = -1;
  INT4 value = -1;
  INT4 suffix = 0;
  INT4 baseLength = 0;
  bool reference = false;  // an explicit reference (C12, K3, M2)
};
// false after the name's error is reported (1, 3, 25, 26 or 58).
bool mClassifyArgumentName(const std::string& token, MacroArgumentName& name);

// A quoted text as the second end of a through construct (position after its
// opening quote, moved past the text): error 11 with the text, or the error its
// quotes give.
void mRefuseQuotedRangeEnd(std::string_view text, INT4 lineEnd, INT4& position);

// MSUBARGS: the name (or through construct) at position of the line appended to
// the parsed command's arguments with the group; position moves past it. A quoted
// text (from its opening apostrophe) is a text constant: the file name of a file
// command when no argument precedes it, else error 14 (error 11 as an end of a
// through construct); a quoted name of a worksheet variable is error 49. A
// constant holding a text, named first on a file command, names its file too.
void mSubstituteMacroName(const char* line, INT4 lineEnd, INT4& position, INT4 group);

// The strict grammar's range of the names first and last (both of the kind) in a
// local macro: every variable it covers, first included, appended with group 0,
// as MSUBARGS reads the same through construct; two explicit references give the
// worksheet variables between them, each checked like an explicit reference. 1
// when done, 0 after a macro error that cancelled the command.
INT4 mSubstituteMacroRange(const std::string& first, const std::string& last, INT4 kind);

// The walk of a through construct between two declarations of the kind: from the
// first declaration's suffix on (after it when includeFirst is false), every
// declaration of the kind in between whole, and the second declaration up to its
// suffix, in the direction of the orders. visit receives each declared name, its
// suffix (0 for an unsuffixed symbol) and its value (a local number, with
// mMacroLookup() describing how it was found) and returns false to stop. false
// after a stop or an error (3 or 26, reported).
using ThroughVisit = std::function<bool(const std::string& name, INT4 suffix, INT4 value)>;
bool mWalkThroughDeclarations(INT4 firstOrder, INT4 firstSuffix, INT4 secondOrder, INT4 secondSuffix, INT4 kind,
                              bool includeFirst, const ThroughVisit& visit);

// The arguments of a through construct between two declarations: from the first
// declaration's suffix on, every declaration of the kind in between whole, and the
// second declaration up to its suffix, in the direction of the orders.
void mThroughDeclarations(INT4 firstOrder, INT4 firstSuffix, INT4 secondOrder, INT4 secondSuffix, INT4 kind,
                          INT4 group);
