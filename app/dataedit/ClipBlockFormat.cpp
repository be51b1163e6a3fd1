// The byte layout of the data editor's blocks (see ClipBlockFormat.h).
#include "dataedit/ClipBlockFormat.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "worksheet/DataEditorAccess.h"

namespace clipblock {

// Writes and reads the tagged record format in which a block's columns travel. Builder gathers
// bytes in a vector, one record after another, and Finish turns them into a movable global block;
// in the other direction CopyOf takes a block's bytes and ReadRecords splits that copy into
// records. RecordBytes and RecordFromBytes are a pair that must agree on the order of the words.
// PasteBusy stands apart: it raises a flag on the current editor when constructed and lowers it
// when destroyed.
PasteBusy::PasteBusy() { mCurrentDE()->bPasteBusy = MTRUE; }
PasteBusy::~PasteBusy() {
  if (DE* de = mCurrentDE()) de->bPasteBusy = MFALSE;
}

void PutName(char* field, const char* name) {
  // A null name counts as empty, and a 40-character name keeps its first 31, so the zero below
  // lands inside the 32 bytes.
  const size_t length = name ? std::min(std::strlen(name), static_cast<size_t>(kNameBytes - 1)) : 0;
  if (length > 0) std::memcpy(field, name, length);
  field[length] = '\0';
}

void Builder::Bytes(const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
}

void Builder::Record(INT4 tag, const void* payload, size_t size) {
  Word(tag);
  Word(static_cast<INT4>(size));
  Bytes(payload, size);
}

void Builder::Column(const DEColumnRecord& record, const char* name, const void* values, size_t valueBytes) {
  char bytes[kClipColumnRecordSize];
  RecordBytes(record, name, bytes);
  Word(kColumnTag);
  // The length covers the values even when `values` is null; the caller must then append exactly
  // valueBytes, or the next tag is read from the wrong place.
  Word(static_cast<INT4>(kClipColumnRecordSize + valueBytes));
  Bytes(bytes, sizeof bytes);
  if (values && valueBytes > 0) Bytes(values, valueBytes);
}

MHANDLE Builder::Finish() {
  Word(kEndTag);
  MHANDLE block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes_.size());
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes_.data(), bytes_.size());
  GlobalUnlock(block);
  return block;
}

void RecordBytes(const DEColumnRecord& record, const char* name, char out[kClipColumnRecordSize]) {
  std::memset(out, 0, kClipColumnRecordSize);
  // Thirteen words make 52 bytes and the name 32 more, 84 in all. RecordFromBytes reads by the
  // same positions.
  const INT4 words[kRecordWords] = {record.column,   record.operation,     record.firstRow,      record.rowCount,
                                    record.dataRows, record.length,        record.formatType,    record.rowBytes,
                                    record.textWidth, static_cast<INT4>(record.dateFormat[0]),
                                    static_cast<INT4>(record.dateFormat[1]), static_cast<INT4>(record.dateFormat[2]), 0};
  std::memcpy(out, words, sizeof words);
  PutName(out + sizeof words, name);
}

DEColumnRecord RecordFromBytes(const char* bytes) {
  INT4 words[kRecordWords];
  std::memcpy(words, bytes, sizeof words);
  DEColumnRecord record{};
  record.column = words[0];
  record.operation = words[1];
  record.firstRow = words[2];
  record.rowCount = words[3];
  record.dataRows = words[4];
  record.length = words[5];
  record.formatType = words[6];
  record.rowBytes = words[7];
  record.textWidth = words[8];
  for (int i = 0; i < 3; ++i) record.dateFormat[i] = static_cast<UINT4>(words[9 + i]);
  return record;
}

bool ReadRecords(const std::vector<char>& bytes, std::vector<Record>& records) {
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    INT4 tag = 0, length = 0;
    std::memcpy(&tag, bytes.data() + at, 4);
    // Tested before the length is read, since an end record is its tag alone; bytes after it are
    // ignored.
    if (tag == kEndTag) return true;
    if (tag < kEndTag || tag > kColumnTag || at + 8 > bytes.size()) return false;
    std::memcpy(&length, bytes.data() + at + 4, 4);
    // The sign is tested first because a negative length would turn into a huge size_t in the sum.
    if (length < 0 || at + 8 + static_cast<size_t>(length) > bytes.size()) return false;
    const INT4 needed = tag == kHeaderTag ? kClipHeaderSize : kClipColumnRecordSize;
    if (length < needed) return false;
    // The payload points into `bytes`, so that vector must outlive the records unchanged.
    records.push_back(Record{tag, bytes.data() + at + 8, length});
    at += 8 + static_cast<size_t>(length);
  }
  return false;  // no end record inside the block
}

std::vector<char> CopyOf(MHANDLE block) {
  std::vector<char> bytes;
  if (!block) return bytes;
  const SIZE_T size = GlobalSize(block);
  const void* p = size ? GlobalLock(block) : nullptr;
  if (!p) return bytes;
  bytes.assign(static_cast<const char*>(p), static_cast<const char*>(p) + size);
  GlobalUnlock(block);
  return bytes;
}

}  // namespace clipblock
