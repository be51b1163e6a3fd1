// The History window's text rules (see HistoryText.h).
#include "shell/HistoryText.h"

#include <algorithm>
#include <cctype>

// Works out the History window's text rules on plain strings, without touching the window itself.
// Command words are cut to four upper-case characters, so "  retrieve x" gives "RETR", and they
// decide whether a line keeps the saved state. The line helpers turn positions into line numbers
// and back, and the cut and selection rules build on them to work in whole lines.
std::string mHistoryCommandWord(std::string_view line) {
  size_t at = line.find_first_not_of(' ');
  std::string word;
  for (; at != std::string_view::npos && at < line.size() && word.size() < 4; ++at) {
    const unsigned char c = static_cast<unsigned char>(line[at]);
    if (!std::isalnum(c)) break;
    word.push_back(static_cast<char>(std::toupper(c)));
  }
  return word;
}

// PROJ counts only straight after RETR or NEW: the flag lasts one line, so a second PROJ gives
// false. A blank line yields an empty word and clears it too.
bool mHistoryLineKeepsSaved(std::string_view line, HistoryChangeState& state) {
  const std::string word = mHistoryCommandWord(line);
  if (word == "STOP") {
    state.afterRetrieve = false;
    return true;
  }
  if (state.afterRetrieve && word == "PROJ") {
    state.afterRetrieve = false;
    return true;
  }
  if (word == "RETR" || word == "NEW") {
    state.afterRetrieve = true;
    return true;
  }
  state.afterRetrieve = false;
  return false;
}

size_t mHistoryLineOf(std::string_view text, size_t position) {
  position = std::min(position, text.size());
  return static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// A line number past the last gives the text's length.
size_t mHistoryLineStart(std::string_view text, size_t line) {
  size_t at = 0;
  for (size_t k = 0; k < line; ++k) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return text.size();
    at = end + 1;
  }
  return at;
}

namespace {

// The start of the line after the one holding the position.
size_t NextLineStart(std::string_view text, size_t position) {
  const size_t end = text.find('\n', position);
  return end == std::string_view::npos ? text.size() : end + 1;
}

}  // namespace

// Returns how many leading characters to drop; 0 means none, also when the new text alone exceeds
// the limit.
size_t mHistoryRoomCut(std::string_view text, size_t newLength) {
  const size_t length = text.size();
  if (newLength > kHistoryTextLimit || length + newLength <= kHistoryTextLimit) return 0;
  return NextLineStart(text, length / 2);
}

size_t mHistoryTrimCut(std::string_view text, size_t extra, bool force) {
  const size_t length = text.size();
  if (!force && length + extra < kHistoryTrimFloor) return std::string_view::npos;
  // The min keeps the unsigned subtraction from wrapping when the text is already over the limit.
  size_t cut = kHistoryTextLimit - std::min(length, kHistoryTextLimit) < extra
                   ? length + extra - kHistoryTextLimit
                   : 0;
  const size_t lastLineStart = mHistoryLineStart(text, mHistoryLineOf(text, length));
  // Drops at least half of what precedes the last line, so that trims stay infrequent.
  cut = std::max(cut, lastLineStart / 2);
  // A cut reaching into the last line is refused.
  if (cut > lastLineStart) return std::string_view::npos;
  const size_t kept = NextLineStart(text, cut);
  return kept == 0 ? std::string_view::npos : kept;
}

// The ends may come in either order, and partly selected lines are taken whole, each ended with
// "\r\n".
std::string mHistorySelectedLines(std::string_view text, size_t start, size_t end) {
  const size_t first = mHistoryLineOf(text, std::min(start, end));
  const size_t last = mHistoryLineOf(text, std::max(start, end));
  std::string lines;
  size_t at = mHistoryLineStart(text, first);
  for (size_t k = first; k <= last && at <= text.size(); ++k) {
    size_t stop = text.find('\n', at);
    if (stop == std::string_view::npos) stop = text.size();
    size_t content = stop;
    // Drops the "\r" of a "\r\n" pair, which would otherwise be doubled below.
    if (content > at && stop < text.size() && text[content - 1] == '\r') --content;
    lines.append(text.substr(at, content - at));
    lines.append("\r\n");
    if (stop >= text.size()) break;
    at = stop + 1;
  }
  return lines;
}
