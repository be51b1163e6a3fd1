// The data-transfer object: it keeps every rendering handed to SetData, in order,
// and hands each out again with itself as the release object, so the renderings
// live as long as the object. It can be aggregated.
#include <windows.h>
#include <objidl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "GraphDataObjectCount.h"
#include "qvxobj.h"

namespace {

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

// One rendering: its format description, the medium (kind and handle) and the
// release object that came with it. The release object handed out is always the
// data object itself. Kept in an owned list: a list box's item holds 8 bytes on
// 64-bit Windows and could not carry the record's address in the 4 bytes read.
struct Rendering {
  FORMATETC format;
  STGMEDIUM medium;
  IUnknown* releaseGiven;
};

class QvxObjDataObject;

// The object's IDataObject; its IUnknown goes to the controlling object.
class QvxObjDataCache final : public IDataObject {
 public:
  QvxObjDataCache(QvxObjDataObject* object, IUnknown* controlling) : m_pObj(object), m_pControl(controlling) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return m_pControl->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    ++m_cRef;
    return m_pControl->AddRef();
  }
  ULONG STDMETHODCALLTYPE Release() override {
    --m_cRef;
    return m_pControl->Release();
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return DATA_S_SAMEFORMATETC; }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_FAIL; }

 private:
  ULONG m_cRef = 0;
  QvxObjDataObject* m_pObj;
  IUnknown* m_pControl;
};

// The object proper, with its own (non-delegating) IUnknown.
class QvxObjDataObject final : public IUnknown {
 public:
  explicit QvxObjDataObject(IUnknown* outer) : m_pOuter(outer) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown)
      *out = static_cast<IUnknown*>(this);
    else if (iid == IID_IDataObject && m_pCache)
      *out = static_cast<IDataObject*>(m_pCache);
    else
      return E_NOINTERFACE;
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_cRef; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_cRef;
    if (left) return left;
    if (m_bCounted) --mQvxObjCounts().g_cObjects;  // the destruction callback
    delete m_pCache;
    DropAll();
    delete this;
    return 0;
  }
  bool Init() {
    m_pCache = new (std::nothrow) QvxObjDataCache(this, m_pOuter ? m_pOuter : static_cast<IUnknown*>(this));
    return m_pCache != nullptr;
  }
  void Count() {
    m_bCounted = true;
    ++mQvxObjCounts().g_cObjects;
  }
  // Every rendering given back its release object, its medium released.
  void DropAll() {
    for (Rendering& r : m_renderings) {
      r.medium.pUnkForRelease = r.releaseGiven;
      ReleaseStgMedium(&r.medium);
    }
    m_renderings.clear();
  }
  IUnknown* Controlling() { return m_pOuter ? m_pOuter : static_cast<IUnknown*>(this); }

  std::vector<Rendering> m_renderings;

 private:
  ULONG m_cRef = 0;
  IUnknown* m_pOuter;
  QvxObjDataCache* m_pCache = nullptr;
  bool m_bCounted = false;
};

// The snapshot enumerator over the renderings' formats.
class QvxObjFormatEnum final : public IEnumFORMATETC {
 public:
  QvxObjFormatEnum(IUnknown* owner, FORMATETC* snapshot, ULONG count, ULONG position)
      : m_pOwner(owner), m_pFormats(snapshot), m_nCount(count), m_nPos(position) {}
  // A new enumerator with its own copy of the formats and a reference; null when
  // memory is short.
  static QvxObjFormatEnum* Make(IUnknown* owner, const FORMATETC* formats, ULONG count, ULONG position) {
    FORMATETC* copy = nullptr;
    if (count) {
      copy = static_cast<FORMATETC*>(CoTaskMemAlloc(sizeof(FORMATETC) * count));
      if (!copy) return nullptr;
      std::memcpy(copy, formats, sizeof(FORMATETC) * count);
    }
    auto* made = new (std::nothrow) QvxObjFormatEnum(owner, copy, count, position);
    if (!made) {
      CoTaskMemFree(copy);
      return nullptr;
    }
    made->AddRef();
    return made;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IEnumFORMATETC) return E_NOINTERFACE;
    *out = static_cast<IEnumFORMATETC*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    m_pOwner->AddRef();
    return ++m_cRef;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    IUnknown* owner = m_pOwner;
    const ULONG left = --m_cRef;
    if (left == 0) {
      CoTaskMemFree(m_pFormats);
      delete this;
    }
    owner->Release();
    return left;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
    if (!m_pFormats || !formats || m_nPos >= m_nCount) {
      if (fetched) *fetched = 0;
      return S_FALSE;
    }
    ULONG copied = 0;
    while (copied < count && m_nPos < m_nCount) formats[copied++] = m_pFormats[m_nPos++];
    if (fetched) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG n) override {
    if (m_nPos + n > m_nCount) return S_FALSE;
    m_nPos += n;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_nPos = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
    if (!out) return E_POINTER;
    *out = Make(m_pOwner, m_pFormats, m_nCount, m_nPos);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ULONG m_cRef = 0;
  IUnknown* m_pOwner;
  FORMATETC* m_pFormats;
  ULONG m_nCount, m_nPos;
};

bool Matches(const Rendering& r, const FORMATETC& f, bool sharedKind) {
  const bool kind = sharedKind ? (r.medium.tymed & f.tymed) != 0 : r.medium.tymed == f.tymed;
  return r.format.cfFormat == f.cfFormat && kind && r.format.dwAspect == f.dwAspect;
}

HRESULT STDMETHODCALLTYPE QvxObjDataCache::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  // The object always takes the medium over.
  if (!release) return E_FAIL;
  if (!format || !medium) {
    m_pObj->DropAll();
    return S_OK;
  }
  try {
    m_pObj->m_renderings.push_back(Rendering{*format, *medium, medium->pUnkForRelease});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  m_pObj->m_renderings.back().medium.pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE QvxObjDataCache::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium) return DV_E_FORMATETC;
  for (const Rendering& r : m_pObj->m_renderings) {
    if (!Matches(r, *format, false)) continue;
    *medium = r.medium;
    // The receiver's ReleaseStgMedium releases an interface medium itself: it gets
    // its own reference, so the rendering stays in the object.
    if (r.medium.tymed == TYMED_ISTORAGE && r.medium.pstg) r.medium.pstg->AddRef();
    if (r.medium.tymed == TYMED_ISTREAM && r.medium.pstm) r.medium.pstm->AddRef();
    medium->pUnkForRelease = m_pObj->Controlling();
    medium->pUnkForRelease->AddRef();
    return S_OK;
  }
  return DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE QvxObjDataCache::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium || !(format->tymed & TYMED_ISTORAGE) || !medium->pstg) return DV_E_FORMATETC;
  for (const Rendering& r : m_pObj->m_renderings) {
    if (!Matches(r, *format, true) || r.medium.tymed != TYMED_ISTORAGE || !r.medium.pstg) continue;
    medium->tymed = TYMED_ISTORAGE;
    return CopyStorageInto(r.medium.pstg, medium->pstg);
  }
  return DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE QvxObjDataCache::QueryGetData(FORMATETC* format) {
  if (!format) return S_FALSE;
  for (const Rendering& r : m_pObj->m_renderings)
    if (Matches(r, *format, true)) return S_OK;
  return S_FALSE;
}

HRESULT STDMETHODCALLTYPE QvxObjDataCache::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (direction != DATADIR_GET) return E_FAIL;
  std::vector<FORMATETC> formats;
  for (const Rendering& r : m_pObj->m_renderings) formats.push_back(r.format);
  *out = QvxObjFormatEnum::Make(m_pObj->Controlling(), formats.data(), static_cast<ULONG>(formats.size()), 0);
  return *out ? S_OK : E_FAIL;
}

}  // namespace

HRESULT mGraphDataObjectCreateAggregated(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer && iid != IID_IUnknown) return E_NOINTERFACE;
  auto* made = new (std::nothrow) QvxObjDataObject(outer);
  if (!made) return E_OUTOFMEMORY;
  made->AddRef();
  if (!made->Init()) {
    made->Release();
    return E_OUTOFMEMORY;
  }
  const HRESULT result = made->QueryInterface(iid, object);
  if (SUCCEEDED(result)) made->Count();
  made->Release();
  return result;
}

HRESULT mGraphDataObjectCreate(REFIID iid, void** object) { return mGraphDataObjectCreateAggregated(nullptr, iid, object); }
