// Named in-memory byte streams for block compression: status records, the
// buffered stream and the memory block below it.
#include "alstream.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qvxbase {

namespace {
constexpr size_t kGrowStep = 16384;    // smallest growth step of an owned block
constexpr size_t kInitialBlock = 16384;  // block taken when an output stream is created
}  // namespace

// ----------------------------------------------------------------------- ALStatus

INT4 ALStatus::Set(INT4 code, const char* format, ...) {
  if (code_ < 0) return code_;
  code_ = code;
  va_list args;
  va_start(args, format);
  vsnprintf(detail_, sizeof detail_, format, args);
  va_end(args);
  return code_;
}

// ---------------------------------------------------------------------- ALStorage

ALStorage::ALStorage(const char* name) {
  const char* text = name ? name : "";
  size_t length = strlen(text);
  name_ = static_cast<char*>(malloc(length + 1));
  if (!name_) {
    status.Set(AL_CANT_ALLOCATE_BUFFER, "Allocation of buffer failed in ALStorage constructor");
    return;
  }
  memcpy(name_, text, length + 1);
}

ALStorage::~ALStorage() {
  free(buffer_);
  free(name_);
}

bool ALStorage::TakeTransferBuffer() {
  if (!buffer_) buffer_ = static_cast<uint8_t*>(malloc(kALTransferSize));
  if (!buffer_) {
    status.Set(AL_CANT_ALLOCATE_BUFFER, "Allocation of buffer failed in Open()");
    return false;
  }
  bufferPosition_ = 0;
  valid_ = readOffset_ = writeOffset_ = 0;
  return true;
}

INT4 ALStorage::Open() {
  if (status.failed()) return status.code();
  if (!TakeTransferBuffer()) return status.code();
  if (OpenStorage() < 0) return status.code();
  mode_ = Mode::kReading;
  return 0;
}

INT4 ALStorage::Create() {
  if (status.failed()) return status.code();
  if (!TakeTransferBuffer()) return status.code();
  if (CreateStorage() < 0) return status.code();
  size_ = 0;
  mode_ = Mode::kWriting;
  return 0;
}

INT4 ALStorage::Close() {
  if (mode_ == Mode::kWriting && !status.failed()) FlushTransferBuffer();
  free(buffer_);
  buffer_ = nullptr;
  valid_ = readOffset_ = writeOffset_ = 0;
  if (mode_ != Mode::kClosed) CloseStorage();
  mode_ = Mode::kClosed;
  return status.code();
}

// Moves the transfer buffer on to the next bytes of the block. False at the end
// of the data or after an error.
bool ALStorage::LoadTransferBuffer() {
  if (mode_ != Mode::kReading || status.failed()) return false;
  bufferPosition_ += valid_;
  valid_ = readOffset_ = 0;
  size_t count = size_ > bufferPosition_ ? size_ - bufferPosition_ : 0;
  if (count > kALTransferSize) count = kALTransferSize;
  if (count == 0) return false;
  LoadStorage(buffer_, bufferPosition_, count);
  valid_ = count;
  YieldToMessagesWhenDue(lastYield_);
  return true;
}

// Copies what the writer left in the transfer buffer to the block (also when it is
// empty, at close), then yields when it is due.
bool ALStorage::FlushTransferBuffer() {
  if (mode_ != Mode::kWriting || status.failed()) return false;
  size_t count = writeOffset_;
  if (count > 0) {
    if (!StoreStorage(buffer_, bufferPosition_, count)) return false;
    bufferPosition_ += count;
    if (bufferPosition_ > size_) size_ = bufferPosition_;
  }
  writeOffset_ = 0;
  YieldToMessagesWhenDue(lastYield_);
  return true;
}

int ALStorage::LoadAndReadChar() {
  if (!LoadTransferBuffer()) return AL_END_OF_FILE;
  return buffer_[readOffset_++];
}

int ALStorage::FlushAndWriteChar(int c) {
  if (!buffer_ || !FlushTransferBuffer()) return AL_END_OF_FILE;
  buffer_[writeOffset_++] = static_cast<uint8_t>(c);
  return c & 0xFF;
}

size_t ALStorage::ReadBuffer(uint8_t* dest, size_t count) {
  size_t done = 0;
  while (done < count) {
    if (readOffset_ == valid_ && !LoadTransferBuffer()) break;
    size_t run = valid_ - readOffset_;
    if (run > count - done) run = count - done;
    memcpy(dest + done, buffer_ + readOffset_, run);
    readOffset_ += run;
    done += run;
  }
  return done;
}

size_t ALStorage::WriteBuffer(const uint8_t* src, size_t count) {
  size_t done = 0;
  while (done < count) {
    if (!buffer_ || status.failed()) break;
    if (writeOffset_ == kALTransferSize && !FlushTransferBuffer()) break;
    size_t run = kALTransferSize - writeOffset_;
    if (run > count - done) run = count - done;
    memcpy(buffer_ + writeOffset_, src + done, run);
    writeOffset_ += run;
    done += run;
  }
  return done;
}

// ------------------------------------------------------------------- ALMemoryBase

ALMemoryBase::ALMemoryBase(const char* name, void* block, size_t length)
    : ALStorage(name),
      block_(static_cast<uint8_t*>(block)),
      capacity_(block ? length : 0),
      owned_(false) {}

ALMemoryBase::~ALMemoryBase() = default;

void ALMemoryBase::DiscardBlock() {
  if (owned_ && block_) FreeBlock(block_);
  if (owned_) {
    block_ = nullptr;
    capacity_ = 0;
    owned_ = false;
  }
}

void* ALMemoryBase::ReleaseBlock(size_t* length) {
  if (length) *length = size_;
  void* block = block_;
  owned_ = false;
  return block;
}

INT4 ALMemoryBase::OpenStorage() {
  if (!block_) {
    return status.Set(AL_NO_BUFFER, "Attempt to open ALMemory %s with no buffer allocated", name());
  }
  size_ = capacity_;
  return 0;
}

INT4 ALMemoryBase::CreateStorage() {
  if (block_) return 0;
  block_ = AllocateBlock(kInitialBlock);
  if (!block_) {
    return status.Set(AL_CANT_ALLOCATE_MEMORY,
                      "Allocation failure when attempting to create a buffer of %lld bytes for "
                      "ALMemory %s in _Create()",
                      static_cast<long long>(kInitialBlock), name());
  }
  capacity_ = kInitialBlock;
  owned_ = true;
  return 0;
}

void ALMemoryBase::LoadStorage(uint8_t* dest, size_t position, size_t count) {
  memcpy(dest, block_ + position, count);
}

bool ALMemoryBase::StoreStorage(const uint8_t* src, size_t position, size_t count) {
  size_t needed = position + count;
  if (needed > capacity_) {
    if (!owned_) {
      status.Set(AL_CANT_ALLOCATE_MEMORY,
                 "Attempt to write past the end of a user owned buffer for ALMemory %s", name());
      return false;
    }
    // Grows by at least 16384 bytes and by half the capacity, so that writing n
    // bytes copies O(n) bytes in all; the block is trimmed to its size at close.
    size_t step = capacity_ / 2 > kGrowStep ? capacity_ / 2 : kGrowStep;
    size_t grown = capacity_ + step >= needed ? capacity_ + step : needed;
    uint8_t* block = ResizeBlock(block_, grown);
    if (!block) {
      status.Set(AL_CANT_ALLOCATE_MEMORY,
                 "Allocation failure when attempting to allocate a buffer of %lld bytes for "
                 "ALMemory %s",
                 static_cast<long long>(grown), name());
      return false;
    }
    block_ = block;
    capacity_ = grown;
  }
  memcpy(block_ + position, src, count);
  return true;
}

// An owned block is trimmed to exactly the data, or released when there are none.
void ALMemoryBase::CloseStorage() {
  if (!owned_ || !block_ || capacity_ == size_) return;
  if (size_ == 0) {
    FreeBlock(block_);
    block_ = nullptr;
    capacity_ = 0;
    return;
  }
  // A failed shrink keeps the larger block, which still holds the data.
  if (uint8_t* block = ResizeBlock(block_, size_)) block_ = block;
  capacity_ = size_;
}

// ----------------------------------------------------------------------- ALMemory

ALMemory::~ALMemory() { DiscardBlock(); }

uint8_t* ALMemory::AllocateBlock(size_t size) { return static_cast<uint8_t*>(malloc(size)); }

uint8_t* ALMemory::ResizeBlock(uint8_t* block, size_t size) {
  return static_cast<uint8_t*>(realloc(block, size));
}

void ALMemory::FreeBlock(uint8_t* block) { free(block); }

}  // namespace qvxbase
