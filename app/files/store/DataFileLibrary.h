// The binding of the data file library qvxfile.dll and the records every import and
// export shares.
//
// The program never links the library: a file operation loads it by name, binds its
// entry points by name and opens one library session, and unbinds it when it is
// over, unless the library was preloaded at start-up and is kept. Everything else
// calls the library through the program's exported wrappers of the same names
// (qvxfile.h declares them), which bind it for the one call when it is not bound and
// answer a fallback when it cannot be bound.
#pragma once
#include <functional>
#include <memory>

#include "filelib/include/qvxfile.h"
#include "interp/RunTimeErrors.h"

// The library's entry points, looked up by name in this order.
struct EFileEntryPoints {
  decltype(&::AlienFileType) AlienFileType = nullptr;
  decltype(&::CastToType) CastToType = nullptr;
  decltype(&::ConvertDataToString) ConvertDataToString = nullptr;
  decltype(&::EFileConvertFrom) EFileConvertFrom = nullptr;
  decltype(&::EFileConvertTo) EFileConvertTo = nullptr;
  decltype(&::EFileDoOptionsDialog) EFileDoOptionsDialog = nullptr;
  decltype(&::EFileGetLastError) EFileGetLastError = nullptr;
  decltype(&::EFileGetOptionSettings) EFileGetOptionSettings = nullptr;
  decltype(&::EFileGetSaveOptionSettings) EFileGetSaveOptionSettings = nullptr;
  decltype(&::EFileGetSupportedFileTypeList) EFileGetSupportedFileTypeList = nullptr;
  decltype(&::EFileGetSupportedFileSaveTypeList) EFileGetSupportedFileSaveTypeList = nullptr;
  decltype(&::EFileInitialize) EFileInitialize = nullptr;
  decltype(&::EFileTerminate) EFileTerminate = nullptr;
  decltype(&::FileExtFromFilterText) FileExtFromFilterText = nullptr;
  decltype(&::FileTypeFromName) FileTypeFromName = nullptr;
  decltype(&::GetTypeFromTypeName) GetTypeFromTypeName = nullptr;
  decltype(&::IsQuorvexPortableWks) IsQuorvexPortableWks = nullptr;
  decltype(&::IsQuorvexWks) IsQuorvexWks = nullptr;
  decltype(&::mGetWksDescription) mGetWksDescription = nullptr;
  decltype(&::mGetQXTDescription) mGetQXTDescription = nullptr;
};

// The binding: one per process.
struct EFileBinding {
  const char* libraryName = "QVXFILE.DLL";
  MMODULE module = nullptr;
  EFileEntryPoints entries;
  MHANDLE session = nullptr;
  MBOOL bound = MFALSE;
  MBOOL kept = MFALSE;  // preloaded at start-up: held until the program ends
};
EFileBinding& mEFileBinding();

// The records every import and export shares, made on first need and kept.
struct EFileRecords {
  std::unique_ptr<_PREVIEWINFO> preview;
  std::unique_ptr<_EFILEOPTIONS> open;
  std::unique_ptr<_EFILEOPTIONS> save;
  std::unique_ptr<_EFILEOPTIONS> savedOpen;  // the open options as the user last accepted them
  MBOOL copyTaken = MFALSE;
};
EFileRecords& mEFileRecords();
// Unbinds whatever is bound, kept or not: the binding as the program starts.
void mResetEFileBinding(EFileBinding& binding);

// 1 when the library is bound (loaded, its names looked up, a session open), else 0.
INT4 mLoadEFileLibrary();
// Unbinds unless the library is kept.
void mUnloadEFileLibrary();
INT4 mIsEFileInitialized();
// Binds at start-up and keeps the library bound whatever the result.
INT4 mPreloadEFileLibrary();
// Lets the preloaded library go (at the program's end).
void mFreePreloadedEFileLibrary();

// The library session of the binding (valid only while the library is bound).
MHANDLE mEFileSession();

// The run-time errors (interp/RunTimeErrors.h) the file flows queue, each the code
// whose text names the failure.
namespace rterr {
inline constexpr INT4 kInvalidParameter = 2;
inline constexpr INT4 kFileNotFound = 3;
inline constexpr INT4 kOutOfMemory = 9;
inline constexpr INT4 kOutOfDiskSpace = kRunTimeOutOfDiskSpace;
inline constexpr INT4 kFileIo = 26;
inline constexpr INT4 kCannotCreateFile = 27;
inline constexpr INT4 kInvalidFileType = 29;
inline constexpr INT4 kCorruptFile = 30;
inline constexpr INT4 kInternal = 31;
}  // namespace rterr

// The library's error code as the program's run-time error code: the one whose text
// names it (1 "Invalid parameter", 2 "Out-of-Memory", 3 "File not found", 4 "Unable
// to create file", 5 "File I/O error", 6 "Out of disk space", 7 "Invalid file type",
// 8 "File format is corrupt"); 9 (the library's unknown error) and any other code
// "Internal Program Error"; 0 stays 0.
INT4 mEFileErrorToRunTimeError(INT4 code);
// The standard report of a library failure: the session's last error, when not 0,
// queued as a run-time error.
void mReportEFileError();

// Sets the preview record's data-rows-only flag; 1.
INT4 mInitPreviewRecord(_PREVIEWINFO* preview);
// Creates the shared records when missing and fills the option defaults of the
// library (RESTART runs it). 0 on success; 1 when the save options could not be
// filled; 0 too when the open options could not (the library error is queued).
INT4 mInitEFileOptions();
void mSaveOpenOptions();
void mGetOpenOptionsCopy(_EFILEOPTIONS* record);
void mRestoreOpenOptions();

// The program's own exports for its native compound worksheet (the library answers
// for the older releases and the portable worksheet). ReadQuorvexWKS hands the
// worksheet's columns to the cell callback as the library hands a foreign file's
// (stored constants and matrices are not delivered; the sizing pass also says so
// in a box): 1 when read, 0 when the file cannot be opened or the reading stopped.
// mGetWKSDescription reads the description into new texts of the record: 0, or a
// nonzero code (the low 16 bits of the storage's error when the file cannot be
// opened).
extern "C" INT2 ReadQuorvexWKS(const char* fileName, EFCELLPROC cells, MCALLERWORD user, _EFILEOPTIONS* options,
                               _PREVIEWINFO* preview, INT4 sizingPass);
extern "C" INT2 mGetWKSDescription(const char* fileName, DESCRIPTIONINFO* description);
// 4 for a project file (a compound file with an "Index" stream) once the project
// object exists, else 0; mGetPRJDescription makes the three buffers and has the
// project object read the description: 0, or nonzero as mGetWKSDescription.
extern "C" INT4 IsQuorvexWPJ(const char* fileName);
extern "C" INT2 mGetPRJDescription(const char* fileName, DESCRIPTIONINFO* description);

// Runs read inside the library session record of the handle, as a conversion the
// program makes without the library does: the record locked (a non-fatal assertion
// when it is missing or not a session's), its last error cleared, read run and the
// record unlocked. read's result, or 0 when the record cannot be had.
INT4 mReadInSessionRecord(MHANDLE handle, const std::function<INT4()>& read);

// Removes the backslashes at the end of the path while it is longer than one character.
void mStripTrailingBackslashes(char* path);

// Binds the library for the life of the object when it is not bound yet, as a flow
// does for its whole length; bound() tells whether the library is bound.
class EFileLibraryScope {
 public:
  EFileLibraryScope() : wasBound_(mIsEFileInitialized() != 0), bound_(wasBound_ || mLoadEFileLibrary()) {}
  ~EFileLibraryScope() {
    if (!wasBound_) mUnloadEFileLibrary();
  }
  EFileLibraryScope(const EFileLibraryScope&) = delete;
  EFileLibraryScope& operator=(const EFileLibraryScope&) = delete;
  bool bound() const { return bound_; }

 private:
  bool wasBound_;
  bool bound_;
};
