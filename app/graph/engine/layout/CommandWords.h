// The command words the graph begin and finish look at.
#pragma once
#include <array>
#include <string>

// The four characters of the command being run (blank-padded).
std::string mCommandWordAsRead();
// The graph command word: a copy of the command word made when the command was
// read; a command composing a page of its own sets "LAYO" or "ENDL" meanwhile.
std::string mGraphCommandWord();

// The command words (as read, the graph copy and the running command's) set to a
// word for a scope and put back: the drawers of a composition and the layout
// pages run under the word of their kind.
class GraphCommandWordScope {
 public:
  explicit GraphCommandWordScope(const char* word);
  ~GraphCommandWordScope();
  GraphCommandWordScope(const GraphCommandWordScope&) = delete;
  GraphCommandWordScope& operator=(const GraphCommandWordScope&) = delete;

 private:
  std::array<char, 4> saved_{}, savedGraph_{}, savedKind_{};
};
