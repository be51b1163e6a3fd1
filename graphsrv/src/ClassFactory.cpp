// The class object of the data-transfer class and the two entry points OLE calls
// in an in-process server.
#include <windows.h>
#include <objbase.h>

#include <atomic>

#include "GraphDataObjectCount.h"
#include "qvxobj.h"

namespace {

std::atomic<long>& Live() {
  static std::atomic<long> count{0};
  return count;
}

// The class object lives as long as the DLL: its references are server locks.
class DataObjectFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(mGraphDataObjectLive(1)); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(mGraphDataObjectLive(-1)); }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out) *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return mGraphDataObjectCreate(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    mGraphDataObjectLive(lock ? 1 : -1);
    return S_OK;
  }
};

DataObjectFactory& Factory() {
  static DataObjectFactory factory;
  return factory;
}

}  // namespace

long mGraphDataObjectLive(long delta) { return Live() += delta; }

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid != kGraphDataObjectClass) return CLASS_E_CLASSNOTAVAILABLE;
  return Factory().QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return Live() == 0 ? S_OK : S_FALSE; }
