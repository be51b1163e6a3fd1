// INFO: lists the columns, stored constants and matrices of the current worksheet
// (or those given) with their sizes, missing counts, values and names.
#include <algorithm>
#include <string_view>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// Collects the items to print into one Listing before any output, because a text item or a missing
// value found late changes lines that are printed early. With arguments the items are taken as
// given; without them the identifier ranges are scanned and items not in use are left out. The
// flags of the Listing then steer headings and lines alike, so the widths in each heading must
// match those of the line function that fills its table.
constexpr INT4 kMissingConstant = 998;
constexpr INT4 kEConstant = 999;
constexpr INT4 kPiConstant = 1000;
constexpr INT4 kIdentifierWidth = 5;
constexpr INT4 kValueWidth = 15;

struct Listing {
  std::vector<INT4> columns, constants, matrices;
  bool markers = false;  // a listed column is text or date/time, or a constant text
  bool missing = false;  // a listed column has missing values
};

bool Named(INT4 kind, INT4 number) { return mGetRCName(kind, number)[0] != '\0'; }
bool TextColumn(INT4 c) { return mIsRCText(kColumn, c) != 0; }

// Whoever calls this decides what is listed; nothing is filtered here, so an argument given twice
// gives two lines.
void Add(INT4 kind, INT4 number, Listing& l) {
  if (kind == kColumn) {
    l.columns.push_back(number);
    if (TextColumn(number) || mIsRCDateTime(kColumn, number)) l.markers = true;
    if (mRCExists(kColumn, number)) {
      // The count is brought up to date before it is read; INFOCOLLINE later prints it without
      // another update.
      mFUpdateColMissingCt(number);
      if (mGetRCMissingCt(kColumn, number) > 0) l.missing = true;
    }
  } else if (kind == kConstant) {
    l.constants.push_back(number);
    if (mIsConstText(number)) l.markers = true;
  } else if (kind == kMatrix) {
    l.matrices.push_back(number);
  }
}

// A constant is worth listing when it has a name, a text or a value of its own
// (the predefined values of K998 to K1000 do not count).
bool ConstantInUse(INT4 k) {
  if (Named(kConstant, k) || mIsConstText(k)) return true;
  double value = 0.0;
  if (!mGetConstValue(k, value)) return false;
  // The match is exact and tied to the number: K1000 is skipped while it holds pi, but listed once
  // it holds 3.
  if (k == kMissingConstant && value == kMissingValue) return false;
  if (k == kEConstant && value == GETE()) return false;
  if (k == kPiConstant && value == GETPI()) return false;
  return true;
}

// Arguments bypass the tests of the scan, so an empty column or an unused constant is listed when
// it is named.
Listing WhatToList() {
  Listing l;
  const INT4 n = mArgCount();
  if (n > 0) {
    for (INT4 i = 1; i <= n; ++i) Add(mArgKind(i), mArgRef(i), l);
    return l;
  }
  // A text column is listed even without rows; other columns need at least one.
  for (INT4 c = mGetFirstColID(); c <= mGetLastColID(); ++c)
    if (mRCExists(kColumn, c) && (Rows(c) > 0 || TextColumn(c))) Add(kColumn, c, l);
  for (INT4 k = mGetFirstConstID(); k <= mGetLastConstID(); ++k)
    if (ConstantInUse(k)) Add(kConstant, k, l);
  for (INT4 m = mGetFirstMatID(); m <= mGetLastMatID(); ++m)
    if (mRCExists(kMatrix, m) && mGetRCRowCt(kMatrix, m) > 0) Add(kMatrix, m, l);
  return l;
}

// Callers pass two characters for headings and lines, so the whole table shifts together or not at
// all.
void Marker(const Listing& l, std::string_view marker) {
  if (l.markers) mPutText(marker);
}

void Identifier(INT4 kind, INT4 number, WorkArea& WORK) {
  const INT4 unused = 0;
  OUTVNAME(kind, number, unused, kIdentifierWidth, kNameNumber, WORK);
}

void Name(INT4 kind, INT4 number, WorkArea& WORK) {
  const INT4 unused = 0, ownWidth = 0;
  OUTVNAME(kind, number, unused, ownWidth, kNameBlank | kNameLong, WORK);
}

// The widths 5 + 1 + 7 give the 13 characters of "Column  Count"; the optional 1 + 7 match "
// Missing".
void INFOCOLLINE(INT4 c, const Listing& l, WorkArea& WORK) {
  Marker(l, TextColumn(c) ? "T " : (mIsRCDateTime(kColumn, c) ? "D " : "  "));
  Identifier(kColumn, c, WORK);
  OUTSKIP(1);
  OUTINT(Rows(c), 7);
  if (l.missing) {
    OUTSKIP(1);
    // A column that does not exist, or whose count is negative, shows 0.
    OUTINT(mRCExists(kColumn, c) ? std::max<INT4>(mGetRCMissingCt(kColumn, c), 0) : 0, 7);
  }
  OUTSKIP(2);
  Name(kColumn, c, WORK);
  OUTLINE();
}

void INFOCONSTLINE(INT4 k, const Listing& l, WorkArea& WORK) {
  const bool text = mIsConstText(k) != 0;
  Marker(l, text ? "T " : "  ");
  Identifier(kConstant, k, WORK);
  OUTSKIP(1);
  double value = 0.0;
  if (text) {
    // Only the text's first characters fit the value column: the access function
    // reads a text of any length and cuts it to the column.
    char field[kValueWidth] = {};
    INT4 length = 0;
    mFGetConstText(k, FSTRING{field, kValueWidth}, length, kValueWidth);
    // Right-aligns the text with the numbers: a text of 4 characters is preceded by 11 blanks.
    OUTSKIP(kValueWidth - length);
    mPutText(std::string_view(field, static_cast<size_t>(length)));
  } else if (mGetConstValue(k, value) && value != GETUNSET()) {
    OUTFIXED(value, kValueWidth, 6);
  } else {
    // Without a value the field stays blank but keeps its width, so the name still lines up.
    OUTSKIP(kValueWidth);
  }
  OUTSKIP(2);
  Name(kConstant, k, WORK);
  OUTLINE();
}

void INFOMATLINE(INT4 m, const Listing& l, WorkArea& WORK) {
  Marker(l, "  ");
  Identifier(kMatrix, m, WORK);
  OUTSKIP(2);
  const INT4 rows = mGetRCRowCt(kMatrix, m);
  OUTINT(rows, 6);
  mPutText("  x  ");
  // The column count is asked for only when there are rows; otherwise the size reads 0 x 0.
  OUTINT(rows > 0 ? mGetRCColCt(kMatrix, m) : 0, 3);
  OUTSKIP(2);
  Name(kMatrix, m, WORK);
  OUTLINE();
}

}  // namespace

void INFOCMD(WorkArea& WORK) {
  SHOWSESS();
  const Listing l = WhatToList();
  PUTTITLE();
  // The flags need no test here, since they are set only when an item is added.
  if (l.columns.empty() && l.constants.empty() && l.matrices.empty()) {
    OUTLINE();
    mPutText("  The worksheet is empty.");
    OUTLINE();
    return;
  }
  if (!l.columns.empty()) {
    OUTLINE();
    Marker(l, "  ");
    mPutText("Column  Count");
    if (l.missing) mPutText(" Missing");
    mPutText("  Name");
    OUTLINE();
    for (INT4 c : l.columns) INFOCOLLINE(c, l, WORK);
  }
  if (!l.constants.empty()) {
    OUTLINE();
    Marker(l, "  ");
    mPutText("Constant        Value  Name");
    OUTLINE();
    for (INT4 k : l.constants) INFOCONSTLINE(k, l, WORK);
  }
  if (!l.matrices.empty()) {
    OUTLINE();
    Marker(l, "  ");
    mPutText("Matrix   Rows by Cols  Name");
    OUTLINE();
    for (INT4 m : l.matrices) INFOMATLINE(m, l, WORK);
  }
  OUTLINE();
}
