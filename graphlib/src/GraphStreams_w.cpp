// A whole graph outside its window: the native block, the graph stream of a
// project or an embedded object, its storage, and the graph on the clipboard.
// The byte layouts are in GraphBlockFormat.h; every read checks its sizes against
// the bytes there are before it takes anything.
#include <windows.h>
#include <objidl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "GraphBlockFormat.h"
#include "GraphFiles.h"
#include "GraphLibraryState.h"
#include "GraphRender.h"
#include "GraphStreams.h"
#include "GraphWindowTable.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {

constexpr char kNativeFormatName[] = "Quorvex Graph Object";
constexpr char kEditorFormatName[] = "Quorvex Graphics Editor";
constexpr wchar_t kContents[] = L"CONTENTS";

// A temporary file that is deleted when it goes out of scope.
struct TempFile {
  char name[MAX_PATH] = {};
  TempFile() {
    char folder[MAX_PATH] = {};
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "qvx", 0, name)) name[0] = 0;
  }
  ~TempFile() {
    if (name[0]) DeleteFileA(name);
  }
  bool ok() const { return name[0] != 0; }
};

// The native block of a graph file: its header, then the file read in one go
// straight behind it (a plot of many points makes a file of many megabytes).
// Empty when the file cannot be read whole, is empty, or does not fit the
// block's 32-bit length.
std::vector<uint8_t> ReadNativeBlock(const char* name, const std::string& title) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::vector<uint8_t> block;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= UINT32_MAX - kNativeHeaderSize) {
    const auto length = static_cast<uint32_t>(size.QuadPart);
    block.resize(kNativeHeaderSize + static_cast<size_t>(length));
    mGraphPutNativeHeader(block.data(), title, length);
    DWORD read = 0;
    if (!ReadFile(file, block.data() + kNativeHeaderSize, length, &read, nullptr) || read != length) block.clear();
  }
  CloseHandle(file);
  return block;
}

bool WriteWholeFile(const char* name, std::span<const uint8_t> bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::string Caption(MHWND window) {
  char text[kTitleBytes] = {};
  GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
  return text;
}

// The native block of the window's graph, empty when the graph file could not be
// written or read back.
std::vector<uint8_t> NativeBytes(MHWND window) {
  TempFile file;
  if (!file.ok() || !mGraphWriteGraphFile(window, file.name)) return {};
  return ReadNativeBlock(file.name, Caption(window));
}


std::vector<uint8_t> GlobalBytes(MHANDLE handle) {
  HGLOBAL block = static_cast<HGLOBAL>(handle);
  const SIZE_T size = block ? GlobalSize(block) : 0;
  const void* data = size ? GlobalLock(block) : nullptr;
  if (!data) return {};
  std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  GlobalUnlock(block);
  return bytes;
}

bool WriteAll(IStream* stream, const void* data, size_t size) {
  ULONG written = 0;
  return SUCCEEDED(stream->Write(data, static_cast<ULONG>(size), &written)) && written == size;
}

bool ReadAll(IStream* stream, void* data, size_t size) {
  ULONG read = 0;
  return SUCCEEDED(stream->Read(data, static_cast<ULONG>(size), &read)) && read == size;
}

// The bytes from the stream's position to its end.
uint64_t BytesLeft(IStream* stream) {
  STATSTG stat{};
  LARGE_INTEGER none{};
  ULARGE_INTEGER at{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream->Seek(none, STREAM_SEEK_CUR, &at))) return 0;
  return stat.cbSize.QuadPart > at.QuadPart ? stat.cbSize.QuadPart - at.QuadPart : 0;
}

// The native block kept in a stream, checked; empty when damaged.
std::vector<uint8_t> ReadNative(IStream* stream) {
  uint8_t marker[4];
  if (!ReadAll(stream, marker, sizeof marker)) return {};
  const uint32_t first = marker[0] | marker[1] << 8 | marker[2] << 16 | static_cast<uint32_t>(marker[3]) << 24;
  std::vector<uint8_t> block;
  if (first != 0) {
    // The older form: the word is the length of the native block that follows.
    if (first > BytesLeft(stream)) return {};
    block.resize(first);
    if (!ReadAll(stream, block.data(), block.size())) return {};
  } else {
    uint8_t header[kStreamHeaderSize];
    if (!ReadAll(stream, header, sizeof header)) return {};
    const auto h = mGraphParseStreamHeader(header, BytesLeft(stream));
    if (!h) return {};
    block.resize(h->blockLength);
    if (!ReadAll(stream, block.data(), block.size())) return {};
    if (h->level != 0) {
      void* expanded = nullptr;
      size_t length = 0;
      if (mUncompress(block.data(), block.size(), &expanded, &length, h->level) != 1) return {};
      block.assign(static_cast<uint8_t*>(expanded), static_cast<uint8_t*>(expanded) + length);
      mvtDeAlloc(expanded);
    }
  }
  if (!mGraphParseNativeBlock(block)) return {};
  return block;
}

}  // namespace

UINT4 mGraphNativeClipFormat() {
  static const UINT format = RegisterClipboardFormatA(kNativeFormatName);
  return format;
}

void mGERegisterClipboardFormats() {
  if (!mGetGEClipboardFmtID()) mAssert("uGEClipboardFormat", "GraphStreams", __LINE__, MFALSE, 0);
  if (!mGraphNativeClipFormat()) mAssert("uGENativeClipFmt", "GraphStreams", __LINE__, MFALSE, 0);
}

UINT4 mGetGEClipboardFmtID(void) {
  static const UINT format = RegisterClipboardFormatA(kEditorFormatName);
  return format;
}

MHANDLE mGraphGlobalCopy(std::span<const uint8_t> bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// ------------------------------------------------------------------ exports
const char* mGraphGetClipFmtUserName(void) { return kNativeFormatName; }

MHANDLE mGraphWriteNativeClipFormat(MHWND window) {
  if (!mGraphEntryOf(window)) return nullptr;
  const std::vector<uint8_t> block = NativeBytes(window);
  return block.empty() ? nullptr : mGraphGlobalCopy(block);
}

MHWND mGraphCreateFromClipFmt(MHANDLE native) {
  const std::vector<uint8_t> bytes = GlobalBytes(native);
  const auto block = mGraphParseNativeBlock(bytes);
  if (!block) return nullptr;
  INT4 started = 0;
  HM_INITIALIZE_HOOPS(&started);
  TempFile file;
  if (!file.ok() || !WriteWholeFile(file.name, block->graphFile)) return nullptr;
  // The window is captioned with the block's title from the start: the temporary
  // file's name is never its caption, not even while it is built.
  return mGraphOpenFile(file.name, false, block->title.c_str());
}

INT4 mGraphWriteBlockToStream(IStream* stream, std::span<const uint8_t> block, const std::string& title, INT4 level) {
  if (!stream || block.empty()) return 0;
  const uint8_t* data = block.data();
  size_t size = block.size();
  void* compressed = nullptr;
  const int32_t stored = static_cast<int16_t>(level);
  int32_t written = stored;
  if (stored != 0) {
    size_t length = 0;
    // A failed compression stores the block as it is.
    if (mCompress(block.data(), block.size(), &compressed, &length, stored) == 1) {
      data = static_cast<const uint8_t*>(compressed);
      size = length;
    } else {
      written = 0;
    }
  }
  const std::vector<uint8_t> header = mGraphBuildStreamHeader(title, written, static_cast<uint32_t>(size));
  const bool ok = WriteAll(stream, header.data(), header.size()) && WriteAll(stream, data, size);
  if (compressed) mvtDeAlloc(compressed);
  return ok ? 1 : 0;
}

INT4 mGraphWriteBlockToStorage(IStorage* storage, std::span<const uint8_t> block, const std::string& title,
                               INT4 level) {
  if (!storage) return 0;
  IStream* stream = nullptr;
  if (FAILED(storage->CreateStream(kContents, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &stream)))
    return 0;
  const INT4 ok = mGraphWriteBlockToStream(stream, block, title, level);
  stream->Release();
  return ok;
}

std::vector<uint8_t> mGraphNativeBytes(MHWND window) { return mGraphEntryOf(window) ? NativeBytes(window) : std::vector<uint8_t>{}; }

INT4 mGraphWriteToStream(IStream* stream, MHWND window, INT4 level) {
  if (!stream || !mGraphEntryOf(window)) return 0;
  return mGraphWriteBlockToStream(stream, NativeBytes(window), Caption(window), level);
}

INT4 mGraphReadFromStream(IStream* stream, MHANDLE* native) {
  if (native) *native = nullptr;
  if (!stream || !native) return 0;
  const std::vector<uint8_t> block = ReadNative(stream);
  if (block.empty()) return 0;
  *native = mGraphGlobalCopy(block);
  return *native ? 1 : 0;
}

INT4 mGraphWriteToStorage(IStorage* storage, MHWND window, INT4 level) {
  if (!storage || !mGraphEntryOf(window)) return 0;
  return mGraphWriteBlockToStorage(storage, NativeBytes(window), Caption(window), level);
}

INT4 mGraphReadFromStorage(IStorage* storage, MHANDLE* native) {
  if (native) *native = nullptr;
  if (!storage) return 0;
  IStream* stream = nullptr;
  if (FAILED(storage->OpenStream(kContents, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &stream))) return 0;
  const INT4 ok = mGraphReadFromStream(stream, native);
  stream->Release();
  return ok;
}

INT4 mGraphQueryRenderAs(UINT4 format) {
  if (format == CF_BITMAP) return 1;
  if (format != CF_METAFILEPICT && format != CF_ENHMETAFILE) return 0;
  mDLOpenSegment("?Current");
  const INT2 bitmapOnly = mShowUserInteger("UseBitmap");
  mDLCloseSegment();
  return bitmapOnly == 1 ? 0 : 1;
}

INT4 mGraphSetAdviseSink(MHWND window, void* sink) {
  if (!IsWindow(static_cast<HWND>(window))) return 0;
  SetWindowLongPtrA(static_cast<HWND>(window), 0, reinterpret_cast<LONG_PTR>(sink));
  return 1;
}
