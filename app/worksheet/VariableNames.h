// The checks and messages about variable names and worksheet space that the
// worksheet model and the data editor share.
//
// The name check and the two messages work on the worksheet alone and show their
// texts through the program's message box, with or without a data editor. Tests
// steer them by installing a VariableNameChecks of their own.
#pragma once
#include <string>

#include "qvxtypes.h"

// 1 when the name is legal for the variable of that kind and number, else 0 after
// showing why: more than 31 characters (no message); a character below 32, "#" or
// an apostrophe; a first character "*"; the name of another variable of the current
// worksheet, letters compared without regard to case.
MBOOL mCheckVariableName(INT4 kind, INT4 number, const char* name);

// Resets the message arguments and shows message 4108, "There is not enough space in
// the worksheet to do that. ...".
void mDEReportNoSpace();

// Copies each text into the data editor's four message-argument buffers (^0 to ^3);
// a null text gives an empty one.
void mDESetMessageArgs(const char* text1, const char* text2, const char* text3, const char* text4);
// The four buffers, empty as the program starts (a state record).
struct VariableMessageArgs {
  std::string texts[4];
};
VariableMessageArgs& mVariableMessageArgs();

// The check and the messages behind mCheckVariableName, mDEReportNoSpace and
// mDESetMessageArgs; the defaults are the ones described there (see qvxservice.h
// for replacing them).
class VariableNameChecks {
 public:
  virtual ~VariableNameChecks() = default;
  virtual MBOOL checkVariableName(INT4 kind, INT4 number, const char* name);
  virtual void reportNoSpace();
  virtual void setMessageArgs(const char* text1, const char* text2, const char* text3, const char* text4);
};
VariableNameChecks& mVariableNameChecks();
void mSetVariableNameChecks(VariableNameChecks* checks);  // nullptr restores the default
