// The subcommand loop that the character graph commands share: each line is read by
// the interpreter's subcommand reader and handed to the command's handler.
#pragma once
#include <functional>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What a handler makes of its keyword.
enum class SubcommandVerdict {
  kAccepted,  // taken; the list goes on unless the line ended it
  kLast,      // taken, and its line (read by the command itself) ended the list
  kRetype,    // refused with a warning or error already printed: typed at the
              // terminal, the user may give it again (errors forgotten, reading goes
              // on); otherwise a recorded error ends the reading
};

// How the reading ended.
enum class SubcommandEnd {
  kDone,       // the list ended
  kAbandoned,  // ABORT, or a word outside the table: the abort flag is set
  kFailed,     // an error outside interactive typing; it is recorded
};

// The handler gets the keyword's number in the table (from 1); the keyword's
// arguments are in the parsed command.
using SubcommandHandler = std::function<SubcommandVerdict(INT4 keyword)>;

// Reads at most lineLimit subcommand lines with the table of 4-character keywords
// and their argument patterns.
SubcommandEnd mReadCharSubcommands(const char* keywords, const INT4* patterns, INT4 count, INT4 lineLimit,
                                   const SubcommandHandler& handler, WorkArea& WORK);

// The command line ends in ";": subcommand lines follow.
bool mCharSubcommandsFollow();

// 1 when input is typed at the terminal of an interactive session.
bool mCharTypedAtTerminal();

// Puts the text and sends it as a forced line (warnings that record no error).
void mCharForcedLine(const char* text);
