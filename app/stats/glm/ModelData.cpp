// The values of a linear model's columns (see ModelData.h).
#include "stats/glm/ModelData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaSubcommands.h"
#include "stats/anova/OneWayTables.h"
#include "worksheet/VariableRef.h"

namespace {

// The levels of a text factor as the grouping service lists them (ascending text,
// or the column's own value order): each row's level code (missing for a blank
// text) and the text of each code.
bool TextLevels(INT4 column, std::vector<double>& codes, std::vector<std::string>& texts, WorkArea& WORK) {
  const INT4 rows = mFGetRCRowCt(VT_COL, column, 0);
  const INT4 width = mGetRCTextWidth(VT_COL, column);
  INT4 L = 0, groups = 0;
  const INT4 allRows = 0, multiplier = 1, noCodes = 0;
  GRPNAM(mFGetRCAddress(VT_COL, column, 0), column, rows, allRows, nullptr, 0, multiplier, width, noCodes, nullptr, L,
         groups, WORK);
  if (Failed()) return false;
  codes.assign(static_cast<size_t>(std::max<INT4>(rows, 0)), kMissingValue);
  for (INT4 row = 1; row <= rows; ++row) {
    INT4 level = 0;
    GRPCOL(column, row, level, groups, WORK);
    if (level > 0) codes[static_cast<size_t>(row - 1)] = level;
  }
  INT4 format[kColumnFormatWords] = {};
  COLFMT(column, format, WORK);
  std::vector<char> text(static_cast<size_t>(std::max<INT4>(width, 1)));
  for (INT4 level = 1; level <= L; ++level) {
    mLevelLabel(format, column, groups, level, text.data(), static_cast<INT4>(text.size()), kAlignLeft, true, WORK);
    std::string s(text.data(), text.size());
    s.erase(s.find_last_not_of(' ') + 1);
    texts.push_back(std::move(s));
  }
  return !Failed();
}

}  // namespace

INT4 mModelData(const ModelTerms& model, INT4 weightColumn, GlmData& data, WorkArea& WORK) {
  INT4 n = -1;
  INT4 message = 0;
  const auto take = [&n, &message](INT4 column, std::vector<std::vector<double>>& into, bool response) {
    std::vector<double> values = mColumnValues(column);
    if (response && values.empty()) message = msg::kNoDataInColumn;
    else if (n >= 0 && static_cast<INT4>(values.size()) != n) message = msg::kColumnLengthsNotEqual;
    if (message != 0) return false;
    if (n < 0) n = static_cast<INT4>(values.size());
    into.push_back(std::move(values));
    return true;
  };
  for (INT4 c : model.responses)
    if (!take(c, data.responses, true)) return message;
  for (INT4 c : model.factors) {
    std::vector<std::string> texts;
    if (mGetRCTextWidth(VT_COL, c) > 0) {
      // A text factor enters as the codes of its levels.
      std::vector<double> codes;
      if (!TextLevels(c, codes, texts, WORK)) return 0;
      if (static_cast<INT4>(codes.size()) != n) return msg::kColumnLengthsNotEqual;
      data.factors.push_back(std::move(codes));
    } else if (!take(c, data.factors, false)) {
      return message;
    }
    data.factorTexts.push_back(std::move(texts));
  }
  for (INT4 c : model.covariates)
    if (!take(c, data.covariates, false)) return message;
  if (weightColumn != 0) {
    std::vector<std::vector<double>> weights;
    if (!take(weightColumn, weights, false)) return message;
    data.weights = std::move(weights[0]);
  }
  return 0;
}

// A scratch column of `rows` missing values (the graph engine lends the first
// column not in use, so each is filled before the next is asked for); 0 when
// none is free.
INT4 mTakeScratchColumn(INT4 rows, WorkArea& WORK) {
  INT4 c = -1;
  CAGETCOL(c, WORK);
  if (c < 1) return 0;
  COLALC(std::max<INT4>(rows, 1), c, 0, 1, WORK);
  if (Failed()) return c;
  double* values = mGetRCValuePtr(VT_COL, c);
  std::fill(values, values + std::max<INT4>(rows, 1), kMissingValue);
  return c;
}

std::vector<ManovaRequestData> mManovaRequests(const std::vector<ManovaRequest>& requests,
                                               const std::function<INT4(INT4)>& driverTerm) {
  std::vector<ManovaRequestData> out;
  for (const ManovaRequest& r : requests) {
    ManovaRequestData d;
    for (INT4 number : r.tested) d.tested.push_back(driverTerm(number));
    for (const ModelTerm& e : r.error.terms) {
      d.error.push_back(driverTerm(e.number));
      d.coefficients.push_back(e.coefficient);
    }
    d.coefficientFlag = r.error.errorWord;
    if (r.error.errorWord) d.coefficients.push_back(r.error.errorCoefficient);
    out.push_back(std::move(d));
  }
  return out;
}
