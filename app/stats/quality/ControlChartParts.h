// The routines the control-chart commands share between their files: the option
// reset and subcommand reader, the chart computations and sigma estimators, the
// tests for special causes and the character chart. Each takes the command's
// option block; errors are recorded for the command (Failed()).
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "stats/quality/ChartOptions.h"

// ------------------------------------------------------------ options and reading
void QCINIT(ChartOptions& o, WorkArea& WORK);
// Reads the subcommand lines; false when the command is abandoned (ABORT, or an
// error in lines that do not come from the keyboard).
bool QCREAD(ChartOptions& o, WorkArea& WORK);
void QCRSUBRD(ChartOptions& o, WorkArea& WORK);
// One line made of the pieces, always shown.
void mChartNote(std::initializer_list<std::string_view> pieces);
// Argument i of a chart subcommand as a number (a number typed or the value a
// stored constant holds, as ARGREAL reads it); false, with message 52 printed at
// once, for a stored constant that was never set.
bool mChartNumber(INT4 i, double& value);
bool mHighResolution();

// ESTIMATE, OMIT and TEST lists (column or typed list).
void QCESTTEXT(ChartOptions& o, WorkArea& WORK);
void QCESTCOL(ChartOptions& o, WorkArea& WORK);
void QCOMITTEXT(ChartOptions& o, WorkArea& WORK);
void QCOMITCOL(ChartOptions& o, WorkArea& WORK);
void QCOMITRANGES(ChartOptions& o, std::span<const INT4> omitted);
void QCTESTLIST(ChartOptions& o, WorkArea& WORK);

// ------------------------------------------------- historical stages and Box-Cox
void QCVALUESRD(ChartOptions& o, WorkArea& WORK);
// The stage of every observation from the HPROCESS column (and VALUES); false
// after an error.
bool QCSTAGES(ChartOptions& o, WorkArea& WORK);
// XBAR, S and R: the subgroups cut at the stage changes, STAGE per subgroup.
bool QCSTAGESPLIT(ChartOptions& o);
// Every stage's data of the current column can take its Box-Cox power.
bool QCBOXCOX(ChartOptions& o);

// ------------------------------------------------------------------ computations
void QCDRIVER(ChartOptions& o, WorkArea& WORK);
void XBARCALC(ChartOptions& o, WorkArea& WORK);
void SCHARTCALC(ChartOptions& o, WorkArea& WORK);
void RCHARTCALC(ChartOptions& o, WorkArea& WORK);
void ICHARTCALC(ChartOptions& o, WorkArea& WORK);
void MRCHARTCALC(ChartOptions& o, WorkArea& WORK);
void MACHARTCALC(ChartOptions& o, WorkArea& WORK);
void EWMACALC(ChartOptions& o, WorkArea& WORK);
void PCHARTCALC(ChartOptions& o, WorkArea& WORK);
void NPCHARTCALC(ChartOptions& o, WorkArea& WORK);
void CCHARTCALC(ChartOptions& o, WorkArea& WORK);
void UCHARTCALC(ChartOptions& o, WorkArea& WORK);

// The present values of every subgroup, side by side in one block (from the
// scratch blocks: a repeated chart works in memory already touched): subgroup i
// (from 0) is the run from its start to the next one's.
class ChartSubgroups {
 public:
  std::span<const double> operator[](size_t i) const {
    return std::span<const double>(values_.data() + starts_[i], starts_[i + 1] - starts_[i]);
  }
  size_t size() const { return starts_.size() - 1; }
  void reserve(size_t groups, size_t values) {
    starts_.reserve(groups + 1);
    values_.reserve(values);
  }
  void add(double v) { values_.push_back(v); }
  // Ends the subgroup that the values added since the last end make.
  void endGroup() { starts_.push_back(values_.size()); }

 private:
  ChartVector<double> values_;
  ChartVector<size_t> starts_{0};
};

// The present values of every subgroup of the current column (empty where none),
// after the short-column check; sets NPTS.
ChartSubgroups mChartSubgroups(ChartOptions& o);
// Estimation ranges: one range 1..NPTS when none was given; false (after the
// error) when a range ends beyond NPTS.
bool mChartRanges(ChartOptions& o, bool flush);
bool mInEstimation(const ChartOptions& o, INT4 point, INT4 stage);
void QCCLIPLIM(ChartOptions& o, INT4 point, INT4 upperSeries, INT4 lowerSeries);

// Sigma estimators of a stage (0: every stage); false after an error.
bool QCAMRSIG(ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma);
// The average moving range of the individuals charts: no window is "Could not
// process command with the provided data".
bool mMovingRangeSigma(ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma);
bool QCMMRSIG(ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma);
bool QCRBARSIG(ChartOptions& o, INT4 stage, const ChartSubgroups& groups, double& sigma);
bool QCSBARSIG(ChartOptions& o, INT4 stage, const ChartSubgroups& groups, double& sigma);

// ------------------------------------------------------ tests for special causes
void QCTESTRUN(ChartOptions& o, double centre, double sigma, INT4 first, INT4 n);
void QCTESTS(const ChartOptions& o);
void QCTESTMARK(ChartOptions& o);
INT4 QCTESTTOP(INT4 mask);
// Stores (test, K) pairs of the current line into the K block; mode 1 is the
// DEFT subcommand of a chart (its errors go through SUBCERR). False on error.
bool QCDEFTSTORE(INT4 mode, std::array<double, qc::kTestCount>& block, INT4& errflag, INT4& endflag,
                 WorkArea& WORK);

// ---------------------------------------------------------- titles and displays
void QCTITLES(ChartOptions& o, WorkArea& WORK);
void QCCHARCODES(ChartOptions& o);
void QCCHARPLOT(ChartOptions& o);
void QCLISTING(ChartOptions& o);
// The character scale: the increment YINCRW, the base YBASE and the rows ROW0 to
// ROW1 that cover YMIN..YMAX in CHHEIGHT lines.
void mChartScale(ChartOptions& o);
