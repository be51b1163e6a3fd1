// What the rest of the program asks of the Session window and its text editor.
//
// The text is written and the typed lines are taken through the Session host in
// force (SessionHost.h): the Session window's once it exists (it installs its own
// host, error mark and caret), otherwise the windowless transcript host, which
// keeps the Session text as lines that tests read through mSessionTranscript() and
// gives the lines queued on it as typed lines. Whichever host is in force:
// - the command-language switch is plain state here (on at start), which the
//   Session window sets and reads;
// - the capture of output while the command language is off is kept in memory;
// - mSessionNoteError does nothing until the Session window installs its mark for
//   the generated commands.
#pragma once
#include <string>
#include <vector>

#include "qvxbase.h"

// When the running command was submitted from a dialog, marks that an error
// occurred in it; otherwise does nothing.
void mSessionNoteError();
// The error-noted flag of a dialog's command: cleared when a subcommand line is
// accepted; read by the dialog that submitted the command. The Session window's mark
// clears the generated command's error with it; by default it is plain state.
void mSessionClearErrorNoted();
MBOOL mSessionErrorNoted();

// ----------------------------------------------------------------------- output
// Appends text to the Session output: `length` characters of the text (-1: up to
// its terminating zero), then a line end when lineEnd is 1 (none when 0). Length 0
// with line end 1 writes an empty line. A line end other than 0 or 1 shows the
// assertion "FALSE", length 0 with line end 0 the assertion "*cr == 1"; nothing is
// written then.
void mSessionWriteText(FSTRING text, const INT4& length, const INT4& lineEnd);

// The Session text written so far, one entry per line; a text written without a
// line end (a prompt) stays open and the next write continues that line.
const std::vector<std::string>& mSessionTranscript();
void mSessionClearTranscript();

// ------------------------------------------------------------------------ input
// The line fetch: waits for the next line entered at the prompt and stores the text
// after the prompt into `text`, blank-padded (or cut) to `length` characters. The
// entered text and its line end appear in the Session text after the prompt. When
// no line comes, the caller's text is left as it was.
void mSessionGetLine(FSTRING text, const INT4& length);

// ---------------------------------------------------------------------- switches
// The command language (typed commands accepted, generated commands echoed):
// n = 0 switches it off, 1 on, 3 toggles, any other value only asks. Result the
// state after the call. It is on at start.
INT4 mSessionCommandsEnabled(const INT4& n);

// ------------------------------------------------------------------------ capture
// While the command language is off and the capture mode is on, the output line
// hands its lines here instead of to the Session window. The text (length -1: up
// to its terminating zero) is appended to the capture buffer followed by a
// carriage return and line feed when lineEnd is not 0 (an empty text always gets
// them). After more than 50 lines since the buffer was renewed the capture mode
// ends.
void mSessionCaptureText(FSTRING text, const INT4& length, const INT4& lineEnd);
// Before a dialog generates commands: with the command language off, empties the
// capture buffer and turns the capture mode on; with it on, does nothing.
void mSessionResetCommandBuffer();
// The capture buffer's text (shown by the Session error box).
const std::string& mSessionCapturedText();
// Frees the captured text (the error box was closed with its close box).
void mSessionFreeCapturedText();

// ------------------------------------------------------------------------ titles
// Loads the output title of title number `number` into `text` (blank-padded to its
// length): number 0 gives one blank; otherwise the program string 29000 + number
// is loaded and the number is negated, which marks a loaded title. When that
// string does not exist nothing changes (the number stays positive).
void mGetCommandTitle(INT4& number, FSTRING text);

// ------------------------------------------------------------------ pending reset
// The Session window's pending-reset flag, set after the current worksheet's
// variables were reset: at its next input line while no generated command is
// pending, the Session window clears the flag, the current worksheet's file name and
// its change mark. The flag is plain state here, which the Session window reads and
// clears.
MBOOL mSessionPendingReset();
void mSetSessionPendingReset(MBOOL pending);

// The record of the switches and the capture buffer above, as the program starts:
// the command language on, nothing captured, no error noted, no reset pending.
struct SessionServiceState {
  std::string captureText;  // the output captured while the command language is off
  INT4 captureLines = 0;    // lines appended since the buffer was renewed
  INT4 commandsEnabled = 1;
  MBOOL errorNoted = MFALSE;  // the error-noted flag of a dialog's command
  MBOOL pendingReset = MFALSE;
};
SessionServiceState& mSessionServiceState();

// --------------------------------------------------------- replaceable services
// (see qvxservice.h)

// The error mark of a dialog's command, behind mSessionNoteError and
// mSessionClearErrorNoted; the defaults are the behaviour described there.
class DialogErrorMark {
 public:
  virtual ~DialogErrorMark() = default;
  virtual void noteError() {}
  virtual void clearErrorNoted();
};
DialogErrorMark& mDialogErrorMark();
void mSetDialogErrorMark(DialogErrorMark* mark);  // nullptr restores the default

// The output titles behind mGetCommandTitle; the default loads them as described there.
class CommandTitles {
 public:
  virtual ~CommandTitles() = default;
  virtual void getCommandTitle(INT4& number, FSTRING text);
};
CommandTitles& mCommandTitles();
void mSetCommandTitles(CommandTitles* titles);  // nullptr restores the default

// The Session caret: terMoveToEnd removes the Session text's selection, puts the
// caret after the last character of its last line and repaints (the editor's
// mTerMoveToEnd); result 1. The Session window installs its caret; without a
// window the text only grows at its end and there is nothing to move.
class SessionCaret {
 public:
  virtual ~SessionCaret() = default;
  virtual INT4 terMoveToEnd() { return 1; }
};
SessionCaret& mSessionCaret();
void mSetSessionCaret(SessionCaret* caret);  // nullptr restores the default
