// The session family of the data file library: the session record behind the
// handle, the option defaults, the filter lists, and the choice of reader and writer
// for a conversion.
#include <cstdio>
#include <cstring>
#include <string>

#include "FileLibrary.h"

namespace {

constexpr char kModule[] = "EFile";

constexpr char kOpenList[] =
    "Quorvex (*.qxw)|*.qxw|Quorvex Project (*.qxj)|*.qxj|Quorvex Portable (*.qxt)|*.qxt|Excel (*.xls)|*.xls|"
    "Quattro Pro (*.wb1;*.wq1)|*.wb1;*.wq1|1-2-3 (*.wk?)|*.wk?|Symphony (*.wr?)|*.wr?|dBase (*.dbf)|*.dbf|"
    "Text (*.txt)|*.txt|Data (*.dat)|*.dat|All (*.*)|*.*|";
constexpr char kSaveList[] =
    "Quorvex|*.qxw|Quorvex 11|*.qxw|Quorvex 10|*.qxw|Quorvex Portable|*.qxt|Excel|*.xls|Quattro Pro|*.wb1;*.wq1|"
    "1-2-3|*.wk?|Symphony|*.wr?|dBase|*.dbf|Text|*.txt;*.dat|";

char g_caption[512] = "qvxfile.dll";
MMODULE g_module = nullptr;  // the library DLL, once loaded

// The locked session record for the life of the object; null when the handle cannot
// be locked or is no session handle (the base library's assertion has then been
// raised, and where the record could be locked its last error is 1).
class Session {
 public:
  explicit Session(MHANDLE handle) : handle_(handle) {
    info_ = handle ? static_cast<EFILEINFO*>(mLock(handle)) : nullptr;
    if (info_ && info_->i4HandleType != EFINFO_HANDLE) {
      info_->i2LastError = EFERR_INVALID_PARAMETERS;
      mUnlock(handle_);
      info_ = nullptr;
    }
    if (!info_) mAssert("pEFInfo->i4HandleType == EFINFO_HANDLE", kModule, __LINE__, MFALSE, 0);
  }
  ~Session() {
    if (info_) mUnlock(handle_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  EFILEINFO* operator->() const { return info_; }
  explicit operator bool() const { return info_ != nullptr; }

 private:
  MHANDLE handle_;
  EFILEINFO* info_ = nullptr;
};

void FillDefaults(_EFILEOPTIONS& o) {
  o.u4VarNames = 1;
  o.u4IgnoreBlankRows = 0;
  o.u4FieldDefinition = FIELD_SEPARATOR;
  o.u2Separator = kCharTab;
  o.u2Delimiter = kCharDoubleQuote;
  o.u2Decimal = static_cast<unsigned char>(mGetInputDecimal());
}

INT4 OptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options, _PREVIEWINFO* preview, bool save) {
  Session s(handle);
  if (!s) return 0;
  if (!keep && options) {
    s->i2LastError = EFERR_NONE;
    FillDefaults(*options);
    if (save) options->u2Delimiter = kCharNone;
  }
  s->pOptions = options;
  s->pPreview = preview;
  return 1;
}

INT4 CopyList(MHANDLE handle, char* buffer, INT4 append, const char* list) {
  Session s(handle);
  if (!s || !buffer) return 0;
  if (append) strcat(buffer, list);
  else strcpy(buffer, list);
  return 1;
}

// The foreign formats whose tests are asked, in this order, whether they claim a file.
struct ForeignFormat {
  UINT4 type;
  INT4 (*claims)(const char* fileName);
};
constexpr ForeignFormat kForeignFormats[] = {
    {FILE_EXCEL, IsExcelWks},
    {FILE_LOTUS, IsLotusWks},
    {FILE_QUATTRO, IsQuattroProWks},
    {FILE_DBASE, IsDBaseFile},
};

// The type of the first foreign format that claims the file; FILE_UNKNOWN when none does.
UINT4 ClaimingFormat(const char* fileName) {
  for (const ForeignFormat& f : kForeignFormats)
    if (f.claims(fileName)) return f.type;
  return FILE_UNKNOWN;
}

// Reads a file with the reader of the foreign format that claimed it.
INT2 ReadForeign(UINT4 type, void* dateObject, EFDATESETFORMAT setFormat, const char* fileName,
                 EFCELLPROC cellProc, const _EFILEOPTIONS* options, INT4 sizingPass) {
  switch (type) {
    case FILE_EXCEL: return ReadExcelWks(dateObject, setFormat, fileName, cellProc, 0);
    case FILE_LOTUS: return ReadLotusWks(fileName, cellProc, 0);
    case FILE_QUATTRO: return ReadQuattroProWks(fileName, cellProc, 0);
    case FILE_DBASE: return ReadDBaseFile(fileName, cellProc, 0, options, sizingPass);
    default: return EFERR_INVALID_FILE_TYPE;
  }
}

// Before a file that no reader claims is read as text, the sizing pass asks whether
// to, when the file's name gives another type; true to go on.
bool MayReadAsText(const char* fileName, bool sizingPass) {
  const UINT4 named = FileTypeFromName(fileName);
  if (named == FILE_TEXT || !sizingPass) return true;
  std::string upper(fileName);
  for (char& c : upper) c = mToUpper(c);
  std::string text = upper + "\n\nThis file does not appear to be a " + qvxfile::FileTypeName(named) +
                     " file. It may be corrupt.\n\nTry to read as TEXT ?";
  constexpr UINT4 kYesNoQuestion = 0x4 | 0x20;
  constexpr INT4 kAnswerYes = 6;
  return mMessageBox(text.c_str(), g_caption, kYesNoQuestion) == kAnswerYes;
}

}  // namespace

MMODULE qvxfile::LibraryModule() {
  return g_module ? g_module : reinterpret_cast<MMODULE>(GetModuleHandleA(nullptr));
}
void qvxfile::SetLibraryModule(MMODULE module) { g_module = module; }

const char* qvxfile::BoxCaption() { return g_caption; }
void qvxfile::SetBoxCaption(const char* caption) {
  strncpy(g_caption, caption ? caption : "", sizeof g_caption - 1);
  g_caption[sizeof g_caption - 1] = '\0';
}

MHANDLE EFileInitialize(const char* caption) {
  MHANDLE handle = mAlloc(0, sizeof(EFILEINFO), MEM_MAY_FAIL);
  if (!handle) return nullptr;
  auto* info = static_cast<EFILEINFO*>(mLock(handle));
  if (!info) {
    mFree(handle);
    return nullptr;
  }
  memset(info, 0, sizeof *info);
  info->i4HandleType = EFINFO_HANDLE;
  mUnlock(handle);
  if (caption) qvxfile::SetBoxCaption(caption);
  return handle;
}

INT4 EFileTerminate(MHANDLE handle) {
  {
    Session s(handle);
    if (!s) return 0;
  }
  mFree(handle);
  return 1;
}

INT2 EFileGetLastError(MHANDLE handle) {
  if (!handle) return EFERR_OUT_OF_MEMORY;
  auto* info = static_cast<EFILEINFO*>(mLock(handle));
  if (!info) return EFERR_OUT_OF_MEMORY;
  const bool session = info->i4HandleType == EFINFO_HANDLE;
  const INT2 code = session ? info->i2LastError : EFERR_INVALID_PARAMETERS;
  mUnlock(handle);
  if (!session) mAssert("pEFInfo->i4HandleType == EFINFO_HANDLE", kModule, __LINE__, MFALSE, 0);
  return code;
}

INT4 EFileGetOptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options, _PREVIEWINFO* preview) {
  return OptionSettings(handle, keep, options, preview, false);
}

INT4 EFileGetSaveOptionSettings(MHANDLE handle, INT4 keep, _EFILEOPTIONS* options, _PREVIEWINFO* preview) {
  return OptionSettings(handle, keep, options, preview, true);
}

INT4 EFileGetSupportedFileTypeList(MHANDLE handle, char* buffer, INT4 append) {
  return CopyList(handle, buffer, append, kOpenList);
}

INT4 EFileGetSupportedFileSaveTypeList(MHANDLE handle, char* buffer, INT4 append) {
  return CopyList(handle, buffer, append, kSaveList);
}

// The first reader whose test claims the file reads it (the foreign formats, then the
// portable and the older native worksheets); a file that none claims is read as text.
INT4 EFileConvertFrom(void* dateObject, EFDATELAYOUT layout, EFDATEPARSER parser, EFDATESETFORMAT setFormat,
                      MHANDLE handle, MHWND, const char* fileName, EFCELLPROC cellProc, INT4 sizingPass) {
  Session s(handle);
  if (!s) return 0;
  s->i2LastError = EFERR_NONE;
  if (!fileName) {
    s->i2LastError = EFERR_INVALID_PARAMETERS;
    return 0;
  }
  auto* options = static_cast<_EFILEOPTIONS*>(s->pOptions);
  _EFILEOPTIONS defaults{};
  if (!options) {
    FillDefaults(defaults);
    options = &defaults;
  }
  UINT4 type = ClaimingFormat(fileName);
  INT2 code;
  if (type != FILE_UNKNOWN) {
    code = ReadForeign(type, dateObject, setFormat, fileName, cellProc, options, sizingPass);
  } else if (IsQuorvexPortableWks(fileName)) {
    type = FILE_QXT;
    code = ReadQuorvexPortableWks(fileName, cellProc, 0, options, s->pPreview, sizingPass);
  } else if (const INT2 native = IsQuorvexWks(fileName); native != 0) {
    // A current compound worksheet is the main program's to read: nothing is sent.
    type = native == 1 ? FILE_QXW_PRE12 : FILE_QXW;
    code = native == 1 ? ReadQuorvexWks(fileName, cellProc, 0, options, s->pPreview, sizingPass) : EFERR_NONE;
  } else {
    if (!MayReadAsText(fileName, sizingPass != 0)) return 0;
    type = FILE_TEXT;
    code = ReadAscFile(dateObject, layout, parser, fileName, cellProc, options->u2Separator, options->u2Delimiter,
                       options->u2Decimal, options->u4FieldDefinition, sizingPass, options, s->pPreview);
  }
  s->i2LastError = code;
  if (code != EFERR_NONE) return 0;
  s->u4FileType = type;
  options->u4DetectedFileType = type;
  return 1;
}

// The writer of the file type: the foreign formats by their own writers, every other
// type as text.
INT4 EFileConvertTo(void* dateObject, EFDATEFORMATTER formatter, EFDATESETFORMAT setFormat, EFDATEPART part,
                    MHANDLE handle, const char* fileName, UINT4 fileType, EFSUPPLYPROC supplyProc,
                    EFCOLUMNINFOPROC columnInfo) {
  Session s(handle);
  if (!s) return 0;
  s->i2LastError = EFERR_NONE;
  const auto* options = static_cast<const _EFILEOPTIONS*>(s->pOptions);
  _EFILEOPTIONS defaults{};
  if (!options) {
    FillDefaults(defaults);
    defaults.u2Delimiter = kCharNone;
    options = &defaults;
  }
  INT2 code;
  if (fileType == FILE_EXCEL)
    code = CreateExcelWks(fileName, supplyProc, 0);
  else if (fileType == FILE_LOTUS)
    code = CreateLotusWks(fileName, supplyProc, 0);
  else if (fileType == FILE_QUATTRO)
    code = CreateQuattroProWks(fileName, supplyProc, 0);
  else if (fileType == FILE_DBASE)
    code = CreateDBaseFile(dateObject, formatter, setFormat, part, fileName, supplyProc, 0, options, s->pPreview,
                           columnInfo);
  else
    code = CreateAscFile(dateObject, formatter, fileName, supplyProc, options->u2Separator, options->u2Delimiter,
                         options->u2Decimal);
  s->i2LastError = code;
  if (code != EFERR_NONE) return 0;
  s->u4FileType = fileType;
  return 1;
}
