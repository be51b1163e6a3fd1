// The session command text the design dialogs generate: one command per line,
// subcommand lines indented by two blanks and ended by ";", the last ";" turned
// into "."; a piece that would carry a line past 80 characters goes on a
// continuation line after " &". The text grows as it is built, so no level, name
// or number is ever cut.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "doe/design/NumberText.h"
#include "qvxtypes.h"

class DOECommandText {
 public:
  static constexpr size_t kLineLimit = 80;

  // Appends text as it is.
  void Put(std::string_view text) { text_ += text; }
  // Appends a piece, first breaking the line (trailing blanks trimmed, " &" and a
  // line feed) when the piece would carry it past the limit.
  void Piece(std::string_view piece);
  // Characters of the current line so far.
  size_t LineLength() const;
  void TrimTrailingBlanks();
  // Trims trailing blanks and ends the subcommand with ";" and a line feed.
  void EndSubcommand();
  // "%s %d;\n" of the text and the number.
  void SubcommandInt(std::string_view text, long long n);
  // The last ";" becomes "." and the text ends there with a line feed.
  void Finish();

  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// Runs build, which builds generated command text and queues it (1 when it queued
// something). When memory runs out on the way, "Out of memory." is shown, the
// design-command marks are put back as they were and the answer is 0.
MBOOL mDOEBuildGuarded(const std::function<MBOOL()>& build);

// Joins the pieces into one text.
template <class... Pieces>
std::string mDOECat(const Pieces&... pieces) {
  std::string text;
  (text.append(std::string_view(pieces)), ...);
  return text;
}
