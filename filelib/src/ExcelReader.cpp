// The Excel record reader: reads the BIFF records of a plain worksheet file (BIFF2 to
// BIFF4) or of a workbook stream copied out of its compound file (BIFF5, BIFF8), keeps
// the format, XF and shared-string tables that tell date cells and texts, and hands
// every number, text, boolean and formula result to the cell callback, the worksheets
// of a workbook side by side.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ExcelWorkbook.h"
#include "FileBytes.h"
#include "FileLibrary.h"
#include "RecordStream.h"

namespace {

using qvxfile::ByteView;
using qvxfile::kBiff2;
using qvxfile::kBiff3;
using qvxfile::kBiff4;
using qvxfile::kBiff5;
using qvxfile::kBiff8;
using qvxfile::RecordStream;

enum class Rec {
  kOther, kBof, kEof, kDimensions, kBlank, kInteger, kNumber, kLabel, kBoolErr, kFormula, kString,
  kFormat, k1904, kXf, kRk, kMulRk, kMulBlank, kSst, kLabelSst, kContinue,
};

constexpr uint16_t kWorksheet = 0x0010;
// Every version's sheet has at most 256 columns, and a BIFF8 sheet at most 65536 rows
// (the older versions' 16-bit row fields cannot ask for more than they hold): a cell
// or DIMENSIONS record past them asks for a sheet no version can have, the mark of a
// damaged file.
constexpr UINT4 kMostColumns = 256;
constexpr uint32_t kMostBiff8Rows = 65536;
constexpr size_t kMaxFormats = 500;
constexpr double kDate1904Offset = 1462;

struct TypeKind {
  uint16_t type;
  Rec kind;
};
constexpr TypeKind kBiff2Records[] = {
    {0x0000, Rec::kDimensions}, {0x0001, Rec::kBlank}, {0x0002, Rec::kInteger}, {0x0003, Rec::kNumber},
    {0x0004, Rec::kLabel},      {0x0005, Rec::kBoolErr}, {0x0006, Rec::kFormula}, {0x0007, Rec::kString},
    {0x001E, Rec::kFormat},     {0x0022, Rec::k1904},  {0x0043, Rec::kXf},
};
constexpr TypeKind kBiff3Records[] = {
    {0x001E, Rec::kFormat}, {0x0022, Rec::k1904},    {0x0200, Rec::kDimensions}, {0x0201, Rec::kBlank},
    {0x0203, Rec::kNumber}, {0x0204, Rec::kLabel},   {0x0205, Rec::kBoolErr},    {0x0206, Rec::kFormula},
    {0x0207, Rec::kString}, {0x0243, Rec::kXf},      {0x027E, Rec::kRk},
};
constexpr TypeKind kBiff4Records[] = {
    {0x0022, Rec::k1904},    {0x0200, Rec::kDimensions}, {0x0201, Rec::kBlank}, {0x0203, Rec::kNumber},
    {0x0204, Rec::kLabel},   {0x0205, Rec::kBoolErr},    {0x0207, Rec::kString}, {0x027E, Rec::kRk},
    {0x0406, Rec::kFormula}, {0x041E, Rec::kFormat},     {0x0443, Rec::kXf},
};
// BIFF5 chooses by the low byte of the type alone.
constexpr TypeKind kBiff5Records[] = {
    {0x00, Rec::kDimensions}, {0x01, Rec::kBlank}, {0x03, Rec::kNumber}, {0x04, Rec::kLabel},
    {0x05, Rec::kBoolErr},    {0x06, Rec::kFormula}, {0x07, Rec::kString}, {0x1E, Rec::kFormat},
    {0x22, Rec::k1904},       {0x7E, Rec::kRk},    {0xBD, Rec::kMulRk},  {0xBE, Rec::kMulBlank},
    {0xE0, Rec::kXf},
};
constexpr TypeKind kBiff8Records[] = {
    {0x0006, Rec::kFormula}, {0x0022, Rec::k1904},      {0x003C, Rec::kContinue}, {0x00BD, Rec::kMulRk},
    {0x00BE, Rec::kMulBlank}, {0x00E0, Rec::kXf},       {0x00FC, Rec::kSst},      {0x00FD, Rec::kLabelSst},
    {0x0200, Rec::kDimensions}, {0x0201, Rec::kBlank}, {0x0203, Rec::kNumber},   {0x0204, Rec::kLabel},
    {0x0205, Rec::kBoolErr}, {0x0207, Rec::kString},    {0x027E, Rec::kRk},       {0x041E, Rec::kFormat},
};

template <size_t N>
Rec Find(const TypeKind (&table)[N], uint16_t type) {
  for (const TypeKind& t : table)
    if (t.type == type) return t.kind;
  return Rec::kOther;
}

Rec KindOf(UINT4 version, uint16_t type) {
  if (type == 0x0009 || type == 0x0209 || type == 0x0409 || type == 0x0809) return Rec::kBof;
  if (type == 0x000A) return Rec::kEof;
  switch (version) {
    case kBiff2: return Find(kBiff2Records, type);
    case kBiff3: return Find(kBiff3Records, type);
    case kBiff4: return Find(kBiff4Records, type);
    case kBiff5: return (type & 0xFF) == 0x09 || (type & 0xFF) == 0x0A ? Rec::kOther : Find(kBiff5Records, type & 0xFF);
    default: return Find(kBiff8Records, type);
  }
}

// The records of one cell that begin with its row and column.
bool IsCell(Rec kind) {
  switch (kind) {
    case Rec::kBlank: case Rec::kInteger: case Rec::kNumber: case Rec::kLabel: case Rec::kBoolErr:
    case Rec::kFormula: case Rec::kRk:
      return true;
    default:
      return false;
  }
}

// The records that hold cells of a BIFF5 or BIFF8 worksheet, each beginning with its
// row and its (first) column.
bool HoldsCells(Rec kind) {
  return IsCell(kind) || kind == Rec::kLabelSst || kind == Rec::kMulRk || kind == Rec::kMulBlank;
}

double DecodeRk(uint32_t rk) {
  double value;
  if (rk & 2) {
    value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bits = static_cast<uint64_t>(rk & ~3u) << 32;
    memcpy(&value, &bits, sizeof value);
  }
  return rk & 1 ? value / 100 : value;
}

// Characters of a BIFF8 text, 8-bit or 16-bit, in the program's 8-bit code page.
std::string Narrow(const unsigned char* bytes, size_t count, bool wide) {
  if (!wide) return std::string(reinterpret_cast<const char*>(bytes), count);
  std::wstring w(count, L'\0');
  for (size_t i = 0; i < count; ++i) w[i] = static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  std::string out(count * 2 + 1, '\0');
  const int n = count ? WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(count), out.data(),
                                            static_cast<int>(out.size()), "?", nullptr)
                      : 0;
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// Reads a BIFF8 text body that may go on in the CONTINUE records after it: the pieces
// are the record body and the bodies of those records; at each piece boundary inside
// a text's characters the next piece begins with a byte that tells their width.
class PiecedReader {
 public:
  explicit PiecedReader(std::vector<std::vector<unsigned char>> pieces) : pieces_(std::move(pieces)) {}
  bool ok() const { return ok_; }
  // True when no byte is left in any piece.
  bool AtEnd() const {
    for (size_t p = piece_; p < pieces_.size(); ++p)
      if ((p == piece_ ? at_ : 0) < pieces_[p].size()) return false;
    return true;
  }
  // Raw bytes, which may cross a boundary.
  bool Bytes(size_t n, unsigned char* out = nullptr) {
    while (n > 0) {
      if (!Advance()) return ok_ = false;
      const size_t take = std::min(n, pieces_[piece_].size() - at_);
      if (out) memcpy(out, pieces_[piece_].data() + at_, take), out += take;
      at_ += take;
      n -= take;
    }
    return true;
  }
  uint32_t Word(size_t width) {
    unsigned char b[4] = {};
    if (!Bytes(width, b)) return 0;
    return b[0] | b[1] << 8 | static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  }
  // count characters, the first ones of the given width; a piece that the characters
  // run on into begins with the byte that tells the width of the rest.
  std::string Chars(size_t count, bool wide) {
    std::string text;
    while (count > 0) {
      if (piece_ >= pieces_.size()) {
        ok_ = false;
        return text;
      }
      const std::vector<unsigned char>& piece = pieces_[piece_];
      if (at_ >= piece.size()) {
        if (piece_ + 1 >= pieces_.size() || pieces_[piece_ + 1].empty()) {
          ok_ = false;
          return text;
        }
        ++piece_;
        at_ = 1;
        wide = (pieces_[piece_][0] & 1) != 0;
        continue;
      }
      const size_t width = wide ? 2 : 1;
      const size_t take = std::min(count, (piece.size() - at_) / width);
      if (take == 0) {  // half a character at the end of a piece
        ok_ = false;
        return text;
      }
      if (text.size() < kCellTextBytes) text += Narrow(piece.data() + at_, take, wide);
      at_ += take * width;
      count -= take;
    }
    return text;
  }

 private:
  bool Advance() {
    while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size()) {
      ++piece_;
      at_ = 0;
    }
    return piece_ < pieces_.size();
  }
  std::vector<std::vector<unsigned char>> pieces_;
  size_t piece_ = 0, at_ = 0;
  bool ok_ = true;
};

// A BIFF8 text: character count, option byte, run and extension counts, characters,
// then the runs and the extension, which are passed over.
std::string UnicodeText(PiecedReader& in, size_t countWidth) {
  const uint32_t count = in.Word(countWidth);
  const uint32_t options = in.Word(1);
  const uint32_t runs = options & 0x08 ? in.Word(2) : 0;
  const uint32_t extension = options & 0x04 ? in.Word(4) : 0;
  std::string text = in.Chars(count, (options & 1) != 0);
  in.Bytes(static_cast<size_t>(runs) * 4);
  in.Bytes(extension);
  return text;
}

class ExcelReader {
 public:
  ExcelReader(UINT4 version, void* dateObject, EFDATESETFORMAT isDate, EFCELLPROC cellProc, MCALLERWORD user,
              RecordStream& in)
      : version_(version), dateObject_(dateObject), isDate_(isDate), cellProc_(cellProc), user_(user), in_(in),
        kindOfIndex_(65536, -1) {
    if (version_ >= kBiff5)
      for (uint16_t index : {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47})
        AddFormat(index >= 18 && index <= 21 ? 2 : index == 22 ? 3 : index >= 45 ? 2 : 1, index);
  }

  INT2 Run() {
    for (;;) {
      const RecordStream::Result r = in_.Next();
      if (r == RecordStream::kEnd) return EFERR_NONE;
      if (r == RecordStream::kError) return EFERR_READ_WRITE;
      if (r == RecordStream::kTruncated) return EFERR_INVALID_RECORD;
      const INT2 code = Record(KindOf(version_, in_.type()));
      if (code != EFERR_NONE) return code;
    }
  }

 private:
  bool InWorksheet() const { return !sheets_.empty() && sheets_.back() == kWorksheet; }

  INT2 Record(Rec kind);
  INT2 Cell(Rec kind, ByteView& body);
  INT2 Dimensions(ByteView& body);
  INT2 SizeSheet();
  INT2 SendFileExtent(long long start, const _DATATYPE& first);
  INT2 Formula(ByteView& body, _DATATYPE& cell);
  INT2 Multiple(Rec kind, ByteView& body);
  INT2 SharedStrings();
  void Format(ByteView& body);
  std::string FollowingString();
  INT2 Send(_DATATYPE& cell);
  void Number(_DATATYPE& cell, double value, UINT4 formatKind);
  UINT4 KindOfXf(uint32_t xf) const;
  void AddFormat(UINT4 kind, uint16_t index);

  UINT4 version_;
  void* dateObject_;
  EFDATESETFORMAT isDate_;
  EFCELLPROC cellProc_;
  MCALLERWORD user_;
  RecordStream& in_;
  std::vector<uint16_t> sheets_;  // the sheet types of the open BOF records
  std::vector<std::pair<UINT4, uint16_t>> formats_;  // kind, format index
  std::vector<int> kindOfIndex_;  // BIFF5, BIFF8: the first format entry of each index
  std::vector<uint16_t> xfs_;     // format index of each XF
  std::vector<std::string> strings_;
  double dateOffset_ = 0;
  UINT4 columnOffset_ = 0, widest_ = 0;
  bool dimensionsSent_ = false;
  std::vector<bool> sized_;  // of each open sheet: its extent was sent (or its DIMENSIONS met)
};

void ExcelReader::AddFormat(UINT4 kind, uint16_t index) {
  if (formats_.size() >= kMaxFormats) {
    const uint16_t old = formats_.back().second;
    if (kindOfIndex_[old] == static_cast<int>(formats_.size() - 1)) kindOfIndex_[old] = -1;
    formats_.pop_back();
  }
  formats_.emplace_back(kind, index);
  if (kindOfIndex_[index] < 0) kindOfIndex_[index] = static_cast<int>(formats_.size() - 1);
}

// The format kind of a cell's XF (BIFF3 and later): 0 for any index out of range.
UINT4 ExcelReader::KindOfXf(uint32_t xf) const {
  if (xf >= xfs_.size()) return 0;
  const uint16_t index = xfs_[xf];
  if (version_ >= kBiff5) return kindOfIndex_[index] < 0 ? 0 : formats_[kindOfIndex_[index]].first;
  return index < formats_.size() ? formats_[index].first : 0;
}

void ExcelReader::Number(_DATATYPE& cell, double value, UINT4 formatKind) {
  cell.u4Type = formatKind ? DT_DATETIME : DT_REAL;
  if (formatKind && std::trunc(value) != 0) value += dateOffset_;
  cell.dValue = value;
}

INT2 ExcelReader::Send(_DATATYPE& cell) {
  if (cell.u4Type == DT_MISSING) return EFERR_NONE;
  if (version_ < kBiff5) return cellProc_(&cell, user_) == 0 ? EFERR_OUT_OF_MEMORY : EFERR_NONE;
  if (cell.u4Type == DT_DIMENSIONS) {
    columnOffset_ += widest_;
    widest_ = 0;
    return EFERR_NONE;
  }
  widest_ = std::max(widest_, cell.u4Col + 1);
  cell.u4Col += columnOffset_;
  return cellProc_(&cell, user_) == 0 ? EFERR_OUT_OF_MEMORY : EFERR_NONE;
}

INT2 ExcelReader::Record(Rec kind) {
  if (version_ < kBiff5 && IsCell(kind) && InWorksheet() && !sized_.back())
    if (const INT2 code = SizeSheet(); code != EFERR_NONE) return code;
  if (version_ >= kBiff5 && HoldsCells(kind) && InWorksheet() && !sized_.back()) {
    // A workbook's worksheet whose cells come without a DIMENSIONS record: it is
    // placed beside the sheets before it as one with that record would be, and when
    // no sheet before it told the file's extent, the extent is taken from here on.
    sized_.back() = true;
    _DATATYPE mark;
    memset(&mark, 0, sizeof mark);
    mark.u4Type = DT_DIMENSIONS;
    if (!dimensionsSent_) {
      dimensionsSent_ = true;
      const long long start = in_.Tell() - 4 - static_cast<long long>(in_.length());
      if (const INT2 code = SendFileExtent(start, mark); code != EFERR_NONE) return code;
    }
    Send(mark);
  }
  ByteView body = in_.view();
  switch (kind) {
    case Rec::kBof:
      body.Skip(2);
      sheets_.push_back(body.U16());
      sized_.push_back(false);
      return EFERR_NONE;
    case Rec::kEof:
      if (!sheets_.empty()) sheets_.pop_back(), sized_.pop_back();
      return EFERR_NONE;
    case Rec::kFormat:
      Format(body);
      return EFERR_NONE;
    case Rec::kXf: {
      // The format index: BIFF2 the low 6 bits of the third byte, BIFF3 and BIFF4 the
      // second byte, later the second 16-bit word.
      uint16_t index;
      if (version_ == kBiff2) {
        body.Skip(2);
        index = body.U8() & 0x3F;
      } else if (version_ <= kBiff4) {
        body.Skip(1);
        index = body.U8();
      } else {
        body.Skip(2);
        index = body.U16();
      }
      if (body.ok() && xfs_.size() < 65536) xfs_.push_back(index);
      return EFERR_NONE;
    }
    case Rec::k1904:
      dateOffset_ = body.U16() == 1 ? kDate1904Offset : 0;
      return EFERR_NONE;
    case Rec::kSst:
      return SharedStrings();
    case Rec::kOther: case Rec::kContinue: case Rec::kString:
      return EFERR_NONE;
    default:
      if (!InWorksheet()) return EFERR_NONE;  // charts and other sheets are passed over
      return Cell(kind, body);
  }
}

INT2 ExcelReader::Cell(Rec kind, ByteView& body) {
  if (kind == Rec::kDimensions) return Dimensions(body);
  if (kind == Rec::kMulRk || kind == Rec::kMulBlank) return Multiple(kind, body);
  _DATATYPE cell;
  memset(&cell, 0, sizeof cell);
  cell.u4Row = body.U16();
  cell.u4Col = body.U16();
  if (cell.u4Col >= kMostColumns) return EFERR_INVALID_RECORD;
  UINT4 formatKind = 0;
  if (version_ == kBiff2) {
    body.Skip(1);
    const uint8_t second = body.U8();
    body.Skip(1);
    formatKind = (second & 0x3F) < formats_.size() ? formats_[second & 0x3F].first : 0;
  } else {
    formatKind = KindOfXf(body.U16());
  }
  switch (kind) {
    case Rec::kBlank: cell.u4Type = DT_BLANK; break;
    case Rec::kInteger: Number(cell, body.U16(), formatKind); break;
    case Rec::kNumber: Number(cell, body.F64(), formatKind); break;
    case Rec::kRk: Number(cell, DecodeRk(body.U32()), formatKind); break;
    case Rec::kBoolErr: {
      // Value and error flag are the last two bytes of the body, whatever its length.
      if (body.size() < 8) return EFERR_INVALID_RECORD;
      const unsigned char* end = body.data() + body.size();
      if (end[-1] == 0) {
        cell.u4Type = DT_REAL;
        cell.dValue = end[-2] ? 1.0 : 0.0;
      }
      break;
    }
    case Rec::kLabel: {
      std::string text;
      if (version_ == kBiff8) {
        PiecedReader p({std::vector<unsigned char>(body.data() + body.position(), body.data() + body.size())});
        text = UnicodeText(p, 2);
        if (!p.ok()) return EFERR_INVALID_RECORD;
      } else {
        const size_t length = version_ == kBiff2 ? body.U8() : body.U16();
        const unsigned char* chars = body.Take(length);
        if (chars) text.assign(reinterpret_cast<const char*>(chars), length);
      }
      cell.u4Type = DT_STRING;
      qvxfile::SetCellText(cell, reinterpret_cast<const unsigned char*>(text.data()), text.size());
      break;
    }
    case Rec::kLabelSst: {
      const uint32_t index = body.U32();
      const std::string text = index < strings_.size() ? strings_[index] : std::string();
      cell.u4Type = DT_STRING;
      qvxfile::SetCellText(cell, reinterpret_cast<const unsigned char*>(text.data()), text.size());
      break;
    }
    case Rec::kFormula: {
      const INT2 code = Formula(body, cell);
      if (code != EFERR_NONE) return code;
      break;
    }
    default: return EFERR_NONE;
  }
  if (!body.ok()) return EFERR_INVALID_RECORD;
  return Send(cell);
}

// The cached result of a formula; a text result lies in the STRING record after it.
INT2 ExcelReader::Formula(ByteView& body, _DATATYPE& cell) {
  const unsigned char* result = body.Take(8);
  if (!result) return EFERR_INVALID_RECORD;
  if (result[6] != 0xFF || result[7] != 0xFF) {
    cell.u4Type = DT_REAL;
    memcpy(&cell.dValue, result, 8);
    return EFERR_NONE;
  }
  switch (result[0]) {
    case 0: {
      const std::string text = FollowingString();
      cell.u4Type = DT_STRING;
      qvxfile::SetCellText(cell, reinterpret_cast<const unsigned char*>(text.data()), text.size());
      return EFERR_NONE;
    }
    case 1:
      cell.u4Type = version_ >= kBiff5 ? DT_REAL : DT_INTEGER;
      if (cell.u4Type == DT_REAL) cell.dValue = static_cast<int8_t>(result[2]);
      else cell.u4Value = static_cast<UINT4>(static_cast<int8_t>(result[2]));
      return EFERR_NONE;
    default:  // an error value, an empty result: no cell
      return EFERR_NONE;
  }
}

// The text of the STRING record that follows a text formula (records that belong to
// the formula may come between); empty when another record comes first, which is
// then read as usual.
std::string ExcelReader::FollowingString() {
  for (;;) {
    if (in_.Next() != RecordStream::kRecord) return {};
    const uint16_t type = in_.type();
    if (type == 0x04BC || type == 0x0221 || type == 0x0236 || type == 0x00BC) continue;  // shared, array, table
    if (KindOf(version_, type) != Rec::kString) {
      in_.PutBack();
      return {};
    }
    ByteView body = in_.view();
    if (version_ == kBiff8) {
      PiecedReader p({std::vector<unsigned char>(body.data(), body.data() + body.size())});
      return UnicodeText(p, 2);
    }
    const size_t length = version_ == kBiff2 ? body.U8() : body.U16();
    const unsigned char* chars = body.Take(std::min(length, body.remaining()));
    return chars ? std::string(reinterpret_cast<const char*>(chars), std::min(length, body.size())) : std::string();
  }
}

INT2 ExcelReader::Multiple(Rec kind, ByteView& body) {
  const size_t width = kind == Rec::kMulRk ? 6 : 2;
  if (body.size() < 6) return EFERR_INVALID_RECORD;
  const size_t count = (body.size() - 6) / width;
  const uint16_t row = body.U16(), first = body.U16();
  if (first + count > kMostColumns) return EFERR_INVALID_RECORD;
  for (size_t i = 0; i < count; ++i) {
    _DATATYPE cell;
    memset(&cell, 0, sizeof cell);
    const UINT4 formatKind = KindOfXf(body.U16());
    if (kind == Rec::kMulRk) Number(cell, DecodeRk(body.U32()), formatKind);
    cell.u4Row = row;
    cell.u4Col = first + static_cast<UINT4>(i);
    widest_ = std::max(widest_, cell.u4Col + 1);
    cell.u4Col += columnOffset_;
    if (cellProc_(&cell, user_) == 0) return EFERR_OUT_OF_MEMORY;
  }
  return EFERR_NONE;
}

// A worksheet file of BIFF2 to BIFF4 whose cells come without a DIMENSIONS record
// before them: its extent is taken from the rows and columns of its cell records,
// from the one just read to the worksheet's end, and sent before its first cell, so
// that its cells are read rather than lost. The record just read is read again.
INT2 ExcelReader::SizeSheet() {
  sized_.back() = true;
  const long long start = in_.Tell() - 4 - static_cast<long long>(in_.length());
  if (!in_.Seek(start)) return EFERR_READ_WRITE;
  UINT4 firstRow = 0xFFFF, firstCol = 0xFFFF, rows = 0, cols = 0;
  for (int depth = 0; in_.Next() == RecordStream::kRecord;) {
    const Rec kind = KindOf(version_, in_.type());
    if (kind == Rec::kBof) ++depth;
    if (kind == Rec::kEof && depth-- == 0) break;
    if (depth > 0 || !IsCell(kind)) continue;
    ByteView b = in_.view();
    const UINT4 row = b.U16(), col = b.U16();
    if (!b.ok()) continue;  // a damaged cell is met, and reported, when it is read
    if (col >= kMostColumns) return EFERR_INVALID_RECORD;
    firstRow = std::min(firstRow, row);
    firstCol = std::min(firstCol, col);
    rows = std::max(rows, row + 1);
    cols = std::max(cols, col + 1);
  }
  if (!in_.Seek(start) || in_.Next() != RecordStream::kRecord) return EFERR_READ_WRITE;
  _DATATYPE cell;
  memset(&cell, 0, sizeof cell);
  cell.u4Type = DT_DIMENSIONS;
  cell.u4Row = rows;
  cell.u4Col = cols;
  cell.u4Value = rows ? firstCol << 16 | firstRow : 0;
  return Send(cell);
}

INT2 ExcelReader::Dimensions(ByteView& body) {
  // A workbook's sheet placed by its cells before this record keeps that place.
  if (version_ >= kBiff5 && sized_.back()) return EFERR_NONE;
  sized_.back() = true;
  _DATATYPE cell;
  memset(&cell, 0, sizeof cell);
  const uint32_t firstRow = version_ == kBiff8 ? body.U32() : body.U16();
  const uint32_t rows = version_ == kBiff8 ? body.U32() : body.U16();
  const uint16_t firstCol = body.U16(), cols = body.U16();
  if (!body.ok() || cols > kMostColumns || rows > kMostBiff8Rows) return EFERR_INVALID_RECORD;
  cell.u4Type = DT_DIMENSIONS;
  cell.u4Row = rows;
  cell.u4Col = version_ >= kBiff5 && firstRow == 0 && rows == 0 && firstCol == 0 && cols == 256 ? 0 : cols;
  cell.u4Value = static_cast<UINT4>(firstCol) << 16 | (firstRow & 0xFFFF);
  if (version_ < kBiff5 || dimensionsSent_) return Send(cell);
  // The first worksheet's dimensions: the file's come from every worksheet's.
  dimensionsSent_ = true;
  const long long start = in_.Tell() - 4 - static_cast<long long>(in_.length());
  if (const INT2 code = SendFileExtent(start, cell); code != EFERR_NONE) return code;
  return Send(cell);
}

// The extent of a workbook's worksheets side by side, from the record at start (in
// the first worksheet that has cells) to the file's end, sent as the file's dimensions
// cell: each worksheet as wide as its DIMENSIONS record says (none for the empty
// sheet's 0, 0, 0, 256) or, without that record, as its cell records reach, and as
// high as the highest of them. The record at start is read again.
INT2 ExcelReader::SendFileExtent(long long start, const _DATATYPE& first) {
  // Measured as the reader places it: by its DIMENSIONS record when that comes before
  // its first cell, else by its cells.
  struct Sheet {
    bool measured = false, byCells = false;
    UINT4 rows = 0, cols = 0;
  };
  std::vector<uint16_t> sheets = sheets_;
  std::vector<Sheet> open(1);  // the worksheets being read; the first is start's
  UINT4 allRows = 0, allCols = 0;
  const auto close = [&] {
    allRows = std::max(allRows, open.back().rows);
    allCols += open.back().cols;
    open.pop_back();
  };
  if (!in_.Seek(start)) return EFERR_READ_WRITE;
  for (RecordStream::Result r; (r = in_.Next()) == RecordStream::kRecord;) {
    const Rec kind = KindOf(version_, in_.type());
    ByteView b = in_.view();
    if (kind == Rec::kBof) {
      sheets.push_back((b.Skip(2), b.U16()));
      if (sheets.back() == kWorksheet) open.emplace_back();
      continue;
    }
    if (kind == Rec::kEof) {
      if (!sheets.empty() && sheets.back() == kWorksheet && !open.empty()) close();
      if (!sheets.empty()) sheets.pop_back();
      continue;
    }
    if (sheets.empty() || sheets.back() != kWorksheet || open.empty()) continue;
    Sheet& sheet = open.back();
    if (kind == Rec::kDimensions) {
      const uint32_t fr = version_ == kBiff8 ? b.U32() : b.U16();
      const uint32_t rs = version_ == kBiff8 ? b.U32() : b.U16();
      const uint16_t fc = b.U16(), cs = b.U16();
      if (cs > kMostColumns || rs > kMostBiff8Rows) return EFERR_INVALID_RECORD;  // refused when it is met
      if (!sheet.measured) sheet = {true, false, rs, fr == 0 && rs == 0 && fc == 0 && cs == 256 ? 0u : cs};
    } else if ((!sheet.measured || sheet.byCells) && HoldsCells(kind)) {
      sheet.measured = sheet.byCells = true;
      const UINT4 row = b.U16(), col = b.U16();
      if (!b.ok()) continue;  // a damaged cell is met, and reported, when it is read
      const size_t width = kind == Rec::kMulRk ? 6 : kind == Rec::kMulBlank ? 2 : 0;
      const UINT4 last = width && b.remaining() >= 2 ? col + static_cast<UINT4>((b.remaining() - 2) / width) : col + 1;
      if (last > kMostColumns) return EFERR_INVALID_RECORD;
      sheet.rows = std::max(sheet.rows, row + 1);
      sheet.cols = std::max(sheet.cols, last);
    }
  }
  while (!open.empty()) close();
  if (!in_.Seek(start) || in_.Next() != RecordStream::kRecord) return EFERR_READ_WRITE;
  _DATATYPE all = first;
  all.u4Row = allRows;
  all.u4Col = allCols;
  return cellProc_(&all, user_) == 0 ? EFERR_OUT_OF_MEMORY : EFERR_NONE;
}

void ExcelReader::Format(ByteView& body) {
  uint16_t index = static_cast<uint16_t>(formats_.size());
  std::string text;
  if (version_ == kBiff8) {
    index = body.U16();
    PiecedReader p({std::vector<unsigned char>(body.data() + body.position(), body.data() + body.size())});
    text = UnicodeText(p, 2);
  } else {
    if (version_ >= kBiff4) index = body.U16();
    const size_t length = body.U8();
    const unsigned char* chars = body.Take(std::min(length, body.remaining()));
    if (chars) text.assign(reinterpret_cast<const char*>(chars), std::min(length, body.size()));
  }
  std::string format;
  for (char c : text)
    if (c != '\\') format += c;
  const UINT4 kind = isDate_ && !format.empty() && isDate_(dateObject_, format.c_str()) == 1 ? 3 : 0;
  AddFormat(kind, index);
}

INT2 ExcelReader::SharedStrings() {
  std::vector<std::vector<unsigned char>> pieces;
  {
    ByteView b = in_.view();
    pieces.emplace_back(b.data(), b.data() + b.size());
  }
  for (RecordStream::Result r; (r = in_.Next()) == RecordStream::kRecord;) {
    if (in_.type() != 0x003C) {
      in_.PutBack();
      break;
    }
    ByteView b = in_.view();
    pieces.emplace_back(b.data(), b.data() + b.size());
  }
  PiecedReader in(std::move(pieces));
  in.Word(4);
  const uint32_t unique = in.Word(4);
  strings_.clear();
  for (uint32_t i = 0; i < unique && in.ok() && !in.AtEnd(); ++i) {
    std::string text = UnicodeText(in, 2);
    if (!in.ok()) break;
    text.resize(std::min(text.size(), kCellTextBytes - 1));
    strings_.push_back(std::move(text));
  }
  return EFERR_NONE;
}

// The record stream of the file: the file itself for a plain worksheet, else a copy of
// the workbook stream in a temporary file, removed with the object.
class Source {
 public:
  ~Source() {
    if (file_) fclose(file_);
    if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
  }
  INT2 Open(const char* fileName, UINT4& version) {
    file_ = fopen(fileName, "rb");
    if (!file_) return EFERR_FILE_NOT_FOUND;
    Buffer();
    version = qvxfile::PlainVersion(file_);
    if (version != qvxfile::kNoBiff) return fseek(file_, 0, SEEK_SET) == 0 ? EFERR_NONE : EFERR_READ_WRITE;
    fclose(file_);
    file_ = nullptr;
    if (!qvxfile::CompoundVersion(fileName, version)) return EFERR_INVALID_FILE_TYPE;
    // The copy is a file of the library's own: one it cannot make or read back is
    // a file it could not create, not a fault of the workbook.
    FILE* copy = CreateTemporary();
    if (!copy) return EFERR_CREATE_FILE;
    if (const INT2 code = qvxfile::ExtractWorkbook(fileName, copy); code != EFERR_NONE) return code;
    file_ = fopen(temporary_.c_str(), "rb");
    if (!file_) return EFERR_CREATE_FILE;
    Buffer();
    return EFERR_NONE;
  }
  FILE* get() const { return file_; }

 private:
  // The records are read a few bytes at a time: a large buffer takes the file in
  // large reads (the stream's own small one would ask the system every 4 KB).
  void Buffer() {
    buffer_.resize(kReadBuffer);
    setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  }
  static constexpr size_t kReadBuffer = size_t{1} << 20;
  std::vector<char> buffer_;  // file_'s buffer; the destructor closes file_ before it goes
  // A temporary file of a name no file has, created exclusively.
  FILE* CreateTemporary() {
    for (int attempt = 0; attempt < 16; ++attempt) {
      char name[512] = {};
      if (!mMakeTempName(name) || !*name) return nullptr;
      FILE* file = fopen(name, "wbx");
      if (file) {
        temporary_ = name;
        return file;
      }
    }
    return nullptr;
  }
  FILE* file_ = nullptr;
  std::string temporary_;
};

}  // namespace

INT2 ReadExcelWks(void* dateObject, EFDATESETFORMAT isDateFormat, const char* fileName, EFCELLPROC cellProc,
                  MCALLERWORD user) {
  if (!cellProc) {
    mAssert("UserFn", "XLSRead", __LINE__, MFALSE, 0);
    return EFERR_INVALID_PARAMETERS;
  }
  if (!fileName) return EFERR_FILE_NOT_FOUND;
  Source source;
  UINT4 version = qvxfile::kNoBiff;
  const INT2 opened = source.Open(fileName, version);
  if (opened != EFERR_NONE) return opened;
  return qvxfile::ReadExcelRecords(source.get(), version, dateObject, isDateFormat, cellProc, user);
}

INT2 qvxfile::ReadExcelRecords(FILE* stream, UINT4 version, void* dateObject, EFDATESETFORMAT isDateFormat,
                               EFCELLPROC cellProc, MCALLERWORD user) {
  if (version < kBiff2 || version > kBiff8) return EFERR_INVALID_RECORD;
  RecordStream in(stream);
  return ExcelReader(version, dateObject, isDateFormat, cellProc, user, in).Run();
}
