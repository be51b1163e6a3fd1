// WOPEN and WSAVE, the definition-driven commands that open (or merge) and save
// worksheets with the file options of the Open and Save dialogs. Each handler reads
// the command into an object, checks what can be checked before any file is
// touched, and hands the object to the flow the File menu uses, which calls back
// the object's apply operation to fill the options records.
#pragma once
#include <string>
#include <vector>

#include "filelib/include/qvxfile.h"

class CDLQVXCommand;

// The options both commands share: the file type and the text file's separators,
// the decimal separator and the conversion of missing values.
class FileIOCommand {
 public:
  virtual ~FileIOCommand() = default;

  // The type from FTYPE (the last keyword wins), or from the file name without one;
  // with FTYPE, a name ending in ".QXW" (as typed) gets the type's extension.
  UINT4 ParseFileType(CDLQVXCommand& command, std::string& fileName);
  // ParseFileType, then FIELD, TDELIMITER, DECSEP, FTYPE and MISSING in the order
  // typed, each that does not apply to the type skipped with its note. 1.
  INT4 ParseCommonSubcommands(CDLQVXCommand& command, std::string& fileName);
  // Writes the separators, delimiter, decimal separator and missing-value
  // conversions into the options. 1.
  INT4 FillFileOptions(_EFILEOPTIONS& options) const;

  UINT4 fileType = FILE_QXW;
  INT4 fieldChoice = 0;      // 0 not given, 1 TAB ... 7 CUSTOM
  std::string customField;
  INT4 delimiterChoice = 0;  // 0 DOUBLEQUOTE, 1 SINGLEQUOTE, 2 NONE, 3 CUSTOM
  std::string customDelimiter;
  INT4 decimalChoice = 0;    // 0 PERIOD, 1 COMMA
  std::string textMissingFrom, textMissingTo;
  MBOOL numericGiven = MFALSE;
  MBOOL sourceIsNumber = MFALSE;
  double numericSource = 0;
  std::string numericSourceText;
  double numericTarget = 0;
};

// One VARIABLE subcommand of WOPEN.
struct FileIOVariable {
  INT4 fileVariable = 0;  // the file's column, counted from 1
  std::string name;       // empty: not given
  UINT4 dataType = 0;     // 0 not given, DT_REAL, DT_STRING or DT_DATETIME
  INT4 worksheetColumn = 0;
};

class WorksheetOpenCommand : public FileIOCommand {
 public:
  // Reads and checks the command: 1 when it can run, else 0 (reported).
  INT4 Parse(CDLQVXCommand& command);
  // The open and merge flow with this object; 1 when it opened or merged a file.
  INT4 Run();

  std::string fileName;
  MBOOL merge = MFALSE;
  INT4 namesRow = 0;  // 0 not given, -1 VNAMES NONE, else from 1
  INT4 firstDataRow = 0;
  INT4 dataRows = 0;
  MBOOL ignoreBlankRows = MFALSE;
  std::vector<FileIOVariable> variables;
};

class WorksheetSaveCommand : public FileIOCommand {
 public:
  INT4 Parse(CDLQVXCommand& command);
  INT4 Run();

  std::string fileName;
  MBOOL variableNames = MTRUE;
};

// The handlers of WOPE and WSAV: 1 when the command succeeded, else 0.
INT4 mCDLWorksheetOpen(CDLQVXCommand& command);
INT4 mCDLWorksheetSave(CDLQVXCommand& command);

// Called by the open flow with its command object: fills the options and the
// transfer state, runs the preview import that sizes the file and prepares its
// columns, and applies the VARIABLE settings. 1, or 0 after an error.
INT4 ApplyOpenOptions(const WorksheetOpenCommand& command, _EFILEOPTIONS& options, std::string& path);
// Called by the save flow with its command object: the path, the type and the
// options. 1.
INT4 ApplySaveOptions(const WorksheetSaveCommand& command, _EFILEOPTIONS& options, std::string& path,
                      UINT4& fileType);
