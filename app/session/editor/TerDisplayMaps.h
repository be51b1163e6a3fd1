// The status line's number fields: the value in decimal, left-aligned, padded with
// blanks and cut to the field's width ("100" in a field of 2 shows "10").
#pragma once
#include <string>

#include "qvxtypes.h"

std::string TerStatusField(INT4 value, int width);
