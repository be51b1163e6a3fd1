// LVAL: the letter values of a column (the median, the fourths, the eighths and so
// on to the extremes) with their depths, midsummaries and spreads, printed and on
// request stored.
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMostValues = 24576;  // the largest n whose letter values fit in 15 levels
constexpr INT4 kLevels = 15;
constexpr INT4 kNarrowestGrid = 64;
constexpr char kLetters[] = "MHEDCBAZYXWVUT";

double Lower(const double* LU, INT4 j) { return LU[j - 1]; }
double Upper(const double* LU, INT4 j) { return LU[kLevels + j - 1]; }

void LVALPRNT(INT4 K, const double* DEPTH, const double* LU, INT4 n) {
  if (K < 3 || K > kLevels) return mEdaCheck("231200");
  mPutLine("     Depth       Lower        Upper           Mid        Spread");
  OUTSKIP(1);
  mPutText("N=");
  OUTINT(n, 5);
  OUTLINE();
  mPutText(" M ");
  OUTREAL(DEPTH[0], 7, 1);
  OUTSKIP(8);
  OUTREAL(Lower(LU, 1), 10, 3);
  OUTSKIP(13);
  OUTREAL(Lower(LU, 1), 10, 3);
  OUTLINE();
  const auto values = [LU](INT4 j) {
    OUTSKIP(3);
    OUTREAL(Lower(LU, j), 10, 3);
    OUTSKIP(3);
    OUTREAL(Upper(LU, j), 10, 3);
    OUTSKIP(5);
    OUTREAL((Lower(LU, j) + Upper(LU, j)) / 2.0, 10, 3);
    OUTSKIP(3);
    OUTREAL(Upper(LU, j) - Lower(LU, j), 10, 3);
    OUTLINE();
  };
  for (INT4 j = 2; j < K; ++j) {
    OUTSKIP(1);
    OUTCHAR(kLetters[j - 1]);
    OUTSKIP(1);
    OUTREAL(DEPTH[j - 1], 7, 1);
    values(j);
  }
  OUTSKIP(7);
  OUTCHAR('1');
  OUTSKIP(2);
  values(K);
  OUTLINE();
}

void LVALSTOR(const double* LU, INT4 K, const INT4* stored, INT4 count, WorkArea& WORK) {
  if (count >= 1) {
    COLALC(2 * K - 1, stored[0], 0, 0, WORK);
    if (mErrorCount() > 0) return;
    double* v = mGetRCValuePtr(VT_COL, stored[0]);
    for (INT4 j = K; j >= 1; --j) *v++ = Lower(LU, j);
    for (INT4 j = 2; j <= K; ++j) *v++ = Upper(LU, j);
  }
  if (count >= 2) {
    COLALC(K, stored[1], 0, 0, WORK);
    if (mErrorCount() > 0) return;
    double* v = mGetRCValuePtr(VT_COL, stored[1]);
    for (INT4 j = 1; j <= K; ++j) v[j - 1] = (Lower(LU, j) + Upper(LU, j)) / 2.0;
  }
  if (count >= 3) {
    COLALC(K, stored[2], 0, 0, WORK);
    if (mErrorCount() > 0) return;
    double* v = mGetRCValuePtr(VT_COL, stored[2]);
    for (INT4 j = 1; j <= K; ++j) v[j - 1] = Upper(LU, j) - Lower(LU, j);
  }
}

}  // namespace

INT4 LVALCOMP(const double* X, const INT4& N, double* DEPTH, double* LU, double* S) {
  std::copy(X, X + N, S);
  mEdaSort(S, N);
  const auto s = [S](INT4 i) { return S[i - 1]; };  // S(i), from 1
  DEPTH[0] = (N + 1) / 2.0;
  const INT4 h = N / 2 + 1;
  LU[0] = LU[kLevels] = (s(N - h + 1) + s(h)) / 2.0;
  INT4 m = N;
  INT4 j = 1;
  do {
    ++j;
    m = (m + 1) / 2;
    const INT4 q = m / 2;
    DEPTH[j - 1] = (m + 1) / 2.0;
    LU[j - 1] = (s(m - q) + s(q + 1)) / 2.0;
    LU[kLevels + j - 1] = (s(N - m + q + 1) + s(N - q)) / 2.0;
  } while (DEPTH[j - 1] > 2.0 && j < kLevels - 1);
  const INT4 K = j + 1;
  DEPTH[K - 1] = 1.0;
  LU[K - 1] = s(1);
  LU[kLevels + K - 1] = s(N);
  return K;
}

void LVALSCMD(WorkArea& WORK) {
  mEdaGrid(2, std::max(mOutputLine().OutputWidth, kNarrowestGrid));
  const INT4 args = mArgCount();
  if (args < 2) mErrorState().ERMODE = 3;
  if (args == 0 || args > 4) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  for (INT4 i = 1; i <= args; ++i)
    if (mArgKind(i) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
  if (mErrorCount() > 0) return;
  INT4 stored[3] = {0, 0, 0};
  for (INT4 i = 2; i <= args; ++i) stored[i - 2] = mArgRef(i);
  // The data are copied before anything is stored, so a storage column may be the
  // data column.
  const std::vector<double> x = mEdaColumn(mArgRef(1));
  if (mEdaAnyMissing(x)) {
    mPutLine(" * Preliminary version of letter values");
    mPutLine("   Missing data not allowed");
    return REPERR(msg::kImpossible, sev::kSevere);
  }
  const INT4 n = static_cast<INT4>(x.size());
  if (n == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (n <= 3) return REPERR(msg::kNotEnoughData, sev::kSevere);
  if (n > kMostValues) return REPERR(msg::kImpossible, sev::kSevere);
  std::vector<double> sorted(x.size());
  double depth[kLevels] = {};
  double lu[2 * kLevels] = {};
  SHOWSESS();
  PUTTITLE();
  const INT4 K = LVALCOMP(x.data(), n, depth, lu, sorted.data());
  LVALPRNT(K, depth, lu, n);
  if (mErrorCount() > 0) return;
  LVALSTOR(lu, K, stored, args - 1, WORK);
}
