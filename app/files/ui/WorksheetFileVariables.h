// What the portable and the legacy worksheet formats share about the variables
// they write and read: which stored constants are written, the label a variable is
// written under and how a name read from a file is given to a variable.
#pragma once
#include <string>

#include "qvxtypes.h"

// The variable's name, or its reference (C5, K3, M2) when it has none.
std::string mWorksheetFileLabel(INT4 kind, INT4 number);
// Whether constant k is written: named, or set to a value other than the unset
// marker and the predefined value of K998, K999 and K1000. value receives its value.
bool mWorksheetFileConstantWritten(INT4 k, double& value);
// The variable takes the name read unless it is blank or the variable's own
// reference (a variable without a name may be written with its reference).
void mWorksheetFileStoreName(INT4 kind, INT4 number, const std::string& name);
