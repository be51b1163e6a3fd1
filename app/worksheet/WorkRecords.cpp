// The worksheet file's records that describe the worksheet as a whole: the header,
// extent and description records, the DDE link record, the empty record, the
// records of subsystems not built yet, and the generic reader.
#include "worksheet/WorkRecords.h"

#include <cstring>
#include <ctime>

#include "worksheet/WorkRecordStream.h"
#include "worksheet/Worksheet.h"

using workrecord::Payload;
using workrecord::PayloadReader;
using workrecord::PayloadWriter;
using workrecord::RecordHeader;

namespace {

constexpr char kProductId[] = "QVX12   ";
constexpr char kPlatform[] = "WIN     ";
constexpr INT4 kIdLength = 8;
constexpr INT4 kHeaderRecordLength = 36;
static_assert(sizeof kProductId - 1 == kIdLength && sizeof kPlatform - 1 == kIdLength);
static_assert(kHeaderRecordLength == WORK_RECORD_HEADER_LENGTH + workrecord::kInt4Size + 2 * kIdLength +
                                         workrecord::kInt4Size,
              "the header record: its header, a word, product and platform, the time of saving");
static_assert(sizeof WorkLinkRecord::link == WORK_LINK_RECORD_SIZE, "a DDE link record's payload");
constexpr INT4 kLongestText = 0x7FFFFFFF;

// Reads a whole record of the expected type: header checked, payload taken.
INT4 ReadWholeRecord(IStream* stream, INT4 type, Payload& payload) {
  RecordHeader header;
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  if (header.type != type) return WORK_STATUS_DAMAGED;
  return workrecord::ReadPayload(stream, header.PayloadLength(), payload);
}

}  // namespace

// ------------------------------------------------------------------ header record

INT4 WorkHeaderRecord::Write(IStream* stream, void*) {
  timeSaved = static_cast<INT4>(time(nullptr));
  PayloadWriter payload;
  payload.Int4(0);
  payload.Bytes(kProductId, kIdLength);
  payload.Bytes(kPlatform, kIdLength);
  payload.Int4(timeSaved);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// A first record of another type or size, or with another product or platform, is
// not the program's worksheet header.
INT4 WorkHeaderRecord::Read(IStream* stream, void*) {
  RecordHeader header;
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  if (header.type != WORK_RECORD_HEADER || header.length != kHeaderRecordLength) return WORK_STATUS_NOT_WORKSHEET;
  Payload bytes;
  status = workrecord::ReadPayload(stream, header.PayloadLength(), bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  payload.Int4();
  const std::string product = payload.Chars(kIdLength);
  const std::string platform = payload.Chars(kIdLength);
  const INT4 time = payload.Int4();
  if (!payload.AtEnd() || product != kProductId || platform != kPlatform) return WORK_STATUS_NOT_WORKSHEET;
  timeSaved = time;
  if (boundWorksheet) boundWorksheet->timeSaved = time;
  return 0;
}

MBOOL mIsValidWorksheetHeader(IStream* stream) {
  WorkHeaderRecord header;
  return header.Read(stream, nullptr) == 0 ? MTRUE : MFALSE;
}

// ------------------------------------------------------------------ extent record

INT4 WorkExtentRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  highestColumn = boundWorksheet->mGetLastColumnInUse();
  highestConstant = boundWorksheet->mGetLastConstantInUse();
  highestMatrix = boundWorksheet->mGetLastMatrixInUse();
  longestLength = boundWorksheet->mGetWorksheetLongestLength();
  PayloadWriter payload;
  for (INT4 word : {highestColumn, highestConstant, highestMatrix, longestLength}) payload.Int4(word);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkExtentRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  const INT4 column = payload.Int4();
  const INT4 constant = payload.Int4();
  const INT4 matrix = payload.Int4();
  const INT4 longest = payload.Int4();
  if (!payload.AtEnd()) return WORK_STATUS_DAMAGED;
  highestColumn = column;
  highestConstant = constant;
  highestMatrix = matrix;
  longestLength = longest;
  return 0;
}

// ------------------------------------------------------------- description record

INT4 WorkDescriptionRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  PayloadWriter payload;
  payload.Text(boundWorksheet->mGetWorksheetCreator());
  payload.Text(boundWorksheet->mGetWorksheetDates());
  payload.Text(boundWorksheet->mGetWorksheetComments());
  payload.Text(boundWorksheet->title);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// An empty title leaves the worksheet's title as it is.
INT4 WorkDescriptionRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  const std::string creator = payload.Text(kLongestText);
  const std::string dates = payload.Text(kLongestText);
  const std::string comments = payload.Text(kLongestText);
  const std::string title = payload.Text(kLongestText);
  if (!payload.AtEnd()) return WORK_STATUS_DAMAGED;
  if (boundWorksheet) {
    boundWorksheet->mSetWorksheetCreator(creator.c_str());
    boundWorksheet->mSetWorksheetDates(dates.c_str());
    boundWorksheet->mSetWorksheetComments(comments.c_str());
    if (!title.empty()) boundWorksheet->mSetWorksheetTitle(title.c_str());
  }
  return 0;
}

// ------------------------------------------- records of subsystems not built yet

INT4 WorkPendingRecord::Write(IStream*, void*) { return 0; }

INT4 WorkPendingRecord::Read(IStream* stream, void*) { return mReadAnyWorkRecord(stream); }

// -------------------------------------------------------------- DDE link record

INT4 WorkLinkRecord::Write(IStream* stream, void*) {
  PayloadWriter payload;
  payload.Bytes(link, sizeof link);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkLinkRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  if (bytes.size() != sizeof link) return WORK_STATUS_DAMAGED;
  memcpy(link, bytes.data(), sizeof link);
  return 0;
}

// ------------------------------------------------------------------ empty record

INT4 WorkEmptyRecord::Write(IStream* stream, void*) { return workrecord::WriteRecord(stream, recordType, {}); }

INT4 WorkEmptyRecord::Read(IStream* stream, void*) { return mReadAnyWorkRecord(stream); }

// ---------------------------------------------------------------- generic reader

INT4 mReadAnyWorkRecord(IStream* stream) {
  RecordHeader header;
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  return workrecord::SkipBytes(stream, header.PayloadLength());
}
