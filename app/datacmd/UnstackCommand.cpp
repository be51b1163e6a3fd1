// UNSTACK: one block of columns split into several blocks by the values of a
// subscript column, or row by row without one. The subscripts are grouped by the
// grouping service that every grouping command uses (compute/LevelLists.h), a text
// subscript column in its value order. Rows are bucketed by group once, so the work
// is linear in the rows whatever the number of blocks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "compute/ColumnAttributes.h"
#include "datacmd/DataCommands.h"
#include "datacmd/StackGroups.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
const SubcommandLimit kLimit{.lines = 400};
constexpr INT4 kConstant = 2, kColumn = 3;

constexpr char kKeywords[] = "SUBS";
constexpr INT4 kPatterns[] = {11120};  // one column, numeric or text

struct UnstackOptions : CommandOptions {
  std::vector<INT4> inputs;
  std::vector<LocatedColumn> located;
  std::vector<std::vector<CopyArgument>> outputs;  // the output blocks
  INT4 rows = 0;
  INT4 arguments = 0;  // of the command line
  INT4 subscript = 0;
  std::vector<INT4> group;  // each row's block (from 0), -1 for none
};

// The group (from 0) of each row: the level of its subscript by the grouping
// service (numbers ascending, equal within the service's tolerance, the missing
// value last; texts in the column's value order). count receives the number of
// groups and missing whether the last is the missing value's.
std::vector<INT4> SubscriptGroups(INT4 column, const LocatedColumn& c, INT4& count, bool& missing, WorkArea& WORK) {
  std::vector<INT4> group(static_cast<size_t>(c.rows), 0);
  const INT4 mark = WRKTOP(WORK);
  const INT4 allRows = 0, multiplier = 1, addCodes = 1;
  INT4 list = 0;
  count = 0;
  GRPNAM(c.address, column, c.rows, allRows, nullptr, 0, multiplier, c.width, addCodes, group.data(), count, list,
         WORK);
  WRKSTP(mark, WORK);
  const double* x = WORK.Words(c.address + 1);
  missing = c.width == 0 && std::find(x, x + c.rows, kMissingValue) != x + c.rows;
  return group;
}

bool Groups(UnstackOptions& s, WorkArea& WORK) {
  const INT4 blocks = static_cast<INT4>(s.outputs.size());
  if (s.subscript == 0) {
    s.group.resize(static_cast<size_t>(s.rows));
    for (INT4 r = 0; r < s.rows; ++r) s.group[static_cast<size_t>(r)] = r;
    if (blocks < s.rows) return mPutError("Not enough output columns specified."), false;
    if (blocks > s.rows) return mPutError("Too many output columns specified."), false;
    return true;
  }
  const LocatedColumn c = mLocateColumn(s.subscript);
  if (c.rows <= 0) return mPutError("Subscript column is empty"), false;
  if (c.rows != s.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere), false;
  if (c.width == 0 && mGetRCMissingCt(VT_COL, s.subscript) >= c.rows) return REPERR(msg::kAllMissing, sev::kSevere), false;
  INT4 d = 0;
  bool missing = false;
  s.group = SubscriptGroups(s.subscript, c, d, missing, WORK);
  if (Failed()) return false;
  if (c.width == 0 && missing && d == 1) return REPERR(msg::kAllMissing, sev::kSevere), false;
  if (s.arguments < d) return mPutError("Not enough output columns specified."), false;
  if (d == 1 && blocks > 1) return mPutError("A subscript column has only one distinct value."), false;
  if (blocks < d - (missing ? 1 : 0)) return mPutError("Not enough output columns specified."), false;
  if (blocks > d) return mPutError("Too many output columns specified."), false;
  if (blocks == d - 1)  // the missing group is left out
    for (INT4& g : s.group)
      if (g == d - 1) g = -1;
  return true;
}

// The command line and its subcommands; `ready` when the command is to be run.
void ReadCommand(UnstackOptions& s, bool& ready, WorkArea& WORK) {
  s.arguments = mArgCount();
  if (s.arguments < 3) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  if (mArgKind(1) != kColumn) return REPERR(msg::kColumnExpected, sev::kSevere);
  std::vector<std::vector<CopyArgument>> groups;
  if (!STACKGROUPS(groups, WORK)) return;
  s.rows = -1;
  for (const CopyArgument& a : groups.front()) {
    if (a.kind != kColumn) return REPERR(msg::kColumnExpected, sev::kSevere);
    const LocatedColumn c = mLocateColumn(a.ref);
    if (c.rows <= 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
    if (s.rows >= 0 && c.rows != s.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    s.rows = c.rows;
    s.inputs.push_back(a.ref);
    s.located.push_back(c);
  }
  for (size_t g = 1; g < groups.size(); ++g) {
    for (const CopyArgument& a : groups[g])
      if (a.kind != kColumn && a.kind != kConstant) return REPERR(msg::kIllegalArgument, sev::kSevere);
    s.outputs.push_back(groups[g]);
  }
  const auto onKeyword = [&s](INT4) {
    s.subscript = mArgRef(1);
    return SubcommandVerdict::kAccepted;
  };
  if (mSubcommandsFollow() && mReadSubcommands(kKeywords, kPatterns, 1, onKeyword, WORK, SubcommandPreset::kPlain,
                                               kLimit) != SubcommandEnd::kDone)
    return;
  if (Failed() || !Groups(s, WORK)) return;
  ready = true;
}

}  // namespace

std::unique_ptr<CommandOptions> UNSTACKPARSE(WorkArea& WORK) {
  auto options = std::make_unique<UnstackOptions>();
  bool ready = false;
  ReadCommand(*options, ready, WORK);
  if (!ready || Failed()) return nullptr;
  return options;
}

void UNSTACKEXEC(WorkArea& WORK, CommandOptions& options) {
  const UnstackOptions& s = mOptionsOf<UnstackOptions>(options);
  // The rows of each block in order: a counting sort of the rows by group.
  const size_t blocks = s.outputs.size();
  std::vector<INT4> start(blocks + 1, 0);
  for (const INT4 g : s.group)
    if (g >= 0) ++start[static_cast<size_t>(g) + 1];
  for (size_t b = 0; b < blocks; ++b) start[b + 1] += start[b];
  std::vector<INT4> order(static_cast<size_t>(start[blocks]));
  std::vector<INT4> next(start.begin(), start.end() - 1);
  for (INT4 r = 0; r < s.rows; ++r) {
    const INT4 g = s.group[static_cast<size_t>(r)];
    if (g >= 0) order[static_cast<size_t>(next[static_cast<size_t>(g)]++)] = r;
  }
  INT4 words = 0;
  for (const LocatedColumn& c : s.located) words += c.width > 0 ? s.rows * CHRWRD(c.width) : s.rows;
  WRKCHK(words, WORK);
  if (Failed()) return;

  const ColumnAttributes attributes(s.inputs);
  for (size_t b = 0; b < blocks; ++b) {
    const INT4* rows = order.data() + start[b];
    const INT4 count = start[b + 1] - start[b];
    std::vector<INT4> columns;
    for (size_t j = 0; j < s.inputs.size(); ++j) {
      const CopyArgument& out = s.outputs[b][j];
      const LocatedColumn& in = s.located[j];
      if (out.kind == kColumn) {
        mCopyRows(in, out.ref, rows, count, WORK);
        if (Failed()) return;
        columns.push_back(out.ref);
        continue;
      }
      if (count == 0) continue;
      const INT4 last = rows[count - 1];  // the constant keeps the last value
      if (in.width > 0) {
        std::string text(WORK.WordChars(in.address + last * CHRWRD(in.width) + 1), static_cast<size_t>(in.width));
        text.erase(text.find_last_not_of(' ') + 1);
        mSetConstText(out.ref, text.c_str());
      } else {
        mSetConstValue(out.ref, WORK.Words(in.address + 1)[last]);
      }
    }
    if (columns.size() == s.inputs.size()) attributes.GiveTo(columns);
  }
}
