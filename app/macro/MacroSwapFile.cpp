// The macro swap file (see MacroSwapFile.h): the file itself through the
// platform's file calls; the record layout in the four block transfers.
#include "macro/MacroSwapFile.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/FileServices.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

namespace {

// Keeps one temporary file behind a module-wide handle and path, and moves blocks of integers or
// characters between memory and its fixed-size records. MSWOPEN has to succeed before a transfer
// can work. The four transfer functions turn their data into bytes and go through Put or Get,
// which check the start record and let Block cut the bytes into records. The caller's record
// number moves along with the transfer, so consecutive calls lay blocks one after another.
// mCloseSwapFile ends the cycle by closing and deleting the file.
HANDLE g_file = INVALID_HANDLE_VALUE;
std::string g_path;

void ErrorLine(const char* text) {
  mPutError(text);
  REPERR(msg::kSystemError, sev::kSevere);
}

void Assert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MRUTIL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Records count from 1, so record 1 starts at byte 0 and record 3 at byte 512.
bool Seek(INT4 record) {
  LARGE_INTEGER offset;
  offset.QuadPart = static_cast<LONGLONG>(record - 1) * kSwapRecordBytes;
  return SetFilePointerEx(g_file, offset, nullptr, FILE_BEGIN) != 0;
}

// Writes bytes (at most one record) as record `record`, padded to a whole record.
bool WriteRecord(INT4 record, const unsigned char* bytes, INT4 n) {
  // The zeroed buffer supplies the padding: the last 44 bytes of a 300-byte block are followed by
  // 212 zeros. n must not exceed kSwapRecordBytes, or the copy overruns the buffer.
  std::array<unsigned char, kSwapRecordBytes> buffer{};
  std::memcpy(buffer.data(), bytes, static_cast<size_t>(n));
  DWORD written = 0;
  return g_file != INVALID_HANDLE_VALUE && Seek(record) &&
         WriteFile(g_file, buffer.data(), kSwapRecordBytes, &written, nullptr) && written == kSwapRecordBytes;
}

bool ReadRecord(INT4 record, unsigned char* bytes, INT4 n) {
  std::array<unsigned char, kSwapRecordBytes> buffer{};
  DWORD read = 0;
  if (g_file == INVALID_HANDLE_VALUE || !Seek(record) ||
      !ReadFile(g_file, buffer.data(), kSwapRecordBytes, &read, nullptr) || read != kSwapRecordBytes)
    return false;
  // Copied only after a whole record has arrived, and only n bytes of it, so the padding never
  // reaches the caller's memory.
  std::memcpy(bytes, buffer.data(), static_cast<size_t>(n));
  return true;
}

// A block of n bytes from record on, a record at a time; record advances.
template <typename Transfer>
bool Block(INT4 n, INT4& record, Transfer transfer) {
  // With n = 300 and record = 7, this transfers 256 bytes at offset 0 to record 7 and 44 bytes at
  // offset 256 to record 8, and leaves record at 9. With n = 0 nothing moves and the result is
  // true.
  for (INT4 done = 0; done < n; done += kSwapRecordBytes) {
    // Tested for each record, since a block can start in range and run past the last one. On
    // failure record still names the record that could not be transferred.
    if (record > kSwapRecords || !transfer(record, done, std::min(kSwapRecordBytes, n - done))) return false;
    ++record;
  }
  return true;
}

bool Put(const unsigned char* bytes, INT4 n, INT4& record, const char* location) {
  if (record < 1 || record > kSwapRecords) {
    Assert(location);
    return false;
  }
  if (Block(n, record, [&](INT4 r, INT4 at, INT4 k) { return WriteRecord(r, bytes + at, k); })) return true;
  ErrorLine("Cannot write swap (Scratch) file.");
  return false;
}

bool Get(unsigned char* bytes, INT4 n, INT4& record, const char* location) {
  if (record < 1 || record > kSwapRecords) {
    Assert(location);
    return false;
  }
  if (Block(n, record, [&](INT4 r, INT4 at, INT4 k) { return ReadRecord(r, bytes + at, k); })) return true;
  ErrorLine("Cannot read swap (Scratch) file.");
  return false;
}

}  // namespace

bool MSWOPEN() {
  mCloseSwapFile();
  std::string name(MAX_PATH, ' ');
  DWORD disposition = OPEN_EXISTING;
  if (mFGetTempFileName(FSTRING{name.data(), MAX_PATH}) == 0) {
    // The name comes back padded with blanks; the position after the last non-blank is its length.
    g_path = name.substr(0, name.find_last_not_of(' ') + 1);  // made empty and unique by the system
  } else {
    g_path = "~QVX8888.TMP";
    disposition = CREATE_NEW;  // never a file that another program may be using
  }
  // Share mode 0 keeps others from opening the file while this handle is open.
  g_file = CreateFileA(g_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                       FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (g_file != INVALID_HANDLE_VALUE) return true;
  // Only the file made by the temporary name call is removed; when CREATE_NEW fails, the fixed
  // name may belong to another program.
  if (disposition == OPEN_EXISTING) DeleteFileA(g_path.c_str());
  g_path.clear();
  ErrorLine("Cannot open swap (Scratch) file.");
  return false;
}

bool MSWPUTI(const INT4* integers, INT4 n, INT4& record) {
  std::string bytes(static_cast<size_t>(std::max(n, 0)) * 4, '\0');
  for (INT4 i = 0; i < n; ++i) {
    const UINT4 v = static_cast<UINT4>(integers[i]);
    // Shifting fixes the byte order whatever the machine's own is: 258 becomes 2, 1, 0, 0.
    for (INT4 b = 0; b < 4; ++b) bytes[static_cast<size_t>(4 * i + b)] = static_cast<char>((v >> (8 * b)) & 0xFF);
  }
  return Put(reinterpret_cast<const unsigned char*>(bytes.data()), 4 * std::max(n, 0), record, "280600");
}

bool MSWGETI(INT4* integers, INT4 n, INT4& record) {
  std::string bytes(static_cast<size_t>(std::max(n, 0)) * 4, '\0');
  // Decoding waits for the whole block, so a failed read leaves integers unchanged. MSWGETC reads
  // straight into the caller's array and may have filled its front part.
  if (!Get(reinterpret_cast<unsigned char*>(bytes.data()), 4 * std::max(n, 0), record, "284300")) return false;
  for (INT4 i = 0; i < n; ++i) {
    UINT4 v = 0;
    // The step through unsigned char stops a byte of 128 or more from being sign-extended into the
    // higher bits.
    for (INT4 b = 0; b < 4; ++b) v |= static_cast<UINT4>(static_cast<unsigned char>(bytes[static_cast<size_t>(4 * i + b)])) << (8 * b);
    integers[i] = static_cast<INT4>(v);
  }
  return true;
}

bool MSWGETC(unsigned char* characters, INT4 n, INT4& record) {
  return Get(characters, std::max(n, 0), record, "287900");
}

bool MSWPUTC(const unsigned char* characters, INT4 n, INT4& record) {
  return Put(characters, std::max(n, 0), record, "291500");
}

void mCloseSwapFile() {
  if (g_file == INVALID_HANDLE_VALUE) return;
  CloseHandle(g_file);
  g_file = INVALID_HANDLE_VALUE;
  // Deleted after CloseHandle, because the file was opened without delete sharing and could not be
  // removed while the handle is open.
  DeleteFileA(g_path.c_str());
  g_path.clear();
}

bool mSwapFileOpen() { return g_file != INVALID_HANDLE_VALUE; }

// The pointer leads into g_path, so it must not be kept across an open or a close.
const char* mSwapFileName() { return g_path.c_str(); }
