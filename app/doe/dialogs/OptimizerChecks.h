// The checks the response optimizer's dialogs make when OK is pressed, kept free
// of windows so that a script driving the optimizer without its dialogs applies
// the very same rules: the number of selected responses, the goal table of the
// Setup dialog, the starting point of the Options dialog and the plot axes of the
// Graphs dialog. Each answers the first fault it finds: the text to show (string
// number, 0 for a fault without a message) and the table cell or control that
// gets the focus.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

struct MROptFault {
  bool ok = true;
  UINT4 message = 0;  // string number of the text to show; 0: no message
  INT4 row = -1;      // the table row (or the plot: 0 contour, 1 surface)
  INT4 column = -1;   // the table column
};

// The Setup table's columns.
inline constexpr INT4 kMROptResponseColumn = 0, kMROptGoalColumn = 1, kMROptLowerColumn = 2, kMROptTargetColumn = 3,
                      kMROptUpperColumn = 4, kMROptWeightColumn = 5, kMROptImportanceColumn = 6;
inline constexpr INT4 kMROptGoalMinimize = 1, kMROptGoalTarget = 2, kMROptGoalMaximize = 3;
inline constexpr INT4 kMROptLeastResponses = 2, kMROptMostResponses = 10;
// Characters read back from a cell: the goal table's values, a starting value.
inline constexpr size_t kMROptValueLength = 15, kMROptStartLength = 31;

// Whether the text is a number as the dialogs take one: the input decimal
// separator honoured, the missing-value symbol refused.
bool mMROptIsNumber(std::string_view text, double& value);

// The goal name of goal 1 to 3 ("Minimize", "Target", "Maximize"), empty for any
// other goal; the goal of a name, 0 when it names none.
std::string mMROptGoalName(INT4 goal);
INT4 mMROptGoalOfName(std::string_view name);

// One row of the goal table as typed.
struct MROptGoalRow {
  std::string goal;  // the goal's name
  std::string lower, target, upper, weight, importance;
};
// Checks the rows from the top: the weight and the importance from 0.1 to 10, then
// the values the goal needs, as numbers and in order. A goal that names none of
// the three is checked as the target goal it is stored as.
MROptFault mMROptCheckGoalRows(const std::vector<MROptGoalRow>& rows);

// Between 2 and 10 selected responses.
MROptFault mMROptCheckResponseCount(INT4 selected);

// The starting point, one text per design factor (row = factor). An empty text is
// no value; a value must be a number (refused without a message) within the
// smallest and largest value of the factor's column, which range answers (false
// when the column cannot be found). Once both an empty and a given value have
// been seen, the point is partial.
MROptFault mMROptCheckStartValues(const std::vector<std::string>& values,
                                  const std::function<bool(INT4 factor, double& low, double& high)>& range);
// The smallest and largest value of the column over the rows of the current row
// subset; false when the column is not in use or holds no value.
bool mMROptColumnRange(INT4 column, double& low, double& high);

// The axes of the stored desirability's plots: a chosen plot needs different X
// and Y factors (row 0 the contour plot, 1 the surface plot).
MROptFault mMROptCheckPlotAxes(bool contour, INT4 contourX, INT4 contourY, bool surface, INT4 surfaceX, INT4 surfaceY);
