// Answers to modal prompts for the windowless Session host: a script answers the
// message boxes its commands raise with answer lines, and every box is written
// into the Session text, so that a transcript shows what the user was asked.
//
// An answer line is "#!answer WORD" (WORD one of ok, cancel, abort, retry, ignore,
// yes, no; case ignored). Answer lines are taken out of the script before its
// lines are typed; those written before a line answer, in their order, the boxes
// raised while that line is taken and run. A box that finds no answer left for its
// line takes its default button. Each box becomes one Session line:
//   #!box CAPTION: TEXT -> ANSWER
// with the text's line breaks written as " | ".
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace promptanswers {

// Moves the answer lines out of the script into the queue of answers; false (with
// a message on standard error) when an answer line names no known answer.
bool TakeAnswerLines(std::vector<std::string>& script);
// The number of script lines taken so far (the line being run is the last one).
void SetLinesTaken(std::function<size_t()> linesTaken);
// Routes every prompt of the base library and of the program (shell/ProgramPrompts.h)
// through the answers until the guard ends.
class AnswerPrompts {
 public:
  AnswerPrompts();
  ~AnswerPrompts();
  AnswerPrompts(const AnswerPrompts&) = delete;
  AnswerPrompts& operator=(const AnswerPrompts&) = delete;
};
// Routes the prompts of the graph window library through the answers, once the
// session has loaded it (nothing before).
void AnswerGraphLibraryPrompts();

}  // namespace promptanswers
