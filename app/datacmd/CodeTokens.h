// The tokenizer of CODE (CODETOKEN): CODE reads its own command line, since its
// parentheses, colons and quoted texts mean something that the argument grammar
// would lose. One token per call, each with the line position where it began.
#pragma once
#include <string>

#include "qvxtypes.h"

enum class CodeTokenKind {
  kOpen,    // (
  kClose,   // )
  kColon,   // :
  kNumber,  // a number, a stored constant's value or the missing value
  kText,    // a double-quoted text
  kColumn,  // Cn or a quoted column name
  kDash,    // the dash of a column range
  kEnd,     // the end of the line
  kError,   // a faulty token: message holds its " *** " text
  kTooLong, // a text of more than 80 characters (message 196)
};

struct CodeToken {
  CodeTokenKind kind = CodeTokenKind::kEnd;
  INT4 position = 0;   // where the token began, counted from 1 in the line
  double value = 0.0;  // a number's value
  bool missing = false;
  std::string text;    // a text's characters (an empty text is one blank)
  INT4 column = 0;     // a column's number
  const char* message = nullptr;
};

// Reads the tokens of the parsed command's input line from `position` to `end`.
class CodeTokenizer {
 public:
  CodeTokenizer(INT4 position, INT4 end) : p_(position), end_(end) {}
  CodeToken Next();

 private:
  char At(INT4 p) const;
  CodeToken Number(INT4 start);
  CodeToken Variable(INT4 start, char prefix);
  CodeToken MacroName(INT4 start);
  CodeToken Quoted(INT4 start, char quote);
  INT4 p_;
  INT4 end_;
};

// The part of the input line to read: start after the command word (or 1 for a
// continuation line), end at the last significant character with a final "&" or
// "++" cut off; continues tells whether it was there.
void mCodeLineRegion(bool commandLine, INT4& start, INT4& end, bool& continues);
