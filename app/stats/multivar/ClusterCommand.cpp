// What the cluster commands share (see ClusterCommand.h).
#include "stats/multivar/ClusterCommand.h"

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/multivar/Dendrogram.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace cluster {
namespace {


// A keyword's own error from an exec file or macro: the rest of the list is read
// and dropped, then message 24 is shown and the command is not carried out.
void AbandonFromFile(INT4 endFlag) {
  // An end flag other than 0 means the refused line already closed the list, so there are no
  // further lines to drop.
  if (endFlag == 0) mSkipSubcmnds();
  REPERK(msg::kImpossible, sev::kSevere);
  RESERR();
}

}  // namespace

// A lone argument gets past the first test only when a matrix is allowed, and then it must be a
// matrix: a single column is refused as too few arguments. With a matrix, p stays 0 and columns
// stays empty.
bool ReadArguments(ClusterOptions& o, INT4 fewest, bool matrixAllowed) {
  if (mArgCount() == 0 || (mArgCount() < fewest && !(matrixAllowed && mArgCount() == 1))) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return false;
  }
  if (mArgCount() == 1) {
    if (mArgKind(1) != VT_MAT) {
      REPERR(msg::kTooFewArguments, sev::kSevere);
      return false;
    }
    o.inputMatrix = mArgRef(1);
    return true;
  }
  // With two or more arguments each must be a column, so a matrix among them is refused even where
  // one alone would be accepted.
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return false;
    }
  o.columns = mArgRefs();
  o.p = mArgCount();
  return true;
}

void Brief(ClusterOptions& o, WorkArea& WORK) {
  const INT4 level = ARGINT(1, WORK);
  // Checked before anything is stored, so a bad argument leaves the earlier level and the output
  // title as they were.
  if (Failed()) return;
  o.brief = level;
  if (level == 0) mParsedCommand().TitleNumber = 0;
}

// Resetting number to 1 keeps an earlier NUMB from stopping the joins first: after NUMB 3 and then
// CUT 80, the joins go on as long as their similarity is at least 80.
void Cut(ClusterOptions& o, WorkArea& WORK) {
  const double level = ARGREAL(1, WORK);
  if (Failed()) return;
  o.similarity = level;
  o.number = 1;
}

void Number(ClusterOptions& o, WorkArea& WORK) {
  const INT4 number = ARGINT(1, WORK);
  if (Failed()) return;
  o.number = number;
  // A level this low holds nothing back, so after CUT 80 and then NUMB 3 only the count of 3
  // decides.
  o.similarity = -1.0e10;
}

bool ReadDistanceMatrix(INT4 matrix, INT4& n, ScratchVector<double>& values, WorkArea& WORK) {
  const INT4 rows = mFGetRCRowCt(VT_MAT, matrix, 0);
  if (rows == 0) {
    REPERR(msg::kNoDataInMatrix, sev::kSevere);
    return false;
  }
  n = mFGetRCColCt(VT_MAT, matrix, 0);
  if (rows != n) {
    REPERR(msg::kMatrixNotSquare, sev::kSevere);
    return false;
  }
  const double* v = WORK.Words(mFGetRCAddress(VT_MAT, matrix, 0) + 1);
  values.assign(v, v + static_cast<size_t>(n) * static_cast<size_t>(n));
  // Missing values are recognised by being at least kMissingValue. Negative ones must be kept out
  // because the agglomeration uses a negative entry to mark a pair that has left the table.
  if (std::any_of(values.begin(), values.end(), [](double d) { return d < 0.0 || d >= kMissingValue; })) {
    mPutError("Illegal distance matrix");
    return false;
  }
  return true;
}

bool ReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, bool level,
                     const KeywordHandler& apply, WorkArea& WORK) {
  // Registered before the first line is read, so that a nested list met on the way can already
  // recognise these keywords.
  if (level) SUBCSTORE(1, keywords, 4, count, WORK, WORK);
  const SubcommandEnd end = mReadSubcommands(
      keywords, patterns, count,
      [&](INT4 keyword) {
        // DEND reads the lines of its own list: the end flag goes through it.
        INT4 endFlag = subc::LastChar() == '.' ? 1 : 0;
        // apply may change endFlag, so the flag is used only after the call; a false return stops
        // the reading whether or not an error is recorded.
        if (!apply(keyword, endFlag)) return SubcommandVerdict::kStop;
        if (Failed()) {
          if (!mTypedAtTerminal()) {
            AbandonFromFile(endFlag);
            return SubcommandVerdict::kStop;
          }
          // This holds even if the refused line ended with a period: the list stays open for
          // another try.
          return SubcommandVerdict::kGoOn;  // typed: the line may be given again
        }
        return endFlag != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
      },
      WORK, SubcommandPreset::kStatistics);
  return end == SubcommandEnd::kDone;
}

std::unique_ptr<CommandOptions> Parse(std::unique_ptr<ClusterOptions> options, bool hierarchical,
                                      const char* keywords, const INT4* patterns, INT4 count,
                                      const OptionHandler& apply, WorkArea& WORK) {
  ClusterOptions& o = *options;
  // The order matters here: the session's brief level goes in first so that BRIE can override it,
  // and the arguments are accepted before any graph is prepared or subcommand line read.
  mErrorState().ERMODE = 3;
  o.brief = mOutputLine().BriefLevel;
  if (!ReadArguments(o, 2, hierarchical)) return nullptr;
  if (hierarchical) PrepareDendrogramGraph(WORK);
  if (Failed()) return nullptr;
  // Without a closing semicolon no subcommand lines follow, and the options go back with their
  // defaults.
  if (subc::LastChar() != ';') return options;
  const bool go = ReadSubcommands(
      keywords, patterns, count, hierarchical,
      [&](INT4 keyword, INT4& endFlag) { return apply(o, keyword, endFlag); }, WORK);
  if (!go || Failed()) return nullptr;
  return options;
}

// The first column sets n and the later ones are measured against it. n is written before the test
// for two rows, so it may hold a value even when the result is false.
bool CheckColumns(const std::vector<INT4>& columns, INT4& n) {
  for (size_t j = 0; j < columns.size(); ++j) {
    const INT4 rows = mFGetRCRowCt(VT_COL, columns[j], 0);
    if (rows == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (j == 0) {
      n = rows;
      if (rows < 2) {
        REPERR(msg::kNotEnoughData, sev::kSevere);
        return false;
      }
    } else if (rows != n) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    // Only the columns before j are searched: for columns 1, 3, 1 the repeat is found at j = 2,
    // among the first two.
    if (std::find(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(j), columns[j]) !=
        columns.begin() + static_cast<std::ptrdiff_t>(j)) {
      REPERR(msg::kColumnRepeated, sev::kSevere);
      return false;
    }
  }
  return true;
}

// Values are stacked column after column, so row i of column k (both from 0) lands at k * n + i.
// Each column is read for n values, which is why CheckColumns has to confirm the equal lengths
// first.
ClusterData ReadData(const std::vector<INT4>& columns, INT4 n, WorkArea& WORK) {
  ClusterData data;
  data.n = n;
  data.p = static_cast<INT4>(columns.size());
  data.x.reserve(static_cast<size_t>(n) * columns.size());
  for (INT4 c : columns) {
    const double* v = multivar::Column(c, WORK);
    data.x.insert(data.x.end(), v, v + n);
  }
  return data;
}

bool HasMissing(const ClusterData& data) {
  return std::any_of(data.x.begin(), data.x.end(), [](double v) { return v >= kMissingValue; });
}

void Note(const char* first, const char* second) {
  mPutLine(first);
  mPutLine(second);
}

}  // namespace cluster
