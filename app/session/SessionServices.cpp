// The Session window's services, as far as the Session window exists.
#define QVX_MODULE "SessionC"
#include "session/SessionServices.h"

#include <algorithm>
#include <cstring>

#include "compute/InterpreterAccess.h"
#include "resources/OutputTitles.h"
#include "resources/ProgramStrings.h"

namespace {

SessionServiceHooks g_hooks;

struct SessionText {
  std::vector<std::string> lines;
  bool lastLineOpen = false;  // the last line was written without a line end
};
SessionText g_text;

struct Capture {
  std::string text;
  INT4 lines = 0;  // lines appended since the buffer was renewed
};
Capture g_capture;

INT4 g_commandsEnabled = 1;

constexpr INT4 kCaptureLineLimit = 50;

// Appends text to the Session text; line ends inside it start new lines.
void AppendText(const char* text, size_t length, bool lineEnd) {
  size_t start = 0;
  while (true) {
    const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
    const size_t stop = end ? static_cast<size_t>(end - text) : length;
    if (!g_text.lastLineOpen) g_text.lines.emplace_back();
    g_text.lines.back().append(text + start, stop - start);
    g_text.lastLineOpen = true;
    if (!end) break;
    g_text.lastLineOpen = false;
    start = stop + 1;
  }
  if (lineEnd) {
    if (!g_text.lastLineOpen) g_text.lines.emplace_back();
    g_text.lastLineOpen = false;
  }
}

// The length of a text given with length -1: up to its terminating zero.
size_t TextLength(FSTRING text, INT4 length) {
  if (text.ptText == nullptr) return 0;
  if (length >= 0) return static_cast<size_t>(length);
  return std::strlen(text.ptText);
}

}  // namespace

SessionServiceHooks& mSessionServiceHooks() { return g_hooks; }

void mSessionNoteError() {
  if (g_hooks.noteError) {
    g_hooks.noteError();
    return;
  }
  // No dialog can submit commands yet, so there is no error mark to set.
}

void mSessionWriteText(FSTRING text, const INT4& length, const INT4& lineEnd) {
  if (lineEnd != 0 && lineEnd != 1) {
    mAssert("FALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  if (length == 0 && lineEnd != 1) {
    mAssert("*cr == 1", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  AppendText(text.ptText, TextLength(text, length), lineEnd == 1);
}

const std::vector<std::string>& mSessionTranscript() { return g_text.lines; }

void mSessionClearTranscript() { g_text = SessionText{}; }

void mSessionGetLine(FSTRING text, const INT4& length) {
  const char* line = g_hooks.getLine ? g_hooks.getLine() : nullptr;
  if (line == nullptr) return;  // no window to type in: the caller's text stays
  const size_t typed = std::strlen(line);
  AppendText(line, typed, true);  // shown after the prompt, ended by Enter
  if (text.ptText == nullptr || length < 1) return;
  const size_t kept = std::min(typed, static_cast<size_t>(length));
  std::memcpy(text.ptText, line, kept);
  std::memset(text.ptText + kept, ' ', static_cast<size_t>(length) - kept);
}

INT4 mSessionCommandsEnabled(const INT4& n) {
  if (n == 0) g_commandsEnabled = 0;
  else if (n == 1) g_commandsEnabled = 1;
  else if (n == 3) g_commandsEnabled = g_commandsEnabled ? 0 : 1;
  return g_commandsEnabled;
}

void mSessionCaptureText(FSTRING text, const INT4& length, const INT4& lineEnd) {
  const size_t n = TextLength(text, length);
  if (n > 0) g_capture.text.append(text.ptText, n);
  if (n == 0 || lineEnd != 0) g_capture.text.append("\r\n");
  if (++g_capture.lines > kCaptureLineLimit) SETMODE(0);
}

void mSessionResetCommandBuffer() {
  if (g_commandsEnabled) return;
  g_capture = Capture{};
  SETMODE(1);
}

const std::string& mSessionCapturedText() { return g_capture.text; }

void mGetCommandTitle(INT4& number, FSTRING text) {
  const auto store = [&text](const char* title) {
    INT4 i = 0;
    for (; title[i] != '\0' && i < text.lLength; ++i) text.ptText[i] = title[i];
    for (; i < text.lLength; ++i) text.ptText[i] = ' ';
  };
  if (g_hooks.getCommandTitle) {
    g_hooks.getCommandTitle(number, text);
    return;
  }
  if (text.ptText == nullptr) return;
  if (number == 0) {
    store(" ");
    return;
  }
  const char* title = mProgramString(kOutputTitleBase + static_cast<UINT4>(number));
  if (title[0] == '\0') return;
  number = -number;
  store(title);
}
