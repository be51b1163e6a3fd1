// QvxGeClassFactory: the class object of the graph document class.
#pragma once
#include <windows.h>
#include <objbase.h>

// Makes graph documents on request and counts server locks; its own count starts at zero, so the
// first QueryInterface gives the first reference and the last Release deletes it.
class QvxGeClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  ULONG m_cRef = 0;
};
