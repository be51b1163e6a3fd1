// The option block of the control-chart commands (XBAR, SCHA, RCHA, MACH, EWMA,
// ICHA, MRCH, PCHA, NPCH, CCHA, UCHA).
//
// The argument readers fill the data description (kind, columns, subgroups), QCINIT
// resets the rest and QCREAD fills it from the subcommands; the parse routine hands
// the block to the execution routine, whose driver (QCDRIVER) adds the plot matrix
// and the per-stage results of the chart computations. Arrays that the work area
// held are vectors here, those of a value per subgroup in the scratch blocks (a
// repeated chart of many subgroups works in memory already touched); subgroup
// numbers, series and stages count from 1 and element 0 of each vector stands for
// number 1.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "compute/ScratchBlocks.h"
#include "interp/CommandProtocol.h"
#include "qvxconsts.h"
#include "qvxtypes.h"

// The arrays of a value per subgroup (or per point of every series) come from the
// scratch blocks from 16 KB on: a chart of a few thousand subgroups repeated
// works in memory already touched, instead of the heap giving their pages back
// to the system at the end of each chart and taking fresh ones at the next.
inline constexpr size_t kChartArrayLeast = size_t{16} << 10;
template <class T>
using ChartVector = ScratchVector<T, kChartArrayLeast>;

namespace qc {

// Chart kinds (KIND).
enum Kind : INT4 { kXbar = 1, kS, kR, kP, kNP, kU, kC, kMA, kI, kMR, kEWMA };

constexpr INT4 kLineLimit = 19;   // HLINES lines and SLIMITS multiples
constexpr INT4 kTestCount = 8;    // tests for special causes
constexpr double kUnsetHigh = 1e30, kUnsetLow = -1e30;  // YSTART and YEND unset
// Defaults of the moving-range span, the moving-average span and the EWMA weight
// (the weight as the single-precision 0.2); a value out of range puts them back.
constexpr INT4 kDefaultRangeSpan = 2, kDefaultSpan = 3;
constexpr double kDefaultWeight = static_cast<double>(0.2f);

// Codes of the character chart (PLOTCODE).
enum Code : INT4 {
  kPoint = 10, kFailedPoint = 11, kNoLabel = 50, kHline = 100, kLowerSlim = 200, kLcl = 299, kCentre = 301,
  kUpperSlim = 400, kUcl = 499, kBar = 501
};

}  // namespace qc

struct ChartOptions : CommandOptions {
  // ------------------------------------------------------------- the data
  INT4 KIND = 0;
  INT4 NCOLS = 0;                // data columns; one chart each
  INT4 ARGCOUNT = 0;             // arguments typed on the command line
  std::vector<INT4> COLS;        // data columns; P and NP: the sample-size entry last
  std::vector<double> UCOLS;     // U chart: the entries as reals, the unit count last
  std::vector<INT4> SIZEKINDS;   // P, NP, U: argument kind of each entry
  INT4 NSUBG = 0;                // subgroups (points), the most over the data columns
  INT4 NPTS = 0;                 // points of the column being charted
  INT4 CURCOL = 0;               // the column being charted
  ChartVector<INT4> SUBSIZE, SUBSTART;  // size and offset of every subgroup
  INT4 KSIZE = 0;                // constant subgroup size; RSUB: its column count

  // ------------------------------------------------------ given parameters
  INT4 MUGIVEN = 0, SIGGIVEN = 0;
  std::vector<double> MUVAL, SIGVAL, PVAL;  // given MU, SIGMA and P values
  double MUFIRST = kMissingValue, SIGFIRST = kMissingValue;

  // ----------------------------------------------------- estimation ranges
  INT4 ESTGIVEN = 0;
  std::vector<INT4> ESTFROM, ESTTO;  // an end below 0: to the last subgroup

  // ---------------------------------------------------------- limit lines
  INT4 HLINGIVEN = 0, NHLIN = 0;
  std::array<INT4, qc::kLineLimit> HLINKIND{};
  std::array<double, qc::kLineLimit> HLINVAL{};
  INT4 SLIMGIVEN = 0, NSLIM = 0;
  std::array<double, qc::kLineLimit> SLIMVAL{};
  double SLIMUPPER = kMissingValue, SLIMLOWER = kMissingValue;
  INT4 SUBGGIVEN = 0, SUBGKIND = 0;
  double SUBGVAL = 0.0;

  // -------------------------------------------------- character chart view
  INT4 XSTGIVEN = 0, XSTART = 1, XMAX = 0;
  INT4 YSTGIVEN = 0;
  double YSTART = qc::kUnsetHigh, YEND = qc::kUnsetLow, YINCR = 0.0;

  // ------------------------------------------------ tests for special causes
  INT4 NTESTS = 0;
  std::array<INT4, qc::kTestCount> TESTS{};
  std::array<double, qc::kTestCount> TESTK{};
  std::array<INT4, 2> TESTSTORE{};

  // ------------------------------------------------------- estimation options
  INT4 RSPAN = qc::kDefaultRangeSpan, RSPGIVEN = 0, SPAN = qc::kDefaultSpan;
  double WEIGHT = qc::kDefaultWeight;
  INT4 RBAR = 0, SBAR = 0, MMR = 0;
  INT4 RSUBGIVEN = 0, RSUBLAST = 0;  // RSUB given; its last column (for the title)
  std::vector<double> RSUBDATA;      // the RSUB values row after row
  INT4 PARACOL = 0, NOCHART = 0, HPROCCOL = 0;
  INT4 NSTAGE = 1;
  ChartVector<INT4> STAGE;         // stage of every subgroup
  // VALUES: a column (NVALUES 0, its number in VALUES), NVALUES numbers or dates,
  // or -NVALUES texts.
  INT4 VALUESGIVEN = 0, VALUES = 0, NVALUES = 0;
  std::vector<double> VALUENUMS;
  std::vector<std::string> VALUETEXTS;
  std::vector<double> BOXCVAL;       // Box-Cox lambdas
  double LAMBDA = kMissingValue;

  // ------------------------------------------------------- titles and labels
  std::vector<std::string> TITLES, FOOTS;
  INT4 TITLESEEN = 0, FOOTSEEN = 0;
  std::string XLAB, YLAB;
  INT4 XLABGIVEN = 0, YLABGIVEN = 0;
  INT4 STAMPGIVEN = 0;            // a STAMP row takes the place of the X label
  INT4 STAMPNODATA = 0;           // a STAMP came before any data column

  // ------------------------------------------------------- the plot matrix
  INT4 NSERIES = 5;
  ChartVector<double> PLOT;        // series s of point i at (s - 1) * NPTS + i - 1
  ChartVector<INT4> PLOTCODE;
  double YMIN = 0.0, YMAX = 0.0, YINCRW = 0.0;
  double YBASE = 0.0;             // the value of row 0 of the character chart
  INT4 ROW0 = 0, ROW1 = 0;        // its lowest and highest row
  INT4 CHWIDTH = 0, CHHEIGHT = 0;
  INT4 LIMVARY = 0;
  ChartVector<INT4> TESTFLAGS;
  ChartVector<double> PTVAL, PTVAL2;
  ChartVector<INT4> PTIDX;
  std::vector<double> CENTRE, SIGMA;  // per stage, handed to the tests

  // Series s (1..NSERIES) of point i (1..NPTS).
  double& Plot(INT4 s, INT4 i) { return PLOT[static_cast<size_t>((s - 1) * NPTS + i - 1)]; }
  double Plot(INT4 s, INT4 i) const { return PLOT[static_cast<size_t>((s - 1) * NPTS + i - 1)]; }
  INT4& Code(INT4 s, INT4 i) { return PLOTCODE[static_cast<size_t>((s - 1) * NPTS + i - 1)]; }
};
