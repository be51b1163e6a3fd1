// Paging of the output line and the More prompt (see Paging.h).
#include "interp/Paging.h"

#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "interp/CommandKit.h"
#include "interp/FileErrors.h"
#include "interp/SessionUnits.h"
#include "interp/OutputLine.h"
#include "interp/Reader.h"
#include "qvxbase.h"
#include "interp/SessionServices.h"
#include "interp/AnswerRoutines.h"

namespace {

// The terminal receives output when it is the output unit or, with an output file
// open, when AlsoTerminal is on.
bool TerminalReceives(const OutputLine& o) { return o.OutputUnit == o.TerminalUnit || o.AlsoTerminal; }

// Puts the text, sends the line to the terminal alone and clears it.
void TerminalLine(const char* text) {
  const OutputLine& o = mOutputLine();
  mPutText(text);
  OUTSEND(o.TerminalUnit);
  CLEARLINE();
}

void NewPage(OutputLine& o) {
  // Asks before a new page only when input comes from a unit other than the keyboard.
  if (o.InputUnit != o.KeyboardUnit) MOREPROMPT(-1);
  if (!o.Interactive || o.OutputUnit != o.TerminalUnit) OUTFORMFEED();
  o.PageLine = o.ScreenLine = o.FileLine = 1;
}

// Does nothing unless AlsoTerminal is on. With a separate output file that has a height, the file
// page is also checked, because the prompt starts a fresh page there too.
void BeforePrompt(OutputLine& o) {
  if (!o.AlsoTerminal) return;
  o.ScreenLine = 1;
  if (o.OutputUnit == o.TerminalUnit || o.FileHeight == 0) {
    o.PageLine = 1;
    return;
  }
  if (o.ScreenHeight == 0) return;
  if (o.FileHeight - o.FileLine < o.PageLength - 1) {
    OUTFORMFEED();
    o.FileLine = 1;
  }
  o.PageLine = 1;
}

void LinesToCome(OutputLine& o, INT4 n) {
  // A page that has just begun is not broken again, even when n exceeds the page length; otherwise
  // a large block would leave an empty page before it.
  if (o.PageLength == 0 || o.PageLine <= 1) return;
  // With PageLength 24 and PageLine 20, n = 4 fits exactly and n = 5 starts a new page.
  if (o.PageLine + n <= o.PageLength || mErrorState().IERROR > 0) return;
  o.PageLine = 1;
  o.PageNumber += 1;
  if (!o.Interactive) {
    OUTFORMFEED();
    o.ScreenLine = 1;
  } else if (o.OutputUnit != o.TerminalUnit && o.FileHeight > 0 && o.FileHeight - o.FileLine < o.PageLength - 1) {
    OUTFORMFEED();
    o.FileLine = 1;
  }
  // A screen may hold several pages, so the prompt waits until another would not fit: height 50
  // and page length 24 ask from ScreenLine 27 (50 - 27 = 23), not at 26.
  if (TerminalReceives(o) && o.Interactive && o.ScreenHeight > 0 && o.ScreenHeight - o.ScreenLine <= o.PageLength - 1) {
    o.ScreenLine = 1;
    if (!o.StopPrinting) MOREPROMPT(n);
  }
}

}  // namespace

void OUTPAGE(const INT4& n) {
  OutputLine& o = mOutputLine();
  // Counters of a device that is not being paged are put back to 1 on each call, so no old count
  // remains if paging is turned on later. This comes before the dispatch, which reads them.
  if (!TerminalReceives(o) || o.ScreenHeight == 0) o.ScreenLine = 1;
  if (o.OutputUnit == o.TerminalUnit) o.FileLine = 1;
  if (o.PageLength == 0) o.PageLine = 1;

  if (n == -1)
    NewPage(o);
  else if (n == -2)
    BeforePrompt(o);
  else if (n >= 0)
    LinesToCome(o, n);
}

void MOREPROMPT(const INT4& /*code*/) {
  OutputLine& o = mOutputLine();
  if (o.PageLine == 0 || o.ScreenLine == 0 || !o.Interactive || o.ScreenHeight <= 0 || !TerminalReceives(o)) return;
  while (true) {
    MOREPROMPTTEXT();
    // Starts as "go on", so an answer left unset by PARSNM ends the loop instead of repeating the
    // question.
    INT4 answer = -1;
    const INT4 noEcho = 0;
    PARSNM(answer, noEcho);
    // A pending error also ends the loop, without setting StopPrinting.
    if (answer == 1 || answer == -1 || mErrorState().IERROR > 0) return;
    if (answer == 0) {
      o.StopPrinting = MTRUE;
      return;
    }
    OUTSEND(o.TerminalUnit);  // the line whose end asked for the page
    CLEARLINE();
    TerminalLine("");
    TerminalLine("To print more output, type Y or YES or push return.");
    TerminalLine("To terminate printing, type N or NO.");
  }
}

void OUTFORMFEED() {
  const OutputLine& o = mOutputLine();
  // The terminal unit has no visible console here: its page-break record "1" is
  // not written anywhere.
  if (o.OutputUnit == o.TerminalUnit) return;
  // No terminator is stored; the length 2 is passed with the array.
  static const char kFormFeed[] = {' ', '\f'};
  const INT4 status = mUnitWriteLine(o.OutputUnit, kFormFeed, 2);
  if (status != 0) {
    const INT4 writing = 2;
    FILERR(status, writing);
  }
}

void PAUSENOTE(const INT4& flag) {
  static const char* const kLines[] = {
      "* NOTE * Entering graphics pause mode.",
      "",
      "You can examine, save, print, and discard graph windows.  After you",
      "leave pause mode, Quorvex will discard remaining graph windows as",
      "needed, the oldest first.",
      "",
  };
  if (flag == 0) {
    for (const char* line : kLines) TerminalLine(line);
    TerminalLine("Press ENTER to continue.");
    return;
  }
  for (const char* line : kLines) {
    mPutText(line);
    OUTLINE();
  }
  mPutText("Continue with the current graphics command?");
  OUTLINE();
}
