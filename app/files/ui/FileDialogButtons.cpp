// The buttons of the common file dialogs (see FileDialogButtons.h).
#include "files/ui/FileDialogButtons.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "files/store/DataFileLibrary.h"
#include "files/store/WorkSpace.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/FilePreview.h"
#include "interp/RunTimeErrors.h"
#include "qvxbase.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The text of string 10042.
constexpr char kSelectFileFirst[] = "Options depend on the type of file you select. Please select a file first.";

// The help file name is cut to the size of its field and is still zero-terminated; a null name is
// stored as an empty one.
void SetHelp(_EFILEOPTIONS& options, const char* helpFile, UINT4 context) {
  std::snprintf(options.tHelpFile, sizeof options.tHelpFile, "%s", helpFile ? helpFile : "");
  options.u4HelpContext = context;
}

// Where the last backslash leaves the file's own name.
size_t NameStart(const std::string& name) {
  // A colon counts as well as a backslash, so "C:DATA.QXW" gives 2, the start of "DATA.QXW".
  // Without either the whole text is the name and the result is 0.
  const size_t slash = name.find_last_of("\\:");
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

void mAskForFileFirst() { mMessageBox(kSelectFileFirst, mProgramTitle(), MB_OK | MB_ICONSTOP); }

void mShowTypedFileDescription(MHWND owner, const std::string& name) {
  if (name.empty()) {
    mAskForFileFirst();
    return;
  }
  const std::string folder = mDialogFolderOf(name);
  const std::string path = mDialogFullPath(name, folder);
  const INT4 kind = mFileKind(path.c_str());
  if (kind < 1 || kind > 4) return;
  // Starts with null texts, so the three deletes below are harmless when the read fails before it
  // fills them. The texts belong to this function and must outlive the dialog call.
  DESCRIPTIONINFO description{};
  if (mReadFileDescription(path.c_str(), kind, description) == 0) mShowFileDescription(owner, &description, kind, name.substr(NameStart(name)), folder);
  delete[] description.tCreator;
  delete[] description.tDate;
  delete[] description.tComment;
}

bool mRunOpenOptions(MHWND owner, const std::string& name, INT4 merge, UINT4 type, const char* helpFile) {
  if (name.empty()) {
    mAskForFileFirst();
    return false;
  }
  EFileRecords& r = mEFileRecords();
  // Two copies are kept: one to put the record back, one to detect a change. They must be
  // different, because the saved options and the help fields are written into the record between
  // them.
  const std::unique_ptr<_EFILEOPTIONS> kept(new (std::nothrow) _EFILEOPTIONS{});
  const std::unique_ptr<_EFILEOPTIONS> noted(new (std::nothrow) _EFILEOPTIONS{});
  if (!kept || !noted || !r.open) {
    const INT4 code = rterr::kOutOfMemory;
    mPushRunTimeError(&code);
    return false;
  }
  const EFileLibraryScope library;
  // Leaves before the shared open options are touched, so nothing has to be put back on this path.
  if (!library.bound()) return false;
  *kept = *r.open;
  mGetOpenOptionsCopy(r.open.get());
  SetHelp(*r.open, helpFile, kHelpOpenOptions);
  *noted = *r.open;
  EFileDoOptionsDialog(mEFileSession(), owner, name.c_str(), r.open.get(), merge ? 1 : 0, type);
  // The record itself decides whether something changed; the dialog's result is not used. The
  // noted copy was taken after SetHelp, so the help fields alone never count as a change.
  if (std::memcmp(noted.get(), r.open.get(), sizeof(_EFILEOPTIONS)) == 0) {
    *r.open = *kept;
    return false;
  }
  if (r.preview) r.preview->i4Sized = 0;
  mSaveOpenOptions();
  return true;
}

void mRunSaveOptions(MHWND owner, const std::string& name, UINT4 type, const char* helpFile) {
  if (name.empty()) {
    mAskForFileFirst();
    return;
  }
  const EFileLibraryScope library;
  if (!library.bound()) return;
  EFileRecords& r = mEFileRecords();
  if (type == FILE_QXJ) {
    WorkSpace* workspace = mGetWorkSpace();
    if (!workspace) return;
    // The dialog works on this local copy, so any answer but 1 leaves the workspace's flags as
    // they were. The values are positional and must follow the member order of PROJECTOPTIONS.
    PROJECTOPTIONS options{static_cast<UINT4>(workspace->saveSession), static_cast<UINT4>(workspace->saveGraphs),
                           static_cast<UINT4>(workspace->saveDialogs), static_cast<UINT4>(workspace->saveHistory),
                           static_cast<UINT4>(workspace->saveUndo)};
    if (EFileDoOptionsDialog(mEFileSession(), owner, name.c_str(), &options, 2, FILE_QXJ) != 1) return;
    workspace->saveSession = static_cast<INT4>(options.u4SaveSession);
    workspace->saveGraphs = static_cast<INT4>(options.u4SaveGraphs);
    workspace->saveDialogs = static_cast<INT4>(options.u4SaveDialogs);
    workspace->saveHistory = static_cast<INT4>(options.u4SaveHistory);
    workspace->saveUndo = static_cast<INT4>(options.u4SaveUndo);
    return;
  }
  // Only foreign types have save options here. Their shared record is edited in place and the
  // dialog's result is ignored.
  if (!r.save || !AlienFileType(type)) return;
  SetHelp(*r.save, helpFile, kHelpSaveOptions);
  EFileDoOptionsDialog(mEFileSession(), owner, name.c_str(), r.save.get(), 2, type);
}

std::string mRenameForTypeExplorer(const std::string& name, const std::string& extension) {
  const size_t start = NameStart(name);
  // The search starts at the file's own name, so a period in a folder is passed over:
  // "C:\V1.2\DATA" has no period from position 8 on, and the extension is added to the whole text.
  const size_t period = name.find('.', start);
  return name.substr(0, period) + extension;
}

std::string mRenameForTypeOlder(const std::string& name, const std::string& extension) {
  const size_t start = NameStart(name);
  const size_t period = name.rfind('.');
  // A last period before the name belongs to a folder and cuts nothing: "C:\V1.2\data" has it at 5
  // with the name at 8, and becomes "C:\V1.2\DATA.TXT". The upper-casing covers the folders too.
  std::string renamed = (period != std::string::npos && period >= start ? name.substr(0, period) : name) + extension;
  for (char& c : renamed) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return renamed;
}

// FILE_QXW_R10 is not among these, so mConfirmSaveName can ask about a lost description after that
// type's format notice.
bool mTypeKeepsDescription(UINT4 type) {
  return type == FILE_QXW || type == FILE_QXT || type == FILE_QXW_PRE12 || type == FILE_QXJ;
}
