// The whole graph as an OLE data object: the native block, its object
// descriptor, two embedding storages and the three pictures, set on the
// data-transfer object of qvxobj; Copy Graph hands that object to the OLE
// clipboard. Also the notices an embedded graph sends its embedding server.
#include <windows.h>
#include <objidl.h>
#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GraphDataObject.h"
#include "GraphLibraryState.h"
#include "GraphRegistry.h"
#include "GraphStreams.h"
#include "GraphWindowTable.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "qvxobj.h"
#include "qvxlateload.h"

namespace {

constexpr wchar_t kUserTypeName[] = L"Quorvex Graph";
constexpr wchar_t kNativeUserType[] = L"Quorvex Graph Object";
constexpr size_t kDescriptorSize = 52, kDescriptorText = 512;
constexpr long kLoadLibraryError = 126;
constexpr char kCannotLoad[] = "Error #%ld: Unable to load library %s.\n\n%s";
constexpr char kCannotCopy[] = "Due to this error, QUORVEX cannot copy graphs to the clipboard.";

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
  return wide;
}

std::string Caption(MHWND window) {
  char text[256] = {};
  GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
  return text;
}

// Puts a wide text, cut to fit and terminated, at the offset of a zeroed block.
void PutWide(uint8_t* block, size_t offset, const std::wstring& text) {
  const size_t chars = std::min(text.size(), kDescriptorText / sizeof(wchar_t) - 1);
  std::memcpy(block + offset, text.data(), chars * sizeof(wchar_t));
}

// The "Object Descriptor" block: a 52-byte header, then the full user type name
// and the source of the copy, each in 512 bytes of wide characters.
HGLOBAL ObjectDescriptor(MHWND window) {
  const size_t size = kDescriptorSize + 2 * kDescriptorText;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = block ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr;
  if (!bytes) return block;
  OBJECTDESCRIPTOR descriptor{};
  static_assert(sizeof(OBJECTDESCRIPTOR) == kDescriptorSize);
  descriptor.cbSize = kDescriptorSize;
  descriptor.clsid = kGraphDocumentClass;
  descriptor.dwDrawAspect = DVASPECT_CONTENT;
  descriptor.dwStatus = 1;
  descriptor.dwFullUserTypeName = kDescriptorSize;
  descriptor.dwSrcOfCopy = kDescriptorSize + kDescriptorText;
  std::memcpy(bytes, &descriptor, sizeof descriptor);
  PutWide(bytes, kDescriptorSize, kUserTypeName);
  PutWide(bytes, kDescriptorSize + kDescriptorText, Wide(Caption(window)));
  GlobalUnlock(block);
  return block;
}

// A temporary compound file holding the graph (its native block) as an embedded
// document; null when it could not be made or written.
IStorage* EmbeddingStorage(std::span<const uint8_t> block, const std::string& title) {
  // Kept in memory: nothing is left on disk and large graphs go faster.
  ILockBytes* bytes = nullptr;
  if (FAILED(qvxlate::CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes))) return nullptr;
  IStorage* storage = nullptr;
  const HRESULT made =
      qvxlate::StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage);
  bytes->Release();
  if (FAILED(made)) return nullptr;
  const bool ok = SUCCEEDED(qvxlate::WriteClassStg(storage, kGraphDocumentClass)) &&
                  SUCCEEDED(qvxlate::WriteFmtUserTypeStg(storage, static_cast<CLIPFORMAT>(mGraphNativeClipFormat()),
                                                const_cast<wchar_t*>(kNativeUserType))) &&
                  mGraphWriteBlockToStorage(storage, block, title, 0) == 1;
  if (ok) return storage;
  storage->Release();
  return nullptr;
}

// Hands the medium to the object, which owns it from then on; a refused medium
// is released here.
void Offer(IDataObject* object, UINT format, DWORD tymed, STGMEDIUM medium) {
  FORMATETC etc{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, tymed};
  medium.tymed = tymed;
  medium.pUnkForRelease = nullptr;
  if (FAILED(object->SetData(&etc, &medium, TRUE))) qvxlate::ReleaseStgMedium(&medium);
}

void TellCannotLoad() {
  const std::string path = mGraphProgramFolder() + "\\qvxobj.DLL";
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  char text[MAX_PATH + 256];
  std::snprintf(text, sizeof text, kCannotLoad, kLoadLibraryError, path.c_str(), kCannotCopy);
  mGraphPrompts().message(GetActiveWindow(), text, "QUORVEX", MB_OK | MB_ICONSTOP);
}

}  // namespace

IDataObject* mCreateOleSupportObject() {
  IDataObject* object = nullptr;
  if (SUCCEEDED(qvxlate::CoCreateInstance(kGraphDataObjectClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDataObject,
                                 reinterpret_cast<void**>(&object))))
    return object;
  // The class may not be registered yet on this machine: register and try once more.
  mGraphUpdateRegistry();
  if (SUCCEEDED(qvxlate::CoCreateInstance(kGraphDataObjectClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDataObject,
                                 reinterpret_cast<void**>(&object))))
    return object;
  return nullptr;
}

IDataObject* mGraphWriteToIDataObject(MHWND window) {
  if (!mGraphEntryOf(window)) return nullptr;
  IDataObject* object = mCreateOleSupportObject();
  if (!object) {
    TellCannotLoad();
    return nullptr;
  }
  // The graph file is written once: the native block and both storages carry it.
  const std::vector<uint8_t> block = mGraphNativeBytes(window);
  const std::string title = Caption(window);
  STGMEDIUM medium{};
  if (!block.empty() && (medium.hGlobal = mGraphGlobalCopy(block)))
    Offer(object, mGraphNativeClipFormat(), TYMED_HGLOBAL, medium);
  if ((medium.hGlobal = ObjectDescriptor(window)))
    Offer(object, RegisterClipboardFormatA("Object Descriptor"), TYMED_HGLOBAL, medium);
  // Both embedding formats hold the same storage, each by a reference of its own:
  // the object only ever copies from it, and a second compound file of a large
  // graph would cost as much again to write.
  if (IStorage* storage = block.empty() ? nullptr : EmbeddingStorage(block, title)) {
    for (const char* format : {"Embedded Object", "Embed Source"}) {
      storage->AddRef();
      medium = {};
      medium.pstg = storage;
      Offer(object, RegisterClipboardFormatA(format), TYMED_ISTORAGE, medium);
    }
    storage->Release();
  }
  medium = {};
  if ((medium.hEnhMetaFile = static_cast<HENHMETAFILE>(mGraphWriteToEnhancedMetafile(window))))
    Offer(object, CF_ENHMETAFILE, TYMED_ENHMF, medium);
  medium = {};
  if (mGraphLibraryState().writeMetafileFormat &&
      (medium.hMetaFilePict = static_cast<HGLOBAL>(mGraphWriteToMetafile(window))))
    Offer(object, CF_METAFILEPICT, TYMED_MFPICT, medium);
  medium = {};
  if ((medium.hBitmap = static_cast<HBITMAP>(mGraphWriteToBitmap(window)))) Offer(object, CF_BITMAP, TYMED_GDI, medium);
  return object;
}

INT4 mGraphCopyToClipboard(MHWND window) {
  IDataObject* object = mGraphWriteToIDataObject(window);
  if (!object) return 0;
  const bool set = SUCCEEDED(qvxlate::OleSetClipboard(object));
  object->Release();
  // Flushing renders every format onto the clipboard, so the data stays after
  // the object is gone.
  return set && SUCCEEDED(qvxlate::OleFlushClipboard()) ? 1 : 0;
}

void mGraphAdviseNotify(MHWND window, INT4 notice) {
  auto* server = reinterpret_cast<IAdviseSink*>(GetWindowLongPtrA(static_cast<HWND>(window), 0));
  if (!server) return;
  switch (notice) {
    case 1:
      server->OnDataChange(nullptr, nullptr);
      break;
    case 2:
      server->OnViewChange(DVASPECT_CONTENT, -1);
      break;
    default:
      mAssert("FALSE", "GraphDataObject", __LINE__, MFALSE, 0);
  }
}
