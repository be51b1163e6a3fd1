// The embedded graph's data: the format table answered from the graph window,
// the embedding storage and the object descriptor, and the native format taken
// in to replace the graph.
#include <cstring>

#include "GeDoc.h"
#include "QvxClassIds.h"
#include "qvxgraf.h"

namespace {

constexpr wchar_t kUserTypeWide[] = L"Quorvex Graph";
constexpr wchar_t kNativeUserTypeWide[] = L"Quorvex Graph Object";
// The descriptor block is the 52-byte header followed by 512 bytes of room for the user type name,
// 564 in all.
constexpr size_t kDescriptorBytes = 564, kDescriptorHeader = 52;

// The table index of the request, or -1: content aspect, the format, a shared medium kind.
int TableIndex(const QvxGeDoc* doc, const FORMATETC* format) {
  // The aspect is tested as a bit mask, so a request that names content among other aspects still
  // matches.
  if (!format || !(format->dwAspect & DVASPECT_CONTENT)) return -1;
  // Only the first m_cFormatEtc rows count, so a metafile row left out by MakeFormats is never
  // matched. The two tymed masks need just one bit in common.
  for (int i = 0; i < doc->m_cFormatEtc; ++i)
    if (doc->m_FormatEtc[i].cfFormat == format->cfFormat && (doc->m_FormatEtc[i].tymed & format->tymed)) return i;
  return -1;
}

// A temporary compound file holding the graph as an embedded document; null when
// it could not be made or written.
IStorage* EmbedSource(HWND graph, CLIPFORMAT native) {
  IStorage* storage = nullptr;
  // STGM_DELETEONRELEASE ties the file to the storage pointer: it disappears with the last
  // Release, whether that comes from the failure path below or from whoever received the medium.
  if (FAILED(StgCreateDocfile(nullptr,
                              STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                              &storage)))
    return nullptr;
  // The steps run in order and stop at the first failure, so a storage is handed out only with
  // class, format and graph all written.
  const bool ok = SUCCEEDED(WriteClassStg(storage, kGraphDocumentClass)) &&
                  SUCCEEDED(WriteFmtUserTypeStg(storage, native, const_cast<wchar_t*>(kNativeUserTypeWide))) &&
                  mGraphWriteToStorage(storage, graph, 0) == 1;
  if (ok) return storage;
  storage->Release();
  return nullptr;
}

// Builds the block as a fixed header with the type name behind it, found by its offset from the
// start of the block.
HGLOBAL ObjectDescriptor() {
  static_assert(sizeof(OBJECTDESCRIPTOR) == kDescriptorHeader);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, kDescriptorBytes);
  auto* bytes = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
  if (!bytes) return block;
  // Zeroing the structure leaves the extent and the point at zero, since neither is filled in
  // below.
  OBJECTDESCRIPTOR d{};
  d.cbSize = kDescriptorHeader;
  d.clsid = kGraphDocumentClass;
  d.dwDrawAspect = DVASPECT_CONTENT;
  d.dwStatus = 1;
  // The offset is 52, directly behind the header. The name takes 14 wide characters with its
  // terminator, 28 bytes, so it ends at byte 80 and the rest of the block stays zero.
  d.dwFullUserTypeName = kDescriptorHeader;
  d.dwSrcOfCopy = 0;
  std::memcpy(bytes, &d, sizeof d);
  std::memcpy(bytes + kDescriptorHeader, kUserTypeWide, sizeof kUserTypeWide);
  GlobalUnlock(block);
  return block;
}

}  // namespace

HRESULT STDMETHODCALLTYPE QvxGeDataObject::QueryGetData(FORMATETC* format) {
  return TableIndex(m_pDoc, format) >= 0 ? S_OK : S_FALSE;
}

// Renders the graph anew on each request. The medium carries no release object, so what is
// rendered belongs to the caller, who frees it with ReleaseStgMedium.
HRESULT STDMETHODCALLTYPE QvxGeDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  const int index = TableIndex(m_pDoc, format);
  if (index < 0 || !medium) return DV_E_FORMATETC;
  // A document without a graph asks the user for a file here, so this call can put up a dialog;
  // QueryGetData and GetDataHere never do.
  if (!m_pDoc->m_hWndGraph && !m_pDoc->OpenGraphForEmpty()) return DV_E_FORMATETC;
  HWND graph = m_pDoc->m_hWndGraph;
  *medium = {};
  // The kind comes from the table, not from the request: a caller accepting both HGLOBAL and
  // ISTORAGE for "Embed Source" gets ISTORAGE.
  medium->tymed = m_pDoc->m_FormatEtc[index].tymed;
  switch (index) {
    case enBitmapCF: medium->hBitmap = static_cast<HBITMAP>(mGraphWriteToBitmap(graph)); break;
    case enEnhMetafileCF: medium->hEnhMetaFile = static_cast<HENHMETAFILE>(mGraphWriteToEnhancedMetafile(graph)); break;
    case enMetafileCF: medium->hMetaFilePict = static_cast<HGLOBAL>(mGraphWriteToMetafile(graph)); break;
    case enNativeCF: medium->hGlobal = static_cast<HGLOBAL>(mGraphWriteNativeClipFormat(graph)); break;
    // The format written into the storage is the native one, because that is what the stream
    // inside holds, not "Embed Source" itself.
    case enEmbedCF: medium->pstg = EmbedSource(graph, m_pDoc->m_FormatEtc[enNativeCF].cfFormat); break;
    case enObjDescCF: medium->hGlobal = ObjectDescriptor(); break;
    default: break;
  }
  // A rendering that could not be made leaves the medium empty.
  if (!medium->hGlobal) medium->tymed = TYMED_NULL;
  return S_OK;
}

// Writes into a storage the caller already owns, so only the embedding format is possible and the
// medium must arrive with its storage set.
HRESULT STDMETHODCALLTYPE QvxGeDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium || format->cfFormat != m_pDoc->m_FormatEtc[enEmbedCF].cfFormat ||
      !(format->tymed & TYMED_ISTORAGE) || medium->tymed != TYMED_ISTORAGE || !medium->pstg)
    return DV_E_FORMATETC;
  if (!m_pDoc->m_hWndGraph) return STG_E_WRITEFAULT;
  return mGraphWriteToStorage(medium->pstg, m_pDoc->m_hWndGraph, 0) == 1 ? S_OK : STG_E_WRITEFAULT;
}

// The null target device and the "same format" answer tell the caller that renderings do not vary
// with the device, so one can serve for all devices.
HRESULT STDMETHODCALLTYPE QvxGeDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE QvxGeDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  if (!format || !medium || format->cfFormat != m_pDoc->m_FormatEtc[enNativeCF].cfFormat ||
      !(format->dwAspect & DVASPECT_CONTENT) || medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)
    return S_FALSE;
  // A damaged block changes nothing and is refused like any other.
  if (!m_pDoc->ReplaceFromNative(medium->hGlobal)) return S_FALSE;
  // The medium is released only after the graph was taken from it. On every refusal above it still
  // belongs to the caller, whatever the release flag says.
  if (release) ReleaseStgMedium(medium);
  return S_OK;
}

// OLE is told to enumerate the formats from the registry, so a new row in the format table also
// needs its registry entry to be seen there.
HRESULT STDMETHODCALLTYPE QvxGeDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC**) { return OLE_S_USEREG; }

HRESULT STDMETHODCALLTYPE QvxGeDataObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                                   DWORD* cookie) {
  // The holder is made at the first advise and kept until the document goes. Notify sends data
  // changes through it and skips them while it is null.
  if (!m_pDoc->m_pDataAdviseHolder) {
    const HRESULT hr = CreateDataAdviseHolder(&m_pDoc->m_pDataAdviseHolder);
    if (FAILED(hr)) return hr;
  }
  return m_pDoc->m_pDataAdviseHolder->Advise(this, format, flags, sink, cookie);
}

HRESULT STDMETHODCALLTYPE QvxGeDataObject::DUnadvise(DWORD cookie) {
  return m_pDoc->m_pDataAdviseHolder ? m_pDoc->m_pDataAdviseHolder->Unadvise(cookie) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE QvxGeDataObject::EnumDAdvise(IEnumSTATDATA** out) {
  return m_pDoc->m_pDataAdviseHolder ? m_pDoc->m_pDataAdviseHolder->EnumAdvise(out) : E_FAIL;
}
