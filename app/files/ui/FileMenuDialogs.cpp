// The File menu's dialogs and what follows a choice in them (see FileMenuDialogs.h).
#include "files/ui/FileMenuDialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectQueries.h"
#include "files/store/WorkSpace.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/FileDialogButtons.h"
#include "files/ui/FileNameChecks.h"
#include "files/ui/Notices.h"
#include "files/ui/TextFileWindows.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Constant-initialized, so the slot is ready before any code that runs during program start asks
// for the dialogs.
constinit ServiceSlot<FileMenuDialogs> g_dialogs;

// The texts of string numbers 10063, 10064, 10036, 10107, 10128 and 10108.
constexpr char kReplaceQuestion[] = "%s\nThis file already exists.\n\nReplace existing file?";
constexpr char kReplaceCaption[] = "Save Worksheet As";
constexpr char kDescriptionLost[] = "The Worksheet Description cannot be saved\n for this file type!";
constexpr char kWorksheetLine[] = "Worksheet";
constexpr char kPlotLine[] = "MRGraph";
constexpr char kGraphLine[] = "Graph";
constexpr size_t kNameRoom = 512;

// A period counts only after the last backslash: in "C:\a.b\c" the last period is at 4 and a
// backslash follows at 6, so the name has none and still gets an extension.
bool HasPeriod(const std::string& path) {
  const size_t period = path.rfind('.');
  return period != std::string::npos && path.find('\\', period) == std::string::npos;
}

// Meant for a format with a single "%s": the buffer counts those two characters as well as the
// text that replaces them, so the result always fits.
std::string Printf(const char* format, const std::string& text) {
  std::vector<char> line(std::char_traits<char>::length(format) + text.size() + 1);
  std::snprintf(line.data(), line.size(), format, text.c_str());
  return line.data();
}

// The folder of the path made the current folder of the process.
void EnterFolderOf(const std::string& path) {
  char drive[_MAX_DRIVE] = {}, folder[_MAX_DIR] = {};
  _splitpath(path.c_str(), drive, folder, nullptr, nullptr);
  // The folder part keeps its trailing backslash. A bare file name gives an empty text, and the
  // current folder then stays as it is.
  const std::string where = std::string(drive) + folder;
  if (!where.empty()) SetCurrentDirectoryA(where.c_str());
}

// A notice of an older release's format, shown while its key is "Yes": false when
// it was cancelled.
bool OlderFormatNoticeAccepted(const char* key, const char* notice) {
  // A missing key reads as "Yes", so the notice is shown until something else is stored. Only the
  // first three characters are compared, and case matters; when they differ the save goes on
  // without asking.
  if (mTextFileWindows().iniGetString("General", key, "Yes").substr(0, 3) != "Yes") return true;
  return mShowNotice(notice) != 2;
}

bool WorksheetHasDescription() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return false;
  for (const char* text : {worksheet->mGetWorksheetCreator(), worksheet->mGetWorksheetDates(),
                           worksheet->mGetWorksheetComments()})
    if (text && *text) return true;
  return false;
}

}  // namespace

FileMenuDialogs& mFileMenuDialogs() { return g_dialogs.get(); }
void mSetFileMenuDialogs(FileMenuDialogs* dialogs) { g_dialogs.install(dialogs); }

// The record only borrows its texts: the buffers and the title must outlive the common dialog's
// call, and neither vector may be resized before it returns. The caller adds flags and the default
// extension afterwards, since the record is cleared here.
void mPrepareCommonDialog(OPENFILENAMEA& ofn, CommonDialogBuffers& buffers, MHWND owner, const std::string& filter,
                          const std::string& title, INT4 filterIndex, const std::string& proposed) {
  buffers.filter.assign(filter.begin(), filter.end());
  for (char& c : buffers.filter) c = c == '|' ? '\0' : c;
  buffers.filter.push_back('\0');
  buffers.filter.push_back('\0');
  buffers.name.assign(kNameRoom, '\0');
  // The copy adds no terminator. It stops at 511 characters, so the last of the 512 zero bytes
  // always ends the name; a longer proposal is cut.
  proposed.copy(buffers.name.data(), buffers.name.size() - 1);
  ofn = OPENFILENAMEA{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = static_cast<HWND>(owner);
  ofn.lpstrFilter = buffers.filter.data();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  ofn.lpstrFile = buffers.name.data();
  ofn.nMaxFile = static_cast<DWORD>(buffers.name.size() - 1);
  ofn.lpstrTitle = title.c_str();
}

INT4 FileMenuDialogs::openFile(OpenFileRequest& request) {
  OPENFILENAMEA ofn;
  CommonDialogBuffers buffers;
  mPrepareCommonDialog(ofn, buffers, request.owner, request.filter, request.title, request.filterIndex, "");
  ofn.lpstrDefExt = request.project ? "QXJ" : "QXW";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return 0;
  request.filterIndex = static_cast<INT4>(ofn.nFilterIndex);
  request.path = buffers.name.data();
  // The common dialog used here has no Merge choice, so a value left in the request must not
  // survive.
  request.merge = 0;
  return 1;
}

INT4 FileMenuDialogs::saveFile(SaveFileRequest& request) {
  OPENFILENAMEA ofn;
  CommonDialogBuffers buffers;
  mPrepareCommonDialog(ofn, buffers, request.owner, request.filter, request.title, request.filterIndex, request.path);
  // Without OFN_OVERWRITEPROMPT the user is asked only once about an existing file, by
  // mConfirmSaveName.
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;  // the replace question is the program's
  if (!GetSaveFileNameA(&ofn)) return 0;
  request.filterIndex = static_cast<INT4>(ofn.nFilterIndex);
  request.path = buffers.name.data();
  return 1;
}

INT4 FileMenuDialogs::newFile() {
  // Without the program's windows: a worksheet is the New dialog's first choice.
  return kNewWorksheet;
}

INT4 FileMenuDialogs::viewProject(MHWND, const std::string&, const std::vector<std::string>&) { return 0; }
INT4 FileMenuDialogs::editDescription(DescriptionFields&) { return 0; }
INT4 FileMenuDialogs::showDescription(MHWND, const DescriptionFields&) { return 0; }
INT4 FileMenuDialogs::submitMacro(std::string&) { return 0; }
INT4 FileMenuDialogs::preview(MHWND, INT4) { return 0; }

// Steps through pairs of display text and pattern. For "A|*.a|B|*.b|" and index 2, the first round
// finds bars at 1 and 5 and moves to 6, and the second returns "B". Index 3 reaches the end at 12
// and gives an empty text; an index below 1 counts as 1.
std::string mFilterDisplayText(const std::string& filter, INT4 index) {
  size_t start = 0;
  for (INT4 i = 1; start < filter.size(); ++i) {
    const size_t bar = filter.find('|', start);
    const std::string text = filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (i == (index < 1 ? 1 : index)) return text;
    if (bar == std::string::npos) break;
    const size_t next = filter.find('|', bar + 1);  // past the pattern
    if (next == std::string::npos) break;
    start = next + 1;
  }
  return "";
}

UINT4 mFilterFileType(const std::string& displayText, std::string* extension) {
  // The lookup is handed a writable, zero-terminated copy, so the caller's text cannot be altered
  // by it.
  std::vector<char> text(displayText.begin(), displayText.end());
  text.push_back('\0');
  char found[MAX_PATH] = {};
  UINT4 type = FILE_UNKNOWN;
  // An empty text skips the lookup and leaves FILE_UNKNOWN with an empty extension.
  if (!displayText.empty()) FileExtFromFilterText(text.data(), found, &type);
  if (extension) *extension = found;
  return type;
}

// The path is written and the current folder changed before the character check, so both have
// happened even when that check makes the result 0. A cancelled dialog changes neither of them
// here.
INT4 mOpenFileDialog(MHWND owner, const char* title, const char* filter, std::string& path, INT4 project,
                     INT4 offerMerge) {
  static INT4 worksheetFilterIndex = 0, projectFilterIndex = 0;  // kept for the run, one per kind
  OpenFileRequest request;
  request.owner = owner;
  request.title = title ? title : "";
  request.filter = filter ? filter : "";
  request.project = project;
  request.offerMerge = offerMerge;
  INT4& remembered = project ? projectFilterIndex : worksheetFilterIndex;
  request.filterIndex = remembered;
  for (;;) {
    if (!mFileMenuDialogs().openFile(request)) return 0;
    // Remembered before the item list is offered, so the chosen filter is kept for the next Open
    // dialog even if the user then cancels both the list and this one.
    remembered = request.filterIndex;
    // Set on each round, so that a choice made after a cancelled item list replaces the Merge flag
    // of the earlier one. A Merge answer counts only when it was offered.
    if (_PREVIEWINFO* preview = mEFileRecords().preview.get()) preview->i4Merge = offerMerge && request.merge ? 1 : 0;
    // One worksheet of a project is chosen from its item list; a cancelled list
    // keeps the dialog open.
    if (!project && IsQuorvexWPJ(request.path.c_str()) == 4 &&
        mViewProject(owner, request.path.c_str(), true, false) == 0)
      continue;
    break;
  }
  EnterFolderOf(request.path);
  path = request.path;
  return mCheckFileNameChars(path.c_str(), FILE_NAME_CHECK_BOX) ? 1 : 0;
}

// The path is changed in place even when the answer is false, so mSaveFileDialog proposes the
// completed name when it asks again. The steps run in a fixed order, and the first refusal skips
// the later questions.
bool mConfirmSaveName(std::string& path, UINT4 type, const std::string& extension, const char* caption) {
  // The extension has to be added before the existence check below, or that check would look for a
  // different file from the one to be saved.
  if (!HasPeriod(path)) path += extension;
  if (type == FILE_QXW_R10 && !OlderFormatNoticeAccepted("ShowQvx10Msg", kQvx10Notice)) return false;
  if (type == FILE_QXW_PRE12 && !OlderFormatNoticeAccepted("ShowQvx11Msg", kQvx11Notice)) return false;
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
      mMessageBox(Printf(kReplaceQuestion, path).c_str(), caption && *caption ? caption : kReplaceCaption,
                  MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) !=
          IDYES)
    return false;
  // Reached without a period only when the extension passed in supplied none, as for a filter
  // whose type is unknown.
  if (!HasPeriod(path)) path += '.';
  // Asked last, and only when something would be lost: the type drops descriptions and the current
  // worksheet has a text in at least one of its three fields.
  if (!mTypeKeepsDescription(type) && WorksheetHasDescription() &&
      mMessageBox(kDescriptionLost, mProgramTitle(), MB_OKCANCEL) != IDOK)
    return false;
  return true;
}

// The request lives across the rounds, so a refused name and its filter are offered again. The
// caller's path and filter index are written only after mConfirmSaveName accepts; a failed
// character check then still leaves the new values in them. Cancelling re-reads the project
// options because mRunSaveOptions writes its changes straight into the workspace.
INT4 mSaveFileDialog(MHWND owner, const char* title, const char* filter, std::string& path, INT4& filterIndex) {
  SaveFileRequest request;
  request.owner = owner;
  request.title = title ? title : "";
  request.filter = filter ? filter : "";
  request.filterIndex = filterIndex;
  request.path = path;
  for (;;) {
    if (!mFileMenuDialogs().saveFile(request)) {
      // A cancelled dialog drops project options changed in it.
      if (WorkSpace* workspace = mGetWorkSpace()) workspace->mReadProjectSaveOptions();
      return 0;
    }
    std::string extension;
    // The type comes from the chosen filter, not from an extension the user typed.
    const UINT4 type = mFilterFileType(mFilterDisplayText(request.filter, request.filterIndex), &extension);
    if (mConfirmSaveName(request.path, type, extension, request.title.c_str())) break;
  }
  filterIndex = request.filterIndex;
  path = request.path;
  return mCheckFileNameChars(path.c_str(), FILE_NAME_CHECK_BOX) ? 1 : 0;
}

// The order of the lines matters: mViewProject uses the dialog's answer as a position in this
// list. Items without a title are left out and take no position.
std::vector<std::string> mProjectItemLines(const char* project, bool worksheets, bool graphs) {
  std::vector<std::string> lines;
  const auto add = [&](INT4 kind, const char* word) {
    std::vector<std::string> titles;
    mListProjectItems(project, titles, kind);
    for (const std::string& title : titles)
      if (!title.empty()) lines.push_back(std::string(word) + ": '" + title + "'");
  };
  if (worksheets) add(3, kWorksheetLine);
  if (graphs) {
    add(12, kPlotLine);
    add(7, kGraphLine);
  }
  return lines;
}

INT4 mViewProject(MHWND owner, const char* project, bool worksheets, bool graphs) {
  WorkSpace* workspace = mGetWorkSpace();
  if (!workspace) return 0;
  // The workspace's listing flags are borrowed for this call. They stay set while the items are
  // read, the dialog runs and the choice is stored, and are put back on the way out, so a new
  // early return after this point must restore them too.
  const INT4 keptGraphs = workspace->listingGraphs, keptWorksheets = workspace->listingWorksheets;
  workspace->listingGraphs = graphs ? 1 : 0;
  workspace->listingWorksheets = worksheets ? 1 : 0;
  const std::vector<std::string> lines = mProjectItemLines(project, worksheets, graphs);
  const INT4 chosen = mFileMenuDialogs().viewProject(owner, project, lines);
  // The answer is 1-based: with three lines, 3 takes the line at index 2, while 0 or 4 stores
  // nothing, leaves the earlier chosen item in place and returns 0.
  if (chosen >= 1 && static_cast<size_t>(chosen) <= lines.size())
    workspace->mSetProjectChosenItem(lines[static_cast<size_t>(chosen) - 1].c_str());
  workspace->listingGraphs = keptGraphs;
  workspace->listingWorksheets = keptWorksheets;
  return chosen >= 1 && static_cast<size_t>(chosen) <= lines.size() ? chosen : 0;
}

namespace {

// A project worksheet's description read for the item line, its texts freed when
// it goes.
struct ProjectWorksheetDescription {
  // Zeroed first, so the destructor deletes null pointers when the item line is empty and nothing
  // is read.
  DESCRIPTIONINFO record{};
  bool read = false;
  ProjectWorksheetDescription(const char* project, const char* item) {
    // A null or empty item line is rejected before the project is opened; a result of 0 from the
    // open means the record was read.
    read = item && *item && mOpenProjectWorksheet(project, &record, item) == 0;
  }
  ~ProjectWorksheetDescription() {
    delete[] record.tCreator;
    delete[] record.tDate;
    delete[] record.tComment;
  }
  // A copy would hold the same three pointers and delete them a second time.
  ProjectWorksheetDescription(const ProjectWorksheetDescription&) = delete;
  ProjectWorksheetDescription& operator=(const ProjectWorksheetDescription&) = delete;
  bool any() const {
    for (const char* text : {record.tCreator, record.tDate, record.tComment})
      if (text && *text) return true;
    return false;
  }
};

// The title in an item line "Worksheet: 'A'" (the line itself when it has no quotes).
std::string ItemTitle(const std::string& line) {
  const size_t open = line.find('\'');
  // In "Worksheet: 'A'" the quote is at 11 and the length is 14, so one character from 12 is
  // taken: "A". Only the first and the final quote delimit, so a title may itself contain quotes.
  // The length test rejects a line whose only quote is its last character.
  if (open == std::string::npos || line.size() < open + 2 || line.back() != '\'') return line;
  return line.substr(open + 1, line.size() - open - 2);
}

}  // namespace

INT4 mProjectWorksheetHasDescription(const char* project, const char* item) {
  const ProjectWorksheetDescription description(project, item);
  return description.read && description.any() ? 1 : 0;
}

INT4 mShowProjectWorksheetDescription(MHWND owner, const char* project, const char* item) {
  const ProjectWorksheetDescription description(project, item);
  // Past this check the item is known not to be null, which ItemTitle needs to build its string.
  if (!description.read) return 0;
  // The dialog is given pointers into the record, so the description object must stay alive until
  // it returns. Its result is not passed on: 1 means only that the description was read.
  mShowFileDescription(owner, &description.record, 0, ItemTitle(item), project ? project : "");
  return 1;
}
