// Answers to modal prompts for the windowless Session host (see PromptAnswers.h).
#include "session/testhost/PromptAnswers.h"

#include <windows.h>

#include <cctype>
#include <deque>
#include <map>
#include <iostream>

#include "interp/SessionHost.h"
#include "qvxbase.h"
#include "shell/ProgramPrompts.h"

namespace promptanswers {
namespace {

// Answers message boxes from a script. TakeAnswerLines strips the answer lines and queues their
// codes in g_answers under the index of the script line that follows. Answer, hooked in by the
// AnswerPrompts guard and by AnswerGraphLibraryPrompts, asks g_linesTaken how far the script has
// got, takes the next code of the line being run or else the box's default button, and appends the
// box to the Session text. The queue and the line counter must be set before the commands run.
constexpr char kAnswerPrefix[] = "#!answer ";

struct AnswerWord {
  const char* word;
  int answer;
};
constexpr AnswerWord kAnswers[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
                                   {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO}};

std::map<size_t, std::deque<int>> g_answers;  // by the index of the line they answer
// While this is empty, Answer counts no lines as taken and each box gets its default button.
std::function<size_t()> g_linesTaken;
// One slot for one guard: a second guard made while the first lives would save Answer here and
// lose the hook to be restored.
QVXPROMPTHOOK g_previous = nullptr;
ProgramPrompts* g_previousPrompts = nullptr;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const char* AnswerName(int answer) {
  for (const AnswerWord& a : kAnswers)
    if (a.answer == answer) return a.word;
  return "?";
}

// MB_YESNO (4) with MB_DEFBUTTON2 (0x100) picks row 4 and index 1, so IDNO. A type beyond the
// table counts as a plain OK box, and an index beyond the row's buttons falls back to the first.
int DefaultAnswer(unsigned style) {
  // The buttons of each box type, in order; the default button picks one.
  static const std::vector<std::vector<int>> kButtons = {
      {IDOK}, {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO},
      {IDRETRY, IDCANCEL}};
  const unsigned type = style & MB_TYPEMASK;
  const std::vector<int>& buttons = type < kButtons.size() ? kButtons[type] : kButtons[0];
  const size_t index = ((style & MB_DEFMASK) >> 8);
  return buttons[index < buttons.size() ? index : 0];
}

// A null caption or text is written as empty. Carriage returns are dropped, so "\r\n" gives a
// single separator.
std::string BoxLine(const char* text, const char* caption, int answer) {
  std::string line = "#!box ";
  line += caption ? caption : "";
  line += ": ";
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\n')
      line += " | ";
    else if (*p != '\r')
      line += *p;
  }
  line += " -> ";
  line += AnswerName(answer);
  return line;
}

INT4 Answer(MHWND, const char* text, const char* caption, UINT4 style) {
  int answer = DefaultAnswer(style);
  const size_t taken = g_linesTaken ? g_linesTaken() : 0;
  // The count includes the line being run, hence the minus 1; the test for 0 keeps the unsigned
  // index from wrapping before the first line.
  auto found = taken > 0 ? g_answers.find(taken - 1) : g_answers.end();
  if (found != g_answers.end() && !found->second.empty()) {
    answer = found->second.front();
    // Removed once used, so the line's next box gets the next answer.
    found->second.pop_front();
  }
  const std::string line = BoxLine(text, caption, answer) + "\n";
  mSessionHost().AppendText(line.c_str(), line.size());
  return answer;
}

// The program's own prompts answered the same way; its end is the platform's.
AnsweredPrompts g_answered(&Answer);

}  // namespace

bool TakeAnswerLines(std::vector<std::string>& script) {
  std::vector<std::string> kept;
  for (const std::string& line : script) {
    if (line.rfind(kAnswerPrefix, 0) != 0) {
      kept.push_back(line);
      continue;
    }
    std::string word = Lower(line.substr(sizeof kAnswerPrefix - 1));
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
    bool known = false;
    for (const AnswerWord& a : kAnswers) {
      if (word == a.word) {
        // The size of kept is the index the next kept line will get: for "a", "#!answer no", "b"
        // it is 1, the index of "b".
        g_answers[kept.size()].push_back(a.answer);
        known = true;
      }
    }
    if (!known) {
      std::cerr << "qvxsession: unknown answer in \"" << line << "\"\n";
      return false;
    }
  }
  script.swap(kept);
  return true;
}

void SetLinesTaken(std::function<size_t()> linesTaken) { g_linesTaken = std::move(linesTaken); }

AnswerPrompts::AnswerPrompts() {
  g_previous = qvxSetPromptHook(&Answer);
  g_previousPrompts = &mProgramPrompts();
  mSetProgramPrompts(&g_answered);
}
AnswerPrompts::~AnswerPrompts() {
  // Puts back what the constructor saved, in reverse order.
  mSetProgramPrompts(g_previousPrompts);
  qvxSetPromptHook(g_previous);
}

void AnswerGraphLibraryPrompts() {
  // GetModuleHandleA finds the library only if it is already loaded and never loads it; a missing
  // library or export leaves this call without effect.
  const HMODULE library = GetModuleHandleA("qvxgraf.dll");
  using SetAnswers = void(QVXPROMPTHOOK);
  if (auto* set = reinterpret_cast<SetAnswers*>(
          library ? reinterpret_cast<void*>(GetProcAddress(library, "mSetGraphPromptAnswers")) : nullptr))
    set(&Answer);
}

}  // namespace promptanswers
