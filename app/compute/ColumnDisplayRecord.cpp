// The column display records of project files (see ColumnDisplayRecord.h).
#include "compute/ColumnDisplayRecord.h"

#include <cstdint>
#include <cstring>

#include "compute/VariableAccess.h"
#include "worksheet/DateTime.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

bool HasDigits(INT4 type) { return type == 1 || type == 2 || type == 5; }
bool IsFlag(INT4 word) { return word == 0 || word == 1; }

INT4 ReadWord(const unsigned char* record, size_t offset) {
  uint32_t word = 0;
  // The lowest byte comes first, whatever the machine's own byte order: bytes 5, 0, 0, 0 give 5.
  // Reading by bytes also puts no alignment demand on the record.
  for (int i = 3; i >= 0; --i) word = word << 8 | record[offset + static_cast<size_t>(i)];
  return static_cast<INT4>(word);
}

}  // namespace

void mDEGetColumnDisplay(INT4& column, INT4* record) {
  const INT4 c = column;
  const INT4 type = mGetRCFormatType(VT_COL, c);
  // Clearing first leaves the reserved words 0, and words 9 to 11 too unless the type is 3.
  std::memset(record, 0, kColumnDisplayWords * sizeof(INT4));
  record[0] = mGetRCWidth(VT_COL, c);
  record[1] = mGetRCWidthFixed(VT_COL, c);
  record[2] = HasDigits(type) ? mGetRCDecimals(VT_COL, c) : 0;
  record[3] = type;
  record[4] = mIsRCNamed(VT_COL, c) ? 1 : 0;
  record[5] = mGetRCAutomatic(VT_COL, c);
  record[6] = mGetRCHasData(VT_COL, c);
  record[7] = HasDigits(type) ? mGetRCIntDigits(VT_COL, c) : 0;
  record[8] = mGetRCAutoWiden(VT_COL, c);
  if (type == 3) {
    TimeFormatRecord format{};
    mGetRCDateFmt(VT_COL, c, &format);
    std::memcpy(record + 9, format.words, sizeof format.words);
  }
}

void mDESetColumnDisplay(INT4& column, const INT4* record) {
  const INT4 c = column;
  // The type tested below is the record's own, not the column's: with a type outside 0 to 5 the
  // decimals, digits and date/time words are all passed over, while the width and flags are still
  // restored.
  const INT4 type = record[3];
  if (type >= 0 && type <= 5) mSetRCFormatType(VT_COL, c, type);
  if (record[0] >= 1 && record[0] <= 80) mSetRCWidth(VT_COL, c, record[0]);
  if (IsFlag(record[1])) mSetRCWidthFixed(VT_COL, c, record[1]);
  if (HasDigits(type) && record[2] >= 0 && record[2] <= 31) mSetRCDecimals(VT_COL, c, record[2]);
  if (IsFlag(record[5])) mSetRCAutomatic(VT_COL, c, record[5]);
  if (IsFlag(record[6])) mSetRCHasData(VT_COL, c, record[6]);
  if (HasDigits(type) && record[7] >= 0) mSetRCIntDigits(VT_COL, c, record[7]);
  if (IsFlag(record[8])) mSetRCAutoWiden(VT_COL, c, record[8]);
  if (type == 3) {
    TimeFormatRecord format{};
    std::memcpy(format.words, record + 9, sizeof format.words);
    mSetRCDateFmt(VT_COL, c, &format);
  }
}

void mDESetOldColumnDisplay(INT4& column, const unsigned char* record) {
  const INT4 c = column;
  const INT4 kind = ReadWord(record, 0);
  // Kind 5 becomes type 2, kind 2 becomes type 0 and any other kind type 1, so the test for type
  // != 0 below picks just the types that carry decimals and digits.
  const INT4 type = kind == 5 ? 2 : kind == 2 ? 0 : 1;
  mSetRCFormatType(VT_COL, c, type);
  const INT4 width = ReadWord(record, 12);
  if (width >= 1 && width <= 80) mSetRCWidth(VT_COL, c, width);
  mSetRCWidthFixed(VT_COL, c, MTRUE);
  // Only bit 0 counts: a word of 7 turns the automatic format on, 6 turns it off.
  mSetRCAutomatic(VT_COL, c, (ReadWord(record, 24) & 1) ? MTRUE : MFALSE);
  // The flag comes from the column's present length, not from the record, so the column's values
  // must be in place before this call.
  mSetRCHasData(VT_COL, c, mGetRCLength(VT_COL, c) > 0 ? MTRUE : MFALSE);
  if (type != 0) {
    const INT4 decimals = ReadWord(record, 20);
    if (decimals >= 0 && decimals <= 31) mSetRCDecimals(VT_COL, c, decimals);
    const INT4 digits = ReadWord(record, 16);
    if (digits >= 0) mSetRCIntDigits(VT_COL, c, digits);
  }
}
