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
  kStop,      // the command ends here, even at the terminal: kFailed (the handler
              // recorded its error, or saw the command given up in a list of its own)
};

// How the reading ended.
enum class SubcommandEnd {
  kDone,       // the list ended
  kAbandoned,  // ABORT or the end of the input (mSubcommandsAborted tells them apart);
               // rules 5 and 6 give the command up so too (a held line, kDesign's
               // line the reader ended)
  kFailed,     // a line's error, the handler's kStop or the limit ended the reading
               // (rule 6 and SubcommandLimit say what is recorded)
};

// The handler gets the keyword's number in the table (from 1).
using SubcommandHandler = std::function<SubcommandVerdict(INT4 keyword)>;

// How a family reads its lists: one preset per way of reading that some command
// truly needs. The rules below apply in this order to each line; a preset named in
// a rule is one the rule singles out, every other preset follows the rule's "else".
//
//  1. Before the line is read the lists of the command's keyword level start a new
//     round (a command that stored its keyword levels tries them in turn again).
//     kFreshLines resets the error state (to the carried count) first, kTableLayout
//     clears it with its counts at 0: what the line before recorded is dropped.
//     (Typed at the terminal the reader resets it before every line anyway.)
//  2. ABORT, or the end of the input: kAbandoned (mSubcommandsAborted tells them
//     apart). kCharGraph also marks the command as not to be executed.
//  3. The list's ending line (END, a lone ".", a NOTE line; the reader flags a NOTE
//     line without an ending): kNoteEnds, kFileOptions, kFileOptionsQuietHelp and
//     kGlmNested end the list there (kDone), flagged or not. kKeptEnd and kCharGraph
//     end it with its errors as they are: kFailed for a flagged line outside the
//     terminal, else kDone. Every other preset ends the list after rule 6.
//  4. A word outside the table, or a line held for another list of the level:
//     kFileOptions and kFileOptionsQuietHelp end the reading there (kFailed), at the
//     terminal too; only the reader's report of the word from a file is recorded.
//  5. HELP at the first level shows the command's help (kFileOptionsQuietHelp and
//     kQuietHelp take it and do nothing). A keyword line the reader took without an
//     error, with no error recorded, goes to the handler, whose verdict counts
//     (kQuietHelp: also a BY line whose groups recorded an error; kDesign: also the
//     refused line of the hooks' keywordSeenOnError). A line held for another list
//     of the level (the reader took no keyword and flagged nothing): kCharGraph,
//     kStatistics, kQuietHelp, kTables and kTableLayout abandon the command
//     (kAbandoned, which mSubcommandsAborted counts as ABORT), every other preset
//     reads on (the held line again, up to the limit).
//  6. A line with an error (the reader flagged it, an error is recorded, or the
//     handler said kRetype at the terminal):
//     - outside the terminal the reading ends (kFailed). kPlain, kNoteEnds,
//       kFreshLines, kFileOptions, kFileOptionsQuietHelp and kKeptEnd first count an
//       unnumbered severe error when nothing was recorded; the others leave the
//       error to the command.
//     - at the terminal the hooks' refusedAtTerminal hears of a line the reader
//       flagged, the error state is reset, and the user may type the line again.
//       The list ends only: kStatistics and kQuietHelp, as the line's ending (after
//       the handler's verdict) says; kRegression, never; kDesign, never for a line
//       the reader flagged (abandoned if the reader also ended the list there: typed,
//       it does so only when a count carried from before the command fails each
//       line), else on the ending line; every other preset, on the ending line only.
//  7. Otherwise the line ending with "." (or the handler's kLast) ends the list
//     (kDone), and kGoOn reads on whatever the ending.
// After the limit's count of lines the limit's rule applies (see SubcommandLimit);
// each preset has a limit of its own, which a SubcommandLimit given overrides.
enum class SubcommandPreset {
  kPlain,                 // SORT, COPY, STACK, UNSTACK, the type changes (ATON, NTOA, TEXT, DATE,
                          // NUME), DSET: plain data commands, every fault counted
  kNoteEnds,              // WRITE, TSET, the DDE link commands, ODBC: a NOTE line ends the list
                          // quietly, as in the data files these commands read
  kFreshLines,            // the data entry (READ, SET, INSERT): what one line recorded is not
                          // held against the next
  kFileOptions,           // SAVE, RETRIEVE, the output-file commands: an option list where a
                          // word the command does not know ends the command, typed or not
  kFileOptionsQuietHelp,  // NEW: as kFileOptions, with HELP taken and ignored
  kKeptEnd,               // the graph scale (GSCALE): the ending line keeps its errors
  kCharGraph,             // the character graphs: as kKeptEnd, an abandoned list also stops the
                          // command's execution, and the command reports its own faults
  kStatistics,            // ARIMA, SAMPLE, PCA, FACTOR, CA, DISC, the cluster commands, the
                          // distributions: a typed error line ends the list as its ending says
  kQuietHelp,             // the basic statistics procedures, CATEGORIZE, CENTER: as
                          // kStatistics, HELP ignored and a BY line's group errors left to the
                          // command's handler
  kTables,                // the nonparametric tests, EDA, one-way and two-way ANOVA: the
                          // command reports its own faults; a typed error line is given again.
                          // Its own limit (EDA's): 10000 lines, then the list just ends
  kTableLayout,           // TABLE: as kTables, each line starting with no errors counted
  kGlmNested,             // the comparison lists nested in GLM: as kNoteEnds, the faults the
                          // command's own
  kRegression,            // the regression commands and the life-data commands: nested lists,
                          // and a typed error line never ends the list. Its own limit (the
                          // life-data commands' and LOGISTIC's): 30000 lines, then error 24
  kDesign,                // the design family (factorial, Plackett-Burman, response surface,
                          // mixture designs and their analyses): a typed refusal never ends the
                          // list, the command gives up in its own way
};

// The line limit of a list and what passing it does. A field left at
// kPresetsOwnLimit takes the preset's own: 5000 lines, then error 24 (severe), save
// where the preset says otherwise (kTables, kRegression).
inline constexpr INT4 kPresetsOwnLimit = 0;
inline constexpr INT4 kListJustEnds = -1;  // SubcommandLimit::message: the list ends (kDone)
struct SubcommandLimit {
  INT4 lines = kPresetsOwnLimit;    // lines read at most
  INT4 message = kPresetsOwnLimit;  // recorded (severe) past the limit, the reading ending
                                    // kFailed; kListJustEnds: no fault
};

// What one command adds to its preset.
struct SubcommandHooks {
  std::function<void()> refusedAtTerminal = {};  // the distributions: called for each line
                                                 // the reader refused at the terminal
  std::function<void()> pastLimit = {};          // ANOVA, the response-surface designs: called past
                                                 // the limit in place of its message; the reading
                                                 // ends kFailed
  INT4 keywordSeenOnError = 0;                   // the factorial analysis: a keyword (from 1) whose handler
                                                 // is called even for a line the reader refused, to add a
                                                 // message of its own
  bool keywordLevel = false;                     // the life-data commands: the table is a keyword level of
                                                 // its own, stored before the first line (a line of an
                                                 // enclosing level's table is then held for that level's
                                                 // reading: the list ends there) and given back, with every
                                                 // level stored inside it, after the reading
};

// Reads the subcommand lines of the running command.
SubcommandEnd mReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, const SubcommandHandler& handler,
                               WorkArea& WORK, SubcommandPreset preset, SubcommandLimit limit = {},
                               const SubcommandHooks& hooks = {});

// After a failed line read from a file: reads and drops the rest of the list up to
// the line that ends it ("."), the end of the input, or `lineLimit` lines. Each
// line read (the parsed command's input line) goes to `seen` when given, which may
// stop the reading there (false: the line is not counted). Prints "* n lines bypassed" with `ending` after it when n >
// 0
// (`forced`: a line seen whatever the output level). Returns n.
INT4 mBypassRestOfList(const std::function<bool()>& seen, const char* ending, bool forced, INT4 lineLimit = 0x7fffffff);

// The current command line ends with ";": subcommand lines follow.
bool mSubcommandsFollow();

// Lines are typed at the terminal of an interactive session (the Session window).
bool mTypedAtTerminal();

// After reading a list nested in another (a keyword level of its own): the
// enclosing list goes on. So it does when a line was held for it, and when a NOTE
// line without an ending ended the nested list outside the terminal.
bool mEnclosingListGoesOn(SubcommandEnd end);

// After a reading that ended kDone under kListJustEnds: whether the line
// limit ended it (the last line read goes on with ";" and is not END).
bool mSubcommandLimitReached();

// After a reading that ended `end`: whether ABORT abandoned it (kAbandoned, the
// input not ended; the giving up of rules 5 and 6 counts as ABORT). The
// families that go on when the input ends inside the list (EDA, the rank tests,
// TABLE, the basic procedures, REGRESS's PREDICT options) give the command up on it.
bool mSubcommandsAborted(SubcommandEnd end);
