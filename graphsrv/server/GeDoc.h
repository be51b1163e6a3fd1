// QvxGeDoc: one embedded graph as the embedding server serves it to a container,
// with its three interface objects (data, persistence, embedding) and the advise
// sink through which the graph library reports that the graph changed.
#pragma once
#include <windows.h>
#include <ole2.h>

class QvxGeDoc;

// What every interface object of the document shares: its own count, the
// document, and QueryInterface/AddRef/Release going to the document.
template <class Interface>
class QvxGePart : public Interface {
 public:
  explicit QvxGePart(QvxGeDoc* doc) : m_pDoc(doc) {}
  virtual ~QvxGePart() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

 protected:
  ULONG m_cRef = 0;
  QvxGeDoc* m_pDoc;
};

class QvxGeDataObject;
class QvxGePersist;
class QvxGeOleObject;
class QvxGeAdviseSink;

// Indexes of the format table.
enum GeFormat { enNativeCF, enEmbedCF, enObjDescCF, enEnhMetafileCF, enBitmapCF, enMetafileCF, enFormatCount };

// Notification codes sent to the container.
enum GeNotice {
  kNoticeSaved = 0,
  kNoticeClosed = 1,
  kNoticeSaveObject = 3,
  kNoticeDataChanged = 4,
  kNoticeWindowShown = 5,
  kNoticeWindowHidden = 6,
  kNoticeShowObject = 7,
};

inline constexpr char kGraphUserType[] = "Quorvex Graph";

class QvxGeDoc final : public IUnknown {
 public:
  // A new document with one reference and its interface objects, counted among
  // the server's objects; null when it cannot be made.
  static QvxGeDoc* Create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  void Notify(int code);
  // Closes the current graph window (when any) and takes the new one.
  void ReplaceGraph(HWND window);
  // Replaces the graph from a native block; false when the block makes no graph.
  bool ReplaceFromNative(HGLOBAL native);
  // Asks the user for a graph file for an empty document; false when cancelled
  // or the file could not be opened.
  bool OpenGraphForEmpty();
  void Show(int command);
  void Hide();
  // The embedded document's texts in the frame's menus.
  void AdaptMenus(HMENU menu);
  // The user leaves the server: the container is told the graph changed.
  void Leave();
  bool Owns(HWND window) const { return window && window == m_hWndGraph; }

  ULONG m_cRef = 1;
  HWND m_hWndGraph = nullptr;
  IDataAdviseHolder* m_pDataAdviseHolder = nullptr;
  bool m_bDirty = false;
  char m_szContainerApp[512] = {};
  bool m_bFirstShow = true;
  int m_cFormatEtc = 0;
  FORMATETC m_FormatEtc[enFormatCount] = {};
  QvxGeDataObject* m_pCmDataObject = nullptr;
  QvxGePersist* m_pCmPersistStorage = nullptr;
  QvxGeOleObject* m_pCmOleObject = nullptr;
  IStream* m_pStream = nullptr;
  IStorage* m_pStorage = nullptr;
  IOleAdviseHolder* m_pOleAdviseHolder = nullptr;
  IOleClientSite* m_pClientSite = nullptr;
  QvxGeAdviseSink* m_pAdviseSink = nullptr;

 private:
  QvxGeDoc() = default;
  ~QvxGeDoc();
  bool MakeFormats();
};

class QvxGeAdviseSink final : public QvxGePart<IAdviseSink> {
 public:
  using QvxGePart::QvxGePart;
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override;
  void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override {}
  void STDMETHODCALLTYPE OnClose() override {}
};

class QvxGeDataObject final : public QvxGePart<IDataObject> {
 public:
  using QvxGePart::QvxGePart;
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;
};

class QvxGePersist final : public QvxGePart<IPersistStorage> {
 public:
  using QvxGePart::QvxGePart;
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE InitNew(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL sameAsLoad) override;
  HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE HandsOffStorage() override;
};

class QvxGeOleObject final : public QvxGePart<IOleObject> {
 public:
  using QvxGePart::QvxGePart;
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
  HRESULT STDMETHODCALLTYPE Close(DWORD option) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** out) override;
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* id) override;
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL*) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** out) override;
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override { return OLE_S_USEREG; }
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
};

template <class Interface>
HRESULT STDMETHODCALLTYPE QvxGePart<Interface>::QueryInterface(REFIID iid, void** out) {
  return m_pDoc->QueryInterface(iid, out);
}
template <class Interface>
ULONG STDMETHODCALLTYPE QvxGePart<Interface>::AddRef() {
  ++m_cRef;
  return m_pDoc->AddRef();
}
template <class Interface>
ULONG STDMETHODCALLTYPE QvxGePart<Interface>::Release() {
  if (m_cRef) --m_cRef;
  return m_pDoc->Release();
}
