// What the handlers of the definition-driven commands read their arguments with:
// the argument values of a parsed node (CDLQVXCommand.h) as plain integers, reals
// and texts, lists of columns and matrices, the rows in which columns hold no
// missing value, and copies of rows and values between worksheets.
//
// An argument list is normally a node's vecInputs; positions count from 0. A value
// is element (1, 1) of the argument's variable object, so a column read as a
// constant gives its first value. Results go into containers the caller supplies;
// variable lists hold pointers the caller does not own. A position past the end of
// the list, or a list without the arguments asked for, shows the non-fatal
// assertion box and gives an empty result.
#pragma once
#include <vector>

#include "interp/cdl/CDLArgDef.h"
#include "qvxtypes.h"

class CDLQVXCommand;
class String;
class WorkVariable;
class Worksheet;

using CDLVariableList = std::vector<WorkVariable*>;

// ------------------------------------------------------------ single arguments
// Element (1, 1) rounded half away from zero. A value outside the 32-bit range, the
// missing value among them, gives 0.
INT4 mCDLGetArgInt(const CDLArgList& args, INT4 i);
// Element (1, 1); the missing value when the variable is empty or absent.
double mCDLGetArgReal(const CDLArgList& args, INT4 i);
// Text element (1, 1) as a new zero-terminated text (new[]) stored into text; what
// text held is freed (delete[]).
void mCDLGetArgText(const CDLArgList& args, INT4 i, char*& text);
WorkVariable* mCDLGetArgObject(const CDLArgList& args, INT4 i);
// Output argument i of a parsed node.
WorkVariable* mCDLGetSubArgObject(const CDLQVXCommand& node, INT4 i);

// --------------------------------------------- all arguments from a position on
// Each returns the number n of arguments from position p to the end.
// The array is freed (delete[]) and replaced by n new values (new[]).
INT4 mCDLGetIntArgs(const CDLArgList& args, INT4 p, INT4*& values);
INT4 mCDLGetRealArgs(const CDLArgList& args, INT4 p, double*& values);
// The vector is emptied first.
INT4 mCDLGetIntVector(const CDLArgList& args, INT4 p, std::vector<INT4>& values);
INT4 mCDLGetRealVector(const CDLArgList& args, INT4 p, std::vector<double>& values);
INT4 mCDLGetTextVector(const CDLArgList& args, INT4 p, std::vector<String>& values);
// The variables are appended; the vector is not emptied.
INT4 mCDLGetColumns(const CDLArgList& args, INT4 p, CDLVariableList& columns);
INT4 mCDLGetMatrices(const CDLArgList& args, INT4 p, CDLVariableList& matrices);
INT4 mCDLGetOutputColumns(const CDLQVXCommand& node, INT4 p, CDLVariableList& columns);

// ------------------------------------------------------ rows and column sets
// The rows (from 1) in which none of the columns holds a missing value; empty, with
// the assertion box, when the columns differ in length or there are none.
void mCDLCheckSameLength(const CDLVariableList& columns, std::vector<INT4>& rows);
void mCDLGetNonMissingRows(WorkVariable* column, std::vector<INT4>& rows);
// Appends the variables of exactly n rows, from the given list or, when it is
// empty, from the columns in use (every matrix) of the current worksheet; excluded
// counts those left out for another length.
void mCDLGetColumnsOfLength(INT4 n, const CDLVariableList& given, CDLVariableList& columns, INT4& excluded);
void mCDLGetMatricesOfLength(INT4 n, const CDLVariableList& given, CDLVariableList& matrices, INT4& excluded);
// The given list, or every column in use of the current worksheet; count is set to 0.
void mCDLGetColumnsInUse(const CDLVariableList& given, CDLVariableList& columns, INT4& count);

// ------------------------------------------------------------------- copies
// The listed rows of each variable, in the order listed, into the variable of the
// same number and kind in the destination worksheet, with the source's attributes.
void mCDLCopyColumnRows(const CDLVariableList& columns, Worksheet* source, Worksheet* destination,
                        const std::vector<INT4>& rows);
void mCDLCopyMatrixRows(const CDLVariableList& matrices, Worksheet* source, Worksheet* destination,
                        const std::vector<INT4>& rows);
// All values of column 1 of the source, numbers or texts, into the destination.
void mCDLCopyColumnValues(WorkVariable* source, WorkVariable* destination);
// New copies (new[]) of n values.
double* mCopyRealArray(const double* values, INT4 n);
INT4* mCopyIntArray(const INT4* values, INT4 n);
// 1 when both names are equal (an unnamed variable has the empty name).
MBOOL mCDLSameName(const WorkVariable* a, const WorkVariable* b);
// 1 when the formats are of one kind: numeric, date/time or text.
MBOOL mCDLSameFormatKind(const WorkVariable* a, const WorkVariable* b);
