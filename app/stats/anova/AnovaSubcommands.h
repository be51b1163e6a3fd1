// What the one-way and two-way commands share in reading their subcommands: the
// error rate of a comparison, the residual graphs (with the scratch columns they
// need) and the column reads of the analysis.
#pragma once
#include <functional>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The rate argument (a number or stored constant) or 0.05; 1 and above is a
// percentage. Accepted between 0.001 and 0.5; otherwise the error line "Error rate
// must be between 0.1% and 50%" and false.
bool mReadErrorRate(bool given, double argument, double& rate);

// The residual graphs of a fit and the columns they need.
struct ResidualGraphs {
  bool histogram = false, normal = false, fits = false, order = false, variables = false;
  std::vector<INT4> variableList;
  INT4 residualColumn = 0;  // the named residual column or a scratch column, 0 = none
  INT4 fitsColumn = 0;
  bool temporaryResiduals = false, temporaryFits = false;

  // A graph subcommand (GHIS, GNOR, GFIT, GORD, GVAR) of a response of `rows` rows:
  // takes the scratch columns it needs. GVAR reads its columns from the line; one of
  // another length reports message 14 at once and GVAR stays unset.
  void request(INT4 which, INT4 rows, WorkArea& WORK);
  // Draws the requested graphs for the response; GNOR prints the note line
  // (the command's own wording) and an empty line in place of its plot when mseZero.
  void draw(INT4 responseColumn, bool mseZero, const char* mseNote, WorkArea& WORK) const;
  // Gives back the scratch columns (fits first).
  void release();
};
constexpr INT4 kGraphHistogram = 1, kGraphNormal = 2, kGraphFits = 3, kGraphOrder = 4, kGraphVariables = 5;

// The internal check of the one-way and two-way commands (module "AOV12").
void mAnovaInternalCheck(const char* location);

// The values of a numeric column (rows 1..n) copied out of the work area.
std::vector<double> mColumnValues(INT4 column);
