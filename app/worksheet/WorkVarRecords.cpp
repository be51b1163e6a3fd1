// The worksheet file's variable records: a column, stored constant or matrix with
// its name, description, display format and values.
#include <algorithm>
#include <string>
#include <vector>

#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "qvxservice.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"

using workrecord::Payload;
using workrecord::PayloadReader;
using workrecord::PayloadWriter;

namespace {

constinit ServiceSlot<VariableRecordIO> g_recordIO;

constexpr INT4 kHeadLength = 5 * 4;  // the fixed part: five words
constexpr INT4 kNumberSize = 8;
constexpr INT4 kTextLengthSize = 4;  // a text element: its length, then its characters
static_assert(kHeadLength == 5 * workrecord::kInt4Size && kNumberSize == workrecord::kDoubleSize &&
                  kTextLengthSize == workrecord::kInt4Size,
              "the fixed part is five words, a number a double, a text's length a word");
constexpr INT4 kLongestName = MAX_LABEL_LENGTH - 1;
constexpr INT4 kLongestText = 0x7FFFFFFF;

// The rows and columns the variable's values are written as: a stored constant is
// one value, a column one column, a matrix rows x columns; no values: 0 x 0.
void ValueShape(const WorkVariable& variable, INT4 dataType, INT4& rows, INT4& columns) {
  const WorkVariableData& data = variable.cmVarData;
  rows = 0;
  columns = 0;
  if (dataType == DATA_NONE) return;
  if (variable.ref.kind == VT_CONST) {
    rows = columns = 1;
  } else {
    rows = data.mGetRowCt();
    columns = variable.ref.kind == VT_MAT ? data.mGetColCt() : 1;
  }
  if (rows < 1 || columns < 1) rows = columns = 0;
}

// The variable's texts, column by column.
std::vector<std::string> TextValues(const WorkVariableData& data, INT4 rows, INT4 columns) {
  std::vector<std::string> texts;
  String* text = nullptr;
  for (INT4 c = 1; c <= columns; ++c)
    for (INT4 r = 1; r <= rows; ++r) {
      data.mGetTextValueString(r, c, text);
      texts.emplace_back(text->Text());
    }
  delete text;
  return texts;
}

void WriteFormat(PayloadWriter& payload, const WorkFormat& format) {
  payload.Int4(format.kind);
  for (INT4 word : {INT4{format.width}, INT4{format.dataWidth}, format.widthSetIndividually, format.autoWiden,
                    INT4{format.pendingWidth}, format.keepFormatOnce, format.automatic})
    payload.Int4(word);
  if (format.kind == FORMAT_NUMERIC) {
    payload.Int4(format.mGetNumericStyle());
    payload.Int4(format.mGetDecimals());
    payload.Int4(format.mGetDigits());
  } else if (format.kind == FORMAT_TIME) {
    TimeFormatRecord record;
    format.mGetPackedTimeFormat(&record);
    for (UINT4 word : record.words) payload.Int4(static_cast<INT4>(word));
  }
}

// Legal values or a value order: kind 0 none, 1 numbers, 2 texts, then the count
// and the values (a value order in the order of its ranks).
struct ValueList {
  INT4 kind = 0;
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

void WriteNumberList(PayloadWriter& payload, const double* values, INT4 count) {
  payload.Int4(1);
  payload.Int4(count);
  for (INT4 i = 0; i < count; ++i) payload.Double(values[i]);
  delete[] values;
}

void WriteTextList(PayloadWriter& payload, const char** texts, INT4 count) {
  payload.Int4(2);
  payload.Int4(count);
  for (INT4 i = 0; i < count; ++i) payload.Text(texts[i]);
  delete[] texts;
}

void WriteValueLists(PayloadWriter& payload, const WorkVariableData& data) {
  double* numbers = nullptr;
  const char** texts = nullptr;
  INT4 count = 0, longest = 0;
  if (data.legalNumbers) {
    data.mGetLegalNumbers(numbers, count);
    WriteNumberList(payload, numbers, count);
  } else if (data.legalTexts) {
    data.mGetLegalTexts(texts, count, longest);
    WriteTextList(payload, texts, count);
  } else {
    payload.Int4(0);
    payload.Int4(0);
  }
  payload.Int4(data.orderKind);
  if (data.numberOrder) {
    data.mGetNumberOrder(numbers, count);
    WriteNumberList(payload, numbers, count);
  } else if (data.textOrder) {
    data.mGetTextOrder(texts, count, longest);
    WriteTextList(payload, texts, count);
  } else {
    payload.Int4(0);
    payload.Int4(0);
  }
}

bool ReadValueList(PayloadReader& payload, ValueList& list) {
  list.kind = payload.Int4();
  const INT4 count = payload.Int4();
  if (list.kind == 0) return payload.ok() && count == 0;
  if (list.kind == 1) {
    if (!payload.Holds(count, kNumberSize)) return false;
    list.numbers.resize(static_cast<size_t>(count));
    for (double& value : list.numbers) value = payload.Double();
  } else if (list.kind == 2) {
    if (!payload.Holds(count, kTextLengthSize)) return false;
    for (INT4 i = 0; i < count && payload.ok(); ++i) list.texts.push_back(payload.Text(kLongestText));
  } else {
    return false;
  }
  return payload.ok();
}

std::vector<const char*> TextPointers(const std::vector<std::string>& texts) {
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return pointers;
}

// A variable record's contents, taken in full before the variable is changed.
struct VariableContents {
  std::string name;
  std::string description;
  INT4 formatKind = FORMAT_UNTYPED;
  INT4 common[7] = {};  // width, data width and the five attribute words
  INT4 numeric[3] = {};  // style, decimals, digits
  TimeFormatRecord time = {};
  std::vector<double> numbers;
  std::vector<std::string> texts;
  ValueList legal;
  INT4 orderKind = 0;
  ValueList order;
};

bool ReadFormat(PayloadReader& payload, VariableContents& contents) {
  contents.formatKind = payload.Int4();
  for (INT4& word : contents.common) word = payload.Int4();
  if (contents.formatKind == FORMAT_NUMERIC) {
    for (INT4& word : contents.numeric) word = payload.Int4();
    if (contents.numeric[0] < NUMERIC_FIXED || contents.numeric[0] > NUMERIC_THIRD) return false;
  } else if (contents.formatKind == FORMAT_TIME) {
    for (UINT4& word : contents.time.words) word = static_cast<UINT4>(payload.Int4());
  }
  return payload.ok() && contents.formatKind >= FORMAT_UNTYPED && contents.formatKind <= FORMAT_TEXT;
}

// The values: their type, size and shape must fit the variable's kind and what is
// left of the payload.
bool ReadValues(PayloadReader& payload, const WorkVarRecordHead& head, INT4 kind, VariableContents& contents) {
  if (head.rows < 0 || head.columns < 0) return false;
  const int64_t count = int64_t{head.rows} * head.columns;
  if (kind == VT_CONST && count > 1) return false;
  if (kind == VT_COL && head.columns > 1) return false;
  if (head.dataType == DATA_NONE) return count == 0;
  if (head.dataType == DATA_NUMERIC) {
    if (head.elementSize != kNumberSize || !payload.Holds(count, kNumberSize)) return false;
    contents.numbers.resize(static_cast<size_t>(count));
    for (double& value : contents.numbers) value = payload.Double();
    return payload.ok();
  }
  if (head.dataType != DATA_TEXT || head.elementSize < kTextLengthSize || !payload.Holds(count, head.elementSize))
    return false;
  const INT4 width = head.elementSize - kTextLengthSize;
  contents.texts.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count && payload.ok(); ++i) {
    const std::string padded = payload.Text(width);
    contents.texts.push_back(padded);
    payload.Chars(static_cast<size_t>(width) - padded.size());
  }
  return payload.ok();
}

bool ReadContents(const Payload& bytes, const WorkVarRecordHead& head, INT4 kind, VariableContents& contents) {
  PayloadReader payload(bytes);
  contents.name = payload.Text(kLongestName);
  contents.description = payload.Text(kLongestText);
  if (!payload.ok() || !ReadFormat(payload, contents) || !ReadValues(payload, head, kind, contents)) return false;
  if (!ReadValueList(payload, contents.legal)) return false;
  contents.orderKind = payload.Int4();
  if (contents.orderKind < 0 || contents.orderKind > 2) return false;
  return ReadValueList(payload, contents.order) && payload.AtEnd();
}

void ApplyValueLists(WorkVariableData& data, const VariableContents& contents) {
  const ValueList& legal = contents.legal;
  const ValueList& order = contents.order;
  if (legal.kind == 1) {
    data.mSetLegalNumbers(legal.numbers.data(), static_cast<INT4>(legal.numbers.size()), MFALSE);
  } else if (legal.kind == 2) {
    const std::vector<const char*> texts = TextPointers(legal.texts);
    data.mSetLegalTexts(texts.data(), static_cast<INT4>(texts.size()), MFALSE);
  }
  if (order.kind == 1) {
    data.mSetNumberOrder(order.numbers.data(), static_cast<INT4>(order.numbers.size()), MFALSE);
  } else if (order.kind == 2) {
    const std::vector<const char*> texts = TextPointers(order.texts);
    data.mSetTextOrder(texts.data(), static_cast<INT4>(texts.size()), MFALSE);
  }
  // A worksheet order (kind 1) has no map of its own; the kind is kept as written.
  data.orderKind = contents.orderKind;
}

void ApplyFormat(WorkVariable& variable, const VariableContents& contents) {
  if (contents.formatKind != FORMAT_UNTYPED) variable.mSetVariableFormatKind(contents.formatKind);
  WorkFormat* format = variable.mGetVariableFormat();
  format->mSetFormatWidth(contents.common[0]);
  format->mSetFormatWidthDefault(contents.common[1]);
  format->mSetFormatAttrC(contents.common[2]);
  format->mSetFormatAttrD(contents.common[3]);
  format->mSetFormatAttrE(contents.common[4]);
  format->mSetFormatAttrF(contents.common[5]);
  format->mSetFormatAutomatic(contents.common[6]);
  if (contents.formatKind == FORMAT_NUMERIC) {
    format->mSetNumericStyle(contents.numeric[0]);
    format->mSetDecimals(contents.numeric[1]);
    format->mSetDigits(contents.numeric[2]);
  } else if (contents.formatKind == FORMAT_TIME) {
    format->mSetPackedTimeFormat(&contents.time);
  }
}

// A variable with no values in the record keeps the values it has (a new stored
// constant its unset marker).
void ApplyValues(WorkVariable& variable, const WorkVarRecordHead& head, const VariableContents& contents) {
  WorkVariableData& data = variable.cmVarData;
  if (!contents.numbers.empty()) {
    data.mSetNumericValues(head.rows, head.columns, contents.numbers.data(), MFALSE);
  } else if (!contents.texts.empty()) {
    const std::vector<const char*> texts = TextPointers(contents.texts);
    data.mSetTextValues(head.rows, head.columns, texts.data(), head.elementSize - kTextLengthSize, MFALSE);
  } else {
    return;
  }
  INT4 nonMissing = 0, missing = 0;
  data.mCountValues(nonMissing, missing, MFALSE);
  data.mSetMissingCount(missing, MTRUE);
}

}  // namespace

VariableRecordIO& mVariableRecordIO() { return g_recordIO.get(); }
void mSetVariableRecordIO(VariableRecordIO* io) { g_recordIO.install(io); }

void WorkVarRecord::Bind(WorkVariable* bound) {
  variable = bound;
  if (!bound) return;
  number = bound->ref.number;
  dataType = bound->cmVarData.mGeteDataType();
  elementSize = dataType == DATA_TEXT ? bound->cmVarData.mGetTextWidth() + kTextLengthSize : kNumberSize;
}

INT4 WorkVarRecord::Write(IStream* stream, void* context) {
  return mVariableRecordIO().writeVarRecord(*this, stream, context);
}

INT4 VariableRecordIO::writeVarRecord(WorkVarRecord& record, IStream* stream, void*) {
  if (!record.variable) return WORK_STATUS_NOTHING_BOUND;
  const WorkVariableData& data = record.variable->cmVarData;
  INT4 rows = 0, columns = 0;
  ValueShape(*record.variable, record.dataType, rows, columns);
  std::vector<std::string> texts;
  if (record.dataType == DATA_TEXT) {
    // Each text element is as wide as the longest text, whatever width was recorded.
    texts = TextValues(data, rows, columns);
    INT4 width = std::max(data.mGetTextWidth(), 0);
    for (const std::string& text : texts) width = std::max(width, static_cast<INT4>(text.size()));
    record.elementSize = width + kTextLengthSize;
  }
  PayloadWriter payload;
  for (INT4 word : {record.number, record.dataType, record.elementSize, rows, columns}) payload.Int4(word);
  payload.Text(record.variable->mGetVariableName());
  payload.Text(record.variable->mGetVariableDescription());
  WriteFormat(payload, *record.variable->mGetVariableFormat());
  if (record.dataType == DATA_NUMERIC) {
    for (INT4 c = 1; c <= columns; ++c)
      for (INT4 r = 1; r <= rows; ++r) payload.Double(data.mGetNumericValue(r, c));
  }
  for (const std::string& text : texts) {
    payload.Text(text.c_str());
    payload.Blanks(static_cast<size_t>(record.elementSize - kTextLengthSize) - text.size());
  }
  WriteValueLists(payload, data);
  return workrecord::WriteRecord(stream, record.recordType, payload.bytes());
}

INT4 WorkVarRecord::ReadHead(IStream* stream) {
  workrecord::RecordHeader header;
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  if (header.type != recordType || header.PayloadLength() < kHeadLength) return WORK_STATUS_DAMAGED;
  unsigned char bytes[kHeadLength] = {};
  status = workrecord::ReadExactly(stream, bytes, sizeof bytes);
  if (status != 0) return status;
  using workrecord::GetInt4;
  using workrecord::kInt4Size;
  head.number = GetInt4(bytes);
  head.dataType = GetInt4(bytes + kInt4Size);
  head.elementSize = GetInt4(bytes + 2 * kInt4Size);
  head.rows = GetInt4(bytes + 3 * kInt4Size);
  head.columns = GetInt4(bytes + 4 * kInt4Size);
  restLength = header.PayloadLength() - kHeadLength;
  return 0;
}

INT4 WorkVarRecord::SkipRest(IStream* stream) {
  const INT4 n = restLength;
  restLength = 0;
  return workrecord::SkipBytes(stream, n);
}

INT4 WorkVarRecord::ReadRest(IStream* stream) {
  if (!variable) {
    SkipRest(stream);
    return WORK_STATUS_NOTHING_BOUND;
  }
  Payload bytes;
  INT4 status = workrecord::ReadPayload(stream, restLength, bytes);
  restLength = 0;
  if (status != 0) return status;
  VariableContents contents;
  if (!ReadContents(bytes, head, variable->ref.kind, contents)) return WORK_STATUS_DAMAGED;
  variable->mSetVariableNameUnchecked(contents.name.c_str(), MFALSE);
  variable->mSetVariableDescription(contents.description.c_str(), MFALSE);
  ApplyValues(*variable, head, contents);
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
