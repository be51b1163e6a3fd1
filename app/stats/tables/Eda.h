// The exploratory-analysis module EDA: median polish (MPOL), resistant line (RLIN),
// resistant smoothing (RSMO), letter values (LVAL), condensed plot (CPLO), coded
// table (CTAB) and suspended rootogram (ROOT). This header holds what the module's
// commands share: the median of sorted values, the paired sort, the handlers' verdicts,
// the module's internal check and the character-graph helpers they reach through
// EdaCharGraphs.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/CommandProtocol.h"
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"

// The commands' routines (the dispatcher runs the parse routine, then the
// execution routine; LVAL has one routine).
std::unique_ptr<CommandOptions> MPOLPARSE(WorkArea& WORK);
void MPOLEXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> RLINEPARSE(WorkArea& WORK);
void RLINEEXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> RSMOPARSE(WorkArea& WORK);
void RSMOEXEC(WorkArea& WORK, CommandOptions& options);
void LVALSCMD(WorkArea& WORK);
std::unique_ptr<CommandOptions> CPLOTPARSE(WorkArea& WORK);
void CPLOTEXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> CTABPARSE(WorkArea& WORK);
void CTABEXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> ROOTPARSE(WorkArea& WORK);
void ROOTEXEC(WorkArea& WORK, CommandOptions& options);


// The median of X(1..K), already in ascending order: (X(K - K/2) + X(K/2 + 1)) / 2.
double SMEDIAN(const double* X, const INT4& K);

// Sorts X(1..N) ascending, applying the same moves to Y(1..N); equal X keep their
// order. N < 1 is the internal check EDA 165800.
void SORT2(double* X, double* Y, const INT4& N);

// Sorts x(1..n) ascending: the same order as SORTD's straight insertion (equal
// values are indistinguishable), in n log n.
void mEdaSort(double* x, INT4 n);

// The internal check of the module EDA at the six-digit location.
void mEdaCheck(const char* location);

// The values of column c (its row count n), copied: a storage column that is also
// an input then still gives the result of the input's values.
std::vector<double> mEdaColumn(INT4 c);
// 1 when the values hold the missing value.
bool mEdaAnyMissing(const std::vector<double>& x);

// The module's commands read their subcommand lines, when the command line ends
// in ";", with the reader's preset kTables and its own limit (10000 lines, then the
// list just ends); ABORT abandons the command (mSubcommandsAborted), the end of the
// input only ends the list.
//
// A handler's verdict on a line it took: kAccepted, or kStop when an error is
// left on the list's last line (the command fails, even typed at the terminal).
SubcommandVerdict mEdaLineTaken();

// The command line of a command whose arguments are columns: fewest to most of
// them. A count outside the range records message 4, an argument that is not a
// column message 11, with the severity; either sets `abandon` (the dispatcher then
// drops the subcommand lines that follow). false after a failure.
bool mEdaColumnArguments(INT4 fewest, INT4 most, INT4 severity, INT4& abandon);

// The character graphs' shared helpers, which lie beside this module and use it
// (the sign interval of the median): the program installs them here at start-up.
// The default object, for a program without the character graphs, records message
// 24 ("Completion of computation impossible.", severity 4).
class EdaCharGraphs {
 public:
  virtual ~EdaCharGraphs() = default;
  // Prepares a character grid of `width` columns from column `start`: width is cut
  // to 130 and the output line's columns are set (OGRIDW).
  virtual void gridWidth(INT4 start, INT4& width);
  // Sorts X(1..N) and gives its median, hinges, adjacent values and step
  // 1.5 x (upper - lower hinge) (OBOXSTAT).
  virtual void boxStatistics(double* X, INT4 N, double& median, double& lowerHinge, double& upperHinge,
                             double& lowerAdjacent, double& upperAdjacent, double& step);
};
EdaCharGraphs& mEdaCharGraphs();
void mSetEdaCharGraphs(EdaCharGraphs* graphs);  // nullptr restores the default

// Prepares the output line for a command's grid of `width` columns (at most 130)
// from column `start`.
void mEdaGrid(INT4 start, INT4 width);
