// The Mood median test's options, shared by its parse, test, interval display and
// storage (Mood.cpp, MoodIntervals.cpp): made afresh by each MOOD command's parse.
#pragma once
#include <array>
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// One factor level: its rows are rowList(start .. start + count - 1), the first of
// them the row whose factor value labels the level, and its responses, ascending,
// are sortedY(start .. start + count - 1).
struct MoodLevel {
  INT4 count = 0;
  INT4 start = 0;
  INT4 low = 0;  // values on the low side of the overall median
  double median = 0.0;
  double spread = 0.0;  // Q3 - Q1; the missing value for one value
  double lower = 0.0;   // the individual interval (missing below 2 values)
  double upper = 0.0;
};

struct MoodState : CommandOptions {
  INT4 responseColumn = 0;
  INT4 factorColumn = 0;
  INT4 residColumn = 0;
  INT4 fitsColumn = 0;
  std::array<INT4, 7> cellColumns{};  // [0] = 0: no CELL
  INT4 pairOn = 0;
  double pairRate = static_cast<double>(0.1F);
  INT4 multOn = 0;
  double multRate = static_cast<double>(0.1F);
  INT4 controlRow = 0;  // the row holding the control level; 0: no CONT
  double controlRate = static_cast<double>(0.1F);
  INT4 factorIsText = 0;
  INT4 factorTextWidth = 0;
  INT4 nRows = 0;
  INT4 nUsed = 0;
  double overallMedian = 0.0;
  double tol = 0.0;
  double factorTol = 0.0;
  double biggestResponse = 0.0;  // the largest magnitude of the response column
  INT4 nBelow = 0, nEqual = 0, nAbove = 0;
  INT4 tiesUp = 0;
  bool grouped = false;  // the levels came from GroupNumericLevels
  INT4 df = 0;
  INT4 ciDecimals = 0;
  INT4* rowList = nullptr;  // nUsed rows in the work area
  const double* y = nullptr;  // the response column's values
  const double* sortedY = nullptr;  // nUsed responses level by level, as rowList
  std::vector<MoodLevel> levels;
  std::vector<INT4> rowCopy;          // rowList and sortedY once the scratch
  std::vector<double> responseCopy;   // space is given back for storing

  // The p-th smallest response of a level (p from 1).
  double Y(const MoodLevel& level, INT4 p) const { return sortedY[level.start + p - 2]; }
};

// The levels of a numeric factor without a sort of all the rows: rowList (the used
// rows, ascending) regrouped level by level, the levels, sortedY in the work area
// and the overall median, with factorTol set. False, with nothing changed, for a
// text factor, a factor value that is not a number, more than about a million
// distinct factor values, or distinct values close enough for the general way's
// tolerant sorts to group them otherwise; false also when the work area has no room
// (the error is recorded).
bool GroupNumericLevels(MoodState& s, WorkArea& WORK);

// The internal check of module MOOD at the six-digit location.
void mMoodCheck(const char* location);

// The table of levels with their individual intervals at confidence conf drawn on a
// character scale, and the note on levels too small for that confidence: in level
// order with the overall median, or sorted by median.
void MOODCI(MoodState& s, bool sorted, double conf, WorkArea& WORK);
// The level's responses, ascending (a view of sortedY).
std::span<const double> LevelValues(const MoodState& s, const MoodLevel& level);
// The factor value of the level's first row in 8 characters, left-aligned, trimmed
// when asked.
void PutLevelLabel(const MoodState& s, const MoodLevel& level, const INT4* format, bool trim, WorkArea& WORK);
// The levels (0-based) in ascending order of median, equal medians in level order.
std::vector<INT4> MedianOrder(const MoodState& s);
// MINERR: the smallest error rate MEDDIFCI can reach for levels of nA and nB values
// (the widest intervals, both depths 1); 0 when either has at most one value.
double SmallestError(INT4 nA, INT4 nB);
// When K comparisons cannot reach the family rate with the largest smallest error
// worst, says so and raises the rate to worst x K.
void RaiseToSmallestRate(double worst, double K, double& rate);

// The line with the joint and per-comparison confidences of a family of intervals.
void PutJointConfidence(double rate, double perComparison);

// PAIR: the pairwise intervals for differences of level medians.
void MOODPAIR(MoodState& s, WorkArea& WORK);
// LAYE: the step-down groups of levels whose medians do not differ, as bars.
void MOODMULT(MoodState& s, WorkArea& WORK);
// CONT: the intervals for each level median minus the control level's median.
void MOODCTRL(MoodState& s, WorkArea& WORK);
// For two levels: the interval for the difference of their medians.
void MOODDIF2(const MoodState& s);
