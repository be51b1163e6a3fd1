// The command words of the graph begin and finish (see CommandWords.h).
#include "graph/engine/layout/CommandWords.h"

#include <algorithm>

#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"

namespace {
// The copy routines stop after the first blank; the rest stays blank.
template <typename Copy>
std::string Word(Copy copy) {
  char word[4] = {' ', ' ', ' ', ' '};
  copy(FSTRING{word, 4}, 4);
  return std::string(word, 4);
}
}  // namespace

// The result has exactly four characters, so a comparison needs the whole padded word, as GFINISH
// does with "ENDL".
std::string mCommandWordAsRead() {
  return Word([](FSTRING t, INT4 n) { GETCMDN(t, n); });
}
std::string mGraphCommandWord() {
  return Word([](FSTRING t, INT4 n) { GETGCMD(t, n); });
}

// The word must supply four readable characters, since four are copied whatever it holds. The
// three current words are saved before the first one is set; saving later would keep the new word
// instead.
GraphCommandWordScope::GraphCommandWordScope(const char* word) {
  auto& kind = mParsedCommand().MainCommandWord;
  std::copy_n(kind.begin(), savedKind_.size(), savedKind_.begin());
  GETCMDN(FSTRING{saved_.data(), 4}, 4);
  GETGCMD(FSTRING{savedGraph_.data(), 4}, 4);
  std::array<char, 4> w{};
  std::copy_n(word, 4, w.begin());
  SETCMDN(FSTRING{w.data(), 4}, 4);
  mSetGraphCommandWord(word);
  std::copy_n(word, std::min<size_t>(kind.size(), 4), kind.begin());
}

// Runs on every way out of the scope, early returns included. Nested scopes end in reverse order,
// so each puts back the words it found.
GraphCommandWordScope::~GraphCommandWordScope() {
  auto& kind = mParsedCommand().MainCommandWord;
  std::copy_n(savedKind_.begin(), std::min<size_t>(kind.size(), 4), kind.begin());
  SETCMDN(FSTRING{saved_.data(), 4}, 4);
  // The saved array has no terminating null, so a string is built to supply one for c_str().
  const std::string graph(savedGraph_.begin(), savedGraph_.end());
  mSetGraphCommandWord(graph.c_str());
}
