// Generated command text of the design dialogs (see GeneratedText.h).
#include "doe/dialogs/GeneratedText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "doe/design/DesignState.h"

// The marks are copied before build runs, so whatever build did to them before memory ran out is
// undone. Other exceptions pass through untouched.
MBOOL mDOEBuildGuarded(const std::function<MBOOL()>& build) {
  const DOEMarks marks = mDOECurrent().marks;
  try {
    return build();
  } catch (const std::bad_alloc&) {
    mDOECurrent().marks = marks;
    mDOEOutOfMemory();
    return MFALSE;
  }
}

size_t DOECommandText::LineLength() const {
  const size_t lastBreak = text_.rfind('\n');
  // For "ab\ncd" the size is 5 and the break is at 2, which leaves 2 characters.
  return lastBreak == std::string::npos ? text_.size() : text_.size() - lastBreak - 1;
}

void DOECommandText::Piece(std::string_view piece) {
  const size_t line = LineLength();
  // A line of 78 takes a piece of 2 but not one of 3. A piece that starts a line is never broken
  // off, however long it is.
  if (line > 0 && line + piece.size() > kLineLimit) {
    TrimTrailingBlanks();
    text_ += " &\n";
  }
  text_ += piece;
}

void DOECommandText::TrimTrailingBlanks() {
  while (!text_.empty() && text_.back() == ' ') text_.pop_back();
}

void DOECommandText::EndSubcommand() {
  TrimTrailingBlanks();
  text_ += ";\n";
}

void DOECommandText::SubcommandInt(std::string_view text, long long n) {
  text_ += text;
  text_ += ' ';
  text_ += std::to_string(n);
  text_ += ";\n";
}

void DOECommandText::Finish() {
  // Whatever follows the last semicolon is dropped, and a text without one stays as it is.
  const size_t semicolon = text_.rfind(';');
  if (semicolon == std::string::npos) return;
  text_.resize(semicolon);
  text_ += ".\n";
}
