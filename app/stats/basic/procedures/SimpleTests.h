// The one- and two-sample Z and t procedures and the runs test: TTES, ZTES, TWOS,
// TWOT and RUNS share one parse (SIMPTESTPARSE), one option block (TestOptions)
// and one execution routine (SIMPTESTEXEC); TINT and ZINT are one routine
// (TZINTCMD). This header holds what their files share.
#pragma once
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// The options of the test family, made by SIMPTESTPARSE.
struct TestOptions : CommandOptions {
  enum Kind : INT4 { kTTest = 1, kZTest, kTwoSample, kTwoT, kRuns };
  INT4 kind = kTTest;
  double a1 = 0.0, a2 = 0.0;  // the first two leading numbers, when given
  INT4 leading = 0;           // leading numbers (0 to 3)
  double mu0 = 0.0;
  double sigma = 0.0;    // ZTES only
  double level = 95.0;   // percent; TWOS and TWOT
  INT4 alternative = 0;  // -1 less than, 0 not equal, +1 greater than
  bool pool = false;
  bool dotplot = false, boxplot = false, histogram = false;
  std::vector<INT4> columns;
};

// The TTES and ZTES table.
void ONESAMPOUT(const TestOptions& o, WorkArea& WORK);
// Every pair of columns of TWOS or TWOT, computed and printed one after the other.
void TWOSAMPT(TestOptions& o, WorkArea& WORK);
// Splits a TWOT data column by the level list of its subscripts column: the
// selected rows whose data value and group are both present, group 1 into
// samples[0], group 2 into samples[1]. False after message 32 (a third group) or
// 18 (a sample of fewer than two values).
bool TWOTSPLIT(INT4 data, INT4 subscripts, INT4 list, std::vector<double> samples[2], WorkArea& WORK);
// The runs test of every column argument (from the second when K is given); K the
// missing value stands for each column's mean.
void RUNSCMD(const double& K, WorkArea& WORK);
// Counts the runs of the m values above and below K, prints them and gives z of the
// normal approximation; false (message 24 recorded) when all values lie on one side.
bool RUNSOUT(INT4 m, const double* values, double& z, const double& K);

namespace simptest {

constexpr INT4 kPrinting = 3;  // the result mode of a command that stores nothing
constexpr INT4 kStoring = 4;   // and of one that stores results

// Counts of a column over the current row subset.
struct Counts {
  INT4 n = 0;        // nonmissing values
  INT4 missing = 0;  // missing values
};
Counts ColumnCounts(INT4 column);

// MEANSD over the selected rows with the command's error count cleared before the
// call and restored after, so that its messages cannot stop the command.
void MeanAndSd(INT4 column, double& mean, double& sd, WorkArea& WORK);

// The column's label, 8 characters left-aligned, on the output line.
void PutLabel(INT4 column, WorkArea& WORK);
// The label into text (8 characters, blank-padded); result its trimmed length.
INT4 Label(INT4 column, char (&text)[8], WorkArea& WORK);

// "<", "not =" or ">" for the alternative -1, 0, +1.
std::string_view AlternativeText(INT4 alternative);

// Digits after the point that OUTDIGITS gives for x with s significant digits.
INT4 DecimalsFor(double x, INT4 s);
// Digits before the point that OUTDIGITS gives for x with s significant digits.
INT4 DigitsBefore(double x, INT4 s);

// The output title's module name for internal checks.
void Check(const char* location);

}  // namespace simptest
