// The shared reads and output steps of the definition-driven basic statistics (see
// ObjectCommands.h).
#include "stats/basic/objects/ObjectCommands.h"

#include <algorithm>
#include <cmath>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "qvxbase.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace objcmd {

bool mIsSubcommand(const CDLQVXCommand& node, const char* name) {
  return mStrCompareInternal(node.strName.Text(), name, "SimpStatC", __LINE__) == 0;
}

// The line comes from the caller, so that the check names the reader that met the unknown name and
// not this function.
void mUnknownSubcommand(UINT4 line) { mAssert("MFALSE", "SimpStatC", line, 0, 0); }

double mReadValue(const CDLQVXCommand& node) { return mCDLGetArgReal(node.vecInputs, 0); }

double mReadLevel(const CDLQVXCommand& node) {
  const double k = mReadValue(node);
  // 95 gives 0.95 and 0.95 stays as it is; exactly 1 counts as a percentage and gives 0.01.
  return k >= 1.0 ? k / 100.0 : k;
}

INT4 mReadAlternative(const CDLQVXCommand& node) { return mCDLGetArgInt(node.vecInputs, 0); }

// Readers call this first for each child node and look at their own names only after false. A
// known name gives true even without a value, so that the reader does not report it as unknown.
bool mReadSharedSubcommand(const CDLQVXCommand& node, double& level, INT4& alternative, double& test) {
  // A subcommand given without its value (a definition may leave the value out)
  // keeps the field's default: reading the absent value would give the missing
  // value, a level of about 1E28 or a hypothesised value of "*".
  const bool valued = !node.vecInputs.empty();
  if (mIsSubcommand(node, "CONFIDENCE")) {
    if (valued) level = mReadLevel(node);
  } else if (mIsSubcommand(node, "ALTERNATIVE")) {
    if (valued) alternative = mReadAlternative(node);
  } else if (mIsSubcommand(node, "TEST")) {
    if (valued) test = mReadValue(node);
  } else {
    return false;
  }
  return true;
}

bool mFirstArgumentIsColumn(const CDLQVXCommand& command) {
  return !command.vecInputs.empty() && command.vecInputs.front().i4Kind == 1;
}

void mBeginPrintout() {
  mStreamShowSession();
  mStreamPutTitle();
}

const char* mAlternativeWord(INT4 alternative) {
  // The blank at the end is part of the word: callers write the number straight after it, as in
  // "vs p not = 0.5".
  return alternative < 0 ? "< " : alternative > 0 ? "> " : "not = ";
}

void mPutSeparator() {
  mStreamPutListSeparator();
  mStreamSkip(1);
}

void mPutReal(double x, INT4 w, INT4 d) {
  // In a fixed-width field a missing value goes to mStreamPutReal with its width, since a lone *
  // would shift the rest of a table line.
  if (w == 0 && mIsMissingValue(x))
    mStreamPutText("*");
  else
    mStreamPutReal(x, w, d);
}

void mPutSignificant(double x) {
  if (mIsMissingValue(x))
    mStreamPutText("*");
  else
    mStreamPutRealSig(x, 0, 6);
}

void mPutLine(const char* text) {
  mStreamPutText(text);
  mStreamEndLine();
}

void mMoveToColumn(INT4 column) { mStreamTab(column); }

std::string mColumnLabel(const WorkVariable* column) {
  if (!column) return "";
  const char* name = column->mGetVariableName();
  if (name && *name) return name;
  // A null or empty name falls back to the number, so column 7 without a name is C7.
  std::string label(1, 'C');
  label += std::to_string(column->ref.number);
  return label;
}

std::string mFit(const std::string& text, INT4 width, bool rightAligned) {
  // A negative width counts as 0, as the cast would otherwise make it huge. Cutting before padding
  // keeps the unsigned w - s.size() from wrapping: "Yield" in width 3 gives "Yie" and no pad, in
  // width 8 it gets three blanks.
  const size_t w = static_cast<size_t>(width > 0 ? width : 0);
  std::string s = text.substr(0, w);
  const std::string pad(w - s.size(), ' ');
  return rightAligned ? pad + s : s + pad;
}

std::string mTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Text of blanks only, or none, ends here; substr with npos would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

INT4 mRowCount(const WorkVariable* column) { return column ? column->cmVarData.mGetRowCt() : 0; }

double mValueAt(const WorkVariable* column, INT4 r) {
  if (!column || r < 1 || r > column->cmVarData.mGetRowCt()) return kMissingValue;
  return column->cmVarData.mGetNumericValue(r, 1);
}

bool mIsTextColumn(const WorkVariable* column) {
  return column && column->cmVarData.mGeteDataType() == DATA_TEXT;
}

INT4 mNonMissingInSubset(const WorkVariable* column) {
  if (!column) return 0;
  INT4 nonMissing = 0, missing = 0;
  column->cmVarData.mCountValues(nonMissing, missing, 1);
  return nonMissing;
}

bool mEachColumnHasData(const CDLVariableList& columns) {
  for (const WorkVariable* c : columns) {
    // A null column counts 0 values and fails as well. The first failure ends the loop, so the
    // message is recorded once.
    if (mNonMissingInSubset(c) == 0) {
      REPERR(msg::kAllMissing, sev::kSevere);
      return false;
    }
  }
  return true;
}

void mMeanStdDevInSubset(const WorkVariable* column, double& mean, double& sd) {
  // Set before the null test, so a null column gives missing values and not whatever the caller's
  // variables held.
  mean = sd = kMissingValue;
  if (column) column->cmVarData.mGetMeanStdDev(1, mean, sd, 1);
}

void mStoreNumbers(WorkVariable* output, INT4 rows, INT4 columns, const double* values) {
  if (!output) return;
  output->cmVarData.mSetNumericValues(rows, columns, values, 1);
  mSetRCDataValues(output->ref.kind, output->ref.number, rows, columns, values);
}

void mStoreTexts(WorkVariable* output, const std::vector<std::string>& texts) {
  if (!output) return;
  std::vector<const char*> pointers;
  INT4 width = 1;
  for (const std::string& text : texts) {
    // The pointers lead into the strings of texts, so the loop takes them by reference; a copy
    // would be gone after its pass. Width starts at 1, which also covers an empty list or empty
    // texts.
    pointers.push_back(text.c_str());
    width = std::max(width, static_cast<INT4>(text.size()));
  }
  const INT4 rows = static_cast<INT4>(texts.size());
  output->cmVarData.mSetTextValues(rows, 1, pointers.data(), width, 1);
  for (INT4 r = 1; r <= rows; ++r) mSetColCellText(output->ref.number, r, pointers[r - 1]);
}

}  // namespace objcmd
