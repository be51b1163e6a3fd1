// WOPEN and WSAVE (see WorksheetFileCommands.h).
#include "files/ui/WorksheetFileCommands.h"

#include <windows.h>

#include <cstring>

#include "compute/VariableLabels.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ImportDriver.h"
#include "files/store/PreviewColumns.h"
#include "files/store/TransferColumns.h"
#include "files/ui/WorksheetFileFlows.h"
#include "interp/FileNameBuffer.h"
#include "interp/SessionFileSlots.h"
#include "interp/OutputBridge.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

// Worksheets that may be open at once. Parse tests the count plus one against it, so a fifth can
// still be opened and a sixth is refused.
constexpr INT4 kMostWorksheets = 5;
constexpr size_t kLongestFileName = 260;
// The numbers below go to Report. Of them only kColumnTaken is sent with a value, the number of
// the column in question.
constexpr INT4 kColumnTaken = 5004;
constexpr INT4 kDuplicateName = 5005;
constexpr INT4 kDuplicateWorksheet = 5007;
constexpr INT4 kTooManyWorksheets = 5021;

// A null text becomes an empty name, as a std::string must not be built from a null pointer.
std::string Name(const CDLQVXCommand& node) { return node.strName.Text() ? node.strName.Text() : ""; }

// The text comes back in a buffer this function owns and must free with delete[], so it is copied
// first. When the pointer is left null the result is an empty string.
std::string ArgText(const CDLQVXCommand& node, INT4 i) {
  char* text = nullptr;
  mCDLGetArgText(node.vecInputs, i, text);
  std::string value = text ? text : "";
  delete[] text;
  return value;
}

bool IsNativeFamily(UINT4 type) { return type == FILE_QXW || type == FILE_QXW_PRE12 || type == FILE_QXT; }

void NoteIgnored(const char* subcommand) {
  const std::string text =
      std::string(" * NOTE * Subcommand ") + subcommand + " ignored.  Not applicable for the specified file type";
  mStreamWriteLine(text.c_str(), 0);
}

// Callers carry on after the assertion: the unknown keyword is passed over and the values read
// before it stay.
void BrokenDefinition() { mAssert("FALSE", "WorksheetFileCommands", __LINE__, MFALSE, 0); }

// The type and extension an FTYPE keyword names.
bool TypeOfKeyword(const CDLQVXCommand& keyword, UINT4& type, const char*& extension) {
  const std::string word = Name(keyword);
  struct Row {
    const char* word;
    UINT4 type;
    const char* extension;
  };
  // SYMPHONY shares the LOTUS type and differs only in the extension.
  static constexpr Row kTypes[] = {{"EXCEL", FILE_EXCEL, ".XLS"}, {"PORTABLE", FILE_QXT, ".QXT"},
                                   {"QUATTRO", FILE_QUATTRO, ".WQ1"}, {"LOTUS", FILE_LOTUS, ".WK1"},
                                   {"TEXT", FILE_TEXT, ".TXT"},      {"DBASE", FILE_DBASE, ".DBF"},
                                   {"SYMPHONY", FILE_LOTUS, ".WR1"}};
  // This keyword is kept out of the table because its type depends on its argument: 12 gives
  // FILE_QXW and any other number FILE_QXW_PRE12, both with ".QXW".
  if (word == "QUORVEX") {
    type = mCDLGetArgInt(keyword.vecInputs, 0) == 12 ? FILE_QXW : FILE_QXW_PRE12;
    extension = ".QXW";
    return true;
  }
  for (const Row& row : kTypes) {
    if (word != row.word) continue;
    type = row.type;
    extension = row.extension;
    return true;
  }
  BrokenDefinition();
  return false;
}

void ReadFileType(const CDLQVXCommand& node, UINT4& type, const char*& extension) {
  // The result is not needed: a keyword that is not recognised leaves type and extension as they
  // were.
  for (const auto& keyword : node.lstChildren) TypeOfKeyword(*keyword, type, extension);
}

void ReadMissing(FileIOCommand& c, const CDLQVXCommand& node) {
  for (const auto& child : node.lstChildren) {
    const CDLQVXCommand& keyword = *child;
    const std::string word = Name(keyword);
    const std::string pattern = keyword.strPattern.Text() ? keyword.strPattern.Text() : "";
    if (word == "TEXT") {
      c.textMissingFrom = ArgText(keyword, 0);
      c.textMissingTo = ArgText(keyword, 1);
    } else if (word == "NUMERIC") {
      // A flag of its own is needed because 0 is a valid source and target, so the numbers cannot
      // show whether the keyword was typed.
      c.numericGiven = MTRUE;
      if (pattern == "TEXT_NUM") {
        const std::string source = ArgText(keyword, 0);
        // "*" stands for the missing value, any other text for itself. With "*" and -99,
        // FillFileOptions turns missing values into -99 (source kind 0); with "NA" and 0, it turns
        // the text NA into 0 (source kind 2).
        c.sourceIsNumber = source == "*";
        c.numericSource = kMissingValue;
        c.numericSourceText = c.sourceIsNumber ? "" : source;
        c.numericTarget = mCDLGetArgReal(keyword.vecInputs, 1);
      } else if (pattern == "NUM_TEXT") {
        // The second argument is not read here: in this form the target is the missing value.
        c.sourceIsNumber = MTRUE;
        c.numericSource = mCDLGetArgReal(keyword.vecInputs, 0);
        c.numericTarget = kMissingValue;
      } else {
        c.sourceIsNumber = MTRUE;
        c.numericSource = mCDLGetArgReal(keyword.vecInputs, 0);
        c.numericTarget = mCDLGetArgReal(keyword.vecInputs, 1);
      }
    } else {
      BrokenDefinition();
    }
  }
}

// The choice is first plus the word's position in the list. For FIELD, first is 1 and SEMICOLON is
// at position 2, so the choice is 3. The order of the words must therefore match the code tables
// in FillFileOptions. When several keywords are given, the last known one wins.
void ReadChoice(const CDLQVXCommand& node, std::initializer_list<const char*> words, INT4 first, INT4& choice,
                std::string* custom) {
  for (const auto& child : node.lstChildren) {
    const std::string word = Name(*child);
    INT4 value = first;
    bool known = false;
    for (const char* w : words) {
      if (word == w) {
        known = true;
        break;
      }
      ++value;
    }
    if (!known) {
      BrokenDefinition();
      continue;
    }
    choice = value;
    if (custom && word == "CUSTOM") *custom = ArgText(*child, 0);
  }
}

// The cast keeps characters above 127 positive: where char is signed, byte 0xA7 would otherwise
// become 65447 instead of 167. An empty text gives 0.
UINT2 FirstCharacter(const std::string& text) { return text.empty() ? 0 : static_cast<unsigned char>(text[0]); }

void Report(INT4 code, INT4 value = 0) {
  PendingMessage pm;
  pm.Report(code, 1, value, kPendingError, 1);
}

void Record(INT4 code) {
  PendingMessage pm;
  pm.Record(code, 1, 1);
}

// The title part of a name: after its last backslash.
std::string TitleOf(const std::string& path) {
  // Only a backslash counts as the separator, so "C:\data\a.qxw" gives "a.qxw" and a name without
  // a backslash is returned whole.
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A worksheet open under the file's title.
bool TitleOpen(const std::string& fileName) { return mCFindWorksheetByTitle(TitleOf(fileName).c_str()) != nullptr; }

// The interpreter's current file name (the caller has checked its length).
void RecordFileName(const std::string& fileName) {
  // SETFNAME is handed a pointer into this local copy, not into the caller's string.
  std::string copy = fileName;
  const INT4 length = static_cast<INT4>(copy.size());
  SETFNAME(FSTRING{copy.data(), length}, length, length);
}

// Opened without sharing: a file another program holds open counts as missing.
bool CanBeRead(const std::string& fileName) {
  HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The handle shares the file with nobody, so it must be closed before the flow opens the file to
  // read it.
  CloseHandle(file);
  return true;
}

// The first argument as the file name; a name the interpreter cannot record, and a
// reserved device name, are refused before any file is touched.
bool ReadFileName(CDLQVXCommand& command, std::string& fileName) {
  fileName = ArgText(command, 0);
  // A name of exactly 260 characters still passes. The caller's string is already set when this
  // fails, so it must not be used after a false result.
  if (fileName.empty() || fileName.size() > kLongestFileName) {
    Record(msg::kInvalidFileName);
    return false;
  }
  return !mRefuseReservedDevice(fileName);
}

}  // namespace

// ------------------------------------------------------------------- FileIOCommand

UINT4 FileIOCommand::ParseFileType(CDLQVXCommand& command, std::string& fileName) {
  // Starts from the default each time, because the Parse methods reach this more than once for one
  // command. A repeat does no harm: a name already changed from ".QXW" to ".XLS" no longer matches
  // the test below.
  fileType = FILE_QXW;
  const char* extension = ".QXW";
  bool given = false;
  for (const auto& child : command.lstChildren) {
    if (Name(*child) != "FTYPE") continue;
    given = true;
    ReadFileType(*child, fileType, extension);
  }
  if (!given) {
    fileType = FileTypeFromName(fileName.c_str());
    return fileType;
  }
  // The last period counts only when it belongs to the file name. In "C:\v1.2\data" it stands at
  // 5, before the backslash at 7, so the name has no extension and is left alone.
  const size_t folder = fileName.find_last_of("\\/:");
  const size_t period = fileName.find_last_of('.');
  if (period == std::string::npos || (folder != std::string::npos && period < folder)) return fileType;
  // The comparison is exact, so ".qxw" in lower case is kept. With FTYPE EXCEL, "DATA.QXW" becomes
  // "DATA.XLS".
  if (fileName.compare(period, std::string::npos, ".QXW") == 0 && std::string(extension) != ".QXW")
    fileName = fileName.substr(0, period) + extension;
  return fileType;
}

INT4 FileIOCommand::ParseCommonSubcommands(CDLQVXCommand& command, std::string& fileName) {
  // The type has to be known before the loop, because a subcommand such as FIELD may be typed
  // ahead of the FTYPE that decides whether it applies.
  ParseFileType(command, fileName);
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    const std::string word = Name(node);
    if (word == "FIELD") {
      if (fileType != FILE_TEXT) NoteIgnored("FIELD");
      else ReadChoice(node, {"TAB", "COMMA", "SEMICOLON", "SPACE", "PERIOD", "NONE", "CUSTOM"}, 1, fieldChoice, &customField);
    } else if (word == "TDELIMITER") {
      if (fileType != FILE_TEXT) NoteIgnored("TDELIMITER");
      else ReadChoice(node, {"DOUBLEQUOTE", "SINGLEQUOTE", "NONE", "CUSTOM"}, 0, delimiterChoice, &customDelimiter);
    } else if (word == "DECSEP") {
      if (IsNativeFamily(fileType)) NoteIgnored("DECSEP");
      else ReadChoice(node, {"PERIOD", "COMMA"}, 0, decimalChoice, nullptr);
    } else if (word == "FTYPE") {
      // The extension is dropped, as ParseFileType has already adjusted the name. When FTYPE is
      // typed more than once, the subcommands after this one are judged by this type until the
      // next FTYPE.
      const char* extension = nullptr;
      ReadFileType(node, fileType, extension);
    } else if (word == "MISSING") {
      if (IsNativeFamily(fileType)) NoteIgnored("MISSING");
      else ReadMissing(*this, node);
    }
  }
  return 1;
}

INT4 FileIOCommand::FillFileOptions(_EFILEOPTIONS& o) const {
  // Character codes indexed by fieldChoice: SEMICOLON is 3 and gives 59. Entry 0 only fills the
  // place of "not given", NONE gives a line feed (10), and CUSTOM (7) lies past the end, so it
  // must be handled before the lookup.
  static constexpr UINT2 kSeparators[] = {0, 9, 44, 59, 32, 46, 10};
  if (fieldChoice > 0) {
    o.u4FieldDefinition = FIELD_SEPARATOR;
    o.u2Separator = fieldChoice == 7 ? FirstCharacter(customField) : kSeparators[fieldChoice];
  }
  static constexpr UINT2 kDelimiters[] = {34, 39, 10};
  // The delimiter and the decimal separator are written even when their subcommands were not
  // typed, so a double quote and a period replace whatever the options held. The field separator
  // and the missing-value conversions are left alone unless given.
  o.u2Delimiter = delimiterChoice == 3 ? FirstCharacter(customDelimiter) : kDelimiters[delimiterChoice];
  o.u2Decimal = decimalChoice == 1 ? 44 : 46;
  if (numericGiven) {
    // Clearing the whole buffer and copying at most one byte less than its size keeps the text
    // terminated; a longer one is cut.
    memset(o.tNumMissingFrom, 0, sizeof o.tNumMissingFrom);
    // The source kind tells how to match: 0 the missing value, 1 the number, 2 the text.
    if (sourceIsNumber) {
      o.u4NumMissingFromKind = numericSource == kMissingValue ? 0 : 1;
      o.dNumMissingFrom = numericSource;
    } else {
      o.u4NumMissingFromKind = 2;
      strncpy(o.tNumMissingFrom, numericSourceText.c_str(), sizeof o.tNumMissingFrom - 1);
    }
    o.u4NumMissingToKind = 1;
    o.dNumMissingTo = numericTarget;
  }
  // One non-empty side is enough, so "NA" can be turned into an empty text and an empty text into
  // "NA".
  if (!textMissingFrom.empty() || !textMissingTo.empty()) {
    memset(o.tTextMissingFrom, 0, sizeof o.tTextMissingFrom);
    memset(o.tTextMissingTo, 0, sizeof o.tTextMissingTo);
    strncpy(o.tTextMissingFrom, textMissingFrom.c_str(), sizeof o.tTextMissingFrom - 1);
    strncpy(o.tTextMissingTo, textMissingTo.c_str(), sizeof o.tTextMissingTo - 1);
  }
  return 1;
}

// ------------------------------------------------------------------------ opening

INT4 WorksheetOpenCommand::Parse(CDLQVXCommand& command) {
  if (!ReadFileName(command, fileName)) return 0;
  ParseCommonSubcommands(command, fileName);
  ParseFileType(command, fileName);
  if (fileName.size() > kLongestFileName) {
    Record(msg::kInvalidFileName);
    return 0;
  }
  // Tested on the final name: "DATA.QXW" typed with FTYPE EXCEL is looked for as "DATA.XLS".
  if (!CanBeRead(fileName)) {
    Record(msg::kFileDoesNotExist);
    return 0;
  }
  // Recorded only once the file has proved readable. It stays recorded when a check further down
  // refuses the command.
  RecordFileName(fileName);
  const bool native = IsNativeFamily(fileType);
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    const std::string word = Name(node);
    if (word == "MERGE") {
      merge = MTRUE;
    } else if (word == "VARIABLE" && native) {
      NoteIgnored("VARIABLE");
    } else if (word == "VARIABLE") {
      // Fields that no keyword sets keep their zero or empty defaults, which ApplyVariables takes
      // as "leave this as the preview found it".
      FileIOVariable setting;
      setting.fileVariable = mCDLGetArgInt(node.vecInputs, 0);
      for (const auto& keyword : node.lstChildren) {
        const std::string k = Name(*keyword);
        if (k == "NAME") setting.name = ArgText(*keyword, 0);
        else if (k == "TEXT") setting.dataType = DT_STRING;
        else if (k == "NUMERIC") setting.dataType = DT_REAL;
        else if (k == "DATETIME") setting.dataType = DT_DATETIME;
        else if (k == "COLUMN") setting.worksheetColumn = mCDLGetArgInt(keyword->vecInputs, 0);
        else BrokenDefinition();
      }
      variables.push_back(setting);
    } else if ((word == "VNAMES" || word == "DATA") && native) {
      NoteIgnored(word.c_str());
    } else if (word == "VNAMES") {
      // Rows are kept as typed, counted from 1, and -1 stands for NONE; ApplyOpenOptions turns
      // them into indexes from 0.
      for (const auto& keyword : node.lstChildren)
        namesRow = Name(*keyword) == "NONE" ? -1 : mCDLGetArgInt(keyword->vecInputs, 0);
    } else if (word == "DATA") {
      for (const auto& keyword : node.lstChildren) {
        const std::string k = Name(*keyword);
        if (k == "FIRST") firstDataRow = mCDLGetArgInt(keyword->vecInputs, 0);
        else if (k == "NROWS") dataRows = mCDLGetArgInt(keyword->vecInputs, 0);
        else if (k == "IGNOREBLANKROWS") ignoreBlankRows = MTRUE;
        else BrokenDefinition();
      }
    }
  }
  // A merge goes into the current worksheet, so neither the limit nor the title matters.
  if (merge) return 1;
  // The open flow has the same limit but answers with a message box; refusing here gives the
  // command an ordinary error instead.
  if (mCGetWorksheetCount() + 1 > kMostWorksheets) {
    Report(kTooManyWorksheets);
    return 0;
  }
  // Refused here, the command does not reach the flow's question about reopening a worksheet of
  // the same title.
  if (TitleOpen(fileName)) {
    Report(kDuplicateWorksheet);
    return 0;
  }
  return 1;
}

// The 1 asks the flow to retrieve a native or portable worksheet directly instead of generating a
// command for it.
INT4 WorksheetOpenCommand::Run() { return mOpenWorksheetFile(mCGetCurrentWorksheetHandle(), 1, this) == 1 ? 1 : 0; }

INT4 mCDLWorksheetOpen(CDLQVXCommand& command) {
  // The flow is given a pointer to this object and reads it back in ApplyOpenOptions, so it must
  // live until Run returns.
  WorksheetOpenCommand open;
  INT4 result = open.Parse(command);
  if (result == 1) result = open.Run();
  return result;
}

namespace {

// The VARIABLE settings applied to the prepared entries: 0 after message 5005 or
// 5004.
INT4 ApplyVariables(const WorksheetOpenCommand& command) {
  _PREVIEWINFO& p = *mEFileRecords().preview;
  p.i4Preview = 1;
  for (const FileIOVariable& v : command.variables) {
    COLUMNINFO* entry = nullptr;
    // VARIABLE numbers count from 1 and entries from 0, so variable 3 is entry 2. A number below 1
    // or past the last column is skipped without a message.
    if (v.fileVariable < 1 || !mEFileGetColumnInfo(static_cast<UINT4>(v.fileVariable - 1), &entry)) continue;
    COLUMNINFO* other = nullptr;
    if (!v.name.empty()) {
      // The names compared include those set by earlier VARIABLE settings, but not later ones.
      // With file columns A and B, naming column 1 "B" gives message 5005 even if a later setting
      // renames column 2.
      for (UINT4 i = 0; mEFileGetColumnInfo(i, &other); ++i) {
        if (other != entry && v.name == other->tName) {
          Report(kDuplicateName);
          return 0;
        }
      }
      INT4 kind = 0, number = 0;
      if (!mFindVarByName(v.name.c_str(), kind, number)) {
        memset(entry->tName, 0, sizeof entry->tName);
        // After the clearing above, this limit leaves at least three zero bytes at the end of the
        // name.
        strncpy(entry->tName, v.name.c_str(), sizeof entry->tName - 3);
      }
    }
    if (v.dataType) entry->u4Type = v.dataType;
    if (v.worksheetColumn) {
      // As with names, columns assigned by earlier settings count as taken. Settings already
      // applied are not undone on an error; the 0 makes the flow give up the file.
      for (UINT4 i = 0; mEFileGetColumnInfo(i, &other); ++i) {
        if (other != entry && other->u4WorksheetColumn == static_cast<UINT4>(v.worksheetColumn)) {
          Report(kColumnTaken, v.worksheetColumn);
          return 0;
        }
      }
      entry->u4WorksheetColumn = static_cast<UINT4>(v.worksheetColumn);
    }
  }
  return 1;
}

}  // namespace

INT4 ApplyOpenOptions(const WorksheetOpenCommand& command, _EFILEOPTIONS& o, std::string& path) {
  path = command.fileName;
  // A namesRow of 0 matches neither branch and keeps the setting the options came with. Row 3
  // gives index 2 and entered 3.
  if (command.namesRow == -1) {
    o.u4VarNames = 0;
  } else if (command.namesRow > 0) {
    o.u4VarNames = 1;
    o.u4NamesRowIndex = static_cast<UINT4>(command.namesRow - 1);
    o.u4NamesRowEntered = static_cast<UINT4>(command.namesRow);
    o.u4NamesRowGiven = 1;
  }
  if (command.firstDataRow > 0) {
    o.u4FirstRowGiven = 1;
    o.u4FirstRowEntered = static_cast<UINT4>(command.firstDataRow);
    o.u4FirstRowIndex = static_cast<UINT4>(command.firstDataRow - 1);
  }
  if (command.dataRows > 0) o.u4NumberOfRows = static_cast<UINT4>(command.dataRows);
  if (command.ignoreBlankRows) o.u4IgnoreBlankRows = 1;
  command.FillFileOptions(o);
  _PREVIEWINFO& p = *mEFileRecords().preview;
  // Set ahead of the early returns below, because the flow chooses between merging and opening by
  // this field.
  p.i4Merge = command.merge;
  // A native or portable worksheet that is opened, not merged, is retrieved whole:
  // it has no columns to size or choose (and its constants are not left out).
  if (!command.merge && (IsQuorvexWks(path.c_str()) != 0 || IsQuorvexPortableWks(path.c_str()) != 0)) return 1;
  // A project file is not read by the library: the worksheet item chosen in it is
  // opened or imported whole by the project's own steps.
  if (IsQuorvexWPJ(path.c_str()) == 4) return 1;
  // A file the preview cannot read is not read again: its error is queued.
  const INT4 read = mEFileImport(path.c_str(), 1);
  // The entries must be prepared before ApplyVariables, which edits them.
  if (read) mPreparePreviewColumns();
  p.i4Preview = 0;
  if (!read) return 0;
  if (!command.variables.empty() && !ApplyVariables(command)) return 0;
  // Tells the flow's Import to run only the data pass instead of a full import. It is set only
  // after the VARIABLE settings are accepted.
  p.i4Sized = 1;
  p.i4Merge = command.merge;
  return 1;
}

// ------------------------------------------------------------------------- saving

INT4 WorksheetSaveCommand::Parse(CDLQVXCommand& command) {
  // Unlike opening, saving does not ask that the file exist.
  if (!ReadFileName(command, fileName)) return 0;
  ParseCommonSubcommands(command, fileName);
  if (fileName.size() > kLongestFileName) {
    Record(msg::kInvalidFileName);
    return 0;
  }
  RecordFileName(fileName);
  ParseFileType(command, fileName);
  for (const auto& child : command.lstChildren) {
    if (Name(*child) != "NOVNAMES") continue;
    if (IsNativeFamily(fileType)) NoteIgnored("NOVNAMES");
    else variableNames = MFALSE;
  }
  // With the title free, the save flow can give the worksheet its new name before writing.
  if (TitleOpen(fileName)) {
    Report(kDuplicateWorksheet);
    return 0;
  }
  return 1;
}

// With direct set to 1 the file is written at once, and the flow gives the worksheet back its old
// name and type if that fails.
INT4 WorksheetSaveCommand::Run() { return mSaveWorksheetAs(mCGetCurrentWorksheetHandle(), this, 1) == 1 ? 1 : 0; }

INT4 mCDLWorksheetSave(CDLQVXCommand& command) {
  WorksheetSaveCommand save;
  INT4 result = save.Parse(command);
  if (result == 1) result = save.Run();
  return result;
}

// The flow passes options freshly set to the library's defaults and puts the earlier ones back
// afterwards, so what is written here lasts for one command.
INT4 ApplySaveOptions(const WorksheetSaveCommand& command, _EFILEOPTIONS& options, std::string& path,
                      UINT4& fileType) {
  path = command.fileName;
  fileType = command.fileType;
  options.u4VarNames = command.variableNames ? 1 : 0;
  return command.FillFileOptions(options);
}
