// The class object of the data-transfer class and the two entry points OLE calls
// in an in-process server.
#include <windows.h>
#include <objbase.h>

#include <new>

#include "GraphDataObjectCount.h"
#include "qvxobj.h"

namespace {

class QvxObjClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_cRef; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_cRef;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    return mGraphDataObjectCreateAggregated(outer, iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    mQvxObjCounts().g_cLocks += lock ? 1 : -1;
    return S_OK;
  }

 private:
  ULONG m_cRef = 0;
};

}  // namespace

QvxObjCounts& mQvxObjCounts() {
  static QvxObjCounts counts;
  return counts;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
  *out = nullptr;
  if (clsid != kGraphDataObjectClass) return E_OUTOFMEMORY;
  auto* factory = new (std::nothrow) QvxObjClassFactory;
  if (!factory) return E_OUTOFMEMORY;
  factory->AddRef();
  *out = static_cast<IClassFactory*>(factory);
  return S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  const QvxObjCounts& c = mQvxObjCounts();
  return c.g_cObjects == 0 && c.g_cLocks == 0 ? S_OK : S_FALSE;
}
