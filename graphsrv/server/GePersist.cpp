// The embedded graph's persistence in its container's storage: the class, the
// native format with the user type, and the graph in the stream "CONTENTS".
#include <cstring>

#include "GeDoc.h"
#include "GeServer.h"
#include "QvxClassIds.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {

// The name is part of the stored form: InitNew, Load, Save and SaveCompleted all use it, and
// changing it would make existing embedded graphs unreadable.
constexpr wchar_t kContents[] = L"CONTENTS";
constexpr wchar_t kUserTypeWide[] = L"Quorvex Graph";

// The storage errors whose name Load shows before it refuses the storage.
struct NamedError {
  HRESULT code;
  const char* name;
};
constexpr NamedError kNamedErrors[] = {
    {STG_E_INVALIDFUNCTION, "STG_E_INVALIDFUNCTION"},
    {STG_E_FILENOTFOUND, "STG_E_FILENOTFOUND"},
    {STG_E_TOOMANYOPENFILES, "STG_E_TOOMANYOPENFILES"},
    {STG_E_ACCESSDENIED, "STG_E_ACCESSDENIED"},
    {STG_E_INSUFFICIENTMEMORY, "STG_E_INSUFFICIENTMEMORY"},
    {STG_E_INVALIDPOINTER, "STG_E_INVALIDPOINTER"},
    {STG_E_INVALIDPARAMETER, "STG_E_INVALIDPARAMETER"},
    {STG_E_INVALIDNAME, "STG_E_INVALIDNAME"},
    {STG_E_INVALIDFLAG, "STG_E_INVALIDFLAG"},
    {STG_E_REVERTED, "STG_E_REVERTED"},
};

// The format is written only after the class succeeded. The cast is there because the API takes a
// non-const string.
HRESULT WriteClassAndFormat(QvxGeDoc* doc, IStorage* storage) {
  HRESULT hr = WriteClassStg(storage, kGraphDocumentClass);
  if (SUCCEEDED(hr))
    hr = WriteFmtUserTypeStg(storage, doc->m_FormatEtc[enNativeCF].cfFormat, const_cast<wchar_t*>(kUserTypeWide));
  return hr;
}

}  // namespace

HRESULT STDMETHODCALLTYPE QvxGePersist::GetClassID(CLSID* id) {
  if (!id) return E_POINTER;
  *id = kGraphDocumentClass;
  return S_OK;
}

// The flag is raised by the advise sink, by Leave and by a graph opened from a file; a successful
// Load or Save lowers it.
HRESULT STDMETHODCALLTYPE QvxGePersist::IsDirty() { return m_pDoc->m_bDirty ? S_OK : S_FALSE; }

HRESULT STDMETHODCALLTYPE QvxGePersist::InitNew(IStorage* storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  // A document is bound to one storage at a time; only after HandsOffStorage can InitNew or Load
  // take another.
  if (m_pDoc->m_pStorage) return CO_E_ALREADYINITIALIZED;
  IStream* stream = nullptr;
  const HRESULT hr = storage->CreateStream(kContents, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0,
                                           &stream);
  if (FAILED(hr)) {
    mAssert("CreateStream(CONTENTS)", "QvxGePersist", static_cast<UINT4>(__LINE__), 0, 0);
    return hr;
  }
  // The stream stays open with the reference CreateStream gave, so that a later Save to the same
  // storage can write into it.
  m_pDoc->m_pStream = stream;
  WriteClassAndFormat(m_pDoc, storage);
  storage->AddRef();
  m_pDoc->m_pStorage = storage;
  return S_OK;
}

// Everything that can fail comes before the document is touched: stream, native block, then
// window. Each failure once the storage is given is reported as STG_E_READFAULT.
HRESULT STDMETHODCALLTYPE QvxGePersist::Load(IStorage* storage) {
  if (m_pDoc->m_pStorage) return CO_E_ALREADYINITIALIZED;
  if (!storage) return STG_E_INVALIDPOINTER;
  IStream* stream = nullptr;
  const HRESULT opened = storage->OpenStream(kContents, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &stream);
  if (FAILED(opened)) {
    for (const NamedError& e : kNamedErrors)
      if (e.code == opened) mGePrompts().message(nullptr, e.name, "QvxGePersist", MB_OK | MB_ICONEXCLAMATION);
    return STG_E_READFAULT;
  }
  // A damaged or foreign stream leaves the document as it was.
  MHANDLE native = nullptr;
  if (mGraphReadFromStream(stream, &native) != 1 || !native) {
    stream->Release();
    return STG_E_READFAULT;
  }
  HWND window = static_cast<HWND>(mGraphCreateFromClipFmt(native));
  // The block was needed only to make the window, so it is freed here for success and failure
  // alike.
  GlobalFree(static_cast<HGLOBAL>(native));
  if (!window) {
    stream->Release();
    return STG_E_READFAULT;
  }
  // From here on nothing fails. The old graph is closed, and stream and storage are kept for Save,
  // the storage with a reference of its own.
  m_pDoc->ReplaceGraph(window);
  m_pDoc->m_pStream = stream;
  storage->AddRef();
  m_pDoc->m_pStorage = storage;
  // Graph and storage now agree, so there is nothing to save.
  m_pDoc->m_bDirty = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE QvxGePersist::Save(IStorage* storage, BOOL sameAsLoad) {
  if (!storage) return STG_E_INVALIDPOINTER;
  // With no graph there is nothing to write: the container's storage is left as it
  // was (neither a new empty stream nor a truncated old one).
  if (!m_pDoc->m_hWndGraph) return STG_E_WRITEFAULT;
  IStream* stream = nullptr;
  // After HandsOffStorage there is no kept stream, so even a save to the same storage then goes
  // the other way and creates one.
  if (sameAsLoad && m_pDoc->m_pStream) {
    stream = m_pDoc->m_pStream;
    // The extra reference balances the Release after writing, which is shared with the branch that
    // creates a stream; the document's own reference survives.
    stream->AddRef();
    // The previous read or write left the position behind the data, so the stream is rewound
    // before it is emptied.
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    // A shorter graph leaves nothing of the longer one behind it.
    const ULARGE_INTEGER empty{};
    stream->SetSize(empty);
  } else {
    const HRESULT hr =
        storage->CreateStream(kContents, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &stream);
    if (FAILED(hr)) return hr;
    // Only a newly created stream needs this; a kept one lies in a storage that got its class and
    // format when it was set up.
    WriteClassAndFormat(m_pDoc, storage);
  }
  const bool written = mGraphWriteToStream(stream, m_pDoc->m_hWndGraph, 0) == 1;
  stream->Release();
  if (!written) return STG_E_WRITEFAULT;
  // Reached only when the graph was written, so after a failed save IsDirty still says yes.
  m_pDoc->m_bDirty = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE QvxGePersist::SaveCompleted(IStorage* storage) {
  // Null means that the storage did not change, so the stream and storage already held stay in
  // use.
  if (!storage) return S_OK;
  IStream* stream = nullptr;
  // The new stream is opened before the old pair is released, so a failure keeps the old one. It
  // needs write access because the next Save may write into it.
  const HRESULT hr = storage->OpenStream(kContents, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &stream);
  if (FAILED(hr)) return hr;
  if (m_pDoc->m_pStream) m_pDoc->m_pStream->Release();
  if (m_pDoc->m_pStorage) m_pDoc->m_pStorage->Release();
  storage->AddRef();
  m_pDoc->m_pStream = stream;
  m_pDoc->m_pStorage = storage;
  return S_OK;
}

// Lets the container move or replace its storage. The graph window is untouched, so the document
// keeps working until SaveCompleted brings a storage again.
HRESULT STDMETHODCALLTYPE QvxGePersist::HandsOffStorage() {
  if (m_pDoc->m_pStream) m_pDoc->m_pStream->Release();
  if (m_pDoc->m_pStorage) m_pDoc->m_pStorage->Release();
  // Cleared so that the destructor does not release them a second time and a new storage can be
  // accepted.
  m_pDoc->m_pStream = nullptr;
  m_pDoc->m_pStorage = nullptr;
  return S_OK;
}
