// The session files opened by their kind's rules (see SessionFileSlots.h).
#include "interp/SessionFileSlots.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "interp/ExecLevels.h"
#include "interp/FileErrors.h"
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

bool Exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The device checks of a name that is not a file: a reserved name, or a device the
// kind may not use, is refused with its line. True when the name may be opened.
bool DeviceAllowed(DeviceClass device, INT4 kind, INT4 direction) {
  switch (device) {
    case DeviceClass::kFile: return true;
    case DeviceClass::kReserved: grammar::ErrorLine("Reserved Device Name"); return false;
    case DeviceClass::kTerminal:
      if (kind != kKindDataFile) grammar::ErrorLine(" \"TERMINAL\" is an illegal device for this command");
      break;
    case DeviceClass::kTape:
      if (kind != kKindDataFile && kind != kKindLegacyWorksheet)
        grammar::ErrorLine("\"TAPE\" is an illegal device for this command");
      break;
    case DeviceClass::kPrinter:
      if (kind != kKindOutputFile || direction != 2)
        grammar::ErrorLine("\"PRINTER\" is an illegal device for this command");
      break;
  }
  // No tape unit or printer is connected to the statistical side's files.
  if (!Failed()) grammar::ErrorLine("Device is not available");
  return false;
}

// A worksheet of the same title open (other than the current one for output)
// stops the command.
bool TitleClash(const std::string& name, INT4 direction) {
  WorkBook* book = mGetWorkBook();
  if (book == nullptr) return false;
  const MHWND handle = book->mFindWorksheetByTitle(name.c_str());
  if (handle == 0) return false;
  if (direction == 2 && book->mIsCurrentWorksheetHandle(handle)) return false;
  grammar::ErrorLine(direction == 1 ? " A worksheet of the same name is already open... worksheet not retrieved."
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
    REPERR(msg::kFileAlreadyExists, 4);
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
  INT4 policy = mExistingFilePolicy(kind, mOutputLine().Interactive != 0, given, mFileReplaceMode());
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
  if (slot == s.outputs.end()) return REPERR(msg::kSystemError, 4);
  const INT4 fresh = SessionFileSlots::kFirstOutputUnit + static_cast<INT4>(slot - s.outputs.begin());
  const bool append = policy == 1;
  const std::string written = append ? name : name + ".~qvx";
  const INT4 status = mUnitOpenOutput(fresh, written.c_str(), append ? MTRUE : MFALSE);
  if (status != 0) {
    if (!append) DeleteFileA(written.c_str());
    return FILERR(status, 2);
  }
  *slot = {fresh, kind, given ? 1 : 0, name, append ? std::string() : written};
  unit = fresh;
  FILESTAT(kind, 2, name, policy, existed);
}

void OpenInput(INT4 kind, const std::string& name, bool given, INT4& unit) {
  SessionFileSlots& s = mSessionFileSlots();
  if (!Exists(name)) {
    const std::string text = "File not found: " + name;
    OUTERROR(static_cast<INT4>(text.size()), text.c_str());
    return;
  }
  const INT4 fresh = SessionFileSlots::kFirstInputUnit + static_cast<INT4>(s.inputs.size());
  const INT4 status = mUnitOpenInput(fresh, name.c_str());
  if (status != 0) return FILERR(status, 1);
  s.inputs.push_back({fresh, kind, given ? 1 : 0, name, {}});
  unit = fresh;
  FILESTAT(kind, 1, name, 0, true);
}

// Closes an output slot's file; a temporary file is moved over its target when
// commit is true and dropped otherwise.
void CloseOutput(OpenSessionFile& f, bool commit) {
  const INT4 status = mUnitClose(f.unit);
  const OpenSessionFile closed = f;
  f = {};
  if (closed.temporary.empty()) {
    if (status != 0) FILERR(status, -2);
    return;
  }
  if (!commit || status != 0) {
    DeleteFileA(closed.temporary.c_str());
    if (status != 0) FILERR(status, -2);
    return;
  }
  if (!MoveFileExA(closed.temporary.c_str(), closed.name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(closed.temporary.c_str());
    FILERR(EACCES, -2);
  }
}

}  // namespace

SessionFileSlots& mSessionFileSlots() {
  static SessionFileSlots slots;
  return slots;
}

bool mOpensByKindRules(INT4 kind) {
  return kind == kKindLegacyWorksheet || kind == kKindOutputFile || kind == kKindPortableWorksheet;
}

void mOpenKindFile(INT4 kind, INT4 direction, INT4& unit) {
  if (Failed()) return;
  SessionFileSlots& s = mSessionFileSlots();
  if (direction == 1 &&
      static_cast<INT4>(s.inputs.size()) + mExecLevels().ExecLevel >= SessionFileSlots::kInputLevels)
    return REPERR(msg::kTooManyInputFiles, 4);
  if (direction == 2 && std::none_of(s.outputs.begin(), s.outputs.end(), [](const auto& f) { return f.unit == 0; }))
    return REPERR(msg::kTooManyOutputFiles, 4);
  const std::string given = GivenName();
  if (!DeviceAllowed(given.empty() ? DeviceClass::kFile : mDeviceClass(given), kind, direction)) return;
  std::string name;
  INT4 isDefault = 0;
  if (const INT4 refused = FILENAME(kind, given, true, name, isDefault)) return REPERR(refused, 4);
  s.fullName = name;
  if (TitleClash(name, direction)) return;
  if (direction == 2) OpenOutput(kind, name, !given.empty(), unit);
  else OpenInput(kind, name, !given.empty(), unit);
}

void mCloseKindFile(INT4 direction, INT4 unit) {
  SessionFileSlots& s = mSessionFileSlots();
  if (direction == -1) {
    if (s.inputs.empty() || s.inputs.back().unit != unit) return REPERR(msg::kSystemError, 4);
    const INT4 status = mUnitClose(unit);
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
      mUnitClose(s.inputs.back().unit);
      s.inputs.pop_back();
    }
  }
  if (mode == 2 || mode == 3)
    for (OpenSessionFile& f : s.outputs)
      if (f.unit != 0) CloseOutput(f, false);
}
