// The IStorage and IStream objects over a compound document (see CompoundFiles.h).
#include "files/store/CompoundFiles.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFileWriter.h"
#include "shared/compound/CompoundDocument.h"
#include "shared/compound/CompoundFileFormat.h"
#include "worksheet/WorksheetStorage.h"
#include "qvxlateload.h"

namespace {

using cfb::Document;

// A name an element may have: 1 to 31 characters, none of / \ : !
HRESULT CheckName(LPCOLESTR name, std::u16string& out) {
  // Letters are not folded here and nothing is trimmed; the callers hand the checked name on to
  // the document's find or add.
  if (!name) return STG_E_INVALIDPOINTER;
  out.clear();
  for (const wchar_t* c = name; *c; ++c) {
    // The length is tested before the character is added, so the limit itself is allowed: the 31st
    // character finds 30 in out and passes, a 32nd finds 31 and is refused.
    if (*c == L'/' || *c == L'\\' || *c == L':' || *c == L'!' || out.size() >= cfb::kMaxNameChars)
      return STG_E_INVALIDNAME;
    out.push_back(static_cast<char16_t>(*c));
  }
  return out.empty() ? STG_E_INVALIDNAME : S_OK;
}

// A copy of a name for a STATSTG, in task memory as the caller frees it.
LPOLESTR TaskName(const std::u16string& name) {
  // The extra element holds the terminating null. A failed allocation gives a null name, which
  // FillStat passes on without failing the whole Stat.
  auto* copy = static_cast<LPOLESTR>(qvxlate::CoTaskMemAlloc((name.size() + 1) * sizeof(wchar_t)));
  if (!copy) return nullptr;
  for (size_t i = 0; i < name.size(); ++i) copy[i] = static_cast<wchar_t>(name[i]);
  copy[name.size()] = L'\0';
  return copy;
}

// The access part of a mode sits in its two lowest bits, where STGM_READ is 0, STGM_WRITE 1 and
// STGM_READWRITE 2. STGM_READWRITE | STGM_SHARE_EXCLUSIVE is 0x12, of which 2 is left, so it wants
// to write; STGM_CREATE lies higher and does not count.
bool WantsWrite(DWORD mode) { return (mode & 3) != STGM_READ; }

// Reference counting shared by both objects; the entry is released with the object.
template <typename Interface>
class Element : public Interface {
 public:
  Element(std::shared_ptr<Document> document, uint32_t entry, bool writable)
      : document_(std::move(document)), entry_(entry), writable_(writable) {
    // Marks the entry as in use for the lifetime of this object. Open and Create test the mark
    // before they make a second object for the same entry, which is how exclusive access is kept.
    document_->entries()[entry_].open = true;
  }
  // Frees the entry for the next open. The object's own share of the document keeps the entries
  // alive until this has run, even when the root storage was released earlier.
  virtual ~Element() { document_->entries()[entry_].open = false; }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object, and references_ with it, is gone after the
    // delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Answers for IUnknown and for the one interface the derived class names. The pointer given out
  // carries its own reference, which the caller has to release.
  HRESULT Query(REFIID riid, void** object, REFIID own) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, own)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  void FillStat(STATSTG* stat, DWORD flag, DWORD type) {
    // The entry is looked up by index at each use, so the size and class reported are those of the
    // moment and not of the time of opening.
    const cfb::Entry& entry = document_->entries()[entry_];
    *stat = STATSTG{};
    // pwcsName stays null under STATFLAG_NONAME; otherwise the caller has to free it. Fields not
    // set below, such as the times, stay zero.
    if (!(flag & STATFLAG_NONAME)) stat->pwcsName = TaskName(entry.name);
    stat->type = type;
    stat->cbSize.QuadPart = entry.size;
    // Reports the access this object was opened with, which may be less than its parent has: a
    // stream opened with STGM_READ in a writable storage shows STGM_READ.
    stat->grfMode = (writable_ ? STGM_READWRITE : STGM_READ) | STGM_SHARE_EXCLUSIVE;
    std::memcpy(&stat->clsid, entry.classId, sizeof stat->clsid);
  }

  // Shared by the root and everything opened below it, so a stream goes on working after the
  // storage it came from is released.
  std::shared_ptr<Document> document_;
  uint32_t entry_;
  bool writable_;

 private:
  // Starts at 1, so a new object already carries its creator's reference and Give and RootOf hand
  // it out without an AddRef.
  std::atomic<ULONG> references_{1};
};

class CompoundStream final : public Element<IStream> {
 public:
  using Element::Element;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    // IStream derives from ISequentialStream, so the same pointer serves both. A null object falls
    // through to Query, which answers E_POINTER.
    if (object && IsEqualIID(riid, IID_ISequentialStream)) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    return Query(riid, object, IID_IStream);
  }
  HRESULT STDMETHODCALLTYPE Read(void* bytes, ULONG count, ULONG* read) override {
    if (read) *read = 0;
    if (!bytes && count) return STG_E_INVALIDPOINTER;
    size_t got = 0;
    const HRESULT status = document_->read(entry_, position_, bytes, count, got);
    // The position moves by the bytes really delivered, whatever the status, so it agrees with the
    // count given back even when a read fails part of the way.
    position_ += got;
    if (read) *read = static_cast<ULONG>(got);
    return status;
  }
  HRESULT STDMETHODCALLTYPE Write(const void* bytes, ULONG count, ULONG* written) override {
    if (written) *written = 0;
    if (!writable_) return STG_E_ACCESSDENIED;
    if (!bytes && count) return STG_E_INVALIDPOINTER;
    // An empty write succeeds without reaching the document, with a null buffer too; it neither
    // moves the position nor changes the size.
    if (count == 0) return S_OK;
    const HRESULT status = document_->write(entry_, position_, bytes, count);
    if (FAILED(status)) return status;
    // Reached only when the document took the whole block. After a failure the position is
    // unchanged and the count reported is 0.
    position_ += count;
    if (written) *written = count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* result) override {
    int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<int64_t>(position_); break;
      case STREAM_SEEK_END: base = static_cast<int64_t>(document_->entries()[entry_].size); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // The bounds are tested before adding. From a base of 100 a move of -100 lands on 0, while
    // -101 is refused since 101 > 100; a forward move may use only the room left up to INT64_MAX,
    // as the sum could overflow otherwise. The stream's size is no limit, so the position may lie
    // past the end.
    if (move.QuadPart < 0 ? -move.QuadPart > base : move.QuadPart > INT64_MAX - base) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<uint64_t>(base + move.QuadPart);
    if (result) result->QuadPart = position_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
    if (!writable_) return STG_E_ACCESSDENIED;
    // The position is left where it was, so after shrinking it can lie beyond the new end.
    return document_->resize(entry_, size.QuadPart);
  }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  // Does nothing, as Write has already handed its bytes to the document. The file becomes valid
  // through the root storage's Commit, not through this one.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    FillStat(stat, flag, STGTY_STREAM);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** stream) override {
    if (stream) *stream = nullptr;
    return E_NOTIMPL;
  }

 private:
  uint64_t position_ = 0;
};

class CompoundStorage final : public Element<IStorage> {
 public:
  using Element::Element;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return Query(riid, object, IID_IStorage);
  }
  HRESULT STDMETHODCALLTYPE CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) override {
    // The cast to void** is sound because Give converts the new object to the very interface
    // pointer expected here before it stores it. The type passed and the pointer's type must
    // therefore stay matched in these four methods.
    return Create(name, mode, cfb::kStream, reinterpret_cast<void**>(stream));
  }
  HRESULT STDMETHODCALLTYPE OpenStream(LPCOLESTR name, void*, DWORD mode, DWORD, IStream** stream) override {
    return Open(name, mode, cfb::kStream, reinterpret_cast<void**>(stream));
  }
  HRESULT STDMETHODCALLTYPE CreateStorage(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStorage** storage) override {
    return Create(name, mode, cfb::kStorage, reinterpret_cast<void**>(storage));
  }
  HRESULT STDMETHODCALLTYPE OpenStorage(LPCOLESTR name, IStorage*, DWORD mode, SNB, DWORD,
                                        IStorage** storage) override {
    return Open(name, mode, cfb::kStorage, reinterpret_cast<void**>(storage));
  }
  HRESULT STDMETHODCALLTYPE CopyTo(DWORD, const IID*, SNB, IStorage*) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE MoveElementTo(LPCOLESTR, IStorage*, LPCOLESTR, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  // The root's commit writes the file's tables and header; a storage below it has
  // nothing of its own to write.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override {
    // Entry 0 is the root. A storage opened for reading answers S_OK as well, so committing it is
    // harmless and never reaches the document.
    if (!writable_ || entry_ != 0) return S_OK;
    return document_->commit();
  }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override {
    if (elements) *elements = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DestroyElement(LPCOLESTR) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE RenameElement(LPCOLESTR, LPCOLESTR) override { return STG_E_INVALIDFUNCTION; }
  // Times are accepted and dropped, so a caller that sets them does not fail.
  HRESULT STDMETHODCALLTYPE SetElementTimes(LPCOLESTR, const FILETIME*, const FILETIME*, const FILETIME*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetClass(REFCLSID classId) override {
    if (!writable_) return STG_E_ACCESSDENIED;
    // Changes only the entry in memory, where Stat reads it back.
    std::memcpy(document_->entries()[entry_].classId, &classId, sizeof classId);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetStateBits(DWORD, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    FillStat(stat, flag, STGTY_STORAGE);
    return S_OK;
  }

 private:
  // Makes the object for an entry whose type and availability Open or Create has already checked;
  // it tests neither again. The constructor marks the entry open, and the caller receives the only
  // reference.
  HRESULT Give(uint32_t index, uint8_t type, bool writable, void** object) {
    try {
      if (type == cfb::kStream)
        *object = static_cast<IStream*>(new CompoundStream(document_, index, writable));
      else
        *object = static_cast<IStorage*>(new CompoundStorage(document_, index, writable));
      return S_OK;
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
  }
  HRESULT Open(LPCOLESTR name, DWORD mode, uint8_t type, void** object) {
    if (!object) return STG_E_INVALIDPOINTER;
    *object = nullptr;
    std::u16string checked;
    if (HRESULT status = CheckName(name, checked); FAILED(status)) return status;
    // Write access is handed down from the parent: under a storage opened for reading nothing can
    // be opened for writing, while a writable storage may well give out a read-only child.
    if (WantsWrite(mode) && !writable_) return STG_E_ACCESSDENIED;
    const int64_t found = document_->find(entry_, checked);
    // An element of the other type counts as not found, so opening a storage under a stream's name
    // gives STG_E_FILENOTFOUND.
    if (found < 0 || document_->entries()[static_cast<size_t>(found)].type != type) return STG_E_FILENOTFOUND;
    if (document_->entries()[static_cast<size_t>(found)].open) return STG_E_ACCESSDENIED;
    return Give(static_cast<uint32_t>(found), type, WantsWrite(mode), object);
  }
  HRESULT Create(LPCOLESTR name, DWORD mode, uint8_t type, void** object) {
    if (!object) return STG_E_INVALIDPOINTER;
    *object = nullptr;
    std::u16string checked;
    if (HRESULT status = CheckName(name, checked); FAILED(status)) return status;
    // Creating needs a writable parent and a mode that asks for writing; STGM_CREATE with
    // STGM_READ is refused even when the name is free.
    if (!writable_ || !WantsWrite(mode)) return STG_E_ACCESSDENIED;
    const int64_t found = document_->find(entry_, checked);
    if (found >= 0) {
      cfb::Entry& entry = document_->entries()[static_cast<size_t>(found)];
      // An existing element is reused only under STGM_CREATE and only as the same type, so a
      // stream never replaces a storage of that name.
      if (!(mode & STGM_CREATE) || entry.type != type) return STG_E_FILEALREADYEXISTS;
      // Has to come before the resize, or a stream that another object is still using would lose
      // its contents.
      if (entry.open) return STG_E_ACCESSDENIED;
      if (type == cfb::kStream)
        if (HRESULT status = document_->resize(static_cast<uint32_t>(found), 0); FAILED(status)) return status;
      return Give(static_cast<uint32_t>(found), type, true, object);
    }
    uint32_t index = 0;
    try {
      // The name is moved away here, which is why find has to run first. On success index holds
      // the new entry's place.
      if (HRESULT status = document_->add(entry_, std::move(checked), type, index); FAILED(status)) return status;
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    return Give(index, type, true, object);
  }
};

// Wraps entry 0 as the root storage. The flag given here decides for the whole tree, since every
// child takes its write access from its parent.
HRESULT RootOf(std::shared_ptr<Document> document, bool writable, IStorage** storage) {
  try {
    *storage = new CompoundStorage(std::move(document), 0, writable);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

HRESULT OpenFrom(std::unique_ptr<cfb::ByteSource> source, IStorage** storage) {
  std::shared_ptr<Document> document;
  const HRESULT status = cfb::OpenDocument(std::move(source), document);
  if (FAILED(status)) return status;
  // An opened document is always wrapped as read-only, so Create, Write, SetSize and SetClass
  // answer STG_E_ACCESSDENIED anywhere below it.
  return RootOf(std::move(document), false, storage);
}

}  // namespace

HRESULT mOpenCompoundFile(const std::wstring& path, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  // Sharing for reading only makes the open fail while another handle has the file open for
  // writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // HRESULT_FROM_WIN32(0) would be S_OK, a success without a storage, so an error of 0 is turned
    // into a failure.
    return error ? HRESULT_FROM_WIN32(error) : STG_E_FILENOTFOUND;
  }
  return OpenFrom(cfb::FileSource(file), storage);
}

HRESULT mOpenCompoundBytes(std::vector<unsigned char> bytes, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  return OpenFrom(cfb::MemorySource(std::move(bytes)), storage);
}

HRESULT mCreateCompoundFile(HANDLE file, IStorage** storage, unsigned sectorShift) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  // CreateDocument runs before RootOf is entered, so RootOf's own handler would not catch a
  // bad_alloc from it.
  try {
    return RootOf(cfb::CreateDocument(file, sectorShift), true, storage);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

MBOOL mIsWorksheetFile(const char* path) {
  if (!path) return MFALSE;
  const std::wstring wide = mWidePath(path);
  IStorage* storage = nullptr;
  // A path that gives no wide form, a missing file and a damaged one all answer 0 alike; the
  // reason is not passed on.
  if (wide.empty() || FAILED(mOpenCompoundFile(wide, &storage))) return MFALSE;
  const MBOOL valid = mIsWorksheetStorage(storage);
  storage->Release();
  return valid;
}
