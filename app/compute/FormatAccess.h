// Display formats by kind and number, as the window side uses them so far.
//
// The format access of the computation side is not built yet. Until it is, the
// width of the default variable's format is kept here as plain state. Tests
// observe the setter through FormatAccessHooks.
#pragma once
#include "qvxtypes.h"

// Sets the width of the default variable's format (the workbook hands over the
// default column width of a worksheet that becomes current).
void mSetDefaultFormatWidth(INT4 width);

// Test hooks: when a member is set, the entry calls it instead of its own action.
struct FormatAccessHooks {
  void (*setDefaultFormatWidth)(INT4 width) = nullptr;
};
FormatAccessHooks& mFormatAccessHooks();
