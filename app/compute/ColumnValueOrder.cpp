// Value orders of the current worksheet's columns by column number (see
// ColumnValueLists.h): kind, contents, ranks, comparison, copy, and an order taken
// from the rows of another column.
#define QVX_MODULE "FormatAccess"

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "qvxbase.h"

#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"
#include "qvxconsts.h"

namespace {

// Reads and writes take different paths to a column's data. Readers go through the Answering
// helpers, which fall back to the default variable and so never yield a null data object; changes
// go through mFetchRCVariable, and each caller tests its result for null. Only the kind is written
// directly here. Clearing and setting contents is left to the column's WorkVariableData, called
// with MTRUE to ask for undo, while comparison and copy need the whole WorkColumn. Taking an order
// from another column gathers that column's rows and then uses the ordinary setters.
constexpr INT4 kTypeText = 0;

// The column that answers for readers: the existing one, or the default variable.
const WorkVariable& Answering(INT4 column) {
  const WorkVariable* variable = mFindRCVariable(VT_COL, column);
  return variable ? *variable : *mGetDefaultVariable();
}

const WorkVariableData& AnsweringData(INT4 column) { return Answering(column).cmVarData; }

// The data object of the column, created when absent; null without a worksheet.
WorkVariableData* FetchedData(INT4 column) {
  WorkVariable* variable = mFetchRCVariable(VT_COL, column);
  return variable ? &variable->cmVarData : nullptr;
}

// Null when the answering variable is not a WorkColumn, so callers must test the result.
const WorkColumn* AnsweringColumn(INT4 column) { return dynamic_cast<const WorkColumn*>(&Answering(column)); }

}  // namespace

// ------------------------------------------------------------------------ the kind

INT4 mGetColOrderKind(INT4 column) { return AnsweringData(column).orderKind; }

void mSetColOrderKind(INT4 column, INT4 kind) {
  WorkVariable* variable = mFetchRCVariable(VT_COL, column);
  // Setting the kind a column already has takes no undo snapshot and does not mark the data
  // changed, though the fetch above may already have created the column.
  if (!variable || variable->cmVarData.orderKind == kind) return;
  // The snapshot must come before the assignment, or undo would restore the new kind.
  mSaveVariableRefForUndo(&variable->ref, MFALSE);
  variable->cmVarData.orderKind = kind;
  variable->cmVarData.mSetDataChanged(MTRUE);
}

MBOOL mFIsColOrderKind0(const INT4& column) { return mGetColOrderKind(column) == 0 ? MTRUE : MFALSE; }
MBOOL mFIsColOrderKind1(const INT4& column) { return mGetColOrderKind(column) == 1 ? MTRUE : MFALSE; }

// --------------------------------------------------------------------- contents

void mGetColNumberOrder(INT4 column, double*& values, INT4& count) {
  AnsweringData(column).mGetNumberOrder(values, count);
}

void mGetColTextOrder(INT4 column, const char**& texts, INT4& count) {
  INT4 longest = 0;
  AnsweringData(column).mGetTextOrder(texts, count, longest);
}

void mSetColNumberOrder(INT4 column, const double* values, INT4 count) {
  if (WorkVariableData* data = FetchedData(column)) data->mSetNumberOrder(values, count, MTRUE);
}

void mSetColTextOrder(INT4 column, const char* const* texts, INT4 count) {
  if (WorkVariableData* data = FetchedData(column)) data->mSetTextOrder(texts, count, MTRUE);
}

void mFClearColOrder(const INT4& column) {
  if (WorkVariableData* data = FetchedData(column)) data->mClearValueOrder(MTRUE);
}

MBOOL mHasColNumberOrder(INT4 column) {
  const WorkVariableData& data = AnsweringData(column);
  // A map that exists but is empty counts as no order.
  return data.numberOrder && !data.numberOrder->empty() ? MTRUE : MFALSE;
}

MBOOL mHasColTextOrder(INT4 column) {
  const WorkVariableData& data = AnsweringData(column);
  return data.textOrder && !data.textOrder->empty() ? MTRUE : MFALSE;
}

MBOOL mFHasColTextOrder(const INT4& column) { return mHasColTextOrder(column); }

// ------------------------------------------------------------------------- ranks

double mGetColNumberRank(INT4 column, double value) {
  const WorkVariableData& data = AnsweringData(column);
  if (!data.numberOrder) return kSystemConstants.BIG;
  const auto found = data.numberOrder->find(value);
  // The map leads from value to rank. With ranks 1, 2 and 3 stored, an unlisted value gets BIG and
  // so compares after all three.
  return found == data.numberOrder->end() ? kSystemConstants.BIG : found->second;
}

double mGetColTextRank(INT4 column, char* text) {
  // The caller's buffer is modified, so it must be writable; a null text skips the trimming and is
  // passed on as null.
  if (text) {
    mLeftJustify(text);
    mTrim(text);
  }
  return AnsweringData(column).mGetTextOrderRank(text);
}

double mFGetColTextRank(const INT4& column, FSTRING text, const INT4& length) {
  // A null field or a length of zero or less is looked up as an empty text.
  const INT4 n = length > 0 && text.ptText ? length : 0;
  std::string copy(text.ptText ? text.ptText : "", static_cast<size_t>(n));
  return mGetColTextRank(column, copy.data());
}

// ------------------------------------------------------------ comparison and copy

MBOOL mFSameColOrder(const INT4& c1, const INT4& c2) {
  const WorkColumn* first = AnsweringColumn(c1);
  const WorkColumn* second = AnsweringColumn(c2);
  // Two absent columns are both answered by the default variable, which is then compared with
  // itself.
  return first && second ? first->mSameValueOrder(*second) : MFALSE;
}

void mFCopyColValueOrder(const INT4& source, const INT4& destination) {
  const WorkColumn* from = AnsweringColumn(source);
  // The destination is fetched, and created if absent, even when the source turns out not to be a
  // WorkColumn.
  WorkColumn* to = dynamic_cast<WorkColumn*>(mFetchRCVariable(VT_COL, destination));
  if (from && to) to->mCopyValueOrder(*from);
}

void mFSetColOrderFromCol(const INT4& c1, const INT4& c2) {
  const INT4 rows = mGetRCRowCt(VT_COL, c2);
  const INT4 width = mGetRCTextWidth(VT_COL, c2);
  // A column with a text width but another format matches neither branch, and c1 keeps its order.
  if (width > 0 && mGetRCFormatType(VT_COL, c2) == kTypeText) {
    // Sized once before the loop because the pointers below refer into these strings; growing the
    // vector could move them and leave the pointers dangling.
    std::vector<std::string> texts(static_cast<size_t>(rows > 0 ? rows : 0));
    std::vector<const char*> pointers;
    for (INT4 row = 1; row <= rows; ++row) {
      std::string& text = texts[static_cast<size_t>(row - 1)];
      // Room for the widest text and its terminator: a width of 8 gives 9 zero bytes.
      text.assign(static_cast<size_t>(width) + 1, '\0');
      mGetColCellText(c2, row, nullptr, text.data(), width + 1);
      pointers.push_back(text.c_str());
    }
    mSetColTextOrder(c1, pointers.data(), rows);
  } else if (!mIsRCText(VT_COL, c1) && width == 0) {
    std::vector<double> values;
    for (INT4 row = 1; row <= rows; ++row) values.push_back(mGetColCellValue(c2, row, nullptr));
    // Values go over in row order with repeats left in; the count is the row count, one per
    // element gathered.
    mSetColNumberOrder(c1, values.data(), rows);
  }
}
