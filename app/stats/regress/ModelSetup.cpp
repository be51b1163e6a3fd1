// The column list and list helpers of the model-based set-up.
#include "stats/regress/ModelSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/glm/GlmTables.h"
#include "stats/reliablogistic/LifeOutput.h"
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

// Every column of the list has `rows` rows; else error 3 or 14, shown at once.
bool SameRowCounts(const std::vector<INT4>& columns, INT4 rows) {
  for (const INT4 c : columns) {
    const INT4 n = mGetRCRowCt(VT_COL, c);
    if (n <= 0) {
      REPERK(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (n != rows) {
      REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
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
  out.lines = reader.Lines();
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
      REPERK(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (!unequal && out.rowCounts[k] != out.rowCounts[0]) {
      REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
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

namespace {

// The session seen by a second reading of a model line: its continuation lines
// are the ones read the first time.
class ReplayEnvironment : public ModelEnvironment {
 public:
  ReplayEnvironment(ModelEnvironment& env, const std::vector<std::string>& lines) : env_(env), lines_(lines) {}
  std::optional<std::string> NextLine() override {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  INT4 LargestColumn() const override { return env_.LargestColumn(); }
  INT4 LargestConstant() const override { return env_.LargestConstant(); }
  double ConstantValue(INT4 k) const override { return env_.ConstantValue(k); }
  INT4 FindName(std::string_view name, INT4& number) const override { return env_.FindName(name, number); }
  bool IsTextColumn(INT4 column) const override { return env_.IsTextColumn(column); }
  INT4 LargestMatrix() const override { return env_.LargestMatrix(); }
  bool InLocalMacro() const override { return env_.InLocalMacro(); }
  INT4 ResolveMacroName(std::string_view name, INT4& number) const override {
    return env_.ResolveMacroName(name, number);
  }
  char InputDecimal() const override { return env_.InputDecimal(); }
  void PrintLine(std::string_view text) override { env_.PrintLine(text); }
  void PrintError(std::string_view text) override { env_.PrintError(text); }
  void ErrorBox() override { env_.ErrorBox(); }
  void RecordError(INT4 number, INT4 severity) override { env_.RecordError(number, severity); }

 private:
  ModelEnvironment& env_;
  const std::vector<std::string>& lines_;
  size_t next_ = 1;  // the first line is handed to the reader directly
};

void ErrorLine(const std::string& text) {
  // A message of several lines holds its continuation after a line break.
  const size_t nl = text.find('\n');
  mPutError(std::string_view(text).substr(0, nl));
  if (nl != std::string::npos) {
    const std::string rest = text.substr(nl + 1);
    mPutForcedLine(rest);
  }
}

}  // namespace

bool LMTERMS(ModelEnvironment& env, const std::vector<std::string>& lines, const std::vector<INT4>& covariates,
             ModelTerms& model) {
  if (lines.empty()) return false;
  ReplayEnvironment replay(env, lines);
  ModelReader reader(replay, 2);
  reader.Model().covariates = covariates;
  // Nothing is held for a later subcommand: every error and note of the terms is
  // shown now.
  reader.SetFirstParse(false);
  reader.SetEarlierHeld(true);
  // The responses were checked against the command's own rule when MODELRD read
  // them (the logistic commands take text responses); only the terms are read here.
  const bool textCheck = false;
  reader.MODLINE(lines[0], 5, textCheck);
  if (reader.Abandoned() || Failed()) {
    if (!Failed()) env.RecordError(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  model = reader.Model();
  return true;
}

bool LMDESIGN(INT4 kind, bool appendConstant, INT4 constantsPlusOne, std::span<const INT4> usedRows,
              LinearDesign& design) {
  GlmRun& run = design.run;
  const ModelTerms& m = design.model;
  run = GlmRun{};
  run.model = m;
  run.nf = static_cast<INT4>(m.factors.size());
  run.nc = static_cast<INT4>(m.covariates.size());
  run.nt = static_cast<INT4>(m.terms.size());
  const std::vector<std::vector<double>>& columns = run.nf > 0 ? design.data.factors : design.data.covariates;
  run.n = columns.empty() ? design.rows : static_cast<INT4>(columns[0].size());
  run.used.assign(static_cast<size_t>(run.n), false);
  for (const INT4 r : usedRows)
    if (r >= 1 && r <= run.n) run.used[static_cast<size_t>(r - 1)] = true;
  run.rowsNotUsed = run.n - static_cast<INT4>(usedRows.size());
  // The row builder centres nothing here: the design rows are made uncentred.
  run.covariateMeans.assign(static_cast<size_t>(run.nc), 0.0);
  if (run.nf > 0) {
    GLMFACTRM(run);
    GLMLEVELS(run, design.data);
  } else {
    run.covNestBits.assign(static_cast<size_t>(run.nc), 0);
  }
  GLMDCOLS(run);
  if (!run.error.empty()) {
    ErrorLine(run.error);
    return false;
  }
  std::vector<INT4>& list = design.columnsPerTerm;
  list.assign(kind == 3 ? 1 : static_cast<size_t>(std::max(constantsPlusOne - 1, 0)), 1);
  INT4 sum = 0;
  for (INT4 t = 0; t < run.nt; ++t) {
    list.push_back(run.termCols[static_cast<size_t>(t)]);
    sum += run.termCols[static_cast<size_t>(t)];
  }
  design.designColumns = constantsPlusOne - 1 + sum;
  if (kind != 3 && appendConstant) {
    list.push_back(1);
    ++design.designColumns;
  }
  return true;
}

void LMXROW(INT4 mode, const std::vector<double>& covariates, INT4 row, const LinearDesign& design,
            std::vector<double>& x) {
  GlmRowWork work;
  LMXROW(mode, covariates, row, design, x, work);
}

void LMXROW(INT4 mode, const std::vector<double>& covariates, INT4 row, const LinearDesign& design,
            std::vector<double>& x, GlmRowWork& work) {
  const GlmRun& run = design.run;
  if (mode != 1) {
    // The row's own covariates and levels: the row builder reads them in place
    // (no copy of the row per call; commands build a design row per data row).
    const GlmRowCoding coding{true, nullptr};
    const bool uncentred = true;
    GLMXROW(run, design.data, row - 1, uncentred, work.full, work.y, work.centres, coding, work);
    x.assign(work.full.begin() + 1, work.full.end());  // without the row builder's constant
    return;
  }
  // The caller's covariates with the factors' levels of the row.
  std::vector<INT4> levels;
  for (const FactorLevels& f : run.levels) levels.push_back(f.rowLevels[static_cast<size_t>(row - 1)]);
  LMXROWLV(covariates, levels, design, x);
}

LinearDesignRows::LinearDesignRows(const LinearDesign& design, std::vector<std::span<const double>> covariates)
    : design_(design), covariates_(std::move(covariates)) {
  const GlmRun& run = design.run;
  // Without factors or weights every term is one column: the product of its
  // covariates' powers less the product of their means' powers, the means then
  // added back (the row is uncentred), as the row builder makes it.
  direct_ = run.nf == 0 && !run.weighted;
  if (!direct_) {
    // The row builder's width: its rows hold the constant first.
    width_ = static_cast<size_t>(std::max(run.p - 1, 0));
    return;
  }
  for (const ModelTerm& term : run.model.terms) {
    Term t;
    for (INT4 c = 0; c < run.nc; ++c) {
      const INT4 power = term.CovariatePower(static_cast<size_t>(c));
      if (power == 0) continue;
      t.powers.emplace_back(static_cast<size_t>(c), power);
      t.meanProduct *= std::pow(run.covariateMeans[static_cast<size_t>(c)], power);
    }
    terms_.push_back(std::move(t));
  }
  width_ = terms_.size();
}

void LinearDesignRows::row(INT4 row, double* x) {
  if (!direct_) {
    LMXROW(0, {}, row, design_, x_, work_);
    std::copy(x_.begin(), x_.end(), x);
    return;
  }
  const size_t r = static_cast<size_t>(row - 1);
  for (size_t t = 0; t < terms_.size(); ++t) {
    double product = 1.0;
    // A first power is the value itself (pow(x, 1) is x exactly): no call for it.
    for (const auto& [c, power] : terms_[t].powers)
      product *= power == 1 ? covariates_[c][r] : std::pow(covariates_[c][r], power);
    const double mean = terms_[t].meanProduct;
    x[t] = (product - mean) + mean;
  }
}

void LMXROWLV(const std::vector<double>& covariates, const std::vector<INT4>& levels, const LinearDesign& design,
              std::vector<double>& x) {
  const GlmRun& run = design.run;
  GlmData one;
  for (INT4 c = 0; c < run.nc; ++c) one.covariates.push_back({covariates[static_cast<size_t>(c)]});
  std::vector<std::vector<INT4>> each;
  for (INT4 level : levels) each.push_back({level});
  std::vector<double> full, y, centres;
  const GlmRowCoding coding{true, &each};
  const bool uncentred = true;
  GLMXROW(run, one, 0, uncentred, full, y, centres, coding);
  x.assign(full.begin() + 1, full.end());  // without the row builder's constant
}

bool LMROWMIS(INT4 row, const RowValues& values) {
  const size_t r = static_cast<size_t>(row - 1);
  for (const std::span<const double> x : values.predictors)
    if (x[r] >= kMissingValue) return true;
  for (const std::span<const double> y : values.numericResponses)
    if (!(y[r] < kMissingValue)) return true;
  for (const std::vector<std::string>* t : values.textResponses)
    if ((*t)[r].find_first_not_of(' ') == std::string::npos) return true;
  return false;
}

void LMFINFO(const LinearDesign& design) {
  if (design.model.factors.empty()) return;
  const std::string heading = "Factor Information";
  mPutLine(heading);
  GLMFACTAB(design.run, false);
}

namespace {

// The position (1-based) of the requested value among the levels; 0 when it is
// none of them.
INT4 LevelPosition(const FactorLevels& levels, const RequestedLevel& value) {
  const auto trimmed = [](std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  const size_t count = levels.values.size();
  for (size_t k = 0; k < count; ++k) {
    if (!value.isText) {
      if (levels.texts.empty() && levels.values[k] == value.number) return static_cast<INT4>(k + 1);
      continue;
    }
    std::string level;
    INT4 blank = 0;
    if (levels.texts.empty()) LNUMTXT(levels.values[k], level, blank);
    else level = levels.texts[k];
    if (blank == 0 && trimmed(level) == trimmed(value.text)) return static_cast<INT4>(k + 1);
  }
  return 0;
}

}  // namespace

bool LMFLEVEL(const LinearDesign& design, const std::vector<std::vector<RequestedLevel>>& requests,
              std::vector<std::vector<INT4>>& positions) {
  positions.clear();
  for (const std::vector<RequestedLevel>& combination : requests) {
    std::vector<INT4> found;
    for (size_t f = 0; f < combination.size() && f < design.run.levels.size(); ++f) {
      const INT4 position = LevelPosition(design.run.levels[f], combination[f]);
      if (position == 0) {
        const std::string message = "Factor value not in data.";
        mPutError(message);
        return false;
      }
      found.push_back(position);
    }
    positions.push_back(std::move(found));
  }
  return true;
}
