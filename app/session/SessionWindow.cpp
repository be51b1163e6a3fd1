// The Session host on the editor: output buffer, marks, header insertion, the line
// fetch and type-ahead (see SessionWindow.h).
#include "session/SessionWindow.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>
#include <utility>

#include "compute/WindowSideState.h"
#include "doe/optimize/MROptScratch.h"
#include "dialogs/CommandTextSlots.h"
#include "interp/DialogCommandFlag.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionServices.h"
#include "session/SessionErrorBox.h"
#include "session/SessionGenerated.h"
#include "session/SessionPrompts.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "worksheet/CurrentWorksheet.h"

namespace {

constexpr size_t kHeldKeysLimit = 80;

constexpr int kLinePasses = 50;
constexpr size_t kLineBufferSize = 519;

// Hands text to the editor's append.
void AppendToEditor(const char* text, size_t length) {
  if (length == 0 || !mSessionSelectEditor()) return;
  // The full-repaint flag is set while input comes from the keyboard.
  const INT4 full = NOTTTY() ? 0 : 1;
  TerAppendText(std::string(text, length).c_str(), full);
}

// The interpreter's Session marks as the editor's line-mark kinds.
INT4 EditorMarkKind(INT4 mark) {
  switch (mark) {
    case kSessionMarkTitle: return 1;    // LM_TITLE
    case kSessionMarkPrompt: return 2;   // LM_PROMPT
    case kSessionMarkCommand: return 4;  // LM_COMMAND
    default: return 0;
  }
}

// Text after the fetch: drops trailing white space.
void StripTrailingSpace(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
}

}  // namespace

bool mSessionSelectEditor() {
  const HWND window = static_cast<HWND>(mGetSessionWindow());
  if (!window || !TerWindowIsOpen(window)) return false;
  if (!TerIsCurrent(window)) TerSelectWindow(window);
  return true;
}

SessionWindowBuffers& mSessionWindowBuffers() {
  static SessionWindowBuffers buffers;
  return buffers;
}

void mSessionFlushOutput() {
  SessionWindowBuffers& out = mSessionWindowBuffers();
  if (out.length == 0) return;
  // The buffer is emptied before the text reaches the editor, so that an overflow
  // question inside the append that writes again neither loses nor doubles text.
  const std::string text(out.text, out.length);
  out.length = 0;
  out.text[0] = '\0';
  AppendToEditor(text.data(), text.size());
}

void mSessionDiscardOutput() {
  SessionWindowBuffers& out = mSessionWindowBuffers();
  out.length = 0;
  out.text[0] = '\0';
}

void mSessionSetFlushEveryWrite(bool flush) { mSessionWindowBuffers().flushEveryWrite = flush; }

SessionWindowHost& mSessionWindowHost() {
  static SessionWindowHost host;
  return host;
}

void SessionWindowHost::AppendText(const char* text, size_t length) {
  // A text that does not fit the buffer with its terminator goes in pieces: nothing
  // is ever written past the buffer.
  SessionWindowBuffers& out = mSessionWindowBuffers();
  while (length > 0) {
    if (out.length + length + 1 > kSessionOutputBufferSize || out.flushEveryWrite) mSessionFlushOutput();
    const size_t piece = std::min(length, kSessionOutputBufferSize - 1 - out.length);
    std::memcpy(out.text + out.length, text, piece);
    out.length += piece;
    out.text[out.length] = '\0';
    text += piece;
    length -= piece;
    if (out.flushEveryWrite) mSessionFlushOutput();
  }
}

void SessionWindowHost::MarkLine(INT4 mark) {
  mSessionFlushOutput();
  if (!mSessionSelectEditor()) return;
  TerMarkLine(EditorMarkKind(mark));
  if (mark == kSessionMarkPrompt) promptMarked_ = true;
  if (mark == kSessionMarkTitle) {
    // The title's line is in the Title style.
    TerWindowState& t = Ter();
    t.LineFontId[t.CaretLine] = FONT_TITLE;
  }
}

void SessionWindowHost::InsertBelowCommand(const std::string& text) {
  mSessionFlushOutput();
  if (!mSessionSelectEditor()) return;
  std::vector<std::string> lines = mSessionInsertedLines(text);
  if (lines.empty()) return;
  // Two empty lines and the caption are title lines; the rest is input and output.
  std::vector<BYTE> fonts(lines.size(), FONT_IO), marks(lines.size(), 0);
  for (size_t i = 0; i < lines.size() && i < 3; ++i) {
    fonts[i] = FONT_TITLE;
    marks[i] = LM_TITLE;
  }
  TerInsertLines(TerFindCommandLine(), lines.data(), fonts.data(), marks.data(), static_cast<INT4>(lines.size()));
}

void SessionWindowHost::ErrorBox() { mSessionShowErrorBox(); }

void SessionWindowHost::CommandLanguageChanged(bool turnedOn, bool isOn) {
  if (!mSessionSelectEditor()) return;
  TerWindowState& t = Ter();
  if (turnedOn) {
    TerFindPromptLine();
  } else if (!isOn && t.PromptLine >= 0 && t.PromptLine < t.LineCount) {
    // While the language is off no line is the prompt line.
    t.LineMarks[t.PromptLine] &= ~LM_PROMPT;
  }
}

bool SessionWindowHost::TakeLine(std::string& line) {
  mSessionFlushOutput();
  std::string buffer;
  bool got = false;
  for (int pass = 0; pass < kLinePasses && !got; ++pass) {
    const bool pending = mSessionGeneratedTextPending();
    const INT4 promptKind = GETPRMT();
    if (!pending && promptKind != 1 && promptKind != 101) mSessionShellCalls().activateMainWindow();
    if (mSessionPendingReset() && !pending) {
      mSetSessionPendingReset(MFALSE);
      mSetCurrentWorksheetFileName("");
    }
    if (!pending) {
      if (mClgIsFromDialog()) mMROptGeneratedTextEnded();  // the optimizer's scratch columns go with its text
      mClgSetFromDialog(MFALSE);
    }
    if (mSessionReEditRequested()) {
      mSessionSetReEditRequested(false);
      mSessionShellCalls().postFrameCommand(static_cast<HWND>(mGetSessionWindow()), 153);
    }
    if (mSessionSelectEditor()) {
      // The input begins after the text of the caret's line. A read without a
      // marked prompt (the "Continue? " question, a batch session) takes its input
      // from there too, not from the last marked prompt above it.
      if (!promptMarked_) TerMarkLine(2);
      TerSetInputStart(-1);
    }
    mSessionInputReady(0);
    if (!mSessionInputReady(2)) mWaitForInputLine();
    mSessionInputReady(0);
    if (mSessionGeneratedTextPending()) {
      char generated[kLineBufferSize + 1];
      const INT4 n = mSessionNextGeneratedLine(static_cast<INT4>(sizeof generated), generated);
      if (n == 0) continue;
      buffer.assign(generated, static_cast<size_t>(n));
      if (mSessionCommandsEnabled(2)) {
        AppendText(buffer.data(), buffer.size());
        AppendText("\n", 1);
      }
      mSessionFlushOutput();
      got = true;
      break;
    }
    if (!mSessionSelectEditor()) continue;
    std::string typed;
    const INT4 count = TerCollectInput(typed);
    got = true;
    if (typed.empty()) break;
    mSessionRemovePrompts(typed);
    StripTrailingSpace(typed);
    if (count == 0 || typed.find_first_not_of(' ') == std::string::npos) break;
    if (count == 1) {
      buffer = typed;
      break;
    }
    // Several lines were typed or pasted: they run one by one like generated text.
    got = false;
    mClgAppendCommandText(2, typed.c_str());
    mSessionSetGeneratedTextPending(true);
  }
  promptMarked_ = false;
  // After 50 passes without a line the line is empty.
  const INT4 p = mSessionPromptLength(buffer);
  line = buffer.substr(static_cast<size_t>(p));
  if (line.size() > kLineBufferSize) line.resize(kLineBufferSize);
  return true;
}

void mSessionQueueKey(HWND window, WPARAM character) {
  std::deque<std::pair<HWND, WPARAM>>& held = mSessionWindowBuffers().heldKeys;
  if (held.size() >= kHeldKeysLimit) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  held.emplace_back(window, character);
}

void mSessionReplayKeys() {
  std::deque<std::pair<HWND, WPARAM>> keys;
  keys.swap(mSessionWindowBuffers().heldKeys);
  while (!keys.empty()) {
    const auto [window, character] = keys.front();
    keys.pop_front();
    if (character == 13) {
      mSessionWindowBuffers().heldKeys = std::move(keys);  // the rest waits for the following wait
      SendMessageA(window, WM_CHAR, character, 1);
      return;
    }
    SendMessageA(window, WM_CHAR, character, 1);
  }
}

size_t mSessionHeldKeys() { return mSessionWindowBuffers().heldKeys.size(); }
