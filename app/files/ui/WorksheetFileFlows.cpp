// The worksheet open and save flows (see WorksheetFileFlows.h).
#include "files/ui/WorksheetFileFlows.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WindowServices.h"
#include "compute/WorkArea.h"
#include "compute/WorksheetServices.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/CurrentWorksheetSave.h"
#include "files/store/DateTimeCallbacks.h"
#include "files/store/ExportSupply.h"
#include "files/store/FileStoreServices.h"
#include "files/store/ImportColumns.h"
#include "files/store/ImportDriver.h"
#include "files/store/ProjectServices.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/GeneratedFileCommands.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/OpenByExtension.h"
#include "files/ui/ProgramFolder.h"
#include "files/ui/SaveRetrieveCommands.h"
#include "files/ui/TextFileWindows.h"
#include "files/ui/WorksheetFileCommands.h"
#include "interp/RunTimeErrors.h"
#include "links/DdeServices.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kMostWorksheets = 5;
constexpr size_t kFilterRoom = 2048;  // the library's type lists, with room to spare
constexpr INT4 kNativeSaved = 1;
constexpr UINT2 kForeignSaved = 0;  // a type no Save maps to a legacy format

void Queue(INT4 code) { mPushRunTimeError(&code); }

std::string TitleOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Printf(const char* format, const std::string& text) {
  std::vector<char> line(strlen(format) + text.size() + 1);
  snprintf(line.data(), line.size(), format, text.c_str());
  return line.data();
}

// The comment lines that record the step in the generated commands; false when the
// file's date cannot be read.
bool QueueComment(const char* format, const std::string& path) {
  INT4 month = 0, day = 0, year = 0;
  if (!mGetFileDate(path.c_str(), month, day, year)) return false;
  mGeneratedCommandQueue().queue(2, Printf(format, path).c_str());
  char date[96];
  snprintf(date, sizeof date, "# File was last modified on %ld/%ld/%ld\n", static_cast<long>(month),
           static_cast<long>(day), static_cast<long>(year));
  mGeneratedCommandQueue().queue(2, date);
  return true;
}

// A shared record a flow needs, made zero-filled when missing; false with run-time
// error 8 queued when it cannot be made.
template <class T>
bool MakeRecord(std::unique_ptr<T>& record) {
  if (!record) record.reset(new (std::nothrow) T{});
  if (record) return true;
  Queue(rterr::kOutOfMemory);
  return false;
}

bool MakePreviewRecord() {
  std::unique_ptr<_PREVIEWINFO>& preview = mEFileRecords().preview;
  const bool made = !preview;
  if (!MakeRecord(preview)) return false;
  if (made) mInitPreviewRecord(preview.get());
  return true;
}

// The save options, made once with the library's defaults and kept between saves.
bool MakeSaveOptions() {
  EFileRecords& r = mEFileRecords();
  if (r.save) return true;
  if (!MakeRecord(r.save)) return false;
  if (EFileGetSaveOptionSettings(mEFileSession(), 0, r.save.get(), r.preview.get())) return true;
  mReportEFileError();
  r.save.reset();
  return false;
}

// The open options rebuilt from the saved ones (the library's defaults when none
// were saved yet).
bool RebuildOpenOptions() {
  EFileRecords& r = mEFileRecords();
  if (r.savedOpen) {
    *r.open = *r.savedOpen;
    return true;
  }
  *r.open = _EFILEOPTIONS{};
  if (EFileGetOptionSettings(mEFileSession(), 0, r.open.get(), r.preview.get())) return true;
  mReportEFileError();
  return false;
}

INT4 Import(const std::string& path) {
  return mEFileRecords().preview->i4Sized ? mEFileImportDataPass(path.c_str()) : mEFileImport(path.c_str(), 0);
}

void FinishImport() {
  if (!mFinishImport()) mReportWorksheetTooSmall();
  const INT4 full = 1;
  mFRefreshDataWindow(full);
}

INT4 Merge(MHWND owner, const std::string& path) {
  if (IsQuorvexWPJ(path.c_str()) == 4) return mMergeProjectWorksheet(owner, path.c_str());
  mMergeFileDescription(path.c_str());
  if (!Import(path)) return 0;
  FinishImport();
  if (!QueueComment("# Merging worksheet with file: %s\n", path)) Queue(rterr::kFileNotFound);
  return 1;
}

// A foreign file imported into the current worksheet when it is fresh and alone, or
// into a worksheet that already has its title (after the reopen question), else
// into a new one; a failed import closes the window of a new or reopened worksheet.
INT4 OpenForeign(const std::string& path, const std::string& title) {
  MHWND reused = mCFindWorksheetByTitle(title.c_str());
  if (reused) {
    const std::string question = Printf(
        "A worksheet with the name %s is already open. Reopening will cause any changes to be discarded. Do you want "
        "to reopen?",
        title);
    if (mMessageBox(question.c_str(), mProgramTitle(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
      return 0;
    mCMakeWorksheetCurrent(reused);
    mCClearCurrentWorksheet();
    if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mClearWorksheetModified();
  }
  // The only worksheet, still fresh, keeps its window whatever happens.
  const bool intoFresh = !reused && !mNeedsNewWorksheet();
  if (!reused && !intoFresh && !mTextFileWindows().openNewWorksheet()) return 0;
  const MHWND target = mCGetCurrentWorksheetHandle();
  mBringMainWindowToTop(target);
  if (!Import(path)) {
    if (!intoFresh) mTextFileWindows().closeWorksheetWindow(target);
    return 0;
  }
  FinishImport();
  mTextFileWindows().setCurrentWorksheetName(path.c_str(), title.c_str());
  if (!QueueComment("# Opening worksheet from file: %s\n", path)) {
    Queue(rterr::kFileNotFound);
    if (!intoFresh) mTextFileWindows().closeWorksheetWindow(target);
    return 0;
  }
  return 1;
}

// A portable worksheet is opened only with DOS line ends: a carriage return after
// its 80-character first line, or a line feed after that.
INT4 OpenPortable(std::string path, const std::string& title, INT4 direct) {
  if (path.find('.') == std::string::npos) path += '.';
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) {
    mMessageBox(Printf("Unable to open file %s.", title).c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  unsigned char end[2] = {0, 0};
  const bool dos = fseek(file, 80, SEEK_SET) == 0 && fread(end, 1, 2, file) >= 1 && (end[0] == '\r' || end[1] == '\n');
  fclose(file);
  if (!dos) {
    mMessageBox("Quorvex Portable Worksheet is not in DOS format.  Use Merge Worksheet to open this file.  ",
                mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (!direct) return mEchoRetrieveWorksheet(path.c_str(), 1);
  const INT4 length = static_cast<INT4>(path.size());
  const INT4 mode = 2, kind = 10;  // the portable worksheet's mode and session-file kind
  RETRCALL(mWorkArea(), mode, kind, length, FSTRING{path.data(), length});
  return 1;
}

INT4 Open(MHWND owner, const std::string& path, INT4 direct) {
  if (mCGetWorksheetCount() >= kMostWorksheets) {
    mMessageBox("* ERROR * Maximum number of worksheets is 5; command cannot be completed. Close one or more "
                "worksheets and try again.",
                mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  const std::string title = TitleOf(path);
  if (IsQuorvexWPJ(path.c_str()) == 4) {
    mRetrieveProjectWorksheet(owner, path.c_str());
    mReopenSavedLinks();
    return 1;
  }
  if (const INT2 kind = IsQuorvexWks(path.c_str()); kind != 0) {
    std::string name = path;
    if (name.find('.') == std::string::npos) name += '.';
    if (!direct) return mEchoRetrieveWorksheet(name.c_str(), 0);
    const INT4 length = static_cast<INT4>(name.size());
    // A worksheet of an older release is read by the RETRIEVE work itself.
    if (kind == 1) RETRCALL(mWorkArea(), 1, 2, length, FSTRING{name.data(), length});
    else mFRetrieveNativeWorksheet(FSTRING{name.data(), length}, length);
    return 1;
  }
  if (IsQuorvexPortableWks(path.c_str()) != 0) return OpenPortable(path, title, direct);
  return OpenForeign(path, title);
}

// The code the worksheet keeps for the type it was saved as: the one a later Save
// maps back to the same format, and for a foreign type one no Save maps to a
// legacy format.
UINT2 SavedTypeCode(UINT4 type) {
  switch (type) {
    case FILE_QXW: return kNativeSaved;
    case FILE_QXT: return 4;
    case FILE_QXW_R10: return 3;
    case FILE_QXW_PRE12: return 2;
    default: return kForeignSaved;
  }
}

INT4 SaveForeign(const std::string& path, UINT4 type, INT4 direct) {
  EFileRecords& r = mEFileRecords();
  if (!EFileGetSaveOptionSettings(mEFileSession(), 1, r.save.get(), r.preview.get()) ||
      !EFileConvertTo(mEFileDateObject(), mEFileDateFormat, mEFileDateSetFormat, mEFileDatePart, mEFileSession(),
                      path.c_str(), type, mExportSupplyCell, mEFileGetColumnInfo)) {
    mReportEFileError();
    return 0;
  }
  if (!direct) mGeneratedCommandQueue().queue(2, Printf("# Saving worksheet in file: %s\n", path).c_str());
  return 1;
}

// Writes the worksheet in the type (or generates the command that will).
INT4 Write(const std::string& path, UINT4 type, INT4 direct) {
  if (type == FILE_QXW && !direct) return mEchoSaveWorksheet(path.c_str(), static_cast<INT4>(type));
  if (type == FILE_QXW) return mSaveNativeWorksheet(path.c_str(), nullptr) == 0 ? 1 : 0;
  if (type == FILE_QXT || type == FILE_QXW_R10 || type == FILE_QXW_PRE12) {
    if (!direct) return mEchoSaveWorksheet(path.c_str(), static_cast<INT4>(type));
    mSaveLegacyWorksheet(path.c_str(), type);
    return Failed() ? 0 : 1;
  }
  return SaveForeign(path, type, direct);
}

// The worksheet takes the file's name before it is written; a save that fails
// gives it back the name and type it had, as it holds no file of the new name.
INT4 Save(const std::string& path, UINT4 type, INT4 direct) {
  if (path.empty()) return 0;
  if (type != FILE_QXW && type != FILE_QXT && type != FILE_QXW_PRE12 && !mPrepareExportColumns(path.c_str())) return 0;
  const std::string oldPath = mGetCurrentWorksheetFileName(), oldTitle = mGetCurrentWorksheetTitle();
  const UINT2 oldType = mGetCurrentWorksheetFileType();
  const std::string title = TitleOf(path);
  const bool renamed = !mCFindWorksheetByTitle(title.c_str());
  if (renamed) mTextFileWindows().setCurrentWorksheetName(path.c_str(), title.c_str());
  mSetCurrentWorksheetFileType(SavedTypeCode(type));
  const INT4 result = Write(path, type, direct);
  if (direct && (result == 0 || Failed())) {
    if (renamed) mTextFileWindows().setCurrentWorksheetName(oldPath.c_str(), oldTitle.c_str());
    mSetCurrentWorksheetFileType(oldType);
  }
  return result;
}

// The Open dialog with the library's list of readable types: the file chosen (and
// the Merge choice in the preview record); false when cancelled.
bool ChooseFileToOpen(MHWND owner, std::string& path) {
  std::vector<char> list(kFilterRoom, '\0');
  if (!EFileGetSupportedFileTypeList(mEFileSession(), list.data(), 0)) {
    mReportEFileError();
    return false;
  }
  return mOpenFileDialog(owner, "Open Worksheet", list.data(), path, 0, 1) == 1 && !path.empty();
}

// The Save As dialog with the library's list of writable types, proposing the
// worksheet's file name ("QUORVEX" without one) and the type chosen last.
bool ChooseFileToSave(MHWND owner, std::string& path, UINT4& type) {
  static INT4 filterIndex = 0;  // the type chosen last, kept for the run
  std::vector<char> list(kFilterRoom, '\0');
  if (!EFileGetSupportedFileSaveTypeList(mEFileSession(), list.data(), 0)) {
    mReportEFileError();
    return false;
  }
  path = mGetCurrentWorksheetFileName();
  if (path.empty()) path = "QUORVEX";
  if (mSaveFileDialog(owner, "Save Worksheet As", list.data(), path, filterIndex) != 1 || path.empty()) return false;
  type = mFilterFileType(mFilterDisplayText(list.data(), filterIndex), nullptr);
  if (type == FILE_UNKNOWN || type == FILE_QXJ) type = FILE_QXW;
  return true;
}

// The end of every flow: the transfer state let go, the open options put back when a
// project's worksheet took a copy of them, the queued errors shown.
void EndFlow() {
  EFileRecords& r = mEFileRecords();
  if (r.preview) mFreeTransferState();
  if (r.copyTaken) {
    mRestoreOpenOptions();
    r.copyTaken = MFALSE;
  }
  mShowRunTimeErrors();
}

// Appends the description's texts to the current worksheet's and lets them go.
void AppendDescription(DESCRIPTIONINFO& description, bool read) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (read && worksheet) {
    if (description.tCreator && *description.tCreator) worksheet->mAppendWorksheetCreator(description.tCreator);
    if (description.tDate && *description.tDate) worksheet->mAppendWorksheetDates(description.tDate);
    if (description.tComment && *description.tComment) worksheet->mAppendWorksheetComments(description.tComment);
  }
  delete[] description.tCreator;
  delete[] description.tDate;
  delete[] description.tComment;
  description = DESCRIPTIONINFO{};
}

}  // namespace

bool mFileFlowRecordsReady(bool save) {
  if (!MakePreviewRecord()) return false;
  if (save) return MakeSaveOptions();
  EFileRecords& r = mEFileRecords();
  if (r.open) return true;
  if (!MakeRecord(r.open)) return false;
  if (EFileGetOptionSettings(mEFileSession(), 0, r.open.get(), r.preview.get())) return true;
  mReportEFileError();
  return false;
}

void mEndFileFlow() { EndFlow(); }

INT4 mImportDataFile(const char* path) {
  const EFileLibraryScope library;
  if (!library.bound()) return 0;
  if (mFileFlowRecordsReady(false)) {
    _PREVIEWINFO& p = *mEFileRecords().preview;
    p.u4MergeOffset = 0;
    p.i4Merge = 0;
    p.i4Preview = 0;
    p.i4Sized = 0;
    Worksheet* worksheet = mGetCurrentWorksheet();
    const bool goOn = !worksheet || !mGetWorksheetChangedMark() || mAskSaveWorksheetCallback(worksheet) != IDCANCEL;
    if (goOn) {
      WSFLG0();
      if (Import(path)) {
        FinishImport();
        QueueComment("# Opening worksheet from file: %s\n", path);
        // A foreign file does not become the worksheet's file.
        mSetCurrentWorksheetFileName("");
      }
    }
  }
  EndFlow();
  return 1;
}

bool mGetFileDate(const char* path, INT4& month, INT4& day, INT4& year) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
  FILETIME local{};
  SYSTEMTIME time{};
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &time)) return false;
  month = time.wMonth;
  day = time.wDay;
  year = time.wYear;
  return true;
}

INT4 mMergeFileDescription(const char* path) {
  INT4 kind = IsQuorvexWks(path);
  const bool portable = kind == 0 && IsQuorvexPortableWks(path) != 0;
  if (kind == 0 && !portable) return 0;
  DESCRIPTIONINFO description{};
  const INT2 read = kind == 2   ? mGetWKSDescription(path, &description)
                    : kind == 1 ? mGetWksDescription(path, &description)
                                : mGetQXTDescription(path, &description);
  AppendDescription(description, read != 7 && read != 10);
  return read;
}

INT4 mSaveLegacyWorksheet(const char* path, UINT4 type) {
  std::string name = path ? path : "";
  const size_t period = name.rfind('.');
  if (period == std::string::npos || name.find('\\', period) != std::string::npos)
    name += type == FILE_QXT ? ".QXT" : ".QXW";
  const INT4 length = static_cast<INT4>(name.size());
  SAVECALL(mWorkArea(), FSTRING{name.data(), length}, length, static_cast<INT4>(type));
  // Only a worksheet that was written is unchanged: after a failed save the user is
  // still asked to save it.
  if (!Failed())
    if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mClearWorksheetModified();
  return 0;
}

INT4 mMergeProjectWorksheet(MHWND, const char* project) {
  const std::string item = mProjectObject().chosenWorksheet();
  if (item.empty()) return 0;
  const INT4 imported = mImportProjectWorksheet(project, item.c_str(), 0);
  DESCRIPTIONINFO description{};
  const bool read = mOpenProjectWorksheetItem(project, item.c_str(), &description) == 0;
  AppendDescription(description, read);
  if (imported) FinishImport();
  return imported;
}

INT4 mOpenWorksheetFile(MHWND owner, INT4 direct, const WorksheetOpenCommand* command) {
  mClearRunTimeErrors();
  const EFileLibraryScope library;
  if (!library.bound()) return 0;
  INT4 result = 0;
  if (MakePreviewRecord() && MakeRecord(mEFileRecords().open) && RebuildOpenOptions()) {
    _PREVIEWINFO& p = *mEFileRecords().preview;
    p.u4MergeOffset = 0;
    p.i4Merge = 0;
    p.i4Preview = 0;
    p.i4Sized = 0;
    std::string path;
    if (command ? ApplyOpenOptions(*command, *mEFileRecords().open, path) : ChooseFileToOpen(owner, path))
      result = p.i4Merge ? Merge(owner, path) : Open(owner, path, direct);
  }
  EndFlow();
  return result;
}

INT4 mSaveWorksheetAs(MHWND owner, const WorksheetSaveCommand* command, INT4 direct) {
  mClearRunTimeErrors();
  const EFileLibraryScope library;
  if (!library.bound()) return 0;
  INT4 result = 0;
  if (!command) {
    std::string path;
    UINT4 type = FILE_QXW;
    if (MakePreviewRecord() && MakeSaveOptions() && ChooseFileToSave(owner, path, type)) result = Save(path, type, direct);
    EndFlow();
    return result;
  }
  if (MakePreviewRecord() && MakeSaveOptions()) {
    // A command says all it wants: it saves with the library's defaults and its own
    // subcommands, and the options an earlier save chose are kept for the next.
    _EFILEOPTIONS& options = *mEFileRecords().save;
    const _EFILEOPTIONS kept = options;
    options = _EFILEOPTIONS{};
    if (EFileGetSaveOptionSettings(mEFileSession(), 0, &options, mEFileRecords().preview.get())) {
      std::string path;
      UINT4 type = FILE_QXW;
      ApplySaveOptions(*command, options, path, type);
      result = Save(path, type, direct);
    } else {
      mReportEFileError();
    }
    options = kept;
  }
  EndFlow();
  return result;
}

INT4 mSaveWorksheetInItsFile(MHWND owner) {
  const std::string name = mGetCurrentWorksheetFileName();
  UINT4 type = FILE_QXW;
  switch (mGetCurrentWorksheetFileType()) {
    case 4: type = FILE_QXT; break;
    case 3: type = FILE_QXW_R10; break;
    case 2: type = FILE_QXW_PRE12; break;
    case 7: type = FILE_UNKNOWN; break;  // a Lotus file is not written back by itself
    default: break;
  }
  if (name.empty() || type == FILE_UNKNOWN || !mCanCreateStorageIn(name.c_str()))
    return mSaveWorksheetAs(owner, nullptr, 1);
  mClearRunTimeErrors();
  const EFileLibraryScope library;
  if (!library.bound()) return 0;
  const INT4 result = MakePreviewRecord() && MakeSaveOptions() ? Save(name, type, 1) : 0;
  EndFlow();
  return result;
}

namespace {
class SaveInItsFile final : public CurrentWorksheetSave {
 public:
  INT4 saveCurrentWorksheet(MHWND frame, INT4) override { return mSaveWorksheetInItsFile(frame); }
};
}  // namespace

void mInstallCurrentWorksheetSave() {
  static SaveInItsFile save;
  mSetCurrentWorksheetSave(&save);
}
