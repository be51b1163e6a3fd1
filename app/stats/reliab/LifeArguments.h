// The argument readers that the life-data commands (LTES, LTAB, LREG, PROBIT) share:
// the storage lists, value lists, the confidence level, percents and the censoring
// value of a subcommand line, and their handlers' verdicts.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeTestOptions.h"

// The numbered message a handler recorded (0 when it printed its own error line),
// which SUBCERR reports with the subcommand.
INT4 HeldMessage();
// The variable numbers of the line's arguments.
std::vector<INT4> ArgVariables();
// ARGSTORE: the variables of the line when none is named twice (message 23).
void ARGSTORE(std::vector<INT4>& list);
// ARGVALS: one column's values or the numbers of the line.
bool ARGVALS(std::vector<double>& values, WorkArea& WORK);
// ARGCONF: the level in percent or as a fraction, and its two-sided quantile.
void ARGCONF(LifeTestOptions& s, WorkArea& WORK);
// The same into a level and a quantile of the caller's.
void mLifeConfidence(double& level, double& z, WorkArea& WORK);
// The percents of the line (one column or constants, each in (0, 100)) as
// fractions into out; false after the error line.
bool mLifePercents(std::vector<double>& out, WorkArea& WORK);
void ARGPTIL(LifeTestOptions& s, WorkArea& WORK);
void ARGCVAL(LifeTestOptions& s, WorkArea& WORK);

// The verdicts of the life-data commands' handlers, which read their lists with
// the reader's preset kRegression, its own limit and a keyword level of their own
// (SubcommandHooks::keywordLevel); a keyword that reads a second-level group after
// its line (a list of its own level) answers for the group too.
//
// A handler's verdict on a line it took: kAccepted, or after an error the error
// goes with the subcommand (SUBCERR, the message the handler recorded) and the line
// is refused (kRetype: typed again at the terminal, else the end of the reading).
SubcommandVerdict mLifeLineTaken();
// The same on a line of a command's own list whose handler may have read a group:
// `kept` false when the group gave the command up (kStop, nothing recorded); else
// the list ends or goes on as `endFlag` (the line's ending, or the group's) says.
SubcommandVerdict mLifeKeywordTaken(bool kept, INT4 endFlag);
// After a group's reading: the end flag of the line before it (0 when the
// enclosing list goes on); false when the command is given up in the group.
bool mLifeGroupRead(SubcommandEnd end, INT4& endFlag);
