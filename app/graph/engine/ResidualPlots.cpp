// Residual plots after a model fit (see ResidualPlots.h).
#include "graph/engine/ResidualPlots.h"

#include <cstring>
#include <iterator>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr size_t kRecordLimit = 1000;

constinit ServiceSlot<ResidualPlotDrawer> g_drawer;

// The name a title shows: the first 8 characters of the column's label (its name,
// or C and its number when unnamed), trailing blanks dropped.
std::string TitleName(INT4 column) {
  std::string name = mGetRCName(VT_COL, column);
  if (name.empty()) {
    name.assign(1, 'C');
    name.append(std::to_string(column));
  }
  if (name.size() > 8) name.resize(8);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

const char* AxisLabel(INT4 residualType) {
  switch (residualType) {
    case 1: return "Residual";
    case 2: return "Standardized Residual";
    case 3: return "Deleted Residual";
    default: return "";
  }
}

void WriteNote(const char* text) {
  OUTTEXT(static_cast<INT4>(std::strlen(text)), text);
  OUTLINE();
  OUTLINE();
}

// True (after the note) when the residuals could not be computed.
bool ResidualsMissing(INT4 residualColumn, WorkArea& WORK) {
  if (!ALLMISSING(residualColumn, WORK)) return false;
  WriteNote("* Note * Could not calculate this type of residual with MSE=0");
  return true;
}

void InternalError(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("QVXPLP  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

ResidualPlotRequest Request(ResidualPlotKind plot, INT4 residualColumn, INT4 responseColumn, INT4 residualType,
                            const char* graphTitle, const char* windowPrefix) {
  ResidualPlotRequest request;
  request.plot = plot;
  request.residualColumn = residualColumn;
  request.responseColumn = responseColumn;
  request.residualType = residualType;
  const std::string response = TitleName(responseColumn);
  request.graphTitle = graphTitle;
  request.subtitle = "(response is " + response + ")";
  request.windowTitle = windowPrefix + response;
  request.residualAxisLabel = AxisLabel(residualType);
  return request;
}

}  // namespace

void ResidualPlotDrawer::draw(const ResidualPlotRequest& request) {
  std::vector<ResidualPlotRequest>& record = mResidualPlotRecord();
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  record.push_back(request);
}

ResidualPlotDrawer& mResidualPlotDrawer() { return g_drawer.get(); }
void mSetResidualPlotDrawer(ResidualPlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<ResidualPlotRequest>& mResidualPlotRecord() {
  static std::vector<ResidualPlotRequest> record;
  return record;
}

MBOOL ALLMISSING(const INT4& column, WorkArea&) {
  INT4 valid = 0, missing = 0, converted = 0;
  mCountColValues(column, MFALSE, valid, missing, converted);
  return valid == 0 ? MTRUE : MFALSE;
}

INT4 IDXTICKINC(const INT4& n) {
  static constexpr INT4 kLimits[] = {10, 20, 50, 100, 200, 500, 1000, 2000};
  static constexpr INT4 kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200};
  for (size_t i = 0; i < std::size(kLimits); ++i)
    if (n <= kLimits[i]) return kSteps[i];
  return 500;
}

void RESHIST(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
             WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("288300");
  mResidualPlotDrawer().draw(Request(ResidualPlotKind::Histogram, residualColumn, responseColumn, residualType,
                                     "Histogram of the Residuals", "Res Hist for "));
}

void RESNORM(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
             WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("318200");
  mResidualPlotDrawer().draw(Request(ResidualPlotKind::NormalPlot, residualColumn, responseColumn, residualType,
                                     "Normal Probability Plot of the Residuals", "Normplot of Res for "));
}

void RESFITS(const INT4& kind, const INT4& residualColumn, const INT4& fitsColumn, const INT4& responseColumn,
             const INT4& residualType, WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("348900");
  ResidualPlotRequest request = Request(ResidualPlotKind::VersusFits, residualColumn, responseColumn, residualType,
                                        "Residuals Versus the Fitted Values", "Res vs Fits for ");
  request.fitsColumn = fitsColumn;
  mResidualPlotDrawer().draw(request);
}

void RESORDER(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
              const INT4& orderColumn, WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("382000");
  ResidualPlotRequest request = Request(ResidualPlotKind::VersusOrder, residualColumn, responseColumn, residualType,
                                        "Residuals Versus the Order of the Data", "Res vs Order for ");
  request.orderColumn = orderColumn;
  mResidualPlotDrawer().draw(request);
}

void RESVAR(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& count,
            const INT4* variables, const INT4& residualType, WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  for (INT4 i = 0; i < count; ++i) {
    const INT4 variable = variables[i];
    if (ALLMISSING(variable, WORK)) {
      WriteNote("* Note * Column contains all missing values");
      continue;
    }
    const std::string name = TitleName(variable);
    ResidualPlotRequest request =
        Request(ResidualPlotKind::VersusVariable, residualColumn, responseColumn, residualType, "", "");
    request.variableColumn = variable;
    request.graphTitle = "Residuals Versus " + name;
    request.windowTitle = "Res From " + TitleName(responseColumn) + " vs " + name;
    // A kind other than 1 adds no items to the window: nothing is drawn.
    if (kind == 1) mResidualPlotDrawer().draw(request);
  }
}
