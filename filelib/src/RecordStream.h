// The records of the spreadsheet formats: a 16-bit type, a 16-bit body length and
// the body. Each record is read whole into memory, so that its reader works on a
// bounded view of the body and the next record starts right after it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FileBytes.h"

namespace qvxfile {

class RecordStream {
 public:
  enum Result { kRecord, kEnd, kTruncated, kError };

  explicit RecordStream(FILE* file) : file_(file) {}
  // The next record; kEnd when no whole header is left, kTruncated when the file ends
  // inside the body, kError when the run-time library reports a read error.
  Result Next() {
    if (pending_) {
      pending_ = false;
      return kRecord;
    }
    unsigned char head[4];
    const size_t got = fread(head, 1, 4, file_);
    if (got != 4) return ferror(file_) ? kError : kEnd;
    type_ = static_cast<uint16_t>(head[0] | head[1] << 8);
    body_.resize(static_cast<size_t>(head[2] | head[3] << 8));
    if (!body_.empty() && fread(body_.data(), 1, body_.size(), file_) != body_.size())
      return ferror(file_) ? kError : kTruncated;
    return kRecord;
  }
  // The record just read comes again from the next call of Next.
  void PutBack() { pending_ = true; }
  uint16_t type() const { return type_; }
  size_t length() const { return body_.size(); }
  ByteView view() const { return ByteView(body_.data(), body_.size()); }
  // The position after the record just read, and a return to such a position.
  long long Tell() const { return _ftelli64(file_); }
  bool Seek(long long at) {
    pending_ = false;
    return _fseeki64(file_, at, SEEK_SET) == 0;
  }

 private:
  FILE* file_;
  uint16_t type_ = 0;
  std::vector<unsigned char> body_;
  bool pending_ = false;
};

}  // namespace qvxfile
