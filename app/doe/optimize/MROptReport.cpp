// The optimization report (see MROptReport.h).
#include "doe/optimize/MROptReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "interp/OutputNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {
constexpr INT4 kNameWidth = 12;
constexpr INT4 kValueWidth = 8;
constexpr INT4 kGap = 3;
constexpr INT4 kMostDecimals = 6;
constexpr INT4 kLargestDigits = 6;
constexpr INT4 kSmallestDigits = 4;

// Each heading and goal word is padded to 8 characters, the same as kValueWidth, so that they line
// up with the numbers; a changed text must keep that length.
constexpr const char* kHeadings[] = {"    Goal", "   Lower", "  Target", "   Upper", "  Weight", "  Import"};
constexpr const char* kGoalWords[] = {" Smaller", "  Target", "  Larger"};

INT4 Decimals(double x, INT4 digits) {
  INT4 before = 0, after = 0;
  mStreamRealDigits(x, digits, &before, &after);
  return after;
}

void PutName(const WorkVariable* variable) { mStreamPutVarName(variable->ref, kNameWidth, kNameLong); }
void PutFactorName(INT4 column) { mStreamPutVarRef(VT_COL, column, 0, kNameWidth, kNameLong); }

void PutLineAndBlank(const char* text) {
  mStreamPutText(text);
  mStreamEndLine();
  mStreamEndLine();
}

// "name = value" lines for the factors, one decimals group.
void PutFactorValues(const MROptimizer& o, const std::vector<double>& values) {
  // The decimals are settled from the whole vector before the first line is written, so the
  // decimal points line up down the list.
  const INT4 decimals = mMROptGroupDecimals(values);
  for (INT4 p = 0; p < o.i4FactorCt; ++p) {
    PutFactorName(o.i4FactorCols[p]);
    mStreamPutText(" = ");
    mStreamPutReal(values[p], kValueWidth, decimals);
    mStreamEndLine();
  }
  mStreamEndLine();
}
}  // namespace

// Takes the smallest of three limits: if the largest value asks for 3 decimals and the smallest
// for 5, the group gets 3. Largest and smallest are by signed value, not magnitude.
INT4 mMROptGroupDecimals(std::span<const double> values) {
  // An empty range has no extremes, and the iterators dereferenced below would point past its end.
  if (values.empty()) return 0;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return std::min({Decimals(*high, kLargestDigits), Decimals(*low, kSmallestDigits), kMostDecimals});
}

void mMROptReportParameters(const MROptimizer& o) {
  mStreamSetTitle("Multiple Response Optimization");
  mStreamShowSession();
  mStreamPutTitle();
  PutLineAndBlank("Parameters");
  // Leaves the name column blank so that the headings start where the goal words do in the rows
  // below.
  mStreamSkip(kNameWidth);
  for (const char* heading : kHeadings) {
    mStreamSkip(kGap);
    mStreamPutText(heading);
  }
  mStreamEndLine();
  // The order must match kHeadings after its Goal entry, since values are placed under the
  // headings by position alone.
  const std::vector<double>* columns[] = {&o.dMinAccept, &o.dTarget, &o.dMaxAccept, &o.dWeight, &o.dImportance};
  INT4 decimals[5];
  for (size_t c = 0; c < 5; ++c) decimals[c] = mMROptGroupDecimals(*columns[c]);
  for (INT4 r = 0; r < o.i4ResponseCt; ++r) {
    PutName(o.pResponseCols[r]);
    mStreamSkip(kGap);
    const INT4 goal = o.i4Goal[r];
    // Goals count from 1 and the words from 0; any other goal prints eight blanks, which keeps the
    // remaining columns in place.
    mStreamPutText(goal >= 1 && goal <= 3 ? kGoalWords[goal - 1] : "        ");
    for (size_t c = 0; c < 5; ++c) {
      mStreamSkip(kGap);
      mStreamPutReal((*columns[c])[r], kValueWidth, decimals[c]);
    }
    mStreamEndLine();
  }
  mStreamEndLine();
}

// Reads the best vertex's coordinates, predictions, desirabilities and D from the simplex arrays
// without evaluating anything, so the search must have set i4BestVertex and filled them first.
void mMROptReportSolution(const MROptimizer& o) {
  PutLineAndBlank("Starting Point");
  PutFactorValues(o, o.pStartX);
  const INT4 B = o.i4BestVertex;
  const double D = o.pVertexD[B];
  // A composite within the tolerance of zero counts as no solution, and the report then ends after
  // the starting point and the note.
  if (std::fabs(D) < o.dTolerance) {
    mStreamPutText("* NOTE * No optimal solution found.");
    mStreamEndLine();
    mStreamEndLine();
    return;
  }
  PutLineAndBlank("Optimal Solution");
  std::vector<double> best(static_cast<size_t>(o.i4FactorCt));
  for (INT4 p = 0; p < o.i4FactorCt; ++p) best[p] = o.pVertexX[p][B];
  PutFactorValues(o, best);
  PutLineAndBlank("Predicted Responses");
  // Predictions and desirabilities are on different scales, so each gets its own shared decimals
  // over the responses.
  const INT4 yDecimals = mMROptGroupDecimals(o.pVertexY[B]);
  const INT4 dDecimals = mMROptGroupDecimals(o.pVertexDes[B]);
  for (INT4 r = 0; r < o.i4ResponseCt; ++r) {
    PutName(o.pResponseCols[r]);
    mStreamPutText(" = ");
    mStreamPutReal(o.pVertexY[B][r], kValueWidth, yDecimals);
    mStreamPutListSeparator();
    mStreamPutText(" desirability = ");
    mStreamPutReal(o.pVertexDes[B][r], kValueWidth, dDecimals);
    mStreamEndLine();
  }
  mStreamEndLine();
  mStreamPutText("Composite Desirability = ");
  // D stands alone, so its decimals come straight from its own 6 significant digits, without the
  // group rule or its cap.
  mStreamPutReal(D, kValueWidth, Decimals(D, kLargestDigits));
  mStreamEndLine();
  mStreamEndLine();
}
