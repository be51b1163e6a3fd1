// The argument readers that the life-data commands (LTES, LTAB, LREG) share: the
// storage lists, value lists, the confidence level, percents and the censoring
// value of a subcommand line, and the reader of a second-level subcommand group.
#pragma once
#include <functional>
#include <vector>

#include "compute/WorkArea.h"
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

using GroupHandler = std::function<void(INT4 code)>;

// Reads the subcommands of a second-level group until the list ends or a keyword
// of the outer table comes (held for the outer loop). False when the command is
// abandoned.
bool ReadGroup(const char* keywords, const INT4* patterns, INT4 count, const GroupHandler& handle, INT4& endFlag,
               WorkArea& WORK);

// A handler of keyword k (1-based in the command's table): false when the
// command is abandoned inside a group.
using KeywordHandler = std::function<bool(INT4 k, INT4& endFlag)>;

// The main subcommand loop of a life-data command: the keyword table stored,
// at most 30000 subcommands (then message 24), HELP shown, each keyword handed
// to `handle`, a handler's error reported by SUBCERR (typed again from the
// keyboard, else the end); ABORT or an unknown code abandons the command. True
// when the command is to run.
bool mLifeSubcommands(const char* keywords, const INT4* patterns, INT4 count, const KeywordHandler& handle,
                      WorkArea& WORK);
