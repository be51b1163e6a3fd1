// The default label of a chart's value axis (see FrameDrawing.h): "Cumulative"
// and "Percent" when the chart is cumulative or in percent, the function's words
// and the measured column's name, as in "Sum of Sales" or "Count of C1".
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "compute/VariableLabels.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "worksheet/VariableRef.h"

namespace {

// The words of each chart function code (0 counts as 1).
constexpr std::array<std::string_view, 11> kFunctionWords = {
    "Sum of",    "Sum of",     "Mean of",    "StDev of", "Median of",            "Minimum of",
    "Maximum of", "SSQ of",    "Count of",   "Number Nonmissing of", "Number Missing of"};

// Places the text at position p (from 1) of the label when it fits.
void Put(char* label, INT4 width, INT4 p, std::string_view text) {
  if (p < 1 || p > width) return;
  std::memcpy(label + p - 1, text.data(), std::min<size_t>(text.size(), static_cast<size_t>(width - p + 1)));
}

}  // namespace

void GCHLABEL(char* label, INT4 width, INT4& length, WorkArea& WORK) {
  std::memset(label, ' ', static_cast<size_t>(width));
  const graphopt::GraphOptionState& o = mGraphOptions();
  INT4 p = 1;
  if (o.chartAux.cumulative == 1) {
    Put(label, width, p, "Cumulative");
    p = 12;
  }
  if (o.chartAux.cpercent == 1) {
    Put(label, width, p, "Percent");
    p += 8;
  }
  PanelAxis x, y, z;
  GETPANEL(o.panel, x, y, z, WORK);
  const PanelAxis& v = o.switches.transpose == 1 ? x : y;
  const INT4 f = v.function >= 0 && v.function <= 10 ? v.function : 1;
  const std::string_view words = kFunctionWords[static_cast<size_t>(f)];
  Put(label, width, p, words);
  const INT4 q = p + static_cast<INT4>(words.size()) + 1;
  length = q - 2;
  if (v.column <= 0) return;
  char name[34];
  const INT4 n = VARNAM(VT_COL, v.column, 0, kLabelLong, FSTRING{name, 33}, 33);
  Put(label, width, q, std::string_view(name, static_cast<size_t>(std::min(n, 32))));
  length = std::min(width, q + n - 1);
}
