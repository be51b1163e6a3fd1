// The graph as an OLE data object: the formats it offers and their contents,
// Copy Graph through the OLE clipboard, and the notices to an embedding server.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GraphBlockFormat.h"
#include "GraphDataObject.h"
#include "GraphStreams.h"
#include "GraphTestHost.h"
#include "qvxgebook.h"
#include "qvxobj.h"

namespace graph_data_object_test {

using namespace graphtest;

// {3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}, written out here by hand.
constexpr CLSID kDocument = {0x3F6A2C40, 0x8E1B, 0x4D77, {0xB0, 0xC9, 0x5A, 0x2E, 0x91, 0x4D, 0x7C, 0x60}};

std::vector<uint8_t> Bytes(HGLOBAL block) {
  const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
  std::vector<uint8_t> bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

CLIPFORMAT Named(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

// The formats the object lists, in its order.
std::vector<FORMATETC> Listed(IDataObject* object) {
  std::vector<FORMATETC> formats;
  IEnumFORMATETC* list = nullptr;
  if (FAILED(object->EnumFormatEtc(DATADIR_GET, &list))) return formats;
  FORMATETC one{};
  while (list->Next(1, &one, nullptr) == S_OK) formats.push_back(one);
  list->Release();
  return formats;
}

// A stand-in for the embedding server's object: counts the two notices.
struct CountingSink : IAdviseSink {
  int dataChanges = 0, viewChanges = 0;
  DWORD aspect = 0;
  LONG index = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override { ++dataChanges; }
  void STDMETHODCALLTYPE OnViewChange(DWORD a, LONG i) override {
    ++viewChanges;
    aspect = a;
    index = i;
  }
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override {}
  void STDMETHODCALLTYPE OnClose() override {}
};

using GraphDataObject = GraphHost;

TEST_F(GraphDataObject, OffersEveryFormatInOrderWithTheGraphInside) {
  HWND graph = Graph(0.75);
  SetWindowTextA(graph, "sheet: PLOT C1*C2");
  IDataObject* object = mGraphWriteToIDataObject(graph);
  ASSERT_NE(object, nullptr);

  const std::vector<FORMATETC> listed = Listed(object);
  const struct {
    CLIPFORMAT format;
    DWORD tymed;
  } expected[] = {{Named("Quorvex Graph Object"), TYMED_HGLOBAL}, {Named("Object Descriptor"), TYMED_HGLOBAL},
                  {Named("Embedded Object"), TYMED_ISTORAGE},     {Named("Embed Source"), TYMED_ISTORAGE},
                  {CF_ENHMETAFILE, TYMED_ENHMF},                  {CF_METAFILEPICT, TYMED_MFPICT},
                  {CF_BITMAP, TYMED_GDI}};
  ASSERT_EQ(listed.size(), std::size(expected));
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listed[i].cfFormat, expected[i].format);
    EXPECT_EQ(listed[i].tymed, expected[i].tymed);
    EXPECT_EQ(listed[i].dwAspect, static_cast<DWORD>(DVASPECT_CONTENT));
  }

  // The native block: the caption and the graph, which opens as the same picture.
  FORMATETC native{Named("Quorvex Graph Object"), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  ASSERT_EQ(object->GetData(&native, &medium), S_OK);
  const std::vector<uint8_t> block = Bytes(medium.hGlobal);
  ASSERT_TRUE(mGraphParseNativeBlock(block));
  EXPECT_EQ(mGraphParseNativeBlock(block)->title, "sheet: PLOT C1*C2");
  MHWND copy = mGraphCreateFromClipFmt(medium.hGlobal);
  ReleaseStgMedium(&medium);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(BufferRender(Driver(static_cast<HWND>(copy)).c_str(), 400, 300)
                .Differing(BufferRender(Driver(graph).c_str(), 400, 300)),
            0);

  // The descriptor: 52-byte header, the document class, the two wide texts at 52 and 564.
  FORMATETC descriptor{Named("Object Descriptor"), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  ASSERT_EQ(object->GetData(&descriptor, &medium), S_OK);
  const std::vector<uint8_t> d = Bytes(medium.hGlobal);
  ReleaseStgMedium(&medium);
  ASSERT_GE(d.size(), 52u + 512 + 512);
  OBJECTDESCRIPTOR header{};
  std::memcpy(&header, d.data(), sizeof header);
  EXPECT_EQ(header.cbSize, 52u);
  EXPECT_TRUE(IsEqualCLSID(header.clsid, kDocument));
  EXPECT_EQ(header.dwDrawAspect, static_cast<DWORD>(DVASPECT_CONTENT));
  EXPECT_EQ(header.dwStatus, 1u);
  EXPECT_EQ(header.dwFullUserTypeName, 52u);
  EXPECT_EQ(header.dwSrcOfCopy, 564u);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(d.data() + 52)), L"Quorvex Graph");
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(d.data() + 564)), L"sheet: PLOT C1*C2");

  // Both embedding storages carry the document class and the graph stream.
  for (const char* name : {"Embedded Object", "Embed Source"}) {
    SCOPED_TRACE(name);
    FORMATETC storage{Named(name), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE};
    ASSERT_EQ(object->GetData(&storage, &medium), S_OK);
    CLSID written{};
    EXPECT_EQ(ReadClassStg(medium.pstg, &written), S_OK);
    EXPECT_TRUE(IsEqualCLSID(written, kDocument));
    MHANDLE read = nullptr;
    EXPECT_EQ(mGraphReadFromStorage(medium.pstg, &read), 1);
    if (read) {
      EXPECT_EQ(Bytes(static_cast<HGLOBAL>(read)), block);
      GlobalFree(read);
    }
    ReleaseStgMedium(&medium);
    // Written into a storage the caller supplies, as the OLE clipboard asks.
    IStorage* mine = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                               0, &mine),
              S_OK);
    STGMEDIUM here{};
    here.tymed = TYMED_ISTORAGE;
    here.pstg = mine;
    EXPECT_EQ(object->GetDataHere(&storage, &here), S_OK);
    EXPECT_EQ(mGraphReadFromStorage(mine, &read), 1);
    if (read) GlobalFree(read);
    mine->Release();
  }

  // The pictures: the metafile at the graph's extent, the bitmap at the container's size.
  FORMATETC pict{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  ASSERT_EQ(object->GetData(&pict, &medium), S_OK);
  auto* p = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
  EXPECT_EQ(p->xExt, 10160);
  EXPECT_EQ(p->yExt, 7620);
  GlobalUnlock(medium.hMetaFilePict);
  ReleaseStgMedium(&medium);
  FORMATETC bitmap{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
  ASSERT_EQ(object->GetData(&bitmap, &medium), S_OK);
  BITMAP info{};
  GetObjectA(medium.hBitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 400);
  EXPECT_EQ(info.bmHeight, 300);
  ReleaseStgMedium(&medium);
  // A format it does not hold is refused.
  FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(object->QueryGetData(&text), S_FALSE);
  object->Release();
}

TEST_F(GraphDataObject, TheMetafilePictureIsLeftOutWhenThePreferenceSuppressesIt) {
  HWND graph = Graph(0.75);
  mGraphLibraryState().writeMetafileFormat = false;
  IDataObject* object = mGraphWriteToIDataObject(graph);
  mGraphLibraryState().writeMetafileFormat = true;
  ASSERT_NE(object, nullptr);
  FORMATETC pict{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  FORMATETC enhanced{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
  EXPECT_EQ(object->QueryGetData(&pict), S_FALSE);
  EXPECT_EQ(object->QueryGetData(&enhanced), S_OK);
  EXPECT_EQ(Listed(object).size(), 6u);
  object->Release();
}

HGLOBAL BlockOf(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

TEST(TransferObject, KeepsEveryMediumItIsGivenAndHandsItOutAgain) {
  IDataObject* object = nullptr;
  ASSERT_EQ(mGraphDataObjectCreate(IID_IDataObject, reinterpret_cast<void**>(&object)), S_OK);
  FORMATETC etc{Named("Quorvex Graph Object"), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // A medium the caller keeps is refused: the object always takes the medium over.
  STGMEDIUM mine{};
  mine.tymed = TYMED_HGLOBAL;
  mine.hGlobal = BlockOf("first");
  EXPECT_EQ(object->SetData(&etc, &mine, FALSE), E_FAIL);
  STGMEDIUM out{};
  EXPECT_EQ(object->GetData(&etc, &out), DV_E_FORMATETC);
  // Given away: kept, and a second medium of the format is kept after it.
  ASSERT_EQ(object->SetData(&etc, &mine, TRUE), S_OK);
  STGMEDIUM given{};
  given.tymed = TYMED_HGLOBAL;
  given.hGlobal = BlockOf("second");
  ASSERT_EQ(object->SetData(&etc, &given, TRUE), S_OK);
  ASSERT_EQ(object->GetData(&etc, &out), S_OK);
  EXPECT_EQ(out.hGlobal, mine.hGlobal);
  EXPECT_EQ(Bytes(out.hGlobal), std::vector<uint8_t>({'f', 'i', 'r', 's', 't'}));
  ReleaseStgMedium(&out);
  // A memory block cannot be written into the caller's medium, nor is the format
  // offered in another medium.
  STGMEDIUM here{};
  here.tymed = TYMED_HGLOBAL;
  EXPECT_EQ(object->GetDataHere(&etc, &here), DV_E_FORMATETC);
  FORMATETC asStream{etc.cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  EXPECT_EQ(object->QueryGetData(&asStream), S_FALSE);
  EXPECT_EQ(object->Release(), 0u);
}

IStorage* MemoryStorage() {
  ILockBytes* bytes = nullptr;
  IStorage* storage = nullptr;
  if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes))) return nullptr;
  StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage);
  bytes->Release();
  return storage;
}

constexpr DWORD kOpen = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

void PutStream(IStorage* storage, const wchar_t* name, const std::vector<uint8_t>& bytes) {
  IStream* stream = nullptr;
  ASSERT_EQ(storage->CreateStream(name, STGM_CREATE | kOpen, 0, 0, &stream), S_OK);
  ULONG written = 0;
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Release();
}

// A stream's bytes; the one byte 0xEE when the stream is missing, so that a lost
// stream shows.
std::vector<uint8_t> GetStream(IStorage* storage, const wchar_t* name) {
  IStream* stream = nullptr;
  if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) return {0xEE};
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  stream->Release();
  bytes.resize(read);
  return bytes;
}

CLSID ClassOf(IStorage* storage) {
  STATSTG stat{};
  storage->Stat(&stat, STATFLAG_NONAME);
  return stat.clsid;
}

TEST(TransferObject, CopiesAStorageWholeWithItsClassesAndInnerStorages) {
  // A stream larger than the copy's pieces and not a multiple of them, an empty
  // stream, and an inner storage of another class with a stream of its own.
  constexpr CLSID kInner = {0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8}};
  std::vector<uint8_t> large((5u << 19) + 77);
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7 + i / 4099);
  const std::vector<uint8_t> inner{'i', 'n', 'n', 'e', 'r'};
  IStorage* original = MemoryStorage();
  ASSERT_NE(original, nullptr);
  WriteClassStg(original, kDocument);
  PutStream(original, L"CONTENTS", large);
  PutStream(original, L"Empty", {});
  IStorage* nested = nullptr;
  ASSERT_EQ(original->CreateStorage(L"Inside", STGM_CREATE | kOpen, 0, 0, &nested), S_OK);
  WriteClassStg(nested, kInner);
  PutStream(nested, L"Deeper", inner);
  nested->Release();

  IDataObject* object = nullptr;
  ASSERT_EQ(mGraphDataObjectCreate(IID_IDataObject, reinterpret_cast<void**>(&object)), S_OK);
  FORMATETC etc{Named("Embed Source"), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE};
  STGMEDIUM given{};
  given.tymed = TYMED_ISTORAGE;
  given.pstg = original;
  ASSERT_EQ(object->SetData(&etc, &given, TRUE), S_OK);

  STGMEDIUM handedOut{};
  ASSERT_EQ(object->GetData(&etc, &handedOut), S_OK);
  STGMEDIUM here{};
  here.tymed = TYMED_ISTORAGE;
  here.pstg = MemoryStorage();
  ASSERT_EQ(object->GetDataHere(&etc, &here), S_OK);
  for (IStorage* copy : {handedOut.pstg, here.pstg}) {
    SCOPED_TRACE(copy == here.pstg ? "written into the caller's storage" : "handed out");
    EXPECT_TRUE(IsEqualCLSID(ClassOf(copy), kDocument));
    EXPECT_TRUE(GetStream(copy, L"CONTENTS") == large);
    EXPECT_TRUE(GetStream(copy, L"Empty").empty());
    IStorage* inside = nullptr;
    ASSERT_EQ(copy->OpenStorage(L"Inside", nullptr, kOpen, nullptr, 0, &inside), S_OK);
    EXPECT_TRUE(IsEqualCLSID(ClassOf(inside), kInner));
    EXPECT_EQ(GetStream(inside, L"Deeper"), inner);
    inside->Release();
  }
  ReleaseStgMedium(&handedOut);
  ReleaseStgMedium(&here);
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(GraphDataObject, TheTwoFormatsAreRegisteredByName) {
  Graph(0.75);
  EXPECT_NE(mGetGEClipboardFmtID(), 0u);
  EXPECT_EQ(mGetGEClipboardFmtID(), RegisterClipboardFormatA("Quorvex Graphics Editor"));
  EXPECT_EQ(mGraphNativeClipFormat(), RegisterClipboardFormatA("Quorvex Graph Object"));
  EXPECT_STREQ(mGraphGetClipFmtUserName(), "Quorvex Graph Object");
}

TEST_F(GraphDataObject, ANonGraphWindowMakesNoObject) {
  EXPECT_EQ(mGraphWriteToIDataObject(frame_), nullptr);
  EXPECT_EQ(mGraphCopyToClipboard(frame_), 0);
}

TEST_F(GraphDataObject, CopyGraphLeavesTheFormatsOnTheClipboardAfterTheObjectIsGone) {
  HWND graph = Graph(0.75);
  SetWindowTextA(graph, std::string(200, 'x').c_str());
  ASSERT_EQ(mGraphCopyToClipboard(graph), 1);
  // The flushed clipboard no longer holds an OLE object.
  EXPECT_EQ(OleIsCurrentClipboard(nullptr), S_FALSE);
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto native = static_cast<HGLOBAL>(GetClipboardData(mGraphNativeClipFormat()));
  ASSERT_NE(native, nullptr);
  const auto block = mGraphParseNativeBlock(Bytes(native));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->title, std::string(127, 'x'));  // cut to 127 characters
  auto enhanced = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(enhanced, nullptr);
  // The enhanced metafile is the graph's (its frame is checked with the pictures):
  // it holds records beyond its header.
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(enhanced, sizeof header, &header);
  EXPECT_GT(header.nRecords, 2u);
  EXPECT_NE(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();
}

TEST_F(GraphDataObject, NoticesReachTheEmbeddingServersObject) {
  HWND graph = Graph(0.75);
  CountingSink sink;
  // Without an object kept in the window nothing happens.
  mGraphAdviseNotify(graph, 1);
  EXPECT_EQ(mGraphSetAdviseSink(nullptr, &sink), 0);
  ASSERT_EQ(mGraphSetAdviseSink(graph, &sink), 1);
  mGraphAdviseNotify(graph, 1);
  mGraphAdviseNotify(graph, 2);
  EXPECT_EQ(sink.dataChanges, 1);
  EXPECT_EQ(sink.viewChanges, 1);
  EXPECT_EQ(sink.aspect, 1u);
  EXPECT_EQ(sink.index, -1);

  // Leaving edit mode tells the server the picture changed; entering it does not.
  MHANDLE book = mGraphEntryOf(graph)->hGEBook;
  mGEUseBook(book, 1);
  mGESetMode(1);
  EXPECT_EQ(sink.dataChanges, 1);
  mGESetMode(0);
  EXPECT_EQ(sink.dataChanges, 2);
  mGEUseBook(book, 0);
  mGraphSetAdviseSink(graph, nullptr);
}

}  // namespace graph_data_object_test
