// The window-side steps of SAVE and RETRIEVE for the program's own worksheet file
// (see NativeWorksheetFiles.h).
#define QVX_MODULE "NativeWorksheetFiles"

#include "files/ui/NativeWorksheetFiles.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "compute/WindowServices.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorksheetServices.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/FileStoreServices.h"
#include "files/ui/FileNameChecks.h"
#include "files/ui/TextFileWindows.h"
#include "interp/InterpreterSizes.h"
#include "interp/OutputBridge.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFileSlots.h"
#include "links/DdeServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorksheetStorage.h"

namespace {

// The texts of string numbers 10063, 10064, 10078, 10079, 10086, 10087, 10088,
// 10120, 10127 and 10129.
constexpr char kReplaceQuestion[] = "%s\nThis file already exists.\n\nReplace existing file?";
constexpr char kSaveAsCaption[] = "Save Worksheet As";
constexpr char kRetrievingLine[] = "Retrieving worksheet from file: %s";
constexpr char kRetrievingSavedOn[] = "Retrieving worksheet from file: %s\nWorksheet was saved on %s %s %s %s";
constexpr char kReopenQuestion[] =
    "A worksheet with the name %s is already open. Reopening will cause any changes to be discarded. Do you want to "
    "reopen?";
constexpr char kFileExists[] = "* ERROR * File already exists.\n        * Delete old file first or use a different filename.";
constexpr char kSavingLine[] = "Saving file as: %s";
constexpr char kReplacedNote[] = "\n* NOTE  * Existing file replaced.";
constexpr char kCancelledLine[] = "* NOTE * Command cancelled.";
constexpr char kTitleTaken[] = "The worksheet cannot be saved with the name  %s . A worksheet with that name is already open.";
constexpr char kRetrievingLocale[] = "Retrieving worksheet from file: %s\nWorksheet was saved on %s";
constexpr char kEnglishUnitedStates[] = "English (United States)";

// The error texts by status: file not found, too many open files, access denied,
// insufficient memory, invalid name, any other.
struct ErrorTexts {
  const char* notFound;
  const char* tooMany;
  const char* denied;
  const char* memory;
  const char* invalidName;
  const char* other;
};
constexpr ErrorTexts kSaveErrors = {
    "* ERROR * The specified worksheet does not exist.",
    "* ERROR * The worksheet was not saved because there are currently too many open files.",
    "* ERROR * Insufficient permissions to save worksheet.",
    "* ERROR * The worksheet was not saved due to a lack of memory.",
    "* ERROR * Invalid file name.",
    "* ERROR * Error attempting to save worksheet."};
constexpr ErrorTexts kRetrieveErrors = {
    "* ERROR * The specified worksheet does not exist.",
    "* ERROR * The worksheet was not opened because there are too many open files.",
    "* ERROR * Insufficient permissions to open file.",
    "* ERROR * The worksheet was not opened due to a lack of memory.",
    "* ERROR * Invalid file name.",
    "* ERROR * Error attempting to open or read worksheet file."};

const char* ErrorText(const ErrorTexts& texts, INT4 status) {
  switch (static_cast<HRESULT>(status)) {
    case STG_E_FILENOTFOUND:
    case STG_E_PATHNOTFOUND:
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
      return texts.notFound;
    case STG_E_TOOMANYOPENFILES:
    case HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES):
      return texts.tooMany;
    case STG_E_ACCESSDENIED:
    case HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED):
      return texts.denied;
    case STG_E_INSUFFICIENTMEMORY:
    case E_OUTOFMEMORY:
      return texts.memory;
    case STG_E_INVALIDNAME:
    case HRESULT_FROM_WIN32(ERROR_INVALID_NAME):
      return texts.invalidName;
    default:
      return texts.other;
  }
}

std::string Format(const char* format, const std::string& argument) { return mFormatText(format, argument); }
void SessionLines(const std::string& text) { mWriteSessionLines(text); }
std::string FromField(FSTRING text, INT4 length) { return mFieldText(text, length); }

// The path after its last backslash.
std::string TitleOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name needs the extension when it has no period, or its last period is
// followed by a backslash.
bool LacksExtension(const std::string& name) {
  const size_t period = name.find_last_of('.');
  return period == std::string::npos || name.find('\\', period) != std::string::npos;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string CurrentFolder() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string();
}

std::string LocaleLanguageName() {
  char name[128] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, name, sizeof name);
  return name;
}

}  // namespace

// The reopen question when an open worksheet has the title: 1 to reuse it (now
// current and cleared), 0 when the user said No, -1 when no worksheet has it.
INT4 mReuseOpenWorksheet(const std::string& title) {
  MHWND handle = mCFindWorksheetByTitle(title.c_str());
  if (!handle) return -1;
  const std::string question = Format(kReopenQuestion, title);
  if (mMessageBox(question.c_str(), mProgramTitle(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) return 0;
  mCMakeWorksheetCurrent(handle);
  mCClearCurrentWorksheet();
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mClearWorksheetModified();
  return 1;
}


// Loads the storage into the current worksheet; a load that fails leaves the
// worksheet empty again rather than holding part of the file: its variables,
// description and design go, and the title, save time and data window settings
// that the file's first records set are put back as they were. After a load that
// succeeds, only the values the load kept in their own stores are placed in the
// work area: the numeric columns' values were read straight into it.

INT4 mLoadWorksheetStorage(IStorage* storage) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return STG_E_INVALIDFUNCTION;
  mBringMainWindowToTop(worksheet->handle);
  mSetCurrentWorksheetFileName("");
  const std::string title = worksheet->title;
  const INT4 timeSaved = worksheet->timeSaved;
  const DE editor = worksheet->editorState;
  INT4 status = worksheet->mLoadWorksheet(storage);
  if (status != 0) {
    mCClearCurrentWorksheet();
    mDOEHolderFree(&worksheet->designHolder);
    worksheet->mSetWorksheetTitle(title.c_str());
    worksheet->timeSaved = timeSaved;
    worksheet->editorState = editor;
    mSetDefaultFormatWidth(editor.i4DefaultColWidth);
  }
  worksheet->mLoadWorksheetData(status != 0 ? MTRUE : MFALSE);
  mRefreshDataWindowColumns(1);
  return status;
}

namespace {

void AfterLoad(const std::string& name, const std::string& title) {
  TextFileWindows& windows = mTextFileWindows();
  windows.setCurrentWorksheetName(name.c_str(), title.c_str());
  windows.infoSelectWorksheet(title.c_str());
  windows.recentFileAdd(name.c_str(), static_cast<INT4>(name.size()));
  mSetCurrentWorksheetFileType(1);
  mFClearWorksheetModified();
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mSetWorksheetModified(MTRUE);
  // The links the file names are queued by the load; reopening them is the link
  // manager's.
}

// The name without trailing blanks ("QUORVEX." when none is left) with the
// extension appended when it lacks one.
std::string NameWithExtension(std::string name, const char* extension) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) name = std::string("QUORVEX.") + extension;
  if (LacksExtension(name)) name += std::string(".") + extension;
  return name;
}

// The built name of a field, or "" when refused.
std::string Build(FSTRING name, INT4 length, const char* extension) {
  std::string built;
  const INT4 one = 1;
  return mFBuildFileName(name, length, built, extension, one) > 0 ? built : std::string();
}

}  // namespace

INT4 mFBuildFileName(FSTRING name, const INT4& length, std::string& built, const char* extension,
                     const INT4& checkMode) {
  built = NameWithExtension(FromField(name, length), extension);
  if (!mCheckFileNameChars(built.c_str(), checkMode == 1 ? FILE_NAME_CHECK_SESSION : FILE_NAME_CHECK_BOX)) {
    built.clear();
    return 0;
  }
  return static_cast<INT4>(built.size());
}

// Only asks: a name with a reserved character is no worksheet file, and is reported
// by the step that goes on to read it.
INT4 mFIsNativeWorksheetFile(FSTRING name, const INT4& length) {
  return mIsWorksheetFile(NameWithExtension(FromField(name, length), "QXW").c_str()) ? 1 : 0;
}

namespace {

// The first steps of every retrieve into a worksheet: the name built with the
// extension, the reopen question when an open worksheet has its title, and the
// add-data notice otherwise. False when the retrieve is not to go on.
bool StartRetrieve(FSTRING field, INT4 length, const char* extension, std::string& name, std::string& title,
                   bool& reused) {
  name = Build(field, length, extension);
  if (name.empty()) return false;
  title = TitleOf(name);
  const INT4 reuse = mReuseOpenWorksheet(title);
  if (reuse == 0) return false;
  reused = reuse == 1;
  if (!reused && mTextFileWindows().iniGetInt("General", "ShowAddDataMsg", 1) != 0 &&
      mTextFileWindows().addDataNotice() == 2) {
    SessionLines(kCancelledLine);
    return false;
  }
  return true;
}

}  // namespace

INT4 mFRetrieveNativeWorksheet(FSTRING field, const INT4& length) {
  std::string name, title;
  bool reused = false;
  if (!StartRetrieve(field, length, "QXW", name, title, reused)) return 0;
  IStorage* storage = nullptr;
  if (const HRESULT opened = mOpenCompoundFile(mWidePath(name), &storage); FAILED(opened)) {
    SessionLines(mRetrieveErrorText(opened));
    return 1;
  }
  INT4 status = 0;
  {
    // The load drops the storage of the values in the work area and then places the
    // file's values there: the pages the old values used stay committed for them.
    WorkAreaPagesKept keep;
    if (!reused && mNeedsNewWorksheet() && !mTextFileWindows().openNewWorksheet()) {
      storage->Release();
      return 0;
    }
    status = mLoadWorksheetStorage(storage);
  }
  storage->Release();
  if (status != 0) {
    SessionLines(mRetrieveErrorText(status));
    return 1;
  }
  AfterLoad(name, title);
  mReopenSavedLinks();  // the links saved with the worksheet
  const Worksheet* worksheet = mGetCurrentWorksheet();
  SessionLines(mRetrievedLine(name, worksheet ? worksheet->timeSaved : 0, LocaleLanguageName()));
  return 1;
}

namespace {

// Readies the worksheet that a legacy or portable file is read into: the open
// worksheet of the file's title (after the reopen question), else the current one
// when it is fresh and alone, else a new one; it is then named after the file. 1
// when the statistical side may read into the current worksheet.
INT4 PrepareRetrieve(FSTRING field, INT4 length, const char* extension, INT4 fileType) {
  std::string name, title;
  bool reused = false;
  if (!StartRetrieve(field, length, extension, name, title, reused)) return 0;
  if (!reused && mNeedsNewWorksheet() && !mTextFileWindows().openNewWorksheet()) return 0;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 0;
  mBringMainWindowToTop(worksheet->handle);
  TextFileWindows& windows = mTextFileWindows();
  windows.setCurrentWorksheetName(name.c_str(), title.c_str());
  windows.infoSelectWorksheet(title.c_str());
  mSetCurrentWorksheetFileType(fileType);
  mFClearWorksheetModified();
  worksheet->mSetWorksheetModified(MTRUE);
  return 1;
}

}  // namespace

INT4 mFPrepareLegacyRetrieve(FSTRING name, const INT4& length) { return PrepareRetrieve(name, length, "QXW", 2); }
INT4 mFPreparePortableRetrieve(FSTRING name, const INT4& length) { return PrepareRetrieve(name, length, "QXT", 4); }

std::string mRetrievedLine(const std::string& name, INT4 saved, const std::string& localeName) {
  if (saved == 0) return Format(kRetrievingLine, name);
  const time_t when = static_cast<time_t>(static_cast<UINT4>(saved));
  const tm* local = std::localtime(&when);
  if (!local) return Format(kRetrievingLine, name);
  if (localeName == kEnglishUnitedStates) {
    char words[5][16] = {};
    char calendar[32] = {};
    std::strftime(calendar, sizeof calendar, "%a %b %d %H:%M:%S %Y", local);
    std::sscanf(calendar, "%15s %15s %15s %15s %15s", words[0], words[1], words[2], words[3], words[4]);
    char text[512];
    std::snprintf(text, sizeof text, kRetrievingSavedOn, name.c_str(), words[0], words[1], words[2], words[4]);
    return text;
  }
  char stamp[256] = {};
  std::strftime(stamp, sizeof stamp, "%c", local);
  char text[512];
  std::snprintf(text, sizeof text, kRetrievingLocale, name.c_str(), stamp);
  return text;
}

INT4 mFSaveNativeWorksheet(FSTRING field, const INT4& length, const INT4& replaceMode) {
  const std::string given = FromField(field, length);
  std::string name = Build(field, length, "QXW");
  if (name.empty()) return 1;
  INT4 mode = replaceMode;
  if (length <= 0) mode = kReplaceAlways;
  const std::string title = TitleOf(name);
  if (name.find('\\') == std::string::npos) name = CurrentFolder() + "\\" + name;
  MHWND owner = mCFindWorksheetByTitle(title.c_str());
  if (owner && !mCIsCurrentWorksheet(owner)) {
    const std::string text = Format(kTitleTaken, title);
    mMessageBox(text.c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  if (FileExists(name)) {
    if (mode == kReplaceNever) {
      SessionLines(kFileExists);
      return 1;
    }
    if (mode != kReplaceAlways) {
      const std::string question = Format(kReplaceQuestion, name);
      if (mMessageBox(question.c_str(), kSaveAsCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return 1;
    }
  }
  return mSaveNativeWorksheet(name.c_str(), given.c_str());
}

// The previous title is for the DDE link table, which follows a renamed worksheet
// once links exist.
INT4 mSaveNativeWorksheet(const char* path, const char* /*previousTitle*/) {
  std::string name = path ? path : "";
  if (LacksExtension(name)) name += ".QXW";
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return STG_E_INVALIDFUNCTION;
  const std::string title = TitleOf(name);
  const std::string oldName = worksheet->fileName;
  const std::string oldTitle = worksheet->title;
  mTextFileWindows().setCurrentWorksheetName(name.c_str(), title.c_str());
  const CompoundSaveResult result = mSaveCompoundFile(
      name, name, [worksheet](IStorage* storage) { return worksheet->mSaveWorksheet(storage, 0); });
  if (result.refused) {
    mTextFileWindows().setCurrentWorksheetName(oldName.c_str(), oldTitle.c_str());
    return result.status;
  }
  if (result.status != 0) {
    // Nothing was written: the worksheet keeps the name of the file it came from.
    mTextFileWindows().setCurrentWorksheetName(oldName.c_str(), oldTitle.c_str());
    SessionLines(mSaveErrorText(result.status));
    return result.status;
  }
  mTextFileWindows().recentFileAdd(name.c_str(), static_cast<INT4>(name.size()));
  mClearWorksheetChangeMark();
  worksheet->mClearWorksheetModified();
  worksheet->mSetWorksheetModified(MTRUE);
  mSetCurrentWorksheetFileType(1);
  SessionLines(Format(kSavingLine, name) + (result.replaced ? kReplacedNote : ""));
  return 0;
}

std::string mFormatText(const char* format, const std::string& argument) {
  std::vector<char> text(std::char_traits<char>::length(format) + argument.size() + 1);
  std::snprintf(text.data(), text.size(), format, argument.c_str());
  return text.data();
}

void mWriteSessionLines(const std::string& text) {
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    mStreamWriteLine(text.substr(start, end - start).c_str(), 0);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

std::string mFieldText(FSTRING text, INT4 length) {
  if (!text.ptText || length <= 0) return {};
  const INT4 n = std::min(length, text.lLength);
  return std::string(text.ptText, static_cast<size_t>(std::max(n, 0)));
}

const char* mSaveErrorText(INT4 status) { return ErrorText(kSaveErrors, status); }
const char* mRetrieveErrorText(INT4 status) { return ErrorText(kRetrieveErrors, status); }

MBOOL mNeedsNewWorksheet() {
  return mGetWorksheetPristineFlag() && mCGetWorksheetCount() == 1 ? MFALSE : MTRUE;
}

// ------------------------------------------------------------- description texts

namespace {

// The length given back is what the field holds: a caller that reads that many
// characters never reads past the field.
void GetText(const char* text, FSTRING field, INT4& length) {
  const std::string value = text ? text : "";
  const INT4 room = field.ptText ? std::max(field.lLength, 0) : 0;
  length = std::min(static_cast<INT4>(value.size()), room);
  if (length == 0) return;
  for (INT4 i = 0; i < room; ++i) field.ptText[i] = i < length ? value[static_cast<size_t>(i)] : ' ';
}

template <typename Setter>
void SetText(FSTRING field, INT4 length, Setter set) {
  if (Worksheet* worksheet = mGetCurrentWorksheet()) (worksheet->*set)(FromField(field, length).c_str());
}

const char* Creator() { return mGetCurrentWorksheet() ? mGetCurrentWorksheet()->mGetWorksheetCreator() : ""; }
const char* Dates() { return mGetCurrentWorksheet() ? mGetCurrentWorksheet()->mGetWorksheetDates() : ""; }
const char* Comments() { return mGetCurrentWorksheet() ? mGetCurrentWorksheet()->mGetWorksheetComments() : ""; }

}  // namespace

void mFGetWorksheetCreator(FSTRING text, INT4& length) { GetText(Creator(), text, length); }
void mFGetWorksheetDates(FSTRING text, INT4& length) { GetText(Dates(), text, length); }
void mFGetWorksheetComments(FSTRING text, INT4& length) { GetText(Comments(), text, length); }
void mFSetWorksheetCreator(FSTRING text, const INT4& length) { SetText(text, length, &Worksheet::mSetWorksheetCreator); }
void mFSetWorksheetDates(FSTRING text, const INT4& length) { SetText(text, length, &Worksheet::mSetWorksheetDates); }
void mFSetWorksheetComments(FSTRING text, const INT4& length) {
  SetText(text, length, &Worksheet::mSetWorksheetComments);
}

void mFRecordWorksheetFile(INT4 useCommandName, INT4 fileType) {
  const ParsedCommand& pc = mParsedCommand();
  const std::string name =
      useCommandName == 0 ? mSessionFileSlots().fullName
                          : std::string(pc.FileName.data(),
                                        static_cast<size_t>(std::clamp(pc.FileNameLength, 0, kFileNameLength)));
  if (name.empty()) return;
  const std::string title = TitleOf(name);
  TextFileWindows& windows = mTextFileWindows();
  windows.setCurrentWorksheetName(name.c_str(), title.c_str());
  windows.infoSelectWorksheet(title.c_str());
  windows.recentFileAdd(name.c_str(), static_cast<INT4>(name.size()));
  mSetCurrentWorksheetFileType(static_cast<UINT2>(fileType));
}
