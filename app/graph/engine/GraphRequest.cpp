// The programmatic graph composition (see GraphRequest.h).
#include "graph/engine/GraphRequest.h"

#include <algorithm>
#include <cmath>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/InterpreterSizes.h"
#include "interp/ParsedCommand.h"
#include "kernels/NormalQuantile.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

GraphComposition& mGraphComposition() {
  static GraphComposition composition;
  return composition;
}

namespace {

constexpr INT4 kRequestBlock = 400;

}  // namespace

void CAOPEN(INT4, WorkArea& WORK) {
  mGraphComposition() = {WRKTOP(WORK), {}};
  if (mErrorState().IERROR > 0) return;
  INT4 h = 0;
  WRKGET(kRequestBlock, kWorkDoubles, h, WORK);
  if (mErrorState().IERROR > 0) return;
  GraphCoreState& core = mGraphCore();
  core.header = h;
  core.itemCount = 0;
  mRequestBuilder().fixedEnd = h + kRequestBlock;
  CARESET();
  mGraphOptions().switches.graphFamily = 2;
}

void CARESET() {
  mGraphCore().panelCount = 0;
  mGraphOptions().panel = 1;
  GRESETOPT();
  graphopt::RegionDefaults& regions = mGraphOptions().regions;
  for (INT4 a = 0; a < 3; ++a) regions.rangeMin[a] = regions.rangeMax[a] = kMissingValue;
}

INT4 CAROOM(INT4 n, WorkArea& WORK) { return n < WRKFRE(WORK) ? 1 : -1; }

INT4 CANEWCOL(INT4 n, WorkArea& WORK) {
  INT4 c = -1;
  CAGETCOL(c, WORK);
  if (c < 0) return 0;
  COLALC(n, c, 0, 1, WORK);
  mGraphComposition().scratch.push_back(c);
  return c;
}

void CAPANEL(INT4& q, INT4 c1, INT4 c2, INT4 d1, INT4 d2, INT4 n, INT4 f1, INT4 f2, WorkArea& WORK) {
  if (mErrorState().IERROR > 0) return;
  constexpr INT4 kTwoVariables = 14;
  INT4 r = 0;
  WRKGET(kTwoVariables, kWorkDoubles, r, WORK);
  if (mErrorState().IERROR > 0) return;
  GraphCoreState& core = mGraphCore();
  const double record[kTwoVariables] = {static_cast<double>(core.panelCount + 1), kTwoVariables, 0, 2,
                                        static_cast<double>(c1), static_cast<double>(f1), 0, static_cast<double>(n),
                                        static_cast<double>(d1), static_cast<double>(c2), static_cast<double>(f2), 0,
                                        static_cast<double>(n), static_cast<double>(d2)};
  for (INT4 i = 0; i < kTwoVariables; ++i) WORK.SetWord(r + i, record[i]);
  if (core.panelCount == 0)
    core.firstPanel = r;
  else
    WORK.SetWord(q + 2, static_cast<double>(r));
  ++core.panelCount;
  q = r;
}

void CAWTITLE(std::string_view text) {
  auto& title = mCommandCycle().CommandWindowTitle;
  title.fill(' ');
  const size_t end = text.substr(0, title.size()).find('<');
  if (end == std::string_view::npos && text.size() < title.size()) {
    mGraphAssert("CAUTL", "173000");
    return;
  }
  std::copy_n(text.begin(), std::min(end, title.size()), title.begin());
}

void CARUNHIST(WorkArea&) {
  char saved[kCommandWordLength];
  GETCMDN(FSTRING{saved, kCommandWordLength}, kCommandWordLength);
  char word[] = "HIST";
  SETCMDN(FSTRING{word, kCommandWordLength}, kCommandWordLength);
  // The graph kind the drawers ask about is the running command's word.
  auto& kind = mParsedCommand().MainCommandWord;
  const auto savedKind = kind;
  std::copy_n(word, kind.size(), kind.begin());
  const INT4 panels = mGraphCore().panelCount;
  for (INT4 k = 1; k <= panels && mErrorState().IERROR == 0; ++k) {
    mGraphOptions().panel = k;
    mGraphLayoutEngine().drawHistogram(k);
  }
  kind = savedKind;
  SETCMDN(FSTRING{saved, kCommandWordLength}, kCommandWordLength);
}

void CACLOSE(WorkArea& WORK) {
  GraphComposition& composition = mGraphComposition();
  for (const INT4 c : composition.scratch) CAFREECOL(c);
  composition.scratch.clear();
  // The request, its blocks and the panel records go with the mark.
  if (composition.mark > 0 && WRKTOP(WORK) > composition.mark) WRKSTP(composition.mark, WORK);
  composition.mark = 0;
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
    if (x[r] < kMissingValue) {
      sum += x[r];
      ++m;
    }
  centre = kMissingValue;
  if (m <= 1) return;
  centre = sum / m;
  double half = 0.0;
  if (kind <= 4) {
    double ss = 0.0;
    for (INT4 r = 0; r < n; ++r)
      if (x[r] < kMissingValue) ss += (x[r] - centre) * (x[r] - centre);
    half = -TQUANT(halfAlpha, m - 1) * std::sqrt(ss / (m - 1)) / std::sqrt(static_cast<double>(m));
  } else {
    double z = 0.0;
    INVNORMAL(halfAlpha, z);
    half = -z * sigma / std::sqrt(static_cast<double>(m));
  }
  lower = centre - half;
  upper = centre + half;
}
