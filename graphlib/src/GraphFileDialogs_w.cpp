// Save Graph As and the open dialog of graph files: the common dialogs with their
// hooks, and the image types written from a metafile of the graph.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "GraphFileTypes.h"
#include "GraphFiles.h"
#include "GraphLibraryState.h"
#include "GraphOptiPlot.h"
#include "GraphRender.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "qvximg.h"
#include "shared/graph/DrawWrappers.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }

constexpr DWORD kFileDialogHelp = 13944;
constexpr UINT4 kHourglass = 32514;
// Sizes both the save dialog's buffer and the one mGraphSaveWindowAs passes down, so a saved name
// has at most 199 characters before its terminator.
constexpr INT4 kNameBufferSize = 200;
constexpr char kAlreadyExists[] = "%s\nThis file already exists.\n\nReplace existing file?";
constexpr char kSaveTitle[] = "Save Graph As";

// Half the difference in size is added to the owner's corner: an owner from 100 to 900 and a
// dialog 400 wide give x = 100 + (800 - 400) / 2 = 300. A dialog wider than its owner gets a
// negative offset and sticks out equally on both sides. Without an owner the dialog stays where
// Windows put it.
void CentreOnOwner(HWND dialog) {
  HWND frame = GetParent(dialog) ? GetParent(dialog) : dialog;
  HWND owner = GetWindow(frame, GW_OWNER);
  RECT of{}, me{};
  if (!owner || !GetWindowRect(owner, &of) || !GetWindowRect(frame, &me)) return;
  const int x = of.left + ((of.right - of.left) - (me.right - me.left)) / 2;
  const int y = of.top + ((of.bottom - of.top) - (me.bottom - me.top)) / 2;
  SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void OpenHelp() {
  mHostWHelp(1, static_cast<INT4>(kFileDialogHelp));
}

// A folder of that name counts as no file, and so does a path whose attributes cannot be read.
bool FileExists(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Refuses the name in the dialog: the focus back on the file name, selected.
UINT_PTR Refuse(HWND dialog) {
  HWND frame = GetParent(dialog);
  HWND field = GetDlgItem(frame, cmb13) ? GetDlgItem(frame, cmb13) : GetDlgItem(frame, edt1);
  if (field) {
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
  }
  // The dialog stays open on CDN_FILEOK only if the hook stores a nonzero message result and also
  // returns nonzero, so both lines are needed.
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
  return 1;
}

// What both hooks do alike: centre the dialog, open the help; the dialog's
// structure when a name is to be checked, else null.
OPENFILENAMEA* NameToCheck(HWND dialog, UINT message, LPARAM l) {
  if (message == WM_INITDIALOG) {
    CentreOnOwner(dialog);
    return nullptr;
  }
  // Windows sends these notices to the hook of an OFN_EXPLORER dialog only. In the older style no
  // name is checked here, which is why mGetSaveGraphFileName adds the extension again itself.
  if (message != WM_NOTIFY) return nullptr;
  auto* notice = reinterpret_cast<OFNOTIFYA*>(l);
  if (notice->hdr.code == CDN_HELP) OpenHelp();
  return notice->hdr.code == CDN_FILEOK ? notice->lpOFN : nullptr;
}

// While the warm-up flag is set, the dialog only warms up: at the first message it
// is moved out of sight and ended at once, as cancelled, and the flag is cleared.
bool EndWarmUp(HWND dialog) {
  if (!S().fileDialogWarmUp) return false;
  // Cleared before MoveWindow, which sends messages that can re-enter the hook; with the flag
  // still set, the warm-up would run again inside itself.
  S().fileDialogWarmUp = false;
  // An explorer-style hook runs in a child of the dialog.
  HWND frame = (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) ? GetParent(dialog) : dialog;
  MoveWindow(frame, 2000, 2000, 50, 50, FALSE);
  // Posted, not sent, so the dialog finishes the current message before it ends. GetSaveFileNameA
  // then returns FALSE and the caller sees an ordinary cancel.
  PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  return true;
}

// Completes the chosen name with the type's extension and asks before an existing file is
// replaced. Returning 0 lets the dialog accept the name.
UINT_PTR CALLBACK SaveHook(HWND dialog, UINT message, WPARAM, LPARAM l) {
  if (EndWarmUp(dialog)) return 0;
  OPENFILENAMEA* checked = NameToCheck(dialog, message, l);
  if (!checked) return 0;
  OPENFILENAMEA& ofn = *checked;
  const std::string name = mGraphNameWithExtension(ofn.lpstrFile, static_cast<INT4>(ofn.nFilterIndex));
  // Written back so that the dialog returns the completed name. One that would not fit with its
  // terminator is left as typed.
  if (name.size() < ofn.nMaxFile) std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", name.c_str());
  // The test uses the completed name: "plot" with type 1 asks about "plot.qxg". Dialog sets no
  // OFN_OVERWRITEPROMPT, so this is the one question about replacing.
  if (!FileExists(name)) return 0;
  // The size of the format text already includes its terminator and the two characters of "%s", so
  // the name always fits.
  std::vector<char> text(name.size() + sizeof kAlreadyExists);
  std::snprintf(text.data(), text.size(), kAlreadyExists, name.c_str());
  if (mGraphPrompts().message(dialog, text.data(), kSaveTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) ==
      IDYES)
    return 0;
  return Refuse(dialog);
}

// Accepts an existing file unless mGraphOpenFromProject has handled it. In that case the host has
// already been told to open a graph, and the project's name must not come back as a graph file.
UINT_PTR CALLBACK OpenHook(HWND dialog, UINT message, WPARAM, LPARAM l) {
  OPENFILENAMEA* checked = NameToCheck(dialog, message, l);
  if (!checked) return 0;
  const std::string name = checked->lpstrFile;
  if (FileExists(name)) return mGraphOpenFromProject(dialog, name) ? Refuse(dialog) : 0;
  std::vector<char> text(name.size() + 32);
  std::snprintf(text.data(), text.size(), "File not found: %s", name.c_str());
  mGraphPrompts().message(dialog, text.data(), "", MB_OK);
  return Refuse(dialog);
}

// The structure returned points into the filter, title and buffer, so the caller must keep all
// three alive until the dialog has closed. The buffer must hold a terminated initial name.
OPENFILENAMEA Dialog(MHWND owner, const std::string& filter, const char* title, std::vector<char>& buffer,
                     DWORD flags, LPOFNHOOKPROC hook) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = static_cast<HWND>(owner);
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrTitle = title;
  ofn.Flags = flags | OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_NOREADONLYRETURN |
              (mGetUIVersion() == 2 ? OFN_EXPLORER : 0);
  ofn.lpfnHook = hook;
  return ofn;
}

// Gives 0 when the display cannot be asked or its answer is not a number; mGraphHighColorBits then
// settles on 4 bits.
INT4 DisplayColors() {
  char text[32] = {};
  INT4 colors = 0;
  if (mDLShowDeviceInfo("?Current", "colors", text, sizeof text)) std::sscanf(text, "%d", &colors);
  return colors;
}

}  // namespace

// An empty name starts the dialog at "*.qxg". On cancel, name and type keep the values they came
// with.
bool GraphPrompts::saveGraphFileName(MHWND owner, const char* title, std::string& name, INT4& type) {
  std::vector<char> buffer(kNameBufferSize, 0);
  std::snprintf(buffer.data(), buffer.size(), "%s", name.empty() ? "*.qxg" : name.c_str());
  const std::string filter = mGraphSaveFilter();
  OPENFILENAMEA ofn = Dialog(owner, filter, title, buffer, OFN_PATHMUSTEXIST, &SaveHook);
  if (!GetSaveFileNameA(&ofn)) return false;
  name = buffer.data();
  // The filter's pairs stand in the order of the type table, so the 1-based filter index is the
  // type itself.
  type = static_cast<INT4>(ofn.nFilterIndex);
  return true;
}

bool GraphPrompts::openGraphFileName(MHWND owner, const char* title, std::string& name) {
  std::vector<char> buffer(MAX_PATH, 0);
  std::snprintf(buffer.data(), buffer.size(), "%s", name.c_str());
  const std::string filter = mGraphOpenFilter(mFindHostExport("mOpenEmbeddedGraph") != nullptr);
  OPENFILENAMEA ofn = Dialog(owner, filter, title, buffer, OFN_FILEMUSTEXIST, &OpenHook);
  if (!GetOpenFileNameA(&ofn)) return false;
  name = buffer.data();
  return true;
}

// Renders the window to a temporary metafile, converts that to the image file and deletes it. The
// result is 1 only when the converter returned 1; an unknown window gives 0 without a message.
INT4 mGraphExportImage(MHWND window, const std::string& file, INT4 type) {
  if (!mGraphEntryOf(window)) return 0;
  // Paired with the pop at the end; a return added in between would leave the hourglass on the
  // stack.
  if (S().host.hCursorStack) mCursorPush(S().host.hCursorStack, kHourglass);
  char folder[MAX_PATH] = {}, metafileName[MAX_PATH] = {};
  INT4 result = 0;
  // With 0 as its number, GetTempFileNameA creates the file as well as naming it, so it has to be
  // deleted even when the rendering fails.
  if (GetTempPathA(sizeof folder, folder) && GetTempFileNameA(folder, "qvx", 0, metafileName)) {
    HMETAFILE metafile = mGraphRenderToMetafile(window, metafileName);
    const GraphFileType* t = mGraphFileType(type);
    // A type outside the images fails as the conversion would.
    const int converted = metafile && t && t->format != 0
                              ? qi_convert_metafile(metafileName, file.c_str(), t->format, 0, 0,
                                                    mGraphTypeBits(type, DisplayColors()), t->quality)
                              : -16;
    if (converted != 1) mGraphPrompts().message(nullptr, "Unable to Create New File Format.", "Error!", MB_OK);
    else result = 1;
    // This frees the handle but not the disk file, which is deleted next. A failed deletion brings
    // a message and leaves the result alone.
    if (metafile) DeleteMetaFile(metafile);
    if (!DeleteFileA(metafileName)) mGraphPrompts().message(nullptr, "Failure Deleting temporary file.", "Error!", MB_OK);
  } else {
    mGraphPrompts().message(nullptr, "Unable to Create New File Format.", "Error!", MB_OK);
  }
  if (S().host.hCursorStack) mCursorPop(S().host.hCursorStack);
  return result;
}

// False for a name without ".QXJ", and also when mHostShowEmbeddedGraphs returns 0; OpenHook then
// accepts the name like that of a graph file.
bool mGraphOpenFromProject(MHWND dialog, const std::string& name) {
  std::string upper = name;
  // The cast keeps characters above 127 from reaching toupper as negative values, for which its
  // behaviour is undefined.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.find(".QXJ") == std::string::npos) return false;
  if (!mHostShowEmbeddedGraphs(dialog, name.c_str())) return false;
  mHostOpenEmbeddedGraph(name.c_str());
  return true;
}

// ------------------------------------------------------------------ exports
INT4 mGetSaveGraphFileName(MHWND owner, char* buffer, INT4 size, const char* title) {
  // Returns 1 only when a graph file is still to be written by the caller and its name is in the
  // buffer. Cancel, a name too long for the buffer and an image type all give 0 with an empty
  // buffer.
  if (!buffer || size <= 0) return 0;
  std::string name = "*.qxg";
  INT4 type = 1;
  buffer[0] = 0;
  if (!mGraphPrompts().saveGraphFileName(owner, title, name, type)) return 0;
  // The hook appends the extension; an answer that came another way gets it here.
  name = mGraphNameWithExtension(name, type);
  S().saveGraphName = name;
  S().saveGraphType = type;
  // Image types are finished here, from the current graph and not from the owner window, so 0 does
  // not mean that the export failed.
  if (type != 1) {
    mGraphExportImage(mGetCurrentGraphHandle(), name, type);
    return 0;
  }
  if (name.size() >= static_cast<size_t>(size)) return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", name.c_str());
  return 1;
}

INT4 mGetOpenGraphFileName(MHWND owner, char* buffer, INT4 size, const char* title) {
  if (!buffer || size <= 0) return 0;
  std::string name;
  if (!mGraphPrompts().openGraphFileName(owner, title, name)) return 0;
  const size_t slash = name.find_last_of("\\/");
  // The search starts at the last slash so that a dot in a folder does not count: "C:\runs.1\plot"
  // becomes "C:\runs.1\plot.qxg".
  if (name.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) name += ".qxg";
  if (name.size() >= static_cast<size_t>(size)) return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", name.c_str());
  // The slash is kept so that "C:\plot.qxg" selects the root "C:\"; "C:" alone would mean that
  // drive's current folder.
  if (slash != std::string::npos) SetCurrentDirectoryA(name.substr(0, slash + 1).c_str());
  return 1;
}

INT4 mGraphSaveWindowAs(MHWND window) {
  if (!mGraphEntryOf(window)) return 0;
  // Must come before the dialog, because an image type is exported from the current graph.
  mGraphMakeCurrent(window);
  char name[kNameBufferSize] = {};
  if (mGetSaveGraphFileName(window, name, sizeof name, kSaveTitle) != 1) return 0;
  mOptiPlotHome(window);  // an optimization plot is saved with its cells at home
  return mSaveGraphFile(window, name);
}
