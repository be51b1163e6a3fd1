// The response-surface units marks' slot (see SurfaceUnitsMarks.h).
#include "doe/design/SurfaceUnitsMarks.h"

#include "compute/ColumnStorage.h"
#include "doe/design/DesignState.h"
#include "doe/design/UnitsConversion.h"
#include "compute/VariableAccess.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {
constinit ServiceSlot<SurfaceUnitsMarks> g_marks;
}  // namespace

SurfaceUnitsMarks& mSurfaceUnitsMarks() { return g_marks.get(); }
void mSetSurfaceUnitsMarks(SurfaceUnitsMarks* marks) { g_marks.install(marks); }

namespace {

// Converts the current design's columns to the units and records them in the
// record (and the worksheet's holder); 0 when the conversion is refused.
INT4 ConvertTo(UINT4 units) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 0;
  if (!mDOEConvertUnits(worksheet->designHolder, units, false)) return 0;
  mDOECurrentDesign().u4Units = units;
  mDOEStoreCurrent(*worksheet);
  return 1;
}

}  // namespace

INT4 SurfaceUnitsMarks::beforeFit() {
  const DOEMarks& marks = mDOELiveMarks();
  if (!marks.rsFit && !marks.contour && !marks.surface) return 1;
  DOEAnalysisSettings& analysis = mDOECurrentAnalysis();
  analysis.u4DisplayUnitsSel = mDOECurrentDesign().u4Units;
  const UINT4 units = marks.rsFit ? (analysis.bCodedUnits ? kDOECoded : kDOEUncoded) : marks.contour ? marks.contourUnits : marks.surfaceUnits;
  return ConvertTo(units);
}

INT4 SurfaceUnitsMarks::afterFit() {
  DOEMarks& marks = mDOELiveMarks();
  if (!marks.rsFit || marks.contour || marks.surface) return 1;
  marks.rsFit = false;
  return ConvertTo(mDOECurrentAnalysis().u4DisplayUnitsSel);
}

INT4 SurfaceUnitsMarks::afterPlot() {
  DOEMarks& marks = mDOELiveMarks();
  if (!marks.contour && !marks.surface) return 1;
  // The plot's fit converted the columns; they go back to the remembered units
  // and the fitted quadratic's temporary column is erased.
  if (ConvertTo(mDOECurrentAnalysis().u4DisplayUnitsSel) == 0) return 0;
  if (marks.plotColumn > 0 && mRCExists(VT_COL, marks.plotColumn)) mEraseVariable(VT_COL, marks.plotColumn);
  if (marks.contour)
    marks.contour = false;
  else
    marks.surface = false;
  marks.rsFit = false;
  // A contour and a surface plot queued together share the temporary column: the
  // surface plot's fit stores its quadratic there again, and its end erases it.
  if (!marks.contour && !marks.surface) marks.plotColumn = 0;
  return 1;
}

INT4 SurfaceUnitsMarks::coefficientUnits() {
  if (!mDOELiveMarks().rsFit) return 0;
  return mDOECurrentAnalysis().bCodedUnits ? 2 : 1;
}
