// The checks of the design dialogs' column fields: which worksheet columns a field
// may take (the column filter), and the reading of a column list such as
// "C1-C5 'Yield' Temp" with each refusal's message and the text to select.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

// Column filter flags.
inline constexpr UINT4 DOECOL_TEXT = 2;            // text columns are allowed
inline constexpr UINT4 DOECOL_DATETIME = 4;        // date/time columns are allowed
inline constexpr UINT4 DOECOL_NOTALLMISSING = 8;   // a column of missing values only is refused
inline constexpr UINT4 DOECOL_FIRSTCOLUMN = 16;    // a column below the first usable one is refused
inline constexpr UINT4 DOECOL_NOTRESPONSE = 32;    // a response of the current analysis is refused
inline constexpr UINT4 DOECOL_NOTFACTOR = 64;      // a factor of the custom design is refused
inline constexpr UINT4 DOECOL_RESPONSE = 128;      // only an analysed response is accepted
inline constexpr UINT4 DOECOL_NOTDESIGNCOL = 256;  // the custom design's order, point and block columns are refused

// Refusal codes of the column check.
enum DOEColumnRefusal : INT4 {
  kDOEColumnWrongType = 1,
  kDOEColumnWrongLength = 2,
  kDOEColumnAllMissing = 3,
  kDOEColumnIsFactor = 4,
  kDOEColumnIsResponse = 5,
  kDOEColumnEmpty = 6,
  kDOEColumnNotResponse = 7,
};

// Whether column c of the current worksheet passes the filter; the refusal code
// when not.
bool mDOECheckColumn(INT4 c, UINT4 flags, INT4 requiredLength, INT4 firstColumn, INT4& code);

struct DOEColumnFilter {
  UINT4 flags = 0;
  INT4 requiredLength = 0;
  INT4 firstColumn = 0;
  INT4 maxColumns = 1000;
};
struct DOEColumnListResult {
  bool ok = true;
  std::string message;           // the refusal, empty when ok
  size_t selStart = 0, selEnd = 0;  // the offending text
  std::vector<INT4> columns;     // the columns read, in order
};
// Reads a column field's text: names, quoted names, Cn, and ranges "a-b".
DOEColumnListResult mDOEValidateColumnList(std::string_view text, const DOEColumnFilter& filter);
