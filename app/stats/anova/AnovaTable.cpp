// The rows of the analysis-of-variance table (see AnovaTable.h).
#include "stats/anova/AnovaTable.h"

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/TailProbabilities.h"

namespace {

// Prints analysis-of-variance rows field by field on the current output line and computes the mean
// squares and F tests that go into them. The functions that take an AnovaRows only pass its parts
// on to the single-row functions, so a row looks the same whichever way it is printed. Each row
// starts with its source label, padded up to the label width; a longer label is not cut and pushes
// the numbers to the right.
void PutSource(const AnovaSource& source) {
  const INT4 length = static_cast<INT4>(source.label.size());
  mPutText(source.label);
  if (source.labelWidth > length) OUTSKIP(source.labelWidth - length);
  OUTINT(source.df, source.dfWidth);
}

void PutSum(double value, const AnovaTableLayout& layout, INT4 decimals) {
  OUTSKIP(1);
  OUTREAL(value, layout.ssWidth, decimals);
}

}  // namespace

void mPutAnovaRows(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows) {
  mPutAnovaUpperRows(layout, decimals, rows);
  mPutAnovaTotalRow(layout, decimals, rows);
}

void mPutAnovaUpperRows(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows) {
  mPutAnovaFactor(layout, decimals, rows.factor, rows.factorSS, rows.factorMS, AnovaTest{rows.F, rows.P});
  mPutAnovaError(layout, decimals, rows.error, rows.errorSS, rows.errorMS);
}

void mPutAnovaTotalRow(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows) {
  mPutAnovaTotal(layout, decimals, rows.total, rows.totalSS);
}

// A sum of squares of 30 on 3 degrees of freedom gives 10.
double mAnovaMeanSquare(double ss, INT4 df) { return df > 0 ? ss / df : kMissingValue; }

AnovaTest mAnovaTest(double ms, double mse, INT4 df, INT4 errorDf) {
  // With ms 10 and mse 4, F is 2.5. An error mean square of zero, as in a perfect fit, gives a
  // missing F instead of a division by zero. The missing value is tested for separately, since the
  // comparison with zero need not exclude it.
  const double F = mse > 0.0 && !mIsMissingValue(mse) && !mIsMissingValue(ms) ? ms / mse : kMissingValue;
  // The tail is not computed for a missing F, which would otherwise go in as an ordinary number.
  return {F, mIsMissingValue(F) ? kMissingValue : UPTAIL2(df, errorDf, F)};
}

void mPutAnovaFactor(const AnovaTableLayout& layout, INT4 decimals, const AnovaSource& source, double ss, double ms,
                     const AnovaTest& test) {
  PutSource(source);
  PutSum(ss, layout, decimals);
  PutSum(ms, layout, decimals);
  OUTSKIP(layout.fSkip);
  OUTREAL(test.F, layout.fWidth, 2);
  OUTREAL(test.P, 9, 3);
  OUTLINE();
}

void mPutAnovaError(const AnovaTableLayout& layout, INT4 decimals, const AnovaSource& source, double ss, double ms) {
  PutSource(source);
  PutSum(ss, layout, decimals);
  PutSum(ms, layout, decimals);
  OUTLINE();
}

void mPutAnovaTotal(const AnovaTableLayout& layout, INT4 decimals, const AnovaSource& source, double ss) {
  PutSource(source);
  PutSum(ss, layout, decimals);
  OUTLINE();
}
