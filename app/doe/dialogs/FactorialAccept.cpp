#include "doe/dialogs/FactorialAccept.h"

#include <cstdio>

#include "doe/design/DesignRuns.h"
#include "resources/ProgramStrings.h"

DOEEntryResult mDOEFactorialAcceptCheck(DOEDesign& d, UINT4 kind, UINT2 factors) {
  if (!d.bDesignValid || d.u4DesignKind != kind || d.u2Factors != factors)
    return {false, mProgramString(IDS_DOE_SPECIFY_DESIGN)};
  // The total is counted wide and checked before it is narrowed to 16 bits: a
  // general full factorial has no 1000-run limit but must still fit the record.
  const INT4 total = mDOETotalRuns(d);
  const INT4 most = kind == kDOEGeneralFactorial ? kDOEMostStoredRuns : kDOEMostFactorialRuns;
  if (total > most) {
    char message[512];
    std::snprintf(message, sizeof message, mProgramString(IDS_DOE_TOO_MANY_RUNS), static_cast<int>(total), static_cast<int>(most));
    return {false, message};
  }
  d.u2TotalRuns = static_cast<UINT2>(total);
  return {};
}
