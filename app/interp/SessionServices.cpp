// The Session window's services, as far as the Session window exists.
#define QVX_MODULE "SessionC"
#include "interp/SessionServices.h"

#include <algorithm>
#include <cstring>

#include "interp/InterpreterAccess.h"
#include "qvxservice.h"
#include "resources/OutputTitles.h"
#include "resources/ProgramStrings.h"
#include "interp/SessionHost.h"
#include "interp/TranscriptHost.h"

namespace {

// Constant initialization makes the slots ready before any dynamic initializer runs, so installing
// or asking for a service does not depend on the order in which source files are initialized.
constinit ServiceSlot<DialogErrorMark> g_errorMark;
constinit ServiceSlot<CommandTitles> g_titles;
constinit ServiceSlot<SessionCaret> g_caret;

constexpr INT4 kCaptureLineLimit = 50;

// A new, empty capture buffer.
void FreeCapture(SessionServiceState& state) {
  // Assigning a new string lets the old storage go, which clear() would normally keep. The count
  // is reset with it, because the limit applies to one buffer's content.
  state.captureText = std::string();
  state.captureLines = 0;
}

// Appends text to the Session text, and a line end when lineEnd.
void AppendText(const char* text, size_t length, bool lineEnd) {
  SessionHost& host = mSessionHost();
  host.AppendText(text, length);
  if (lineEnd) host.AppendText("\n", 1);
}

// The length of a text given with length -1: up to its terminating zero.
size_t TextLength(FSTRING text, INT4 length) {
  // A null text counts as empty whatever length was passed, so a write with length 5 and a line
  // end appends just the line end. Any negative length, not only -1, is measured up to the
  // terminating zero.
  if (text.ptText == nullptr) return 0;
  if (length >= 0) return static_cast<size_t>(length);
  return std::strlen(text.ptText);
}

}  // namespace

SessionServiceState& mSessionServiceState() {
  static SessionServiceState state;
  return state;
}

DialogErrorMark& mDialogErrorMark() { return g_errorMark.get(); }
void mSetDialogErrorMark(DialogErrorMark* mark) { g_errorMark.install(mark); }
CommandTitles& mCommandTitles() { return g_titles.get(); }
void mSetCommandTitles(CommandTitles* titles) { g_titles.install(titles); }
SessionCaret& mSessionCaret() { return g_caret.get(); }
void mSetSessionCaret(SessionCaret* caret) { g_caret.install(caret); }

// The Session window installs the mark of the commands the dialogs generate while it is
// up; without it (the windowless Session host) there is no error mark to set.
void mSessionNoteError() { mDialogErrorMark().noteError(); }

void mSessionClearErrorNoted() { mDialogErrorMark().clearErrorNoted(); }

// mSessionErrorNoted reads the flag from the state record, so a mark that overrides this must
// clear the flag there too, or call this version.
void DialogErrorMark::clearErrorNoted() {
  mSessionServiceState().errorNoted = MFALSE;
}

MBOOL mSessionErrorNoted() { return mSessionServiceState().errorNoted; }

void mSessionWriteText(FSTRING text, const INT4& length, const INT4& lineEnd) {
  if (lineEnd != 0 && lineEnd != 1) {
    mAssert("FALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  // The test looks at the length passed, not the measured one: an empty text with length -1 and no
  // line end gets through and appends nothing.
  if (length == 0 && lineEnd != 1) {
    mAssert("*cr == 1", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  AppendText(text.ptText, TextLength(text, length), lineEnd == 1);
}

// This asks the transcript host directly, not the host in force.
const std::vector<std::string>& mSessionTranscript() { return mTranscriptHost().Lines(); }

void mSessionClearTranscript() { mTranscriptHost().Clear(); }

void mSessionGetLine(FSTRING text, const INT4& length) {
  std::string line;
  if (!mSessionHost().TakeLine(line)) return;  // no line came: the caller's text stays
  // The line has already been taken from the host here, so a null buffer or a length below 1 still
  // uses it up.
  if (text.ptText == nullptr || length < 1) return;
  // With length 6, "READ" is stored as its 4 characters and 2 blanks, while a longer line is cut
  // to 6. No terminating zero is written.
  const size_t kept = std::min(line.size(), static_cast<size_t>(length));
  std::memcpy(text.ptText, line.data(), kept);
  std::memset(text.ptText + kept, ' ', static_cast<size_t>(length) - kept);
}

INT4 mSessionCommandsEnabled(const INT4& n) {
  INT4& enabled = mSessionServiceState().commandsEnabled;
  if (n == 0) enabled = 0;
  else if (n == 1) enabled = 1;
  else if (n == 3) enabled = enabled ? 0 : 1;
  // Setting 1 counts as turning on even when the language was on already. A mere query tells the
  // host nothing while it is on, but reports (false, false) while it is off.
  const bool turnedOn = (n == 1 || n == 3) && enabled;
  if (turnedOn || !enabled) mSessionHost().CommandLanguageChanged(turnedOn, enabled != 0);
  return enabled;
}

void mSessionCaptureText(FSTRING text, const INT4& length, const INT4& lineEnd) {
  SessionServiceState& state = mSessionServiceState();
  const size_t n = TextLength(text, length);
  if (n > 0) state.captureText.append(text.ptText, n);
  if (n == 0 || lineEnd != 0) state.captureText.append("\r\n");
  // Calls are counted, even those without a line end. The 51st text is still appended before the
  // mode ends, and the buffer stays readable.
  if (++state.captureLines > kCaptureLineLimit) SETMODE(0);
}

void mSessionResetCommandBuffer() {
  SessionServiceState& state = mSessionServiceState();
  if (state.commandsEnabled) return;
  FreeCapture(state);
  SETMODE(1);
}

const std::string& mSessionCapturedText() { return mSessionServiceState().captureText; }

void mSessionFreeCapturedText() { FreeCapture(mSessionServiceState()); }

void mGetCommandTitle(INT4& number, FSTRING text) { mCommandTitles().getCommandTitle(number, text); }

void CommandTitles::getCommandTitle(INT4& number, FSTRING text) {
  const auto store = [&text](const char* title) {
    INT4 i = 0;
    for (; title[i] != '\0' && i < text.lLength; ++i) text.ptText[i] = title[i];
    for (; i < text.lLength; ++i) text.ptText[i] = ' ';
  };
  if (text.ptText == nullptr) return;
  if (number == 0) {
    store(" ");
    return;
  }
  const char* title = mProgramString(kOutputTitleBase + static_cast<UINT4>(number));
  if (title[0] == '\0') return;
  // The sign changes only once a non-empty string was found: 12 becomes -12, and a number still
  // positive tells the caller that its text was left alone.
  number = -number;
  store(title);
}

MBOOL mSessionPendingReset() { return mSessionServiceState().pendingReset; }
void mSetSessionPendingReset(MBOOL pending) { mSessionServiceState().pendingReset = pending ? MTRUE : MFALSE; }

