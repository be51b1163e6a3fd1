// COPY, execution side: the USE and OMIT selections turned into one flag per row,
// then the flagged rows copied in the command's form. Every input was located by
// the parse, before any output changes, so an output may name an input.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/TextCompare.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorkText.h"
#include "compute/ColumnAttributes.h"
#include "datacmd/CopyOptions.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {
// The kind number CopyArgument gives a plain value; form 7 tests it together with the literal 2, a
// stored constant.
constexpr INT4 kValue = 1;
constexpr double kRelative = 1.0E-12;
// 0.01 as the single-precision constant it is, widened.
constexpr double kShare = static_cast<double>(0.01f);

// Flags (to value) the rows whose value in the condition column is one of the
// condition's values; rows already holding value stay as they are.
void FlagMatches(const CopyCondition& c, bool widen, std::vector<char>& flags, char value) {
  // Only rows that both the column and the flags have are tested. Rows past the end of a shorter
  // condition column keep their flag, so USE leaves them out and OMIT leaves them copied.
  const LocatedColumn col = mLocateColumn(c.column);
  const INT4 rows = std::min(col.rows, static_cast<INT4>(flags.size()));
  WorkArea& WORK = mWorkArea();
  if (c.text) {
    const INT4 words = CHRWRD(col.width);
    for (INT4 r = 0; r < rows; ++r) {
      if (flags[static_cast<size_t>(r)] == value) continue;
      const char* text = WORK.WordChars(col.address + r * words + 1);
      for (const std::string& t : c.texts)
        if (mCompareBlankPaddedText(text, col.width, t.data(), static_cast<INT4>(t.size())) == 0) {
          flags[static_cast<size_t>(r)] = value;
          break;
        }
    }
    return;
  }
  const double* x = WORK.Words(col.address + 1);
  // A working copy, because widening changes the limits and the options stay const.
  std::vector<std::pair<double, double>> pairs = c.pairs;
  if (widen) {
    // The slack grows with the largest magnitude in the whole column, so rounding noise does not
    // lose a match. With a largest value of 200, t is about 2, and a limit of 5 moves outward by
    // about 7 * 1.0E-12.
    double largest = 0.0;
    for (INT4 r = 0; r < col.rows; ++r)
      if (x[r] != kMissingValue) largest = std::max(largest, std::fabs(x[r]));
    const double t = kShare * largest;
    for (auto& [low, high] : pairs) {
      // The missing pair must stay exact, since the test below recognises it by equality.
      if (low == kMissingValue) continue;
      low -= (std::fabs(low) + t) * kRelative;
      high += (std::fabs(high) + t) * kRelative;
    }
  }
  for (INT4 r = 0; r < rows; ++r) {
    if (flags[static_cast<size_t>(r)] == value) continue;
    const double v = x[r];
    for (const auto& [low, high] : pairs) {
      // A missing value matches only the missing pair, never a numeric range, even one wide enough
      // to contain its code.
      const bool hit = low == kMissingValue ? v == kMissingValue : v != kMissingValue && low <= v && v <= high;
      if (hit) {
        flags[static_cast<size_t>(r)] = value;
        break;
      }
    }
  }
}

void RowsMismatch() {
  const char text[] = "Rows to copy not equal to output arguments";
  mPutError(text);
  // At the terminal the message alone ends the command; elsewhere an error is recorded as well.
  if (!mTypedAtTerminal()) REPERR(msg::kImpossible, sev::kSevere);
}

// A matrix filled column by column from the flagged rows of located columns; with
// no row flagged the matrix is emptied.
INT4 FillMatrix(const std::vector<LocatedColumn>& columns, const std::vector<char>& flags, INT4 kept, INT4 m,
                WorkArea& WORK) {
  const INT4 cols = kept > 0 ? static_cast<INT4>(columns.size()) : 0;
  const INT4 zero = 0, fresh = 1;
  MATALC(kept, cols, m, zero, fresh, WORK);
  // 0 is returned both for a failure and for an empty matrix, so callers also test Failed().
  if (Failed() || kept == 0) return 0;
  double* to = WORK.Words(mGetRCAddress(VT_MAT, m) + 1);
  const double big = kSystemConstants.BIG;
  // The target pointer runs on from column to column, so each column must supply exactly kept
  // values. COPYEXEC ensures this for form 3 by refusing columns that end before the last flagged
  // row.
  for (const LocatedColumn& c : columns) {
    const double* from = WORK.Words(c.address + 1);
    const INT4 rows = std::min(c.rows, static_cast<INT4>(flags.size()));
    for (INT4 r = 0; r < rows; ++r)
      if (flags[static_cast<size_t>(r)]) *to++ = from[r] > big ? kMissingValue : from[r];
  }
  return kept;
}

void SetConstant(INT4 k, bool isText, double value, const std::string& text) {
  if (isText) mSetConstText(k, text.c_str());
  else mSetConstValue(k, value);
}

}  // namespace

std::vector<char> COPYROWFLAGS(const CopyOptions& s) {
  // With any USE selection rows start left out, otherwise they start copied. The USE selections
  // add up, and OMIT runs last and therefore wins: 5 rows with USE 1 to 3 and OMIT 2 give 1 0 1 0
  // 0.
  std::vector<char> flags(static_cast<size_t>(std::max(s.largest, 0)), s.useRows || s.useValues ? 0 : 1);
  // One text condition turns the widening off for both, so a numeric condition beside it is
  // compared exactly.
  const bool widen = !(s.useValues && s.useValues->text) && !(s.omitValues && s.omitValues->text);
  if (s.useRows) mFlagRows(*s.useRows, flags, 1);
  if (s.useValues) FlagMatches(*s.useValues, widen, flags, 1);
  if (s.omitValues) FlagMatches(*s.omitValues, widen, flags, 0);
  if (s.omitRows) mFlagRows(*s.omitRows, flags, 0);
  return flags;
}

void COPYEXEC(WorkArea& WORK, CommandOptions& options) {
  const CopyOptions& s = mOptionsOf<CopyOptions>(options);
  const INT4 n = static_cast<INT4>(s.args.size());
  std::vector<char> flags;
  if (s.subcommands) {
    flags = COPYROWFLAGS(s);
  } else {
    // Without subcommands every row is copied, so matrix columns must have equal lengths.
    if (s.form == 3 && s.smallest != s.largest) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    flags.assign(static_cast<size_t>(std::max(s.largest, 0)), 1);
  }
  const INT4 kept = static_cast<INT4>(std::count(flags.begin(), flags.end(), char{1}));
  INT4 lastFlagged = 0;
  for (INT4 r = static_cast<INT4>(flags.size()); r >= 1 && lastFlagged == 0; --r)
    if (flags[static_cast<size_t>(r - 1)]) lastFlagged = r;
  // With subcommands unequal columns are allowed as long as the shortest reaches the last flagged
  // row: lengths 10 and 6 pass with row 6 flagged last and fail with row 7.
  if (s.form == 3 && kept > 0 && s.smallest < lastFlagged) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  // Form 5 has one column followed by n - 1 constants, each of which takes one flagged row.
  if (s.form == 5 && n - 1 != kept) return RowsMismatch();
  PUTTITLE();

  INT4 empty = 0;
  switch (s.form) {
    // The first half of the arguments are inputs, the second half their outputs in the same order.
    // Space for all inputs together is checked first, so a shortage returns before any output has
    // changed.
    case 1: {
      std::vector<INT4> inputs, outputs;
      INT4 words = 0;
      for (INT4 i = 0; i < n / 2; ++i) {
        inputs.push_back(s.args[static_cast<size_t>(i)].ref);
        outputs.push_back(s.args[static_cast<size_t>(n / 2 + i)].ref);
        const LocatedColumn& in = s.inputs[static_cast<size_t>(i)];
        words += in.width > 0 ? in.rows * CHRWRD(in.width) : in.rows;
      }
      WRKCHK(words, WORK);
      if (Failed()) return;
      // Taken before the first copy, since an output may also be an input.
      const ColumnAttributes attributes(inputs);
      for (size_t i = 0; i < inputs.size(); ++i) {
        // Reads the column as located by the parse. Looking it up again would go wrong when C1 C2
        // are copied into C2 C1, because C2 is replaced before it is read.
        mCopyFlaggedRows(s.inputs[i], outputs[i], flags, WORK);
        if (Failed()) return;
        // The output's own row count is tested, not kept: a short input may have none of the
        // flagged rows.
        if (mGetRCRowCt(VT_COL, outputs[i]) == 0) ++empty;
      }
      attributes.GiveTo(outputs);
      break;
    }
    case 2: {
      for (INT4 i = 1; i < n; ++i) {
        mCopyFlaggedRows(s.inputs[static_cast<size_t>(i - 1)], s.args[static_cast<size_t>(i)].ref, flags, WORK);
        if (Failed()) return;
        if (kept == 0) ++empty;
      }
      break;
    }
    case 3: {
      std::vector<LocatedColumn> columns;
      for (INT4 i = 0; i < n - 1; ++i) columns.push_back(mLocateColumn(s.args[static_cast<size_t>(i)].ref));
      if (FillMatrix(columns, flags, kept, s.args.back().ref, WORK) == 0 && !Failed()) ++empty;
      break;
    }
    case 4:
      if (FillMatrix(s.inputs, flags, kept, s.args.back().ref, WORK) == 0 && !Failed()) ++empty;
      break;
    case 5: {
      const LocatedColumn in = mLocateColumn(s.args.front().ref);
      const INT4 words = in.width > 0 ? CHRWRD(in.width) : 1;
      INT4 k = 1;
      for (INT4 r = 0; r < static_cast<INT4>(flags.size()) && k < n; ++r) {
        if (!flags[static_cast<size_t>(r)]) continue;
        const INT4 constant = s.args[static_cast<size_t>(k++)].ref;
        if (in.width > 0) {
          std::string text(WORK.WordChars(in.address + r * words + 1), static_cast<size_t>(in.width));
          // Drops the blank padding; for an all-blank text npos + 1 is 0, so the whole text is
          // erased.
          text.erase(text.find_last_not_of(' ') + 1);
          mSetConstText(constant, text.c_str());
        } else {
          mSetConstValue(constant, WORK.Words(in.address + 1)[r]);
        }
      }
      break;
    }
    case 6:
      // Values and texts come from the parsed arguments, so constants can be exchanged without a
      // temporary.
      for (INT4 i = 0; i < n / 2; ++i) {
        const CopyArgument& a = s.args[static_cast<size_t>(i)];
        SetConstant(s.args[static_cast<size_t>(n / 2 + i)].ref, a.isText, a.value, a.text);
      }
      break;
    case 7: {
      const INT4 out = s.args.back().ref;
      // The first argument decides whether the whole column is text or numeric.
      const bool text = s.args.front().isText;
      if (text) {
        // A width of at least 1 keeps the allocation valid when all the texts are empty.
        TXTALC(n - 1, std::max(s.textWidth, 1), out, WORK);
      } else {
        const INT4 allocOptions = 0, fresh = 1;
        COLALC(n - 1, out, allocOptions, fresh, WORK);
      }
      if (Failed()) return;
      const INT4 target = mGetRCAddress(VT_COL, out);
      const INT4 words = text ? CHRWRD(std::max(s.textWidth, 1)) : 1;
      for (INT4 i = 0; i < n - 1; ++i) {
        const CopyArgument& a = s.args[static_cast<size_t>(i)];
        if (text) {
          char* to = WORK.WordChars(target + i * words + 1);
          // Blanks fill the whole words, 8 characters each, before the shorter text is laid over
          // them.
          std::memset(to, ' ', static_cast<size_t>(words) * 8);
          std::memcpy(to, a.text.data(), a.text.size());
        } else {
          WORK.Words(target + 1)[i] = a.kind == kValue || a.kind == 2 ? a.value : kMissingValue;
        }
      }
      break;
    }
    default: break;
  }
  // Only forms 1 to 4 count empty outputs.
  if (empty > 0) {
    const char* prefix = "* NOTE * ";
    mPutText(prefix);
    OUTINT(empty, 0);
    const char* rest = " empty output columns, stored constants, or matrices.";
    mPutText(rest);
    OUTLINE();
    mFRefreshDataWindow(1);
  }
}
