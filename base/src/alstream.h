// Named in-memory byte streams used by block compression and expansion, and the
// status record that streams and engines share.
//
// A stream moves data between its memory block and the reader or writer through a
// 4096-byte transfer buffer; the first transfer of a stream, and later ones once
// kYieldInterval milliseconds have passed since its last yield, are followed by the
// yield step, which lets the user interface handle its pending window messages. An
// empty look at the message queue costs far more than a transfer, so yielding after
// every transfer would spend most of a large compression there.
#pragma once
#include <cstddef>
#include <cstdint>

#include "baseint.h"

namespace qvxbase {

// Takes every message waiting in the calling thread's queue, translates keyboard
// messages and dispatches each to its window procedure, until the queue is empty.
void YieldToMessages();
// The yield step when it is due: on the first call for a stream (lastYield 0) and
// when kYieldInterval milliseconds have passed since lastYield, which it updates.
constexpr uint64_t kYieldInterval = 20;
void YieldToMessagesWhenDue(uint64_t& lastYield);

// The first error met by a stream or engine: a negative code (0 = no error) and a
// detail text of at most 128 characters.
class ALStatus {
 public:
  INT4 code() const { return code_; }
  const char* detail() const { return detail_; }
  bool failed() const { return code_ < 0; }
  // Records the error unless one is held already; returns the code held afterwards.
  INT4 Set(INT4 code, const char* format, ...) __attribute__((format(printf, 3, 4)));

 private:
  INT4 code_ = 0;
  char detail_[129] = {};
};

// Returned by ReadChar at the end of the data (and by both char calls after an error).
constexpr int AL_END_OF_FILE = -1;
constexpr size_t kALTransferSize = 4096;

// A named byte stream with a transfer buffer. The storage below it (a memory block
// here) supplies the bytes and takes them back one transfer at a time.
class ALStorage {
 public:
  explicit ALStorage(const char* name);
  virtual ~ALStorage();
  ALStorage(const ALStorage&) = delete;
  ALStorage& operator=(const ALStorage&) = delete;

  const char* name() const { return name_ ? name_ : ""; }
  ALStatus status;

  INT4 Open();    // for reading from the start
  INT4 Create();  // for writing from the start
  INT4 Close();   // writes what is pending and releases the transfer buffer

  int ReadChar() {
    if (readOffset_ < valid_) return buffer_[readOffset_++];
    return LoadAndReadChar();
  }
  size_t ReadBuffer(uint8_t* dest, size_t count);
  int WriteChar(int c) {
    if (buffer_ && writeOffset_ < kALTransferSize && !status.failed()) {
      buffer_[writeOffset_++] = static_cast<uint8_t>(c);
      return c & 0xFF;
    }
    return FlushAndWriteChar(c);
  }
  size_t WriteBuffer(const uint8_t* src, size_t count);

  // Number of bytes in the stream.
  size_t size() const { return size_; }

 protected:
  // Storage operations. The stream's status takes their errors.
  virtual INT4 OpenStorage() = 0;    // reading: the size becomes the storage's
  virtual INT4 CreateStorage() = 0;  // writing: makes sure there is a block
  // Copies count bytes at stream position `position` into dest.
  virtual void LoadStorage(uint8_t* dest, size_t position, size_t count) = 0;
  // Copies count bytes to stream position `position`, growing the storage as needed.
  virtual bool StoreStorage(const uint8_t* src, size_t position, size_t count) = 0;
  virtual void CloseStorage() = 0;

  size_t size_ = 0;

 private:
  enum class Mode { kClosed, kReading, kWriting };
  bool TakeTransferBuffer();
  bool LoadTransferBuffer();
  bool FlushTransferBuffer();
  int LoadAndReadChar();
  int FlushAndWriteChar(int c);

  char* name_ = nullptr;
  uint8_t* buffer_ = nullptr;
  Mode mode_ = Mode::kClosed;
  size_t bufferPosition_ = 0;  // stream position of the transfer buffer's first byte
  size_t valid_ = 0;           // bytes of the transfer buffer that can be read
  size_t readOffset_ = 0;
  size_t writeOffset_ = 0;
  uint64_t lastYield_ = 0;     // clock of the stream's last yield, 0 before its first
};

// A stream over one block of memory. Built over a caller's block it owns nothing
// and cannot grow; built without a block it takes one when created for writing and
// owns it.
class ALMemoryBase : public ALStorage {
 public:
  ALMemoryBase(const char* name, void* block, size_t length);
  ~ALMemoryBase() override;

  // Hands the block over: the stream no longer owns it. The size is stored in *length.
  void* ReleaseBlock(size_t* length);
  const uint8_t* block() const { return block_; }
  size_t capacity() const { return capacity_; }

 protected:
  INT4 OpenStorage() override;
  INT4 CreateStorage() override;
  void LoadStorage(uint8_t* dest, size_t position, size_t count) override;
  bool StoreStorage(const uint8_t* src, size_t position, size_t count) override;
  void CloseStorage() override;

  // The heap the owned block comes from.
  virtual uint8_t* AllocateBlock(size_t size) = 0;
  virtual uint8_t* ResizeBlock(uint8_t* block, size_t size) = 0;  // null: failed, block kept
  virtual void FreeBlock(uint8_t* block) = 0;
  // Frees an owned block. The most derived class calls it from its destructor,
  // while the heap functions above are still its own.
  void DiscardBlock();

 private:
  uint8_t* block_;
  size_t capacity_;
  bool owned_;
};

// Memory stream on the language heap (malloc): the blocks it hands out are released
// with free, which is what mvtDeAlloc does.
class ALMemory final : public ALMemoryBase {
 public:
  // An output stream: no block until it is created for writing.
  explicit ALMemory(const char* name) : ALMemoryBase(name, nullptr, 0) {}
  // A stream over the caller's block. The engines only ever read such a stream,
  // so a caller's constant input may be passed here.
  ALMemory(const char* name, const void* block, size_t length)
      : ALMemoryBase(name, const_cast<void*>(block), length) {}
  ~ALMemory() override;

 protected:
  uint8_t* AllocateBlock(size_t size) override;
  uint8_t* ResizeBlock(uint8_t* block, size_t size) override;
  void FreeBlock(uint8_t* block) override;
};

}  // namespace qvxbase
