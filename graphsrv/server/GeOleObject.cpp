// The embedded graph as an OLE object: its container's site and names, closing
// with the save rules, the verbs, its extent and the container's advises.
#include <cstdio>
#include <string>

#include "GeDoc.h"
#include "GeServer.h"
#include "QvxClassIds.h"
#include "qvxgraf.h"

namespace {

constexpr char kSaveQuestion[] = "Should we save this document before exiting";
constexpr size_t kNameBytes = 512;

// The wide text as narrow text cut to the buffer.
void Narrow(LPCOLESTR text, char (&buffer)[kNameBytes]) {
  buffer[0] = 0;
  if (!text) return;
  // The first call only measures, terminator included. The whole text is converted before it is
  // cut, because converting straight into a buffer that is too small fails instead of shortening:
  // 600 single-byte characters end as 511 and a terminator.
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return;
  std::string whole(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, whole.data(), n, nullptr, nullptr);
  std::snprintf(buffer, kNameBytes, "%s", whole.c_str());
}

}  // namespace

HRESULT STDMETHODCALLTYPE QvxGeOleObject::SetClientSite(IOleClientSite* site) {
  if (m_pDoc->m_pClientSite) m_pDoc->m_pClientSite->Release();
  m_pDoc->m_pClientSite = site;
  if (site) site->AddRef();
  return S_OK;
}

// The document keeps its own reference to the site and the caller gets another. Without a site the
// call still succeeds and gives null.
HRESULT STDMETHODCALLTYPE QvxGeOleObject::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = m_pDoc->m_pClientSite;
  if (*site) (*site)->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE QvxGeOleObject::SetHostNames(LPCOLESTR app, LPCOLESTR object) {
  char appName[kNameBytes], objectName[kNameBytes];
  Narrow(app, appName);
  Narrow(object, objectName);
  // Stored before AdaptMenus, which reads the name from the document for the exit item.
  std::snprintf(m_pDoc->m_szContainerApp, sizeof m_pDoc->m_szContainerApp, "%s", appName);
  if (HWND frame = mGeServer().frame) m_pDoc->AdaptMenus(GetMenu(frame));
  if (HWND graph = m_pDoc->m_hWndGraph) {
    // Both names at 511 characters with the fixed text need 1043 bytes, so the 1536 here never cut
    // the title. "Editor" and "Report" give "Quorvex Graph - Editor in Report".
    char title[3 * kNameBytes];
    std::snprintf(title, sizeof title, "%s - %s in %s", kGraphUserType, appName, objectName);
    SetWindowTextA(graph, title);
    InvalidateRect(graph, nullptr, TRUE);
  }
  return S_OK;
}

// Decides on saving first and closes last. A clean document, or an option other than the two
// tested, closes without a question and without saving.
HRESULT STDMETHODCALLTYPE QvxGeOleObject::Close(DWORD option) {
  bool save = false;
  if (m_pDoc->m_bDirty && option == OLECLOSE_SAVEIFDIRTY) {
    save = true;
  } else if (m_pDoc->m_bDirty && option == OLECLOSE_PROMPTSAVE) {
    const int answer = mGePrompts().message(mGeServer().frame, kSaveQuestion, kGraphUserType,
                                            MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel leaves before anything was saved or closed, so the document goes on as before.
    if (answer == IDCANCEL) return OLE_E_PROMPTSAVECANCELLED;
    save = answer == IDYES;
  }
  if (save) {
    // The container stores the object first; only then are the advise sinks told that it was
    // saved.
    m_pDoc->Notify(kNoticeSaveObject);
    m_pDoc->Notify(kNoticeSaved);
  }
  // Posted, not sent: the window closes when the message loop gets to it, after this call has
  // returned to the container.
  if (m_pDoc->m_hWndGraph) PostMessageA(m_pDoc->m_hWndGraph, WM_CLOSE, 0, 0);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE QvxGeOleObject::InitFromData(IDataObject* data, BOOL, DWORD) {
  if (!data) return E_FAIL;
  // A copy of the table row serves as the request, since GetData takes a pointer it could write
  // through.
  FORMATETC format = m_pDoc->m_FormatEtc[enNativeCF];
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return E_FAIL;
  // The source chooses the medium it returns, so its kind is checked before the handle is read as
  // a memory block.
  const bool replaced = medium.tymed == TYMED_HGLOBAL && medium.hGlobal && m_pDoc->ReplaceFromNative(medium.hGlobal);
  // Released whether or not the graph was replaced, and only after the block has been read.
  ReleaseStgMedium(&medium);
  return replaced ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE QvxGeOleObject::GetClipboardData(DWORD, IDataObject** out) {
  if (!out) return E_POINTER;
  *out = m_pDoc->m_hWndGraph ? mGraphWriteToIDataObject(m_pDoc->m_hWndGraph) : nullptr;
  return S_OK;
}

// Shows or hides first and tells the container afterwards, so the notice describes what is already
// on the screen. Primary, show and open all do the same.
HRESULT STDMETHODCALLTYPE QvxGeOleObject::DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) {
  switch (verb) {
    case OLEIVERB_HIDE:
      m_pDoc->Hide();
      m_pDoc->Notify(kNoticeWindowHidden);
      return S_OK;
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_OPEN:
      m_pDoc->Show(SW_RESTORE);
      m_pDoc->Notify(kNoticeWindowShown);
      return S_OK;
    default:
      // Any other verb, the in-place ones included, changes nothing and sends no notice.
      return OLEOBJ_S_INVALIDVERB;
  }
}

HRESULT STDMETHODCALLTYPE QvxGeOleObject::GetUserClassID(CLSID* id) {
  if (!id) return E_POINTER;
  *id = kGraphDocumentClass;
  return S_OK;
}

// The content size is accepted but not stored; GetExtent takes its answer from the graph window.
HRESULT STDMETHODCALLTYPE QvxGeOleObject::SetExtent(DWORD aspect, SIZEL*) {
  return aspect == DVASPECT_CONTENT ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE QvxGeOleObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT || !size) return E_FAIL;
  // The size goes through locals, so the caller's structure is written only on success, with the
  // graph library's numbers unconverted.
  INT4 width = 0, height = 0;
  if (!m_pDoc->m_hWndGraph || !mGraphGetExtent(m_pDoc->m_hWndGraph, &width, &height)) return E_FAIL;
  size->cx = width;
  size->cy = height;
  return S_OK;
}

// This holder carries the saved and closed notices from Notify. Data changes travel through the
// separate holder that DAdvise makes.
HRESULT STDMETHODCALLTYPE QvxGeOleObject::Advise(IAdviseSink* sink, DWORD* cookie) {
  if (!m_pDoc->m_pOleAdviseHolder) {
    const HRESULT hr = CreateOleAdviseHolder(&m_pDoc->m_pOleAdviseHolder);
    if (FAILED(hr)) return hr;
  }
  return m_pDoc->m_pOleAdviseHolder->Advise(sink, cookie);
}

// Before the first Advise there is no holder, so no cookie can be valid.
HRESULT STDMETHODCALLTYPE QvxGeOleObject::Unadvise(DWORD cookie) {
  return m_pDoc->m_pOleAdviseHolder ? m_pDoc->m_pOleAdviseHolder->Unadvise(cookie) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE QvxGeOleObject::EnumAdvise(IEnumSTATDATA** out) {
  return m_pDoc->m_pOleAdviseHolder ? m_pDoc->m_pOleAdviseHolder->EnumAdvise(out) : E_FAIL;
}
