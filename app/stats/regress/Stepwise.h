// STEPWISE, stepwise regression: the state that lives across the command's
// dialogue and the routines of its stepping.
//
// The dispatcher runs STEPPARSE and STEPEXEC in turn: the first STEPPARSE reads
// the command line and subcommands, each later one the " More? (Yes, No,
// Subcommand, or Help)" dialogue; each STEPEXEC applies the requests and steps
// page by page, removing the weakest predictor in the model when its F-to-remove
// is small enough, else entering the strongest candidate when its F-to-enter is
// large enough, by one sweep of the cross-products matrix per step. The state is
// a record of the regression's state table, since the options of one round end
// with it.
//
// Matrices are stored row by row, element (i, j) (1-based) at (i - 1) * order +
// j - 1; the page arrays column by column of a page of `pageCapacity` steps.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Predictor status codes.
enum StepStatus : INT4 {
  kStepOut = 0,             // a candidate for entry
  kStepIn = 1,              // in the model, may be removed
  kStepForced = 10,         // in the model for good
  kStepEnterRequest = 2,    // ENTER: entered at the start of the next page
  kStepForceRequest = 11,   // FORCE: entered at the start of the next page, then forced
  kStepRemoveRequest = -1,  // REMOVE: removed at the start of the next page
};

inline constexpr INT4 kStepAlternativeSlots = 10;

struct StepwiseState {
  // The command line and subcommands.
  INT4 predictorCount = 0;     // k
  INT4 variableCount = 0;      // p = k + 1
  std::vector<INT4> variables;  // predictors 1..k, the response at p
  std::vector<double> means;
  std::vector<INT4> status;
  double fEnter = 4.0, fRemove = 4.0;
  INT4 pageCapacity = 7;
  INT4 stepsPerPage = 7;
  INT4 bestAlternatives = 0;
  INT4 hasConstant = 1;
  INT4 interactive = 0;
  INT4 lastPageSteps = 1;
  INT4 totalSteps = 0;
  INT4 inModelCount = 0;  // m
  // The data and the stepping.
  INT4 rowCount = 0;   // N
  INT4 usedCount = 0;  // n
  double totalSS = 0.0;
  std::vector<double> A;  // p x p, swept in full
  std::vector<double> D;  // the diagonal of A before any sweep
  std::vector<double> coefficients, tValues;  // k x pageCapacity
  std::vector<double> mse, rsq, constants;    // pageCapacity
  std::vector<double> alternativeValues;      // 10 x pageCapacity
  std::vector<INT4> alternativePredictors;    // 10 x pageCapacity, 0 for none
  std::vector<INT4> entryOrder;               // predictor numbers, 0 after the last
};

// The state of the running STEPWISE command.
StepwiseState& mStepwiseState();

// STEPWORK: the work arrays; clears the first-call flag.
void STEPWORK(StepwiseState& s);
// STEPSSCP: the corrected cross-products of the used rows and the header.
void STEPSSCP(StepwiseState& s, WorkArea& WORK);
// STEPSWP: sweeps A (order p, kept whole) on pivot j; a second sweep restores it.
void STEPSWP(double* A, INT4 p, INT4 j);
// STEPORD: predictor j joins the entry order unless it is there already.
void STEPORD(INT4 j, std::vector<INT4>& entryOrder);
// STEPREQ: the requests at the start of a page; the columns used (0 or 1).
INT4 STEPREQ(StepwiseState& s);
// STEPREM and STEPENT: a removal, or an entry, in page column c: 0 when done,
// 99 when none is possible.
INT4 STEPREM(StepwiseState& s, INT4 c);
INT4 STEPENT(StepwiseState& s, INT4 c);
// STEPPRT: the page's lastPageSteps columns.
void STEPPRT(StepwiseState& s, WorkArea& WORK);
