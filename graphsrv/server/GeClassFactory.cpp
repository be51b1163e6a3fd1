// The class object of the graph document class: new documents, and server locks.
#include "GeClassFactory.h"

#include "GeDoc.h"
#include "GeServer.h"

HRESULT STDMETHODCALLTYPE QvxGeClassFactory::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
  *out = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE QvxGeClassFactory::AddRef() { return ++m_cRef; }

ULONG STDMETHODCALLTYPE QvxGeClassFactory::Release() {
  const ULONG left = --m_cRef;
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE QvxGeClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  QvxGeDoc* doc = QvxGeDoc::Create();
  if (!doc) {
    // Counted and released again, so that a server nobody can use still ends.
    ++mGeServer().objects;
    mGeShutdownCheck();
    return E_OUTOFMEMORY;
  }
  // The document's own reference goes once the caller holds the interface; when
  // the interface is refused, that Release destroys the document.
  const HRESULT hr = doc->QueryInterface(iid, out);
  doc->Release();
  return hr;
}

HRESULT STDMETHODCALLTYPE QvxGeClassFactory::LockServer(BOOL lock) {
  if (lock) {
    ++mGeServer().locks;
  } else {
    --mGeServer().locks;
    ++mGeServer().objects;
    mGeShutdownCheck();
  }
  return S_OK;
}
