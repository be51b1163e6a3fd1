// The character time-series plot of TSPLOT and MTSPLOT: the values run down the page
// (one scale position per line) and the times across it, several columns per time
// unit, in consecutive sections when the times do not fit across the output width.
#pragma once
#include <array>
#include <string>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct TimeSeriesState {
  static constexpr INT4 kSeriesLimit = 20;
  static constexpr INT4 kTimeNotGiven = 32000;
  static constexpr double kValueNotGiven = 1.0E30;

  INT4 seriesCount = 0;
  std::array<INT4, kSeriesLimit> columns{};
  std::array<INT4, kSeriesLimit> origins{};  // time of each series' first row
  INT4 period = 0;                           // 0 none, else 1 to 36
  INT4 tstartFirst = kTimeNotGiven, tstartLast = -kTimeNotGiven;
  INT4 timeIncrement = 0;  // columns per time unit
  bool timeIncrementGiven = false;
  double startLow = kValueNotGiven, startHigh = -kValueNotGiven;
  double valueIncrement = 0.0;  // per line; 0 = chosen
  double valueRef = 0.0;        // value at scale index 0, lowered by half an increment once chosen
  double scaleRef = 0.0;        // the value at index 0 as chosen
  INT4 I1 = 0, I2 = 0;          // scale indexes of the bottom and top lines
  INT4 height = 17;
  INT4 decimals = 0;
  INT4 sectionStart = 0;  // the time just before the first time of the section
  INT4 endTime = 0;
  INT4 tick = 10, labelInterval = 10;
  INT4 sectionWidth = 0;  // time positions in one section
  bool failed = false;
};

// The drawer's time-series state: the execution puts the command's options there and
// completes them.
TimeSeriesState& mTimeSeriesState();

// Reads the arguments (TSPLOT [period [origin]] column; MTSPLOT [period] column ...)
// and the subcommands ORIGIN, START, INCREMENT, TSTART and TINCREMENT into the
// command's options `s`.
void TSPARSE(TimeSeriesState& s, WorkArea& WORK);
// Checks the data, chooses the time and value scales and prints the plot of the
// options the parse filled.
void TSEXEC(const TimeSeriesState& options, WorkArea& WORK);
// Prints every section and the legend.
void TSDRAW(WorkArea& WORK);
// Puts the symbol of series k (from 1) at time offset t of the section into the row:
// "+" over another series' symbol, letters back from "Z" for series 2 on, and for
// series 1 the place of the time within the period ("1" to "9", "0", "A" to "Z").
void TSSYMB(const INT4& t, const INT4& k, std::string& row);
