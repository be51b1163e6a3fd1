// The factor-analysis run: the defaults (FACTDEF), the input checks (FACTCHK) and
// the order of the steps (FACTRUN), with the scratch columns the plots borrow.
#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "kernels/LinearModelTolerances.h"
#include "qvxmessages.h"
#include "stats/multivar/steps/FactorOptions.h"
#include "stats/multivar/steps/FactorRotation.h"
#include "stats/multivar/steps/FactorRoutines.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {



// A note or warning and the empty line after it.
void Note(const char* text) {
  mPutLine(text);
  OUTLINE();
}

// Records the message at severe level and hands back false, so that a check can refuse and leave
// in one return statement.
bool Refuse(INT4 message) {
  REPERR(message, sev::kSevere);
  return false;
}

bool RefuseLine(const char* text) {
  mPutError(text);
  return false;
}

// Step 1: the data columns; false after an error.
bool CheckData(FactorOptions& o, FactorWork& w) {
  // The list is rebuilt from empty, one entry per accepted column in the order of the FACT line;
  // FACTSCOR relies on entry j belonging to variable j.
  w.dataIndex.clear();
  for (size_t j = 0; j < o.variables.size(); ++j) {
    const INT4 c = o.variables[j];
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) return Refuse(msg::kNoDataInColumn);
    // The first column fixes n and the others must match it. Since fewer than 2 rows are refused,
    // n is never 1 here, which leaves 1 free to mean input without raw data.
    if (j == 0) {
      w.n = rows;
      if (rows < 2) return Refuse(msg::kNotEnoughData);
    } else if (rows != w.n) {
      return Refuse(msg::kColumnLengthsNotEqual);
    }
    // The position is kept as an index into the work area, not a pointer; FACTSCOR turns it into
    // an address when it reads the data.
    w.dataIndex.push_back(mFGetRCAddress(VT_COL, c, 0) + 1);
    // Only the j columns before this one are searched, otherwise each column would find itself and
    // be refused.
    if (std::find(o.variables.begin(), o.variables.begin() + static_cast<std::ptrdiff_t>(j), c) !=
        o.variables.begin() + static_cast<std::ptrdiff_t>(j))
      return Refuse(msg::kColumnRepeated);
  }
  // At least p + 1 rows are needed: 5 variables with 5 rows are refused, with 6 accepted.
  if (w.n <= w.p) {
    mPutForcedLine("* ERROR * Must have more (nonmissing) observations than variables");
    return Refuse(msg::kUnnumbered);
  }
  return true;
}

// Step 2: the input matrix; false after an error.
bool CheckMatrix(const FactorOptions& o, FactorWork& w) {
  const INT4 rows = mFGetRCRowCt(VT_MAT, o.inputMatrix, 0), cols = mFGetRCColCt(VT_MAT, o.inputMatrix, 0);
  if (rows * cols == 0) return Refuse(msg::kNoDataInMatrix);
  // p is above 0 here only when data columns were named as well; the matrix must then have one
  // column for each of them.
  if (w.p > 0 && cols != w.p) return RefuseLine("Incompatible number of variables");
  w.p = cols;
  if (w.p < 2) return RefuseLine("Need at least two variables");
  if (rows != cols) return Refuse(msg::kMatrixNotSquare);
  // From here on the matrix is the input, even if data columns were checked before. FACTSCOR takes
  // n = 1 as the sign that no scores can be formed.
  w.n = 1;
  return true;
}

// Step 3: the prior communalities; false after an error. Without data or a matrix
// (loadings only) the prior is not used and not checked: there is nothing to
// check its length against.
bool CheckPrior(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  if (w.p == 0) {
    if (o.brief > 0) Note("* NOTE * No PRIOR with only INLOAD input");
    return true;
  }
  if (o.method == 1 && o.brief > 0) Note("* NOTE * No PRIOR with PCA method");
  if (mFGetRCRowCt(VT_COL, o.priorColumn, 0) != w.p) return RefuseLine("Wrong number of values in PRIOR column");
  const double* v = multivar::Column(o.priorColumn, WORK);
  // Accepted values lie above 0 and up to 1 inclusive. Written as a negated range, the test also
  // refuses a NaN, which fails both comparisons.
  for (INT4 i = 0; i < w.p; ++i)
    if (!(v[i] > 0.0 && v[i] <= 1.0)) return RefuseLine("Wrong value in PRIOR column");
  // A copy is held, so the values no longer depend on where the column lies in the work area.
  w.prior.assign(v, v + w.p);
  return true;
}

// Step 4: the input loadings; false after an error.
bool CheckInputLoadings(const FactorOptions& o, FactorWork& w) {
  // The number of INLO columns decides the number of factors and replaces any NFAC value.
  w.m = static_cast<INT4>(o.inputLoadings.size());
  INT4 rows = 0;
  for (size_t k = 0; k < o.inputLoadings.size(); ++k) {
    const INT4 c = o.inputLoadings[k];
    const INT4 r = mFGetRCRowCt(VT_COL, c, 0);
    if (r == 0) return Refuse(msg::kNoDataInColumn);
    if (k == 0) rows = r;
    if (r != rows) return Refuse(msg::kColumnLengthsNotEqual);
  }
  if (rows < 2) return Refuse(msg::kNotEnoughData);
  if (w.p > 0 && rows != w.p) return RefuseLine("Incompatible number of variables");
  for (size_t k = 0; k < o.inputLoadings.size(); ++k) {
    const INT4 c = o.inputLoadings[k];
    // A loadings column may repeat neither an earlier one in its own list nor a data column.
    const auto before = o.inputLoadings.begin() + static_cast<std::ptrdiff_t>(k);
    if (std::find(o.inputLoadings.begin(), before, c) != before ||
        std::find(o.variables.begin(), o.variables.end(), c) != o.variables.end())
      return Refuse(msg::kColumnRepeated);
  }
  // n is still 0 only when neither data nor a matrix was given; setting it to 1 makes
  // mLoadingsOnly true.
  if (w.n == 0) w.n = 1;
  w.p = rows;
  return true;
}

// An empty list passes, as nothing is then to be stored; otherwise one column per factor is
// required.
bool CheckList(const std::vector<INT4>& list, INT4 m, const char* text) {
  if (list.empty() || static_cast<INT4>(list.size()) == m) return true;
  return RefuseLine(text);
}

// Step 4 of the run: the columns the plots read; false after an error.
bool PreparePlotList(bool wanted, std::vector<INT4>& list, bool& scratch, const FactorOptions& o, const FactorWork& w,
                     WorkArea& WORK) {
  if (!wanted) return true;
  // The plots read the first two columns of the list, hence the minimum of 2; they are also passed
  // the data column numbers, hence the need for variables.
  const INT4 count = list.empty() ? w.m : static_cast<INT4>(list.size());
  if (count < 2 || o.variables.empty()) return RefuseLine("Requires 2 or more columns as Factor variables for plots.");
  if (!list.empty()) return true;
  // Gathers the columns this command already uses so that none is taken as scratch. Scratch score
  // columns from the first call are in o.scores by the time the loading columns are chosen.
  std::vector<INT4> named = o.variables;
  for (const std::vector<INT4>* l : {&o.coef, &o.scores, &o.loadings, &o.inputLoadings}) named.insert(named.end(), l->begin(), l->end());
  for (INT4 c : {o.eigenColumn, o.priorColumn}) named.push_back(c);
  // Set before the first column is taken: if a later one cannot be had, FACTRUN still frees those
  // already in the list.
  scratch = true;
  for (INT4 k = 0; k < w.m; ++k) {
    const INT4 c = multivar::TakeScratchColumn(named, WORK);
    if (c < 0) {
      if (!Failed()) REPERR(msg::kInsufficientStorage, sev::kSevere);
      return false;
    }
    // Once in the list, the column is filled by mFactorStore like one the user named, before the
    // plot reads it.
    list.push_back(c);
    named.push_back(c);
  }
  return true;
}

const char* Title(const FactorOptions& o) {
  if (!o.inputLoadings.empty()) return "Factor Analysis with User Supplied Loadings";
  if (o.method == 4)
    return o.matrixType == 1 ? "Maximum Likelihood Factor Analysis of the Correlation Matrix"
                             : "Maximum Likelihood Factor Analysis of the Covariance Matrix";
  return o.matrixType == 1 ? "Principal Component Factor Analysis of the Correlation Matrix"
                           : "Principal Component Factor Analysis of the Covariance Matrix";
}

// Step 11: the tables.
void Tables(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  if (o.brief <= 0) return;
  const bool sorted = o.sortThreshold != -1.0;
  if (o.rotation == 0) {
    FACTLTAB(o, w, 1, WORK);
    if (sorted) FACTLTAB(o, w, 2, WORK);
  } else {
    // With a rotation, brief 1 shows only the rotated loadings; the unrotated table needs brief 2.
    if (o.brief >= 2) FACTLTAB(o, w, 1, WORK);
    FACTLTAB(o, w, 4, WORK);
    if (sorted) FACTLTAB(o, w, 5, WORK);
  }
  if (o.brief >= 2 && !mLoadingsOnly(o, w)) FACTCTAB(o, w, WORK);
}

// Steps 3 to 12; false after an error.
bool Run(FactorOptions& o, FactorWork& w, bool& scoreScratch, bool& loadingScratch, WorkArea& WORK) {
  // The checks come first because they settle p, m and n, which the plot lists and every array
  // size below depend on.
  if (!FACTCHK(o, w, WORK)) return false;
  if (!PreparePlotList(o.scorePlot || o.scree, o.scores, scoreScratch, o, w, WORK)) return false;
  if (!PreparePlotList(o.loadingPlot, o.loadings, loadingScratch, o, w, WORK)) return false;
  const size_t p = static_cast<size_t>(w.p), pm = p * static_cast<size_t>(w.m);
  w.R.assign(p * p, 0.0);
  w.V.assign(p * p, 0.0);
  w.W.assign(p * p, 0.0);
  w.means.assign(p, 0.0);
  w.s.assign(p, 0.0);
  w.d.assign(p, 0.0);
  w.h.assign(p, 0.0);
  w.L.assign(pm, 0.0);
  w.C.assign(pm, 0.0);
  w.order.assign(p, 0);
  if (!mFactorInput(o, w, WORK)) return false;
  PUTTITLE();
  if (o.brief > 0) Note(Title(o));
  bool extracted = true;
  if (!o.inputLoadings.empty())
    extracted = FACTINLD(o, w, WORK);
  else if (o.method == 4)
    extracted = FACTML(o, w);
  else
    extracted = mFactorPrincipal(w);
  if (!extracted || Failed()) return false;
  if (o.rotation != 0) {
    const size_t mm = static_cast<size_t>(w.m) * static_cast<size_t>(w.m);
    w.Lr.assign(pm, 0.0);
    w.vr.assign(static_cast<size_t>(w.m), 0.0);
    w.T.assign(mm, 0.0);
    // The row lengths FACTROT returns go to a local array, so the communalities in w.h are not
    // overwritten.
    std::vector<double> work(mm), rows(p);
    FACTROT(w.L.data(), w.m, w.p, o.rotation, o.gamma, rows.data(), w.T.data(), work.data(), w.Lr.data(), w.vr.data());
  }
  // Must follow the rotation, since the coefficients and the sorted order use the rotated loadings
  // when there are any, and precede the tables and storage that read them.
  FACTCOEF(o, w);
  Tables(o, w, WORK);
  if (Failed()) return false;
  return mFactorStore(o, w, WORK);
}

}  // namespace

void FACTDEF(FactorOptions& o) {
  // Every field but the interpreter's flag and the missing-row count.
  o.variables.clear();
  o.matrixType = 1;
  o.p = o.m = 0;
  o.method = 1;
  o.rotation = 0;
  o.brief = mOutputLine().BriefLevel;
  o.inputMatrix = 0;
  o.coef.clear();
  o.scores.clear();
  o.rotationMatrix = o.residualMatrix = 0;
  o.loadings.clear();
  o.inputLoadings.clear();
  o.iterationLimit = 25;
  o.eigenColumn = o.eigenMatrix = o.priorColumn = 0;
  o.scree = o.scorePlot = o.loadingPlot = false;
  o.gamma = o.sortThreshold = -1.0;
  // Replaces the four tolerances set by the struct's initialisers with those LMTOLS supplies.
  LMTOLS(o.collinear, o.collinearNote, o.constant, o.constantNote);
  o.bound = 0.005;
  o.switchBound = 0.2;
  o.curvatureBound = 0.01;
}

bool FACTCHK(FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  w.p = static_cast<INT4>(o.variables.size());
  w.m = o.m;
  // Zero stands for no input seen yet; each accepted source sets n, and a value still 0 after the
  // checks is refused.
  w.n = 0;
  if (w.p > 0 && !CheckData(o, w)) return false;
  if (o.inputMatrix != 0 && !CheckMatrix(o, w)) return false;
  if (o.priorColumn != 0 && !CheckPrior(o, w, WORK)) return false;
  if (!o.inputLoadings.empty()) {
    if (!CheckInputLoadings(o, w)) return false;
    if (w.p < 2) return RefuseLine("Need at least two variables");
  }
  if (w.n == 0) return RefuseLine("No input data");
  // Without NFAC, principal components keep all p factors, while maximum likelihood has no
  // default.
  if (w.m == 0) {
    if (o.method == 4) return RefuseLine("You must specify NFAC with ML");
    w.m = w.p;
  }
  // With 5 variables, principal components may take 5 factors but maximum likelihood at most 4.
  if (w.m > w.p || (w.m == w.p && o.method == 4)) return RefuseLine("Too many factors");
  if (!CheckList(o.loadings, w.m, "Wrong number of columns on LOADINGS") ||
      !CheckList(o.coef, w.m, "Wrong number of columns on COEFFICIENTS") ||
      !CheckList(o.scores, w.m, "Wrong number of columns on SCORES"))
    return false;
  if (o.method == 1 && o.iterationLimit != 25) Note("* NOTE * No iteration in default PCA");
  if (w.m == 1 && o.rotation != 0) {
    if (o.brief > 0) Note("* WARNING * No rotation with one factor");
    // Changed in the options themselves, so that the tables and storage also use the unrotated
    // loadings; Lr and T stay empty.
    o.rotation = 0;
  }
  // The division drops the remainder: for p = 6 the limit is 2, so 3 factors bring the warning.
  if (o.method == 4 && w.m > (w.p - 1) / 2 && o.brief > 0) Note("* WARNING * Too many factors, solution is not unique");
  o.p = w.p;
  o.m = w.m;
  return true;
}

void FACTRUN(FactorOptions& o, WorkArea& WORK) {
  if (Failed() || o.abandon) return;
  SHOWSESS();
  if (o.brief > 0) OUTLINE();
  o.missingRows = 0;
  bool scoreScratch = false, loadingScratch = false;
  FactorWork w;
  // The result is not needed here: the clean-up below must happen after success and failure alike.
  Run(o, w, scoreScratch, loadingScratch, WORK);
  // The flag, not the list's content, decides, so columns the user named are never freed. Clearing
  // the list keeps freed column numbers out of the caller's options.
  if (scoreScratch) {
    for (INT4 c : o.scores) CAFREECOL(c);
    o.scores.clear();
  }
  if (loadingScratch) {
    for (INT4 c : o.loadings) CAFREECOL(c);
    o.loadings.clear();
  }
}
