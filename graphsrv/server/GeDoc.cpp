// The embedded graph document: its lifetime, the graph window it holds, the
// notifications to its container, showing, hiding and its menus.
#include "GeDoc.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "GeServer.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {

constexpr char kOpenTitle[] = "Open Quorvex Graph";
// Command identifiers of the frame's menu; AdaptMenus finds the items by them, so they must match
// the menu resource.
constexpr UINT kExit = 145, kSaveAs = 1015, kOpen = 140, kClose = 101;
constexpr INT2 kCantUndo = 8045;

HWND FrameOf() { return mGeServer().frame; }

void ShowOwnedPopups(HWND frame, bool show) {
  if (frame) ShowOwnedPopups(frame, show ? TRUE : FALSE);
}

}  // namespace

// The parts are made first and the document is counted last, so one that failed halfway never
// appears in the server's count or list.
QvxGeDoc* QvxGeDoc::Create() {
  auto* doc = new (std::nothrow) QvxGeDoc;
  if (!doc) return nullptr;
  doc->m_pCmDataObject = new (std::nothrow) QvxGeDataObject(doc);
  doc->m_pCmPersistStorage = new (std::nothrow) QvxGePersist(doc);
  doc->m_pCmOleObject = new (std::nothrow) QvxGeOleObject(doc);
  doc->m_pAdviseSink = new (std::nothrow) QvxGeAdviseSink(doc);
  if (!doc->m_pCmDataObject || !doc->m_pCmPersistStorage || !doc->m_pCmOleObject || !doc->m_pAdviseSink ||
      !doc->MakeFormats()) {
    // Not counted yet: the document goes without the shutdown check.
    delete doc->m_pCmDataObject;
    delete doc->m_pCmPersistStorage;
    delete doc->m_pCmOleObject;
    delete doc->m_pAdviseSink;
    doc->m_pCmDataObject = nullptr;
    doc->m_pCmPersistStorage = nullptr;
    doc->m_pCmOleObject = nullptr;
    doc->m_pAdviseSink = nullptr;
    ::operator delete(doc);
    return nullptr;
  }
  // Count and list entry are made together. Release later runs the shutdown check, and the
  // destructor takes the entry out of the list.
  ++mGeServer().objects;
  mGeServer().documents.push_back(doc);
  return doc;
}

bool QvxGeDoc::MakeFormats() {
  struct Row {
    const char* name;  // null: a standard format
    CLIPFORMAT standard;
    DWORD tymed;
  };
  // The rows must stand in the order of GeFormat, because the other methods index the table with
  // those names.
  const Row rows[] = {
      {mGraphGetClipFmtUserName(), 0, TYMED_HGLOBAL}, {"Embed Source", 0, TYMED_ISTORAGE},
      {"Object Descriptor", 0, TYMED_HGLOBAL},        {nullptr, CF_ENHMETAFILE, TYMED_ENHMF},
      {nullptr, CF_BITMAP, TYMED_GDI},                {nullptr, CF_METAFILEPICT, TYMED_MFPICT},
  };
  // The metafile row is last, so leaving it out only shortens the table from six rows to five and
  // moves no other index.
  const int count = mWriteMetafileFormat() ? enFormatCount : enMetafileCF;
  for (int i = 0; i < count; ++i) {
    CLIPFORMAT format = rows[i].standard;
    // Windows gives the same number for the same name in every process, which lets containers
    // recognise the format. Zero means that registration failed.
    if (rows[i].name) format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA(rows[i].name));
    if (!format) {
      char expr[64];
      std::snprintf(expr, sizeof expr, "m_FormatEtc[%d].cfFormat", i);
      mAssert(expr, "QvxGeDoc", static_cast<UINT4>(__LINE__), 0, 0);
      return false;
    }
    // The index -1 stands for the whole content, the usual value for the content aspect.
    m_FormatEtc[i] = FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, rows[i].tymed};
  }
  // Set only after every row is filled, so a table that failed halfway still counts as empty.
  m_cFormatEtc = count;
  return true;
}

// Reached through the last Release, which has already closed the graph window. The advise holders
// and the site go before the parts they may have been given.
QvxGeDoc::~QvxGeDoc() {
  auto& docs = mGeServer().documents;
  docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
  if (m_pStream) m_pStream->Release();
  if (m_pStorage) m_pStorage->Release();
  if (m_pClientSite) m_pClientSite->Release();
  if (m_pOleAdviseHolder) m_pOleAdviseHolder->Release();
  if (m_pDataAdviseHolder) m_pDataAdviseHolder->Release();
  delete m_pCmDataObject;
  delete m_pCmPersistStorage;
  delete m_pCmOleObject;
  delete m_pAdviseSink;
}

HRESULT STDMETHODCALLTYPE QvxGeDoc::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The parts forward their QueryInterface here, so asking any of them for IUnknown gives this one
  // pointer, as COM identity demands. The advise sink is not offered; only the graph library gets
  // it.
  if (iid == IID_IUnknown)
    *out = static_cast<IUnknown*>(this);
  else if (iid == IID_IDataObject)
    *out = static_cast<IDataObject*>(m_pCmDataObject);
  else if (iid == IID_IPersist || iid == IID_IPersistStorage)
    *out = static_cast<IPersistStorage*>(m_pCmPersistStorage);
  else if (iid == IID_IOleObject)
    *out = static_cast<IOleObject*>(m_pCmOleObject);
  else
    return E_NOINTERFACE;
  // The call goes through the interface just handed out, so for a part both its own count and the
  // document's rise.
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE QvxGeDoc::AddRef() { return ++m_cRef; }

ULONG STDMETHODCALLTYPE QvxGeDoc::Release() {
  const ULONG left = --m_cRef;
  if (left) return left;
  // The user may have closed the window already, hence IsWindow. The sink is detached before the
  // close so that the closing graph cannot report changes to a document that is going away.
  if (m_hWndGraph && IsWindow(m_hWndGraph)) {
    mGraphSetAdviseSink(m_hWndGraph, nullptr);
    // Sent rather than posted: the window handles the close before the document is deleted.
    SendMessageA(m_hWndGraph, WM_CLOSE, 0, 0);
  }
  m_hWndGraph = nullptr;
  delete this;
  // Runs after the delete, so it must not touch any member.
  mGeShutdownCheck();
  return 0;
}

// Translates a notice into a call on the advise holders or the client site. A notice whose
// receiver was never set is dropped silently; an unknown code, such as 2, ends in the assertion.
void QvxGeDoc::Notify(int code) {
  switch (code) {
    case kNoticeSaved:
      if (m_pOleAdviseHolder) m_pOleAdviseHolder->SendOnSave();
      break;
    case kNoticeClosed:
      if (m_pOleAdviseHolder) m_pOleAdviseHolder->SendOnClose();
      break;
    case kNoticeSaveObject:
      if (m_pClientSite) m_pClientSite->SaveObject();
      break;
    case kNoticeDataChanged:
      // The receivers are given the data object, from which they can fetch the new data
      // themselves.
      if (m_pDataAdviseHolder) m_pDataAdviseHolder->SendOnDataChange(m_pCmDataObject, 0, 0);
      break;
    case kNoticeWindowShown:
      if (m_pClientSite) m_pClientSite->OnShowWindow(TRUE);
      break;
    case kNoticeWindowHidden:
      if (m_pClientSite) m_pClientSite->OnShowWindow(FALSE);
      break;
    case kNoticeShowObject:
      if (m_pClientSite) m_pClientSite->ShowObject();
      break;
    default:
      mAssert("notification code", "QvxGeDoc", static_cast<UINT4>(__LINE__), 0, 0);
      break;
  }
}

// Passing the current window again does not close it but only sets the sink anew; passing null
// leaves the document without a graph.
void QvxGeDoc::ReplaceGraph(HWND window) {
  if (m_hWndGraph && m_hWndGraph != window && IsWindow(m_hWndGraph)) {
    mGraphSetAdviseSink(m_hWndGraph, nullptr);
    SendMessageA(m_hWndGraph, WM_CLOSE, 0, 0);
  }
  m_hWndGraph = window;
  if (window) mGraphSetAdviseSink(window, static_cast<IAdviseSink*>(m_pAdviseSink));
}

bool QvxGeDoc::ReplaceFromNative(HGLOBAL native) {
  // The new window is made before the old one is closed, so a block that yields nothing leaves the
  // present graph in place. The block stays the caller's to free.
  HWND window = static_cast<HWND>(mGraphCreateFromClipFmt(native));
  if (!window) return false;
  ReplaceGraph(window);
  mGESetMode(1);
  return true;
}

bool QvxGeDoc::OpenGraphForEmpty() {
  // The frame comes to the front first, so that the file dialog it owns does not open behind the
  // container.
  if (HWND frame = FrameOf()) SetForegroundWindow(frame);
  std::string path;
  if (!mGePrompts().openGraphFileName(FrameOf(), kOpenTitle, path)) return false;
  MHWND window = nullptr;
  if (!mOpenGraphFile(&window, path.c_str()) || !window) return false;
  ReplaceGraph(static_cast<HWND>(window));
  mGESetMode(1);
  // The container's storage does not hold the graph just opened, so it has to be saved.
  m_bDirty = true;
  return true;
}

void QvxGeDoc::Show(int command) {
  // The flag falls only when the mode call succeeds; otherwise the next Show tries again.
  if (m_bFirstShow && mGESetMode(1)) m_bFirstShow = false;
  if (HWND frame = FrameOf()) {
    // A maximized frame stays maximized, because SW_RESTORE from DoVerb would shrink it to its
    // normal size.
    ShowWindow(frame, (GetWindowLongA(frame, GWL_STYLE) & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : command);
    ShowOwnedPopups(frame, true);
    SetFocus(frame);
    SetActiveWindow(frame);
    SetForegroundWindow(frame);
  }
  if (m_hWndGraph && IsWindow(m_hWndGraph)) {
    // A graph that is already visible keeps its size and is only activated below.
    if (!IsWindowVisible(m_hWndGraph)) {
      if (GetWindowLongA(m_hWndGraph, GWL_STYLE) & WS_MAXIMIZE)
        ShowWindow(m_hWndGraph, SW_SHOWMAXIMIZED);
      else
        mGraphShowWindow(m_hWndGraph, SW_RESTORE);
    }
    if (HWND client = mGeServer().client)
      SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWndGraph), 0);
  }
}

void QvxGeDoc::Hide() {
  if (HWND frame = FrameOf()) {
    ShowWindow(frame, SW_HIDE);
    ShowOwnedPopups(frame, false);
  }
  // The window is hidden, not closed, so the graph is still there for GetData, Save and the next
  // Show.
  if (m_hWndGraph && IsWindow(m_hWndGraph)) ShowWindow(m_hWndGraph, SW_HIDE);
}

void QvxGeDoc::AdaptMenus(HMENU menu) {
  if (!menu) return;
  // The texts are formed in buffers of known size and cut to them.
  char exitText[600];
  // The container name has at most 511 characters; with the 20 before it and the terminator that
  // makes 532 bytes, within the 600.
  std::snprintf(exitText, sizeof exitText, "E&xit and return to %s", m_szContainerApp);
  // Items are found by command and keep their identifier, so this may run again each time
  // SetHostNames brings a new name.
  ModifyMenuA(menu, kExit, MF_BYCOMMAND | MF_STRING, kExit, exitText);
  ModifyMenuA(menu, kSaveAs, MF_BYCOMMAND | MF_STRING, kSaveAs, "Save Copy &As...");
  ModifyMenuA(menu, kOpen, MF_BYCOMMAND | MF_STRING, kOpen, "&Import...\tCtrl+O");
  DeleteMenu(menu, kClose, MF_BYCOMMAND);
  // These two menus are found by position, so inserting a menu before them in the resource would
  // shift the edit and editor items.
  HMENU edit = GetSubMenu(menu, 1), editor = GetSubMenu(menu, 2);
  if (!editor) mAssert("hEditor", "QvxGeDoc", static_cast<UINT4>(__LINE__), 0, 0);
  if (!edit) mAssert("hEdit", "QvxGeDoc", static_cast<UINT4>(__LINE__), 0, 0);
  if (editor) mGEInitEditorMenu(editor);
  if (edit) mGEInitEditMenu(edit);
  // Windows does not repaint a menu bar by itself after its menu was changed.
  if (HWND frame = FrameOf()) DrawMenuBar(frame);
}

void QvxGeDoc::Leave() {
  if (!mGeServer().embedding) return;
  // The flag is set before the notices, so that IsDirty answers yes when the container asks during
  // SaveObject.
  m_bDirty = true;
  Notify(kNoticeDataChanged);
  Notify(kNoticeSaveObject);
  Notify(kNoticeWindowHidden);
  mSetUndoString(kCantUndo);
}

void STDMETHODCALLTYPE QvxGeAdviseSink::OnDataChange(FORMATETC*, STGMEDIUM*) {
  // The flag goes up before the notice, so a container that reacts at once already finds the
  // document dirty.
  m_pDoc->m_bDirty = true;
  m_pDoc->Notify(kNoticeDataChanged);
}
