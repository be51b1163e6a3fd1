// The program's exported wrappers of the data file library's entry points. Each
// calls the bound library; when the library is not bound it binds it for the one
// call and lets it go afterwards, and when it cannot be bound, or the library lacks
// the entry point, it answers the fallback of its row.
#include <windows.h>

#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorksheetFileQueries.h"
#include "qvxbase.h"

// Forwards exported calls to the data file library and reads the current compound worksheet and
// project files itself. The forwarding wrappers go through one template, whose scope object binds
// the library for the call when no flow holds it bound. The import entry point first asks what
// kind of file it has: a current native worksheet goes to the program's own reader inside the
// locked session record, and other files go to the library. The readers of compound files open the
// storage, pass it to a worksheet or project service, and release it before returning.
#define QVX_EFILE_EXPORT extern "C" __declspec(dllexport)

namespace {

// Result is deduced from the fallback as well as used for the return, so a wrapper spells the
// fallback in its own return type, such as INT2{0} or MHANDLE{}. The slot is a pointer to member,
// so the function pointer itself is fetched after the binding is made.
template <class Result, class Slot, class... Args>
Result CallLibrary(Slot EFileEntryPoints::*slot, Result fallback, Args... args) {
  // The scope must outlive the call below. Its destructor runs after the return value has been
  // computed and unbinds only when this object did the binding, so a wrapper used inside a longer
  // flow leaves the flow's library alone.
  const EFileLibraryScope library;
  if (!library.bound()) return fallback;
  const auto entry = mEFileBinding().entries.*slot;
  // A null entry means that the name was not found in the loaded library, which is answered like a
  // library that cannot be bound.
  return entry ? entry(args...) : fallback;
}

// The session functions expect a flow to have bound the library already.
void ExpectBound() {
  // The assertion does not stop the call: the wrapper goes on, and CallLibrary binds the library
  // for that one call.
  if (!mIsEFileInitialized()) mAssert("mIsEFileInitialized( )", "EFileLib", __LINE__, MFALSE, 0);
}

}  // namespace

QVX_EFILE_EXPORT UINT4 FileTypeFromName(const char* fileName) {
  // Without the library a file counts as text, so the caller still gets a usable type.
  return CallLibrary(&EFileEntryPoints::FileTypeFromName, FILE_TEXT, fileName);
}
QVX_EFILE_EXPORT INT4 ConvertDataToString(void* object, EFDATEFORMATTER formatter, const _DATATYPE* cell,
                                          UINT4 target, char* result, INT4 size, const char* format) {
  return CallLibrary(&EFileEntryPoints::ConvertDataToString, 0, object, formatter, cell, target, result, size, format);
}
QVX_EFILE_EXPORT INT4 AlienFileType(UINT4 type) { return CallLibrary(&EFileEntryPoints::AlienFileType, 0, type); }
QVX_EFILE_EXPORT INT4 CastToType(void* object, EFDATEPARSER parser, EFDATEFORMATTER formatter, UINT4 target,
                                 _DATATYPE* cell, const char* format) {
  return CallLibrary(&EFileEntryPoints::CastToType, 0, object, parser, formatter, target, cell, format);
}
QVX_EFILE_EXPORT INT4 EFileConvertTo(void* object, EFDATEFORMATTER formatter, EFDATESETFORMAT setFormat,
                                     EFDATEPART part, MHANDLE handle, const char* fileName, UINT4 type,
                                     EFSUPPLYPROC supply, EFCOLUMNINFOPROC columns) {
  return CallLibrary(&EFileEntryPoints::EFileConvertTo, 0, object, formatter, setFormat, part, handle, fileName, type,
                     supply, columns);
}
QVX_EFILE_EXPORT INT4 EFileDoOptionsDialog(MHANDLE handle, MHWND parent, const char* fileName, void* record,
                                           INT4 kind, UINT4 type) {
  return CallLibrary(&EFileEntryPoints::EFileDoOptionsDialog, 0, handle, parent, fileName, record, kind, type);
}
QVX_EFILE_EXPORT INT2 EFileGetLastError(MHANDLE handle) {
  // The fallback 0 reads as "no error", so mReportEFileError queues nothing when the library
  // cannot be asked.
  return CallLibrary(&EFileEntryPoints::EFileGetLastError, INT2{0}, handle);
}
QVX_EFILE_EXPORT INT4 EFileGetOptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options,
                                             _PREVIEWINFO* preview) {
  return CallLibrary(&EFileEntryPoints::EFileGetOptionSettings, 0, handle, keep, options, preview);
}
QVX_EFILE_EXPORT INT4 EFileGetSaveOptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options,
                                                 _PREVIEWINFO* preview) {
  return CallLibrary(&EFileEntryPoints::EFileGetSaveOptionSettings, 0, handle, keep, options, preview);
}
QVX_EFILE_EXPORT INT4 EFileGetSupportedFileTypeList(MHANDLE handle, char* buffer, INT4 append) {
  return CallLibrary(&EFileEntryPoints::EFileGetSupportedFileTypeList, 0, handle, buffer, append);
}
QVX_EFILE_EXPORT INT4 EFileGetSupportedFileSaveTypeList(MHANDLE handle, char* buffer, INT4 append) {
  return CallLibrary(&EFileEntryPoints::EFileGetSupportedFileSaveTypeList, 0, handle, buffer, append);
}
QVX_EFILE_EXPORT MHANDLE EFileInitialize(const char* caption) {
  ExpectBound();
  // The null fallback is a handle that mReadInSessionRecord refuses.
  return CallLibrary(&EFileEntryPoints::EFileInitialize, MHANDLE{}, caption);
}
QVX_EFILE_EXPORT INT4 EFileTerminate(MHANDLE handle) {
  ExpectBound();
  return CallLibrary(&EFileEntryPoints::EFileTerminate, 0, handle);
}
QVX_EFILE_EXPORT char* FileExtFromFilterText(char* filter, char* extension, UINT4* type) {
  // The cast gives the template a char* to deduce; a bare nullptr would make Result a different
  // type.
  return CallLibrary(&EFileEntryPoints::FileExtFromFilterText, static_cast<char*>(nullptr), filter, extension, type);
}
QVX_EFILE_EXPORT UINT4 GetTypeFromTypeName(const char* text) {
  return CallLibrary(&EFileEntryPoints::GetTypeFromTypeName, UINT4{0}, text);
}
QVX_EFILE_EXPORT INT4 IsQuorvexPortableWks(const char* fileName) {
  return CallLibrary(&EFileEntryPoints::IsQuorvexPortableWks, 0, fileName);
}

// The file tests and descriptions that the library answers for the older native
// releases and the portable worksheet; a current native compound worksheet is
// recognised here without the library.
QVX_EFILE_EXPORT INT2 IsQuorvexWks(const char* fileName) {
  // The answer 2 is what EFileConvertFrom tests for to choose the program's own reader. A null
  // name skips this test and goes to the library.
  if (fileName && mIsWorksheetFile(fileName)) return 2;
  return CallLibrary(&EFileEntryPoints::IsQuorvexWks, INT2{0}, fileName);
}

namespace {

// The three description buffers, empty, one byte longer than their texts' room.
void AllocateDescription(DESCRIPTIONINFO* description) {
  if (!description) return;
  // The parentheses zero the buffers, so each one is an empty text until something fills it. The
  // room is 256 characters for creator and date and 1024 for the comment, plus the terminator.
  // Nothing here frees them: they belong to the holder of the record.
  description->tCreator = new char[257]();
  description->tDate = new char[257]();
  description->tComment = new char[1025]();
}

}  // namespace

QVX_EFILE_EXPORT INT2 mGetWksDescription(const char* fileName, DESCRIPTIONINFO* description) {
  // The buffers are made before the library is tried, so the record holds three empty texts even
  // when the fallback is returned.
  AllocateDescription(description);
  return CallLibrary(&EFileEntryPoints::mGetWksDescription, INT2{0}, fileName, description);
}
QVX_EFILE_EXPORT INT2 mGetQXTDescription(const char* fileName, DESCRIPTIONINFO* description) {
  AllocateDescription(description);
  return CallLibrary(&EFileEntryPoints::mGetQXTDescription, INT2{0}, fileName, description);
}

// A current native worksheet never reaches the library: the program reads it itself,
// in the session of the binding, whose last error it clears.
QVX_EFILE_EXPORT INT4 EFileConvertFrom(void* object, EFDATELAYOUT layout, EFDATEPARSER parser,
                                       EFDATESETFORMAT setFormat, MHANDLE handle, MHWND window, const char* fileName,
                                       EFCELLPROC cells, INT4 sizingPass) {
  // The test needs exactly 2: other nonzero answers come from the library and stand for files that
  // it converts itself.
  if (IsQuorvexWks(fileName) != 2)
    return CallLibrary(&EFileEntryPoints::EFileConvertFrom, 0, object, layout, parser, setFormat, handle, window,
                       fileName, cells, sizingPass);
  return mReadInSessionRecord(handle, [&] {
    // The reader borrows both records; they stay owned by the shared set. The callback's user
    // value is 0 on this path.
    EFileRecords& records = mEFileRecords();
    return static_cast<INT4>(ReadQuorvexWKS(fileName, cells, 0, records.open.get(), records.preview.get(), sizingPass));
  });
}

INT4 mReadInSessionRecord(MHANDLE handle, const std::function<INT4()>& read) {
  // A null handle is not locked, and it ends in the same assertion as a lock that yields nothing.
  auto* info = handle ? static_cast<EFILEINFO*>(mLock(handle)) : nullptr;
  if (!info) {
    mAssert("pEFInfo", "EFileLib", __LINE__, MFALSE, 0);
    return 0;
  }
  // The type is checked before the record is written to, because a handle of another kind would
  // have something else at that place. The record is locked by now, so this exit has to unlock it
  // too.
  if (info->i4HandleType != EFINFO_HANDLE) {
    mAssert("pEFInfo->i4HandleType == EFINFO_HANDLE", "EFileLib", __LINE__, MFALSE, 0);
    mUnlock(handle);
    return 0;
  }
  // Cleared before the read, so that an error left by an earlier conversion is not taken for one
  // of this read.
  info->i2LastError = EFERR_NONE;
  const INT4 result = read();
  mUnlock(handle);
  return result;
}

// A file that cannot be opened gives 0: the storage's error would read as success.
QVX_EFILE_EXPORT INT2 ReadQuorvexWKS(const char* fileName, EFCELLPROC cells, MCALLERWORD user,
                                     _EFILEOPTIONS* options, _PREVIEWINFO* /*preview*/, INT4 sizingPass) {
  if (!cells) {
    mAssert("UserFn", "EFileLib", __LINE__, MFALSE, 0);
    return 1;
  }
  IStorage* storage = nullptr;
  if (!fileName || FAILED(mOpenCompoundFile(mWidePath(fileName), &storage))) return 0;
  WorkRecordFinder finder;
  // The reader gets the open storage, and its result is reduced to 1 or 0 below, after the
  // release.
  const INT4 read = mReadWorksheetCells(finder, storage, cells, user, options, sizingPass);
  storage->Release();
  return read ? 1 : 0;
}

QVX_EFILE_EXPORT INT2 mGetWKSDescription(const char* fileName, DESCRIPTIONINFO* description) {
  IStorage* storage = nullptr;
  // A null name is given a storage error of its own, so that one failure test covers both cases.
  const HRESULT opened = fileName ? mOpenCompoundFile(mWidePath(fileName), &storage) : STG_E_INVALIDNAME;
  // For example STG_E_FILENOTFOUND, 0x80030002, comes back as 2, and the null name's
  // STG_E_INVALIDNAME, 0x800300FC, as 252.
  if (FAILED(opened)) return static_cast<INT2>(opened & 0xFFFF);
  WorkRecordFinder finder;
  const INT4 read = mReadWorksheetDescription(finder, storage, description);
  storage->Release();
  return static_cast<INT2>(read);
}

QVX_EFILE_EXPORT INT4 IsQuorvexWPJ(const char* fileName) {
  // Without a project object the answer is 0 before the file is touched.
  if (!fileName || !mProjectObject().exists()) return 0;
  IStorage* storage = nullptr;
  if (FAILED(mOpenCompoundFile(mWidePath(fileName), &storage))) return 0;
  IStream* index = nullptr;
  // Being able to open the stream is the whole test; its content is not read. Streams of a
  // compound file have to be opened with exclusive sharing.
  const bool project = SUCCEEDED(storage->OpenStream(L"Index", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &index));
  if (index) index->Release();
  storage->Release();
  return project ? 4 : 0;
}

QVX_EFILE_EXPORT INT2 mGetPRJDescription(const char* fileName, DESCRIPTIONINFO* description) {
  // Made before the file is opened, so a failed open still leaves three empty texts in the record.
  AllocateDescription(description);
  IStorage* storage = nullptr;
  const HRESULT opened = fileName ? mOpenCompoundFile(mWidePath(fileName), &storage) : STG_E_INVALIDNAME;
  if (FAILED(opened)) return static_cast<INT2>(opened & 0xFFFF);
  const INT4 read = mProjectObject().readDescription(storage, description);
  storage->Release();
  return static_cast<INT2>(read);
}
