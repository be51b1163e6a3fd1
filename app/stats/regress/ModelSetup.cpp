// The column list and list helpers of the model-based set-up.
#include "stats/regress/ModelSetup.h"

#include <algorithm>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

bool LISTHAS(std::span<const INT4> list, INT4 v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

namespace {

// The state of the column scan: the column seen last that is not yet listed, and
// whether the scan stands right after "*" or inside parentheses.
struct ColumnScan {
  std::vector<INT4>& columns;
  std::vector<INT4> nesting;  // columns written right before "("
  INT4 pending = 0;           // 0: none
  bool star = false;
  bool paren = false;

  void FlushPending() {
    if (pending != 0) columns.push_back(pending);
    pending = 0;
  }
  void Column(INT4 column) {
    if (paren || star) {
      star = false;
      return;
    }
    FlushPending();
    if (!LISTHAS(columns, column)) pending = column;
  }
  void Symbol(INT4 c) {
    if (c == '(') {
      paren = true;
      if (pending != 0 && !LISTHAS(nesting, pending)) nesting.push_back(pending);
      pending = 0;
    } else if (c == ')') {
      paren = false;
    } else if (c == '*') {
      star = true;
      pending = 0;
    }
  }
};

}  // namespace

bool MODELCOL(ModelReader& reader, ModelEnvironment& env, std::vector<INT4>& columns,
              INT4 maxColumns, INT4 maxTokens, INT4* tokens) {
  columns.clear();
  ColumnScan scan{columns, {}};
  if (tokens != nullptr) *tokens = 0;
  for (INT4 k = 0; k < maxTokens; ++k) {
    reader.MODTOKEN();
    if (reader.Abandoned()) return false;
    if (reader.EndReached()) break;
    if (tokens != nullptr) ++*tokens;
    if (reader.TokenKindRead() == ModelReader::kColumn)
      scan.Column(reader.TokenValue());
    else
      scan.Symbol(reader.TokenValue());
  }
  scan.FlushPending();
  for (const INT4 c : scan.nesting)
    if (!LISTHAS(columns, c)) columns.push_back(c);
  if (static_cast<INT4>(columns.size()) > maxColumns) {
    // The fitting arrays hold maxColumns columns; refuse the line rather than
    // write past them.
    env.PrintError("Too many columns in the model.");
    columns.clear();
    return false;
  }
  return true;
}

void LMMATCH(std::span<const INT4> a, std::span<const INT4> b, std::span<const INT4> c,
             std::span<INT4> out) {
  size_t k = 0;
  for (size_t i = 0; i < a.size() && i < c.size(); ++i) {
    if (k < b.size() && k < out.size() && b[k] == a[i]) {
      out[k] = c[i] + 1;
      ++k;
    }
  }
}

namespace {

constexpr INT4 kSevere = 4;

// Every column of the list has `rows` rows; else error 3 or 14, shown at once.
bool SameRowCounts(const std::vector<INT4>& columns, INT4 rows) {
  for (const INT4 c : columns) {
    const INT4 n = mGetRCRowCt(VT_COL, c);
    if (n <= 0) {
      REPERK(msg::kNoDataInColumn, kSevere);
      return false;
    }
    if (n != rows) {
      REPERK(msg::kColumnLengthsNotEqual, kSevere);
      return false;
    }
  }
  return true;
}

}  // namespace

bool MODELRD(ModelReader& reader, ModelEnvironment& env, std::string_view line, bool textAllowed,
             bool unequal, INT4 maxColumns, INT4 maxTokens, ModelLineColumns& out) {
  out = ModelLineColumns{};
  reader.MODTEXT(line, 5);
  if (reader.Abandoned()) return false;
  bool repeated = false;
  reader.MODRESP(out.responses, repeated);
  if (reader.Abandoned()) return false;
  if (repeated) {
    env.PrintError("Repeated column.");
    return false;
  }
  for (const INT4 c : out.responses) {
    out.rowCounts.push_back(mGetRCRowCt(VT_COL, c));
    out.textWidths.push_back(std::max<INT4>(mGetRCTextWidth(VT_COL, c), 0));
  }
  if (!textAllowed && std::any_of(out.textWidths.begin(), out.textWidths.end(), [](INT4 w) { return w > 0; })) {
    env.PrintError("Variable(s) cannot be a text column.");
    return false;
  }
  for (size_t k = 0; k < out.responses.size(); ++k) {
    if (out.rowCounts[k] <= 0) {
      REPERK(msg::kNoDataInColumn, kSevere);
      return false;
    }
    if (!unequal && out.rowCounts[k] != out.rowCounts[0]) {
      REPERK(msg::kColumnLengthsNotEqual, kSevere);
      return false;
    }
  }
  if (unequal) return true;
  out.rows = out.rowCounts.empty() ? 0 : out.rowCounts[0];
  INT4 tokens = 0;
  if (reader.EqualsSeen() && !MODELCOL(reader, env, out.columns, maxColumns, maxTokens, &tokens)) return false;
  if (tokens == 0) {
    // Nothing follows the responses.
    const size_t last = line.find_last_not_of(' ');
    const bool endsInEquals = last != std::string_view::npos && line[last] == '=';
    env.PrintError(endsInEquals ? "Arguments needed after = ." : "= and arguments needed.");
    return false;
  }
  return SameRowCounts(out.columns, out.rows);
}
