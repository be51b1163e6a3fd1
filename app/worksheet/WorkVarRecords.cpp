// The worksheet file's variable records: a column, stored constant or matrix with
// its name, description, display format, values and a column's value lists.
#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "worksheet/WorkDataArea.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"

using workrecord::Payload;
using workrecord::PayloadReader;
using workrecord::PayloadWriter;

namespace {

constinit ServiceSlot<VariableRecordIO> g_recordIO;

constexpr uint32_t kFirstBytes = 16;   // record head and variable number
constexpr uint32_t kFixedHead = 48;    // every head field but the kind part, texts and format section
constexpr INT4 kColumnKindPart = 28;   // rows, missing, two widths and counts, order kind
constexpr INT4 kMatrixKindPart = 8;    // rows, columns
constexpr INT4 kCommonFormat = 22;     // three u16 and four u32
constexpr INT4 kNumericExtra = 8;      // u32 style, u16 decimals, u16 digits
constexpr INT4 kTimeExtra = 12;        // three packed words
constexpr INT4 kNumberSize = 8;
constexpr INT4 kEntryWord = 4;         // the width word before a text entry
constexpr size_t kLongestName = MAX_LABEL_LENGTH - 1;
static_assert(kNumberSize == workrecord::kDoubleSize && kEntryWord == workrecord::kInt4Size);
static_assert(kFixedHead == 12 + 4 * 4 + 4 + 4 + 4 + 4 + 4, "head, four words, kind size, two lengths, kind, size");

INT4 FormatSize(INT4 kind) {
  switch (kind) {
    case FORMAT_UNTYPED:
    case FORMAT_TEXT:
      return kCommonFormat;
    case FORMAT_NUMERIC:
      return kCommonFormat + kNumericExtra;
    case FORMAT_TIME:
      return kCommonFormat + kTimeExtra;
    default:
      return 0;
  }
}

INT4 KindPartSize(INT4 type) {
  if (type == WORK_RECORD_COLUMN) return kColumnKindPart;
  if (type == WORK_RECORD_MATRIX) return kMatrixKindPart;
  return 0;
}

// ------------------------------------------------------------------- writing

// A column's legal values or value order as the file holds them: numbers, or texts
// with the width of the longest one.
struct ValueList {
  std::vector<double> numbers;
  std::vector<std::string> texts;
  INT4 width = 0;
  INT4 count() const { return static_cast<INT4>(numbers.empty() ? texts.size() : numbers.size()); }
};

ValueList TakeNumbers(double* values, INT4 count) {
  ValueList list;
  list.numbers.assign(values, values + std::max(count, 0));
  delete[] values;
  list.width = kNumberSize;
  return list;
}

ValueList TakeTexts(const char** texts, INT4 count) {
  ValueList list;
  for (INT4 i = 0; i < count; ++i) {
    list.texts.emplace_back(texts[i] ? texts[i] : "");
    list.width = std::max(list.width, static_cast<INT4>(list.texts.back().size()));
  }
  delete[] texts;
  return list;
}

void ColumnLists(const WorkVariableData& data, INT4 dataType, ValueList& legal, ValueList& order) {
  double* numbers = nullptr;
  const char** texts = nullptr;
  INT4 count = 0, longest = 0;
  if (dataType == DATA_NUMERIC) {
    data.mGetLegalNumbers(numbers, count);
    legal = TakeNumbers(numbers, count);
    data.mGetNumberOrder(numbers, count);
    order = TakeNumbers(numbers, count);
  } else if (dataType == DATA_TEXT) {
    data.mGetLegalTexts(texts, count, longest);
    legal = TakeTexts(texts, count);
    data.mGetTextOrder(texts, count, longest);
    order = TakeTexts(texts, count);
  }
}

void WriteList(PayloadWriter& out, const ValueList& list) {
  for (double value : list.numbers) out.Double(value);
  for (const std::string& text : list.texts) out.PaddedText(text, static_cast<size_t>(list.width));
}

void WriteFormat(PayloadWriter& out, const WorkFormat& format) {
  const INT4 size = FormatSize(format.kind);
  out.Int4(size ? format.kind : 0);
  out.Int4(size);
  if (!size) return;
  out.Int2(format.width);
  out.Int2(format.dataWidth);
  out.Int2(format.pendingWidth);
  for (INT4 word : {format.widthSetIndividually, format.autoWiden, format.keepFormatOnce, format.automatic})
    out.Int4(word);
  if (format.kind == FORMAT_NUMERIC) {
    out.Int4(format.mGetNumericStyle());
    out.Int2(format.mGetDecimals());
    out.Int2(format.mGetDigits());
  } else if (format.kind == FORMAT_TIME) {
    TimeFormatRecord record;
    format.mGetPackedTimeFormat(&record);
    for (UINT4 word : record.words) out.Int4(static_cast<INT4>(word));
  }
}

// The texts of a column, constant (one) or matrix (row by row), and the width
// every entry gets: the recorded width, widened to the longest text so that no
// text is cut.
std::vector<std::string> TextValues(const WorkVariable& variable, INT4 rows, INT4 columns, INT4& width) {
  const WorkVariableData& data = variable.cmVarData;
  std::vector<std::string> texts;
  String* text = nullptr;
  width = std::max(data.mGetTextWidth(), 0);
  for (INT4 r = 1; r <= rows; ++r)
    for (INT4 c = 1; c <= columns; ++c) {
      data.mGetTextValueString(r, c, text);
      texts.emplace_back(text->Text());
      width = std::max(width, static_cast<INT4>(texts.back().size()));
    }
  delete text;
  return texts;
}

// The doubles of a column's values as little-endian bytes, written in one piece.
INT4 WriteNumberBlock(IStream* stream, std::vector<double>& values) {
  if (values.empty()) return 0;
  if constexpr (std::endian::native != std::endian::little) {
    for (double& value : values) {
      unsigned char bytes[kNumberSize];
      workrecord::PutDouble(bytes, value);
      value = std::bit_cast<double>(bytes);
    }
  }
  return workrecord::WriteBytes(stream, values.data(), values.size() * sizeof(double));
}

// A numeric column's stored values as they lie (little-endian already), then the
// missing value for each row up to rows that the store does not hold.
INT4 WriteStoredNumbers(IStream* stream, const double* values, INT4 count, INT4 rows) {
  INT4 status = count > 0 ? workrecord::WriteBytes(stream, values, static_cast<size_t>(count) * sizeof(double)) : 0;
  if (status != 0 || rows <= count) return status;
  std::vector<double> missing(static_cast<size_t>(std::min(rows - count, 65536)), kMissingValue);
  for (INT4 left = rows - std::max(count, 0); left > 0 && status == 0;) {
    const size_t piece = std::min(static_cast<size_t>(left), missing.size());
    status = workrecord::WriteBytes(stream, missing.data(), piece * sizeof(double));
    left -= static_cast<INT4>(piece);
  }
  return status;
}

// The values of a numeric column, a numeric matrix column by column, or a
// constant's one value.
std::vector<double> NumberValues(const WorkVariable& variable, INT4 rows, INT4 columns) {
  const WorkVariableData& data = variable.cmVarData;
  std::vector<double> values;
  if (variable.ref.kind == VT_COL) {
    double* copy = nullptr;
    INT4 count = 0;
    data.mGetNumericValues(1, count, copy);
    values.assign(copy, copy + std::min(std::max(count, 0), rows));
    delete[] copy;
    values.resize(static_cast<size_t>(rows), kMissingValue);
    return values;
  }
  values.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (INT4 c = 1; c <= columns; ++c)
    for (INT4 r = 1; r <= rows; ++r) values.push_back(data.mGetNumericValue(r, c));
  return values;
}

// ------------------------------------------------------------------- reading

// Everything a variable record carries, taken in full before the variable is
// changed.
struct VariableContents {
  WorkVarRecordHead head;
  bool columnKind = false;  // the column's kind part was there
  INT4 missing = 0;
  uint32_t legalWidth = 0, legalCount = 0, orderWidth = 0, orderCount = 0;
  INT4 orderKind = 0;
  uint32_t rows = 0, columns = 0;  // of a matrix
  std::string name;
  std::string description;
  bool hasFormat = false;
  bool unknownFormat = false;        // a format section of a kind outside 0 to 3
  INT4 formatKind = FORMAT_UNTYPED;  // kinds outside 0 to 3 become 0
  INT4 common[7] = {};               // width, default width, E, C, D, F, automatic
  INT4 numeric[3] = {};              // style, decimals, digits
  TimeFormatRecord time = {};
  NumberStore numbers;
  const double* areaValues = nullptr;  // a numeric column's values read into the work area
  std::vector<std::string> texts;
  uint32_t textWidth = 1;
  ValueList legal;
  ValueList order;
};

// The head up to the data section. False when its fields run past the head length.
bool ReadHeadPart(PayloadReader& in, INT4 type, VariableContents& contents) {
  WorkVarRecordHead& head = contents.head;
  head.dataType = in.Int4();
  head.elementSize = in.Int4();
  head.count = static_cast<uint32_t>(in.Int4());
  const uint32_t kindSize = static_cast<uint32_t>(in.Int4());
  if (!in.ok() || kindSize > in.Left()) return false;
  const size_t kindStart = in.Consumed();
  if (type == WORK_RECORD_COLUMN && kindSize >= kColumnKindPart) {
    contents.columnKind = true;
    head.count = static_cast<uint32_t>(in.Int4());
    contents.missing = in.Int4();
    contents.legalWidth = static_cast<uint32_t>(in.Int4());
    contents.legalCount = static_cast<uint32_t>(in.Int4());
    contents.orderWidth = static_cast<uint32_t>(in.Int4());
    contents.orderCount = static_cast<uint32_t>(in.Int4());
    contents.orderKind = in.Int4();
  } else if (type == WORK_RECORD_MATRIX && kindSize >= kMatrixKindPart) {
    contents.rows = static_cast<uint32_t>(in.Int4());
    contents.columns = static_cast<uint32_t>(in.Int4());
    const uint64_t count = uint64_t{contents.rows} * contents.columns;
    if (count > workrecord::kLongestRecord) return false;
    head.count = static_cast<uint32_t>(count);
  } else if (type == WORK_RECORD_MATRIX) {
    head.count = 0;  // without its shape a matrix takes no values
  }
  in.Skip(kindSize - (in.Consumed() - kindStart));
  contents.name = in.Text(0x7FFFFFFF);
  contents.description = in.Text(0x7FFFFFFF);
  const INT4 kind = in.Int4();
  const uint32_t size = static_cast<uint32_t>(in.Int4());
  if (!in.ok() || size > in.Left()) return false;
  if (size == 0) return true;
  contents.hasFormat = true;
  const INT4 needed = FormatSize(kind);
  if (needed == 0) {  // a format of a kind this reader does not know: a plain one
    contents.unknownFormat = true;
    in.Skip(size);
    return in.ok();
  }
  if (size < static_cast<uint32_t>(needed)) return false;
  contents.formatKind = kind;
  INT4* c = contents.common;
  c[0] = in.Int2();
  c[1] = in.Int2();
  c[2] = in.Int2();
  for (INT4 i = 3; i < 7; ++i) c[i] = in.Int4();
  if (kind == FORMAT_NUMERIC) {
    contents.numeric[0] = in.Int4();
    contents.numeric[1] = in.Int2();
    contents.numeric[2] = in.Int2();
    if (contents.numeric[0] < NUMERIC_FIXED || contents.numeric[0] > NUMERIC_THIRD) return false;
  } else if (kind == FORMAT_TIME) {
    for (UINT4& word : contents.time.words) word = static_cast<UINT4>(in.Int4());
  }
  in.Skip(size - static_cast<uint32_t>(needed));
  return in.ok();
}

template <typename Numbers>
bool ReadNumbers(PayloadReader& in, uint64_t count, Numbers& out) {
  if (!in.Holds(static_cast<int64_t>(count), kNumberSize)) return false;
  out.resize(static_cast<size_t>(count));
  for (double& value : out) value = in.Double();
  return in.ok();
}

bool ReadEntries(PayloadReader& in, uint64_t count, std::vector<std::string>& out, uint32_t* longest) {
  if (!in.Holds(static_cast<int64_t>(count), kEntryWord)) return false;
  out.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    out.push_back(in.PaddedText());
    if (longest) *longest = std::max(*longest, static_cast<uint32_t>(out.back().size()));
  }
  return in.ok();
}

// The legal values and value order of a column after its data.
bool ReadValueLists(PayloadReader& in, VariableContents& contents) {
  const INT4 type = contents.head.dataType;
  if (type == DATA_NUMERIC)
    return ReadNumbers(in, contents.legalCount, contents.legal.numbers) &&
           ReadNumbers(in, contents.orderCount, contents.order.numbers);
  if (type == DATA_TEXT)
    return ReadEntries(in, contents.legalCount, contents.legal.texts, nullptr) &&
           ReadEntries(in, contents.orderCount, contents.order.texts, nullptr);
  for (uint64_t bytes : {uint64_t{contents.legalCount} * contents.legalWidth,
                         uint64_t{contents.orderCount} * contents.orderWidth}) {
    if (bytes > in.Left()) return false;
    in.Skip(static_cast<size_t>(bytes));
  }
  return in.ok();
}

// The data section, and a column's value lists, from the bytes after the head.
// A stored constant holds at most one value.
bool ReadDataPart(PayloadReader& in, INT4 type, VariableContents& contents) {
  const WorkVarRecordHead& head = contents.head;
  const uint64_t count = head.count;
  if (type == WORK_RECORD_CONSTANT && count > 1) return false;
  const bool textMatrix = type == WORK_RECORD_MATRIX && head.dataType == DATA_TEXT;
  if (count > 0 && !textMatrix) {
    if (head.dataType == DATA_NUMERIC) {
      if (type != WORK_RECORD_COLUMN && contents.numbers.empty() && !ReadNumbers(in, count, contents.numbers))
        return false;
    } else if (head.dataType == DATA_TEXT) {
      if (!ReadEntries(in, count, contents.texts, &contents.textWidth)) return false;
    } else if (head.dataType != DATA_NONE) {
      const uint64_t bytes = count * static_cast<uint32_t>(head.elementSize);
      if (bytes > in.Left()) return false;
      in.Skip(static_cast<size_t>(bytes));
    }
  }
  // A text matrix's entries are not read; neither constants nor matrices have lists.
  if (type != WORK_RECORD_COLUMN) return in.ok();
  return ReadValueLists(in, contents);
}

// The values of a numeric column, read from the stream into their final words in
// one piece.
INT4 ReadNumbersInto(IStream* stream, uint32_t count, double* values) {
  if (count == 0) return 0;
  INT4 status = workrecord::ReadExactly(stream, values, size_t{count} * sizeof(double));
  if (status != 0) return status;
  if constexpr (std::endian::native != std::endian::little) {
    for (uint32_t i = 0; i < count; ++i)
      values[i] = workrecord::GetDouble(reinterpret_cast<const unsigned char*>(values + i));
  }
  return 0;
}

// The same into the local store, sized without being filled first.
INT4 ReadNumberBlock(IStream* stream, uint32_t count, NumberStore& values) {
  values.resize(count);
  return ReadNumbersInto(stream, count, values.data());
}

std::vector<const char*> TextPointers(const std::vector<std::string>& texts) {
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return pointers;
}

// A format section replaces the variable's format: kinds 1 to 3 by their classes
// (the common attributes carried over, then set from the record), kind 0 and kinds
// this reader does not know by a new plain format.
void ApplyFormat(WorkVariable& variable, const VariableContents& contents) {
  if (!contents.hasFormat) return;
  if (contents.formatKind == FORMAT_UNTYPED) {
    delete variable.format;
    variable.format = mNewWorkFormat(FORMAT_UNTYPED, &variable.ref);
    if (contents.unknownFormat) return;
  } else {
    variable.mSetVariableFormatKind(contents.formatKind);
  }
  WorkFormat* format = variable.mGetVariableFormat();
  const INT4* c = contents.common;
  format->mSetFormatWidth(c[0]);
  format->mSetFormatWidthDefault(c[1]);
  format->mSetFormatAttrE(c[2]);
  format->mSetFormatAttrC(c[3]);
  format->mSetFormatAttrD(c[4]);
  format->mSetFormatAttrF(c[5]);
  format->mSetFormatAutomatic(c[6]);
  if (contents.formatKind == FORMAT_NUMERIC) {
    format->mSetNumericStyle(contents.numeric[0]);
    format->mSetDecimals(contents.numeric[1]);
    format->mSetDigits(contents.numeric[2]);
  } else if (contents.formatKind == FORMAT_TIME) {
    format->mSetPackedTimeFormat(&contents.time);
  }
}

void ApplyValues(WorkVariable& variable, INT4 type, VariableContents& contents) {
  WorkVariableData& data = variable.cmVarData;
  const INT4 count = static_cast<INT4>(contents.head.count);
  // A column's missing values are counted again from the values read, whatever
  // count the record gives: a file of another writer or a damaged one must not make
  // the column's counts (N, N*) disagree with its values. Constants and matrices
  // record none. Numbers are counted in one pass over the array read.
  INT4 missing = 0;
  if (contents.areaValues) {
    // The values are in the column's work-area storage already.
    missing = mCountMissingNumbers(contents.areaValues, count);
  } else if (!contents.numbers.empty()) {
    if (type == WORK_RECORD_COLUMN) missing = mCountMissingNumbers(contents.numbers.data(), contents.numbers.size());
    if (type == WORK_RECORD_MATRIX)
      data.mSetNumericValues(static_cast<INT4>(contents.rows), static_cast<INT4>(contents.columns),
                             contents.numbers.data(), MFALSE);
    else
      data.mSetNumericValues(count, 1, std::move(contents.numbers), MFALSE);
  } else if (!contents.texts.empty()) {
    const std::vector<const char*> texts = TextPointers(contents.texts);
    data.mSetTextValues(count, 1, texts.data(), static_cast<INT4>(contents.textWidth), MFALSE);
    if (type == WORK_RECORD_COLUMN) {
      INT4 present = 0;
      data.mCountValues(present, missing, MFALSE);
    }
  } else {
    return;
  }
  data.mSetMissingCount(missing, MTRUE);
}

void ApplyValueLists(WorkVariableData& data, const VariableContents& contents) {
  if (contents.columnKind) data.orderKind = contents.orderKind >= 0 && contents.orderKind <= 2 ? contents.orderKind : 0;
  const ValueList& legal = contents.legal;
  const ValueList& order = contents.order;
  if (!legal.numbers.empty()) {
    data.mSetLegalNumbers(legal.numbers.data(), static_cast<INT4>(legal.numbers.size()), MFALSE);
  } else if (!legal.texts.empty()) {
    const std::vector<const char*> texts = TextPointers(legal.texts);
    data.mSetLegalTexts(texts.data(), static_cast<INT4>(texts.size()), MFALSE);
  }
  if (!order.numbers.empty()) {
    data.mSetNumberOrder(order.numbers.data(), static_cast<INT4>(order.numbers.size()), MFALSE);
  } else if (!order.texts.empty()) {
    const std::vector<const char*> texts = TextPointers(order.texts);
    data.mSetTextOrder(texts.data(), static_cast<INT4>(texts.size()), MFALSE);
  }
}

}  // namespace

VariableRecordIO& mVariableRecordIO() { return g_recordIO.get(); }
void mSetVariableRecordIO(VariableRecordIO* io) { g_recordIO.install(io); }

void WorkVarRecord::Bind(WorkVariable* bound) {
  variable = bound;
  if (!bound) return;
  number = bound->ref.number;
  dataType = bound->cmVarData.mGeteDataType();
  if (dataType != DATA_NUMERIC && dataType != DATA_TEXT) dataType = DATA_NONE;
  elementSize = dataType == DATA_TEXT ? bound->cmVarData.mGetTextWidth() + kEntryWord : kNumberSize;
}

INT4 WorkVarRecord::Write(IStream* stream, void* context) {
  return mVariableRecordIO().writeVarRecord(*this, stream, context);
}

INT4 VariableRecordIO::writeVarRecord(WorkVarRecord& record, IStream* stream, void*) {
  if (!record.variable) return WORK_STATUS_NOTHING_BOUND;
  const WorkVariable& variable = *record.variable;
  const WorkVariableData& data = variable.cmVarData;
  const INT4 type = record.recordType;
  INT4 rows = 0, columns = 0;
  if (record.dataType != DATA_NONE) {
    rows = type == WORK_RECORD_CONSTANT ? 1 : data.mGetRowCt();
    columns = type == WORK_RECORD_MATRIX ? data.mGetColCt() : 1;
    if (rows < 1 || columns < 1) rows = columns = 0;
  } else if (type == WORK_RECORD_COLUMN) {
    rows = std::max(data.mGetRowCt(), 0);
  }
  const uint32_t count = static_cast<uint32_t>(rows) * static_cast<uint32_t>(type == WORK_RECORD_MATRIX ? columns : 1);

  std::vector<double> numbers;
  std::vector<std::string> texts;
  INT4 elementSize = 0;
  // A numeric column's values are written from where they are stored, not copied.
  const double* stored = nullptr;
  INT4 storedRows = 0;
  if (record.dataType == DATA_NUMERIC && type == WORK_RECORD_COLUMN && data.workTextWidth <= 0 &&
      std::endian::native == std::endian::little)
    stored = data.mColumnValues(1, storedRows);
  if (record.dataType == DATA_NUMERIC) {
    if (!stored) numbers = NumberValues(variable, rows, columns);
    elementSize = kNumberSize;
  } else if (record.dataType == DATA_TEXT) {
    INT4 width = 0;
    texts = TextValues(variable, rows, columns, width);
    elementSize = width + kEntryWord;
  }
  ValueList legal, order;
  if (type == WORK_RECORD_COLUMN) ColumnLists(data, record.dataType, legal, order);

  PayloadWriter head;  // everything after the record head up to the data
  for (INT4 word : {record.number, record.dataType, elementSize, static_cast<INT4>(count)}) head.Int4(word);
  head.Int4(KindPartSize(type));
  if (type == WORK_RECORD_COLUMN) {
    for (INT4 word : {static_cast<INT4>(count), data.missingCount, legal.width, legal.count(), order.width,
                      order.count(), data.orderKind})
      head.Int4(word);
  } else if (type == WORK_RECORD_MATRIX) {
    head.Int4(columns ? static_cast<INT4>(count) / columns : 0);
    head.Int4(columns);
  }
  head.Text(variable.mGetVariableName());
  head.Text(variable.mGetVariableDescription());
  WriteFormat(head, *variable.mGetVariableFormat());

  PayloadWriter tail;  // the data (but a numeric column's) and the value lists
  if (type != WORK_RECORD_COLUMN)
    for (double value : numbers) tail.Double(value);
  for (const std::string& text : texts) tail.PaddedText(text, static_cast<size_t>(elementSize - kEntryWord));
  WriteList(tail, legal);
  WriteList(tail, order);

  const uint64_t headLength = workrecord::kRecordHeadSize + uint64_t{head.bytes().size()};
  const uint64_t columnValues = stored ? static_cast<uint64_t>(rows) : uint64_t{numbers.size()};
  const uint64_t columnData = type == WORK_RECORD_COLUMN ? columnValues * kNumberSize : 0;
  const uint64_t total = headLength + columnData + tail.bytes().size();
  if (total > workrecord::kLongestRecord)
    return static_cast<INT4>(0x80030070u);  // STG_E_MEDIUMFULL: the record cannot be described
  INT4 status = workrecord::WriteRecordHead(stream, type, static_cast<uint32_t>(total),
                                            static_cast<uint32_t>(headLength));
  if (status == 0) status = workrecord::WriteBytes(stream, head.bytes().data(), head.bytes().size());
  if (status == 0 && stored) status = WriteStoredNumbers(stream, stored, std::min(storedRows, rows), rows);
  else if (status == 0 && type == WORK_RECORD_COLUMN) status = WriteNumberBlock(stream, numbers);
  if (status == 0 && !tail.bytes().empty()) status = workrecord::WriteBytes(stream, tail.bytes().data(), tail.bytes().size());
  return status;
}

INT4 WorkVarRecord::ReadHead(IStream* stream) {
  workrecord::RecordHeader header;
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  if (header.type != recordType || header.length < kFirstBytes) return WORK_STATUS_DAMAGED;
  unsigned char bytes[workrecord::kInt4Size] = {};
  status = workrecord::ReadExactly(stream, bytes, sizeof bytes);
  if (status != 0) return status;
  head = WorkVarRecordHead();
  head.number = workrecord::GetInt4(bytes);
  headLength = header.headerLength;
  restLength = header.length - kFirstBytes;
  return 0;
}

INT4 WorkVarRecord::SkipRest(IStream* stream) {
  const uint32_t n = restLength;
  restLength = 0;
  return workrecord::SkipBytes(stream, n);
}

INT4 WorkVarRecord::ReadRest(IStream* stream) {
  if (!variable) {
    SkipRest(stream);
    return WORK_STATUS_NOTHING_BOUND;
  }
  const uint32_t rest = restLength;
  restLength = 0;
  // The head must hold its own fixed fields and end inside the record.
  if (headLength < kFixedHead || headLength - kFirstBytes > rest) {
    const INT4 status = workrecord::SkipBytes(stream, rest);
    return status != 0 ? status : WORK_STATUS_DAMAGED;
  }
  const uint32_t headPart = headLength - kFirstBytes;
  Payload bytes;
  INT4 status = workrecord::ReadPayload(stream, headPart, bytes);
  if (status != 0) return status;
  VariableContents contents;
  contents.head.number = head.number;
  PayloadReader headIn(bytes);
  const bool headOk = ReadHeadPart(headIn, recordType, contents);
  uint32_t tailLength = rest - headPart;
  // A numeric column's values go straight from the stream into their final words:
  // the column's work-area storage when the work area is its store in force (it
  // stands in the current worksheet), else its local store.
  if (headOk && recordType == WORK_RECORD_COLUMN && contents.head.dataType == DATA_NUMERIC) {
    const uint64_t block = uint64_t{contents.head.count} * kNumberSize;
    if (block > tailLength) {
      status = workrecord::SkipBytes(stream, tailLength);
      return status != 0 ? status : WORK_STATUS_DAMAGED;
    }
    // (the count fits: the block lies within a record of at most 4 GiB)
    double* area = workdata::TakeNumberWords(variable->cmVarData, static_cast<INT4>(contents.head.count));
    if (area) {
      status = ReadNumbersInto(stream, contents.head.count, area);
      contents.areaValues = area;
    } else {
      status = ReadNumberBlock(stream, contents.head.count, contents.numbers);
    }
    if (status != 0) return status;
    tailLength -= static_cast<uint32_t>(block);
  }
  status = workrecord::ReadPayload(stream, tailLength, bytes);
  if (status != 0) return status;
  if (!headOk) return WORK_STATUS_DAMAGED;
  PayloadReader tailIn(bytes);
  if (!ReadDataPart(tailIn, recordType, contents)) return WORK_STATUS_DAMAGED;
  head = contents.head;
  dataType = head.dataType;

  variable->mSetVariableNameUnchecked(contents.name.size() <= kLongestName ? contents.name.c_str() : "", MFALSE);
  variable->mSetVariableDescription(contents.description.c_str(), MFALSE);
  ApplyValues(*variable, recordType, contents);
  ApplyFormat(*variable, contents);
  ApplyValueLists(variable->cmVarData, contents);
  return 0;
}

INT4 WorkVarRecord::Read(IStream* stream, void* context) {
  return mVariableRecordIO().readVarRecord(*this, stream, context);
}

INT4 VariableRecordIO::readVarRecord(WorkVarRecord& record, IStream* stream, void*) {
  INT4 status = record.ReadHead(stream);
  if (status == 0) status = record.ReadRest(stream);
  if (status == 0) record.variable->ref.number = record.head.number;
  return status;
}

WorkColumnRecordReader::WorkColumnRecordReader(WorkColumn* column) : record(WORK_RECORD_COLUMN) {
  record.Bind(column);
}

INT4 WorkColumnRecordReader::ReadHeader(IStream* stream) { return record.ReadHead(stream); }
INT4 WorkColumnRecordReader::ReadRest(IStream* stream) { return record.ReadRest(stream); }
INT4 WorkColumnRecordReader::Skip(IStream* stream) { return record.SkipRest(stream); }
