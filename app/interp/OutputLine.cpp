// The output line (see OutputLine.h).
#include "interp/OutputLine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "compute/CharacterServices.h"
#include "compute/SessionInteraction.h"
#include "interp/FileErrors.h"
#include "interp/SessionUnits.h"
#include "interp/Cancel.h"
#include "interp/InterpreterShell.h"
#include "interp/CommandCycle.h"
#include "interp/ReaderState.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"

namespace {


// Set while a failed write to a file unit is being reported, so that the report's
// own forced line, which goes to the same unit, cannot start a second report.
bool g_reportingWriteError = false;

INT4 Clamp(INT4 column) { return std::min(column, kOutputColumns); }

void RaiseHighColumn() {
  OutputLine& o = mOutputLine();
  o.HighColumn = Clamp(std::max(o.HighColumn, o.Column));
}

// Puts one character at Column and moves on; nothing is written outside the buffer.
void Put(char c) {
  OutputLine& o = mOutputLine();
  if (o.Column >= 1 && o.Column <= kOutputColumns) o.Text[o.Column - 1] = c;
  o.Column = Clamp(o.Column + 1);
}

// A line that would be sent as nothing: at most one column long (LeftMargin + 1 >=
// HighColumn) and that column blank. Such a line is held back at a page end; a
// one-character line such as "*" is a real line and is sent.
bool IsBlankShortLine() {
  const OutputLine& o = mOutputLine();
  if (o.LeftMargin + 1 < o.HighColumn) return false;
  if (o.HighColumn <= o.LeftMargin) return true;
  const INT4 c = o.LeftMargin;
  return c < 1 || c > kOutputColumns || o.Text[c - 1] == ' ';
}

// The text of the line as it is sent: columns LeftMargin to L, where L is
// HighColumn (513 at most) less one when that last column is blank.
void SentText(const char*& text, INT4& length) {
  const OutputLine& o = mOutputLine();
  INT4 last = o.HighColumn >= kLastSentColumn + 1 ? kLastSentColumn : o.HighColumn;
  if (last >= 1 && o.Text[last - 1] == ' ') --last;
  const INT4 first = std::max(o.LeftMargin, 1);
  length = last >= first ? last - first + 1 : 0;
  text = o.Text.data() + (first - 1);
}

void SendToTerminal(const char* text, INT4 length) {
  FSTRING line{const_cast<char*>(text), length};
  const INT4 lineEnd = 1;
  const INT4 query = 2;
  if (mSessionCommandsEnabled(query)) {
    mSessionWriteText(line, length, lineEnd);
  } else if (SETMODE(query)) {
    mSessionCaptureText(line, length, lineEnd);
  } else if (mReaderState().SessionEchoAllowed) {
    mSessionWriteText(line, length, lineEnd);
  }
}

void SendToFile(INT4 unit, const char* text, INT4 length) {
  const INT4 status = mUnitWriteLine(unit, text, length);
  if (status == 0 || g_reportingWriteError) return;
  g_reportingWriteError = true;
  OUTRESET();
  const INT4 writing = 2;
  FILERR(status, writing);
  REPERR(msg::kUnnumbered, sev::kSevere);
  g_reportingWriteError = false;
}

void CountLine(INT4 n) {
  OutputLine& o = mOutputLine();
  o.PageLine += n;
  o.ScreenLine += n;
  o.FileLine += n;
}

}  // namespace

OutputLine& mOutputLine() {
  static OutputLine line;
  return line;
}

void OUTRESET() {
  OutputLine& o = mOutputLine();
  o.LeftMargin = 1;
  o.HighColumn = kOutputColumns;
  o.Text = OutputLine::BlankLine();
  o.Column = o.HighColumn = 1;
}

void CLEARLINE() {
  OutputLine& o = mOutputLine();
  RaiseHighColumn();
  // The whole buffer is blanked once the line reached its last column, so that no
  // character put there survives into the next line.
  const INT4 end = o.HighColumn >= kOutputColumns ? kOutputColumns : o.HighColumn - 1;
  for (INT4 c = std::max(o.LeftMargin, 1); c <= end; ++c) o.Text[c - 1] = ' ';
  o.Column = o.HighColumn = o.LeftMargin;
}

void OUTTEXT(const INT4& n, const char* text) {
  for (INT4 i = 0; i < n; ++i) Put(text[i]);
}

void OUTCHARS(const char* chars, const INT4& n) { OUTTEXT(n, chars); }

void OUTTRIM(const char* chars, const INT4& n) {
  INT4 last = n;
  while (last > 1 && chars[last - 1] == ' ') --last;
  OUTTEXT(last, chars);
}

void OUTCHAR(const char& c) { Put(c); }

void OUTFNAME(const char* fileName) { OUTTEXT(mParsedCommand().FileNameLength, fileName); }

void OUTLISTSEP() { Put(static_cast<char>(mFGetOutputListSeparator())); }

void OUTSKIP(const INT4& n) {
  OutputLine& o = mOutputLine();
  o.Column = Clamp(o.Column + n);
}

void OUTTAB(const INT4& n) {
  OutputLine& o = mOutputLine();
  const INT4 p = n + o.LeftMargin;
  o.HighColumn = Clamp(std::max({o.HighColumn, o.Column, p}));
  o.Column = Clamp(p > 1 ? p - 1 : p);
}

INT4 OUTFITS(const INT4& n) {
  const OutputLine& o = mOutputLine();
  return o.OutputWidth - o.Column + 1 >= n ? 1 : 0;
}

void OUTLINE() {
  OutputLine& o = mOutputLine();
  mInterpreterShell().yield();
  RaiseHighColumn();
  POLLCANCEL();
  if (o.BriefLevel == 0 || (mCommandCycle().CancelLatch && !o.ForcedLine)) {
    CLEARLINE();
    return;
  }
  if (o.PageLength > 0 && o.PageLine >= o.PageLength && !o.StopPrinting) {
    if (IsBlankShortLine()) return;  // neither sent nor counted nor cleared
    OUTPAGE(1);
  }
  if (!o.StopPrinting) {
    OUTSEND(o.OutputUnit);
    if (o.OutputUnit != o.TerminalUnit && o.AlsoTerminal) OUTSEND(o.TerminalUnit);

    // A blank line at the top of a page counts on the file page only, unless the
    // file page would then run past the page in force.
    if (o.PageLine <= 1 && IsBlankShortLine() && o.Interactive && o.AlsoTerminal) {
      if (o.OutputUnit != o.TerminalUnit && o.BatchHeight >= 1 && o.BatchHeight - o.FileLine <= o.PageLength - 1)
        CountLine(1);
      else
        o.FileLine += 1;
    } else {
      CountLine(1);
    }
  }
  CLEARLINE();
}

void OUTFLUSH() {
  OutputLine& o = mOutputLine();
  const MBOOL alsoTerminal = o.AlsoTerminal;
  const INT4 briefLevel = o.BriefLevel;
  o.AlsoTerminal = MTRUE;
  o.BriefLevel = 2;
  o.ForcedLine = MTRUE;
  OUTLINE();
  o.AlsoTerminal = alsoTerminal;
  o.BriefLevel = briefLevel;
  o.ForcedLine = MFALSE;
}

void OUTLINEU(const INT4& unit, const INT4& clear, const INT4& count) {
  OutputLine& o = mOutputLine();
  RaiseHighColumn();
  if (o.PageLength > 0 && count == 1 && o.PageLine >= o.PageLength &&
      (unit == o.OutputUnit || unit == o.TerminalUnit)) {
    if (IsBlankShortLine()) return;
    OUTPAGE(1);
  }
  if (!o.StopPrinting) {
    OUTSEND(unit);
    CountLine(count);
  }
  if (clear == 1) CLEARLINE();
}

void OUTSEND(const INT4& unit) {
  RaiseHighColumn();
  const char* text = nullptr;
  INT4 length = 0;
  SentText(text, length);
  if (unit == mOutputLine().TerminalUnit)
    SendToTerminal(text, length);
  else
    SendToFile(unit, text, length);
}

void SHOWSESS() {
  const OutputLine& o = mOutputLine();
  if (o.AlsoTerminal && o.BriefLevel >= 1) mFActivateMainWindow();
}

void SETTITLE(const char* title) {
  ParsedCommand& command = mParsedCommand();
  std::copy(title, title + kTitleLength, command.TitleText.begin());
  command.TitleNumber = -1;
}

void OUTERROR(const INT4& n, const char* text) {
  static const char kPrefix[] = "* ERROR * ";
  OUTTEXT(static_cast<INT4>(sizeof kPrefix - 1), kPrefix);
  OUTTEXT(n, text);
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
}
