// The printed tables of RSRegress that are its own: the note of removed terms, the
// lines with which the screening stops a fit, and the coefficient table (see
// SurfaceRegress.h). The S line, the analysis of variance and the unusual
// observations are the printers it shares with the mixture regression
// (DoeRegressionServices.h).
#include <algorithm>
#include <cstdio>
#include <string>

#include "compute/ErrorRecorder.h"
#include "doe/compute/DoeRegressionServices.h"
#include "doe/compute/SurfaceRegress.h"
#include "doe/design/SurfaceUnitsMarks.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

// Prints what RSRegress says about a fit that is already computed, which the code reads and never
// changes. Status is held per model column, counted from 1: the constant, the block columns, then
// the terms; ColumnLabel turns such a number into its printed label. Coefficients and standard
// errors are held only for columns that were not removed, so the coefficient table steps two
// counters. It takes its tab from the term width, measured before the heading is written.
size_t U(INT4 i) { return static_cast<size_t>(i); }

// The label of a model column: "Constant", "Block" (and its number with more
// than two blocks), or the term's factor labels joined by "*".
std::string ColumnLabel(const RsreOptions& s, const SurfaceFitData& d, INT4 c, WorkArea& WORK) {
  if (c == 1) return "Constant";
  if (c <= d.B) {
    if (d.B == 2) return "Block";
    char text[16];
    // The field width keeps one blank before the number: column 10 gives "Block 9" and column 11
    // gives "Block 10".
    std::snprintf(text, sizeof text, "Block%*d", c <= 10 ? 2 : 3, c - 1);
    return text;
  }
  // Terms follow the constant and the B - 1 block columns; max still counts the constant when B is
  // 0. With B = 3, column 4 is term 0; with B = 0, column 2 is.
  const size_t t = U(c - std::max(1, d.B) - 1);
  std::string label = DOELABEL(s.model.first[t], WORK);
  if (s.model.second[t] != 0) {
    label += '*';
    label += DOELABEL(s.model.second[t], WORK);
  }
  return label;
}

}  // namespace

// The heading is written before any status is looked at, so call this only for a fit with a
// removed column.
void RSDROPNOTE(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, WorkArea& WORK) {
  OUTLINE();
  mPutText("The following terms cannot be estimated and were removed:");
  OUTLINE();
  for (INT4 c = 1; c <= fit.p; ++c) {
    if (fit.status[U(c - 1)] != kRsRemoved) continue;
    mPutText(ColumnLabel(s, d, c, WORK));
    OUTLINE();
  }
}

void mSurfaceScreenStop(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, WorkArea& WORK) {
  const INT4 lead = std::max(1, d.B);
  std::string text;
  if (fit.stopColumn <= lead) {
    text = fit.stopPhase == 3   ? "Blocking variable is highly correlated with other terms"
           : fit.stopPhase == 2 ? "Blocking variable is (essentially) constant"
                                : "Blocking variable has all values = 0";
  } else {
    // The label is padded or cut to exactly 8 characters, and only the term's first factor is
    // named.
    std::string label = DOELABEL(s.model.first[U(fit.stopColumn - lead - 1)], WORK);
    label.resize(8, ' ');
    text = "Factor " + label + (fit.stopPhase == 3 ? " is highly correlated with other terms" : " is (essentially) constant");
  }
  mPutError(text);
  mPutText("          No calculations were done");
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
}

INT4 mSurfaceTermWidth(const RsreOptions& s, WorkArea& WORK) {
  INT4 L = 0;
  for (INT4 f : s.model.factors) L = std::max(L, static_cast<INT4>(DOELABEL(f, WORK).size()));
  const bool crosses = std::any_of(s.model.second.begin(), s.model.second.end(), [](INT4 c) { return c != 0; });
  // A cross is two labels and a "*", so twice the longest label plus one bounds every term: 5
  // gives 11, returned as 12.
  if (crosses) L = 2 * L + 1;
  return L > 8 ? L + 1 : 9;
}

void RSCOEFPR(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, size_t m, WorkArea& WORK) {
  const INT4 dfe = fit.residualDf;
  OUTPAGE(fit.pe + 4);
  OUTLINE();
  const INT4 units = mDOEGetRSCoefficientUnits();
  if (units == 1 || units == 2) {
    mPutText(units == 1 ? "The analysis was done using uncoded units." : "The analysis was done using coded units.");
    OUTLINE();
    OUTLINE();
  }
  mPutText("Estimated Regression Coefficients for ");
  const std::string response = DOELABEL(s.responses[m], WORK);
  mPutText(response);
  OUTSKIP(8 - static_cast<INT4>(response.size()));
  OUTLINE();
  OUTLINE();
  const INT4 w = mSurfaceTermWidth(s, WORK);
  mPutText("Term");
  OUTTAB(w + 1);
  mPutText(dfe > 0 ? "        Coef       StDev          T      P" : "        Coef    ");
  OUTLINE();
  const std::vector<double>& coef = fit.coef[m];
  const std::vector<double>& se = fit.se[m];
  const INT4 dCoef = RSDECIM(coef), dSe = RSDECIM(se);
  // Removed columns have no entry in coef or se. With column 3 of 4 removed, column 4 reads
  // coef[2].
  size_t e = 0;  // the estimable column's place
  for (INT4 c = 1; c <= fit.p; ++c) {
    if (fit.status[U(c - 1)] == kRsRemoved) continue;
    mPutText(ColumnLabel(s, d, c, WORK));
    OUTTAB(w + 1);
    OUTSKIP(1);
    OUTREAL(coef[e], 11, dCoef);
    if (dfe > 0) {
      const double sd = se[e];
      OUTSKIP(1);
      OUTREAL(sd, 11, dSe);
      // A zero standard deviation gives a missing T, and a missing P below, instead of a division
      // by zero.
      const double t = sd > 0.0 ? coef[e] / sd : kMissingValue;
      OUTSKIP(1);
      OUTREAL(t, 10, 3);
      OUTSKIP(1);
      // The square of T is an F value with 1 and dfe degrees of freedom, so its upper tail is the
      // two-sided P.
      OUTREAL(sd > 0.0 ? UPTAIL2(1, dfe, t * t) : kMissingValue, 6, 3);
    }
    OUTLINE();
    ++e;
  }
  OUTLINE();
}
