// The programmatic graph request, recorded until the layout engine draws it (see
// GraphRequest.h).
#include "graph/engine/GraphRequest.h"

#include <cmath>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/options/GraphOptionState.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "stats/basic/kernels/NormalQuantile.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr size_t kRecordLimit = 100000;
std::vector<GraphRequestItem> g_record;
std::vector<INT4> g_scratch;  // the scratch columns of the open request
GraphOptionState g_options{GETMISS(), GETMISS(), GETMISS(), GETMISS()};

void Record(std::string_view call, std::vector<double> values = {}, std::string_view text = {}) {
  if (g_record.size() >= kRecordLimit) return;
  g_record.push_back({std::string(call), std::move(values), std::string(text)});
}

}  // namespace

GraphOptionState& mGraphOptionState() { return g_options; }
const std::vector<GraphRequestItem>& mGraphRequestRecord() { return g_record; }
void mClearGraphRequestRecord() { g_record.clear(); }

void CAOPEN(INT4 scratchSlots) {
  g_scratch.clear();
  Record("CAOPEN", {static_cast<double>(scratchSlots)});
}
void CASTART() { Record("CASTART"); }
void CAREGION(INT4 code, double xMin, double xMax, double yMin, double yMax) {
  Record("CAREGION", {static_cast<double>(code), xMin, xMax, yMin, yMax});
}
void CATITLE(std::string_view text) { Record("CATITLE", {34}, text); }
void CAITEM26(INT4 axis, double a, double b) { Record("CAITEM26", {static_cast<double>(axis), a, b}); }
void CAITEM28(INT4 a, INT4 b, INT4 c) {
  Record("CAITEM28", {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)});
}
void CABAR(INT4 a, INT4 b) { Record("CABAR", {static_cast<double>(a), static_cast<double>(b)}); }
void CAITEMXY(INT4 code, INT4 n, const double* x, const double* y) {
  std::vector<double> values = {static_cast<double>(code), static_cast<double>(n)};
  for (INT4 i = 0; i < n; ++i) {
    values.push_back(x[i]);
    values.push_back(y[i]);
  }
  Record("CAITEMXY", std::move(values));
}
void CATEXT(double x, double y, std::string_view text) { Record("CATEXT", {x, y}, text.substr(0, 8)); }
void CAITEM91(INT4 k1, INT4 k2, INT4 place) {
  Record("CAITEM91", {static_cast<double>(k1), static_cast<double>(k2), static_cast<double>(place)});
}
void CAPANEL(INT4 column) { Record("CAPANEL", {static_cast<double>(column)}); }
void CAOPTARR(INT4 code, double value) { Record("CAOPTARR", {static_cast<double>(code), value}); }
void CAOPTVAL(INT4 code, double a, double b) { Record("CAOPTVAL", {static_cast<double>(code), a, b}); }
void CAOPT281(double a, double b) { Record("CAOPT281", {281, a, b}); }
void CAOPT1075(INT4 a, INT4 b) { Record("CAOPT1075", {1075, static_cast<double>(a), static_cast<double>(b)}); }
void CALABEL(std::string_view text) { Record("CALABEL", {107}, text); }
void CAWTITLE(std::string_view text) { Record("CAWTITLE", {}, text); }

void CARESET() {
  const double miss = GETMISS();
  g_options = GraphOptionState{miss, miss, miss, miss};
  Record("CARESET");
}

INT4 CAROOM(INT4 n, WorkArea& WORK) { return WRKFRE(WORK) >= n ? 1 : -1; }

INT4 CANEWCOL(INT4 n, WorkArea& WORK) {
  INT4 c = -1;
  CAGETCOL(c, WORK);
  if (c < 0) return 0;
  COLALC(n, c, 0, 1, WORK);
  g_scratch.push_back(c);
  Record("CANEWCOL", {static_cast<double>(n), static_cast<double>(c)});
  return c;
}

void CARUNHIST() {
  Record("CARUNHIST", {g_options.xMin, g_options.xMax, g_options.yMin, g_options.yMax});
}

void CACLOSE() {
  for (const INT4 c : g_scratch) CAFREECOL(c);
  g_scratch.clear();
  Record("CACLOSE");
}

void GRSTHIST() {
  Record("GRSTHIST");
  graphopt::ResetHistogramOptions();
}

void GHISTINT(INT4 column, INT4& k, std::vector<double>& positions, WorkArea&) {
  mGraphLayoutEngine().histogramIntervals(column, k, positions);
}

void MEANCI(INT4 kind, INT4 column, double halfAlpha, double sigma, double& centre, double& lower, double& upper,
            WorkArea&) {
  const INT4 n = mGetRCRowCt(VT_COL, column);
  const double* x = mGetRCValuePtr(VT_COL, column);
  double sum = 0.0;
  INT4 m = 0;
  for (INT4 r = 0; r < n; ++r)
    if (x[r] < GETMISS()) {
      sum += x[r];
      ++m;
    }
  centre = GETMISS();
  if (m <= 1) return;
  centre = sum / m;
  double half = 0.0;
  if (kind <= 4) {
    double ss = 0.0;
    for (INT4 r = 0; r < n; ++r)
      if (x[r] < GETMISS()) ss += (x[r] - centre) * (x[r] - centre);
    half = -TQUANT(halfAlpha, m - 1) * std::sqrt(ss / (m - 1)) / std::sqrt(static_cast<double>(m));
  } else {
    double z = 0.0;
    INVNORMAL(halfAlpha, z);
    half = -z * sigma / std::sqrt(static_cast<double>(m));
  }
  lower = centre - half;
  upper = centre + half;
}
