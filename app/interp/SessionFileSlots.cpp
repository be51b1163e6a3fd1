// The session files opened by their kind's rules (see SessionFileSlots.h).
#include "interp/SessionFileSlots.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "interp/CommandKit.h"
#include "interp/ExecLevels.h"
#include "interp/FileErrors.h"
#include "interp/FileServices.h"
#include "interp/GrammarSupport.h"
#include "interp/InterpreterSizes.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFileKinds.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "qvxmessages.h"
#include "worksheet/WorkBook.h"

namespace {

// The parsed command's file name when one was given, else "".
std::string GivenName() {
  const ParsedCommand& pc = mParsedCommand();
  if (pc.FileNameGiven == 0 || pc.FileNameLength < 1 || pc.FileName[0] == ' ') return {};
  const INT4 n = std::min(pc.FileNameLength, kFileNameLength);
  return std::string(pc.FileName.data(), static_cast<size_t>(n));
}

bool IsCatalogue(INT4 kind) { return kind == kKindTwoLevelCatalogue || kind == kKindPlackettBurmanCatalogue; }

bool Exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

void ReservedDeviceLine() { mPutError("Reserved Device Name"); }

// The device checks of a name that is not a file: a reserved name, or a device the
// kind may not use, is refused with its line. True when the name may be opened:
// a file, or TERMINAL for a data file (read only while keyboard input is enabled).
bool DeviceAllowed(DeviceClass device, INT4 kind, INT4 direction) {
  switch (device) {
    case DeviceClass::kFile: return true;
    case DeviceClass::kReserved: ReservedDeviceLine(); return false;
    case DeviceClass::kTerminal:
      if (kind != kKindDataFile) {
        mPutError(" \"TERMINAL\" is an illegal device for this command");
        return false;
      }
      if (direction == 1 && mFCheckKeyboardInput() == 0) {
        REPERR(msg::kUnnumbered, sev::kSevere);
        return false;
      }
      return true;
    case DeviceClass::kTape:
      if (kind != kKindDataFile && kind != kKindLegacyWorksheet)
        mPutError("\"TAPE\" is an illegal device for this command");
      break;
    case DeviceClass::kPrinter:
      if (kind != kKindOutputFile || direction != 2)
        mPutError("\"PRINTER\" is an illegal device for this command");
      break;
  }
  // No tape unit or printer is connected to the statistical side's files.
  if (!Failed()) mPutError("Device is not available");
  return false;
}

// The units below 10 (the keyboard's, the screen's) belong to the session and are
// never closed by the files opened on them; 9 is an ordinary unit.
bool FixedUnit(INT4 unit) { return unit < 10 && unit != 9; }

INT4 CloseUnit(INT4 unit) { return FixedUnit(unit) ? 0 : mUnitClose(unit); }

// A worksheet of the same title open (other than the current one for output)
// stops the command.
bool TitleClash(const std::string& name, INT4 direction) {
  WorkBook* book = mGetWorkBook();
  if (book == nullptr) return false;
  const MHWND handle = book->mFindWorksheetByTitle(name.c_str());
  if (handle == 0) return false;
  if (direction == 2 && book->mIsCurrentWorksheetHandle(handle)) return false;
  mPutError(direction == 1 ? " A worksheet of the same name is already open... worksheet not retrieved."
                                    : " A worksheet of the same name is already open... worksheet not saved.");
  return true;
}

// The policy for an existing output file after asking or refusing; -1 when the
// user declined, 3 when refused (reported).
INT4 SettleExisting(INT4 kind, bool given, const std::string& name) {
  const INT4 interactive = mOutputLine().Interactive;
  INT4 policy = mExistingFilePolicy(kind, interactive != 0, given, mFileReplaceMode());
  mFileReplaceMode() = 0;
  if (policy == 4 && interactive == 0) policy = 3;
  if (policy == 3) {
    REPERR(msg::kFileAlreadyExists, sev::kSevere);
    return 3;
  }
  if (policy == 4) {
    std::string field = name;
    if (mFConfirmReplace(FSTRING{field.data(), static_cast<INT4>(field.size())}, static_cast<INT4>(field.size())) !=
        1)
      return -1;
  }
  return policy;
}

void OpenOutput(INT4 kind, const std::string& name, bool given, INT4& unit) {
  SessionFileSlots& s = mSessionFileSlots();
  const bool existed = Exists(name);
  // A read-only file is not written, whatever the policy: the move of the
  // temporary file over it would write it all the same.
  if (existed && ReadOnly(name)) {
    mFileReplaceMode() = 0;
    return mPutError("File or device cannot be written to");
  }
  INT4 policy = mExistingFilePolicy(kind, mOutputLine().Interactive != 0, given, mFileReplaceMode());
  // A file open on a unit (the journal, a file being read) is never written over;
  // as the file is written under another name until it is closed, this is checked
  // here, before the user is asked about replacing it.
  if (existed && policy != 1 && mUnitPathIsOpen(name.c_str())) {
    mFileReplaceMode() = 0;
    return mReportFileOpenFailure(kUnitFileInUse, name.c_str());
  }
  if (existed) {
    policy = SettleExisting(kind, given, name);
    if (policy == -1) {
      unit = -1;
      return;
    }
    if (policy == 3) return;
  }
  mFileReplaceMode() = 0;
  const auto slot = std::find_if(s.outputs.begin(), s.outputs.end(), [](const OpenSessionFile& f) { return f.unit == 0; });
  if (slot == s.outputs.end()) return REPERR(msg::kSystemError, sev::kSevere);
  const INT4 fresh = SessionFileSlots::kFirstOutputUnit + static_cast<INT4>(slot - s.outputs.begin());
  const bool append = policy == 1;
  const std::string written = append ? name : name + ".~qvx";
  const INT4 status = mUnitOpenOutput(fresh, written.c_str(), append ? MTRUE : MFALSE);
  if (status != 0) {
    if (!append) DeleteFileA(written.c_str());
    return FILERR(status, 2);
  }
  *slot = {fresh, kind, given ? 1 : 0, name, append ? std::string() : written, existed && (policy == 2 || policy == 4)};
  unit = fresh;
  FILESTAT(kind, 2, name, policy, existed);
}

void OpenInput(INT4 kind, const KindFileName& f, INT4& unit) {
  SessionFileSlots& s = mSessionFileSlots();
  if (!Exists(f.name)) {
    const std::string text = "File not found: " + f.shown;
    mPutError(text);
    return;
  }
  const INT4 fresh = mFreeInputLevelUnit();
  if (fresh == 0) return REPERR(msg::kSystemError, sev::kSevere);
  const INT4 status = mUnitOpenInput(fresh, f.name.c_str());
  if (status != 0) return FILERR(status, 1);
  s.inputs.push_back({fresh, kind, f.given ? 1 : 0, f.name, {}});
  unit = fresh;
  FILESTAT(kind, 1, f.name, 0, true);
}

// TERMINAL as a data file: a level on the keyboard's unit or a slot on the
// screen's; no status line.
void OpenTerminal(INT4 kind, INT4 direction, const KindFileName& f, INT4& unit) {
  SessionFileSlots& s = mSessionFileSlots();
  const OutputLine& o = mOutputLine();
  if (direction == 1) {
    s.inputs.push_back({o.KeyboardUnit, kind, 1, f.name, {}});
    unit = o.KeyboardUnit;
    return;
  }
  const auto slot = std::find_if(s.outputs.begin(), s.outputs.end(), [](const OpenSessionFile& x) { return x.unit == 0; });
  if (slot == s.outputs.end()) return REPERR(msg::kSystemError, sev::kSevere);
  *slot = {o.TerminalUnit, kind, 1, f.name, {}};
  unit = o.TerminalUnit;
}

// Closes an output slot's file; a temporary file is moved over its target when
// commit is true and dropped otherwise.
void CloseOutput(OpenSessionFile& f, bool commit) {
  const INT4 status = CloseUnit(f.unit);
  const OpenSessionFile closed = f;
  f = {};
  if (closed.temporary.empty()) {
    if (status != 0) FILERR(status, -2);
    return;
  }
  if (!commit || status != 0) {
    DeleteFileA(closed.temporary.c_str());
    // A close after the write that failed (reported then, the old file kept) is
    // not reported a second time.
    if (status != 0 && commit) FILERR(status, -2);
    return;
  }
  if (!MoveFileExA(closed.temporary.c_str(), closed.name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(closed.temporary.c_str());
    FILERR(EACCES, -2);
    return;
  }
  if (closed.replaces) mReplacedNote();
}

}  // namespace

SessionFileSlots& mSessionFileSlots() {
  static SessionFileSlots slots;
  return slots;
}

bool mRefuseReservedDevice(const std::string& name) {
  if (mDeviceClass(name) != DeviceClass::kReserved) return false;
  ReservedDeviceLine();
  return true;
}

bool mOpensByKindRules(INT4 kind) {
  return kind == kKindDataFile || kind == kKindLegacyWorksheet || kind == kKindOutputFile ||
         kind == kKindPortableWorksheet || kind == kKindTypedFile || IsCatalogue(kind);
}

INT4 mFreeInputLevelUnit() {
  for (INT4 unit = SessionFileSlots::kFirstInputUnit;
       unit < SessionFileSlots::kFirstInputUnit + SessionFileSlots::kInputLevels; ++unit)
    if (!mUnitIsOpen(unit)) return unit;
  return 0;
}

bool mKindFileName(INT4 kind, INT4 direction, KindFileName& f) {
  if (Failed()) return false;
  SessionFileSlots& s = mSessionFileSlots();
  if (direction == 1 &&
      static_cast<INT4>(s.inputs.size()) + mExecLevels().ExecLevel >= SessionFileSlots::kInputLevels) {
    REPERR(msg::kTooManyInputFiles, sev::kSevere);
    return false;
  }
  if (direction == 2 && std::none_of(s.outputs.begin(), s.outputs.end(), [](const auto& x) { return x.unit == 0; })) {
    REPERR(msg::kTooManyOutputFiles, sev::kSevere);
    return false;
  }
  // The design catalogues have their own names whatever the command gave.
  const std::string given = IsCatalogue(kind) ? std::string() : GivenName();
  f.given = !given.empty();
  f.device = given.empty() ? DeviceClass::kFile : mDeviceClass(given);
  if (!DeviceAllowed(f.device, kind, direction)) return false;
  if (f.device != DeviceClass::kFile) {
    f.name = f.shown = given;
    return true;
  }
  INT4 isDefault = 0;
  if (const INT4 refused = FILENAME(kind, given, true, f.name, isDefault)) {
    REPERR(refused, sev::kSevere);
    return false;
  }
  f.shown = f.name;
  if (IsCatalogue(kind)) {
    // The design catalogues are the program's own support files, in its folder,
    // under their own names: never a device, and a folder in their place is not
    // found when the file is opened. The bare name says nothing of that file (it
    // would be looked for in the current folder).
    f.name = f.shown = mProgramFolder().programFolder() + f.name;
  } else if (const INT4 refused = mUnitCheckDiskPath(f.name.c_str())) {
    // A folder, a device or a pipe is refused before anything is asked or opened.
    mReportFileOpenFailure(refused, f.name.c_str());
    return false;
  }
  if (direction == 1 && (kind == kKindExecFile || kind == kKindMacroFile) &&
      f.name.find('\\') == std::string::npos && !Exists(f.name)) {
    // Folder and name too long for the buffer: the name stays as it is.
    std::string field = f.name;
    field.resize(static_cast<size_t>(kFileNameLength), ' ');
    INT4 length = static_cast<INT4>(f.name.size());
    mFMacroFilePath(FSTRING{field.data(), kFileNameLength}, length);
    if (length > 0) f.name = field.substr(0, static_cast<size_t>(length));
  }
  s.fullName = f.name;
  // The open worksheets' titles matter only to the files worksheets are read from
  // and saved in; a data file or a listed text of the same name is another matter.
  const bool worksheetFile = kind == kKindLegacyWorksheet || kind == kKindPortableWorksheet;
  return !(worksheetFile && TitleClash(f.name, direction));
}

void mOpenKindFile(INT4 kind, INT4 direction, INT4& unit) {
  KindFileName f;
  if (!mKindFileName(kind, direction, f)) return;
  if (f.device == DeviceClass::kTerminal) OpenTerminal(kind, direction, f, unit);
  else if (direction == 2) OpenOutput(kind, f.name, f.given, unit);
  else OpenInput(kind, f, unit);
}

bool mKindFileStamp(INT4 kind, FileStamp& stamp) {
  KindFileName f;
  return mKindFileName(kind, 1, f) && mUnitFileStamp(f.name.c_str(), stamp);
}

void mCloseKindFile(INT4 direction, INT4 unit) {
  SessionFileSlots& s = mSessionFileSlots();
  if (direction == -1) {
    if (s.inputs.empty() || s.inputs.back().unit != unit) return REPERR(msg::kSystemError, sev::kSevere);
    const INT4 status = CloseUnit(unit);
    s.inputs.pop_back();
    if (status != 0) FILERR(status, -1);
    return;
  }
  for (OpenSessionFile& f : s.outputs)
    if (f.unit == unit && unit != 0) return CloseOutput(f, !Failed());
}

void mCloseKindFiles(INT4 mode) {
  SessionFileSlots& s = mSessionFileSlots();
  if (mode == 1 || mode == 3) {
    while (!s.inputs.empty()) {
      CloseUnit(s.inputs.back().unit);
      s.inputs.pop_back();
    }
  }
  if (mode == 2 || mode == 3)
    for (OpenSessionFile& f : s.outputs)
      if (f.unit != 0) CloseOutput(f, false);
}
