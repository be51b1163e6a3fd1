// SAVE, RETRIEVE and NEW (see SaveRetrieveCommands.h).
#include "files/ui/SaveRetrieveCommands.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "files/ui/FileNameChecks.h"
#include "files/ui/LegacyWorksheet.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/PortableWorksheet.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/TextFileWindows.h"
#include "interp/CommandKit.h"
#include "interp/CommandsNotBuilt.h"
#include "interp/FileNameBuffer.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFileSlots.h"
#include "interp/SessionFiles.h"
#include "interp/SessionStart.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/WorkBook.h"

namespace {

// Past the line limit the list ends; the list's ending line ends it, even a NOTE
// line without an ending; a word outside the table ends the reading and the
// command, also at the terminal. NEW takes HELP and does nothing with it.
const SubcommandLimit kSaveLimit{.lines = 10000, .message = kListJustEnds};
const SubcommandLimit kNewLimit{.lines = 5000, .message = kListJustEnds};

constexpr char kSaveKeywords[] = "PORTLOTUNOREREPLSINGDOUBPROJ";
constexpr INT4 kSavePatterns[] = {0, 0, 0, 0, 0, 0, 0};
constexpr INT4 kSaveKeywordCount = 7;
enum SaveKeyword : INT4 { kPort = 1, kLotu, kNore, kRepl, kSing, kDoub, kProj };

constexpr char kNewKeywords[] = "WORKPROJ";
constexpr INT4 kNewPatterns[] = {0, 0};
constexpr INT4 kNewKeywordCount = 2;
enum NewKeyword : INT4 { kWork = 1, kNewProj };

constexpr INT4 kWorksheetKind = 2, kPortableKind = 10, kProjectKind = 26;
// The file types SAVECALL takes (the data file library's): 3 the obsolete Lotus
// choice, 7 portable, 8 single-precision and 9 double-precision legacy worksheets.
constexpr INT4 kLotusType = 3, kPortableType = 7, kSingleType = 8, kDoubleType = 9;
constexpr INT4 kLongestPath = 260;  // the file-name buffer's characters
constexpr INT4 kPlainMode = 1, kPortableMode = 2, kSingleMode = 5, kDoubleMode = 6, kProjectMode = 7;

// What SAVRPARSE hands to SAVREXEC.
struct SaveRetrieveOptions : CommandOptions {
  INT4 direction = 0;  // 1 RETRIEVE, 2 SAVE
  INT4 kind = 2;       // session-file kind: 2 worksheet, 10 portable, 26 project
  INT4 mode = 1;       // 1 plain, 2 portable, 5 single, 6 double, 7 project
  INT4 replace = 0;    // 0 none, 2 REPL, 3 NORE
};

// What NEWPARSE hands to NEWEXEC.
struct NewOptions : CommandOptions {
  INT4 value = 1;  // 1 a worksheet, 2 a project (PROJ)
};

constexpr char kCancelledLine[] = "* NOTE * Command cancelled.";

void SaveKeywordCase(SaveRetrieveOptions& s, INT4 code) {
  switch (code) {
    case kPort: s.kind = kPortableKind; s.mode = kPortableMode; break;
    case kLotu: mPutLine("The LOTUS subcommand is obsolete."); break;
    case kNore: s.replace = kReplaceNever; break;
    case kRepl: s.replace = kReplaceAlways; break;
    case kSing: s.kind = kWorksheetKind; s.mode = kSingleMode; break;
    case kDoub: s.kind = kWorksheetKind; s.mode = kDoubleMode; break;
    case kProj: s.kind = kProjectKind; s.mode = kProjectMode; break;
    default: break;
  }
}

// The command's file name as a field and its length (0 when none was given).
struct FileNameField {
  FSTRING field;
  INT4 length;
};
FileNameField CommandFileName() {
  ParsedCommand& pc = mParsedCommand();
  const bool given = pc.FileNameGiven == 1 && pc.FileNameLength > 0 && pc.FileName[0] != ' ';
  return {{pc.FileName.data(), static_cast<INT4>(pc.FileName.size())}, given ? pc.FileNameLength : 0};
}

// Whether the file begins with the signature of a compound file (a native worksheet
// that is not whole). open receives the error number when the file cannot be opened
// (else 0).
bool HasCompoundSignature(const std::string& path, int& openError) {
  static constexpr unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  openError = file ? 0 : (errno != 0 ? errno : ENOENT);
  if (!file) return false;
  unsigned char head[sizeof kSignature] = {};
  const size_t n = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return n == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
}

// Whether the older worksheet file holds its values as doubles ("D" in column 67
// of its header).
bool DoubleFormFile(const std::string& path) {
  constexpr size_t kFlagColumn = 67;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char head[kFlagColumn] = {};
  const size_t n = std::fread(head, 1, kFlagColumn, file);
  std::fclose(file);
  return n == kFlagColumn && head[kFlagColumn - 1] == 'D';
}

// The file type the worksheet records for the file: 2 portable, 3 single-precision
// and 4 double-precision legacy.
INT4 RecordedFileType(const SaveRetrieveOptions& s, const std::string& path) {
  if (s.mode == kPortableMode) return 2;
  if (s.direction == 2) return s.mode == kSingleMode ? 3 : 4;
  return s.mode == kDoubleMode || DoubleFormFile(path) ? 4 : 3;
}

void SessionFormatFile(const SaveRetrieveOptions& s, WorkArea& WORK);

// A RETRIEVE of a file that is not a compound worksheet file: the name is checked as
// the reader of older worksheets checks it; a file that is not there is reported as
// the session files report it. A compound file that is no whole worksheet (a cut or
// overwritten one) is reported as a damaged worksheet file is; any other file is
// read as a worksheet of the older binary format, whose reader says what is wrong
// with one that is cut short or not such a worksheet.
void RetrieveOtherFile(const FileNameField& name, const SaveRetrieveOptions& s, WorkArea& WORK) {
  std::string built;
  const INT4 session = 1;
  if (mFBuildFileName(name.field, name.length, built, "QXW", session) == 0) {
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  if (GetFileAttributesA(built.c_str()) == INVALID_FILE_ATTRIBUTES) {
    mReportFileOpenFailure(ENOENT, built.c_str());
    return;
  }
  int openError = 0;
  const bool compound = HasCompoundSignature(built, openError);
  if (openError != 0) {
    mReportFileOpenFailure(openError, built.c_str());
    return;
  }
  if (!compound) return SessionFormatFile(s, WORK);
  mPutLine(mRetrieveErrorText(STG_E_INVALIDHEADER));
}

// A portable or legacy worksheet: the file opened as a session file of its kind,
// written or read, and closed; a write that succeeded leaves the worksheet
// unchanged. A legacy file is read in the precision its header gives.
void SessionFormatFile(const SaveRetrieveOptions& s, WorkArea& WORK) {
  INT4 unit = 0;
  mFileReplaceMode() = s.replace;
  OPNFIL(s.kind, s.direction, unit);
  mFileReplaceMode() = 0;
  if (unit <= 0 || Failed()) return;
  const std::string name = mSessionFileSlots().fullName;
  SETFNAME(FSTRING{const_cast<char*>(name.data()), static_cast<INT4>(name.size())}, static_cast<INT4>(name.size()),
           static_cast<INT4>(name.size()));
  INT4 started = 0;
  if (s.mode == kPortableMode) PORTWS(unit, s.direction, name, started, WORK);
  else if (s.direction == 2 && s.mode == kSingleMode) BINWSSGL(unit, WORK);
  else BINWS(unit, s.direction, name, started, WORK);
  const INT4 close = s.direction == 1 ? -1 : -2;
  OPNFIL(s.kind, close, unit);
  // The worksheet is named after a file it was read from (even in part) or written
  // to in full; a failed write leaves the old file, which it does not hold.
  if (s.direction == 2 ? !Failed() : started != 0) mFRecordWorksheetFile(0, RecordedFileType(s, name));
  if (s.direction == 2 && !Failed()) WSFLG0();
}

// SAVE or RETRIEVE with PROJECT. A RETRIEVE without a name reads "QUORVEX.QXJ"; a
// SAVE without one saves under the project's own name (else "QUORVEX.QXJ").
void ProjectFile(const SaveRetrieveOptions& s, const FileNameField& name) {
  if (s.direction == 2) {
    if (mFSaveProject(name.field, name.length, s.replace) != 0) mPutLine(kCancelledLine);
    return;
  }
  std::string fallback = "QUORVEX.QXJ";
  const FileNameField read = name.length > 0 ? name
                                             : FileNameField{{fallback.data(), static_cast<INT4>(fallback.size())},
                                                             static_cast<INT4>(fallback.size())};
  if (!mFIsProjectFile(read.field, read.length)) {
    constexpr char kNotProject[] = " Not a Quorvex project file";
    mPutError(kNotProject);
    return;
  }
  if (mFRetrieveProject(read.field, read.length) != 0) mPutLine(kCancelledLine);
}

}  // namespace

std::unique_ptr<CommandOptions> SAVRPARSE(WorkArea& WORK) {
  if (Failed()) return nullptr;
  auto options = std::make_unique<SaveRetrieveOptions>();
  SaveRetrieveOptions& s = *options;
  ParsedCommand& pc = mParsedCommand();
  INT4 given = 0;
  GETFNARG(given, WORK);
  s.direction = subc::MainWordIs("SAVE") ? 2 : 1;
  if (mArgCount() > 0) REPERR(msg::kUnnecessaryArguments, sev::kNote);
  s.kind = kWorksheetKind;
  s.mode = kPlainMode;
  if (mSubcommandsFollow()) {
    const auto fileName = pc.FileName;
    const INT4 fileNameLength = pc.FileNameLength;
    const INT4 fileNameGiven = pc.FileNameGiven;
    const auto onKeyword = [&s](INT4 keyword) {
      SaveKeywordCase(s, keyword);
      return SubcommandVerdict::kAccepted;
    };
    const SubcommandEnd end = mReadSubcommands(kSaveKeywords, kSavePatterns, kSaveKeywordCount, onKeyword, WORK,
                                               SubcommandPreset::kFileOptions, kSaveLimit);
    pc.FileName = fileName;
    pc.FileNameLength = fileNameLength;
    pc.FileNameGiven = fileNameGiven;
    // A SAVE that saves nothing says so, as when the save itself is cancelled.
    if (end == SubcommandEnd::kFailed && s.direction == 2) mPutLine(kCancelledLine);
    if (end != SubcommandEnd::kDone) return nullptr;
  }
  if (Failed()) return nullptr;
  return options;
}

void SAVREXEC(WorkArea& WORK, CommandOptions& options) {
  const SaveRetrieveOptions& s = mOptionsOf<SaveRetrieveOptions>(options);
  if (s.direction == 1 && s.mode != kProjectMode && mCGetWorksheetCount() >= 5) {
    constexpr char kLimit[] = "Maximum number of worksheets is 5; command cannot be completed.";
    mPutError(kLimit);
    mPutLine("        * Close one or more worksheets and try again.");
    return;
  }
  if (s.mode == kPortableMode || s.mode == kSingleMode || s.mode == kDoubleMode) return SessionFormatFile(s, WORK);
  const FileNameField name = CommandFileName();
  if (name.length > 0 && mRefuseReservedDevice(std::string(name.field.ptText, static_cast<size_t>(name.length))))
    return;
  if (s.mode == kProjectMode) return ProjectFile(s, name);
  if (s.kind != kWorksheetKind || s.mode != kPlainMode) {
    mCommandNotBuilt("SAVREXEC");
    return;
  }
  if (s.direction == 1) {
    if (mFIsNativeWorksheetFile(name.field, name.length))
      mFRetrieveNativeWorksheet(name.field, name.length);
    else
      RetrieveOtherFile(name, s, WORK);
    return;
  }
  if (mFSaveNativeWorksheet(name.field, name.length, s.replace) != 0) mPutLine(kCancelledLine);
}

std::unique_ptr<CommandOptions> NEWPARSE(WorkArea& WORK) {
  if (Failed()) return nullptr;
  auto options = std::make_unique<NewOptions>();
  if (mArgCount() <= 1 && mSubcommandsFollow()) {
    NewOptions& s = *options;
    const auto onKeyword = [&s](INT4 keyword) {
      s.value = keyword == kNewProj ? 2 : 1;
      return SubcommandVerdict::kAccepted;
    };
    if (mReadSubcommands(kNewKeywords, kNewPatterns, kNewKeywordCount, onKeyword, WORK,
                         SubcommandPreset::kFileOptionsQuietHelp, kNewLimit) != SubcommandEnd::kDone)
      return nullptr;
  }
  if (Failed()) return nullptr;
  return options;
}

void NEWEXEC(WorkArea&, CommandOptions& options) {
  if (mOptionsOf<NewOptions>(options).value == 2) {
    // A new project: the save-project prompt, then the session starts again.
    if (!mPrepareNewProject(1))
      mPutLine(kCancelledLine);
    else
      RESTIO();
    return;
  }
  if (!mTextFileWindows().openNewWorksheet()) REPERR(msg::kUnnumbered, sev::kSevere);
}

// A name the file-name buffer cannot hold whole is refused: the buffer would keep the
// name it had, and the work would read or write that other file.
bool NameFits(INT4 length) {
  if (length >= 1 && length <= kLongestPath) return true;
  REPERR(msg::kInvalidFileName, sev::kSevere);
  return false;
}

void RETRCALL(WorkArea& WORK, const INT4& mode, const INT4& kind, const INT4& length, FSTRING name) {
  if (!NameFits(length)) return;
  SaveRetrieveOptions s;
  s.direction = 1;
  s.mode = mode;
  s.kind = kind;
  SETFNAME(name, length, length);
  SAVREXEC(WORK, s);
  mFMarkColumnsInUse();
  const INT4 partial = 0;
  mFRefreshDataWindow(partial);
}

INT4 SAVECALL(WorkArea& WORK, FSTRING name, const INT4& length, const INT4& fileType) {
  if (Failed() || !NameFits(length)) return 0;
  SaveRetrieveOptions s;
  s.direction = 2;
  s.kind = kWorksheetKind;
  s.mode = kPlainMode;
  SETFNAME(name, length, length);
  INT4 result = 1;
  switch (fileType) {
    case kPortableType: s.kind = kPortableKind; s.mode = kPortableMode; break;
    case kSingleType: s.mode = kSingleMode; break;
    case kDoubleType: s.mode = kDoubleMode; break;
    case kLotusType: mPutLine("The LOTUS subcommand is obsolete."); result = 0; break;
    default: result = 0; break;
  }
  SAVREXEC(WORK, s);
  return result;
}
