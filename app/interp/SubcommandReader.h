// The subcommand reader every command uses for the keyword lines that follow a
// command line ending in ";".
//
// Each line is read by the interpreter's subcommand reader (SUBCRD4) against the
// command's table of 4-character keywords and their argument patterns. HELP shows
// the command's help, ABORT (or the end of the input) abandons the command, and the
// line ending with "." ends the list. A keyword line read without errors goes to the
// command's handler, which finds the keyword's arguments in the parsed command.
//
// A line with an error (the reader's, or one the handler recorded or refused) is
// forgiven when typed at the terminal of an interactive session: the errors are
// reset and the user types the line again. Anywhere else it ends the reading and
// the command fails.
#pragma once
#include <functional>

#include "compute/WorkArea.h"
#include "qvxmessages.h"
#include "qvxtypes.h"

// What a handler makes of its keyword.
enum class SubcommandVerdict {
  kAccepted,  // taken; the list goes on unless the line ended with "."
  kLast,      // taken, and the list is over (the handler read on to its end)
  kGoOn,      // taken, and the list goes on whatever the line's end (the handler
              // read lines of its own past it)
  kRetype,    // refused with its message given: typed at the terminal, the user may
              // give the line again; otherwise a recorded error ends the reading
  kStop,      // the command ends here, even at the terminal (its error is recorded)
};

// How the reading ended.
enum class SubcommandEnd {
  kDone,       // the list ended
  kAbandoned,  // ABORT or the end of the input
  kFailed,     // an error ended the reading; it is recorded
};

// The handler gets the keyword's number in the table (from 1).
using SubcommandHandler = std::function<SubcommandVerdict(INT4 keyword)>;

// Where commands differ in reading their lists.
struct SubcommandRules {
  INT4 lineLimit = 5000;             // lines read at most
  bool limitIsFault = true;          // past the limit: "impossible" (severe) and kFailed; else kDone
  bool abortSkipsExecution = false;  // ABORT (or a word outside the table) also marks the
                                     // command as not to be executed
  bool unknownWordAbandons = false;  // a word outside the table abandons the command
  bool countReaderErrors = true;     // a reader error outside the terminal that counted
                                     // nothing is counted as a severe error
  bool endLineKeepsErrors = false;   // the ending line (END, ".") ends the list with its
                                     // errors left as they are: kFailed for a reader error
                                     // outside the terminal, else kDone
  bool endLineAlwaysEnds = false;    // the list's ending line ends it (kDone) even when the
                                     // reader flagged it (a NOTE line without an ending)
  bool unknownWordFails = false;     // a word outside the table, even one the reader
                                     // reported, ends the reading as kFailed, at the
                                     // terminal too (then with nothing recorded)
  INT4 limitMessage = msg::kImpossible;  // recorded past the limit when it is a fault
  bool resetBeforeEachLine = false;      // the error state is reset (RESERR) before each
                                         // line: what the line before held is dropped
  bool helpShown = true;                 // HELP shows the command's help; else it is
                                         // taken and does nothing (at the first level)
  bool newRoundEachLine = false;     // each line starts a round over the lists of the
                                     // command's keyword level (SUBCRESET), for a
                                     // command that stored its table (SUBCSTORE)
  bool forgivenLineGoesOn = false;   // a line forgiven at the terminal never ends the
                                     // list (a NOTE typed without an ending: "; assumed")
  bool typedErrorKeepsEnd = false;   // at the terminal, a line with an error ends the list
                                     // only as its ending (or the handler's verdict) says:
                                     // a refused line ending with "." ends it, a NOTE line
                                     // without an ending (";" assumed) does not
  bool errorsClearedEachLine = false; // the error state is reset with its counts at 0 (not
                                      // at the carried count, as resetBeforeEachLine) before
                                      // each line: an error of one line does not end the
                                      // list (one left by the last line stays)
  bool handlerSeesGroupErrors = false; // a keyword line whose BY groups recorded an error
                                       // still goes to the handler
  std::function<void()> refusedAtTerminal = {};  // called for each line the reader refused
                                                 // at the terminal (to be typed again)
  bool typedRefusalAtEndAbandons = false;  // a reader error typed at the terminal: the list
                                          // goes on, or is abandoned when the refused line
                                          // ended with "." (a NOTE line without an ending
                                          // goes on)
  INT4 keywordSeenOnError = 0;       // a keyword (from 1) whose handler is called even for a
                                     // line the reader refused, to add a message of its own
  std::function<void()> pastLimit = {};  // when set, called past the limit in place of the
                                     // limitIsFault rule (the command reports the limit its
                                     // own way); the reading ends as kFailed
};

// Reads the subcommand lines of the running command.
SubcommandEnd mReadSubcommands(const char* keywords, const INT4* patterns, INT4 count,
                               const SubcommandHandler& handler, WorkArea& WORK, const SubcommandRules& rules = {});

// The current command line ends with ";": subcommand lines follow.
bool mSubcommandsFollow();

// Lines are typed at the terminal of an interactive session (the Session window).
bool mTypedAtTerminal();

// After reading a list nested in another (a keyword level of its own): the
// enclosing list goes on. So it does when a line was held for it, and when a NOTE
// line without an ending ended the nested list outside the terminal.
bool mEnclosingListGoesOn(SubcommandEnd end);

// After a reading that ended kDone under limitIsFault = false: whether the line
// limit ended it (the last line read goes on with ";" and is not END).
bool mSubcommandLimitReached();

// After a reading that ended kAbandoned: whether ABORT ended it (else the input
// ended).
bool mSubcommandsAborted();
