// The legacy binary worksheet's writing and reading (see LegacyWorksheet.h).
#include "files/ui/LegacyWorksheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ColumnDisplayRecord.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorkText.h"
#include "compute/WorksheetDisplayRecord.h"
#include "compute/WorksheetServices.h"
#include "files/store/ImportColumns.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/BufferedFileWriter.h"
#include "files/ui/WorksheetFileVariables.h"
#include "interp/CommandKit.h"
#include "interp/FileErrors.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/SessionUnits.h"
#include "links/DdeServices.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorksheetLinks.h"

namespace {

// Writes and reads the binary worksheet: an 80-byte text header, then records that each have a
// fixed header and a payload. BINWS writes the double form or reads any form, BINWSSGL writes the
// single form, and BINWSOLD reads the older layout with 16-byte record headers. Writers share a
// ByteWriter, whose failed flag stops their loops and which needs a final flush. Readers share a
// LegacyReader and must consume exactly the payload of each record, or the next header is read
// from the wrong place.
constexpr INT4 kColumnLimit = 1000, kConstantLimit = 1000, kMatrixLimit = 100;
constexpr INT4 kHeaderBytes = 80, kRecordBytes = 24, kOldRecordBytes = 16, kNameBytes = 8;
constexpr INT4 kDisplayBytes = kWorksheetDisplayWords * 4;
constexpr INT4 kCreatorSize = 256, kDatesSize = 256, kCommentsSize = 1024;
constexpr INT4 kConstantTextSize = 120, kLongestName = 31, kLongestText = 80;
// Unlike the other kinds, whose length field counts 4-byte words, a link record gives its length
// in bytes.
constexpr INT4 kLinkKind = 129;
constexpr char kUpperMark[] = "WORKSHEET STORED BY QUORVEX VERSION";
constexpr char kMixedMark[] = "Worksheet stored by Quorvex Release";
constexpr char kNotThisVersion[] = " Worksheet not saved by this version of QUORVEX";
constexpr char kNotStandard[] = "Not a standard Quorvex worksheet";

// Rounds up without forming a + b, which could overflow: 9 by 4 gives 8 / 4 + 1 = 3, and 8 by 4
// gives 7 / 4 + 1 = 2.
INT4 CeilDiv(INT4 a, INT4 b) { return a <= 0 ? 0 : (a - 1) / b + 1; }

// The low byte comes first, as ByteWriter::word writes it; going byte by byte needs no alignment.
INT4 WordAt(const unsigned char* p) {
  return static_cast<INT4>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
INT4 HalfWordAt(const unsigned char* p) {
  // The step through int16_t keeps the sign: bytes FF FF give -1, not 65535.
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

// Four text characters stored as a single-precision bit pattern widened to double,
// and back. Patterns of NaN and infinity are carried bit for bit, so that every
// text (characters above 127 too) comes back unchanged.
double WidenUnit(const char* four) {
  uint32_t bits = 0;
  std::memcpy(&bits, four, 4);
  // An exponent of all ones marks NaN or infinity; an ordinary conversion may alter the bits of
  // such a NaN and with them the text.
  if ((bits >> 23 & 0xFF) != 0xFF) {
    float f = 0;
    std::memcpy(&f, &bits, 4);
    return static_cast<double>(f);
  }
  // Moves sign, exponent and fraction by hand; the 23 fraction bits go up by 29 to fill the top of
  // the double's 52. So 7F800001 becomes 7FF0000020000000, which NarrowUnit turns back.
  const uint64_t wide = static_cast<uint64_t>(bits >> 31) << 63 | 0x7FFULL << 52 |
                        static_cast<uint64_t>(bits & 0x7FFFFF) << 29;
  double d = 0;
  std::memcpy(&d, &wide, 8);
  return d;
}
// False for a finite value beyond the singles' range, which no widened single is:
// a damaged unit (narrowing it would overflow, which the program takes for a fault
// of its own arithmetic).
bool NarrowUnit(double d, char* four) {
  uint64_t wide = 0;
  std::memcpy(&wide, &d, 8);
  uint32_t bits = 0;
  if ((wide >> 52 & 0x7FF) == 0x7FF) {
    bits = static_cast<uint32_t>(wide >> 63) << 31 | 0xFFu << 23 | static_cast<uint32_t>(wide >> 29 & 0x7FFFFF);
  } else {
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    const float f = static_cast<float>(d);
    std::memcpy(&bits, &f, 4);
  }
  std::memcpy(four, &bits, 4);
  return true;
}

// A value read from the file: the single form's missing pattern and any value
// that is no finite number become the missing value.
double FromSingle(const unsigned char* p) {
  const uint32_t bits = static_cast<uint32_t>(WordAt(p));
  if (bits == kLegacySingleMissing) return kMissingValue;
  float f = 0;
  std::memcpy(&f, &bits, 4);
  return std::isfinite(f) ? static_cast<double>(f) : kMissingValue;
}
void ToSingle(double v, char* out) {
  uint32_t bits = kLegacySingleMissing;
  // Missing is written as its own bit pattern rather than converted, so that FromSingle can
  // recognize it exactly.
  if (v != kMissingValue) {
    const float f = static_cast<float>(v);
    std::memcpy(&bits, &f, 4);
  }
  std::memcpy(out, &bits, 4);
}

// ------------------------------------------------------------------- writing

// The records of the file, gathered and written in large pieces.
struct ByteWriter : BufferedFileWriter {
  using BufferedFileWriter::BufferedFileWriter;
  void put(const void* data, size_t n) { append(data, n); }
  void word(INT4 v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    put(b, 4);
  }
  void record(INT4 kind, INT4 number, INT4 length, INT4 fourth, const std::string& name) {
    // Four words and an 8-character name make up the 24 bytes that ReadRecords takes at a time.
    // The meaning of the fourth word depends on the kind.
    word(kind);
    word(number);
    word(length);
    word(fourth);
    // A longer name is cut here; the double form keeps the whole of it in a separate long-name
    // record.
    std::string field = name.substr(0, kNameBytes);
    field.resize(kNameBytes, ' ');
    put(field.data(), kNameBytes);
  }
  // A text padded with blanks to a multiple of 4 bytes.
  void text(const std::string& t) {
    std::string padded = t;
    // Five characters take CeilDiv(5, 4) * 4 = 8 bytes, so the payload matches a length given in
    // words.
    padded.resize(static_cast<size_t>(CeilDiv(static_cast<INT4>(t.size()), 4) * 4), ' ');
    put(padded.data(), padded.size());
  }
  void values(const double* v, INT4 n, bool single) {
    if (!single) return put(v, static_cast<size_t>(n) * 8);
    // The narrowed values go into a buffer of their own, leaving the worksheet's doubles
    // unchanged.
    std::vector<char> out(static_cast<size_t>(n) * 4);
    for (INT4 i = 0; i < n; ++i) ToSingle(v[i], out.data() + static_cast<size_t>(i) * 4);
    put(out.data(), out.size());
  }
};

// The name written in a record: the variable's name (blank when it has none); the
// single form shortens a longer one to a name no variable of the worksheet has.
std::string RecordName(INT4 kind, INT4 number, bool single) {
  if (!mIsRCNamed(kind, number)) return {};
  std::string name = mWorksheetFileLabel(kind, number);
  // The double form returns the full name, since a long-name record follows later. The single form
  // writes no such records, so its short name must be unique by itself.
  if (!single || name.size() <= static_cast<size_t>(kNameBytes)) return name;
  char buffer[kLongestName + 1] = {};
  // At most 31 characters go into the zeroed 32, which leaves a terminator for strlen.
  std::memcpy(buffer, name.data(), std::min<size_t>(name.size(), kLongestName));
  INT4 length = static_cast<INT4>(std::strlen(buffer));
  mMakeUniqueTextName(buffer, length, number, kNameBytes);
  return std::string(buffer, static_cast<size_t>(std::clamp(length, 0, kNameBytes)));
}

void WriteColumn(ByteWriter& w, INT4 c, bool single, WorkArea& WORK) {
  const INT4 rows = mGetRCRowCt(VT_COL, c);
  const std::string name = RecordName(VT_COL, c, single);
  // Lengths are in 4-byte words, so a double counts as two.
  const INT4 perValue = single ? 1 : 2;
  if (mIsRCText(VT_COL, c)) {
    const INT4 width = std::clamp(mGetRCTextWidth(VT_COL, c), 1, kLongestText);
    const INT4 units = CeilDiv(width, 4);
    // The negative width marks a text column. Five rows of width 10 take 3 units each, giving a
    // length of 15 in the single form and 30 in the double form.
    w.record(3, c, rows * units * perValue, -width, name);
    char text[kLongestText + 4];
    for (INT4 row = 1; row <= rows && !w.failed; ++row) {
      // Blanks the whole buffer for each row, because the last unit may reach past the width:
      // width 10 writes 12 characters.
      std::memset(text, ' ', sizeof text);
      TXTGET(row, c, width, FSTRING{text, width}, WORK);
      for (INT4 u = 0; u < units; ++u) {
        if (single) {
          w.put(text + 4 * u, 4);
        } else {
          // Each four characters travel as one double here, so that text payloads too consist of
          // 8-byte values.
          const double d = WidenUnit(text + 4 * u);
          w.put(&d, 8);
        }
      }
    }
    return;
  }
  const double* v = rows > 0 ? mGetRCValuePtr(VT_COL, c) : nullptr;
  const INT4 missing = v ? static_cast<INT4>(std::count(v, v + rows, kMissingValue)) : 0;
  // The missing count is zero or more, which lets the reader tell a numeric column from a text one
  // by the sign of this field.
  w.record(3, c, rows * perValue, missing, name);
  if (v) w.values(v, rows, single);
}

void WriteMatrices(ByteWriter& w, bool single) {
  for (INT4 m = 1; m <= std::min(mGetLastUsedVarID(VT_MAT), kMatrixLimit) && !w.failed; ++m) {
    if (!mIsRCInUse(VT_MAT, m)) continue;
    const INT4 count = mGetRCLength(VT_MAT, m);
    // Only the column count is stored; ReadMatrix works out the rows from the payload.
    w.record(4, m, count * (single ? 1 : 2), mGetRCColCt(VT_MAT, m), RecordName(VT_MAT, m, single));
    if (count > 0) w.values(mGetRCValuePtr(VT_MAT, m), count, single);
  }
}

void WriteConstants(ByteWriter& w, bool single) {
  double value = 0;
  for (INT4 k = 1; k <= mGetLastUsedVarID(VT_CONST) && !w.failed; ++k) {
    // This call both decides whether the constant belongs in the file and supplies the value
    // written below.
    if (!mWorksheetFileConstantWritten(k, value)) continue;
    w.record(2, k, single ? 1 : 2, 0, RecordName(VT_CONST, k, single));
    w.values(&value, 1, single);
  }
}

// The display records of the worksheet and of every column in use, and the links.
void WriteDisplayAndLinks(ByteWriter& w) {
  INT4 record[kWorksheetDisplayWords];
  mDEGetWorksheetDisplay(record);
  w.record(128, 0, kWorksheetDisplayWords, 0, "");
  for (const INT4 word : record) w.word(word);
  for (INT4 c = 1; c <= mGetLastUsedVarID(VT_COL) && !w.failed; ++c) {
    if (!mIsRCInUse(VT_COL, c)) continue;
    INT4 column = c;
    mDEGetColumnDisplay(column, record);
    w.record(128, c, kWorksheetDisplayWords, 0, "");
    for (INT4 i = 0; i < kColumnDisplayWords; ++i) w.word(record[i]);
  }
  const INT4 links = mWorksheetLinks().beginSavingLinksF(XDATA_SIZE);
  std::vector<char> link(XDATA_SIZE);
  for (INT4 i = 0; i < links && !w.failed; ++i) {
    // A link that cannot be fetched gets no record at all, so no header is left without its
    // payload.
    if (!mWorksheetLinks().popSavedLinkF(link.data(), XDATA_SIZE)) continue;
    w.record(kLinkKind, 0, XDATA_SIZE, 0, "");
    w.put(link.data(), link.size());
  }
  // Runs after a failed write as well, so that saving the links is closed whenever it was begun.
  mWorksheetLinks().endSavingLinks();
}

std::string Description(void (*get)(FSTRING, INT4&), INT4 size) {
  std::vector<char> buffer(static_cast<size_t>(size), ' ');
  INT4 length = 0;
  get(FSTRING{buffer.data(), size}, length);
  // The reported length is clamped to the buffer, so a wrong one cannot read beyond it.
  return std::string(buffer.data(), static_cast<size_t>(std::clamp(length, 0, size)));
}

void WriteHeader(ByteWriter& w, bool doublePrecision) {
  // Going through an unsigned 32-bit value keeps clock readings above 2147483647 from turning
  // negative.
  const time_t now = static_cast<time_t>(static_cast<UINT4>(mSaveClock().now()));
  const tm* local = std::localtime(&now);
  const std::string header = local ? mLegacyWorksheetHeader(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                                                            doublePrecision)
                                   : mLegacyWorksheetHeader(1970, 1, 1, doublePrecision);
  w.put(header.data(), header.size());
}

void WriteDouble(INT4 unit, WorkArea& WORK) {
  ByteWriter w(unit);
  WriteHeader(w, true);
  for (INT4 c = 1; c <= mGetLastUsedVarID(VT_COL) && !w.failed; ++c)
    if (mIsRCInUse(VT_COL, c)) WriteColumn(w, c, false, WORK);
  WriteMatrices(w, false);
  WriteConstants(w, false);
  double value = 0;
  // Kind 5 covers text and numeric constants. The numeric ones are thus in the file twice, as kind
  // 2 above and again here, and the reader just sets the same value again.
  for (INT4 k = 1; k <= mGetLastUsedVarID(VT_CONST) && !w.failed; ++k) {
    mGetConstValue(k, value);
    if (value == kSystemConstants.UNSET && mIsConstText(k)) {
      // The record's length field holds the whole text; a reader keeps what fits
      // its buffer and skips the rest by that length.
      const std::string t = mConstText(k);
      w.record(5, k, CeilDiv(static_cast<INT4>(t.size()), 4), -static_cast<INT4>(t.size()), RecordName(VT_CONST, k, false));
      w.text(t);
    } else if (mWorksheetFileConstantWritten(k, value)) {
      w.record(5, k, 2, 0, RecordName(VT_CONST, k, false));
      w.values(&value, 1, false);
    }
  }
  // Runs parallel to kinds below: entry i is the last number to look at for kind i, so both arrays
  // must keep the same order.
  const INT4 last[] = {mGetLastUsedVarID(VT_CONST), mGetLastUsedVarID(VT_COL), kMatrixLimit};
  const INT4 kinds[] = {VT_CONST, VT_COL, VT_MAT};
  for (int i = 0; i < 3; ++i) {
    for (INT4 n = 1; n <= last[i] && !w.failed; ++n) {
      if (!mIsRCNamed(kinds[i], n)) continue;
      const std::string name = mWorksheetFileLabel(kinds[i], n);
      // Names of up to 8 characters are already complete in the record of their object.
      if (name.size() <= static_cast<size_t>(kNameBytes)) continue;
      const INT4 length = static_cast<INT4>(name.size());
      // Long names use the object's kind plus 10, hence 12, 13 and 14, with the exact length in
      // the fourth field: 21 characters take 6 words and the 21 tells the reader where the padding
      // starts. They follow the objects, so that on reading they replace the cut names.
      w.record(kinds[i] + 10, n, CeilDiv(length, 4), length, name);
      w.text(name);
    }
  }
  const std::string texts[] = {Description(mFGetWorksheetCreator, kCreatorSize),
                               Description(mFGetWorksheetDates, kDatesSize),
                               Description(mFGetWorksheetComments, kCommentsSize)};
  for (int i = 0; i < 3; ++i) {
    // Kinds 100, 101 and 102 follow the order of the array above, which ReadDescription relies on.
    // No exact length is stored, so padding blanks come back as part of the text.
    w.record(100 + i, 0, CeilDiv(static_cast<INT4>(texts[i].size()), 4), 0, "");
    w.text(texts[i]);
  }
  WriteDisplayAndLinks(w);
  w.flush();
}

// ------------------------------------------------------------------- reading

// The reading of one file: the unit, the form and what was counted on the way.
struct LegacyReader {
  INT4 unit;
  bool doublePrecision = false;
  // Set when record names are plain characters; otherwise they are two packed numbers for
  // NAMEUNPK.
  bool namesAsText = false;
  INT4 invalidConstants = 0, invalidColumns = 0, links = 0;
  WorkArea& WORK;

  // Reads n bytes; false when the file ends or fails first (reported).
  bool read(void* buffer, INT4 n) {
    INT4 got = 0;
    if (const INT4 status = mUnitReadBytes(unit, buffer, n, got)) {
      FILERR(status, 1);
      return false;
    }
    return true;
  }
  bool skip(long long n) {
    if (const INT4 status = mUnitSkipBytes(unit, n)) {
      FILERR(status, 1);
      return false;
    }
    return true;
  }
  INT4 valueBytes() const { return doublePrecision ? 8 : 4; }
  double value(const unsigned char* p) const {
    if (!doublePrecision) return FromSingle(p);
    double d = 0;
    std::memcpy(&d, p, 8);
    // Infinity and NaN must not reach the worksheet as values, so a damaged or foreign number
    // becomes missing.
    return std::isfinite(d) ? d : kMissingValue;
  }
};

// A record's header fields.
struct Record {
  // The fourth field holds the missing count of a numeric column, the negated width of a text
  // column, the column count of a matrix, the negated length of a text constant or the length of a
  // long name.
  INT4 kind = 0, number = 0, length = 0, fourth = 0;
  std::string name;
  long long payload = 0;  // its bytes
};

std::string TrimmedName(const char* field, size_t n) {
  std::string name(field, n);
  // Blanks go first and then everything from the first zero byte on. A field of blanks only gives
  // an empty name.
  const size_t end = name.find_last_not_of(' ');
  name.erase(end == std::string::npos ? 0 : end + 1);
  const size_t nul = name.find('\0');
  if (nul != std::string::npos) name.erase(nul);
  return name;
}

bool ValidNumber(INT4 kind, INT4 number) {
  // Any kind other than constant or column is held to the matrix limit, so callers must pass one
  // of the three.
  const INT4 limit = kind == VT_CONST ? kConstantLimit : kind == VT_COL ? kColumnLimit : kMatrixLimit;
  return number >= 1 && number <= limit;
}

// One value of a constant, read from the payload; the rest is passed over.
bool ReadConstant(LegacyReader& r, const Record& h) {
  // A number out of range or a payload too short for one value is counted for WSNOTES, and the
  // payload is still passed over so that the next record can be read.
  if (!ValidNumber(VT_CONST, h.number) || h.payload < r.valueBytes()) {
    ++r.invalidConstants;
    return r.skip(h.payload);
  }
  unsigned char bytes[8];
  if (!r.read(bytes, r.valueBytes())) return false;
  mSetConstValue(h.number, r.value(bytes));
  return r.skip(h.payload - r.valueBytes());
}

bool ReadTextConstant(LegacyReader& r, const Record& h) {
  if (!ValidNumber(VT_CONST, h.number)) {
    ++r.invalidConstants;
    return r.skip(h.payload);
  }
  // The smallest of stored length, payload and buffer size wins. A text of 200 characters has a
  // payload of 200 bytes: 120 are kept and 80 skipped. Widening before the negation avoids
  // overflow for the lowest 32-bit value.
  const INT4 n = static_cast<INT4>(std::min<long long>({-static_cast<long long>(h.fourth), h.payload,
                                                        kConstantTextSize}));
  char text[kConstantTextSize + 1] = {};
  if (!r.read(text, n)) return false;
  // A longer text constant keeps the first characters that fit the buffer.
  text[n] = '\0';
  mSetConstText(h.number, text);
  return r.skip(h.payload - n);
}

bool ReadTextColumn(LegacyReader& r, const Record& h) {
  // ReadColumn has made sure the width is from 1 to 80, so rowBytes is not zero and a row fits the
  // text buffer.
  const INT4 width = -h.fourth;
  const INT4 units = CeilDiv(width, 4);
  const INT4 rowBytes = units * r.valueBytes();
  // Rows follow from the payload, not from a stored count: width 10 in the single form takes 12
  // bytes a row, so 60 bytes give 5 rows. An incomplete last row is skipped at the end.
  const INT4 rows = static_cast<INT4>(h.payload / rowBytes);
  TXTALC(rows, width, h.number, r.WORK);
  if (Failed()) return false;
  std::vector<unsigned char> block;
  char text[kLongestText + 4];
  // Reading in blocks bounds the extra memory, however long the column is.
  constexpr INT4 kRowsPerBlock = 4096;
  for (INT4 first = 1; first <= rows; first += kRowsPerBlock) {
    const INT4 count = std::min(kRowsPerBlock, rows - first + 1);
    block.resize(static_cast<size_t>(count) * static_cast<size_t>(rowBytes));
    if (!r.read(block.data(), static_cast<INT4>(block.size()))) return false;
    for (INT4 i = 0; i < count; ++i) {
      const unsigned char* p = block.data() + static_cast<size_t>(i) * static_cast<size_t>(rowBytes);
      for (INT4 u = 0; u < units; ++u) {
        if (r.doublePrecision) {
          double d = 0;
          std::memcpy(&d, p + 8 * u, 8);
          // A value that cannot be four characters means damaged data, so the whole retrieval
          // stops with an error line.
          if (!NarrowUnit(d, text + 4 * u)) {
            mPutError(kNotStandard);
            return false;
          }
        } else {
          std::memcpy(text + 4 * u, p + 4 * u, 4);
        }
      }
      // Only the width is passed on, which drops the blanks that padded the last unit.
      TXTPUT(first + i, h.number, width, FSTRING{text, width}, r.WORK);
    }
  }
  return r.skip(h.payload - static_cast<long long>(rows) * rowBytes);
}

// count values into the array (the double form straight into it).
bool ReadValues(LegacyReader& r, double* v, INT4 count) {
  if (count <= 0) return true;
  // 65536 doubles are 524288 bytes, so the byte count of one read stays well within a 32-bit
  // integer.
  constexpr INT4 kBlock = 65536;
  if (r.doublePrecision) {
    for (INT4 first = 0; first < count; first += kBlock) {
      const INT4 n = std::min(kBlock, count - first);
      if (!r.read(v + first, n * 8)) return false;
    }
    // Done in a second pass, since the doubles were read straight into the worksheet's own
    // storage.
    for (INT4 i = 0; i < count; ++i)
      if (!std::isfinite(v[i])) v[i] = kMissingValue;
    return true;
  }
  std::vector<unsigned char> block;
  for (INT4 first = 0; first < count; first += kBlock) {
    const INT4 n = std::min(kBlock, count - first);
    block.resize(static_cast<size_t>(n) * 4);
    if (!r.read(block.data(), n * 4)) return false;
    for (INT4 i = 0; i < n; ++i) v[first + i] = FromSingle(block.data() + 4 * static_cast<size_t>(i));
  }
  return true;
}

bool ReadColumn(LegacyReader& r, const Record& h) {
  // A negative fourth field is a text width, and one above 80 would not fit the row buffer; such a
  // column is counted as invalid and skipped.
  if (!ValidNumber(VT_COL, h.number) || (h.fourth < 0 && -h.fourth > kLongestText)) {
    ++r.invalidColumns;
    return r.skip(h.payload);
  }
  if (h.fourth < 0) return ReadTextColumn(r, h);
  const INT4 rows = static_cast<INT4>(h.payload / r.valueBytes());
  COLALC(rows, h.number, 0, 1, r.WORK);
  if (Failed()) return false;
  double* v = rows > 0 ? mGetRCValuePtr(VT_COL, h.number) : nullptr;
  // Storage is filled before reading, so that a file failing halfway leaves missing values in the
  // rest and not leftovers.
  if (v) std::fill(v, v + rows, kMissingValue);
  // The missing count stays unknown, as COLALC left it, not the file's word for it:
  // the start of the next command counts it from the values read and turns those
  // beyond the big-value limit into missing values with its note, as for a column
  // that any other command or reader fills.
  const bool read = ReadValues(r, v, rows);
  return read && r.skip(h.payload - static_cast<long long>(rows) * r.valueBytes());
}

bool ReadMatrix(LegacyReader& r, const Record& h) {
  const INT4 columns = h.fourth;
  const long long values = h.payload / r.valueBytes();
  // Checking the columns first keeps the division from dividing by zero. A matrix without one full
  // row is passed over without being counted in the notes.
  if (!ValidNumber(VT_MAT, h.number) || columns < 1 || values / columns < 1) return r.skip(h.payload);
  // In the double form a payload of 48 bytes holds 6 values; with 2 columns that makes 3 rows.
  const INT4 rows = static_cast<INT4>(values / columns);
  MATALC(rows, columns, h.number, 0, 1, r.WORK);
  if (Failed()) return false;
  double* v = mGetRCValuePtr(VT_MAT, h.number);
  std::fill(v, v + static_cast<size_t>(rows) * static_cast<size_t>(columns), kMissingValue);
  return ReadValues(r, v, rows * columns) &&
         r.skip(h.payload - static_cast<long long>(rows) * columns * r.valueBytes());
}

bool ReadLongName(LegacyReader& r, const Record& h) {
  const INT4 kind = h.kind - 10;
  if (!ValidNumber(kind, h.number) || h.fourth < 1) return r.skip(h.payload);
  // At most 31 characters are read and the length is passed along, so the array needs no
  // terminator.
  const INT4 n = static_cast<INT4>(std::min<long long>({h.fourth, h.payload, kLongestName}));
  char name[kLongestName] = {};
  if (!r.read(name, n)) return false;
  mWorksheetFileStoreName(kind, h.number, TrimmedName(name, static_cast<size_t>(n)));
  return !Failed() && r.skip(h.payload - n);
}

bool ReadDescription(LegacyReader& r, const Record& h) {
  const INT4 size = h.kind == 100 ? kCreatorSize : h.kind == 101 ? kDatesSize : kCommentsSize;
  // A payload larger than the field is cut to the field's size and the remainder skipped below.
  const INT4 n = static_cast<INT4>(std::min<long long>(h.payload, size));
  std::vector<char> text(static_cast<size_t>(size), ' ');
  if (!r.read(text.data(), n)) return false;
  FSTRING field{text.data(), n};
  if (h.kind == 100) mFSetWorksheetCreator(field, n);
  else if (h.kind == 101) mFSetWorksheetDates(field, n);
  else mFSetWorksheetComments(field, n);
  return r.skip(h.payload - n);
}

bool ReadDisplay(LegacyReader& r, const Record& h) {
  // A record too short for the full set of words is ignored, so no display setting is made from
  // partial data.
  if (h.payload < kDisplayBytes) return r.skip(h.payload);
  unsigned char bytes[kDisplayBytes];
  if (!r.read(bytes, kDisplayBytes)) return false;
  INT4 words[kWorksheetDisplayWords];
  for (INT4 i = 0; i < kWorksheetDisplayWords; ++i) words[i] = WordAt(bytes + 4 * i);
  const bool older = h.kind == 127;
  // Number 0 stands for the worksheet itself and others for a column. A column number out of range
  // is read but has no effect.
  if (h.number == 0) {
    if (older) mDESetWorksheetDisplayOld(words);
    else mDESetWorksheetDisplay(words);
  } else if (ValidNumber(VT_COL, h.number)) {
    INT4 column = h.number;
    if (older) mDESetColumnDisplayOld(column, words);
    else mDESetColumnDisplay(column, words);
  }
  return r.skip(h.payload - kDisplayBytes);
}

bool ReadLink(LegacyReader& r, const Record& h) {
  // Only a block of exactly the expected size is taken as a link.
  if (h.payload != XDATA_SIZE) return r.skip(h.payload);
  std::vector<char> link(XDATA_SIZE);
  if (!r.read(link.data(), XDATA_SIZE)) return false;
  // The link is merely stacked here; Finish reopens the stacked ones once all records are read.
  mWorksheetLinks().pushPendingLinkF(link.data(), XDATA_SIZE);
  ++r.links;
  return true;
}

// One object after its record header; false when the read ends.
bool ReadObject(LegacyReader& r, const Record& h) {
  // ReadColumn will refuse a text column wider than 80, so its name must not be given to a column
  // that gets no data.
  const bool wideText = h.kind == 3 && h.fourth < -kLongestText;
  if (h.kind >= 2 && h.kind <= 5 && !wideText && ValidNumber(h.kind == 5 ? VT_CONST : h.kind, h.number)) {
    // The name is stored before the object is read; kinds 2, 3 and 4 serve directly as variable
    // kinds, while kind 5 is a constant too.
    mWorksheetFileStoreName(h.kind == 5 ? VT_CONST : h.kind, h.number, h.name);
    if (Failed()) return false;
  }
  switch (h.kind) {
    case 2: return ReadConstant(r, h);
    case 3: return ReadColumn(r, h);
    case 4: return ReadMatrix(r, h);
    case 5: return h.fourth < 0 ? ReadTextConstant(r, h) : ReadConstant(r, h);
    case 12: case 13: case 14: return ReadLongName(r, h);
    case 100: case 101: case 102: return ReadDescription(r, h);
    case 126: mFReportOldDesign(1); return r.skip(h.payload);
    case 127: case 128: return ReadDisplay(r, h);
    case kLinkKind: return ReadLink(r, h);
    default: return false;
  }
}

bool KnownKind(INT4 kind) {
  // Must list the same kinds as the switch in ReadObject: one missing here is reported as unknown,
  // and one missing there ends the reading without a message.
  return (kind >= 2 && kind <= 5) || (kind >= 12 && kind <= 14) || (kind >= 100 && kind <= 102) ||
         (kind >= 126 && kind <= kLinkKind);
}

void ReadRecords(LegacyReader& r) {
  unsigned char bytes[kRecordBytes];
  for (;;) {
    INT4 got = 0;
    // The end of the file is the normal way out, and a failed header read leaves the same way,
    // without an error line.
    if (mUnitReadBytes(r.unit, bytes, kRecordBytes, got) != 0) return;
    Record h;
    h.kind = WordAt(bytes);
    h.number = WordAt(bytes + 4);
    h.length = WordAt(bytes + 8);
    h.fourth = WordAt(bytes + 12);
    if (r.namesAsText) {
      h.name = TrimmedName(reinterpret_cast<const char*>(bytes + 16), kNameBytes);
    } else {
      char name[kNameBytes];
      NAMEUNPK(WordAt(bytes + 16), WordAt(bytes + 20), name);
      h.name = TrimmedName(name, kNameBytes);
    }
    // A payload that the rest of the file cannot hold is a damaged record: its
    // length is never used to take storage.
    h.payload = h.kind == kLinkKind ? h.length : 4LL * h.length;
    if (!KnownKind(h.kind) || h.length < 0) return mPutError("Unknown object in worksheet");
    if (h.payload > mUnitBytesLeft(r.unit)) return FILERR(-1, 1);
    if (!ReadObject(r, h) || Failed()) return;
  }
}

// The header's checks that both forms make; false after the error line.
bool ThisVersion(const std::string& header) {
  // The version text sits at positions 36 to 39, " 6.1" in the headers written here, and positions
  // 41 and 42 must be blank.
  if (header.compare(36, 4, "81.1") == 0 || header[41] != ' ' || header[42] != ' ') {
    mPutError(kNotThisVersion);
    return false;
  }
  return true;
}

bool Prepare(const std::string& name) {
  std::string field = name;
  return mFPrepareLegacyRetrieve(FSTRING{field.data(), static_cast<INT4>(field.size())},
                                 static_cast<INT4>(field.size())) == 1;
}

void SavedOnLine(const std::string& header) {
  // The header holds year, month and day in 4, 2 and 2 characters from position 44; they are shown
  // as month, day, year. A one-digit month keeps its leading blank.
  mPutLine("Worksheet was saved on " + header.substr(48, 2) + "/" + header.substr(50, 2) + "/" + header.substr(44, 4));
}

void Finish(const LegacyReader& r, INT4 started) {
  const INT4 full = 1;
  mFRefreshDataWindow(full);
  // Comes after the records, because the links were only stacked while reading.
  if (r.links > 0) mReopenSavedLinks();
  if (started) WSFLG0();
  if (!Failed()) WSNOTES(r.invalidConstants, r.invalidColumns);
}

void ReadLegacy(INT4 unit, const std::string& name, INT4& started, WorkArea& WORK) {
  mDdeRestart();
  // The stack has to exist before ReadLink pushes the first link onto it.
  mWorksheetLinks().makePendingLinkStack();
  std::string header(kHeaderBytes, ' ');
  INT4 got = 0;
  if (mUnitReadBytes(unit, header.data(), kHeaderBytes, got) != 0) return mPutError(kNotThisVersion);
  if (header.compare(0, 35, kUpperMark) != 0 && header.compare(0, 35, kMixedMark) != 0)
    return mPutError(kNotStandard);
  // Without the 'E' the records have the older 16-byte headers. BINWSOLD rewinds and reads the
  // header again, makes its own checks and writes its own notes, so only the window refresh is
  // left to do here.
  if (header[64] != 'E') {
    BINWSOLD(unit, name, started, WORK);
    const INT4 full = 1;
    mFRefreshDataWindow(full);
    return;
  }
  LegacyReader r{unit, header[66] == 'D', header[65] == 'A', 0, 0, 0, WORK};
  if (!ThisVersion(header)) return;
  // A blank counts as 0, and the writers here put 0 or 1. Anything higher gives a warning, but the
  // reading goes on.
  const char digit = header[79] == ' ' ? '0' : header[79];
  if (digit > '1') {
    mPutLine("* WARNING * You are retrieving a worksheet saved by a version of ");
    mPutLine("            QUORVEX released more recently than the version you are using.");
    mPutLine("            Data elements new to that version may not be recognized. ");
  }
  if (!Prepare(name)) return;
  SavedOnLine(header);
  // Set only once the header and Prepare have passed, so the caller can tell a refused file, where
  // it stays 0, from one whose reading began.
  started = 1;
  ReadRecords(r);
  Finish(r, started);
}

}  // namespace

std::string mLegacyWorksheetHeader(INT4 year, INT4 month, INT4 day, bool doublePrecision) {
  std::string header(kHeaderBytes, ' ');
  header.replace(0, 40, "WORKSHEET STORED BY QUORVEX VERSION  6.1");
  // The remainders keep the parts to 4, 2 and 2 characters, so the date fills 8 places and the
  // terminator the ninth.
  char date[9];
  std::snprintf(date, sizeof date, "%4d%2d%2d", static_cast<int>(year % 10000), static_cast<int>(month % 100),
                static_cast<int>(day % 100));
  header.replace(44, 8, date, 8);
  header.replace(53, 13, "Release 9.1E ");
  // Has to follow the release text, whose 13 characters run from 53 to 65 and end in a blank at
  // this place. Its 'E' lands at 64, where ReadLegacy looks for it.
  header[65] = 'A';
  header[66] = doublePrecision ? 'D' : ' ';
  header[79] = doublePrecision ? '1' : '0';
  return header;
}

void NAMEUNPK(INT4 p, INT4 q, char* name) {
  // A negative number counts as 0, which unpacks to four blanks.
  const INT4 packed[] = {p < 0 ? 0 : p, q < 0 ? 0 : q};
  for (int half = 0; half < 2; ++half) {
    INT4 rest = packed[half];
    for (int i = 3; i >= 0; --i) {
      // Each pair of decimal digits is a character code less 32, the last pair being the last
      // character: 33343536 gives "ABCD". Eight characters are written with no terminator.
      name[4 * half + i] = static_cast<char>(rest % 100 + 32);
      rest /= 100;
    }
  }
}

void WSNOTES(INT4 invalidConstants, INT4 invalidColumns) {
  if (invalidColumns != 0) mPutLine("* NOTE  * " + std::to_string(invalidColumns) + " invalid columns were ignored");
  if (invalidConstants != 0)
    mPutLine("* NOTE  * " + std::to_string(invalidConstants) + " invalid stored constants were ignored");
  // The Session window is brought up only when a note was written.
  if (invalidColumns != 0 || invalidConstants != 0) mStreamShowSession();
}

void BINWSSGL(INT4 unit, WorkArea& WORK) {
  ByteWriter w(unit);
  WriteHeader(w, false);
  for (INT4 c = 1; c <= mGetLastUsedVarID(VT_COL) && !w.failed; ++c)
    if (mIsRCInUse(VT_COL, c)) WriteColumn(w, c, true, WORK);
  // This form carries no text constants, long names or descriptions. Matrices come after constants
  // here and before them in the double form, which the reader accepts because it goes by each
  // record's kind.
  WriteConstants(w, true);
  WriteMatrices(w, true);
  WriteDisplayAndLinks(w);
  w.flush();
}

void BINWSOLD(INT4 unit, const std::string& name, INT4& started, WorkArea& WORK) {
  LegacyReader r{unit, false, false, 0, 0, 0, WORK};
  // ReadLegacy has already consumed the header, so the unit goes back to its start.
  if (mUnitRewind(unit) != 0 || !Prepare(name)) return;
  std::string header(kHeaderBytes, ' ');
  INT4 got = 0;
  if (mUnitReadBytes(unit, header.data(), kHeaderBytes, got) != 0) return mPutError(kNotThisVersion);
  if (!ThisVersion(header)) return;
  SavedOnLine(header);
  started = 1;
  unsigned char bytes[kOldRecordBytes];
  while (!Failed() && mUnitReadBytes(unit, bytes, kOldRecordBytes, got) == 0) {
    Record h;
    h.kind = HalfWordAt(bytes);
    h.number = HalfWordAt(bytes + 2);
    h.length = HalfWordAt(bytes + 4);
    h.fourth = HalfWordAt(bytes + 6);
    // A negative length counts as an empty payload, so the skip cannot go backwards.
    h.payload = 4LL * std::max(h.length, 0);
    if (h.payload > mUnitBytesLeft(unit)) {
      FILERR(-1, 1);
      break;
    }
    if (h.kind == 2) {
      if (!ReadConstant(r, h)) break;
    } else if (h.kind == 3) {
      const INT4 words[4] = {HalfWordAt(bytes + 8), HalfWordAt(bytes + 10), HalfWordAt(bytes + 12),
                             HalfWordAt(bytes + 14)};
      char packed[kNameBytes];
      // Two half words of four digits join into one packed number: 3334 and 3536 make 33343536, or
      // "ABCD".
      NAMEUNPK(words[0] * 10000 + words[1], words[2] * 10000 + words[3], packed);
      if (ValidNumber(VT_COL, h.number)) mWorksheetFileStoreName(VT_COL, h.number, TrimmedName(packed, kNameBytes));
      if (Failed() || !ReadColumn(r, h)) break;
    } else if (h.kind == 127) {
      // The size skipped depends on the number alone, 48 bytes for 0 and 12 for others; the length
      // field is not used.
      if (!r.skip(h.number == 0 ? 48 : 12)) break;
    } else {
      // Matrices are passed over in silence. Other unknown kinds get a line and are skipped by
      // their length, whereas ReadRecords stops at them.
      if (h.kind != 4) mPutLine("Unknown object in worksheet");
      if (!r.skip(h.payload)) break;
    }
  }
  if (started) WSFLG0();
  if (!Failed()) WSNOTES(r.invalidConstants, r.invalidColumns);
}

void BINWS(INT4 unit, INT4 direction, const std::string& name, INT4& started, WorkArea& WORK) {
  // Cleared before anything can fail; writing leaves it at 0. Direction 2 writes and any other
  // value reads.
  started = 0;
  if (direction == 2) WriteDouble(unit, WORK);
  else ReadLegacy(unit, name, started, WORK);
}
