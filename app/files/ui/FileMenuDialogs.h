// The dialogs of the File menu's flows: the Open dialog of worksheets and projects
// (with its Merge choice), the Save As dialog, the New dialog and the project item
// list. Each is one replaceable call of a FileMenuDialogs object: the program's runs
// the platform's common dialogs; tests and the windowless Session host install their
// own that answer as a user would. What follows a choice is the same whatever
// answered: the checks of the chosen name, the replace question, the notices of the
// older formats and the item list of a project are the routines below.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "qvxtypes.h"

struct DescriptionFields;

inline constexpr INT4 kNewCancelled = 0, kNewWorksheet = 1, kNewProject = 2;

struct OpenFileRequest {
  MHWND owner = nullptr;
  std::string title;
  std::string filter;     // pairs of display text and pattern, each ended by "|"
  INT4 project = 0;       // 1: Open Project
  INT4 offerMerge = 0;    // 1: the Merge and Open choice is shown
  INT4 filterIndex = 0;   // in and out, 1-based (0: the first)
  std::string path;       // out: the chosen file
  INT4 merge = 0;         // out: 1 when Merge was chosen
};

struct SaveFileRequest {
  MHWND owner = nullptr;
  std::string title;
  std::string filter;
  INT4 filterIndex = 0;   // in and out, 1-based
  std::string path;       // in: the proposed name; out: the chosen one
};

class FileMenuDialogs {
 public:
  virtual ~FileMenuDialogs() = default;
  // 1 when a file was chosen, 0 when cancelled.
  virtual INT4 openFile(OpenFileRequest& request);
  virtual INT4 saveFile(SaveFileRequest& request);
  // The New dialog: kNewWorksheet, kNewProject or kNewCancelled.
  virtual INT4 newFile();
  // The project item list of the file: the 1-based position of the chosen line (its
  // text left as the workspace's chosen item), 0 when none was chosen. The default
  // lists nothing and answers 0.
  virtual INT4 viewProject(MHWND owner, const std::string& project, const std::vector<std::string>& lines);
  // The description dialog editing the fields' three texts: 1 for OK (the edited
  // texts left in the fields), 0 for Cancel. The default cancels.
  virtual INT4 editDescription(DescriptionFields& fields);
  // The description dialog showing the fields read-only over the owner; its result
  // (0). The default shows nothing and answers 0.
  virtual INT4 showDescription(MHWND owner, const DescriptionFields& fields);
  // The preview dialog over the transfer state of a preview import ("MERGEPREVIEWDLG"
  // when merging, else "PREVIEWDLG"): 1 for OK (the choices left in the column
  // entries), 0 for Cancel. The default cancels.
  virtual INT4 preview(MHWND owner, INT4 merge);
  // The "Submit a Macro" dialog offering the command for editing: 1 for Execute
  // (the edited command left in `command`), 0 for Cancel. The default cancels.
  virtual INT4 submitMacro(std::string& command);
};
FileMenuDialogs& mFileMenuDialogs();
void mSetFileMenuDialogs(FileMenuDialogs* dialogs);  // nullptr restores the default

// The common dialog's record for a request: the filter list (every "|" made a zero
// byte, two at the end), the name buffer of 512 characters holding the proposed
// name, the title and the filter index; the buffers live in `buffers`.
struct CommonDialogBuffers {
  std::vector<char> filter;
  std::vector<char> name;
};
void mPrepareCommonDialog(OPENFILENAMEA& ofn, CommonDialogBuffers& buffers, MHWND owner, const std::string& filter,
                          const std::string& title, INT4 filterIndex, const std::string& proposed);

// The display text of the filter at the 1-based index ("" when there is none).
std::string mFilterDisplayText(const std::string& filter, INT4 index);
// The file type (FILE_ values) and default extension (".QXW") of a filter's display
// text; FILE_UNKNOWN and "" when it names none.
UINT4 mFilterFileType(const std::string& displayText, std::string* extension);

// The Open dialog: the chosen path in `path`, the Merge choice in the preview
// record. A chosen project file in the worksheet dialog lists its worksheets; a
// cancelled list cancels. The folder of the file becomes the current folder. 1 when
// a file was chosen and its name passes the character check.
INT4 mOpenFileDialog(MHWND owner, const char* title, const char* filter, std::string& path, INT4 project,
                     INT4 offerMerge);
// The Save As dialog, asked again while the chosen name is refused by
// mConfirmSaveName. 1 with the accepted name in `path` and the filter index in
// `filterIndex`.
INT4 mSaveFileDialog(MHWND owner, const char* title, const char* filter, std::string& path, INT4& filterIndex);
// The checks of a confirmed save name of the given type: the extension of the type
// added to a name without a period, the notice of an older release's format, the
// replace question for an existing file, a period for a name still without one,
// and the question whether to save without the worksheet's description. False when
// the user refused (the name to be chosen again). The replace question bears the
// caption of the dialog that asks ("Save Project As" for a project), "Save Worksheet
// As" when none is given.
bool mConfirmSaveName(std::string& path, UINT4 type, const std::string& extension, const char* caption = nullptr);
// The lines of a project's item list: its worksheets ("Worksheet: 'A'"), then its
// optimization plots ("MRGraph: 'P'") and graphs ("Graph: 'G'"), as asked.
std::vector<std::string> mProjectItemLines(const char* project, bool worksheets, bool graphs);
// Lists the project's items and leaves the chosen line as the workspace's chosen
// item: the dialog's answer.
INT4 mViewProject(MHWND owner, const char* project, bool worksheets, bool graphs);
// 1 when the project worksheet of the item line has a creator, dates or comments
// text that is not empty; 0 otherwise (also for an empty line or an item that
// cannot be read).
INT4 mProjectWorksheetHasDescription(const char* project, const char* item);
// Shows the description of the project worksheet of the item line read-only (its
// title as the name, the project file as the location): 1 when it could be read.
INT4 mShowProjectWorksheetDescription(MHWND owner, const char* project, const char* item);
