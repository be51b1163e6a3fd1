// An in-memory COM stream for the tests of the file records: made empty or holding
// given bytes, read back whole from its start, released at the end of its scope.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <vector>

namespace streamtest {

using Bytes = std::vector<unsigned char>;

class MemoryStream {
 public:
  MemoryStream() { EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream_), S_OK); }
  explicit MemoryStream(const Bytes& bytes) : MemoryStream() {
    ULONG written = 0;
    EXPECT_EQ(stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    Rewind();
  }
  ~MemoryStream() { stream_->Release(); }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  IStream* get() const { return stream_; }
  void Rewind() {
    LARGE_INTEGER zero = {};
    EXPECT_EQ(stream_->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
  }
  // Everything in the stream, from its start.
  Bytes All() {
    STATSTG stat = {};
    stream_->Stat(&stat, STATFLAG_NONAME);
    Bytes bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    Rewind();
    ULONG read = 0;
    stream_->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
  }

 private:
  IStream* stream_ = nullptr;
};

}  // namespace streamtest
