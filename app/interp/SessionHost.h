// The Session window as the interpreter sees it: a text that grows at its end and
// a line fetch. The interpreter reaches the window only through the Session
// services (SessionServices.h), which write and read through the current host.
//
// The interpreter declares it; two hosts implement it: the Session window itself,
// which installs its host with mSetSessionHost, and TranscriptHost, which has no
// window: it keeps the text as lines and takes typed lines from a queue. The
// transcript host is in force until a window host is installed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "qvxtypes.h"

// Marks of the Session text's lines, as the interpreter gives them to the host (a
// window host turns them into its editor's line marks).
constexpr INT4 kSessionMarkTitle = 1;    // an output title
constexpr INT4 kSessionMarkPrompt = 2;   // the line with the prompt where input begins
constexpr INT4 kSessionMarkCommand = 3;  // the line of the newest command

class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // Shows the text at the end of the Session text; "\n" ends a line.
  virtual void AppendText(const char* text, size_t length) = 0;
  // Waits for the next line entered at the prompt and gives its text (after the
  // prompt, without its line end); the entered line is then part of the Session
  // text. false when no line came.
  virtual bool TakeLine(std::string& line) = 0;
  // Gives the line being written (the last line of the text) a mark; the line that
  // had kSessionMarkCommand or kSessionMarkPrompt before loses it.
  virtual void MarkLine(INT4 mark) = 0;
  // Inserts the text below the last line marked kSessionMarkCommand (at the end when none is).
  virtual void InsertBelowCommand(const std::string& text) = 0;
  // Shows the output captured while the command language was off after an error of
  // a generated command (mSessionCapturedText) and ends the capture mode. The
  // default shows it in a message box.
  virtual void ErrorBox();
  // The command language was just set (on: turned on by 1 or a toggle) or read as
  // off: a window host recomputes its prompt line, or takes the prompt mark from it
  // while the language is off. The default has no prompt line to keep.
  virtual void CommandLanguageChanged(bool /*turnedOn*/, bool /*isOn*/) {}
};

// The lines of a text inserted with InsertBelowCommand: split at line feeds, a
// carriage return before a line feed dropped; a final line end closes the last line.
std::vector<std::string> mSessionInsertedLines(const std::string& text);

// The host in force, and the one to use from now on (null: the transcript host).
SessionHost& mSessionHost();
void mSetSessionHost(SessionHost* host);
