// Checking and preparing the data of LTES and LTAB: the option checks at the start
// of execution, the problems (variables, start/end pairs or BY levels), and each
// problem's LifeResponse (usable rows in order, observation patterns with
// frequencies, censoring kinds and values on the analysis scale).
#pragma once
#include <string>
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeTestOptions.h"

// The data of the command, copied out of the worksheet before anything is stored
// so that a storage column that is also an input is read as it was.
struct LifeData {
  std::vector<ScratchVector<double>> responses, cens, freqs;
  // Per censoring column: its texts in code order (empty for a numeric column).
  std::vector<std::vector<std::string>> censTexts;
  std::vector<double> by;
  std::vector<double> byLevels;  // the BY levels in ascending order
  INT4 problems = 0;
  INT4 pairs = 0;  // LTAB: number of start/end pairs (P) without BY
  // LREG: the rows (by row - 1) whose predictors are all present (empty: every
  // row), and the predictor values that order the rows after the responses and
  // censoring and keep apart observations of equal times.
  ScratchVector<char> completeRow;
  std::vector<ScratchVector<double>> keys;
};

// One problem's prepared response.
struct LifeResponse {
  ScratchVector<INT4> rows;                      // usable rows (1-based), in pattern order
  ScratchVector<INT4> rowPattern;                // per entry of rows, its pattern (0-based)
  ScratchVector<INT4> firstRow;                  // per pattern
  ScratchVector<double> freq;                    // per pattern
  ScratchVector<INT4> kind;                      // CensoringKind per pattern
  ScratchVector<double> raw1, raw2;              // start/end on the time scale
  ScratchVector<double> y1, y2;                  // on the analysis scale
  double failures = 0, left = 0, right = 0, interval = 0, total = 0;
  INT4 exactPatterns = 0;
  double censoredFraction = 0.0;
  INT4 usedCount = 0;                          // usable rows
  INT4 variableLength = 0;
  INT4 startVar = 0, endVar = 0;               // indexes into the responses
};

// CENSINFO: the cases line, the variable lines, the BY line and the censoring
// table of problem p. DISTLINE: the distribution line, with LREG's relation
// line when relation is not 0, and an empty line.
void CENSINFO(const LifeTestOptions& s, const LifeData& d, INT4 p, const LifeResponse& r, WorkArea& WORK);
void DISTLINE(INT4 dist, INT4 relation = 0);

// LTCHECKS with the data copied; false after an error (reported).
bool LTCHECKS(LifeTestOptions& s, LifeData& d, WorkArea& WORK);
// Prepares problem p (1-based) into r; false after an error (reported).
bool LTPREPARE(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r);
