// dBase tables: the format test, the reader that hands each field of each record to
// the cell callback, and the writer of dBase III tables. A table is a 32-byte header,
// 32-byte field descriptors, the byte 0x0D, fixed-length records (a deletion flag and
// the fields in descriptor order) and the end byte 0x1A.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "qvxconsts.h"
#include "FileLibrary.h"
#include "WriterSupport.h"

namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kDescriptorBytes = 32;
constexpr size_t kCharFieldRead = 254;  // bytes of a 'C' field that are read
constexpr size_t kNumberFieldRead = 31;  // bytes of an 'N' or 'F' field that are parsed
constexpr UINT4 kMaxCharWidth = 254;
constexpr UINT4 kMaxRecordBytes = 65535;
constexpr int kNumberWidth = 19;
constexpr int kNumberDecimals = 5;

struct Field {
  char name[11];
  char type;
  UINT4 width;
  UINT4 offset;  // within the record, after the deletion flag
};

struct Table {
  UINT4 records = 0;
  UINT4 headerBytes = 0;
  UINT4 recordBytes = 0;
  std::vector<Field> fields;
};

bool Supported(char type) { return strchr("CDFLN", type) != nullptr && type != '\0'; }

// Reads the header and the descriptors and checks that they agree with each other
// and with the file's size: false for a file that is no dBase table.
bool ReadTable(FILE* file, Table& table) {
  unsigned char header[kHeaderBytes];
  if (fseek(file, 0, SEEK_SET) != 0 || fread(header, 1, kHeaderBytes, file) != kHeaderBytes) return false;
  const unsigned char version = header[0];
  if (version != 0xF5 && (version & 3) != 3) return false;
  qvxfile::ByteView h(header, kHeaderBytes);
  h.Skip(4);
  table.records = h.U32();
  table.headerBytes = h.U16();
  table.recordBytes = h.U16();
  const INT4 count = (static_cast<INT4>(table.headerBytes) - 1) / 32 - 1;
  if (count < 0) return false;
  uint32_t widths = 0;
  for (INT4 i = 0; i < count; ++i) {
    unsigned char d[kDescriptorBytes];
    if (fread(d, 1, kDescriptorBytes, file) != kDescriptorBytes || d[16] == 0) return false;
    Field f{};
    memcpy(f.name, d, 10);
    f.type = static_cast<char>(d[11]);
    f.width = f.type == 'C' ? d[17] * 256u + d[16] : d[16];
    f.offset = widths;
    widths += f.width;
    table.fields.push_back(f);
  }
  if (widths + 1 != table.recordBytes || ferror(file)) return false;
  if (fseek(file, 0, SEEK_END) != 0) return false;
  const long long size = _ftelli64(file);
  const unsigned long long needed =
      static_cast<unsigned long long>(table.records) * table.recordBytes + table.headerBytes;
  return size >= 0 && needed <= static_cast<unsigned long long>(size);
}

// The cell of one field; DT_MISSING when the field holds no value.
void FieldCell(const Field& f, const unsigned char* bytes, _DATATYPE& cell) {
  switch (f.type) {
    case 'C':
      cell.u4Type = DT_STRING;
      qvxfile::SetCellText(cell, bytes, std::min<size_t>(f.width, kCharFieldRead));
      return;
    case 'D': {
      if (f.width < 8 || (bytes[4] == ' ' && bytes[5] == ' ')) return;
      const char* d = reinterpret_cast<const char*>(bytes);
      cell.u4Type = DT_DATETEXT;
      snprintf(cell.tValue, kCellTextBytes, "%.2s/%.2s/%.4s", d + 4, d + 6, d);
      return;
    }
    case 'N': case 'F': {
      char text[kNumberFieldRead + 1] = {};
      memcpy(text, bytes, std::min<size_t>(f.width, kNumberFieldRead));
      double value = 0;
      bool parsed = qvxfile::ParseNumber(text, value);
      if (!parsed) {
        if (char* point = strchr(text, '.')) *point = ',';
        parsed = qvxfile::ParseNumber(text, value);
      }
      if (!parsed || value == kMissingValue) return;
      cell.u4Type = DT_REAL;
      cell.dValue = value;
      return;
    }
    case 'L':
      // Only a true letter gives 1; anything else (the false letters, "?" for not
      // known, a blank) gives 0.
      cell.u4Type = DT_REAL;
      cell.dValue = bytes[0] && strchr("YyTt", bytes[0]) ? 1.0 : 0.0;
      return;
    default:
      return;
  }
}

// Sends the dimensions, the names when wanted and every field that holds a value.
INT2 SendTable(FILE* file, const Table& table, EFCELLPROC cellProc, MCALLERWORD user, bool names) {
  _DATATYPE cell;
  memset(&cell, 0, sizeof cell);
  UINT4 supported = 0;
  for (const Field& f : table.fields) supported += Supported(f.type) ? 1 : 0;
  cell.u4Type = DT_DIMENSIONS;
  cell.u4Row = table.records + (names ? 1 : 0);
  cell.u4Col = supported;
  if (cellProc(&cell, user) == 0) return EFERR_OUT_OF_MEMORY;
  if (names) {
    UINT4 col = 0;
    for (const Field& f : table.fields) {
      if (!Supported(f.type)) continue;
      memset(&cell, 0, sizeof cell);
      cell.u4Type = DT_STRING;
      cell.u4Col = col++;
      qvxfile::SetCellText(cell, reinterpret_cast<const unsigned char*>(f.name), 10);
      if (cellProc(&cell, user) == 0) return EFERR_OUT_OF_MEMORY;
    }
  }
  if (fseek(file, static_cast<long>(table.headerBytes), SEEK_SET) != 0) return EFERR_READ_WRITE;
  std::vector<unsigned char> record(table.recordBytes);
  for (UINT4 r = 0; r < table.records; ++r) {
    if (fread(record.data(), 1, record.size(), file) != record.size()) return EFERR_READ_WRITE;
    UINT4 col = 0;
    for (const Field& f : table.fields) {
      if (!Supported(f.type)) continue;
      memset(&cell, 0, sizeof cell);
      FieldCell(f, record.data() + 1 + f.offset, cell);
      cell.u4Row = r + (names ? 1 : 0);
      cell.u4Col = col++;
      if (cell.u4Type != DT_MISSING && cellProc(&cell, user) == 0) return EFERR_OUT_OF_MEMORY;
    }
  }
  return EFERR_NONE;
}

// ------------------------------------------------------------------------- writing

constexpr char kSuffixAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The field names given so far, in the base library's hash table.
class NameTable {
 public:
  NameTable() : table_(mHashMakeTable(100, 14)) {}
  ~NameTable() {
    if (table_) mHashDeleteTable(table_, nullptr);
  }
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;
  explicit operator bool() const { return table_ != nullptr; }
  bool Has(const std::string& name) const {
    char item[14] = {};
    return mHashLookup(table_, name.c_str(), item) != nullptr;
  }
  bool Enter(const std::string& name) {
    char item[14] = {};
    memcpy(item, name.c_str(), std::min<size_t>(name.size(), 13));
    return mHashInsert(table_, name.c_str(), item) != nullptr;
  }

 private:
  MHANDLE table_;
};

// The column's name as a field name: upper case, at most 10 letters, digits and
// underscores starting with a letter, and not given before. False when no name can
// be made or entered.
bool UniqueFieldName(const char* columnName, NameTable& names, std::string& result) {
  char upper[34] = {};
  memcpy(upper, columnName, strnlen(columnName, sizeof upper - 1));
  mStrUpperInternal(upper, "DBase", __LINE__);
  std::string name(upper);
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty() || !mIsCharAlpha(name[0])) name = "C_" + name.substr(0, 8);
  name.resize(std::min<size_t>(name.size(), 10));
  for (char& c : name)
    if (!mIsCharAlpha(c) && !mIsCharDigit(c) && c != '_') c = '_';
  if (!names.Has(name)) {
    result = name;
    return names.Enter(name);
  }
  if (name.size() < 10) name += '_';
  for (size_t length = 1; length <= 10; ++length) {
    for (const char* c = kSuffixAlphabet; *c; ++c) {
      const std::string suffix = std::string(length - 1, '1') + *c;
      const std::string candidate = name.substr(0, std::min(name.size(), 10 - length)) + suffix;
      if (!names.Has(candidate)) {
        result = candidate;
        return names.Enter(candidate);
      }
    }
  }
  return false;
}

struct Column {
  char type;
  UINT4 width;
  UINT4 offset;  // within the record, after the deletion flag
  COLUMNINFO* info;
};

// The descriptors of the caller's columns; code 1 for a column this layout cannot
// hold (a type other than numeric, text and date/time, a text wider than 254, a
// record longer than 65535 bytes), 2 when a name cannot be made.
INT2 MakeColumns(UINT4 count, EFCOLUMNINFOPROC columnInfo, std::vector<Column>& columns, std::string& descriptors) {
  NameTable names;
  if (!names) return EFERR_OUT_OF_MEMORY;
  UINT4 recordBytes = 1;
  for (UINT4 c = 0; c < count; ++c) {
    COLUMNINFO* info = nullptr;
    if (!columnInfo(c, &info) || !info) return EFERR_INVALID_PARAMETERS;
    Column col{0, 0, recordBytes - 1, info};
    if (info->u4Type == DT_REAL) col = {'N', kNumberWidth, col.offset, info};
    else if (info->u4Type == DT_DATETIME) col = {'D', 8, col.offset, info};
    else if (info->u4Type == DT_STRING) col = {'C', std::max<UINT4>(info->u4Width, 1), col.offset, info};
    if (col.type == 0 || col.width > kMaxCharWidth) return EFERR_INVALID_PARAMETERS;
    recordBytes += col.width;
    if (recordBytes > kMaxRecordBytes) return EFERR_INVALID_PARAMETERS;
    std::string name;
    if (!UniqueFieldName(info->tName, names, name)) return EFERR_OUT_OF_MEMORY;
    strncpy(info->tName, name.c_str(), sizeof info->tName - 1);
    std::string d(kDescriptorBytes, '\0');
    memcpy(&d[0], name.data(), name.size());
    d[11] = col.type;
    d[16] = static_cast<char>(col.width);
    d[17] = static_cast<char>(col.type == 'N' ? kNumberDecimals : 0);
    descriptors += d;
    columns.push_back(col);
  }
  return EFERR_NONE;
}

// A number in 19 characters: fixed with five decimals, or in exponent form (with at
// least two exponent digits, whatever the platform prints) when that does not fit.
std::string NumberText(double value) {
  char text[64];
  snprintf(text, sizeof text, "% *.*f", kNumberWidth, kNumberDecimals, value);
  for (int digits = 14; strlen(text) > static_cast<size_t>(kNumberWidth) && digits >= 0; --digits) {
    char mantissa[64], candidate[80];
    snprintf(mantissa, sizeof mantissa, "% .*E", digits, value);
    char* e = strchr(mantissa, 'E');
    const int exponent = atoi(e + 1);
    *e = '\0';
    snprintf(candidate, sizeof candidate, "%sE%c%02d", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
    snprintf(text, sizeof text, "%*s", kNumberWidth, candidate);
  }
  return text;
}

struct DateParts {
  void* object;
  EFDATESETFORMAT setFormat;
  EFDATEPART part;
};

// YYYYMMDD of a date/time value; blanks when it is missing or cannot be printed.
std::string DateText(double value, const DateParts& d) {
  if (value == kMissingValue || !d.setFormat || !d.part) return std::string(8, ' ');
  d.setFormat(d.object, "MM/DD/YYYY");
  char year[kCellTextBytes] = {}, month[kCellTextBytes] = {}, day[kCellTextBytes] = {};
  d.part(d.object, value, 1, year);
  d.part(d.object, value, 4, month);
  d.part(d.object, value, 9, day);
  std::string text = std::string(year).substr(0, 4) + std::string(month).substr(0, 2) + std::string(day).substr(0, 2);
  text.resize(8, ' ');
  return text;
}

// Puts one cell into its field of the record (blanks already fill it).
void PutCell(const _DATATYPE& cell, Column& col, const DateParts& dates, std::string& record) {
  std::string text;
  switch (cell.u4Type) {
    case DT_REAL:
      if (cell.dValue == kMissingValue || !std::isfinite(cell.dValue)) return;
      text = col.type == 'N' ? NumberText(cell.dValue) : std::string();
      break;
    case DT_STRING: case DT_DATETEXT:
      text.assign(cell.tValue, strnlen(cell.tValue, kCellTextBytes));
      break;
    case DT_DATETIME:
      text = DateText(cell.dValue, dates);
      col.info->u4Width = 8;
      break;
    default:
      return;
  }
  record.replace(1 + col.offset, std::min<size_t>(text.size(), col.width), text, 0, col.width);
}

// The header of a table of the given records, dated today (UTC).
std::string Header(UINT4 records, UINT4 headerBytes, UINT4 recordBytes) {
  SYSTEMTIME now;
  GetSystemTime(&now);
  std::string h;
  qvxfile::Put8(h, 3);
  qvxfile::Put8(h, now.wYear - 1900);
  qvxfile::Put8(h, now.wMonth);
  qvxfile::Put8(h, now.wDay);
  qvxfile::Put32(h, records);
  qvxfile::Put16(h, headerBytes);
  qvxfile::Put16(h, recordBytes);
  h.resize(kHeaderBytes, '\0');
  return h;
}

}  // namespace

INT4 IsDBaseFile(const char* fileName) {
  if (!fileName) return 0;
  FILE* file = fopen(fileName, "rb");
  if (!file) return 0;
  Table table;
  const bool ok = ReadTable(file, table);
  fclose(file);
  return ok ? 1 : 0;
}

INT2 ReadDBaseFile(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user, const _EFILEOPTIONS* options,
                   INT4) {
  if (!cellProc) {
    mAssert("UserFn", "DBase", __LINE__, MFALSE, 0);
    return EFERR_INVALID_PARAMETERS;
  }
  FILE* file = fileName ? fopen(fileName, "rb") : nullptr;
  if (!file) return EFERR_FILE_NOT_FOUND;
  Table table;
  INT2 code = EFERR_INVALID_FILE_TYPE;
  if (ReadTable(file, table)) code = SendTable(file, table, cellProc, user, options && options->u4VarNames);
  fclose(file);
  return code;
}

INT2 CreateDBaseFile(void* dateObject, EFDATEFORMATTER, EFDATESETFORMAT setFormat, EFDATEPART partFormatter,
                     const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user, const _EFILEOPTIONS* options,
                     const _PREVIEWINFO* preview, EFCOLUMNINFOPROC columnInfo) {
  if (!supplyProc || !fileName || !*fileName || !preview || !columnInfo) return EFERR_INVALID_PARAMETERS;
  std::vector<Column> columns;
  std::string descriptors;
  const INT2 made = MakeColumns(preview->u4Cols, columnInfo, columns, descriptors);
  if (made != EFERR_NONE) return made;
  UINT4 recordBytes = 1;
  for (const Column& c : columns) recordBytes += c.width;
  const UINT4 headerBytes = static_cast<UINT4>(columns.size()) * 32 + 33;

  qvxfile::ReplacingFile out(fileName);
  if (!out) return EFERR_CREATE_FILE;
  std::string bytes(kHeaderBytes, '\0');
  bytes += descriptors;
  bytes += '\x0D';
  const DateParts dates{dateObject, setFormat, partFormatter};
  UINT4 records = 0;
  std::string record;
  const bool names = options && options->u4VarNames;
  bool written = true;
  qvxfile::SupplyRows(supplyProc, user, names ? 1 : 0, [&](UINT4, const std::vector<_DATATYPE>& cells, UINT4) {
    record.assign(recordBytes, ' ');
    for (size_t c = 0; c < cells.size() && c < columns.size(); ++c) PutCell(cells[c], columns[c], dates, record);
    bytes += record;
    ++records;
    if (bytes.size() >= (1u << 20)) {
      written = fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && written;
      bytes.clear();
    }
  });
  bytes += '\x1A';
  written = fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && written;
  const std::string header = Header(records, headerBytes, recordBytes);
  written = fseek(out.get(), 0, SEEK_SET) == 0 && fwrite(header.data(), 1, header.size(), out.get()) == header.size() &&
            written;
  return out.Commit(written);
}
