// qvxobj's data-transfer object in-process, made through the library's class
// object and through COM: renderings kept in order and handed out again, the
// format enumerator, aggregation, and the library's unload rule.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QvxClassIds.h"

namespace data_transfer_test {

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();

// The library itself, loaded as COM loads it.
struct Library {
  HMODULE module = LoadLibraryA("qvxobj.dll");
  GetClassObject getClassObject =
      module ? reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject"))) : nullptr;
  CanUnloadNow canUnloadNow =
      module ? reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow"))) : nullptr;
};

Library& Lib() {
  static Library lib;
  return lib;
}

IClassFactory* Factory() {
  IClassFactory* factory = nullptr;
  EXPECT_EQ(Lib().getClassObject(kGraphDataObjectClass, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  return factory;
}

IDataObject* NewObject() {
  IClassFactory* factory = Factory();
  IDataObject* object = nullptr;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDataObject, reinterpret_cast<void**>(&object)), S_OK);
  factory->Release();
  return object;
}

HGLOBAL Block(const char* text) {
  const size_t n = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n);
  std::memcpy(GlobalLock(block), text, n);
  GlobalUnlock(block);
  return block;
}

FORMATETC Etc(CLIPFORMAT format, DWORD tymed) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, tymed}; }

// A release object that counts its releases.
struct Counter : IUnknown {
  int releases = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return ++releases, 1; }
};

class DataTransfer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  void SetUp() override {
    ASSERT_NE(Lib().getClassObject, nullptr);
    ASSERT_NE(Lib().canUnloadNow, nullptr);
  }
};

TEST_F(DataTransfer, TheClassObjectIsGivenOnlyForItsClassAndInterfaces) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(Lib().getClassObject(kGraphDataObjectClass, IID_IDataObject, &out), E_NOINTERFACE);
  EXPECT_EQ(Lib().getClassObject(kGraphDocumentClass, IID_IClassFactory, &out), E_OUTOFMEMORY);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(Lib().getClassObject(kGraphDataObjectClass, IID_IUnknown, &out), S_OK);
  static_cast<IUnknown*>(out)->Release();
}

TEST_F(DataTransfer, RenderingsAreKeptInOrderAndHandedOutAgain) {
  IDataObject* object = NewObject();
  FORMATETC text = Etc(CF_TEXT, TYMED_HGLOBAL);
  STGMEDIUM first{TYMED_HGLOBAL, {}, nullptr}, second{TYMED_HGLOBAL, {}, nullptr};
  first.hGlobal = Block("first");
  second.hGlobal = Block("second");
  // Refused without the release flag, and nothing kept.
  EXPECT_EQ(object->SetData(&text, &first, FALSE), E_FAIL);
  EXPECT_EQ(object->QueryGetData(&text), S_FALSE);
  ASSERT_EQ(object->SetData(&text, &first, TRUE), S_OK);
  ASSERT_EQ(object->SetData(&text, &second, TRUE), S_OK);
  STGMEDIUM out{};
  ASSERT_EQ(object->GetData(&text, &out), S_OK);
  EXPECT_EQ(out.hGlobal, first.hGlobal);
  EXPECT_NE(out.pUnkForRelease, nullptr);
  ReleaseStgMedium(&out);
  // The caller's release gave back only the reference: the same handle again.
  ASSERT_EQ(object->GetData(&text, &out), S_OK);
  EXPECT_EQ(out.hGlobal, first.hGlobal);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(out.hGlobal)), "first");
  GlobalUnlock(out.hGlobal);
  ReleaseStgMedium(&out);
  // Asked as a storage: refused by GetData, while a request listing both kinds is answerable.
  FORMATETC asStorage = Etc(CF_TEXT, TYMED_ISTORAGE), both = Etc(CF_TEXT, TYMED_HGLOBAL | TYMED_ISTORAGE);
  EXPECT_EQ(object->GetData(&asStorage, &out), DV_E_FORMATETC);
  EXPECT_EQ(object->QueryGetData(&both), S_OK);
  EXPECT_EQ(object->QueryGetData(&asStorage), S_FALSE);
  FORMATETC icon = text;
  icon.dwAspect = DVASPECT_ICON;
  EXPECT_EQ(object->QueryGetData(&icon), S_FALSE);
  EXPECT_EQ(object->GetData(nullptr, &out), DV_E_FORMATETC);
  EXPECT_EQ(object->DAdvise(&text, 0, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(object->GetCanonicalFormatEtc(&text, &icon), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(DataTransfer, EveryRenderingGetsBackItsReleaseObjectWhenDroppedOrAtTheLastRelease) {
  Counter a, b;
  IDataObject* object = NewObject();
  FORMATETC text = Etc(CF_TEXT, TYMED_HGLOBAL);
  STGMEDIUM m1{TYMED_HGLOBAL, {}, &a}, m2{TYMED_HGLOBAL, {}, &b};
  m1.hGlobal = Block("1");
  m2.hGlobal = Block("2");
  ASSERT_EQ(object->SetData(&text, &m1, TRUE), S_OK);
  // SetData with no format drops every rendering.
  EXPECT_EQ(object->SetData(nullptr, nullptr, TRUE), S_OK);
  EXPECT_EQ(a.releases, 1);
  EXPECT_EQ(object->QueryGetData(&text), S_FALSE);
  ASSERT_EQ(object->SetData(&text, &m2, TRUE), S_OK);
  EXPECT_EQ(b.releases, 0);
  object->Release();
  EXPECT_EQ(b.releases, 1);
}

TEST_F(DataTransfer, TheEnumeratorWalksASnapshotOfTheFormats) {
  IDataObject* object = NewObject();
  const CLIPFORMAT formats[] = {CF_TEXT, CF_DIB, CF_UNICODETEXT};
  for (CLIPFORMAT f : formats) {
    FORMATETC etc = Etc(f, TYMED_HGLOBAL);
    STGMEDIUM m{TYMED_HGLOBAL, {}, nullptr};
    m.hGlobal = Block("x");
    ASSERT_EQ(object->SetData(&etc, &m, TRUE), S_OK);
  }
  IEnumFORMATETC* e = nullptr;
  EXPECT_EQ(object->EnumFormatEtc(DATADIR_SET, &e), E_FAIL);
  ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &e), S_OK);
  FORMATETC got[5] = {};
  ULONG fetched = 99;
  EXPECT_EQ(e->Next(5, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i].cfFormat, formats[i]);
  EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(4), S_FALSE);  // no move
  EXPECT_EQ(e->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0].cfFormat, CF_TEXT);
  IEnumFORMATETC* clone = nullptr;
  ASSERT_EQ(e->Clone(&clone), S_OK);
  EXPECT_EQ(clone->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0].cfFormat, CF_DIB);  // from the same position
  clone->Release();
  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(3), S_OK);  // to the end
  EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE);
  // A snapshot: a rendering set later is not in it.
  FORMATETC more = Etc(CF_OEMTEXT, TYMED_HGLOBAL);
  STGMEDIUM m{TYMED_HGLOBAL, {}, nullptr};
  m.hGlobal = Block("y");
  ASSERT_EQ(object->SetData(&more, &m, TRUE), S_OK);
  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(4), S_FALSE);
  e->Release();
  EXPECT_EQ(object->Release(), 0u);  // the enumerator gave back its references of the owner
}

TEST_F(DataTransfer, AggregationGivesOnlyTheInnerUnknown) {
  Counter outer;
  IClassFactory* factory = Factory();
  IUnknown* inner = nullptr;
  IDataObject* data = nullptr;
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IDataObject, reinterpret_cast<void**>(&data)), E_NOINTERFACE);
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  ASSERT_EQ(inner->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
  // The data interface's references go to the outer object.
  const int before = outer.releases;
  data->Release();
  EXPECT_EQ(outer.releases, before + 1);
  EXPECT_EQ(inner->Release(), 0u);
  factory->Release();
}

TEST_F(DataTransfer, TheLibraryStaysWhileAnObjectOrALockLives) {
  EXPECT_EQ(Lib().canUnloadNow(), S_OK);
  IClassFactory* factory = Factory();
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(Lib().canUnloadNow(), S_FALSE);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  IDataObject* object = NewObject();
  EXPECT_EQ(Lib().canUnloadNow(), S_FALSE);
  object->Release();
  EXPECT_EQ(Lib().canUnloadNow(), S_OK);
  factory->Release();
}

TEST_F(DataTransfer, COMCreatesItOnceItsLibraryIsRegistered) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(Lib().module, path, sizeof path);
  const std::string key = "CLSID\\{3F6A2C41-8E1B-4D77-B0C9-5A2E914D7C60}\\InprocServer32";
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path), static_cast<DWORD>(strlen(path) + 1));
  RegCloseKey(handle);
  IDataObject* object = nullptr;
  ASSERT_EQ(CoCreateInstance(kGraphDataObjectClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDataObject,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  FORMATETC text = Etc(CF_TEXT, TYMED_HGLOBAL);
  EXPECT_EQ(object->QueryGetData(&text), S_FALSE);
  object->Release();
}

}  // namespace data_transfer_test
