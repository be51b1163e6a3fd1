// The checks and messages about variable names and worksheet space that the
// worksheet model and the data editor share.
//
// The name check and the two messages work on the worksheet alone and show their
// texts through the program's message box, with or without a data editor. Tests
// steer them by installing a VariableNameChecks of their own.
#pragma once
#include <string>

#include "qvxtypes.h"

// 1 when the name is acceptable as a variable name, else 0: a null name or one of
// more than 31 characters (no message); a character below 32, "#" or an apostrophe
// (message 4097 with the character and "character for a variable name"); a first
// character "*" (message 4097 with the name and "column name").
MBOOL mIsValidVariableName(const char* name);
// The same rules without any message.
MBOOL mIsValidVariableNameQuiet(const char* name);
// 1 when the name is legal for the variable of that kind and number: valid by
// mIsValidVariableName (a null name counts as empty) and not the name of another
// variable of the current worksheet, letters compared without regard to case (else
// message 4110 with the name, "Constant", "Column" or "Matrix" and its number).
MBOOL mCheckVariableName(INT4 kind, INT4 number, const char* name);

// Resets the message arguments only and shows message 4108, "There is not enough
// space in the worksheet to do that. ..." (the command's error recorder keeps its
// errors, so a command that ran out of room still counts as failed).
void mDEReportNoSpace();

// The data editor's message service. A message is string category * 256 + code of
// the program's string table (the data editor's category is 16: 4097 to 4127); its
// ^0 to ^3 stand for the four message arguments.
constexpr INT4 kDEMessageSize = 256;  // a message or noun, terminator included
// Loads the text into a buffer of kDEMessageSize characters; 1 when it exists.
MBOOL mDELoadMessageText(char* buffer, INT4 category, INT4 code);
// The message with the arguments put in (at most 255 characters).
std::string mDEComposeMessage(INT4 category, INT4 code);
// Shows the composed message titled with the program's title, exclamation icon.
void mDEShowMessage(INT4 category, INT4 code);

// Copies each text into the data editor's four message-argument buffers (^0 to ^3);
// a null text gives an empty one.
void mDESetMessageArgs(const char* text1, const char* text2, const char* text3, const char* text4);
// The four buffers, empty as the program starts (a state record).
struct VariableMessageArgs {
  std::string texts[4];
};
VariableMessageArgs& mVariableMessageArgs();

// The check and the messages behind mCheckVariableName, mDEReportNoSpace,
// mDESetMessageArgs and mDEShowMessage; the defaults are the ones described there (see qvxservice.h
// for replacing them).
class VariableNameChecks {
 public:
  virtual ~VariableNameChecks() = default;
  virtual MBOOL checkVariableName(INT4 kind, INT4 number, const char* name);
  virtual void reportNoSpace();
  virtual void setMessageArgs(const char* text1, const char* text2, const char* text3, const char* text4);
  // Shows a composed message of the data editor.
  virtual void showMessage(const char* text);
};
VariableNameChecks& mVariableNameChecks();
void mSetVariableNameChecks(VariableNameChecks* checks);  // nullptr restores the default
