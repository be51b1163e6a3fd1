// The data-transfer object: a store of (format, medium) pairs. SetData takes the
// medium (or a copy of it when the caller keeps ownership); GetData hands out a
// copy that the receiver releases, so the object's own media live as long as it.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "GraphDataObjectCount.h"
#include "qvxobj.h"

namespace {

HGLOBAL CopyGlobal(HGLOBAL from) {
  const SIZE_T size = GlobalSize(from);
  const void* source = size ? GlobalLock(from) : nullptr;
  if (!source) return nullptr;
  HGLOBAL to = GlobalAlloc(GMEM_MOVEABLE, size);
  void* target = to ? GlobalLock(to) : nullptr;
  if (target) {
    std::memcpy(target, source, size);
    GlobalUnlock(to);
  }
  GlobalUnlock(from);
  return target ? to : nullptr;
}

HGLOBAL CopyMetafilePict(HGLOBAL from) {
  HGLOBAL to = CopyGlobal(from);
  auto* pict = to ? static_cast<METAFILEPICT*>(GlobalLock(to)) : nullptr;
  if (!pict) return to;
  pict->hMF = pict->hMF ? CopyMetaFileA(pict->hMF, nullptr) : nullptr;
  const bool ok = pict->hMF != nullptr;
  GlobalUnlock(to);
  if (ok) return to;
  GlobalFree(to);
  return nullptr;
}

// Copies one stream whole in large pieces: the compound-file stream's own CopyTo
// goes a few bytes at a time, which makes a graph of many megabytes take seconds.
HRESULT CopyStream(IStream* from, IStream* to, ULARGE_INTEGER size) {
  HRESULT result = to->SetSize(size);
  if (FAILED(result)) return result;
  constexpr ULONG kPiece = 1 << 20;
  std::vector<uint8_t> piece(static_cast<size_t>(std::min<ULONGLONG>(size.QuadPart, kPiece)));
  for (ULONGLONG left = size.QuadPart; left > 0;) {
    const auto want = static_cast<ULONG>(std::min<ULONGLONG>(left, kPiece));
    ULONG read = 0, written = 0;
    result = from->Read(piece.data(), want, &read);
    if (FAILED(result)) return result;
    if (read != want) return STG_E_READFAULT;
    result = to->Write(piece.data(), read, &written);
    if (FAILED(result)) return result;
    if (written != read) return STG_E_WRITEFAULT;
    left -= read;
  }
  return S_OK;
}

// Copies every element of a storage, and its class, into another one.
HRESULT CopyStorageInto(IStorage* from, IStorage* to) {
  STATSTG self{};
  HRESULT result = from->Stat(&self, STATFLAG_NONAME);
  if (SUCCEEDED(result)) result = to->SetClass(self.clsid);
  IEnumSTATSTG* list = nullptr;
  if (SUCCEEDED(result)) result = from->EnumElements(0, nullptr, 0, &list);
  if (FAILED(result)) return result;
  STATSTG element{};
  while (SUCCEEDED(result) && list->Next(1, &element, nullptr) == S_OK) {
    constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
    constexpr DWORD kWrite = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (element.type == STGTY_STREAM) {
      IStream *source = nullptr, *target = nullptr;
      result = from->OpenStream(element.pwcsName, nullptr, kRead, 0, &source);
      if (SUCCEEDED(result)) result = to->CreateStream(element.pwcsName, kWrite, 0, 0, &target);
      if (SUCCEEDED(result)) result = CopyStream(source, target, element.cbSize);
      if (target) target->Release();
      if (source) source->Release();
    } else if (element.type == STGTY_STORAGE) {
      IStorage *source = nullptr, *target = nullptr;
      result = from->OpenStorage(element.pwcsName, nullptr, kRead, nullptr, 0, &source);
      if (SUCCEEDED(result)) result = to->CreateStorage(element.pwcsName, kWrite, 0, 0, &target);
      if (SUCCEEDED(result)) result = CopyStorageInto(source, target);
      if (target) target->Release();
      if (source) source->Release();
    }
    CoTaskMemFree(element.pwcsName);
  }
  list->Release();
  return result;
}

IStorage* CopyStorage(IStorage* from) {
  ILockBytes* bytes = nullptr;
  if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes))) return nullptr;
  IStorage* to = nullptr;
  const HRESULT made = StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &to);
  bytes->Release();
  if (FAILED(made)) return nullptr;
  if (SUCCEEDED(CopyStorageInto(from, to))) return to;
  to->Release();
  return nullptr;
}

// A copy of a medium that the receiver owns; false when the medium's kind is not
// one the object carries or the copy failed.
bool CopyMedium(const STGMEDIUM& from, STGMEDIUM& to) {
  to = {};
  to.tymed = from.tymed;
  switch (from.tymed) {
    case TYMED_HGLOBAL: to.hGlobal = CopyGlobal(from.hGlobal); return to.hGlobal != nullptr;
    case TYMED_MFPICT: to.hMetaFilePict = CopyMetafilePict(from.hMetaFilePict); return to.hMetaFilePict != nullptr;
    case TYMED_ENHMF: to.hEnhMetaFile = CopyEnhMetaFileA(from.hEnhMetaFile, nullptr); return to.hEnhMetaFile != nullptr;
    case TYMED_GDI:
      to.hBitmap = static_cast<HBITMAP>(CopyImage(from.hBitmap, IMAGE_BITMAP, 0, 0, 0));
      return to.hBitmap != nullptr;
    case TYMED_ISTORAGE: to.pstg = CopyStorage(from.pstg); return to.pstg != nullptr;
    default: return false;
  }
}

class GraphDataObject final : public IDataObject {
 public:
  GraphDataObject() { mGraphDataObjectLive(1); }
  ~GraphDataObject() {
    for (Entry& e : entries_) ReleaseStgMedium(&e.medium);
    mGraphDataObjectLive(-1);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDataObject) return E_NOINTERFACE;
    *out = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    const Entry* e = Find(*format);
    if (!e) return DV_E_FORMATETC;
    return CopyMedium(e->medium, *medium) ? S_OK : STG_E_MEDIUMFULL;
  }

  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    const Entry* e = Find(*format);
    if (!e) return DV_E_FORMATETC;
    // Only a storage can be written into a medium the caller supplies.
    if (e->medium.tymed != TYMED_ISTORAGE || medium->tymed != TYMED_ISTORAGE || !medium->pstg) return DV_E_TYMED;
    return CopyStorageInto(e->medium.pstg, medium->pstg);
  }

  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    return Find(*format) ? S_OK : DV_E_FORMATETC;
  }

  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }

  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
    if (!format || !medium || format->tymed != medium->tymed) return E_INVALIDARG;
    Entry entry{*format, {}};
    entry.format.ptd = nullptr;
    if (release) {
      entry.medium = *medium;
    } else if (!CopyMedium(*medium, entry.medium)) {
      return DV_E_TYMED;
    }
    // A second medium of the same format and aspect replaces the first.
    for (Entry& e : entries_) {
      if (e.format.cfFormat == entry.format.cfFormat && e.format.dwAspect == entry.format.dwAspect) {
        ReleaseStgMedium(&e.medium);
        e = entry;
        return S_OK;
      }
    }
    entries_.push_back(entry);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& e : entries_) formats.push_back(e.format);
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
  }

  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  struct Entry {
    FORMATETC format;
    STGMEDIUM medium;
  };

  const Entry* Find(const FORMATETC& format) const {
    for (const Entry& e : entries_)
      if (e.format.cfFormat == format.cfFormat && (e.format.tymed & format.tymed) &&
          e.format.dwAspect == format.dwAspect)
        return &e;
    return nullptr;
  }

  std::atomic<ULONG> refs_{1};
  std::vector<Entry> entries_;
};

}  // namespace

HRESULT mGraphDataObjectCreate(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  auto* made = new (std::nothrow) GraphDataObject;
  if (!made) return E_OUTOFMEMORY;
  const HRESULT result = made->QueryInterface(iid, object);
  made->Release();
  return result;
}
