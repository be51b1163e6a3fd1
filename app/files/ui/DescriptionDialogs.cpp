// The description dialogs' contents (see DescriptionDialogs.h).
#include "files/ui/DescriptionDialogs.h"

#include <windows.h>

#include <cstdlib>

#include "files/store/DataFileLibrary.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of string numbers 10000 to 10004, and the read-only forms.
constexpr char kUntitled[] = "Untitled";
constexpr char kProjectTitle[] = "Project Description";
constexpr char kProjectLabel[] = "Project:";
constexpr char kWorksheetTitle[] = "Worksheet Description";
constexpr char kWorksheetLabel[] = "Worksheet:";
constexpr char kReadOnly[] = " (Read Only)";
constexpr char kClearQuestion[] = "Clear all description fields?";
constexpr INT4 kProjectKind = 4;
// The two belong together: 37 kept characters plus the three dots make 40, so changing one without
// the other breaks the shown width.
constexpr size_t kShownName = 40, kShortName = 37;

std::string CurrentFolder() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, folder);
  // On success the call returns the length without the terminator, on failure 0, and for a buffer
  // that is too small the size needed, which is above MAX_PATH. The last two cases give an empty
  // folder.
  return n == 0 || n > MAX_PATH ? std::string() : std::string(folder);
}

// Building a std::string from a null pointer is undefined, so texts that may be null pass through
// here and become empty.
std::string Text(const char* text) { return text ? text : ""; }

// The worksheet's name and location: a file name with a drive is split into its
// folder and its name with the extension; any other name lies in the current folder.
void WorksheetPlace(Worksheet& worksheet, std::string& name, std::string& location) {
  const std::string file = worksheet.fileName;
  name = file.empty() ? std::string(worksheet.title) : file;
  location = CurrentFolder();
  char drive[_MAX_DRIVE] = {}, folder[_MAX_DIR] = {}, base[_MAX_FNAME] = {}, extension[_MAX_EXT] = {};
  _splitpath(name.c_str(), drive, folder, base, extension);
  // The test on file keeps a title from being split when it merely looks like a path. For
  // "C:\Data\plant.QXW" the location becomes "C:\Data\" and the name "plant.QXW".
  if (!file.empty() && drive[0] != '\0') {
    location = std::string(drive) + folder;
    name = std::string(base) + extension;
  }
}

std::string Cut(const std::string& text, size_t limit) { return text.size() > limit ? text.substr(0, limit) : text; }

}  // namespace

std::string mShortDescriptionName(const std::string& name) {
  // A name of 40 characters is returned unchanged; one of 41 keeps its first 37 and gets the dots,
  // 40 in all.
  return name.size() > kShownName ? name.substr(0, kShortName) + "..." : name;
}

// A help context other than the project's means the current worksheet. Without a worksheet just
// the title and label are set; without a workspace the project is shown as "Untitled" with empty
// texts.
DescriptionFields mDescriptionFields(UINT4 helpContext) {
  DescriptionFields fields;
  fields.helpContext = helpContext;
  if (helpContext == kHelpProjectDescription) {
    WorkSpace* workspace = mGetWorkSpace();
    fields.title = kProjectTitle;
    fields.label = kProjectLabel;
    const std::string file = workspace ? Text(workspace->mGetProjectFileName()) : std::string();
    fields.name = file.empty() ? kUntitled : file;
    fields.location = workspace ? Text(workspace->mGetProjectFolder()) : std::string();
    // The workspace keeps its folder with a closing backslash, which is dropped for display:
    // "C:\Projects\" is shown as "C:\Projects". The size check leaves a lone backslash standing.
    if (fields.location.size() > 1 && fields.location.back() == '\\') fields.location.pop_back();
    if (workspace) {
      fields.creator = Text(workspace->mGetProjectCreator());
      fields.dates = Text(workspace->mGetProjectDates());
      fields.comments = Text(workspace->mGetProjectComments());
    }
  } else if (Worksheet* worksheet = mGetCurrentWorksheet()) {
    fields.title = kWorksheetTitle;
    fields.label = kWorksheetLabel;
    WorksheetPlace(*worksheet, fields.name, fields.location);
    fields.creator = Text(worksheet->mGetWorksheetCreator());
    fields.dates = Text(worksheet->mGetWorksheetDates());
    fields.comments = Text(worksheet->mGetWorksheetComments());
  } else {
    fields.title = kWorksheetTitle;
    fields.label = kWorksheetLabel;
  }
  // Shortening comes last, because the worksheet's file name has to be split into folder and name
  // while it is still whole.
  fields.name = mShortDescriptionName(fields.name);
  return fields;
}

// Lets the user edit the fields and stores them when the dialog answers 1. The result is 0 either
// way, so a caller cannot tell from it whether something was changed.
INT4 mDescriptionDialog(UINT4 helpContext) {
  DescriptionFields fields = mDescriptionFields(helpContext);
  if (mFileMenuDialogs().editDescription(fields) != 1) return 0;
  // The texts are cut to their limits here, after the dialog, so what is stored keeps within them
  // whatever length the dialog hands back.
  const std::string creator = Cut(fields.creator, kDescriptionLineLimit);
  const std::string dates = Cut(fields.dates, kDescriptionLineLimit);
  const std::string comments = Cut(fields.comments, kDescriptionCommentsLimit);
  if (helpContext == kHelpProjectDescription) {
    // The workspace or worksheet is looked up again after the dialog instead of being kept from
    // before it; if there is none, the edited texts are dropped. Title, name and location are for
    // display and are not written back.
    if (WorkSpace* workspace = mGetWorkSpace()) {
      workspace->mSetProjectCreator(creator.c_str());
      workspace->mSetProjectDates(dates.c_str());
      workspace->mSetProjectComments(comments.c_str());
    }
  } else if (Worksheet* worksheet = mGetCurrentWorksheet()) {
    worksheet->mSetWorksheetCreator(creator.c_str());
    worksheet->mSetWorksheetDates(dates.c_str());
    worksheet->mSetWorksheetComments(comments.c_str());
  }
  return 0;
}

// Shows a description already read into a record, so the current worksheet and workspace play no
// part; name and location come from the caller. A null record gives -1, otherwise the dialog's own
// result is returned.
INT4 mShowFileDescription(MHWND window, const DESCRIPTIONINFO* record, INT4 kind, const std::string& name,
                          const std::string& location) {
  if (!record) return -1;
  const bool project = kind == kProjectKind;
  DescriptionFields fields;
  fields.readOnly = true;
  fields.helpContext = project ? kHelpProjectDescription : kHelpFileDescription;
  fields.title = std::string(project ? kProjectTitle : kWorksheetTitle) + kReadOnly;
  fields.label = project ? kProjectLabel : kWorksheetLabel;
  fields.name = mShortDescriptionName(name);
  fields.location = location;
  // The record's texts may be null, as when a file has no description. They are copied, so the
  // record and its memory stay the caller's.
  fields.creator = Text(record->tCreator);
  fields.dates = Text(record->tDate);
  fields.comments = Text(record->tComment);
  return mFileMenuDialogs().showDescription(window, fields);
}

bool mAskClearDescription(const std::string& creator, const std::string& dates, const std::string& comments) {
  // With the three texts empty there is nothing to clear, so the answer is false without a
  // question. True means the user chose Yes; the clearing itself is left to the caller.
  if (creator.empty() && dates.empty() && comments.empty()) return false;
  return mMessageBox(kClearQuestion, mProgramTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
