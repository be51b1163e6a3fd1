// Records on a stream: header, exact reads and writes, payload builder and reader.
#include "worksheet/WorkRecordStream.h"

#include <windows.h>
#include <objbase.h>

#include <cstring>

#include "worksheet/WorkRecords.h"

namespace workrecord {

// The record header: type, total length and header length, one word each.
constexpr size_t kHeaderWords = 3;
static_assert(kHeaderWords * kInt4Size == WORK_RECORD_HEADER_LENGTH, "the record header is three words");

void PayloadWriter::Bytes(const void* data, size_t n) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  bytes_.insert(bytes_.end(), bytes, bytes + n);
}

void PayloadWriter::Text(const char* text) {
  const size_t n = text ? strlen(text) : 0;
  Int4(static_cast<INT4>(n));
  Bytes(text, n);
}

namespace {

// Writes all n bytes; a short write means the medium is full.
INT4 WriteExactly(IStream* stream, const void* data, size_t n) {
  ULONG written = 0;
  HRESULT status = stream->Write(data, static_cast<ULONG>(n), &written);
  if (FAILED(status)) return status;
  return written == n ? 0 : static_cast<INT4>(STG_E_MEDIUMFULL);
}

// Bytes between the stream's position and its end; -1 with the status when the
// stream cannot tell.
int64_t BytesLeft(IStream* stream, INT4& status) {
  STATSTG stat = {};
  LARGE_INTEGER zero = {};
  ULARGE_INTEGER position = {};
  status = stream->Seek(zero, STREAM_SEEK_CUR, &position);
  if (SUCCEEDED(status)) status = stream->Stat(&stat, STATFLAG_NONAME);
  if (FAILED(status)) return -1;
  status = 0;
  if (stat.cbSize.QuadPart < position.QuadPart) return 0;
  return static_cast<int64_t>(stat.cbSize.QuadPart - position.QuadPart);
}

}  // namespace

INT4 WriteRecord(IStream* stream, INT4 type, const Payload& payload) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  if (payload.size() > 0x7FFFFFFFu - WORK_RECORD_HEADER_LENGTH) return static_cast<INT4>(STG_E_MEDIUMFULL);
  unsigned char header[kHeaderWords * kInt4Size];
  PutInt4(header, type);
  PutInt4(header + kInt4Size, static_cast<INT4>(payload.size()) + WORK_RECORD_HEADER_LENGTH);
  PutInt4(header + 2 * kInt4Size, WORK_RECORD_HEADER_LENGTH);
  INT4 status = WriteExactly(stream, header, sizeof header);
  if (status == 0 && !payload.empty()) status = WriteExactly(stream, payload.data(), payload.size());
  return status;
}

INT4 ReadExactly(IStream* stream, void* buffer, size_t n) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  ULONG got = 0;
  HRESULT status = stream->Read(buffer, static_cast<ULONG>(n), &got);
  if (FAILED(status)) return status;
  return got == n ? 0 : WORK_STATUS_DAMAGED;
}

INT4 ReadHeader(IStream* stream, RecordHeader& header) {
  unsigned char bytes[kHeaderWords * kInt4Size] = {};
  INT4 status = ReadExactly(stream, bytes, sizeof bytes);
  if (status != 0) return status;
  header.type = GetInt4(bytes);
  header.length = GetInt4(bytes + kInt4Size);
  header.headerLength = GetInt4(bytes + 2 * kInt4Size);
  if (header.headerLength != WORK_RECORD_HEADER_LENGTH || header.length < WORK_RECORD_HEADER_LENGTH)
    return WORK_STATUS_DAMAGED;
  const int64_t left = BytesLeft(stream, status);
  if (status != 0) return status;
  return header.PayloadLength() <= left ? 0 : WORK_STATUS_DAMAGED;
}

INT4 ReadPayload(IStream* stream, INT4 n, Payload& payload) {
  payload.assign(static_cast<size_t>(n > 0 ? n : 0), 0);
  return payload.empty() ? 0 : ReadExactly(stream, payload.data(), payload.size());
}

INT4 SkipBytes(IStream* stream, INT4 n) {
  if (!stream) return WORK_STATUS_NOTHING_BOUND;
  if (n <= 0) return 0;
  LARGE_INTEGER move = {};
  move.QuadPart = n;
  return stream->Seek(move, STREAM_SEEK_CUR, nullptr);
}

bool PayloadReader::Take(void* out, size_t n) {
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
  if (n < 0 || n > maxLength) {
    ok_ = false;
    return std::string();
  }
  return Chars(static_cast<size_t>(n));
}

bool PayloadReader::Holds(int64_t count, int64_t size) const {
  if (!ok_ || count < 0 || size < 0) return false;
  const int64_t left = static_cast<int64_t>(size_ - at_);
  return size == 0 || count <= left / size;
}

}  // namespace workrecord
