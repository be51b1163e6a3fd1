// The text file reader: tokenizes a delimited or free-format text file character by
// character and hands each field that holds a value to the caller's cell callback,
// in a sizing pass (the file's extent and first data cell) and a data pass. Only one
// field is held at a time; the column type table is the only other state kept.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FileLibrary.h"

namespace {

constexpr int kEof = -1;
constexpr size_t kFieldChars = 511;  // characters of a field collected

// A file read in large blocks, with one character of look-ahead.
class CharSource {
 public:
  explicit CharSource(FILE* file) : file_(file), buffer_(1 << 16) {}
  int Get() {
    if (pos_ == end_ && !Fill()) return kEof;
    return static_cast<unsigned char>(buffer_[pos_++]);
  }
  void Unget() { --pos_; }  // only right after a Get that gave a character
  void Rewind() {
    rewind(file_);
    pos_ = end_ = 0;
  }

 private:
  bool Fill() {
    end_ = fread(buffer_.data(), 1, buffer_.size(), file_);
    pos_ = 0;
    return end_ > 0;
  }
  FILE* file_;
  std::vector<char> buffer_;
  size_t pos_ = 0, end_ = 0;
};

enum class Field { kEnd, kNumber, kText, kMissing };

struct ReaderSettings {
  int separator;
  int delimiter;
  char decimal;
  bool freeFormat;
  void* dateObject;
  EFDATEPARSER parser;
};

class TextReader {
 public:
  TextReader(CharSource& in, const ReaderSettings& s) : in_(in), s_(s), types_(kMaxTransferColumns, 0) {}

  // Reads the next field into cell(); kEnd at the end of the file.
  Field Next(UINT4 firstDataRow);
  const _DATATYPE& cell() const { return cell_; }
  void Restart() {
    in_.Rewind();
    row_ = col_ = fields_ = 0;
  }
  UINT4 row() const { return row_; }

 private:
  bool IsLineEnd(int c) const { return c == '\r' || c == '\n'; }
  bool IsSpace(int c) const { return c != kEof && mIsSpace(static_cast<unsigned char>(c)) != 0; }
  void EndLine(int c);
  bool EndsField(int c, bool inQuote) const;
  void Collect(std::string& field, int c) const {
    if (c >= 32 && field.size() < kFieldChars) field.push_back(static_cast<char>(c));
  }
  Field ReadNumber(int first);
  Field ReadText(int first, bool quoted);
  bool NumberForm(const std::string& field) const;
  void SetText(const std::string& text);
  void Classify(Field kind, UINT4 firstDataRow);

  CharSource& in_;
  ReaderSettings s_;
  std::vector<UINT4> types_;  // type of each column's first value at or after the first data row
  _DATATYPE cell_{};
  UINT4 row_ = 0, col_ = 0, fields_ = 0;
};

// A carriage return or line feed ends a line; the other one right after it belongs to
// the same line end.
void TextReader::EndLine(int c) {
  const int next = in_.Get();
  if (next != kEof && (!IsLineEnd(next) || next == c)) in_.Unget();
  ++row_;
  col_ = 0;
  fields_ = 0;
}

bool TextReader::EndsField(int c, bool inQuote) const {
  if (c == kEof || IsLineEnd(c)) return true;
  if (inQuote) return false;
  return s_.freeFormat ? IsSpace(c) : c == s_.separator;
}

// The number form of the reader: an optional sign or leading decimal character that
// a digit must follow, digits with at most one decimal character, an optional
// exponent letter with optional sign and at least one digit, then white space only.
bool TextReader::NumberForm(const std::string& field) const {
  size_t i = 0;
  const size_t n = field.size();
  auto digit = [&](size_t k) { return k < n && field[k] >= '0' && field[k] <= '9'; };
  if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
  bool digits = false, decimal = false;
  for (; i < n; ++i) {
    if (digit(i)) digits = true;
    else if (field[i] == s_.decimal && !decimal) decimal = true;
    else break;
  }
  if (!digits) return false;
  if (i < n && strchr("dDeE", field[i])) {
    ++i;
    if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  for (; i < n; ++i) {
    if (!IsSpace(static_cast<unsigned char>(field[i]))) return false;
  }
  return true;
}

void TextReader::SetText(const std::string& text) {
  cell_.u4Type = DT_STRING;
  memset(cell_.tValue, 0, kCellTextBytes);
  memcpy(cell_.tValue, text.data(), std::min(text.size(), kCellTextBytes - 1));
}

Field TextReader::ReadNumber(int first) {
  std::string field;
  Collect(field, first);
  int c;
  while (!EndsField(c = in_.Get(), false)) Collect(field, c);
  if (c != kEof) in_.Unget();
  if (field == "*") {
    cell_.u4Type = DT_MISSING;
    return Field::kMissing;
  }
  if (!NumberForm(field)) {
    SetText(field);
    return Field::kText;
  }
  double value = 0.0;
  if (!qvxfile::ParseNumber(field.c_str(), value)) {
    cell_.u4Type = DT_MISSING;
    return Field::kMissing;
  }
  cell_.u4Type = DT_REAL;
  cell_.dValue = value;
  return Field::kNumber;
}

// A quoted field keeps what lies between its delimiters and drops what follows the
// closing one; a line end ends any field, even inside a quote.
Field TextReader::ReadText(int first, bool quoted) {
  std::string field;
  bool inQuote = quoted, closed = false;
  if (!quoted) Collect(field, first);
  int c;
  while (!EndsField(c = in_.Get(), inQuote)) {
    if (inQuote && c == s_.delimiter) {
      inQuote = false;
      closed = true;
    } else if (!closed) {
      Collect(field, c);
    }
  }
  if (c != kEof) in_.Unget();
  SetText(field);
  return Field::kText;
}

// Date/time recognition of texts and the column type table.
void TextReader::Classify(Field kind, UINT4 firstDataRow) {
  if (col_ >= kMaxTransferColumns) return;
  UINT4& type = types_[col_];
  if (kind == Field::kText && !IsNumericString(cell_.tValue) && (type == DT_MISSING || type == DT_DATETIME)) {
    double value = 0.0;
    if (s_.parser && s_.parser(s_.dateObject, cell_.tValue, &value) == 1 && value >= -qvxfile::kDateLimit &&
        value <= qvxfile::kDateLimit) {
      memset(cell_.tValue, 0, kCellTextBytes);
      cell_.u4Type = DT_DATETIME;
      cell_.dValue = value;
    }
  }
  if (type == DT_MISSING && row_ >= firstDataRow) type = cell_.u4Type;
}

Field TextReader::Next(UINT4 firstDataRow) {
  int c;
  bool quoted = false;
  for (;;) {
    c = in_.Get();
    if (c == kEof) return Field::kEnd;
    if (IsLineEnd(c)) {
      EndLine(c);
    } else if (c == s_.separator) {
      ++col_;
    } else if (c == s_.delimiter) {
      quoted = true;
      break;
    } else if (!IsSpace(c)) {
      break;
    }
  }
  if (s_.freeFormat) col_ = fields_;
  memset(&cell_, 0, sizeof cell_);
  const bool numeric = !quoted && ((c >= '0' && c <= '9') || c == s_.decimal || c == '+' || c == '-' || c == '*');
  const Field kind = numeric ? ReadNumber(c) : ReadText(c, quoted);
  Classify(kind, firstDataRow);
  cell_.u4Row = row_;
  cell_.u4Col = col_;
  ++fields_;
  return kind;
}

bool SendControl(EFCELLPROC cellProc, UINT4 type, UINT4 row, UINT4 col, INT2 expected = 0) {
  _DATATYPE cell{};
  cell.u4Type = type;
  cell.u4Row = row;
  cell.u4Col = col;
  const INT2 answer = cellProc(&cell, 0);
  return expected ? answer == expected : answer != 0;
}

// The data pass: every field that holds a value, in file order.
INT2 DataPass(TextReader& reader, EFCELLPROC cellProc, UINT4 firstDataRow) {
  for (Field kind; (kind = reader.Next(firstDataRow)) != Field::kEnd;) {
    if (kind == Field::kMissing) continue;
    _DATATYPE cell = reader.cell();
    if (cellProc(&cell, 0) == 0) return EFERR_OUT_OF_MEMORY;
  }
  return EFERR_NONE;
}

// The sizing pass: the extent of the cells that hold data, then DT_DIMENSIONS and
// (outside a preview) DT_FIRSTCELL, or in a preview the data pass at once.
INT2 SizingPass(TextReader& reader, EFCELLPROC cellProc, const _EFILEOPTIONS* options, bool preview) {
  constexpr UINT4 kRowLimit = 4294967295u;
  bool any = false;
  UINT4 minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
  for (Field kind; (kind = reader.Next(0)) != Field::kEnd;) {
    if (reader.row() == kRowLimit) {
      char text[200];
      snprintf(text, sizeof text, "Maximum number of rows that can be imported is %u.\nRemaining rows will be ignored.",
               kRowLimit);
      mMessageBox(text, qvxfile::BoxCaption(), 0);
      break;
    }
    if (kind == Field::kMissing) continue;
    const _DATATYPE& cell = reader.cell();
    if (!any) {
      minRow = maxRow = cell.u4Row;
      minCol = maxCol = cell.u4Col;
      any = true;
    }
    minRow = std::min(minRow, cell.u4Row);
    maxRow = std::max(maxRow, cell.u4Row);
    minCol = std::min(minCol, cell.u4Col);
    maxCol = std::max(maxCol, cell.u4Col);
  }
  if (!SendControl(cellProc, DT_DIMENSIONS, maxRow + 1, maxCol + 1)) return EFERR_OUT_OF_MEMORY;
  if (!preview) {
    return SendControl(cellProc, DT_FIRSTCELL, minRow, minCol, DT_FIRSTCELL_ACK) ? EFERR_NONE
                                                                                  : EFERR_OUT_OF_MEMORY;
  }
  reader.Restart();
  return DataPass(reader, cellProc, options ? options->u4FirstRowIndex : 0);
}

struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};

// Sets the base library's input decimal character for the life of the object.
class InputDecimal {
 public:
  explicit InputDecimal(char c) : previous_(mGetInputDecimal()) { mSetInputDecimal(c); }
  ~InputDecimal() { mSetInputDecimal(previous_); }
  InputDecimal(const InputDecimal&) = delete;
  InputDecimal& operator=(const InputDecimal&) = delete;

 private:
  char previous_;
};

}  // namespace

INT2 ReadAscFile(void* dateObject, EFDATELAYOUT, EFDATEPARSER parser, const char* fileName, EFCELLPROC cellProc,
                 UINT2 separator, UINT2 delimiter, UINT2 decimal, UINT4 fieldDefinition, INT4 sizingPass,
                 const _EFILEOPTIONS* options, const _PREVIEWINFO* preview) {
  if (!cellProc) {
    mAssert("UserFn", "EFileText", __LINE__, MFALSE, 0);
    return EFERR_INVALID_PARAMETERS;
  }
  ReaderSettings s{separator, delimiter, static_cast<char>(decimal), fieldDefinition == FIELD_FREE_FORMAT,
                   dateObject, parser};
  if (s.freeFormat) s.separator = '\n';
  if (s.delimiter == kCharNone) s.delimiter = s.separator;
  const InputDecimal decimalScope(s.decimal);
  std::unique_ptr<FILE, FileCloser> file(fileName ? fopen(fileName, "rb") : nullptr);
  if (!file) return EFERR_FILE_NOT_FOUND;
  CharSource in(file.get());
  TextReader reader(in, s);
  const bool previewMode = preview && preview->i4Preview;
  if (sizingPass) return SizingPass(reader, cellProc, options, previewMode);
  if (!SendControl(cellProc, DT_DIMENSIONS, preview ? preview->u4Rows : 0, preview ? preview->u4Cols : 0))
    return EFERR_OUT_OF_MEMORY;
  return DataPass(reader, cellProc, options ? options->u4FirstRowIndex : 0);
}
