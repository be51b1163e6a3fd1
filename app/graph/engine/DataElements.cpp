// The data elements' interface and its default (see DataElements.h).
#include "graph/engine/DataElements.h"

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/VariableAccess.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {
// Holds the replaceable data-element service and the worksheet-based grouping behind its default.
// Grouping runs in two steps: mWorksheetGroupData describes the columns, then mElementGroupIndex
// turns such a description into tables for GRPMAK. An installed element set can supply its own
// description to the second step.
constinit ServiceSlot<GraphDataElements> g_elements;
}  // namespace

GraphDataElements& mGraphDataElements() { return g_elements.get(); }
void mSetGraphDataElements(GraphDataElements* elements) { g_elements.install(elements); }

void GraphDataElements::read(INT4, INT4, INT4& errflag, INT4& endflag, WorkArea&) {
  SUBCERR(msg::kNotImplemented, errflag, endflag);
}

void GraphDataElements::drawBoxplot(INT4, WorkArea&) { REPERR(msg::kNotImplemented, sev::kSevere); }
void GraphDataElements::drawChart(INT4, WorkArea&) { REPERR(msg::kNotImplemented, sev::kSevere); }

void GraphDataElements::groupData(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK) {
  mWorksheetGroupData(c, columnList, out, WORK);
}

void mWorksheetGroupData(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK) {
  out = ElementGroupData{};
  for (INT4 j = 1; j <= c; ++j) {
    const INT4 column = WORK.Int(columnList + j);
    // Place 0 marks a worksheet column, whose address is looked up only when the index is built.
    out.variables.push_back({0, column, mFGetRCRowCt(VT_COL, column, 0), mFGetRCTextWidth(VT_COL, column, 0)});
  }
}

bool mElementGroupIndex(const ElementGroupData& data, INT4* points, INT4 n, INT4 rows, INT4& cells, INT4& index,
                        WorkArea& WORK) {
  const INT4 c = static_cast<INT4>(data.variables.size());
  // The per-variable tables of GRPMAK, entry j at table + j.
  INT4 address = 0, number = 0, rowCount = 0, width = 0;
  for (INT4* table : {&address, &number, &rowCount, &width}) {
    WRKGET(c + 1, kWorkIntegers, *table, WORK);
    // Checked after each request, so nothing is written unless all four tables were obtained.
    if (Failed()) return false;
  }
  for (INT4 j = 1; j <= c; ++j) {
    const ElementGroupVariable& v = data.variables[static_cast<size_t>(j - 1)];
    // A variable with place 200 passes address 200 and number 0; one with place 0 and column 5
    // passes that column's address and number 5.
    const bool own = v.place != 0;
    WORK.SetInt(address + j, own ? v.place : mFGetRCAddress(VT_COL, v.column, 0));
    WORK.SetInt(number + j, own ? 0 : v.column);
    // The first variable takes the caller's point count instead of its own.
    WORK.SetInt(rowCount + j, j == 1 ? rows : v.count);
    WORK.SetInt(width + j, v.width);
  }
  INT4 lists = 0;
  GRPMAK(points, n, address, number, rowCount, c, 0, width, 1, cells, index, lists, WORK, WORK);
  return !Failed();
}
