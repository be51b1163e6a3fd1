// The argument accessors of the definition-driven command handlers (see
// CDLCmndUtilities.h).
#define QVX_MODULE "CDLCmndUtilities"
#include "interp/cdl/CDLCmndUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "interp/cdl/CDLQVXCommand.h"
#include "kernels/String.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/Worksheet.h"

namespace {

// Turns the parsed arguments of a command into plain numbers, texts, variable lists and row lists,
// and copies chosen rows between worksheets. The value readers over a list apply a single-argument
// reader from a position to the end, so an absent variable yields that reader's fallback: the
// missing value, 0 or an empty text. A bad position there raises a non-fatal assertion and
// execution goes on, so the returned count of 0 is what tells the caller. Row copies fetch with
// the source worksheet temporarily current, then store into the same-numbered variable of the
// destination.
void Check(bool holds, const char* expression, UINT4 line) {
  if (!holds) mAssert(expression, QVX_MODULE, line, MFALSE, 0);
}

// The variable of argument i, or null when there is none.
WorkVariable* VariableAt(const CDLArgList& args, INT4 i) {
  // The negative test has to come first: cast to size_t, -1 would become a huge position.
  if (i < 0 || static_cast<size_t>(i) >= args.size()) return nullptr;
  return args[static_cast<size_t>(i)].pVariable;
}

// The number of arguments from p to the end, with the two assertions of the
// operations over a position (given by their lines); 0 when there are none.
INT4 CountFrom(const CDLArgList& args, INT4 p, UINT4 positionLine, UINT4 countLine) {
  // With 5 arguments, p = 3 gives 2 and p = 5 gives 0 with the count assertion. A p of -1 would
  // give 6, which is why the return tests p as well as n.
  const INT4 n = static_cast<INT4>(args.size()) - p;
  Check(p >= 0, "i4Position >= 0", positionLine);
  Check(n >= 1, "i4ArgCt >= 1", countLine);
  return p >= 0 && n >= 1 ? n : 0;
}

// The values from p on, each read by `read`, into a new array (the one the pointer
// held is freed) or into an emptied vector; the lines are the two assertions'.
template <typename T>
INT4 ArrayFrom(const CDLArgList& args, INT4 p, T*& values, T (*read)(const CDLArgList&, INT4), UINT4 positionLine,
               UINT4 countLine) {
  // Freed and nulled before the count check, so a result of 0 leaves the caller a null pointer,
  // not a dangling one. The pointer passed in therefore has to be null or come from new[].
  delete[] values;
  values = nullptr;
  const INT4 n = CountFrom(args, p, positionLine, countLine);
  if (n == 0) return 0;
  values = new T[static_cast<size_t>(n)];
  for (INT4 k = 0; k < n; ++k) values[k] = read(args, p + k);
  return n;
}
template <typename T>
INT4 VectorFrom(const CDLArgList& args, INT4 p, std::vector<T>& values, T (*read)(const CDLArgList&, INT4),
                UINT4 positionLine, UINT4 countLine) {
  values.clear();
  const INT4 n = CountFrom(args, p, positionLine, countLine);
  for (INT4 k = 0; k < n; ++k) values.push_back(read(args, p + k));
  return n;
}

// The variables from p on, appended; the count assertion alone.
INT4 AppendVariables(const CDLArgList& args, INT4 p, CDLVariableList& out, const char* expression, UINT4 line) {
  // A negative p is turned into a count of 0 here, so it fails the same single assertion as a list
  // that is too short.
  const INT4 n = p >= 0 ? static_cast<INT4>(args.size()) - p : 0;
  Check(n > 0, expression, line);
  if (n <= 0) return 0;
  for (INT4 i = p; i < static_cast<INT4>(args.size()); ++i) out.push_back(args[static_cast<size_t>(i)].pVariable);
  return n;
}

// Numeric, date/time or text (1, 2, 3): the format's kind, else the data's type.
INT4 FormatKind(const WorkVariable* v) {
  if (const WorkFormat* f = v->mGetVariableFormat()) return f->mGetFormatKind();
  return v->cmVarData.mGeteDataType() == DATA_TEXT ? 3 : 1;
}

// Appends the rows (from 1) of `rowCount` in which no column is missing.
void NonMissingRows(const CDLVariableList& columns, INT4 rowCount, std::vector<INT4>& rows) {
  for (INT4 r = 1; r <= rowCount; ++r) {
    bool missing = false;
    for (const WorkVariable* c : columns) {
      // Columns are read up to rowCount without a check of their own length; mCDLCheckSameLength
      // establishes that they agree before calling. One missing value drops the row for the whole
      // set.
      if (c->cmVarData.mIsMissing(r, 1)) {
        missing = true;
        break;
      }
    }
    if (!missing) rows.push_back(r);
  }
}

// Appends the variables of the list with n rows; counts the others.
void OfLength(INT4 n, const CDLVariableList& from, CDLVariableList& out, INT4& excluded) {
  for (WorkVariable* v : from) {
    // A null entry counts as excluded, just like a variable of another length.
    if (v && v->cmVarData.mGetRowCt() == n) out.push_back(v);
    else ++excluded;
  }
}

// The variables of a kind on the current worksheet, in number order: every object
// a slot holds (columns only when in use).
CDLVariableList OnCurrentWorksheet(INT4 kind) {
  CDLVariableList out;
  Worksheet* ws = mGetCurrentWorksheet();
  const VariableTable* table = ws ? ws->mGetVariableTable(kind) : nullptr;
  if (!table) return out;
  for (WorkVariable* v : *table)
    if (v && (kind != VT_COL || v->mIsVariableInUse())) out.push_back(v);
  return out;
}

// Runs fetch with the worksheet temporarily current.
template <typename Fetch>
void WithCurrent(Worksheet* ws, Fetch fetch) {
  WorkBook* book = mGetWorkBook();
  // The MTRUE and MFALSE calls form a pair around fetch and have to name the same worksheet
  // handle.
  book->mSetTempCurrentWorksheet(ws->handle, MTRUE);
  fetch();
  book->mSetTempCurrentWorksheet(ws->handle, MFALSE);
}

// Replaces the variable's values by one column of fetched texts or numbers, and
// frees the fetched array.
void StoreTexts(WorkVariable* v, String* texts, INT4 count, INT4 longest) {
  // A negative count is raised to 0, since as a size_t it would ask for an enormous vector. The
  // pointers borrow the storage of texts, so that array may be freed only after mSetTextValues has
  // used them.
  std::vector<const char*> pointers(static_cast<size_t>(std::max(count, 0)));
  for (INT4 k = 0; k < count; ++k) pointers[static_cast<size_t>(k)] = texts[k].Text();
  v->cmVarData.mSetTextValues(count, 1, pointers.data(), longest, MFALSE);
  delete[] texts;
}
void StoreNumbers(WorkVariable* v, double* values, INT4 count) {
  v->cmVarData.mSetNumericValues(count, 1, values, MFALSE);
  delete[] values;
}

}  // namespace

// ------------------------------------------------------------ single arguments
INT4 mCDLGetArgInt(const CDLArgList& args, INT4 i) {
  const double value = mCDLGetArgReal(args, i);
  // Half is added away from zero and the fraction cut off: 2.5 becomes 3.0 and then 3, -2.5
  // becomes -3, and -2.4 becomes -2.9 and then -2. A NaN passes through unchanged and fails both
  // comparisons of the range test, which is why that test is written negated.
  const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
  // Converting a double outside the range of the integer is undefined; such a value
  // (the missing value, a non-number, anything beyond 32 bits) gives 0.
  if (!(rounded >= std::numeric_limits<INT4>::min() && rounded <= std::numeric_limits<INT4>::max())) return 0;
  return static_cast<INT4>(rounded);
}

double mCDLGetArgReal(const CDLArgList& args, INT4 i) {
  const WorkVariable* v = VariableAt(args, i);
  return v ? v->cmVarData.mGetNumericValue(1, 1) : kMissingValue;
}

void mCDLGetArgText(const CDLArgList& args, INT4 i, char*& text) {
  // The caller's pointer has to be null or a new[] text before the call. Afterwards it is never
  // null: an absent variable gives an allocated empty text.
  delete[] text;
  text = nullptr;
  String* s = nullptr;
  if (const WorkVariable* v = VariableAt(args, i)) v->cmVarData.mGetTextValueString(1, 1, s);
  const char* from = s ? s->Text() : "";
  const size_t n = std::strlen(from);
  text = new char[n + 1];
  // The extra byte carries the terminating zero along.
  std::memcpy(text, from, n + 1);
  delete s;
}

WorkVariable* mCDLGetArgObject(const CDLArgList& args, INT4 i) { return VariableAt(args, i); }

WorkVariable* mCDLGetSubArgObject(const CDLQVXCommand& node, INT4 i) { return VariableAt(node.vecOutputs, i); }

// --------------------------------------------- all arguments from a position on
INT4 mCDLGetIntArgs(const CDLArgList& args, INT4 p, INT4*& values) {
  // The two numbers are handed to mAssert as the lines to report. They are fixed values, not
  // __LINE__, so moving code does not change what the assertion shows.
  return ArrayFrom(args, p, values, &mCDLGetArgInt, 46, 47);
}

INT4 mCDLGetIntVector(const CDLArgList& args, INT4 p, std::vector<INT4>& values) {
  return VectorFrom(args, p, values, &mCDLGetArgInt, 69, 70);
}

INT4 mCDLGetRealVector(const CDLArgList& args, INT4 p, std::vector<double>& values) {
  return VectorFrom(args, p, values, &mCDLGetArgReal, 106, 107);
}

INT4 mCDLGetRealArgs(const CDLArgList& args, INT4 p, double*& values) {
  return ArrayFrom(args, p, values, &mCDLGetArgReal, 127, 128);
}

INT4 mCDLGetTextVector(const CDLArgList& args, INT4 p, std::vector<String>& values) {
  values.clear();
  const INT4 n = CountFrom(args, p, 163, 164);
  char* text = nullptr;
  for (INT4 k = 0; k < n; ++k) {
    // One buffer serves the whole loop: each call frees the text of the previous pass, which
    // leaves only the last one for the delete[] below. With n = 0 the pointer is still null and
    // the delete[] does nothing.
    mCDLGetArgText(args, p + k, text);
    values.emplace_back(text);
  }
  delete[] text;
  return n;
}

INT4 mCDLGetColumns(const CDLArgList& args, INT4 p, CDLVariableList& columns) {
  return AppendVariables(args, p, columns, "i4ColumnCt > 0", 210);
}

INT4 mCDLGetMatrices(const CDLArgList& args, INT4 p, CDLVariableList& matrices) {
  return AppendVariables(args, p, matrices, "i4MatrixCt > 0", 231);
}

INT4 mCDLGetOutputColumns(const CDLQVXCommand& node, INT4 p, CDLVariableList& columns) {
  return AppendVariables(node.vecOutputs, p, columns, "i4ColumnCt > 0", 254);
}

// ------------------------------------------------------ rows and column sets
void mCDLCheckSameLength(const CDLVariableList& columns, std::vector<INT4>& rows) {
  rows.clear();
  Check(!columns.empty(), "vpCols.size() > 0", 310);
  // The assertion is non-fatal, so this return is what keeps front() from being called on an empty
  // list.
  if (columns.empty()) return;
  // The first column sets the length to match: columns of 10, 10 and 8 rows raise the assertion
  // and leave rows empty, with no cut to the shortest.
  const INT4 length = columns.front()->cmVarData.mGetRowCt();
  bool allSameLength = true;
  for (const WorkVariable* c : columns) allSameLength = allSameLength && c->cmVarData.mGetRowCt() == length;
  Check(allSameLength, "bAllSameLength", 325);
  if (allSameLength) NonMissingRows(columns, length, rows);
}

void mCDLGetNonMissingRows(WorkVariable* column, std::vector<INT4>& rows) {
  mCDLCheckSameLength(CDLVariableList{column}, rows);
}

void mCDLGetColumnsOfLength(INT4 n, const CDLVariableList& given, CDLVariableList& columns, INT4& excluded) {
  excluded = 0;
  // The worksheet is consulted only when given is empty, not when nothing in given has n rows. The
  // conditional yields a temporary copy of the list, so appending to columns cannot disturb the
  // loop even if the caller passes one vector for both.
  OfLength(n, given.empty() ? OnCurrentWorksheet(VT_COL) : given, columns, excluded);
}

void mCDLGetMatricesOfLength(INT4 n, const CDLVariableList& given, CDLVariableList& matrices, INT4& excluded) {
  excluded = 0;
  OfLength(n, given.empty() ? OnCurrentWorksheet(VT_MAT) : given, matrices, excluded);
}

void mCDLGetColumnsInUse(const CDLVariableList& given, CDLVariableList& columns, INT4& count) {
  count = 0;
  // The list is copied before the insert, so given and columns may be the same vector without
  // invalidating the iterators.
  const CDLVariableList from = given.empty() ? OnCurrentWorksheet(VT_COL) : given;
  columns.insert(columns.end(), from.begin(), from.end());
}

// ------------------------------------------------------------------- copies
void mCDLCopyColumnRows(const CDLVariableList& columns, Worksheet* source, Worksheet* destination,
                        const std::vector<INT4>& rows) {
  for (WorkVariable* v : columns) {
    // A destination without a variable of this number is skipped silently; the other columns are
    // still copied.
    WorkVariable* w = destination->mGetVariable(v->ref.number, VT_COL);
    if (!w) continue;
    // The variable is copied first for its attributes; the store below then replaces the values
    // with just the listed rows, so it has to stay last.
    mCopyVariable(v, w, MTRUE);
    INT4 count = 0;
    if (v->cmVarData.mGeteDataType() == DATA_TEXT) {
      String* texts = nullptr;
      INT4 longest = 0;
      WithCurrent(source, [&] { longest = v->cmVarData.mGetTextValuesAt(1, rows, count, texts); });
      StoreTexts(w, texts, count, longest);
    } else {
      double* values = nullptr;
      // The array comes back through values and is freed by StoreNumbers, so it must not be used
      // after that call.
      WithCurrent(source, [&] { v->cmVarData.mGetNumericValuesAt(1, rows, count, values); });
      StoreNumbers(w, values, count);
    }
  }
}

void mCDLCopyMatrixRows(const CDLVariableList& matrices, Worksheet* source, Worksheet* destination,
                        const std::vector<INT4>& rows) {
  // The target gets as many rows as are listed, whatever the row count of the source matrix.
  const INT4 rowCount = static_cast<INT4>(rows.size());
  for (WorkVariable* m : matrices) {
    std::vector<double> buffer;
    INT4 columnCount = 0;
    WithCurrent(source, [&] {
      columnCount = m->cmVarData.mGetColCt();
      buffer.reserve(static_cast<size_t>(columnCount) * rows.size());
      // The buffer is filled column by column. For rows {2, 5} of a matrix with 2 columns it holds
      // (2,1), (5,1), (2,2), (5,2), which is stored as a matrix of 2 rows and 2 columns.
      for (INT4 c = 1; c <= columnCount; ++c)
        for (INT4 r : rows) buffer.push_back(m->cmVarData.mGetNumericValue(r, c));
    });
    if (WorkVariable* target = destination->mGetVariable(m->ref.number, VT_MAT))
      target->cmVarData.mSetNumericValues(rowCount, columnCount, buffer.data(), MFALSE);
  }
}

void mCDLCopyColumnValues(WorkVariable* source, WorkVariable* destination) {
  INT4 count = 0;
  // The source's data type picks the branch, and only values are stored; unlike
  // mCDLCopyColumnRows, no attributes are copied.
  if (source->cmVarData.mGeteDataType() == DATA_TEXT) {
    String* texts = nullptr;
    const INT4 longest = source->cmVarData.mGetTextValues(1, count, texts);
    StoreTexts(destination, texts, count, longest);
  } else {
    double* values = nullptr;
    source->cmVarData.mGetNumericValues(1, count, values);
    StoreNumbers(destination, values, count);
  }
}

double* mCopyRealArray(const double* values, INT4 n) {
  // For n of 0 or less this is a zero-length array, not null, and the caller still has to release
  // it with delete[].
  double* copy = new double[static_cast<size_t>(std::max(n, 0))];
  if (n > 0) std::memcpy(copy, values, static_cast<size_t>(n) * sizeof(double));
  return copy;
}

INT4* mCopyIntArray(const INT4* values, INT4 n) {
  INT4* copy = new INT4[static_cast<size_t>(std::max(n, 0))];
  if (n > 0) std::memcpy(copy, values, static_cast<size_t>(n) * sizeof(INT4));
  return copy;
}

MBOOL mCDLSameName(const WorkVariable* a, const WorkVariable* b) {
  const char* nameA = a->mGetVariableName();
  const char* nameB = b->mGetVariableName();
  // A null name compares as the empty text, so two unnamed variables count as having the same
  // name.
  return mStrCompare(nameA ? nameA : "", nameB ? nameB : "") == 0 ? MTRUE : MFALSE;
}

MBOOL mCDLSameFormatKind(const WorkVariable* a, const WorkVariable* b) {
  return FormatKind(a) == FormatKind(b) ? MTRUE : MFALSE;
}
