// The byte layout of the data editor's blocks, shared by the code that builds them
// (the clipboard commands, the text conversion of a paste, the undo of a paste) and
// the code that applies them: the header's 16 words, the 84-byte column record
// (13 words and the 32-byte name), an appending writer and a checked reader.
// All integers are 32-bit little-endian, as on the clipboard.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dataedit/ClipBlocks.h"
#include "dataedit/ColumnBlocks.h"
#include "qvxtypes.h"

namespace clipblock {

constexpr INT4 kEndTag = 0, kHeaderTag = 1, kColumnTag = 2;
constexpr INT4 kNameBytes = 32, kRecordWords = 13;

// The header's payload as 16 words.
struct Header {
  INT4 version, c0, r0, c1, r1;
  INT4 anchorCol, anchorRow, cornerCol, cornerRow, extended, byRows, byCols;
  INT4 columns, rows, names, unused;
};
static_assert(sizeof(Header) == kClipHeaderSize);

// A text row's bytes: the width raised to a multiple of 8.
inline INT4 Stride(INT4 width) { return (width + 7) / 8 * 8; }

// Copies a name into a zero-filled field of kNameBytes, cut to fit with its zero.
void PutName(char* field, const char* name);

// Bytes appended in order, made into a movable block at the end.
class Builder {
 public:
  void Word(INT4 value) { Bytes(&value, sizeof value); }
  void Bytes(const void* data, size_t size);
  void Record(INT4 tag, const void* payload, size_t size);
  // A column record: its tag, its length (84 + valueBytes) and its 84 bytes, then
  // the values when given (else the caller appends valueBytes of them).
  void Column(const DEColumnRecord& record, const char* name, const void* values, size_t valueBytes);
  // Appends the end record and answers the block (null when memory fails).
  MHANDLE Finish();

 private:
  std::vector<char> bytes_;
};

// The 84 bytes of a column record: its 13 words and the column's name.
void RecordBytes(const DEColumnRecord& record, const char* name, char out[kClipColumnRecordSize]);
DEColumnRecord RecordFromBytes(const char* bytes);

// One record of a block read from a copy of it.
struct Record {
  INT4 tag;
  const char* payload;
  INT4 length;
};
// Walks the records up to the end record; false when a record lies outside the
// bytes, is shorter than its kind, or has an unknown tag.
bool ReadRecords(const std::vector<char>& bytes, std::vector<Record>& records);
// The record describing the column's rows first..first + rows - 1 of the current
// worksheet: its format, stride, length and how many of the rows hold data.
DEColumnRecord mDEDescribeColumn(INT4 c, INT4 first, INT4 rows, INT4 operation);
// A copy of the block's bytes (empty when it cannot be locked).
std::vector<char> CopyOf(MHANDLE block);

// Sets the current editor's bPasteBusy for its lifetime.
class PasteBusy {
 public:
  PasteBusy();
  ~PasteBusy();
  PasteBusy(const PasteBusy&) = delete;
  PasteBusy& operator=(const PasteBusy&) = delete;
};

}  // namespace clipblock
