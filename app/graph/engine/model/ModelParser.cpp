// The graph model parser (see ModelParser.h).
#include "graph/engine/model/ModelParser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/request/GraphCoreState.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/StrictGrammar.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

// Turns the arguments of a graph command into a chain of panel records in the work area. GMODPARSE
// clears the earlier result and starts the token reader, then ParseModels repeats two steps:
// ModelReader collects the columns of one model by dimension, and Panels writes a record for each
// combination. CheckLengths walks the finished chain. An error is reported where it is found and
// travels up as false, or through Failed() from CheckLengths, until GMODPARSE sets the panel count
// to 0. The grid returned here is static, is reset at each parse and is filled for MATR alone.
ModelGrid& mModelGrid() {
  static ModelGrid grid;
  return grid;
}

namespace {

// Messages.

// A dimension list holds at most as many entries as a command has arguments; a
// column with a function takes two.
constexpr size_t kListLimit = 1000;
// A dimension with more columns than this is accepted in the last model, but no further model may
// follow it.
constexpr INT4 kColumnsBeforeAnotherModel = 500;
constexpr INT4 kMatrixSide = 20;
constexpr INT4 kModelLimit = 100000;
constexpr INT4 kTokenLimit = 100000;

constexpr INT4 kMeasurement = 0;
constexpr INT4 kCategorical = 1;
constexpr INT4 kNoSlot = -1;

// The roles of the slots a model fills and the panel's number of axes.
struct Form {
  // The first three are named by the dimension's place in the model, counted from its end, with
  // kNoSlot where the form has no such dimension. A panelDimension of 0 marks a form that is not
  // allowed.
  INT4 last, beforeLast, first, panelDimension;
};
constexpr Form kNoForm = {kNoSlot, kNoSlot, kNoSlot, 0};
// Code 5, for example, makes the last dimension categorical and the one before it a measurement,
// as in Y*X with X as the categories.
constexpr Form FormOf(INT4 code) {
  switch (code) {
    case 1: return {kCategorical, kNoSlot, kNoSlot, 2};
    case 2: return {kMeasurement, kNoSlot, kNoSlot, 2};
    case 5: return {kCategorical, kMeasurement, kNoSlot, 2};
    case 6: return {kMeasurement, kMeasurement, kNoSlot, 2};
    case 14: return {kMeasurement, kMeasurement, kMeasurement, 3};
    default: return kNoForm;
  }
}

// The form code of each command by its number of model dimensions (0: not allowed).
struct CommandForms {
  std::string_view word;
  // Indexed by the number of dimensions less one. BOXP takes code 2 for one dimension and code 5
  // for two, and refuses three.
  std::array<INT4, 3> forms;
};
constexpr CommandForms kForms[] = {
    {"BOXP", {2, 5, 0}},  {"CHAR", {1, 5, 0}},  {"CONT", {0, 0, 14}}, {"HIST", {2, 0, 0}},
    {"PLOT", {0, 6, 0}},  {"TSPL", {2, 0, 0}},  {"MATR", {0, 6, 0}},  {"PLTX", {0, 0, 14}},
    {"SURF", {0, 0, 14}}, {"RSCO", {2, 0, 0}},  {"RSSU", {2, 0, 0}},
};

// Returns false so that a caller can report and leave in one statement.
bool Refuse(INT4 message) {
  REPERR(message, sev::kSevere);
  return false;
}

// This prints a line instead of recording an error, so callers must pass the false on and not rely
// on Failed() to notice it.
bool RefuseLine(std::string_view text) {
  mPutError(text);
  return false;
}

// One column of a model with its function code (0 for none).
struct Entry {
  INT4 column = 0, function = 0;
};

// The entries of a dimension list: a column followed by minus its function code
// when it has one.
std::vector<Entry> Entries(const std::vector<INT4>& list) {
  // The list {3, -2, 5} becomes column 3 with function 2 and column 5 without one. The sign alone
  // tells the two kinds apart, so column numbers must not be negative.
  std::vector<Entry> entries;
  for (size_t i = 0; i < list.size(); ++i) {
    Entry e{list[i], 0};
    if (i + 1 < list.size() && list[i + 1] < 0) e.function = -list[++i];
    entries.push_back(e);
  }
  return entries;
}

// Reads the models of the argument text one at a time.
class ModelReader {
 public:
  ModelReader(std::string_view word, WorkArea& work, WorkArea& iwork) : word_(word), work_(work), iwork_(iwork) {}

  // Lists are kept in the order read, so for Z*Y*X lists[0] belongs to Z. The counts below are of
  // columns: one with a function takes two list places but counts once.
  std::array<std::vector<INT4>, 3> lists;
  std::array<INT4, 3> counts = {0, 0, 0};
  INT4 dimensions = 0;
  bool endOfArguments = false;

  // One model; false after an error. A model of 0 dimensions ends the list.
  bool One() {
    // The reader is reused for each model, so everything about the previous one is cleared first.
    // endOfArguments is left alone, because the caller stops once it is set.
    for (auto& list : lists) list.clear();
    counts = {0, 0, 0};
    dimensions = 0;
    paren_ = 0;
    dimensionOpen_ = afterStar_ = emptyGroup_ = groupEmpty_ = complete_ = false;
    for (INT4 tokens = 0; !complete_ && tokens < kTokenLimit; ++tokens)
      if (!Token()) return false;
    if (paren_ == 1) return Refuse(msg::kUnmatchedParentheses);
    // Reached by a model that ends after a star, such as C1*, or one that holds an empty pair of
    // parentheses.
    if (afterStar_ || emptyGroup_) return RefuseLine("Incomplete model");
    return true;
  }

 private:
  std::string_view word_;
  WorkArea& work_;
  WorkArea& iwork_;
  INT4 paren_ = 0;  // 1 inside parentheses, -1 after the one that ended the model
  // dimensionOpen_ means that further columns join the current dimension; afterStar_ that a column
  // is still owed; groupEmpty_ that none has come since the opening parenthesis; emptyGroup_ that
  // a group was closed that way.
  bool dimensionOpen_ = false, afterStar_ = false, emptyGroup_ = false, groupEmpty_ = false, complete_ = false;

  struct Tok {
    INT4 cls = 0, sub = 0, continued = 0;
    char c = ' ';
    bool Is(char ch) const { return cls == kTokenCharacter && c == ch; }
  };
  Tok Next() {
    Tok t;
    STRICTNEXT(t.cls, t.sub, t.c, t.continued, work_, iwork_);
    return t;
  }
  // Looks at the next token and leaves it for the following Next, which lets the reader stop at a
  // model's end without taking part of the next model.
  Tok Peek() {
    Tok t;
    INT4 kind = 0;
    double value = 0.0;
    STRICTPEEK(t.cls, t.sub, t.c, t.continued, kind, value, work_, iwork_);
    return t;
  }

  bool Token() {
    const Tok t = Next();
    if (Failed()) return false;
    const ParsedCommand& cmd = mParsedCommand();
    if (t.cls == kTokenItem) {
      switch (t.sub) {
        case kTokenEnd:
        case kTokenContinuation:
          // The end of the text also completes the model. If no column was read, the model has 0
          // dimensions and ParseModels stops.
          endOfArguments = complete_ = true;
          return true;
        case kTokenVariable:
          if (cmd.TokenKind == VT_COL) return Column(static_cast<INT4>(cmd.TokenValue), 0);
          if (cmd.TokenKind < 0) return RefuseLine("Extra text is not allowed.");
          return Refuse(msg::kColumnExpected);
        case kTokenFunction:
          return Column(static_cast<INT4>(cmd.TokenValue), cmd.TokenKind);
        default:
          return Refuse(msg::kColumnExpected);
      }
    }
    if (t.Is('*')) {
      // A star needs a dimension to close, so both *C1 and C1**C2 are refused here.
      if (!dimensionOpen_) return RefuseLine("Incomplete model");
      dimensionOpen_ = false;
      afterStar_ = true;
      return true;
    }
    if (t.Is('(')) {
      if (paren_ == 1) return Refuse(msg::kNestedParentheses);
      paren_ = 1;
      groupEmpty_ = true;
      return true;
    }
    if (t.Is(')')) {
      if (paren_ != 1) return Refuse(msg::kUnmatchedParentheses);
      paren_ = 0;
      if (groupEmpty_) emptyGroup_ = true;
      // A group ends the model unless a star follows. The dimension stays open, so that the star
      // is accepted when it is read next.
      const bool star = PeekStar();
      if (Failed()) return false;
      if (!star) {
        complete_ = true;
        paren_ = -1;
      }
      return true;
    }
    // Separators are skipped, both within a group and before the next model.
    if (t.c == mGetInputListSeparator()) return true;
    return RefuseLine("Extra text is not allowed.");
  }

  bool PeekStar() { return Peek().Is('*'); }

 public:
  // Only the end of the text follows the model just read.
  bool NothingFollows() {
    const Tok t = Peek();
    return t.cls == kTokenItem && (t.sub == kTokenEnd || t.sub == kTokenContinuation);
  }

 private:

  // A column (with its function) read in the model.
  bool Column(INT4 column, INT4 function) {
    afterStar_ = groupEmpty_ = false;
    // A new dimension starts only after a star or at the start of a model, so (C1 C2)*C3 gives the
    // lists {1, 2} and {3}.
    if (!dimensionOpen_) {
      if (dimensions == 3) return RefuseLine("Maximum number of dimensions = 3.");
      ++dimensions;
      dimensionOpen_ = true;
    }
    const INT4 d = dimensions - 1;
    if (!Check(column, function) || !Append(d, column, function) || !Range(d, column, function)) return false;
    // Outside parentheses a column ends the model unless a star follows. C1 C2 is therefore two
    // models, while (C1 C2) is one.
    if (paren_ != 1) {
      const bool star = PeekStar();
      if (Failed()) return false;
      if (!star) complete_ = true;
    }
    return true;
  }

  // The column and its function code, bounded by the list's room.
  bool Append(INT4 d, INT4 column, INT4 function) {
    std::vector<INT4>& list = lists[static_cast<size_t>(d)];
    const size_t needed = function != 0 ? 2 : 1;
    if (list.size() + needed > kListLimit) return Refuse(msg::kTooManyArgumentsForVersion);
    list.push_back(column);
    if (function != 0) list.push_back(-function);
    ++counts[static_cast<size_t>(d)];
    return true;
  }

  // A range such as C1-C4 (or C4-C1) after the column just read.
  bool Range(INT4 d, INT4 start, INT4 function) {
    if (!Peek().Is('-')) return !Failed();
    Next();  // the "-"
    const Tok t = Next();
    if (Failed()) return false;
    const ParsedCommand& cmd = mParsedCommand();
    // A range must end in a plain column and cannot start from a function.
    if (t.cls != kTokenItem || t.sub != kTokenVariable || cmd.TokenKind != VT_COL || function != 0)
      return Refuse(msg::kInvalidThru);
    const INT4 end = static_cast<INT4>(cmd.TokenValue);
    // C3-C3 is just C3, already in the list. Leaving here also matters to the loop below, which
    // starts one step past the start and would never meet an equal end.
    if (end == start) return true;
    if (counts[static_cast<size_t>(d)] + std::abs(end - start) > static_cast<INT4>(kListLimit))
      return Refuse(msg::kTooManyArgumentsForVersion);
    // C4-C1 runs downwards and adds 3, 2 and 1 after the 4, so the panels keep the order typed.
    const INT4 step = end > start ? 1 : -1;
    for (INT4 c = start + step;; c += step) {
      if (!Check(c, 0) || !Append(d, c, 0)) return false;
      if (c == end) return true;
    }
  }

  // One column of the model, with its function code.
  bool Check(INT4 column, INT4 function) const {
    if (function != 0 && word_ != "CHAR") return RefuseLine("Use of functions not allowed for this command");
    const INT4 rows = mGetRCRowCt(VT_COL, column);
    if (rows <= 0) return Refuse(msg::kNoDataInColumn);
    const bool text = mIsRCText(VT_COL, column) == MTRUE;
    // CHAR and BOXP accept a column of nothing but missing values; the other commands refuse it.
    if (!text && word_ != "CHAR" && word_ != "BOXP") {
      const double* values = work_.Words(mGetRCAddress(VT_COL, column) + 1);
      if (std::all_of(values, values + rows, [](double v) { return v == kMissingValue; }))
        return Refuse(msg::kAllMissing);
    }
    if (text && mParsedCommand().TextColumnsAccepted == 0) return Refuse(msg::kTextColumnsRefused);
    return true;
  }
};

// Writes one axis slot of a panel record at s; false after refusing a text column
// in a measurement role.
bool Slot(INT4 s, const Entry& e, INT4 role, WorkArea& WORK) {
  // A slot is five words: column, role, function code, row count and data address. CheckLengths
  // relies on the row count being the fourth.
  const double slot[5] = {static_cast<double>(e.column), static_cast<double>(role), static_cast<double>(e.function),
                          static_cast<double>(mGetRCRowCt(VT_COL, e.column)),
                          static_cast<double>(mGetRCAddress(VT_COL, e.column))};
  for (INT4 i = 0; i < 5; ++i) WORK.SetWord(s + i, slot[i]);
  if (role == kMeasurement && mIsRCText(VT_COL, e.column) == MTRUE)
    return RefuseLine("Measurement variables cannot be text.");
  return true;
}

// The panel records of one model, the last dimension varying fastest; `last` is
// the index of the command's last record so far (0 before the first).
bool Panels(const ModelReader& model, const Form& form, INT4& last, WorkArea& WORK) {
  GraphCoreState& core = mGraphCore();
  const INT4 n = model.dimensions;
  const std::vector<Entry> xs = Entries(model.lists[static_cast<size_t>(n - 1)]);
  // A dimension the model lacks becomes one empty entry, so the loops below still run once for it.
  const std::vector<Entry> ys = n >= 2 ? Entries(model.lists[static_cast<size_t>(n - 2)]) : std::vector<Entry>{{}};
  const std::vector<Entry> zs = n == 3 ? Entries(model.lists[0]) : std::vector<Entry>{{}};
  // Four header words and five words for each axis slot: 4 + 2 * 5 = 14, or 4 + 3 * 5 = 19 with a
  // third axis.
  const INT4 size = n == 3 ? 19 : 14;
  for (const Entry& z : zs)
    for (const Entry& y : ys)
      for (const Entry& x : xs) {
        INT4 r = 0;
        WRKGET(size, kWorkDoubles, r, WORK);
        if (Failed()) return false;
        // The zeros matter: a link of 0 ends the chain, and a slot left unfilled has a row count
        // of 0, which CheckLengths skips.
        for (INT4 i = 0; i < size; ++i) WORK.SetWord(r + i, 0.0);
        // Numbers run on from 1 over the models of the command. Next come the record's size, the
        // link to the next record and the number of dimensions.
        WORK.SetWord(r, static_cast<double>(core.panelCount + 1));
        WORK.SetWord(r + 1, size);
        WORK.SetWord(r + 3, n);
        // The first record is anchored in the graph core and later ones are linked from the record
        // before, also across models, because last belongs to the caller.
        if (last == 0)
          core.firstPanel = r;
        else
          WORK.SetWord(last + 2, static_cast<double>(r));
        last = r;
        ++core.panelCount;
        bool ok = true;
        // A single dimension goes into the second slot and leaves the first one zero. With more
        // dimensions the last one takes the first slot.
        if (n == 1) {
          ok = Slot(r + 9, x, form.last, WORK);
        } else {
          ok = Slot(r + 4, x, form.last, WORK) && Slot(r + 9, y, form.beforeLast, WORK);
          if (ok && n == 3) ok = Slot(r + 14, z, form.first, WORK);
        }
        if (!ok) return false;
      }
  return true;
}

// Equal lengths within every panel, and at least one panel.
void CheckLengths(const WorkArea& WORK) {
  const GraphCoreState& core = mGraphCore();
  if (core.panelCount == 0) return void(REPERR(msg::kNoValidGraphs, sev::kSevere));
  INT4 q = core.firstPanel;
  for (INT4 k = 0; k < core.panelCount && q > 0; ++k) {
    // The row counts lie at q + 7, q + 12 and q + 17 for the three slots. The third exists only in
    // records of 19 words.
    const auto rows = [&](INT4 slot) { return static_cast<INT4>(WORK.Word(q + 4 + 5 * slot + 3)); };
    const INT4 x = rows(0), y = rows(1);
    const INT4 z = static_cast<INT4>(WORK.Word(q + 1)) == 19 ? rows(2) : 0;
    if ((x > 0 && y > 0 && x != y) || (z > 0 && z != x)) return void(REPERR(msg::kColumnLengthsNotEqual, sev::kSevere));
    q = static_cast<INT4>(WORK.Word(q + 2));
  }
}

// The models one after another; false after an error.
bool ParseModels(std::string_view word, WorkArea& WORK, WorkArea& IWORK) {
  const CommandForms* forms = nullptr;
  for (const CommandForms& f : kForms)
    if (f.word == word) forms = &f;
  ModelGrid& grid = mModelGrid();
  ModelReader model(word, WORK, IWORK);
  // Both outlive a single model: the number of axes must agree between models, and the chain goes
  // on from the last record.
  INT4 panelDimension = 0, last = 0;
  for (INT4 m = 0; m < kModelLimit; ++m) {
    if (!model.One()) return false;
    if (model.dimensions == 0) break;
    if (word == "MATR") {
      // A single list is crossed with itself, so (C1 C2 C3) gives a 3 by 3 grid of nine panels.
      if (model.dimensions == 1) {
        model.lists[1] = model.lists[0];
        model.counts[1] = model.counts[0];
        model.dimensions = 2;
        grid.square = 1;
      }
      grid.columns = model.counts[static_cast<size_t>(model.dimensions - 1)];
      grid.rows = model.counts[0];
      if (grid.columns == 1 && grid.rows == 1) return Refuse(msg::kTooFewSubplots);
      if (grid.columns > kMatrixSide || grid.rows > kMatrixSide) return Refuse(msg::kMatrixPlotTooLarge);
    }
    if (forms == nullptr) {
      mGraphAssert("GMODPAR", "427000");
      return false;
    }
    const Form form = FormOf(forms->forms[static_cast<size_t>(model.dimensions - 1)]);
    if (form.panelDimension == 0) return Refuse(msg::kGraphTypeNotAllowed);
    // The first model fixes the number of axes, so graphs with two and three axes cannot be mixed
    // in one command.
    if (panelDimension == 0)
      panelDimension = form.panelDimension;
    else if (form.panelDimension != panelDimension)
      return RefuseLine("All models do not have the same dimension");
    if (!Panels(model, form, last, WORK)) return false;
    if (model.endOfArguments || model.NothingFollows()) break;
    if (Failed()) return false;
    // This comes after the test for the end of the text, so a large model is refused only when
    // another follows.
    if (std::any_of(model.counts.begin(), model.counts.end(), [](INT4 c) { return c > kColumnsBeforeAnotherModel; }))
      return Refuse(msg::kTooManyModels);
  }
  CheckLengths(WORK);
  // CheckLengths returns nothing, so its errors are picked up here.
  return !Failed();
}

}  // namespace

void GMODPARSE(WorkArea& WORK, WorkArea& IWORK) {
  GraphCoreState& core = mGraphCore();
  core.panelCount = 0;
  core.firstPanel = 0;
  mModelGrid() = ModelGrid{};
  char word[kCommandWordLength];
  std::fill(std::begin(word), std::end(word), ' ');
  GETCMDN(FSTRING{word, kCommandWordLength}, kCommandWordLength);
  std::string_view command(word, kCommandWordLength);
  // On a blank word the search finds nothing and the sum wraps to 0, which gives an empty command.
  command = command.substr(0, command.find_last_not_of(' ') + 1);
  ParsedCommand& cmd = mParsedCommand();
  // Functions are switched on before the token reader starts and off again below, whether or not
  // the parse succeeds.
  cmd.FunctionsAllowed = 1;
  STRICTSTART();
  // Records written before an error stay in the work area, but a count of 0 keeps them from being
  // taken for panels.
  if (!ParseModels(command, WORK, IWORK)) core.panelCount = 0;
  cmd.FunctionsAllowed = 0;
}
