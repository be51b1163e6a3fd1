// The current worksheet's variables by kind and number, the default variable that
// answers for an absent one, and what the running macro makes of them. The access
// layer (compute/VariableAccess.h, FormatAccess.h) is built on these.
//
// A variable is named by its kind (2 stored constant, 3 column, 4 matrix) and its
// number (1..1000 for constants and columns, 1..100 for matrices).
#pragma once
#include "qvxbase.h"

class WorkVariable;

// The default variable (a new column) and the default stored constant (holding
// the unset marker), built on first use and destroyed at program end.
WorkVariable* mGetDefaultVariable();
WorkVariable* mGetDefaultConstant();

// The existing variable of the current worksheet, or null; creates nothing.
WorkVariable* mFindRCVariable(INT4 kind, INT4 number);
// The variable of the current worksheet, created when absent; null without a
// current worksheet or for a kind or number the worksheet refuses.
WorkVariable* mFetchRCVariable(INT4 kind, INT4 number);

// ------------------------------------------------------------- the running macro
// These ask the macro language (MacroVariableQuery.h); without it no macro runs.
MBOOL mIsMacroLocalVar(INT4 kind, INT4 number);  // a local macro runs and flags it as its own
MBOOL mIsMacroVar(INT4 kind, INT4 number);       // the macro layer knows the variable
MBOOL mInLocalMacro();
MBOOL mInGlobalMacro();
MBOOL mInExecFile();  // a command file is being executed
