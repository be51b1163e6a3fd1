// The command words of the graph begin and finish (see CommandWords.h).
#include "graph/engine/layout/CommandWords.h"

#include "interp/InterpreterAccess.h"

namespace {
// The copy routines stop after the first blank; the rest stays blank.
template <typename Copy>
std::string Word(Copy copy) {
  char word[4] = {' ', ' ', ' ', ' '};
  copy(FSTRING{word, 4}, 4);
  return std::string(word, 4);
}
}  // namespace

std::string mCommandWordAsRead() {
  return Word([](FSTRING t, INT4 n) { GETCMDN(t, n); });
}
std::string mGraphCommandWord() {
  return Word([](FSTRING t, INT4 n) { GETGCMD(t, n); });
}
