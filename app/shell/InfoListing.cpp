// The Info window's listing of a worksheet (see InfoListing.h).
#include "shell/InfoListing.h"

#include <cstdio>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

namespace {

// Builds a text listing of the current worksheet: a notice of incompleteness, then the columns,
// constants and matrices in use. Each section walks its range of numbers, asks for room before
// each item and writes its heading only when the first item turns up. When the buffer can grow no
// more, the section returns false, the later ones are skipped and a header length of 0 makes the
// caller show the notice. The buffer's size and cap are kept between listings, so a later one
// starts with the room already reached.
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kAppendCheck = "mAppendWithCount( u4MaxCharCt, ( PTEXT ) line, Buf, &u4BufferCt )";
constexpr INT4 kNameField = 31;   // a name as read into its 32-character field
// Matches the 15 in the formats of ConstantLine; change them together or the columns no longer
// line up.
constexpr size_t kTextValueWidth = 15;
constexpr INT4 kMissingConstant = 998;
constexpr INT4 kEConstant = 999;
constexpr INT4 kPiConstant = 1000;

// Room for one more item: the characters held and the terminator plus 100 below
// the buffer's size, growing it when they reach it.
bool Room(const std::string& buffer) {
  // At size 10000, 9898 characters held give 9999 and pass, while 9899 give 10000 and cause
  // growth. The 100 spare characters cover a heading and an item: 31 and 58 for columns at their
  // normal widths, line ends included.
  while (buffer.size() + 1 + 100 >= mInfoBufferSize())
    if (!mInfoGrowBuffer()) return false;
  return true;
}

// One line with its end; a line that does not fit is left out after the check.
void Line(std::string& buffer, std::string_view line) {
  std::string text(line);
  text += kLineEnd;
  if (!mAppendWithCount(mInfoBufferSize(), text, buffer)) mAssert(kAppendCheck, __FILE__, __LINE__, MFALSE, 0);
}

std::string Name(INT4 kind, INT4 number) { return std::string(mGetRCName(kind, number)).substr(0, kNameField); }

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char line[160];
  // Longer results are cut to 159 characters. The arguments go through a C format, so strings must
  // be passed as c_str() and %ld values as long.
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// While a worksheet is only temporarily current its variables answer from their
// own data, not from the work area: numbers without a variable are skipped and
// missing values are counted directly.
struct Reading {
  // Read once when the object is built, so the worksheet must already be current by then and stay
  // so during the listing.
  bool temporary = mCIsTempCurrentWorksheet() != MFALSE;

  bool Skipped(INT4 kind, INT4 number) const {
    if (mIsMacroLocalVar(kind, number)) return true;
    return temporary && !mFindRCVariable(kind, number);
  }
  INT4 Missing(INT4 c) const {
    if (temporary) {
      INT4 nonMissing = 0, missing = 0;
      // The pointer is used untested: callers must first have passed the number through Skipped,
      // which drops numbers without a variable.
      mFindRCVariable(VT_COL, c)->cmVarData.mCountValues(nonMissing, missing, MFALSE);
      return missing;
    }
    // A negative count means that it is not known yet, so it is worked out and then read again.
    if (mGetRCMissingCt(VT_COL, c) < 0) mUpdateColMissingCt(c);
    return mGetRCMissingCt(VT_COL, c);
  }
  INT4 Columns(INT4 m) const {
    return temporary ? mFindRCVariable(VT_MAT, m)->cmVarData.mGetColCt() : mGetRCColCt(VT_MAT, m);
  }
};

// False when the buffer could not grow: the listing stops there.
bool ListColumns(std::string& buffer, const Reading& reading) {
  bool any = false;
  for (INT4 c = mGetFirstColID(); c <= mGetLastColID(); ++c) {
    if (!Room(buffer)) return false;
    if (reading.Skipped(VT_COL, c)) continue;
    const INT4 rows = mGetRCRowCt(VT_COL, c);
    const std::string name = Name(VT_COL, c);
    // A column without rows is still listed if it has a name or a text width, with a count of 0.
    if (rows <= 0 && name.empty() && mGetRCTextWidth(VT_COL, c) <= 0) continue;
    if (!any) Line(buffer, "  Column  Count Missing  Name");
    any = true;
    const char* prefix = mIsRCText(VT_COL, c) ? "T " : (mIsRCDateTime(VT_COL, c) ? "D " : "  ");
    // An unmarked column gets no figures, and its missing values are not counted.
    if (!mGetRCMark(VT_COL, c))
      Line(buffer, Format("%sC%-4d   Not Available  %-31s", prefix, c, name.c_str()));
    else
      Line(buffer, Format("%sC%-4d %7ld %7ld  %-31s", prefix, c, static_cast<long>(rows),
                          static_cast<long>(reading.Missing(c)), name.c_str()));
  }
  if (!any) Line(buffer, "  No Columns Used");
  Line(buffer, "");
  return true;
}

// K998, K999 and K1000 without a name holding the missing value, e and pi.
bool HoldsItsDefault(INT4 k) {
  if (k < kMissingConstant || mIsRCNamed(VT_CONST, k) || mIsConstText(k)) return false;
  double value = 0.0;
  mGetConstValue(k, value);
  // The comparison is exact, so K999 is left out only while it holds e itself; once set to 2.5 or
  // given a name it is listed.
  const double standard = k == kMissingConstant ? kMissingValue : (k == kEConstant ? GETE() : GETPI());
  return value == standard;
}

std::string ConstantLine(INT4 k) {
  const std::string name = Name(VT_CONST, k);
  if (mIsConstText(k)) {
    const std::string text = mConstText(k, static_cast<INT4>(kTextValueWidth));
    return Format("T K%-4d %15s  %-31s", k, text.c_str(), name.c_str());
  }
  double value = 0.0;
  mGetConstValue(k, value);
  // Missing and unset are special numbers, so they must be caught before the numeric format would
  // print them. They show as a star at the right edge of the value field and as blanks; an
  // ordinary 1234567 shows as 1.23457E+06.
  if (value == kMissingValue) return Format("  K%-4d               *  %-31s", k, name.c_str());
  if (value == GETUNSET()) return Format("  K%-4d                  %-31s", k, name.c_str());
  return Format("  K%-4d %15.6G  %-31s", k, value, name.c_str());
}

bool ListConstants(std::string& buffer, const Reading& reading) {
  bool any = false;
  for (INT4 k = mGetFirstConstID(); k <= mGetLastConstID(); ++k) {
    if (!Room(buffer)) return false;
    // Skipped comes first so that, for a temporary worksheet, numbers without a variable are not
    // asked about further.
    if (reading.Skipped(VT_CONST, k) || !mIsRCInUse(VT_CONST, k) || HoldsItsDefault(k)) continue;
    if (!any) Line(buffer, "  Constant        Value  Name");
    any = true;
    Line(buffer, ConstantLine(k));
  }
  if (!any) Line(buffer, "  No Constants Used");
  Line(buffer, "");
  return true;
}

bool ListMatrices(std::string& buffer, const Reading& reading) {
  bool any = false;
  for (INT4 m = mGetFirstMatID(); m <= mGetLastMatID(); ++m) {
    if (!Room(buffer)) return false;
    if (reading.Skipped(VT_MAT, m) || !mIsRCInUse(VT_MAT, m)) continue;
    if (!any) Line(buffer, "  Matrix   Rows by Cols  Name");
    any = true;
    Line(buffer, Format("  M%-4d  %6ld  x  %3ld  %-31s ", m, static_cast<long>(mGetRCRowCt(VT_MAT, m)),
                        static_cast<long>(reading.Columns(m)), Name(VT_MAT, m).c_str()));
  }
  if (!any) Line(buffer, "  No Matrices Used");
  return true;
}

}  // namespace

InfoBufferState& mInfoBufferState() {
  static InfoBufferState state;
  return state;
}

UINT4 mInfoBufferSize() { return mInfoBufferState().size; }

MBOOL mInfoGrowBuffer() {
  // A cap of 0 means undecided. The Windows version is asked at the first growth only, unless the
  // limits are set back to 0.
  if (mInfoBufferState().cap == 0) {
    const INT4 version = mGetWindowsVersion(nullptr, nullptr);
    mInfoBufferState().cap = version == WINVER_NT_WS || version == WINVER_NT_AS ? kInfoBufferCapNT : kInfoBufferCapOther;
  }
  // With a cap of 30000 the size goes from 10000 to 20000 and 30000, and the third call fails
  // because 40000 would pass it.
  if (mInfoBufferState().size + kInfoBufferStep > mInfoBufferState().cap) {
    mInfoBufferState().size = mInfoBufferState().cap;
    return MFALSE;
  }
  mInfoBufferState().size += kInfoBufferStep;
  return MTRUE;
}

void mInfoSetBufferLimits(UINT4 size, UINT4 cap) {
  mInfoBufferState().size = size;
  mInfoBufferState().cap = cap;
}

MBOOL mAppendWithCount(UINT4 maximum, std::string_view text, std::string& buffer) {
  // The 1 is the terminator: with a maximum of 10 and 4 characters held, a text of 5 fits and one
  // of 6 does not.
  if (buffer.size() + 1 + text.size() > maximum) return MFALSE;
  buffer.append(text);
  return MTRUE;
}

std::string mBuildInfoText(INT4& headerLength) {
  std::string buffer;
  buffer.reserve(mInfoBufferSize());
  Line(buffer, mProgramString(IDS_INFO_INCOMPLETE));
  Line(buffer, "");
  // Measured right after the notice and its blank line, so it is the offset where the listing
  // proper begins.
  headerLength = static_cast<INT4>(buffer.size());
  const Reading reading;
  // Must come before the sections, which take their first and last numbers from the current
  // ranges.
  if (reading.temporary) mCRecountCurrentRanges();
  // The chain stops at the first section that runs out of room, so nothing is appended after a
  // gap.
  if (!ListColumns(buffer, reading) || !ListConstants(buffer, reading) || !ListMatrices(buffer, reading))
    headerLength = 0;
  return buffer;
}
