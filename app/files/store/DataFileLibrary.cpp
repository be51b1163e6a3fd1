// The binding of the data file library and the shared transfer records (see
// DataFileLibrary.h).
#include "files/store/DataFileLibrary.h"

#include <windows.h>

#include <cstring>

#include "interp/RunTimeErrors.h"
#include "qvxbase.h"

namespace {

constexpr char kModule[] = "EFileLib";
constexpr char kFailureText[] =
    "Due to this error, QUORVEX cannot present the Save/Open file dialogs. You may be able to save or retrieve "
    "files using commands.";
constexpr char kCaption[] = "QUORVEX";

// Looks one name up; a missing name asserts and leaves its slot empty.
template <class Slot>
void Bind(HMODULE module, Slot& slot, const char* name, const char* statement) {
  // The slot's own type decides the cast, so nothing checks that it fits the library's function; a
  // wrong type in EFileEntryPoints would show only when called.
  slot = reinterpret_cast<Slot>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!slot) mAssert(statement, kModule, __LINE__, MFALSE, 0);
}

// Name serves as the field, the exported name and the assertion text, so a field must be spelled
// exactly as the export. For EFileTerminate the text reads lpfnEFileTerminate = ( EFILETERMINATE )
// GetProcAddress( hEFileLibrary, "EFileTerminate" ).
#define QVX_BIND(module, entries, Name, TYPE)                                                                \
  Bind(module, (entries).Name, #Name,                                                                        \
       "lpfn" #Name " = ( " #TYPE " ) GetProcAddress( hEFileLibrary, \"" #Name "\" )")

void BindAll(HMODULE m, EFileEntryPoints& e) {
  QVX_BIND(m, e, AlienFileType, ALIENFILETYPE);
  QVX_BIND(m, e, CastToType, CASTTOTYPE);
  QVX_BIND(m, e, ConvertDataToString, CONVERTDATATOSTRING);
  QVX_BIND(m, e, EFileConvertFrom, EFILECONVERTFROM);
  QVX_BIND(m, e, EFileConvertTo, EFILECONVERTTO);
  QVX_BIND(m, e, EFileDoOptionsDialog, EFILEDOOPTIONSDIALOG);
  QVX_BIND(m, e, EFileGetLastError, EFILEGETLASTERROR);
  QVX_BIND(m, e, EFileGetOptionSettings, EFILEGETOPTIONSETTINGS);
  QVX_BIND(m, e, EFileGetSaveOptionSettings, EFILEGETSAVEOPTIONSETTINGS);
  QVX_BIND(m, e, EFileGetSupportedFileTypeList, EFILEGETSUPPORTEDFILETYPELIST);
  QVX_BIND(m, e, EFileGetSupportedFileSaveTypeList, EFILEGETSUPPORTEDFILESAVETYPELIST);
  QVX_BIND(m, e, EFileInitialize, EFILEINITIALIZE);
  QVX_BIND(m, e, EFileTerminate, EFILETERMINATE);
  QVX_BIND(m, e, FileExtFromFilterText, FILEEXTFROMFILTERTEXT);
  QVX_BIND(m, e, FileTypeFromName, FILETYPEFROMNAME);
  QVX_BIND(m, e, GetTypeFromTypeName, GETTYPEFROMTYPENAME);
  QVX_BIND(m, e, IsQuorvexPortableWks, ISQUORVEXPORTABLEWKS);
  QVX_BIND(m, e, IsQuorvexWks, ISQUORVEXWKS);
  QVX_BIND(m, e, mGetWksDescription, MGETWKSDESCRIPTION);
  QVX_BIND(m, e, mGetQXTDescription, MGETQXTDESCRIPTION);
}

#undef QVX_BIND

// Undoes a full or a partial binding. The session has to end before the library is freed, as
// EFileTerminate lies inside it, and the entries are cleared because they would point into
// unloaded code. The library name and the kept mark stay.
void Unbind(EFileBinding& b) {
  if (b.entries.EFileTerminate && b.session) b.entries.EFileTerminate(b.session);
  if (b.module) FreeLibrary(static_cast<HMODULE>(b.module));
  b.module = nullptr;
  b.session = nullptr;
  b.entries = EFileEntryPoints{};
  b.bound = MFALSE;
}

void QueueRunTimeError(INT4 code) {
  const INT4 entry = code;
  mPushRunTimeError(&entry);
}

// Makes the record when there is none and otherwise resets the one there, whose address does not
// change. A failed allocation is queued as a run-time error, so callers only need to return.
template <class T>
bool Create(std::unique_ptr<T>& record) {
  if (!record) record.reset(new (std::nothrow) T{});
  if (!record) {
    QueueRunTimeError(rterr::kOutOfMemory);
    return false;
  }
  *record = T{};
  return true;
}

}  // namespace

EFileBinding& mEFileBinding() {
  static EFileBinding binding;
  return binding;
}

EFileRecords& mEFileRecords() {
  static EFileRecords records;
  return records;
}

// Goes further than Unbind: the assignment also puts the library name and the kept mark back to
// their defaults. Unbind must come first, while the module and session are still known.
void mResetEFileBinding(EFileBinding& binding) {
  Unbind(binding);
  binding = EFileBinding{};
}

// A library that loads but opens no session stays unbound and is let go at once, so
// that a failed binding leaves nothing loaded.
INT4 mLoadEFileLibrary() {
  EFileBinding& b = mEFileBinding();
  // Loads are not counted: a second call changes nothing, and a single unload ends the binding
  // however often it was asked for.
  if (b.bound) return 1;
  if (!b.module) {
    b.module = mLoadLibrary(b.libraryName, kFailureText);
    if (!b.module) return 0;
    BindAll(static_cast<HMODULE>(b.module), b.entries);
  }
  // A library without EFileInitialize is treated like one that refuses a session.
  b.session = b.entries.EFileInitialize ? b.entries.EFileInitialize(kCaption) : nullptr;
  if (!b.session) {
    Unbind(b);
    return 0;
  }
  b.bound = MTRUE;
  return 1;
}

void mUnloadEFileLibrary() {
  EFileBinding& b = mEFileBinding();
  // A preloaded library stays bound through this call until mFreePreloadedEFileLibrary clears the
  // mark.
  if (!b.kept) Unbind(b);
}

INT4 mIsEFileInitialized() { return mEFileBinding().bound; }

INT4 mPreloadEFileLibrary() {
  const INT4 result = mLoadEFileLibrary();
  // Set even when the load failed: a later mLoadEFileLibrary tries again, and a binding it then
  // makes is kept too.
  mEFileBinding().kept = MTRUE;
  return result;
}

void mFreePreloadedEFileLibrary() {
  // The mark has to go first, or the unload below would do nothing.
  mEFileBinding().kept = MFALSE;
  mUnloadEFileLibrary();
}

MHANDLE mEFileSession() { return mEFileBinding().session; }

INT4 mEFileErrorToRunTimeError(INT4 code) {
  // Indexed by the library's error code, so the order matters and the bound of 9 below has to
  // follow the table's length. Code 3 gives kFileNotFound, while -1 or 10 falls outside and gives
  // kInternal.
  static constexpr INT4 kTable[] = {0,
                                    rterr::kInvalidParameter,
                                    rterr::kOutOfMemory,
                                    rterr::kFileNotFound,
                                    rterr::kCannotCreateFile,
                                    rterr::kFileIo,
                                    rterr::kOutOfDiskSpace,
                                    rterr::kInvalidFileType,
                                    rterr::kCorruptFile,
                                    rterr::kInternal};
  return code >= 0 && code <= 9 ? kTable[code] : rterr::kInternal;
}

void mReportEFileError() {
  const INT2 code = EFileGetLastError(mEFileSession());
  // A code of 0 queues nothing, so a call that failed without leaving an error stays silent.
  if (code != 0) QueueRunTimeError(mEFileErrorToRunTimeError(code));
}

INT4 mInitPreviewRecord(_PREVIEWINFO* preview) {
  if (preview) preview->i4DataRowsOnly = 1;
  return 1;
}

// Binds for its whole length, so that the session it hands the library is valid.
// Without the library the records are made empty and the library is not asked again
// (its loader has shown its box once).
INT4 mInitEFileOptions() {
  EFileRecords& r = mEFileRecords();
  const EFileLibraryScope library;
  if (!Create(r.preview)) return 0;
  // The preview record has to be ready before the save and open settings are asked for, as both
  // calls receive it.
  mInitPreviewRecord(r.preview.get());
  if (!Create(r.save)) return 0;
  if (library.bound() && !EFileGetSaveOptionSettings(mEFileSession(), 0, r.save.get(), r.preview.get())) {
    mReportEFileError();
    return 1;
  }
  if (!Create(r.open)) return 0;
  if (library.bound() && !EFileGetOptionSettings(mEFileSession(), 0, r.open.get(), r.preview.get())) {
    mReportEFileError();
    return 0;
  }
  if (!r.savedOpen && !Create(r.savedOpen)) return 0;
  *r.savedOpen = *r.open;
  // From here mGetOpenOptionsCopy reads the live open record again and not the saved one.
  r.copyTaken = MFALSE;
  return 0;
}

void mSaveOpenOptions() {
  EFileRecords& r = mEFileRecords();
  if (!r.open) return;
  // The saved record is made only once; after that each save overwrites it, so there is one level
  // of saving and no stack.
  if (!r.savedOpen && !Create(r.savedOpen)) return;
  *r.savedOpen = *r.open;
}

void mGetOpenOptionsCopy(_EFILEOPTIONS* record) {
  const EFileRecords& r = mEFileRecords();
  if (!record) return;
  // The saved options are used only while copyTaken is set and a saved record exists. With no
  // source at all the caller's record is left untouched.
  const _EFILEOPTIONS* source = r.copyTaken && r.savedOpen ? r.savedOpen.get() : r.open.get();
  if (source) *record = *source;
}

void mRestoreOpenOptions() {
  EFileRecords& r = mEFileRecords();
  // Does nothing unless both records exist. The saved one is kept, so restoring can be repeated.
  if (r.open && r.savedOpen) *r.open = *r.savedOpen;
}

void mStripTrailingBackslashes(char* path) {
  if (!path) return;
  size_t length = strlen(path);
  while (length > 1 && path[length - 1] == '\\') path[--length] = '\0';
}
