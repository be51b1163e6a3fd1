// PAUSE mode: the executor stands still on a PAUSE statement and reads lines
// typed in the Session window. Ordinary commands run at once (their errors are
// printed and cleared, so they do not end the macro), a few macro statements are
// understood, a local macro may declare more locals, and R or RESUME goes on
// with the macro; EXIT ends it, STOP and RESTART end it after the save question
// and are then performed as commands.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "macro/MacroLines.h"
#include "qvxtypes.h"

// How PAUSE mode ends.
enum MacroPauseResult : INT4 { kPauseGoOn = 0, kPauseRestart = 1, kPauseExit = 2, kPauseStop = 3 };

// What PAUSE mode needs of the executor.
class PausedExecutor {
 public:
  virtual ~PausedExecutor() = default;
  // Runs the command whose line is in the reader's buffer as the next line read
  // (its further lines are read from the Session window); the statement
  // runner's result (0 normal, 1 RESTART, 2 cancelled, 3 STOP or the end of the
  // input, 4 a macro invocation).
  virtual INT4 runTypedCommand() = 0;
  // Adds a typed declaration line to the running level (a local macro).
  virtual void declare(MacroLine& line) = 0;
};

// PAUSE mode from its entry to its end (pauseOn set while it lasts, the user's
// decimal character and separator in force, the Session window the input): the
// result says how it ended. The end of the user's input ends it as EXIT does,
// without the note.
INT4 MCPAUSE(PausedExecutor& executor, WorkArea& WORK);

// Reads one line typed in the Session window into text (the prompt of the read
// mode shown first; the input unit must be the Session window's). false at the
// end of the input.
bool mReadTypedLine(INT4 readMode, std::string& text);

// The save question of STOP or RESTART (word "Stop" or "Restart") inside a
// macro: false, with "* NOTE * Command cancelled.", when the user refuses; when
// confirmed the current worksheet's change mark is cleared and the question is
// not asked again by the command that follows.
bool mMacroStopConfirmed(const char* word);
