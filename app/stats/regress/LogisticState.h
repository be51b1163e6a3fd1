// The state of one binary, ordinal or nominal logistic regression command (and of
// the probit command, which runs through the same readers and driver): what the
// reader found on the model line and in the subcommands, and what the driver adds
// for the fit, the tables and the storage. Made by the command's parse routine,
// handed to LOGIEXEC and read by every routine of the logistic engine.
//
// Column, stored-constant and matrix numbers name worksheet variables; 0 means not
// requested. Lists are vectors here rather than work-area arrays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/reliablogistic/ReferenceValues.h"

// One (column, value) pair of REFE.
using LogisticReference = ReferencePair;

// One value given on ORDE.
struct LogisticOrderValue {
  bool isText = false;
  std::string text;
  double value = 0.0;
};

// 0.1 held in single precision, widened: the default significance levels of the
// term selections.
inline constexpr double kLogisticDefaultAlpha = static_cast<double>(0.1f);

struct LogisticRun;

struct LogisticState : CommandOptions {
  // The probit command's fit, which takes the place of the logistic fits once the
  // data are collapsed into rows (probitMode set): its options override this.
  // False when the command ended with an error.
  virtual bool PROBITFIT(LogisticRun& run, WorkArea& WORK);

  // An ABORT, or a subcommand word beyond the list, abandoned the command.
  bool skipExecution = false;

  // The model line.
  INT4 responseForm = 0;  // 0 one response column; 1 ST, 2 SF, 3 FT
  std::vector<INT4> responses;
  std::vector<INT4> responseTextWidths;  // 0 = numeric
  INT4 rowCount = 0;
  std::vector<INT4> modelColumns;
  std::vector<std::string> modelLines;  // the physical lines of the model line, read again at execution

  // Limits of the model line.
  INT4 maxModelColumns = 59;
  INT4 maxFactors = 9;
  INT4 modelReadLimit = 32000;

  // Subcommands common to the three commands.
  INT4 freqGiven = 0;
  INT4 freqColumn = 0;
  std::vector<INT4> factors;  // FACT
  std::vector<LogisticReference> references;
  INT4 showIterations = 0;
  INT4 maxIterations = 20;
  INT4 startColumn = 0;
  double ctolLoglik = 1e-4;
  double ctolParam = 1e-4;
  double tolScreen1 = 1e-18;
  double tolScreen2 = 2e-21;
  INT4 briefLevel = 2;
  INT4 coefColumn = 0;
  INT4 seColumn = 0;
  std::vector<INT4> eproColumns;
  INT4 infoMatrix = 0;
  INT4 loglikConstant = 0;
  std::vector<INT4> noccColumns;
  INT4 ntrialsColumn = 0;
  INT4 lrTests = 0;
  INT4 lrForward = 0;
  INT4 lrBackward = 0;
  INT4 lrStepwise = 0;
  double alphaEnter = kLogisticDefaultAlpha;
  double alphaRemove = kLogisticDefaultAlpha;

  // Subcommands of some of the commands.
  INT4 link = 1;  // 1 logit, 2 normit, 3 gompit
  INT4 presColumn = 0, sresColumn = 0, dresColumn = 0, hiColumn = 0, dchiColumn = 0, ddevColumn = 0,
       dbetaColumn = 0, dsbetaColumn = 0;
  INT4 hlGroups = 10;
  INT4 plotDchiProb = 0, plotDdevProb = 0, plotDsbetaProb = 0, plotDbetaProb = 0, plotDchiLev = 0,
       plotDdevLev = 0, plotDsbetaLev = 0, plotDbetaLev = 0;
  std::vector<LogisticOrderValue> orderValues;  // ORDE values on the line
  INT4 orderColumn = 0;                         // ORDE column
  std::vector<INT4> cumpColumns;

  // What the data check finds: the covariates (the model columns that are not
  // factors), the rows in use (1-based, ascending; kept between commands, as
  // the other arrays of a row each).
  std::vector<INT4> covariates;
  INT4 noCovariates = 0;
  ScratchVector<INT4> usedRows;

  // 1 binary (and probit), 2 ordinal, 3 nominal.
  INT4 commandKind = 0;
  INT4 probitMode = 0;
};

// The defaults every reader sets once the command line is accepted: those of the
// fields above, the session's output level as the BRIEF level and the screening
// tolerances from the linear-model block. The significance levels are left as
// they are: LRFO, LRBA and LRST always set them.
void LOGDEFLT(LogisticState& s);

// ST, SF or FT (form 1, 2, 3): with two response columns the form is kept; with
// one, the two-line error that the form needs two columns ends the command.
void LOGRESPF(LogisticState& s, INT4 form);

// The checks a REFE pair makes for a logistic command before its reference is
// applied; each false one has shown its two error lines and ended the command.
// With ST, SF or FT in force the column must not be a response column.
bool REFRESPF(const LogisticState& s, INT4 column);
// The response column as a reference: refused for the ordinal command (ORDE sets
// its order), accepted by the binary and nominal ones.
bool REFRESPO(INT4 commandKind);
// A text column needs a text value, a numeric column a number.
bool REFVTYPE(INT4 columnTextWidth, bool valueIsText);

// The response order when neither ORDE nor a response reference sets it: positions
// (0-based) into the k listed response values, the first being the event (binary)
// or the reference event (nominal). One response column of the binary or nominal
// command: the listed values in reverse; otherwise the listed order.
std::vector<INT4> RESPORD(INT4 commandKind, INT4 responseForm, INT4 k);

// LOGSUBC: the subcommand at position k (1 to 20) of the keyword tables that every
// logistic command and the probit command share. False when it left an error.
bool LOGSUBC(LogisticState& s, INT4 k, WorkArea& WORK);

// The model line of a logistic-type command (kind 1 binary and probit: one or two
// response columns; 2, 3: one) into s, then the defaults of LOGDEFLT and the
// command kind. False after an error (shown and recorded); `more`: the line ends
// in ";", subcommands follow.
bool LOGLINE(INT4 kind, LogisticState& s, bool& more, WorkArea& WORK);

// The reading of BLOGISTIC (kind 1), OLOGISTIC (2) and NLOGISTIC (3): the model
// line, the defaults and the subcommand lines. Nothing when the command is not
// to run (an error, ABORT).
std::unique_ptr<LogisticState> LOGREAD(INT4 kind, WorkArea& WORK);

// LOGCHECK: the checks of the data before a logistic fit (iterations and starting
// values, the two-column forms, the factors and covariates, the frequencies and
// counts) and the rows in use. False when a check failed: its message has been
// shown and the command ends.
bool LOGCHECK(LogisticState& s, WorkArea& WORK);
