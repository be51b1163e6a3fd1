// The printer set-up file of the General page (see GeneralPrefs.h): the raw
// device-mode block, its fixed part followed by the driver's own bytes.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "files/ui/ProgramFolder.h"
#include "shell/GeneralPrefs.h"

namespace {

// The fixed part of the device-mode block the file holds, and where its own size and
// its driver-extra count stand in it (16-bit little-endian words).
constexpr size_t kFixedPart = 156;
constexpr size_t kSizeAt = 36;
constexpr size_t kDriverExtraAt = 38;
static_assert(sizeof(DEVMODEA) == kFixedPart, "the file holds the platform's ANSI device mode");
static_assert(offsetof(DEVMODEA, dmSize) == kSizeAt && offsetof(DEVMODEA, dmDriverExtra) == kDriverExtraAt);

size_t Word(const unsigned char* p) { return static_cast<size_t>(p[0]) | static_cast<size_t>(p[1]) << 8; }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string mPrintSetupPath() {
  char folder[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryA(folder, sizeof folder);
  std::string path(folder, n < sizeof folder ? n : 0);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + "qvx12spr.cfg";
}

UINT4 mWritePrintSetupFile(const char* path, MHANDLE deviceMode) {
  const HGLOBAL block = static_cast<HGLOBAL>(deviceMode);
  const auto* mode = block ? static_cast<const unsigned char*>(GlobalLock(block)) : nullptr;
  if (!mode) return 0;
  const size_t bytes = Word(mode + kSizeAt) + Word(mode + kDriverExtraAt);
  UINT4 error = 0;
  const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
  } else {
    DWORD written = 0;
    if (bytes > GlobalSize(block) || !WriteFile(file, mode, static_cast<DWORD>(bytes), &written, nullptr) ||
        written != bytes)
      error = bytes > GlobalSize(block) ? ERROR_INVALID_DATA : GetLastError();
    CloseHandle(file);
  }
  GlobalUnlock(block);
  return error;
}

MHANDLE mReadPrintSetupFile(const char* path) {
  if (!path || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) {
    mFileNotFoundBox(path, 1);
    return nullptr;
  }
  // Only a whole block goes to the print dialog: the file's size must be the
  // block's own size plus its driver's bytes, the fixed part the platform's.
  unsigned char fixed[kFixedPart];
  if (std::fread(fixed, 1, kFixedPart, file.get()) != kFixedPart) return nullptr;
  if (Word(fixed + kSizeAt) != kFixedPart) return nullptr;
  const size_t bytes = kFixedPart + Word(fixed + kDriverExtraAt);
  if (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) != static_cast<long>(bytes)) return nullptr;
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) return nullptr;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  void* p = block ? GlobalLock(block) : nullptr;
  const bool read = p && std::fread(p, 1, bytes, file.get()) == bytes;
  if (p) GlobalUnlock(block);
  if (!read) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  return block;
}

MHANDLE mLoadPrintSetup() { return mReadPrintSetupFile(mPrintSetupPath().c_str()); }
