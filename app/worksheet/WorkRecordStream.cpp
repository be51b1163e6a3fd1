// Records on a stream: header, exact reads and writes, payload builder and reader.
#include "worksheet/WorkRecordStream.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>

#include "worksheet/WorkRecords.h"

namespace workrecord {

// The record header: type, total length and header length, one word each.
constexpr size_t kHeaderWords = 3;
static_assert(kHeaderWords * kInt4Size == WORK_RECORD_HEADER_LENGTH, "the record header is three words");

// Appends at the end, so the order in which a record calls the writer is the layout its Read has
// to follow. No byte order is applied here; the word and double methods have settled it before
// they call.
void PayloadWriter::Bytes(const void* data, size_t n) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  bytes_.insert(bytes_.end(), bytes, bytes + n);
}

// The text "Yield" at width 8 becomes the word 8, five characters and three NULs, 12 bytes in all.
// A text of width or more characters is cut and gets no NUL, so only the width word bounds it for
// a reader.
void PayloadWriter::PaddedText(std::string_view text, size_t width) {
  Int4(static_cast<INT4>(width));
  const size_t n = std::min(text.size(), width);
  Bytes(text.data(), n);
  bytes_.insert(bytes_.end(), width - n, '\0');
}

void PayloadWriter::Text(const char* text) {
  // The count leaves the terminator out: "Day" takes 4 + 3 = 7 bytes, and null takes just the four
  // bytes of a zero count.
  const size_t n = text ? strlen(text) : 0;
  Int4(static_cast<INT4>(n));
  Bytes(text, n);
}

INT4 WriteBytes(IStream* stream, const void* data, size_t n) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  constexpr size_t kPiece = size_t{1} << 30;  // the stream takes at most a ULONG at once
  // 2.5 GiB goes out in pieces of 1, 1 and 0.5 GiB; n = 0 writes nothing and succeeds.
  while (n > 0) {
    const ULONG piece = static_cast<ULONG>(std::min(n, kPiece));
    ULONG written = 0;
    HRESULT status = stream->Write(bytes, piece, &written);
    if (FAILED(status)) return status;
    // The count is checked apart from the status, so a call that reports success but took fewer
    // bytes still fails.
    if (written != piece) return static_cast<INT4>(STG_E_MEDIUMFULL);
    bytes += piece;
    n -= piece;
  }
  return 0;
}

INT4 WriteRecordHead(IStream* stream, INT4 type, uint32_t length, uint32_t headLength) {
  unsigned char head[kHeaderWords * kInt4Size];
  PutInt4(head, type);
  PutInt4(head + kInt4Size, static_cast<INT4>(length));
  PutInt4(head + 2 * kInt4Size, static_cast<INT4>(headLength));
  return WriteBytes(stream, head, sizeof head);
}

namespace {

// Bytes between the stream's position and its end; -1 with the status when the
// stream cannot tell.
int64_t BytesLeft(IStream* stream, INT4& status) {
  STATSTG stat = {};
  LARGE_INTEGER zero = {};
  ULARGE_INTEGER position = {};
  // A move of zero from the current place leaves the position alone and reports it.
  status = stream->Seek(zero, STREAM_SEEK_CUR, &position);
  if (SUCCEEDED(status)) status = stream->Stat(&stat, STATFLAG_NONAME);
  if (FAILED(status)) return -1;
  status = 0;
  // A position past the end counts as nothing left; the unsigned subtraction below would wrap.
  if (stat.cbSize.QuadPart < position.QuadPart) return 0;
  return static_cast<int64_t>(stat.cbSize.QuadPart - position.QuadPart);
}

}  // namespace

INT4 WriteRecord(IStream* stream, INT4 type, const Payload& payload) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  // Tested on the full size before it is narrowed: the largest payload is 4294967295 - 12 =
  // 4294967283 bytes, so the sum below fits 32 bits. Nothing has been written when this fails.
  if (payload.size() > kLongestRecord - kRecordHeadSize) return static_cast<INT4>(STG_E_MEDIUMFULL);
  const uint32_t length = static_cast<uint32_t>(payload.size()) + kRecordHeadSize;
  INT4 status = WriteRecordHead(stream, type, length, kRecordHeadSize);
  if (status == 0 && !payload.empty()) status = WriteBytes(stream, payload.data(), payload.size());
  return status;
}

INT4 ReadExactly(IStream* stream, void* buffer, size_t n) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  unsigned char* bytes = static_cast<unsigned char*>(buffer);
  constexpr size_t kPiece = size_t{1} << 30;
  while (n > 0) {
    const ULONG piece = static_cast<ULONG>(std::min(n, kPiece));
    ULONG got = 0;
    HRESULT status = stream->Read(bytes, piece, &got);
    if (FAILED(status)) return status;
    // At the end of a stream Read can succeed with fewer bytes than asked for; only the count
    // shows it.
    if (got != piece) return WORK_STATUS_DAMAGED;
    bytes += piece;
    n -= piece;
  }
  return 0;
}

INT4 ReadHeader(IStream* stream, RecordHeader& header) {
  unsigned char bytes[kHeaderWords * kInt4Size] = {};
  INT4 status = ReadExactly(stream, bytes, sizeof bytes);
  if (status != 0) return status;
  header.type = GetInt4(bytes);
  header.length = static_cast<uint32_t>(GetInt4(bytes + kInt4Size));
  header.headerLength = static_cast<uint32_t>(GetInt4(bytes + 2 * kInt4Size));
  // Has to come before PayloadLength, which subtracts 12 unsigned: a length of 8 would give
  // 4294967292.
  if (header.length < kRecordHeadSize) return WORK_STATUS_DAMAGED;
  // The position is now behind the header, so only the payload has to fit: a record of length 36
  // needs 24 more bytes. This also keeps a false length from making ReadPayload allocate more than
  // the stream holds.
  const int64_t left = BytesLeft(stream, status);
  if (status != 0) return status;
  return int64_t{header.PayloadLength()} <= left ? 0 : WORK_STATUS_DAMAGED;
}

INT4 ReadPayload(IStream* stream, uint32_t n, Payload& payload) {
  // All n bytes are allocated before the first is read, which is why n must have been checked
  // beforehand.
  payload.assign(n, 0);
  return payload.empty() ? 0 : ReadExactly(stream, payload.data(), payload.size());
}

INT4 SkipBytes(IStream* stream, uint32_t n) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  if (n == 0) return 0;
  LARGE_INTEGER move = {};
  // Relative to the current position. A seek past the end is no error for a stream, so callers
  // rely on ReadHeader's check of the length.
  move.QuadPart = n;
  return stream->Seek(move, STREAM_SEEK_CUR, nullptr);
}

bool PayloadReader::Take(void* out, size_t n) {
  // at_ never exceeds size_, so the subtraction cannot wrap, while at_ + n could. With 10 bytes
  // and at_ at 8, a word fails because 4 > 2. Zeroing out lets callers read a whole layout and
  // test ok() once at the end.
  if (!ok_ || n > size_ - at_) {
    ok_ = false;
    memset(out, 0, n);
    return false;
  }
  memcpy(out, data_ + at_, n);
  at_ += n;
  return true;
}

INT4 PayloadReader::Int4() {
  unsigned char bytes[kInt4Size];
  Take(bytes, sizeof bytes);  // zeros when it does not fit
  return GetInt4(bytes);
}

INT4 PayloadReader::Int2() {
  unsigned char bytes[2];
  Take(bytes, sizeof bytes);
  // The bytes are unsigned, so no sign is carried up: FF FF gives 65535, not -1.
  return static_cast<INT4>(bytes[0] | (bytes[1] << 8));
}

void PayloadReader::Skip(size_t n) {
  if (!ok_ || n > size_ - at_) {
    ok_ = false;
    return;
  }
  at_ += n;
}

std::string PayloadReader::PaddedText() {
  const uint32_t width = static_cast<uint32_t>(Int4());
  // The whole width is consumed however short the text is, so the next read starts behind the
  // padding. A width word of -1 arrives here as 4294967295 and is refused as more than is left.
  std::string text = Chars(width);
  // The text ends at its first null (memchr: GCC warns wrongly about find's bound here).
  if (const void* nul = std::memchr(text.data(), '\0', text.size()))
    text.resize(static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  return text;
}

double PayloadReader::Double() {
  unsigned char bytes[kDoubleSize];
  Take(bytes, sizeof bytes);  // zeros when it does not fit
  return GetDouble(bytes);
}

std::string PayloadReader::Chars(size_t n) {
  if (!ok_ || n > size_ - at_) {
    ok_ = false;
    return std::string();
  }
  std::string text(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += n;
  return text;
}

std::string PayloadReader::Text(INT4 maxLength) {
  const INT4 n = Int4();
  // Tested before the cast to size_t, which would turn a negative count into a huge one. A count
  // that could not be read comes back as 0, and Chars then returns an empty text because ok_ is
  // already false.
  if (n < 0 || n > maxLength) {
    ok_ = false;
    return std::string();
  }
  return Chars(static_cast<size_t>(n));
}

bool PayloadReader::Holds(int64_t count, int64_t size) const {
  if (!ok_ || count < 0 || size < 0) return false;
  const int64_t left = static_cast<int64_t>(size_ - at_);
  // Divides because count * size could overflow: 20 bytes left hold 20 / 8 = 2 doubles, so a count
  // of 3 is refused. Items of size 0 fit in any number. A refusal does not change ok_.
  return size == 0 || count <= left / size;
}

INT4 ReadWholeRecord(IStream* stream, INT4 type, Payload& payload) {
  RecordHeader header;
  INT4 status = ReadHeader(stream, header);
  if (status != 0) return status;
  // Only the header has been taken here, so after a wrong type the stream stands at the payload,
  // not at the next record.
  if (header.type != type) return WORK_STATUS_DAMAGED;
  return ReadPayload(stream, header.PayloadLength(), payload);
}

}  // namespace workrecord
