// The rows of the analysis-of-variance table (see AnovaTable.h).
#include "stats/anova/AnovaTable.h"

#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"

namespace {

void PutSource(const AnovaSource& source) {
  const INT4 length = static_cast<INT4>(source.label.size());
  OUTTEXT(length, source.label.data());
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
  PutSource(rows.factor);
  PutSum(rows.factorSS, layout, decimals);
  PutSum(rows.factorMS, layout, decimals);
  OUTSKIP(layout.fSkip);
  OUTREAL(rows.F, layout.fWidth, 2);
  OUTREAL(rows.P, 9, 3);
  OUTLINE();
  PutSource(rows.error);
  PutSum(rows.errorSS, layout, decimals);
  PutSum(rows.errorMS, layout, decimals);
  OUTLINE();
}

void mPutAnovaTotalRow(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows) {
  PutSource(rows.total);
  PutSum(rows.totalSS, layout, decimals);
  OUTLINE();
}
