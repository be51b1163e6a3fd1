// The scree, score and loading plots (see MultivariatePlots.h).
#include "graph/engine/MultivariatePlots.h"

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/InternalCheck.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr size_t kRecordLimit = 1000;

constinit ServiceSlot<MultivariatePlotDrawer> g_drawer;

// The column's 8-character label (its name, or C and its number), trailing blanks
// dropped.
std::string Label(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  std::string label(text, 8);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

MultivariatePlotRequest Request(MultivariatePlotRequest::Plot plot, INT4 kind, INT4 first, INT4 last,
                                const char* title, WorkArea& WORK) {
  MultivariatePlotRequest request;
  request.plot = plot;
  request.kind = kind;
  request.firstColumn = first;
  request.lastColumn = last;
  request.graphTitle = std::string(title) + Label(first, WORK) + "-" + Label(last, WORK);
  request.windowTitle = request.graphTitle;
  return request;
}

void Hand(const MultivariatePlotRequest& request) {
  mMultivariatePlotDrawer().draw(request);
  REPERR(msg::kNotImplemented, 2);
}

}  // namespace

void MultivariatePlotDrawer::draw(const MultivariatePlotRequest& request) {
  std::vector<MultivariatePlotRequest>& record = mMultivariatePlotRecord();
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  record.push_back(request);
}

MultivariatePlotDrawer& mMultivariatePlotDrawer() { return g_drawer.get(); }
void mSetMultivariatePlotDrawer(MultivariatePlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<MultivariatePlotRequest>& mMultivariatePlotRecord() {
  static std::vector<MultivariatePlotRequest> record;
  return record;
}

void SCREEPLT(const INT4& kind, const INT4& q, const double* values, const INT4& firstColumn, const INT4& lastColumn,
              WorkArea& WORK) {
  MultivariatePlotRequest r =
      Request(MultivariatePlotRequest::Plot::Scree, kind, firstColumn, lastColumn, "Scree Plot of ", WORK);
  r.x.assign(values, values + q);
  r.xLabel = kind == 1 ? "Component Number" : "Factor Number";
  r.yLabel = "Eigenvalue";
  Hand(r);
}

void SCOREPLT(const INT4& kind, const INT4& n, const double* x, const double* y, const INT4& firstColumn,
              const INT4& lastColumn, WorkArea& WORK) {
  MultivariatePlotRequest r =
      Request(MultivariatePlotRequest::Plot::Score, kind, firstColumn, lastColumn, "Score Plot of ", WORK);
  r.x.assign(x, x + n);
  r.y.assign(y, y + n);
  r.xLabel = kind == 1 ? "First Component" : "First Factor";
  r.yLabel = kind == 1 ? "Second Component" : "Second Factor";
  Hand(r);
}

void LOADPLT(const INT4& kind, const INT4& p, const double* first, const double* second, const INT4* variables,
             const INT4& firstColumn, const INT4& lastColumn, WorkArea& WORK) {
  if (kind != 2) {
    OUTASSERT(FSTRING{const_cast<char*>("QVXPLT  "), 8}, 8, FSTRING{const_cast<char*>("324000"), 6}, 6);
    return;
  }
  MultivariatePlotRequest r =
      Request(MultivariatePlotRequest::Plot::Loading, kind, firstColumn, lastColumn, "Loading Plot of ", WORK);
  r.windowTitle = "Load Plot of " + r.graphTitle.substr(16);
  r.x.assign(first, first + p);
  r.y.assign(second, second + p);
  r.variables.assign(variables, variables + p);
  r.xLabel = "First   Factor";
  r.yLabel = "Second   Factor";
  Hand(r);
}
