// The command-language prompts (see SessionPrompts.h).
#include "session/SessionPrompts.h"

#include <array>

namespace {
// Recognises the command prompts at the start of a line and strips them from a whole text. Both
// functions read this one table, so a prompt added here reaches both.
constexpr std::array<std::string_view, 5> kPrompts = {"QVX > ", "SUBC> ", "CONT> ", "STOR> ", "DATA> "};
constexpr std::string_view kContinue = "Continue? ";
}  // namespace

INT4 mSessionPromptLength(std::string_view text) {
  for (std::string_view p : kPrompts)
    if (text.starts_with(p)) return static_cast<INT4>(p.size());
  if (text.starts_with(kContinue)) return static_cast<INT4>(kContinue.size());
  if (text.starts_with('%'))
    for (std::string_view p : kPrompts)
      if (text.substr(1).starts_with(p)) return static_cast<INT4>(p.size() + 1);
  return 0;
}

void mSessionRemovePrompts(std::string& text) {
  // The "%" forms first, so that their "%" goes with them.
  for (const bool macro : {true, false})
    for (std::string_view p : kPrompts) {
      std::string prompt(macro ? "%" : "");
      prompt.append(p);
      // The search resumes at the erased position, not past it, so a prompt that directly follows
      // a removed one goes too.
      for (size_t at = text.find(prompt); at != std::string::npos; at = text.find(prompt, at)) text.erase(at, prompt.size());
    }
}
