// Display formats by kind and number, as far as the work area and the access layer
// need them so far: the width of the default variable's format and the format type.
//
// Format type: 0 text format, 1 numeric style 0, 2 numeric style 1, 3 date/time,
// 4 the base format (no kind of its own), 5 numeric style 2.
//
// The rest of the format access of the computation side is not built yet. Tests
// observe the width setter through FormatAccessHooks.
#pragma once
#include "qvxtypes.h"

// Sets the width of the default variable's format (the workbook hands over the
// default column width of a worksheet that becomes current).
void mSetDefaultFormatWidth(INT4 width);

class WorkFormat;

// The format type of a format object (4 for a null one).
INT4 mGetFormatType(const WorkFormat* format);
// The format type of the variable's format, or of the default variable's format
// when the variable does not exist.
INT4 mGetRCFormatType(INT4 kind, INT4 number);
// Gives the variable (created when absent) a format of the type's class, keeping the
// seven common attributes, and sets the numeric style; marks the variable modified.
// Another type asserts "FALSE" and still marks the variable modified.
void mSetRCFormatType(INT4 kind, INT4 number, INT4 type);
// Width not 0: format type 0. Width 0: the column's value order is cleared (with
// undo); then, unless its format type is 2 or 3, it gets format type 1.
void mSetColTextFormat(INT4 column, INT4 width);

// Test hooks: when a member is set, the entry calls it instead of its own action.
struct FormatAccessHooks {
  void (*setDefaultFormatWidth)(INT4 width) = nullptr;
};
FormatAccessHooks& mFormatAccessHooks();
