// COPY, parse side: the seven argument forms and the USE and OMIT subcommands.
//
// Forms: 1 C...C C...C (columns into columns), 2 M C...C (matrix into columns),
// 3 C...C M (columns into a matrix), 4 M M, 5 C K...K (rows into constants), 6
// K...K K...K (values into constants), 7 K...K C (values into a column). USE and
// OMIT (forms 1 to 5) take a row list or a column followed by values; each is given
// at most once.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/ContinuationLines.h"
#include "datacmd/CopyOptions.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/MatrixOperands.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/TextArguments.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

namespace {
// Decides which form of COPY was typed and gathers what running it needs into a CopyOptions.
// ReadCommand copies the arguments, classifies them, locates the inputs of forms 1, 2 and 4, and
// only then reads subcommand lines, because those overwrite the parsed command. Each USE or OMIT
// line passes through OnKeyword and StoreLine, which keep either row ranges or a value condition
// and charge its size to one shared area. COPYPARSE hands the options over only when nothing
// failed on the way.
constexpr INT4 kAreaWords = 200;
const SubcommandLimit kLimit{.lines = 10000};
constexpr INT4 kLongestText = 80;
constexpr INT4 kValue = 1, kConstant = 2, kColumn = 3, kMatrix = 4;

// Each keyword takes four characters, padded with blanks. The Keyword values are the 1-based
// places in this string, so the two must change together.
constexpr char kKeywords[] = "OMITUSE ";
constexpr INT4 kKeywordCount = 2;
constexpr INT4 kPatterns[kKeywordCount] = {-1, -1};  // both read the rest of their line
enum Keyword { kOmit = 1, kUse };

// An error line that cancels the command; from a file or macro also message 24.
void SubcommandError(const char* text) {
  mPutError(text);
  if (!mTypedAtTerminal()) REPERR(msg::kImpossible, sev::kSevere);
}

bool IsValueKind(INT4 kind) { return kind == kValue || kind == kConstant; }

// The row counts of the inputs (form 1 and 3: columns; weighted by words per row).
bool MeasureColumns(CopyOptions& s, INT4 first, INT4 last) {
  // Starts at the largest INT4 so that the first column sets it. Columns of 10 and 12 rows leave
  // smallest at 10 and largest at 12.
  s.smallest = 0x7fffffff;
  s.largest = 0;
  for (INT4 i = first; i <= last; ++i) {
    const CopyArgument& a = s.args[static_cast<size_t>(i - 1)];
    if (a.kind != kColumn) return REPERR(msg::kIllegalArgument, sev::kSevere), false;
    const INT4 rows = mGetRCRowCt(VT_COL, a.ref);
    if (s.form == 3 && mGetRCTextWidth(VT_COL, a.ref) > 0) return REPERR(msg::kIllegalTextUse, sev::kSevere), false;
    if (rows <= 0) return REPERR(msg::kNoDataInColumn, sev::kSevere), false;
    s.smallest = std::min(s.smallest, rows);
    s.largest = std::max(s.largest, rows);
  }
  return true;
}

// The kinds of the first and last argument choose the form; the arguments between are then checked
// against it. Whenever the result is false, the error has already been reported.
bool ClassifyArguments(CopyOptions& s) {
  const INT4 n = static_cast<INT4>(s.args.size());
  const INT4 first = s.args.front().kind, last = s.args.back().kind;
  if (first == kColumn && last == kConstant) {
    s.form = 5;
    const INT4 rows = mGetRCRowCt(VT_COL, s.args.front().ref);
    if (rows < 0) return REPERR(msg::kIllegalArgument, sev::kSevere), false;
    // There may be fewer constants than rows but not more: a column of 3 rows can fill at most 3
    // constants.
    if (n - 1 > rows) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
    for (INT4 i = 1; i < n; ++i)
      if (s.args[static_cast<size_t>(i)].kind != kConstant) return REPERR(msg::kIllegalSequence, sev::kSevere), false;
    s.smallest = s.largest = rows;
    return true;
  }
  if (IsValueKind(first) && last == kConstant) {
    s.form = 6;
    if (n % 2 != 0) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
    for (INT4 i = 0; i < n; ++i) {
      const INT4 kind = s.args[static_cast<size_t>(i)].kind;
      // The first half must be values and the second half constants: with four arguments, 0 and 1
      // are sources, 2 and 3 targets.
      if (i < n / 2 ? !IsValueKind(kind) : kind != kConstant) return REPERR(msg::kIllegalSequence, sev::kSevere), false;
    }
    return true;
  }
  if (IsValueKind(first) && last == kColumn) {
    s.form = 7;
    for (INT4 i = 0; i < n - 1; ++i) {
      const CopyArgument& a = s.args[static_cast<size_t>(i)];
      if (!IsValueKind(a.kind)) return REPERR(msg::kIllegalSequence, sev::kSevere), false;
      // The first argument settles whether the new column is text or numeric, and the others must
      // agree; textWidth grows to the longest text.
      if (a.isText != s.args.front().isText) return mPutError("Mixing text and numerical constants"), false;
      s.textWidth = std::max(s.textWidth, static_cast<INT4>(a.text.size()));
    }
    s.smallest = s.largest = n - 1;
    return true;
  }
  // Mixtures that fit no form also land here and are refused by the checks below. Three matrices,
  // for example, are taken as form 3 and fail because the first argument is no column.
  s.form = n == 2 && first == kMatrix && last == kMatrix ? 4 : last == kMatrix ? 3 : first == kMatrix ? 2 : 1;
  if (s.form == 2 || s.form == 4) {
    const MatOperand m = mMatOperand(1);
    if (m.rows * m.cols == 0) return REPERR(msg::kNoDataInMatrix, sev::kSevere), false;
    s.smallest = s.largest = m.rows;
    if (s.form == 2) {
      // Each matrix column needs its own target column, so a matrix with 3 columns takes exactly 4
      // arguments.
      if (m.cols != n - 1) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
      for (INT4 i = 1; i < n; ++i)
        if (s.args[static_cast<size_t>(i)].kind != kColumn) return REPERR(msg::kIllegalArgument, sev::kSevere), false;
    }
    return true;
  }
  for (INT4 i = 0; i < n; ++i)
    if ((s.form == 1 || i < n - 1) && s.args[static_cast<size_t>(i)].kind != kColumn)
      return REPERR(msg::kIllegalArgument, sev::kSevere), false;
  if (s.form == 1 && n % 2 != 0) return REPERR(msg::kIllegalSequence, sev::kSevere), false;
  // Only the sources are measured: the first half of the arguments in form 1, all but the closing
  // matrix in form 3.
  return MeasureColumns(s, 1, s.form == 1 ? n / 2 : n - 1);
}

// The part of a subcommand line after its keyword, without its ending mark.
void KeywordLineRegion(INT4& start, INT4& end, char& mark) {
  const ParsedCommand& pc = mParsedCommand();
  const char* line = pc.InputLine.data();
  end = pc.InputEnd;
  start = 1;
  while (start <= end && line[start - 1] == ' ') ++start;
  while (start <= end && std::isalpha(static_cast<unsigned char>(line[start - 1]))) ++start;
  // A final point, semicolon or ampersand is cut off and returned as the mark; with any other last
  // character the mark is a blank and end stays put.
  mark = end >= 1 ? line[end - 1] : ' ';
  if (mark == '.' || mark == ';' || mark == '&') --end;
  else mark = ' ';
}

enum class Stored { kStored = 0, kSyntax = 1, kUnequal = 2, kReported = 3, kEmpty = 4, kNoValues = 5 };

// Reads the line's values into a value condition on column c.
Stored ValueCondition(CopyOptions& s, const std::vector<SelectionToken>& tokens, CopyCondition& cond) {
  // The caller has checked that the first token is a column, so front() exists and its number is a
  // column number.
  const INT4 c = tokens.front().number;
  const INT4 rows = mGetRCRowCt(VT_COL, c);
  if (rows <= 0) return Stored::kEmpty;
  // The condition column must be as long as every input. Inputs of 10 and 12 rows differ in
  // smallest and largest, so no condition column can fit them.
  if (rows != s.smallest || rows != s.largest) return Stored::kUnequal;
  cond.column = c;
  cond.text = mGetRCTextWidth(VT_COL, c) > 0;
  const bool dateTime = !cond.text && mIsRCDateTime(VT_COL, c);
  if (dateTime) mTimeFmtAddTimeDefault();
  // A colon is accepted only after a value and while no range is open; rangeOpen then makes the
  // next value the upper end of the last pair. For 2:5 7 the pairs become {2,2}, then {2,5}, then
  // {7,7}.
  bool rangeOpen = false, afterValue = false;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const SelectionToken& t = tokens[i];
    if (t.kind == SelectionToken::kColon) {
      if (!afterValue || rangeOpen || cond.text) return Stored::kSyntax;
      rangeOpen = true;
      afterValue = false;
      continue;
    }
    if (t.kind == SelectionToken::kColumn || t.kind == SelectionToken::kMatrix || t.kind == SelectionToken::kBad)
      return Stored::kSyntax;
    double v = t.value;
    if (t.kind == SelectionToken::kText && cond.text) {
      cond.texts.push_back(t.text);
      afterValue = true;
      continue;
    }
    if (cond.text) return REPERR(msg::kMixedTextAndNumbers, sev::kSevere), Stored::kReported;
    if (t.kind == SelectionToken::kMissing) {
      // The missing value has no place in an ordering, so it cannot end a range; the test on the
      // last pair below keeps it from starting one.
      if (rangeOpen) return Stored::kSyntax;
      cond.pairs.push_back({kMissingValue, kMissingValue});
      afterValue = true;
      continue;
    }
    if (t.kind == SelectionToken::kText) {
      // A text among numbers is accepted only for a date/time column, where the parsed value
      // replaces v and is then treated like a typed number.
      if (!dateTime) return REPERR(msg::kMixedTextAndNumbers, sev::kSevere), Stored::kReported;
      const INT4 length = static_cast<INT4>(t.text.size());
      std::string text = t.text;
      if (!mTimeParseFString(FSTRING{text.data(), length}, &length, &v)) {
        mPutError("Invalid date/time value.");
        return Stored::kReported;
      }
    }
    if (rangeOpen) {
      // Ranges must not run downwards: 5:3 is a syntax error, while 3:3 is allowed.
      if (cond.pairs.back().first == kMissingValue || v < cond.pairs.back().first) return Stored::kSyntax;
      cond.pairs.back().second = v;
      rangeOpen = false;
    } else {
      cond.pairs.push_back({v, v});
    }
    afterValue = true;
  }
  if (rangeOpen) return Stored::kSyntax;
  if (cond.pairs.empty() && cond.texts.empty()) return Stored::kNoValues;
  return Stored::kStored;
}

// Words the entry takes of the condition area: its count, its column, two per pair
// and a text's packed words.
INT4 Words(const CopyCondition& c) {
  // A condition with the pairs 2:5 and 7 takes 2 + 2 * 2 = 6 words. An empty text is counted below
  // as if it had one character.
  INT4 words = 2 + 2 * static_cast<INT4>(c.pairs.size() + c.texts.size());
  for (const std::string& t : c.texts) words += 1 + CHRWRD(std::max<INT4>(static_cast<INT4>(t.size()), 1));
  return words;
}

// COPYROWSEL for a USE or OMIT line; `verdict` tells whether the list ends with the
// line's last continuation.
Stored StoreLine(CopyOptions& s, INT4 keyword, SubcommandVerdict& verdict, WorkArea& WORK) {
  std::vector<SelectionToken> tokens;
  INT4 start = 0, end = 0;
  char mark = ' ';
  KeywordLineRegion(start, end, mark);
  // One pass per physical line, all with the same token list, so a list may be split over several
  // lines ending in an ampersand.
  for (;;) {
    if (mScanSelection(start, end, tokens) != RowListStatus::kStored) return Stored::kReported;
    if (mark != '&') break;
    if (!mReadContinuationLine(WORK)) return Stored::kSyntax;
    KeywordLineRegion(start, end, mark);
    // A continuation line has no keyword, so the letters that KeywordLineRegion skipped belong to
    // the list and reading restarts at position 1.
    start = 1;
  }
  // Set before the list is checked, so a faulty line that ends in a point still ends the
  // subcommands. The returns inside the loop leave the caller's verdict as it was.
  verdict = mark == '.' ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
  if (tokens.empty()) return Stored::kSyntax;
  const bool use = keyword == kUse;
  INT4 words = 0;
  if (tokens.front().kind == SelectionToken::kColumn) {
    CopyCondition cond;
    const Stored status = ValueCondition(s, tokens, cond);
    if (status != Stored::kStored) return status;
    // The size is taken before the condition is moved into the options, as the move may leave it
    // empty.
    words = Words(cond);
    (use ? s.useValues : s.omitValues) = std::move(cond);
  } else {
    std::vector<RowRange> rows;
    // Row numbers are bounded by the longest input, so with columns of 10 and 12 rows the limit
    // handed over is 12.
    const RowListStatus status = mRowList(tokens, 0, s.largest, rows);
    if (status == RowListStatus::kReported) return Stored::kReported;
    if (status != RowListStatus::kStored) return Stored::kSyntax;
    if (rows.empty() || std::any_of(tokens.begin(), tokens.end(), [](const SelectionToken& t) {
          return t.kind == SelectionToken::kColumn;
        }))
      return Stored::kSyntax;
    words = 1 + 2 * static_cast<INT4>(rows.size());
    (use ? s.useRows : s.omitRows) = std::move(rows);
  }
  // USE and OMIT share the 200 words. A USE list of 50 ranges takes 1 + 2 * 50 = 101, so an OMIT
  // list of the same size would reach 202 and is refused. Only the list just stored is dropped;
  // the other keyword's stays.
  if (s.areaWords + words > kAreaWords) {
    (use ? s.useRows : s.omitRows).reset();
    (use ? s.useValues : s.omitValues).reset();
    REPERR(msg::kListTooLong, sev::kSevere);
    return Stored::kReported;
  }
  s.areaWords += words;
  s.subcommands = true;
  return Stored::kStored;
}

SubcommandVerdict OnKeyword(CopyOptions& s, INT4 keyword, WorkArea& WORK) {
  const bool use = keyword == kUse;
  // A faulty line stores nothing, so the keyword may be given again after an error; only an
  // accepted list uses up its one turn.
  if ((use && (s.useRows || s.useValues)) || (!use && (s.omitRows || s.omitValues))) {
    mPutError(use ? "Only 1 USE subcommand allowed." : "Only 1 OMIT subcommand allowed.");
    REPERR(msg::kImpossible, sev::kSevere);
    s.failed = true;
    return SubcommandVerdict::kStop;
  }
  SubcommandVerdict verdict = SubcommandVerdict::kAccepted;
  switch (StoreLine(s, keyword, verdict, WORK)) {
    case Stored::kStored: return verdict;
    case Stored::kSyntax: SubcommandError("Error in subcommand."); return verdict;
    case Stored::kUnequal:
      // Unlike a syntax error, which returns the line's verdict, this marks the whole command as
      // failed and stops the reading of further subcommands.
      s.failed = true;
      SubcommandError("Columns of unequal length.");
      return SubcommandVerdict::kStop;
    case Stored::kEmpty:
      s.failed = true;
      SubcommandError("Empty column specified in subcommand.");
      return SubcommandVerdict::kStop;
    case Stored::kNoValues: SubcommandError("Incorrect number of arguments."); return verdict;
    case Stored::kReported:
      // A value of the wrong kind, an undefined constant, a text too long: recorded
      // already, and the line is faulty like any other.
      SubcommandError("Error in subcommand.");
      return verdict;
  }
  return verdict;
}

}  // namespace

CopyArgument mCommandArgument(INT4 i, WorkArea& WORK) {
  CopyArgument a;
  a.kind = mArgKind(i);
  a.ref = mArgRef(i);
  if (a.kind == kValue) {
    a.value = mArgNumber(i);
    // A value argument equal to minus the missing value marks a text, whose characters are
    // unpacked from the place a.ref gives.
    if (a.value == -kMissingValue) {
      char text[kLongestText];
      INT4 got = 0;
      UNPACKTXT(a.ref, kLongestText, FSTRING{text, kLongestText}, got, WORK);
      a.isText = true;
      // A negative length would turn into a huge size_t, so it is raised to 0 and gives an empty
      // text.
      a.text.assign(text, static_cast<size_t>(std::max(got, 0)));
    }
  } else if (a.kind == kConstant) {
    if (mIsConstText(a.ref)) {
      a.isText = true;
      a.text = mConstText(a.ref, kLongestText);
    } else {
      // An undefined constant is only flagged here and raises no error, since it may be a target
      // that COPY is about to fill.
      a.defined = mGetConstValue(a.ref, a.value) != 0;
    }
  }
  return a;
}

namespace {

// The command line and its subcommands; `ready` when the command is to be run.
void ReadCommand(CopyOptions& s, bool& ready, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 2) return REPERR(msg::kTooFewArguments, sev::kSevere);
  for (INT4 i = 1; i <= n; ++i) s.args.push_back(mCommandArgument(i, WORK));
  if (!ClassifyArguments(s)) return;
  // The inputs are located while the command line is still the parsed one: the
  // subcommand lines read below replace it.
  if (s.form == 1)
    for (INT4 i = 0; i < n / 2; ++i) s.inputs.push_back(mLocateColumn(s.args[static_cast<size_t>(i)].ref));
  if (s.form == 2 || s.form == 4) {
    const MatOperand m = mMatOperand(1);
    // The matrix is stored column by column, so with 5 rows its columns begin at start, start + 5,
    // start + 10 and so on. The width 0 marks them as numeric.
    for (INT4 j = 0; j < m.cols; ++j) s.inputs.push_back({m.start + j * m.rows, m.rows, 0});
  }
  ready = true;
  if (!mSubcommandsFollow()) return;
  // Once subcommands follow, the command is runnable again only after they have ended normally
  // without a failure.
  ready = false;
  if (s.form >= 6) {
    mPutError("Subcommands not allowed for this form of command");
    if (!mTypedAtTerminal()) REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return OnKeyword(s, keyword, WORK); }, WORK,
      SubcommandPreset::kPlain, kLimit);
  ready = end == SubcommandEnd::kDone && !s.failed;
}

}  // namespace

std::unique_ptr<CommandOptions> COPYPARSE(WorkArea& WORK) {
  auto options = std::make_unique<CopyOptions>();
  bool ready = false;
  ReadCommand(*options, ready, WORK);
  // The error count is tested as well as ready, because an error can be recorded on a path that
  // still leaves ready true. A null result means there is nothing to run.
  if (!ready || mErrorCount() > 0) return nullptr;
  return options;
}
