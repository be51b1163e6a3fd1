// The optimizer's two storage operations on an OLE compound-file storage: the class
// identifier, the user type "Quorvex MROpt Plot" without a clipboard format, and
// the stream "MROptPlot" holding the stored form (MROptStorage.h).
#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/WindowSideState.h"
#include "doe/optimize/MROptStorage.h"
#include "doe/optimize/OptiPlot.h"
#include "qvxbase.h"
#include "qvxlateload.h"

namespace {
// The class identifier of the plot storage; nothing reads it back.
constexpr CLSID kOptiPlotClass = {0x6d2c31a4, 0x58e1, 0x4c0b, {0x9a, 0x37, 0x1f, 0x52, 0xd4, 0x80, 0x6e, 0x21}};
constexpr UINT4 kWaitCursor = 32514;
// A stored plot is a few kilobytes; anything far larger is not one.
constexpr ULONGLONG kMostStreamBytes = 64ull << 20;

// The wait cursor for the whole operation.
class WaitCursor {
 public:
  WaitCursor() : stack_(mGetCursorStack()) {
    if (stack_) mCursorPush(stack_, kWaitCursor);
  }
  ~WaitCursor() {
    if (stack_) mCursorPop(stack_);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  MHANDLE stack_;
};

INT4 Status(HRESULT hr) { return static_cast<INT4>(hr); }

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }
}  // namespace

INT4 MROptimizer::mMROptWriteStorage(IStorage* storage) {
  if (!storage) return Status(E_POINTER);
  WaitCursor wait;
  HRESULT hr = qvxlate::WriteClassStg(storage, kOptiPlotClass);
  if (FAILED(hr)) return Status(hr);
  std::wstring userType = Wide(kMROptUserType);
  hr = qvxlate::WriteFmtUserTypeStg(storage, 0, userType.data());
  if (FAILED(hr)) return Status(hr);
  const std::wstring name = Wide(kMROptStreamName);
  IStream* stream = nullptr;
  hr = storage->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  if (FAILED(hr)) hr = storage->OpenStream(name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(hr)) return Status(hr);
  if (pPlot) pPlotX = pPlot->m_pdLinePos;
  const std::vector<std::uint8_t> bytes = mMROptEncode(*this);
  ULONG written = 0;
  hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  if (SUCCEEDED(hr) && written != bytes.size()) hr = STG_E_WRITEFAULT;
  stream->Release();
  return FAILED(hr) ? Status(hr) : 0;
}

INT4 MROptimizer::mMROptReadStorage(IStorage* storage) {
  if (!storage) return Status(E_POINTER);
  WaitCursor wait;
  const std::wstring name = Wide(kMROptStreamName);
  IStream* stream = nullptr;
  HRESULT hr = storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(hr)) return Status(hr);
  STATSTG stat{};
  hr = stream->Stat(&stat, STATFLAG_NONAME);
  INT4 status = FAILED(hr) ? Status(hr) : 0;
  if (status == 0 && stat.cbSize.QuadPart > kMostStreamBytes) status = 1;
  std::vector<std::uint8_t> bytes;
  if (status == 0) {
    bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    hr = bytes.empty() ? S_OK : stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    if (FAILED(hr))
      status = Status(hr);
    else if (read != bytes.size())
      status = 1;
  }
  stream->Release();
  return status == 0 ? mMROptDecode(bytes, *this) : status;
}
