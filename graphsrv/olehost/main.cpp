// qvxolehost.exe: a small test container for the graph embedding server. It
// embeds, saves, closes and reloads a graph exactly as a word processor would,
// through the registration the graph library writes and the default handler, so
// that COM itself starts qvxgsrv.exe.
//
//   qvxolehost roundtrip GRAPHFILE DOCFILE
//
// prints "extent W H emf N contents C reload M" and exits 0, or names the step that
// failed and exits 1.
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <cstring>

#include "ContainerSite.h"
#include "QvxClassIds.h"
#include "qvxgraf.h"

namespace {

constexpr char kEmbeddedFrameTitle[] = "Embedded Quorvex Graph Editor";
// The server answers the empty document's file question from this variable,
// which it inherits from the container COM started it for.
constexpr char kOpenAnswerVariable[] = "QVXGSRV_OPEN_GRAPH";

int Fail(const char* step, HRESULT hr = S_OK) {
  std::printf("failed: %s (0x%08lX)\n", step, static_cast<unsigned long>(hr));
  return 1;
}

// Pumps messages until no embedding server's frame is left, or the time is up.
bool ServerEnded(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (!FindWindowA("FrameClass", kEmbeddedFrameTitle)) return true;
    Sleep(50);
  }
  return false;
}

template <class I>
I* As(IUnknown* object, REFIID iid) {
  I* out = nullptr;
  return object->QueryInterface(iid, reinterpret_cast<void**>(&out)) == S_OK ? out : nullptr;
}

// The bytes of the enhanced metafile the running object gives; 0 when none.
UINT PictureBytes(IUnknown* object) {
  IDataObject* data = As<IDataObject>(object, IID_IDataObject);
  if (!data) return 0;
  FORMATETC emf{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
  STGMEDIUM medium{};
  UINT bytes = 0;
  if (data->GetData(&emf, &medium) == S_OK && medium.tymed == TYMED_ENHMF)
    bytes = GetEnhMetaFileBits(medium.hEnhMetaFile, 0, nullptr);
  if (medium.tymed != TYMED_NULL) ReleaseStgMedium(&medium);
  data->Release();
  return bytes;
}

// Draws the object's cached picture into a metafile and counts its drawing
// records (those beyond the header and the end record).
HRESULT DrawCache(IUnknown* object, UINT& records) {
  records = 0;
  RECT bounds{0, 0, 400, 300};
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  if (!dc) return E_OUTOFMEMORY;
  const HRESULT hr = OleDraw(object, DVASPECT_CONTENT, dc, &bounds);
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  if (!picture) return E_OUTOFMEMORY;
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(picture, sizeof header, &header);
  DeleteEnhMetaFile(picture);
  if (header.nRecords > 2) records = header.nRecords - 2;
  return hr;
}

ULONG ContentsBytes(IStorage* storage) {
  IStream* stream = nullptr;
  if (storage->OpenStream(L"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) != S_OK) return 0;
  STATSTG stat{};
  const HRESULT hr = stream->Stat(&stat, STATFLAG_NONAME);
  stream->Release();
  return hr == S_OK ? stat.cbSize.LowPart : 0;
}

struct Outcome {
  SIZEL extent{};
  UINT emf = 0;
  ULONG contents = 0;
  UINT reload = 0;
};

// Creates the object in a new compound file, asks for its picture and extent,
// saves it and lets it go; the server must end.
int Embed(const wchar_t* docFile, olehost::ContainerSite& site, Outcome& out) {
  IStorage* storage = nullptr;
  HRESULT hr = StgCreateDocfile(docFile, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage);
  if (hr != S_OK) return Fail("create the document file", hr);
  // The cache keeps a device-independent bitmap: a cache of no named format is
  // left for the handler to fill, which not every handler does, and not every
  // handler draws a cached enhanced metafile (Wine's does not).
  FORMATETC cached{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  IOleObject* object = nullptr;
  hr = OleCreate(kGraphDocumentClass, IID_IOleObject, OLERENDER_DRAW, &cached, &site, storage,
                 reinterpret_cast<void**>(&object));
  if (hr != S_OK) {
    storage->Release();
    return Fail("create the graph object", hr);
  }
  DWORD connection = 0;
  int failed = 0;
  if ((hr = OleRun(object)) != S_OK) failed = Fail("run the server", hr);
  if (!failed && (hr = object->SetHostNames(L"Quorvex Test Container", L"Document")) != S_OK)
    failed = Fail("set the host names", hr);
  if (!failed) object->Advise(&site, &connection);
  if (!failed && (out.emf = PictureBytes(object)) == 0) failed = Fail("ask for the picture");
  if (!failed && (hr = object->GetExtent(DVASPECT_CONTENT, &out.extent)) != S_OK) failed = Fail("ask for the extent", hr);
  // The presentation is brought up to date before the save, as a container does.
  if (!failed) {
    IOleCache2* cache = As<IOleCache2>(object, IID_IOleCache2);
    IDataObject* data = As<IDataObject>(object, IID_IDataObject);
    hr = cache && data ? cache->UpdateCache(data, UPDFCACHE_ALL, nullptr) : E_NOINTERFACE;
    if (cache) cache->Release();
    if (data) data->Release();
    if (hr != S_OK) failed = Fail("update the cached picture", hr);
  }
  IPersistStorage* persist = failed ? nullptr : As<IPersistStorage>(object, IID_IPersistStorage);
  if (!failed && !persist) failed = Fail("find the object's storage interface", E_NOINTERFACE);
  if (!failed && (hr = OleSave(persist, storage, TRUE)) != S_OK) failed = Fail("save", hr);
  if (!failed && (hr = persist->SaveCompleted(nullptr)) != S_OK) failed = Fail("complete the save", hr);
  if (!failed && (hr = storage->Commit(STGC_DEFAULT)) != S_OK) failed = Fail("commit the document file", hr);
  if (persist) persist->Release();
  if (connection) object->Unadvise(connection);
  object->Close(OLECLOSE_NOSAVE);
  object->SetClientSite(nullptr);
  object->Release();
  if (!failed && !ServerEnded(20000)) failed = Fail("end the server after the last release");
  // Read once the server has let go of the stream.
  if (!failed && (out.contents = ContentsBytes(storage)) == 0) failed = Fail("find the saved contents");
  storage->Release();
  return failed;
}

// Loads the object from the saved file: its cached picture draws with no server
// running; run again, a new server gives the picture from the saved graph.
int Reload(const wchar_t* docFile, olehost::ContainerSite& site, Outcome& out) {
  IStorage* storage = nullptr;
  HRESULT hr = StgOpenStorage(docFile, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage);
  if (hr != S_OK) return Fail("open the document file", hr);
  IOleObject* object = nullptr;
  hr = OleLoad(storage, IID_IOleObject, &site, reinterpret_cast<void**>(&object));
  if (hr != S_OK) {
    storage->Release();
    return Fail("load the graph object", hr);
  }
  int failed = 0;
  UINT records = 0;
  if ((hr = DrawCache(object, records)) != S_OK || records == 0) failed = Fail("draw the cached picture", hr);
  if (!failed && FindWindowA("FrameClass", kEmbeddedFrameTitle)) failed = Fail("draw the cache without a server");
  if (!failed && (hr = OleRun(object)) != S_OK) failed = Fail("run the server again", hr);
  SIZEL extent{};
  if (!failed && (hr = object->GetExtent(DVASPECT_CONTENT, &extent)) != S_OK) failed = Fail("ask for the extent again", hr);
  if (!failed && (extent.cx != out.extent.cx || extent.cy != out.extent.cy)) failed = Fail("keep the extent");
  if (!failed && (out.reload = PictureBytes(object)) == 0) failed = Fail("ask for the picture again");
  object->Close(OLECLOSE_NOSAVE);
  object->SetClientSite(nullptr);
  object->Release();
  storage->Release();
  if (!failed && !ServerEnded(20000)) failed = Fail("end the second server");
  return failed;
}

int RoundTrip(const char* graphFile, const char* docFile) {
  if (mGraphUpdateRegistry() != ERROR_SUCCESS) return Fail("register the graph classes");
  SetEnvironmentVariableA(kOpenAnswerVariable, graphFile);
  wchar_t wideDoc[MAX_PATH] = {};
  if (!MultiByteToWideChar(CP_ACP, 0, docFile, -1, wideDoc, MAX_PATH)) return Fail("name the document file");
  olehost::ContainerSite* site = new olehost::ContainerSite;
  Outcome out;
  int failed = Embed(wideDoc, *site, out);
  SetEnvironmentVariableA(kOpenAnswerVariable, nullptr);
  if (!failed) failed = Reload(wideDoc, *site, out);
  site->Release();
  if (failed) return failed;
  std::printf("extent %ld %ld emf %u contents %lu reload %u\n", static_cast<long>(out.extent.cx),
              static_cast<long>(out.extent.cy), out.emf, out.contents, out.reload);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::strcmp(argv[1], "roundtrip") != 0) {
    std::printf("usage: qvxolehost roundtrip GRAPHFILE DOCFILE\n");
    return 1;
  }
  if (FAILED(OleInitialize(nullptr))) return Fail("start OLE");
  const int result = RoundTrip(argv[2], argv[3]);
  std::fflush(stdout);
  OleUninitialize();
  return result;
}
