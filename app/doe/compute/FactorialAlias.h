// The confounding check of the factorial analysis after its cube-point pass
// (FactorialRows.h): terms totally confounded with the mean, with a block column or
// with an earlier term are moved to the end of the factor and listed under "Alias
// Information for Terms in the Model."; a factor confounded with blocks or two
// factors confounded with each other refuse the analysis; partial confounding is
// reported back as a non-orthogonal design.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "doe/compute/FactorialRows.h"
#include "qvxtypes.h"

struct AliasCheck {
  // In: the layout of the factor's columns as the rows built them.
  INT4 blocks = 0;       // b, 0 or 1 for none
  INT4 covariates = 0;
  bool fitc = false;
  std::vector<bool> mainEffect;   // per term of the term table
  std::vector<std::string> names; // per term: its factors' names joined by "*"
  std::vector<std::string> covariateNames;
  INT4 cubeRuns = 0;              // M, the runs of the cube-point pass
  double tol = 0.0;                // TOLER1; the screening also takes TOLFIX1, TOLER2, TOLFIX2
  double tolFix1 = 0.0, tol2 = 0.0, tolFix2 = 0.0;
  bool noRemoval = false;
  INT4 outputWidth = 79;
  std::function<void(std::string_view)> print;  // one output line
  // Out.
  INT4 columns = 0;      // model columns left
  INT4 examined = 0;     // columns under examination left
  bool nonOrthogonal = false;
  bool error = false;
  // Per model column in the order constant, blocks, terms, covariates, centre
  // column: 0 kept, 1 confounded with the mean, 2 to b with that block column,
  // else the (1-based) column it is confounded with.
  // -1 not estimable (screened out), -2 screened out by an earlier screening.
  std::vector<INT4> termStatus;
  std::vector<INT4> at;  // per place of the factor, the status entry (1-based) of its column
};

void ALIASCHK(AliasCheck& a, FactorialFit& fit);

// After ALIASCHK, when the design is not orthogonal, has covariates or centre
// points: adds the centre points (FITCENTER), checks the covariates, screens the
// columns for estimability (TERMSCRN) and lists or refuses what cannot be
// estimated. runsUsed: the runs not left out.
void ESTCHECK(AliasCheck& a, FactorialFit& fit, const FactorialRuns& runs, INT4 units, INT4 centrePoints,
              INT4 runsUsed);
// Screens the columns 2 to `last` in turn against those before them; a failing
// interaction (or block) column is moved to the end with status -1, a failing
// factor, covariate or centre-point column refuses the analysis.
void TERMSCRN(AliasCheck& a, FactorialFit& fit, INT4 last);
