// The embedded graph document driven as a container drives it, in-process: its
// class object, persistence in a compound file, the formats it answers, its verbs,
// closing and the notices it sends; the storages are memory compound files.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ContainerHelpers.h"
#include "GeClassFactory.h"
#include "GeDoc.h"
#include "GeServer.h"
#include "GraphTestHost.h"
#include "QvxClassIds.h"

namespace embedded_graph_test {

using namespace graphtest;

IStorage* MemoryStorage() {
  ILockBytes* bytes = nullptr;
  EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
  IStorage* storage = nullptr;
  EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage),
            S_OK);
  bytes->Release();
  return storage;
}

std::vector<uint8_t> StreamBytes(IStorage* storage, const wchar_t* name) {
  IStream* stream = nullptr;
  if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) return {};
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  stream->Release();
  return bytes;
}

void WriteStream(IStorage* storage, const wchar_t* name, const std::vector<uint8_t>& bytes) {
  IStream* stream = nullptr;
  ASSERT_EQ(storage->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream), S_OK);
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Release();
}

// The server's questions, answered by the test.
struct Answers : GePrompts {
  std::vector<std::string> asked;
  int answer = IDNO;
  std::string openPath;  // empty: the open dialog is cancelled
  int message(HWND, const char* text, const char* title, UINT) override {
    asked.push_back(std::string(title) + ": " + text);
    return answer;
  }
  bool openGraphFileName(HWND, const char* title, std::string& path) override {
    asked.push_back(std::string("open: ") + title);
    path = openPath;
    return !openPath.empty();
  }
};

// A container's advise sink that counts what reaches it.
struct CountingSink : IAdviseSink {
  int dataChanges = 0, saves = 0, closes = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IAdviseSink) return E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override { ++dataChanges; }
  void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override { ++saves; }
  void STDMETHODCALLTYPE OnClose() override { ++closes; }
};

// A container's client site that records what the document asks of it.
struct RecordingSite : IOleClientSite {
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IOleClientSite) return E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SaveObject() override { calls.push_back("save"); return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { calls.push_back("show object"); return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL shown) override {
    calls.push_back(shown ? "shown" : "hidden");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
};

class EmbeddedGraph : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    mGeSetPrompts(&answers_);
    mGeServer().embedding = false;
    mGeServer().frame = nullptr;
    mGeServer().client = client_;
  }
  void TearDown() override {
    mGeSetPrompts(nullptr);
    GraphHost::TearDown();
  }

  // A new document through the class object, as COM creates one.
  static IOleObject* NewDocument() {
    auto* factory = new QvxGeClassFactory;
    factory->AddRef();
    IOleObject* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
    factory->Release();
    return object;
  }
  template <class I>
  static I* As(IUnknown* object, REFIID iid) {
    I* out = nullptr;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&out)), S_OK);
    return out;
  }
  static CLIPFORMAT Format(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

  // A document holding the test graph, given as the native format.
  static IOleObject* DocumentWithGraph() {
    IOleObject* object = NewDocument();
    HWND graph = Graph(0.75);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = static_cast<HGLOBAL>(mGraphWriteNativeClipFormat(graph));
    FORMATETC format{Format(mGraphGetClipFmtUserName()), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    IDataObject* data = As<IDataObject>(object, IID_IDataObject);
    EXPECT_EQ(data->SetData(&format, &medium, TRUE), S_OK);
    data->Release();
    SendMessageA(graph, WM_CLOSE, 0, 0);
    return object;
  }

  Answers answers_;
};

TEST_F(EmbeddedGraph, InitNewWritesTheClassTheFormatAndAnEmptyContentsStream) {
  IOleObject* object = NewDocument();
  IPersistStorage* persist = As<IPersistStorage>(object, IID_IPersistStorage);
  IStorage* storage = MemoryStorage();
  ASSERT_EQ(persist->InitNew(storage), S_OK);
  CLSID id{};
  EXPECT_EQ(ReadClassStg(storage, &id), S_OK);
  EXPECT_TRUE(IsEqualCLSID(id, kGraphDocumentClass));
  CLIPFORMAT format = 0;
  LPOLESTR userType = nullptr;
  ASSERT_EQ(ReadFmtUserTypeStg(storage, &format, &userType), S_OK);
  EXPECT_EQ(format, Format("Quorvex Graph Object"));
  EXPECT_STREQ(userType, L"Quorvex Graph");
  CoTaskMemFree(userType);
  IStream* contents = nullptr;
  ASSERT_EQ(storage->OpenStream(L"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents),
            STG_E_ACCESSDENIED);  // the document keeps it open, exclusively
  // A document that holds a storage refuses another.
  EXPECT_EQ(persist->Load(storage), CO_E_ALREADYINITIALIZED);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  persist->Release();
  object->Release();
  storage->Release();
}

TEST_F(EmbeddedGraph, SaveAndLoadCarryTheGraphAndSavingTwiceRewritesContentsFromItsStart) {
  IOleObject* object = DocumentWithGraph();
  SIZEL saved{};
  ASSERT_EQ(object->GetExtent(DVASPECT_CONTENT, &saved), S_OK);
  EXPECT_GT(saved.cx, 0);
  // 0.75 of width for height, as the graph was made.
  EXPECT_NEAR(static_cast<double>(saved.cy) / saved.cx, 0.75, 0.01);
  IPersistStorage* persist = As<IPersistStorage>(object, IID_IPersistStorage);
  IStorage* storage = MemoryStorage();
  ASSERT_EQ(persist->InitNew(storage), S_OK);
  ASSERT_EQ(persist->Save(storage, TRUE), S_OK);
  ASSERT_EQ(persist->SaveCompleted(nullptr), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(persist->Save(storage, TRUE), S_OK);
  ASSERT_EQ(persist->HandsOffStorage(), S_OK);
  const std::vector<uint8_t> contents = StreamBytes(storage, L"CONTENTS");
  // Marker 0 and the header's length 148 at the very start, once: the second save
  // did not append.
  ASSERT_GT(contents.size(), 152u);
  EXPECT_EQ(contents[0] | contents[1] << 8 | contents[2] << 16 | contents[3] << 24, 0);
  EXPECT_EQ(contents[4] | contents[5] << 8, 148);
  IStorage* other = MemoryStorage();
  ASSERT_EQ(persist->Save(other, FALSE), S_OK);
  EXPECT_EQ(StreamBytes(other, L"CONTENTS"), contents);
  persist->Release();
  object->Release();

  // A new document loads the graph: the same extent and a picture.
  IOleObject* loaded = NewDocument();
  IPersistStorage* persist2 = As<IPersistStorage>(loaded, IID_IPersistStorage);
  ASSERT_EQ(persist2->Load(storage), S_OK);
  EXPECT_EQ(persist2->IsDirty(), S_FALSE);
  SIZEL size{};
  ASSERT_EQ(loaded->GetExtent(DVASPECT_CONTENT, &size), S_OK);
  EXPECT_EQ(size.cx, saved.cx);
  EXPECT_EQ(size.cy, saved.cy);
  EXPECT_GT(containertest::PictureBytes(loaded), 100u);
  EXPECT_TRUE(answers_.asked.empty());  // a loaded document asks for no file
  persist2->Release();
  loaded->Release();
  storage->Release();
  other->Release();
}

TEST_F(EmbeddedGraph, DamagedOrMissingContentsIsRefusedAndLeavesTheDocumentEmpty) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no stream at all
    size_t messages;
  };
  const std::vector<Case> cases = {
      {"no stream", {}, 1},
      {"foreign bytes", {'P', 'K', 3, 4, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"header cut short", {0, 0, 0, 0, 148, 0, 0, 0, 'x'}, 0},
  };
  for (const Case& c : cases) {
    answers_.asked.clear();
    IStorage* storage = MemoryStorage();
    if (!c.bytes.empty()) WriteStream(storage, L"CONTENTS", c.bytes);
    IOleObject* object = NewDocument();
    IPersistStorage* persist = As<IPersistStorage>(object, IID_IPersistStorage);
    EXPECT_EQ(persist->Load(storage), STG_E_READFAULT) << c.what;
    ASSERT_EQ(answers_.asked.size(), c.messages) << c.what;
    if (c.messages) {
      EXPECT_EQ(answers_.asked[0], "QvxGePersist: STG_E_FILENOTFOUND");
    }
    SIZEL size{};
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &size), E_FAIL) << c.what;
    // Nothing kept: there is no graph for a save to write.
    IStorage* target = MemoryStorage();
    EXPECT_EQ(persist->Save(target, FALSE), STG_E_WRITEFAULT) << c.what;
    // A failed save writes nothing into the container's storage.
    IStream* written = nullptr;
    EXPECT_EQ(target->OpenStream(L"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &written),
              STG_E_FILENOTFOUND)
        << c.what;
    if (written) written->Release();
    persist->Release();
    object->Release();
    storage->Release();
    target->Release();
  }
}

TEST_F(EmbeddedGraph, QueryGetDataAnswersTheTableByFormatMediumAndAspect) {
  IOleObject* object = NewDocument();
  IDataObject* data = As<IDataObject>(object, IID_IDataObject);
  struct Case {
    CLIPFORMAT format;
    DWORD tymed, aspect;
    HRESULT expected;
  };
  const Case cases[] = {
      {Format("Embed Source"), TYMED_ISTORAGE, DVASPECT_CONTENT, S_OK},
      {Format("Object Descriptor"), TYMED_HGLOBAL, DVASPECT_CONTENT, S_OK},
      {Format("Object Descriptor"), TYMED_ISTORAGE, DVASPECT_CONTENT, S_FALSE},
      {Format("Quorvex Graph Object"), TYMED_HGLOBAL | TYMED_ISTREAM, DVASPECT_CONTENT, S_OK},
      {CF_ENHMETAFILE, TYMED_ENHMF, DVASPECT_CONTENT, S_OK},
      {CF_BITMAP, TYMED_GDI, DVASPECT_CONTENT, S_OK},
      {CF_ENHMETAFILE, TYMED_ENHMF, DVASPECT_ICON, S_FALSE},
      {CF_TEXT, TYMED_HGLOBAL, DVASPECT_CONTENT, S_FALSE},
      {CF_METAFILEPICT, TYMED_MFPICT, DVASPECT_CONTENT, S_OK},  // the library's option is on by default
  };
  for (const Case& c : cases) {
    FORMATETC f{c.format, nullptr, c.aspect, -1, c.tymed};
    EXPECT_EQ(data->QueryGetData(&f), c.expected) << c.format << " " << c.tymed;
  }
  data->Release();
  object->Release();
  // Without the metafile option a new document does not offer the metafile picture.
  mGraphLibraryState().writeMetafileFormat = false;
  IOleObject* plain = NewDocument();
  mGraphLibraryState().writeMetafileFormat = true;
  IDataObject* plainData = As<IDataObject>(plain, IID_IDataObject);
  FORMATETC pict{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  EXPECT_EQ(plainData->QueryGetData(&pict), S_FALSE);
  STGMEDIUM medium{};
  EXPECT_EQ(plainData->GetData(&pict, &medium), DV_E_FORMATETC);
  plainData->Release();
  plain->Release();
}

TEST_F(EmbeddedGraph, AnEmptyDocumentAsksForAGraphFileAndCancellingKeepsItEmpty) {
  IOleObject* object = NewDocument();
  IDataObject* data = As<IDataObject>(object, IID_IDataObject);
  FORMATETC emf{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
  STGMEDIUM medium{};
  EXPECT_EQ(data->GetData(&emf, &medium), DV_E_FORMATETC);
  ASSERT_EQ(answers_.asked, std::vector<std::string>{"open: Open Quorvex Graph"});
  SIZEL size{};
  EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &size), E_FAIL);
  data->Release();
  object->Release();
}

TEST_F(EmbeddedGraph, TheObjectDescriptorAndTheEmbeddingStorage) {
  IOleObject* object = DocumentWithGraph();
  IDataObject* data = As<IDataObject>(object, IID_IDataObject);
  FORMATETC desc{Format("Object Descriptor"), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&desc, &medium), S_OK);
  ASSERT_EQ(GlobalSize(medium.hGlobal), 564u);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(medium.hGlobal));
  OBJECTDESCRIPTOR d{};
  std::memcpy(&d, bytes, sizeof d);
  EXPECT_EQ(d.cbSize, 52u);
  EXPECT_TRUE(IsEqualCLSID(d.clsid, kGraphDocumentClass));
  EXPECT_EQ(d.dwDrawAspect, 1u);
  EXPECT_EQ(d.dwStatus, 1u);
  EXPECT_EQ(d.dwFullUserTypeName, 52u);
  EXPECT_EQ(d.dwSrcOfCopy, 0u);
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(bytes + 52), L"Quorvex Graph");
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);

  FORMATETC embed{Format("Embed Source"), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE};
  ASSERT_EQ(data->GetData(&embed, &medium), S_OK);
  ASSERT_EQ(medium.tymed, static_cast<DWORD>(TYMED_ISTORAGE));
  CLSID id{};
  EXPECT_EQ(ReadClassStg(medium.pstg, &id), S_OK);
  EXPECT_TRUE(IsEqualCLSID(id, kGraphDocumentClass));
  // The storage holds a graph another document loads.
  IOleObject* copy = NewDocument();
  IPersistStorage* persist = As<IPersistStorage>(copy, IID_IPersistStorage);
  EXPECT_EQ(persist->Load(medium.pstg), S_OK);
  persist->Release();
  copy->Release();
  ReleaseStgMedium(&medium);

  // GetDataHere writes only the embedding storage, into the caller's storage.
  STGMEDIUM here{};
  here.tymed = TYMED_ISTORAGE;
  here.pstg = MemoryStorage();
  EXPECT_EQ(data->GetDataHere(&embed, &here), S_OK);
  EXPECT_FALSE(StreamBytes(here.pstg, L"CONTENTS").empty());
  EXPECT_EQ(data->GetDataHere(&desc, &here), DV_E_FORMATETC);
  here.pstg->Release();
  data->Release();
  object->Release();
}

TEST_F(EmbeddedGraph, SetDataTakesOnlyTheNativeFormatAndAnEditReachesTheContainer) {
  IOleObject* object = DocumentWithGraph();
  IDataObject* data = As<IDataObject>(object, IID_IDataObject);
  CountingSink sink;
  DWORD cookie = 0;
  FORMATETC any{0, nullptr, DVASPECT_CONTENT, -1, TYMED_NULL};
  ASSERT_EQ(data->DAdvise(&any, 0, &sink, &cookie), S_OK);
  // Text is refused and changes nothing.
  FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_EQ(data->SetData(&text, &medium, FALSE), S_FALSE);
  // A damaged native block as well.
  FORMATETC native{Format("Quorvex Graph Object"), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->SetData(&native, &medium, FALSE), S_FALSE);
  GlobalFree(medium.hGlobal);
  SIZEL size{};
  EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &size), S_OK);
  // The graph library reports an edit through the sink the document gave it.
  auto* doc = mGeServer().documents.back();
  auto* graphSink = reinterpret_cast<IAdviseSink*>(GetWindowLongPtrA(doc->m_hWndGraph, 0));
  ASSERT_NE(graphSink, nullptr);
  graphSink->OnDataChange(nullptr, nullptr);
  EXPECT_EQ(sink.dataChanges, 1);
  IPersistStorage* persist = As<IPersistStorage>(object, IID_IPersistStorage);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  persist->Release();
  EXPECT_EQ(data->DUnadvise(cookie), S_OK);
  data->Release();
  object->Release();
}

TEST_F(EmbeddedGraph, VerbsAndClose) {
  IOleObject* object = DocumentWithGraph();
  HWND graph = mGeServer().documents.back()->m_hWndGraph;
  const BOOL visible = IsWindowVisible(graph);
  EXPECT_EQ(object->DoVerb(1, nullptr, nullptr, 0, nullptr, nullptr), OLEOBJ_S_INVALIDVERB);
  EXPECT_EQ(IsWindowVisible(graph), visible);
  EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  EXPECT_TRUE(IsWindowVisible(graph));
  EXPECT_EQ(object->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  EXPECT_FALSE(IsWindowVisible(graph));

  CountingSink sink;
  DWORD cookie = 0;
  ASSERT_EQ(object->Advise(&sink, &cookie), S_OK);
  // The document made from native data is changed: the prompt asks; Cancel stops.
  auto* doc = mGeServer().documents.back();
  doc->m_bDirty = true;
  answers_.answer = IDCANCEL;
  EXPECT_EQ(object->Close(OLECLOSE_PROMPTSAVE), OLE_E_PROMPTSAVECANCELLED);
  ASSERT_EQ(answers_.asked, std::vector<std::string>{"Quorvex Graph: Should we save this document before exiting"});
  EXPECT_TRUE(IsWindow(graph));
  EXPECT_EQ(sink.saves, 0);
  // Yes saves through the container: the saved notice reaches the sink.
  answers_.answer = IDYES;
  EXPECT_EQ(object->Close(OLECLOSE_PROMPTSAVE), S_OK);
  EXPECT_EQ(sink.saves, 1);
  // A clean document closes without a question.
  answers_.asked.clear();
  doc->m_bDirty = false;
  EXPECT_EQ(object->Close(OLECLOSE_PROMPTSAVE), S_OK);
  EXPECT_TRUE(answers_.asked.empty());
  Pump();
  EXPECT_FALSE(IsWindow(graph));
  EXPECT_EQ(object->Unadvise(cookie), S_OK);
  object->Release();
}

TEST_F(EmbeddedGraph, TheClassObjectCountsDocumentsAndLocksAndEndsAnEmbeddingServer) {
  // A frame of our own that records the close the server posts.
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  mGeServer().frame = frame;
  auto closePosted = [&] {
    MSG msg;
    return PeekMessageA(&msg, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
  };
  auto* factory = new QvxGeClassFactory;
  factory->AddRef();
  IUnknown* outer = factory;
  void* out = nullptr;
  EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  // A refused interface leaves no document behind.
  const long before = mGeServer().objects;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IStream, &out), E_NOINTERFACE);
  EXPECT_EQ(mGeServer().objects, before);
  struct Case {
    bool embedding, lock, closes;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    mGeServer().embedding = c.embedding;
    IUnknown* doc = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&doc)), S_OK);
    EXPECT_EQ(mGeServer().objects, 1);
    if (c.lock) factory->LockServer(TRUE);
    doc->Release();
    EXPECT_EQ(mGeServer().objects, 0);
    EXPECT_EQ(closePosted(), c.closes) << c.embedding << c.lock;
    if (c.lock) {
      // The last unlock ends it.
      factory->LockServer(FALSE);
      EXPECT_EQ(closePosted(), true);
    }
  }
  factory->Release();
  mGeServer().embedding = false;
  mGeServer().frame = nullptr;
  DestroyWindow(frame);
}

// The user leaving the server (its Exit) marks an embedded document changed and
// tells the container: data changed, save the object, window hidden. A user-started
// viewer has no container to tell.
TEST_F(EmbeddedGraph, LeavingTellsTheContainerOnlyInEmbeddingMode) {
  struct Case {
    bool embedding;
    bool dirty;
    int dataChanges;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {true, true, 1, {"save", "hidden"}},
      {false, false, 0, {}},
  };
  for (const Case& c : cases) {
    IOleObject* object = DocumentWithGraph();
    RecordingSite site;
    ASSERT_EQ(object->SetClientSite(&site), S_OK);
    IDataObject* data = As<IDataObject>(object, IID_IDataObject);
    CountingSink sink;
    DWORD cookie = 0;
    FORMATETC any{0, nullptr, DVASPECT_CONTENT, -1, TYMED_NULL};
    ASSERT_EQ(data->DAdvise(&any, ADVF_NODATA, &sink, &cookie), S_OK);
    auto* doc = mGeServer().documents.back();
    doc->m_bDirty = false;
    mGeServer().embedding = c.embedding;
    doc->Leave();
    mGeServer().embedding = false;
    EXPECT_EQ(doc->m_bDirty, c.dirty) << c.embedding;
    EXPECT_EQ(sink.dataChanges, c.dataChanges) << c.embedding;
    EXPECT_EQ(site.calls, c.calls) << c.embedding;
    EXPECT_EQ(data->DUnadvise(cookie), S_OK);
    data->Release();
    object->SetClientSite(nullptr);
    object->Close(OLECLOSE_NOSAVE);
    object->Release();
    Pump();
  }
}

}  // namespace embedded_graph_test
