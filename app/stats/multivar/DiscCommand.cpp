// DISC's argument reader (DISCPARSE with DISCPRDR for PRED), its execution routine
// (DISCEXEC) and the steps around the computation: the column checks (DISCCOLS),
// the groups (DISCGRPS) and the stored columns (DISCSTOR).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/ArrayTextRoutines.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/multivar/DiscState.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Four characters per keyword, so LDF carries a trailing blank. An entry's place here must match
// its place in kPatterns and its number in Keyword. The assertions check only the sizes, not the
// order.
constexpr char kKeywords[] = "QUADPRIOLDF PREDFITSBRIEXVAL";
constexpr INT4 kPatterns[] = {0, 1912, 1920, 1958, 11220, 1115, 0};
constexpr INT4 kKeywordCount = 7;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);
constexpr INT4 kSetLimit = 10;
constexpr INT4 kHighestBrief = 4;

// Counted from 1 in the order of kKeywords, because mReadSubcommands hands Apply the keyword's
// number: PRED is the fourth group of four characters, hence kPred = 4.
enum Keyword { kQuad = 1, kPrio, kLdf, kPred, kFits, kBrie, kXval };

// Limits only from above: 7 prints the note and becomes 4, while zero and negative levels pass
// through unchanged. DISCPARSE also sends the session's level through here, so the note can appear
// without a BRIEF subcommand.
INT4 Brief(INT4 level) {
  if (level <= kHighestBrief) return level;
  mPutLine("* NOTE * The largest legal BRIEF value is 4");
  mPutLine("         Your input is changed to 4");
  return kHighestBrief;
}

// DISCPRDR: one PRED subcommand of p arguments into a new set.
void DISCPRDR(DiscOptions& o, WorkArea& WORK) {
  if (static_cast<INT4>(o.sets.size()) == kSetLimit) return mPutError("Only 10 PREDICT subcommands allowed.");
  const INT4 p = o.p;
  // Argument k gives the k-th predictor: a column of values, or one value for
  // every row.
  std::vector<double> given;
  // Parallel to `given`: column number 0 marks a constant argument, whose value is then taken from
  // `given`.
  std::vector<INT4> column;
  // Stays 0 until the first column argument sets it. Constants don't touch it, so they can be
  // mixed with columns of whatever length.
  INT4 rows = 0;
  for (INT4 k = 1; k <= p; ++k) {
    const INT4 kind = mArgKind(k);
    if (kind == VT_MAT) return mPutError("Illegal argument");
    INT4 c = 0;
    double value = kMissingValue;
    if (kind == VT_COL) {
      c = mArgRef(k);
      const INT4 count = mFGetRCRowCt(VT_COL, c, 0);
      if (count == 0) return mPutError("No data in column");
      if (rows != 0 && count != rows) return mPutError("Column lengths not equal");
      rows = count;
    } else {
      value = ARGREAL(k, WORK);
      if (Failed()) return mPutError("Illegal argument");
    }
    column.push_back(c);
    given.push_back(value);
  }
  DiscPredictionSet set;
  // With constants only, rows is still 0 and the set becomes a single row.
  set.rows = std::max(rows, 1);
  // Stored row by row, predictor k of row r at r * p + k (both from 0): with p = 3, row 2 and
  // predictor 1 are at 7. The values are copied while the command is read, so columns that
  // DISCSTOR writes before DISCPRED runs can't alter them.
  set.values.resize(static_cast<size_t>(set.rows) * static_cast<size_t>(p));
  for (INT4 k = 0; k < p; ++k) {
    const INT4 c = column[static_cast<size_t>(k)];
    const double* values = c != 0 ? multivar::Column(c, WORK) : nullptr;
    for (INT4 r = 0; r < set.rows; ++r)
      set.values[static_cast<size_t>(r) * static_cast<size_t>(p) + static_cast<size_t>(k)] =
          values != nullptr ? values[r] : given[static_cast<size_t>(k)];
  }
  o.sets.push_back(std::move(set));
}

void Apply(DiscOptions& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kQuad:
      o.method = 2;
      // QUAD and LDF exclude each other in either order: a list given earlier is dropped here, and
      // one given later is refused under kLdf. So method 2 never reaches Run with LDF columns.
      if (!o.ldf.empty()) {
        o.ldf.clear();
        mPutError("No linear functions to be saved");
      }
      break;
    case kPrio:
      // A repeated PRIOR replaces the earlier list, whereas each PRED adds a set. The number of
      // priors can't be checked yet, since the groups are counted only in DISCGRPS; Run compares
      // the two.
      o.priors.clear();
      for (INT4 k = 1; k <= mArgCount(); ++k) o.priors.push_back(ARGREAL(k, WORK));
      break;
    case kLdf:
      if (o.method == 2) return mPutError("LDF does not work with QUAD subcommand");
      o.ldf = mArgRefs();
      break;
    case kPred:
      // Must come before DISCPRDR, which reads arguments 1 to p without checking how many there
      // are.
      if (mArgCount() != o.p) return mPutError("Too few or too many predictors");
      DISCPRDR(o, WORK);
      break;
    case kFits:
      o.fits = mArgRef(1);
      if (mArgCount() == 2) o.xfits = mArgRef(2);
      break;
    case kBrie: {
      const INT4 level = ARGINT(1, WORK);
      if (Failed()) return;
      if (level == 0) mParsedCommand().TitleNumber = 0;
      o.brief = Brief(level);
      break;
    }
    case kXval: o.xval = true; break;
    default: break;
  }
}

// DISCCOLS: the data of every column; false after an error.
bool DISCCOLS(const DiscOptions& o, DiscRun& r, WorkArea& WORK) {
  // The group column sets the row count that every predictor must match.
  r.n = mFGetRCRowCt(VT_COL, o.groupColumn, 0);
  if (r.n == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere), false;
  // Two groups of two cases, the least DISCGRPS accepts, already need four rows.
  if (r.n < 4) return REPERR(msg::kNotEnoughData, sev::kSevere), false;
  r.x.clear();
  for (INT4 c : o.predictors) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere), false;
    if (rows != r.n) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere), false;
    // r.x holds pointers to the column data, not copies, so they are good only as long as the
    // columns stay where they are.
    r.x.push_back(multivar::Column(c, WORK));
  }
  for (size_t k = 0; k < o.predictors.size(); ++k) {
    const INT4 c = o.predictors[k];
    // Each predictor is compared with the group column and with the predictors after it, which
    // covers every pair once: for C2 C3 C2 the first C2 finds the third.
    const bool repeated = c == o.groupColumn ||
                          std::find(o.predictors.begin() + static_cast<std::ptrdiff_t>(k) + 1, o.predictors.end(), c) !=
                              o.predictors.end();
    if (repeated) return REPERR(msg::kColumnRepeated, sev::kSevere), false;
  }
  return true;
}

std::string Trimmed(const char* text, INT4 width) {
  std::string s(text, static_cast<size_t>(width));
  const size_t first = s.find_first_not_of(' ');
  // An all-blank field must leave here, since substr would throw on a start of npos.
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The printed label of every group, and the value stored for it; the group table
// is read here, before any storing can move the group column.
void GroupValues(const DiscOptions& o, DiscRun& r, INT4 table, WorkArea& WORK) {
  ColumnFormat format{};
  COLFMT(o.groupColumn, format, WORK);
  // The width is 0 for numeric groups. The buffer needs at least 8 characters for the label and
  // the full width for text: width 3 gives 8, width 20 gives 20.
  const INT4 width = std::max(r.textWidth, 1);
  std::string field(static_cast<size_t>(std::max(width, 8)), ' ');
  for (INT4 j = 1; j <= r.g; ++j) {
    std::fill(field.begin(), field.end(), ' ');
    FMTNUM(o.groupColumn, j, table, FSTRING{field.data(), 8}, 8, kAlignRight, 1, format, WORK);
    r.label.push_back(Trimmed(field.data(), 8));
    if (r.textGroups) {
      std::fill(field.begin(), field.end(), ' ');
      FMTNUM(o.groupColumn, j, table, FSTRING{field.data(), width}, width, kAlignLeft, 1, format, WORK);
      // Kept at full width with its blanks, unlike the label, because StoreGroups passes TXTPUT
      // exactly textWidth characters.
      r.text.emplace_back(field.data(), static_cast<size_t>(width));
      // A placeholder that keeps groupValue as long as the group list; text groups are stored from
      // r.text instead.
      r.groupValue.push_back(0.0);
    } else {
      r.groupValue.push_back(*WORK.Words(table + j));
    }
  }
}

// DISCGRPS: the complete rows, the group table and each row's group; false after
// an error.
bool DISCGRPS(const DiscOptions& o, DiscRun& r, WorkArea& WORK) {
  r.textWidth = mFGetRCTextWidth(VT_COL, o.groupColumn, 0);
  r.textGroups = r.textWidth > 0;
  const INT4 start = mFGetRCAddress(VT_COL, o.groupColumn, 0);
  const double* groupValues = r.textGroups ? nullptr : WORK.Words(start + 1);
  std::vector<INT4> complete;
  for (INT4 i = 1; i <= r.n; ++i) {
    bool present = true;
    if (r.textGroups) {
      INT4 sign = 0;
      TXTROWV(start, i, r.textWidth, sign, WORK);
      present = sign != 0;
    } else {
      // Missing values are recognised by not being below kMissingValue, a test that a NaN fails as
      // well.
      present = groupValues[i - 1] < kMissingValue;
    }
    for (const double* x : r.x) present = present && x[i - 1] < kMissingValue;
    // Row numbers from 1, for rows where the group and every predictor are present.
    if (present) complete.push_back(i);
  }
  if (complete.empty()) return mPutError("Minimum number of groups = 2."), false;
  INT4 table = 0;
  std::vector<INT4> scratch(static_cast<size_t>(r.n) + 1, 0);
  // Only complete rows are passed, so a group whose rows all lack some predictor gets no number
  // and isn't counted in r.g.
  GRPNAM(start, o.groupColumn, r.n, 1, complete.data(), static_cast<INT4>(complete.size()), 1, r.textWidth, 0,
         scratch.data(), r.g, table, WORK);
  if (Failed()) return false;
  if (r.g < 2) return mPutError("Minimum number of groups = 2."), false;
  r.count.assign(static_cast<size_t>(r.g), 0);
  // Group 0 remains on the incomplete rows; the others get 1 to g below, hence the level - 1 in
  // indexing the counts.
  r.group.assign(static_cast<size_t>(r.n), 0);
  for (INT4 i : complete) {
    INT4 level = 0;
    GRPSET(start, i, level, table, WORK);
    r.group[static_cast<size_t>(i - 1)] = level;
    ++r.count[static_cast<size_t>(level - 1)];
  }
  r.N = static_cast<INT4>(complete.size());
  r.m = r.n - r.N;
  // Quadratic discrimination estimates a covariance matrix for each group, which takes two cases;
  // cross-validation leaves one out, so a group must start with three.
  const INT4 least = o.method == 2 && o.xval ? 3 : 2;
  for (INT4 nj : r.count)
    if (nj < least)
      return mPutError(least == 3 ? "Must have at least 3 cases per group" : "Must have at least 2 cases per group "),
             false;
  GroupValues(o, r, table, WORK);
  return !Failed();
}

// A vector of group numbers into column c, as group values of the group column.
bool StoreGroups(const DiscRun& r, INT4 c, const std::vector<INT4>& k, WorkArea& WORK) {
  if (!r.textGroups) {
    std::vector<double> values(static_cast<size_t>(r.n));
    for (INT4 i = 0; i < r.n; ++i) {
      const INT4 j = k[static_cast<size_t>(i)];
      // Group number 0 is stored as missing: with group values 10 and 20, the numbers 2, 0, 1
      // become 20, missing, 10.
      values[static_cast<size_t>(i)] = j == 0 ? kMissingValue : r.groupValue[static_cast<size_t>(j - 1)];
    }
    return multivar::StoreColumn(c, values.data(), r.n, WORK);
  }
  TXTALC(r.n, r.textWidth, c, WORK);
  if (Failed()) return false;
  std::string blank(static_cast<size_t>(r.textWidth), ' ');
  for (INT4 i = 1; i <= r.n; ++i) {
    const INT4 j = k[static_cast<size_t>(i - 1)];
    std::string text = j == 0 ? blank : r.text[static_cast<size_t>(j - 1)];
    TXTPUT(i, c, r.textWidth, FSTRING{text.data(), r.textWidth}, WORK);
    if (Failed()) return false;
  }
  return true;
}

// DISCSTOR; false after an error.
bool DISCSTOR(const DiscOptions& o, const DiscRun& r, WorkArea& WORK) {
  if (o.xfits != 0) {
    // Tested here and not when FITS is read, because XVAL may follow it. Without XVAL a note is
    // printed and the remaining columns are still stored.
    if (!o.xval)
      mPutLine("* NOTE * Cross-validated fit was not calculated");
    else if (!StoreGroups(r, o.xfits, r.xpred, WORK))
      return false;
  }
  if (o.fits != 0 && !StoreGroups(r, o.fits, r.pred, WORK)) return false;
  const size_t rows = static_cast<size_t>(o.p) + 1;
  for (size_t j = 0; j < o.ldf.size(); ++j) {
    std::vector<double> column(rows);
    // Each group has p + 1 consecutive numbers in r.functions, the last of which goes to the top
    // of the column: with p = 3, group j (from 0) starts at 4 j, and f[3], f[0], f[1], f[2] are
    // stored in that order.
    const double* f = r.functions.data() + j * rows;
    column[0] = f[o.p];
    std::copy(f, f + o.p, column.begin() + 1);
    if (!multivar::StoreColumn(o.ldf[j], column.data(), static_cast<INT4>(rows), WORK)) return false;
  }
  return true;
}

// The order matters: DISCGRPS needs the checked columns and supplies the group count for the PRIOR
// and LDF checks, which come before the title so that a refused command prints no results. Storing
// waits until the results are computed and printed, and the PRED sets come last.
bool Run(const DiscOptions& o, WorkArea& WORK) {
  DiscRun r;
  if (!DISCCOLS(o, r, WORK) || !DISCGRPS(o, r, WORK)) return false;
  if (!o.priors.empty() && static_cast<INT4>(o.priors.size()) != r.g)
    return mPutError("Number of priors must = number of groups"), false;
  if (!o.ldf.empty() && static_cast<INT4>(o.ldf.size()) != r.g)
    return mPutError("Columns in LDF must = number of groups"), false;
  PUTTITLE();
  if (!DISCSTAT(o, r, WORK)) return false;
  if (!(o.method == 1 ? DISCLIN(o, r, WORK) : DISCQUAD(o, r, WORK))) return false;
  DISCTALY(o, r);
  if (!DISCOUT(o, r, WORK)) return false;
  if ((o.fits != 0 || o.xfits != 0 || !o.ldf.empty()) && !DISCSTOR(o, r, WORK)) return false;
  if (!o.sets.empty()) DISCPRED(o, r, WORK);
  return true;
}

}  // namespace

// Returns null after an error. The first argument is the group column and the rest are predictors,
// so p is at least 1; only the group column may hold text.
std::unique_ptr<CommandOptions> DISCPARSE(WorkArea& WORK) {
  auto options = std::make_unique<DiscOptions>();
  DiscOptions& o = *options;
  mErrorState().ERMODE = 3;
  if (mArgCount() < 2) return REPERR(msg::kTooFewArguments, sev::kSevere), nullptr;
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere), nullptr;
  o.groupColumn = mArgRef(1);
  o.p = mArgCount() - 1;
  for (INT4 i = 2; i <= mArgCount(); ++i) {
    if (mFGetRCTextWidth(VT_COL, mArgRef(i), 0) > 0) return REPERR(msg::kTextNotAccepted, sev::kSevere), nullptr;
    o.predictors.push_back(mArgRef(i));
  }
  // Set before the subcommands are read, so that a BRIEF subcommand overrides the session's level.
  o.brief = Brief(mOutputLine().BriefLevel);
  if (subc::LastChar() != ';') return options;
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&](INT4 keyword) {
        Apply(o, keyword, WORK);
        // Accepted even when Apply reported an error; the Failed() test after the reading is what
        // rejects the command.
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kStatistics);
  if (end != SubcommandEnd::kDone || Failed()) return nullptr;
  return options;
}

// OUTLINE runs only when Run got through to its end.
void DISCEXEC(WorkArea& WORK, CommandOptions& options) {
  if (Failed()) return;
  SHOWSESS();
  if (Run(mOptionsOf<DiscOptions>(options), WORK)) OUTLINE();
}
