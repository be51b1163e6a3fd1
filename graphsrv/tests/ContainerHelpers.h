// What the embedding tests ask of an object as a container does.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

namespace containertest {

template <class I>
I* As(IUnknown* object, REFIID iid) {
  I* out = nullptr;
  EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&out)), S_OK);
  return out;
}

// The bytes of the enhanced metafile the object gives; 0 when it gives none.
inline UINT PictureBytes(IUnknown* object) {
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

}  // namespace containertest
