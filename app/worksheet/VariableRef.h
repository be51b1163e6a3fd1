// VariableRef: the identity of a worksheet variable (worksheet handle, number,
// kind, in-worksheet flag). The display format and the data object of a variable
// each point to their variable's record and use it to find the worksheet for undo
// and change notices.
#pragma once
#include "qvxtypes.h"

// Kinds of worksheet variables (VarType), and the kind of a command argument that
// names none: a value typed on the line (a number, the missing value or a quoted text).
#define VT_VALUE 1  // an argument's kind only
#define VT_CONST 2  // stored constant K1..K1000
#define VT_COL 3    // column C1..C1000
#define VT_MAT 4    // matrix M1..M100

// Highest number of each kind: the worksheet's per-number flag arrays hold this many.
#define MAX_WS_CONSTANTS 1000
#define MAX_WS_COLUMNS 1000
#define MAX_WS_MATRICES 100

struct VariableRef {
  MHWND handle;       // handle of the owning worksheet's data window; 0 when none
  INT4 number;        // number of the variable, from 1; 0 when none
  INT4 kind;          // VT_CONST, VT_COL or VT_MAT
  MBOOL inWorksheet;  // 1 once a worksheet placed the variable into its entry tables
};

// Handle 0, number 0, kind 3 (column), not in a worksheet.
void mInitVariableRef(VariableRef* ref);

// The highest number a variable of the kind may have (1000 or 100); 0 for a kind
// that is not a variable kind.
INT4 mGetMaxVariableNumber(INT4 kind);

// 1 when kind is 2, 3 or 4 and number lies within 1..mGetMaxVariableNumber(kind).
MBOOL mIsValidVariableNumber(INT4 kind, INT4 number);
