// The REGRESS state (see RegressState.h).
#include "stats/regress/RegressState.h"

// Gathers the column numbers of the nine fit storage fields, then six for each prediction line, in
// that fixed order, keeping 0 for those not requested.
std::vector<INT4> mRegressStorageColumns(const RegressState& s) {
  std::vector<INT4> columns = {s.fitsColumn, s.sresColumn, s.resiColumn, s.tresColumn, s.hiColumn,
                               s.cookColumn, s.dfitColumn, s.coefColumn, s.secoColumn};
  for (const RegressPrediction& p : s.predictions) {
    for (INT4 c : {p.climLow, p.climHigh, p.plimLow, p.plimHigh, p.pfitColumn, p.psdfColumn}) columns.push_back(c);
  }
  return columns;
}
