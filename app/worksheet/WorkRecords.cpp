// The worksheet file's records that describe the worksheet as a whole: the header,
// size, description and data-editor records, the DDE link record,
// the empty record and the generic reader.
#include "worksheet/WorkRecords.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "qvxservice.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/Worksheet.h"

using workrecord::Payload;
using workrecord::PayloadReader;
using workrecord::PayloadWriter;
using workrecord::ReadWholeRecord;
using workrecord::RecordHeader;

namespace {

// Both ids are padded with blanks to eight characters; the checks below subtract one because the
// terminator does not go into the file.
constexpr char kProductId[] = "QVX12   ";
constexpr char kPlatform[] = "WIN     ";
constexpr INT4 kIdLength = 8;
constexpr INT4 kHeaderRecordLength = 36;
static_assert(sizeof kProductId - 1 == kIdLength && sizeof kPlatform - 1 == kIdLength);
// 12 + 4 + 16 + 4 = 36. Read takes this as the shortest header record, so it has to change along
// with what Write puts out.
static_assert(kHeaderRecordLength == WORK_RECORD_HEADER_LENGTH + workrecord::kInt4Size + 2 * kIdLength +
                                         workrecord::kInt4Size,
              "the header record: its header, a word, product and platform, the time of saving");
// Write puts the array out as it lies in memory, so its size is the payload's length.
static_assert(sizeof WorkLinkRecord::link == WORK_LINK_RECORD_SIZE, "a DDE link record's payload");
// The largest INT4, so Text's upper limit refuses nothing and a count is bounded only by the bytes
// left in the payload.
constexpr INT4 kLongestText = 0x7FFFFFFF;

// A counted text cut to what a fixed field of size bytes holds with its terminator.
void CopyToField(char* field, size_t size, const std::string& text) {
  // size must be at least 1, or size - 1 wraps. A field of 32 bytes takes 31 characters of a
  // longer text and the NUL at field[31].
  const size_t n = std::min(text.size(), size - 1);
  memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

// ------------------------------------------------------------------ header record

namespace {
// constinit rules out initialization at run time, so start-up code in another source file cannot
// meet the slot before it is set up.
constinit ServiceSlot<SaveClock> g_clock;
}  // namespace

INT4 SaveClock::now() { return static_cast<INT4>(time(nullptr)); }
SaveClock& mSaveClock() { return g_clock.get(); }
void mSetSaveClock(SaveClock* clock) { g_clock.install(clock); }

INT4 WorkHeaderRecord::Write(IStream* stream, void*) {
  // Stamps this record only; the bound worksheet's timeSaved is not changed by writing.
  timeSaved = mSaveClock().now();
  PayloadWriter payload;
  payload.Int4(0);
  payload.Bytes(kProductId, kIdLength);
  payload.Bytes(kPlatform, kIdLength);
  payload.Int4(timeSaved);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// The stream is a worksheet only when it begins with a header record of at least
// the known length whose product id names the program; the platform is not looked
// at, and fields a later writer appended are passed over.
INT4 WorkHeaderRecord::Read(IStream* stream, void*) {
  RecordHeader header;
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  // ReadHeader has answered for damage before this, so a stream of fewer than 12 bytes gives
  // WORK_STATUS_DAMAGED, while a sound record of another type or of length 32 gives
  // WORK_STATUS_NOT_WORKSHEET.
  if (header.type != WORK_RECORD_HEADER || header.length < kHeaderRecordLength) return WORK_STATUS_NOT_WORKSHEET;
  Payload bytes;
  // Takes the whole payload, appended fields included, so that the stream ends up at the next
  // record.
  status = workrecord::ReadPayload(stream, header.PayloadLength(), bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  payload.Int4();
  const std::string product = payload.Chars(kIdLength);
  payload.Chars(kIdLength);
  const INT4 time = payload.Int4();
  // The name may stand anywhere in the eight characters, so the rest of the id may differ. The
  // time waits in a local until this test has passed: a refused header changes neither the record
  // nor the worksheet.
  if (!payload.ok() || product.find("QVX") == std::string::npos) return WORK_STATUS_NOT_WORKSHEET;
  timeSaved = time;
  if (boundWorksheet) boundWorksheet->timeSaved = time;
  return 0;
}

MBOOL mIsValidWorksheetHeader(IStream* stream) {
  // No worksheet is bound, so the check changes nothing but the stream's position. That is not put
  // back: a caller that goes on to read the header itself has to seek back first. A failing stream
  // operation gives MFALSE as well.
  WorkHeaderRecord header;
  return header.Read(stream, nullptr) == 0 ? MTRUE : MFALSE;
}

// -------------------------------------------------------------------- size record

INT4 WorkSizeRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  // The members are refreshed from the worksheet, so values left by an earlier Read are not
  // written back.
  highestColumn = boundWorksheet->mGetLastColumnInUse();
  rowCount = boundWorksheet->mGetWorksheetRowCount();
  // Multiplied unsigned because signed overflow is undefined: 3 columns of 100 rows give 300, and
  // a product beyond 32 bits wraps.
  cellCount = static_cast<INT4>(static_cast<uint32_t>(highestColumn) * static_cast<uint32_t>(rowCount));
  highestConstant = boundWorksheet->mGetLastConstantInUse();
  highestMatrix = boundWorksheet->mGetLastMatrixInUse();
  PayloadWriter payload;
  // Read picks the words by their place in this list, 0 to 4, so the two have to change together.
  for (INT4 word : {highestColumn, rowCount, cellCount, highestConstant, highestMatrix}) payload.Int4(word);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkSizeRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  INT4 words[5];
  // No test per word: after one that does not fit the reader gives zeros, and the single ok()
  // below covers all five. The members are set only after it, so a short payload leaves them as
  // they were. Bytes after the fifth word are ignored.
  for (INT4& word : words) word = payload.Int4();
  if (!payload.ok()) return WORK_STATUS_DAMAGED;
  highestColumn = words[0];
  rowCount = words[1];
  cellCount = words[2];
  highestConstant = words[3];
  highestMatrix = words[4];
  return 0;
}

// ------------------------------------------------------------- description record

INT4 WorkDescriptionRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  PayloadWriter payload;
  // The texts carry nothing that names them, so Read tells title, creator, dates and comments
  // apart by this order alone.
  payload.Text(boundWorksheet->title);
  payload.Text(boundWorksheet->mGetWorksheetCreator());
  payload.Text(boundWorksheet->mGetWorksheetDates());
  payload.Text(boundWorksheet->mGetWorksheetComments());
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// An empty title leaves the worksheet's title as it is; texts a later writer
// appended are passed over.
INT4 WorkDescriptionRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  // All four texts are taken before the worksheet is touched, so a bad count in the last one
  // cannot leave it with a new creator and old comments.
  const std::string title = payload.Text(kLongestText);
  const std::string creator = payload.Text(kLongestText);
  const std::string dates = payload.Text(kLongestText);
  const std::string comments = payload.Text(kLongestText);
  if (!payload.ok()) return WORK_STATUS_DAMAGED;
  // Without a worksheet the record is still checked and consumed, and the stream moves on all the
  // same.
  if (boundWorksheet) {
    boundWorksheet->mSetWorksheetCreator(creator.c_str());
    boundWorksheet->mSetWorksheetDates(dates.c_str());
    boundWorksheet->mSetWorksheetComments(comments.c_str());
    if (!title.empty()) boundWorksheet->mSetWorksheetTitle(title.c_str());
  }
  return 0;
}

// ------------------------------------------------------------ data-editor record

INT4 WorkEditorRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  const DE& de = boundWorksheet->editorState;
  PayloadWriter payload;
  // Twelve words, three counted texts and five words: with empty texts 48 + 12 + 20 = 80 bytes.
  // The order of both word lists has to agree with Read.
  for (INT4 word : {de.bIsCellActive, de.i4EntryDirection, de.bIsCompressed, de.i4ActiveCol, de.i4ActiveRow, de.i4LeftCol,
                    de.i4TopRow, de.i4DefaultColWidth, de.i4DataFontStyle, de.i4LabelFontStyle, de.i4DataFontSize,
                    de.i4LabelFontSize})
    payload.Int4(word);
  payload.Text(de.szDataFontFace);
  payload.Text(de.szLabelFontFace);
  payload.Text(de.szClipMissing);
  for (INT4 word : {de.i4PrintJustify, de.bPrintColLabels, de.bPrintRowLabels, de.bPrintColNames, de.bPrintGridLines})
    payload.Int4(word);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkEditorRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  PayloadReader payload(bytes);
  INT4 words[12];
  for (INT4& word : words) word = payload.Int4();
  const std::string dataFont = payload.Text(kLongestText);
  const std::string labelFont = payload.Text(kLongestText);
  const std::string missing = payload.Text(kLongestText);
  INT4 print[5];
  for (INT4& word : print) word = payload.Int4();
  // Comes before the test for a worksheet, so damage is reported even when nothing is bound, and
  // before editorState changes.
  if (!payload.ok()) return WORK_STATUS_DAMAGED;
  if (!boundWorksheet) return 0;
  DE& de = boundWorksheet->editorState;
  // Entry i receives words[i], in the order of Write's first list. The loop runs over this table,
  // so it must not grow longer than words.
  INT4* targets[] = {&de.bIsCellActive, &de.i4EntryDirection, &de.bIsCompressed, &de.i4ActiveCol, &de.i4ActiveRow,
                     &de.i4LeftCol, &de.i4TopRow, &de.i4DefaultColWidth, &de.i4DataFontStyle, &de.i4LabelFontStyle,
                     &de.i4DataFontSize, &de.i4LabelFontSize};
  for (size_t i = 0; i < std::size(targets); ++i) *targets[i] = words[i];
  CopyToField(de.szDataFontFace, sizeof de.szDataFontFace, dataFont);
  CopyToField(de.szLabelFontFace, sizeof de.szLabelFontFace, labelFont);
  CopyToField(de.szClipMissing, sizeof de.szClipMissing, missing);
  mSetDefaultFormatWidth(de.i4DefaultColWidth);  // new columns get the worksheet's width
  // Indexes follow the second word list in Write.
  de.i4PrintJustify = print[0];
  de.bPrintColLabels = print[1];
  de.bPrintRowLabels = print[2];
  de.bPrintColNames = print[3];
  de.bPrintGridLines = print[4];
  return 0;
}

// -------------------------------------------------------------- DDE link record

INT4 WorkLinkRecord::Write(IStream* stream, void*) {
  PayloadWriter payload;
  // All 2092 bytes go out whatever they hold, which makes the record 2092 + 12 = 2104 bytes long.
  payload.Bytes(link, sizeof link);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkLinkRecord::Read(IStream* stream, void*) {
  Payload bytes;
  INT4 status = ReadWholeRecord(stream, recordType, bytes);
  if (status != 0) return status;
  // Of a longer payload the first 2092 bytes are kept. A shorter one is accepted too and leaves
  // the rest of link as it was. Either way the whole payload has been taken from the stream.
  memcpy(link, bytes.data(), std::min(bytes.size(), sizeof link));
  return 0;
}

// ------------------------------------------------------------------ empty record

INT4 WorkEmptyRecord::Write(IStream* stream, void*) { return workrecord::WriteRecord(stream, recordType, {}); }

// The type is not compared with recordType: whatever record comes next is passed over, with or
// without a payload.
INT4 WorkEmptyRecord::Read(IStream* stream, void*) { return mReadAnyWorkRecord(stream); }

// ---------------------------------------------------------------- generic reader

INT4 mReadAnyWorkRecord(IStream* stream) {
  RecordHeader header;
  // The header check has to come first, because the seek would run past the end of the stream
  // without an error. The payload is skipped unread and the stream then stands at the next record.
  // The type is not looked at, so records of unknown types can be passed over too.
  INT4 status = workrecord::ReadHeader(stream, header);
  if (status != 0) return status;
  return workrecord::SkipBytes(stream, header.PayloadLength());
}
