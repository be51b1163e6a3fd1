// The checks of the design dialogs' numeric edit fields: a whole number or a
// number, within the bounds the field's range kind says, each refusal with the
// message the dialog shows. Kept free of window code so that the rules can be
// tested on their own; the edit wrapper reads the text and shows the message.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

// Which bounds apply.
enum DOERangeKind : UINT4 {
  kDOERangeNone = 0,
  kDOERangeAtLeast = 1,    // value >= low
  kDOERangeAtMost = 2,     // value <= high
  kDOERangeBetween = 3,    // low <= value <= high
  kDOERangeAbove = 4,      // value > low
  kDOERangeBelow = 5,      // value < high
  kDOERangeInside = 6,     // low < value < high
};

struct DOERange {
  double dLowBound = 0.0;
  double dHighBound = 0.0;
  UINT4 u4RangeKind = kDOERangeNone;
  bool bAllowEmpty = false;
};

struct DOENumberEntry {
  bool ok = false;
  bool empty = false;  // an allowed empty field: the caller keeps its value
  double value = 0.0;
  std::string message;  // the refusal, empty when ok
};

// An unsigned whole number as the field reads one (blanks around it allowed, 32
// bits at most), then the range.
DOENumberEntry mDOECheckUnsignedText(std::string_view text, const DOERange& range);
// A number (the first 18 characters of the field), then the range; the bounds in
// the message are printed with the decimals they need.
DOENumberEntry mDOECheckDoubleText(std::string_view text, const DOERange& range);
// Whether the value passes the range kind.
bool mDOEInRange(double value, const DOERange& range);
