// The Session window's marks, titles and headers (see SessionOutput.h).
#include "interp/SessionOutput.h"

#include <windows.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "interp/InterpreterAccess.h"
#include "interp/SessionUnits.h"
#include "interp/OutputLine.h"
#include "interp/SessionHost.h"
#include "interp/SessionServices.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/CurrentWorksheet.h"

namespace {

// The same caption as the last one is the usual case (every command asks): an exact
// match answers it before any case mapping.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void WriteLine(const std::string& text) {
  const INT4 n = static_cast<INT4>(text.size());
  const INT4 lineEnd = 1;
  mSessionWriteText(FSTRING{const_cast<char*>(text.c_str()), n}, n, lineEnd);
}

// A line of the output file, when one is open.
void OutputFileLine(const std::string& text) {
  const OutputLine& o = mOutputLine();
  if (o.OutputUnit == o.TerminalUnit) return;
  mUnitWriteLine(o.OutputUnit, text.c_str(), static_cast<INT4>(text.size()));
  ++mOutputLine().FileLine;
}

}  // namespace

SessionHeaderState& mSessionHeaderState() {
  static SessionHeaderState state;
  return state;
}

void mSessionMarkCommandLine(const INT4& flag) {
  if (flag != 0) mSessionHost().MarkLine(kSessionMarkCommand);
}

void mSessionMarkPromptLine() { mSessionHost().MarkLine(kSessionMarkPrompt); }

void mSessionWriteTitle(FSTRING title) {
  if (!mSessionCommandsEnabled(2)) mSessionWriteWorksheetHeader(1);
  INT4 n = 0;
  if (title.ptText) {
    while (n < 80 && title.ptText[n] != '\0') ++n;
    while (n > 0 && title.ptText[n - 1] == ' ') --n;
  }
  WriteLine("");
  SessionHost& host = mSessionHost();
  host.AppendText(title.ptText ? title.ptText : "", static_cast<size_t>(n));
  host.MarkLine(kSessionMarkTitle);
  // Two line ends: the first ends the title's line, the second leaves one empty line.
  WriteLine("");
  WriteLine("");
}

void mSessionWriteWorksheetHeader(const INT4& plain) {
  char buffer[kCurrentWorksheetCaptionSize] = {};
  mGetCurrentWorksheetCaption(buffer);
  const std::string_view shown(buffer, strnlen(buffer, sizeof buffer));
  if (mSessionHeaderState().firstCall) {
    mSessionHeaderState().firstCall = false;
    mSessionHeaderState().savedCaption = shown;
  }
  if (EqualIgnoringCase(shown, mSessionHeaderState().savedCaption)) return;
  const std::string caption(shown);
  if (plain == 0) {
    mSessionHost().InsertBelowCommand("\r\n\r\n" + caption + "\r\n\r\n");
  } else {
    WriteLine("");
    WriteLine(caption);
  }
  OutputFileLine(" ");
  OutputFileLine(caption);
  OutputFileLine(" ");
  mSessionHeaderState().savedCaption = caption;
}

void mSessionErrorBox() { mSessionHost().ErrorBox(); }

void SessionHost::ErrorBox() {
  const std::string& text = mSessionCapturedText();
  if (!text.empty()) mMessageBox(text.c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
  SETMODE(0);
}
