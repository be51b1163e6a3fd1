// The portable worksheet's writing and reading (see PortableWorksheet.h).
#include "files/ui/PortableWorksheet.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/PortableWorksheetLines.h"
#include "files/ui/BufferedFileWriter.h"
#include "files/ui/WorksheetFileVariables.h"
#include "interp/CommandKit.h"
#include "interp/FileErrors.h"
#include "interp/OutputLine.h"
#include "interp/SessionUnits.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkRecords.h"

namespace {

constexpr INT4 kColumnLimit = 1000, kConstantLimit = 1000, kMatrixLimit = 100;
constexpr INT4 kCountLimit = 2147000000;
constexpr INT4 kCreatorSize = 256, kDatesSize = 256, kCommentsSize = 1024;

INT4 CeilDiv(INT4 a, INT4 b) { return a <= 0 ? 0 : (a - 1) / b + 1; }

// ------------------------------------------------------------------- writing

// Lines, each with its carriage return and line feed, gathered and written in large
// pieces (the same bytes as writing them one by one).
struct LineWriter : BufferedFileWriter {
  using BufferedFileWriter::BufferedFileWriter;
  const std::string blank = mPortableBlankLine();
  std::string line;  // the value line being filled, its room kept from line to line
  void put(std::string_view text) {
    append(text.data(), text.size());
    append("\r\n", 2);
  }
  // The values, five 16-column fields a line.
  void values(const double* v, INT4 n) {
    for (INT4 i = 0; i < n && !failed; i += kPortableValuesPerLine) {
      line.assign(blank);
      for (INT4 j = 0; j < kPortableValuesPerLine && i + j < n; ++j)
        mPutPortableValue(line, static_cast<size_t>(16 * j), v[i + j]);
      put(line);
    }
  }
};

void WriteColumn(LineWriter& w, INT4 c, WorkArea& WORK) {
  const INT4 rows = mGetRCRowCt(VT_COL, c);
  if (mIsRCText(VT_COL, c)) {
    const INT4 width = std::clamp(mGetRCTextWidth(VT_COL, c), 1, 80);
    w.put(mPortableObjectLine(3, c, rows, -width, mWorksheetFileLabel(VT_COL, c)));
    const INT4 perLine = mPortableTextsPerLine(width);
    char text[81];
    for (INT4 row = 1; row <= rows && !w.failed; row += perLine) {
      std::string line = mPortableBlankLine();
      for (INT4 j = 0; j < perLine && row + j <= rows; ++j) {
        std::memset(text, ' ', sizeof text);
        TXTGET(row + j, c, width, FSTRING{text, width}, WORK);
        if (width == 80 && text[79] == ' ') text[79] = '@';
        line.replace(static_cast<size_t>((width + 1) * j), static_cast<size_t>(width), text, static_cast<size_t>(width));
      }
      w.put(line);
    }
    return;
  }
  const double* v = rows > 0 ? mGetRCValuePtr(VT_COL, c) : nullptr;
  const INT4 missing = v ? static_cast<INT4>(std::count(v, v + rows, kMissingValue)) : 0;
  w.put(mPortableObjectLine(3, c, rows, missing, mWorksheetFileLabel(VT_COL, c)));
  if (v) w.values(v, rows);
}

// A description object: its header and the text in 80-character pieces.
void WriteDescription(LineWriter& w, INT4 type, std::string text) {
  if (type == 102)
    for (char& ch : text) ch = ch == '\r' ? '\x1f' : ch == '\n' ? '\x1e' : ch;
  const INT4 count = CeilDiv(static_cast<INT4>(text.size()), 16);
  const INT4 lines = CeilDiv(count, 5);
  w.put(mPortableObjectLine(type, 0, count, lines, ""));
  for (INT4 i = 0; i < lines; ++i) {
    std::string line(kPortableLineWidth, ' ');
    const size_t at = static_cast<size_t>(i) * kPortableLineWidth;
    if (at < text.size()) line.replace(0, std::min(kPortableLineWidth, text.size() - at), text, at, kPortableLineWidth);
    w.put(line);
  }
}

std::string Description(void (*get)(FSTRING, INT4&), INT4 size) {
  std::vector<char> buffer(static_cast<size_t>(size), ' ');
  INT4 length = 0;
  get(FSTRING{buffer.data(), size}, length);
  return std::string(buffer.data(), static_cast<size_t>(std::clamp(length, 0, size)));
}

void WritePortable(INT4 unit, WorkArea& WORK) {
  LineWriter w(unit);
  // The date of saving, by the clock that stamps the worksheets saved.
  const time_t now = static_cast<time_t>(static_cast<UINT4>(mSaveClock().now()));
  const tm* local = std::localtime(&now);
  w.put(local ? mPortableHeaderLine(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday)
              : mPortableHeaderLine(1970, 1, 1));
  const INT4 lastK = mGetLastUsedVarID(VT_CONST);
  double value = 0;
  for (INT4 k = 1; k <= lastK && !w.failed; ++k) {
    if (!mWorksheetFileConstantWritten(k, value)) continue;
    w.put(mPortableObjectLine(2, k, 1, 0, mWorksheetFileLabel(VT_CONST, k)));
    w.values(&value, 1);
  }
  for (INT4 c = 1; c <= mGetLastUsedVarID(VT_COL) && !w.failed; ++c)
    if (mIsRCInUse(VT_COL, c)) WriteColumn(w, c, WORK);
  for (INT4 m = 1; m <= mGetLastUsedVarID(VT_MAT) && !w.failed; ++m) {
    if (!mIsRCInUse(VT_MAT, m)) continue;
    const INT4 count = mGetRCLength(VT_MAT, m);
    w.put(mPortableObjectLine(4, m, count, mGetRCColCt(VT_MAT, m), mWorksheetFileLabel(VT_MAT, m)));
    if (count > 0) w.values(mGetRCValuePtr(VT_MAT, m), count);
  }
  for (INT4 k = 1; k <= lastK && !w.failed; ++k) {
    mGetConstValue(k, value);
    if (value == kSystemConstants.UNSET && mIsConstText(k)) {
      // The text is written on one line: a longer text constant keeps its
      // first 80 characters, a line's width.
      std::string line = mConstText(k);
      if (line.size() > kPortableLineWidth) line.resize(kPortableLineWidth);
      const INT4 n = static_cast<INT4>(line.size());
      w.put(mPortableObjectLine(5, k, CeilDiv(n, 4), -n, mWorksheetFileLabel(VT_CONST, k)));
      line.resize(kPortableLineWidth, ' ');
      w.put(line);
    } else if (mWorksheetFileConstantWritten(k, value)) {
      w.put(mPortableObjectLine(5, k, 2, 0, mWorksheetFileLabel(VT_CONST, k)));
      w.put(mPortableFullValueLine(value));
    }
  }
  WriteDescription(w, 100, Description(mFGetWorksheetCreator, kCreatorSize));
  WriteDescription(w, 101, Description(mFGetWorksheetDates, kDatesSize));
  WriteDescription(w, 102, Description(mFGetWorksheetComments, kCommentsSize));
  w.flush();
}

// ------------------------------------------------------------------- reading

void Corrupted() { mPutError("Portable worksheet file corrupted"); }

// Reads the unit's lines, each blank-padded to 80 columns.
struct LineReader {
  INT4 unit;
  std::string line;
  // False at the end of the file or on a read error (reported).
  bool next() {
    char text[kPortableLineWidth];
    INT4 length = 0;
    const INT4 status = mUnitReadLine(unit, text, static_cast<INT4>(kPortableLineWidth), length);
    if (status == -1) return false;
    if (status != 0) {
      FILERR(status, 1);
      return false;
    }
    line.assign(text, static_cast<size_t>(std::clamp<INT4>(length, 0, kPortableLineWidth)));
    line.resize(kPortableLineWidth, ' ');
    return true;
  }
  // Skips n lines; false when the file ends first.
  bool skip(INT4 n) {
    for (INT4 i = 0; i < n; ++i)
      if (!next()) return false;
    return true;
  }
};

// The object header's fields.
struct ObjectHeader {
  INT4 type = 0, number = 0, count = 0, fourth = 0;
  std::string name;
};

bool ReadHeader(const std::string& line, ObjectHeader& h) {
  INT4* fields[] = {&h.type, &h.number, &h.count, &h.fourth};
  for (size_t i = 0; i < 4; ++i) {
    double v = 0;
    if (!mReadPortableNumber(line, 1 + 7 * i, 7, v) || v == kMissingValue || std::fabs(v) >= 2147483647.0)
      return false;
    *fields[i] = static_cast<INT4>(std::lround(v));
  }
  std::string name = line.substr(30, 31);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  h.name = name;
  return true;
}

// Reads n values, five to a line, into the array. A field that is no number (or
// lies past the double range) costs that value alone: it stays missing. False
// when the file ends first (reported as a corrupted file).
bool ReadValues(LineReader& r, double* v, INT4 n) {
  for (INT4 i = 0; i < n; i += kPortableValuesPerLine) {
    if (!r.next()) return false;
    for (INT4 j = 0; j < kPortableValuesPerLine && i + j < n; ++j)
      if (!mReadPortableNumber(r.line, static_cast<size_t>(16 * j), 16, v[i + j])) v[i + j] = kMissingValue;
  }
  return true;
}

bool ReadTextColumn(LineReader& r, const ObjectHeader& h, WorkArea& WORK) {
  const INT4 width = -h.fourth;
  if (width < 1 || width > 80) return Corrupted(), false;
  TXTALC(h.count, width, h.number, WORK);
  if (Failed()) return false;
  const INT4 perLine = mPortableTextsPerLine(width);
  for (INT4 row = 1; row <= h.count; row += perLine) {
    if (!r.next()) return Corrupted(), false;
    for (INT4 j = 0; j < perLine && row + j <= h.count; ++j) {
      std::string text = r.line.substr(static_cast<size_t>((width + 1) * j), static_cast<size_t>(width));
      if (width == 80 && text[79] == '@') text[79] = ' ';
      TXTPUT(row + j, h.number, width, FSTRING{text.data(), width}, WORK);
    }
  }
  return true;
}

// A numeric column (matrix 0) or matrix of count values.
bool ReadNumbers(LineReader& r, const ObjectHeader& h, WorkArea& WORK) {
  const INT4 kind = h.type == 3 ? VT_COL : VT_MAT;
  if (h.count == 0) return true;
  if (kind == VT_COL) {
    COLALC(h.count, h.number, 0, 1, WORK);
  } else {
    if (h.fourth < 1 || h.count % h.fourth != 0) return Corrupted(), false;
    MATALC(h.count / h.fourth, h.fourth, h.number, 0, 1, WORK);
  }
  if (Failed()) {
    mPutError("Not enough space for this worksheet");
    return false;
  }
  // Values the file does not hold (it ends or goes wrong first) stay missing.
  double* v = mGetRCValuePtr(kind, h.number);
  std::fill(v, v + h.count, kMissingValue);
  if (!ReadValues(r, v, h.count)) return Corrupted(), false;
  return true;
}

bool ReadConstant(LineReader& r, const ObjectHeader& h) {
  if (h.type == 5 && (h.number < 1 || h.number > kConstantLimit)) return REPERR(msg::kInvalidConstantNumber, sev::kSevere), false;
  if (!r.next()) return Corrupted(), false;
  if (h.type == 5 && h.fourth < 0) {
    const INT4 n = -h.fourth;
    if (n > 80) return Corrupted(), false;
    std::string text = r.line.substr(0, static_cast<size_t>(n));
    mSetConstText(h.number, text.c_str());
    return true;
  }
  // A value that is no number costs the constant's value alone: it is missing.
  double value = 0;
  if (!mReadPortableNumber(r.line, 0, h.type == 5 ? 32 : 16, value)) value = kMissingValue;
  mSetConstValue(h.number, value);
  return true;
}

bool ReadDescription(LineReader& r, const ObjectHeader& h) {
  if (h.fourth < 0 || h.fourth > CeilDiv(h.count, 5) + 1) return Corrupted(), false;
  std::string text;
  for (INT4 i = 0; i < h.fourth; ++i) {
    if (!r.next()) return Corrupted(), false;
    if (text.size() < static_cast<size_t>(kCommentsSize)) text += r.line;
  }
  if (h.count == 0) {
    if (h.type == 102) mFSetWorksheetComments(FSTRING{text.data(), 0}, 0);
    return true;
  }
  const INT4 size = h.type == 102 ? kCommentsSize : h.type == 101 ? kDatesSize : kCreatorSize;
  const INT4 n = std::min({static_cast<INT4>(std::min<size_t>(text.size(), static_cast<size_t>(size))),
                           h.count <= size / 16 ? h.count * 16 : size});
  text.resize(static_cast<size_t>(n));
  if (h.type == 102)
    for (char& ch : text) ch = ch == '\x1e' ? '\n' : ch == '\x1f' ? '\r' : ch;
  FSTRING field{text.data(), n};
  if (h.type == 100) mFSetWorksheetCreator(field, n);
  else if (h.type == 101) mFSetWorksheetDates(field, n);
  else mFSetWorksheetComments(field, n);
  return true;
}

// Whether an object of the type and number has room in the worksheet.
bool Fits(const ObjectHeader& h) {
  if (h.type == 2 || h.type == 3) return h.number >= 1 && h.number <= (h.type == 2 ? kConstantLimit : kColumnLimit);
  if (h.type == 4) return h.number >= 1 && h.number <= kMatrixLimit;
  return true;
}

// One object after its header line; false when the read ends.
bool ReadObject(LineReader& r, const ObjectHeader& h, WorkArea& WORK) {
  const bool known = (h.type >= 2 && h.type <= 5) || (h.type >= 100 && h.type <= 102);
  if (!known || !Fits(h)) {
    mPutLine(known ? "Worksheet too small--object skipped" : "Unknown object skipped");
    if (!r.skip(CeilDiv(h.count, 5))) return Corrupted(), false;
    return true;
  }
  if (h.type >= 100) return ReadDescription(r, h);
  if (h.type == 5 && (h.number < 1 || h.number > kConstantLimit)) return REPERR(msg::kInvalidConstantNumber, sev::kSevere), false;
  mWorksheetFileStoreName(h.type == 5 ? VT_CONST : h.type, h.number, h.name);
  if (Failed()) return false;
  if (h.type == 2 || h.type == 5) return ReadConstant(r, h);
  if (h.type == 3 && h.fourth < 0) return ReadTextColumn(r, h, WORK);
  return ReadNumbers(r, h, WORK);
}

// The most values a file of its size can hold: at most 40 on a line of 80
// characters (text of width 1). A count above it is a damaged field, refused
// before any storage is taken for it.
INT4 MostValues(INT4 unit) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(mUnitFileName(unit), GetFileExInfoStandard, &data)) return kCountLimit;
  const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return static_cast<INT4>(std::min<unsigned long long>(40ULL * (size / 80 + 1), kCountLimit));
}

void ReadPortable(INT4 unit, const std::string& name, INT4& started, WorkArea& WORK) {
  LineReader r{unit, {}};
  const INT4 most = MostValues(unit);
  if (!r.next()) {
    if (!Failed()) mPutError("File empty");
    return;
  }
  if (r.line.compare(27, 4, "P1.1") != 0) return mPutError("Not a portable worksheet");
  std::string field = name;
  if (mFPreparePortableRetrieve(FSTRING{field.data(), static_cast<INT4>(field.size())},
                                static_cast<INT4>(field.size())) != 1)
    return;
  const std::string saved = "Worksheet was saved on " + r.line.substr(48, 2) + "/" + r.line.substr(50, 2) + "/" +
                            r.line.substr(44, 4);
  mPutLine(saved.c_str());
  started = 1;
  while (r.next()) {
    ObjectHeader h;
    if (r.line[0] != '%' || !ReadHeader(r.line, h)) return Corrupted();
    if (h.count >= kCountLimit) return mPutError("Not enough space for this worksheet");
    if (h.count < 0 || (h.type >= 2 && h.type <= 4 && h.count > most)) return Corrupted();
    if (!ReadObject(r, h, WORK) || Failed()) return;
  }
}

}  // namespace

void PORTWS(INT4 unit, INT4 direction, const std::string& name, INT4& started, WorkArea& WORK) {
  started = 0;
  if (direction == 2) WritePortable(unit, WORK);
  else ReadPortable(unit, name, started, WORK);
}
