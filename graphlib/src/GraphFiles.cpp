// Graph files: writing a graph window's tree as the drawing library's metafile
// and opening one as a new graph window (see GraphFiles.h).
#include "GraphFiles.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
GraphWindowState& W() { return mGraphWindowState(); }

constexpr char kWriteOptions[] = "overwrite, follow cross-references";
// A graph file may bring segments outside the one it is read into only below
// these: the lights include and the brush styles, never a driver.
constexpr char kGraphFileRoots[] = "/include library/quorvex;/style library/quorvex";
constexpr char kOpenFailed[] =
    "Unable to open graph. The file may be corrupted or may not be a Quorvex graphics file.";
constexpr char kSaveFailed[] = "Unable to finish saving graph. The disk may be full.";

// The editor's own segments of "?Current", kept out of the file while it is
// written (a reopened graph gets new ones from its new book).
constexpr const char* kEditorSegments[][2] = {{"?Current/handle", "?Include Library/quorvex/handle"},
                                              {"?Current/ghost", "?Include Library/quorvex/ghost"},
                                              {"?Current/grid", "?Include Library/quorvex/grid"}};

void MoveIfThere(const char* from, const char* to) {
  if (mDLShowExistenceOf(from, "self") == 1) mDLRenameSegment(from, to);
}

void DeleteAll(const char* pattern) {
  for (const std::string& path : mDLMatchingSegments(pattern)) mDLDeleteSegment(path.c_str());
}

// Renames each segment matching "<from>/*" to the same name under `to`.
void RenameChildren(const char* from, const char* to) {
  const std::string prefix = std::string(from) + "/";
  for (const std::string& path : mDLMatchingSegments((prefix + "*").c_str())) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    mDLRenameSegment(path.c_str(), (std::string(to) + "/" + name).c_str());
  }
}

// The brushing styles go with the file under "prjbrush"; true when they moved.
bool MoveBrushStyles() {
  if (mDLMatchingSegments("?Style Library/quorvex/brush/*/*").empty()) return false;
  DeleteAll("?Style Library/quorvex/prjbrush/*/*");
  DeleteAll("?Style Library/quorvex/prjbrush/*");
  mDLCreateSegment("?Style Library/quorvex/prjbrush");
  RenameChildren("?Style Library/quorvex/brush", "?Style Library/quorvex/prjbrush");
  return true;
}

double UserNumberOf(const char* path, const char* name, double missing) {
  char text[64] = {};
  if (mDLShowExistenceOf(path, "self") != 1) return missing;
  if (!mDLShowUserOptionOf(path, name, text, sizeof text)) return missing;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end == text ? missing : value;
}

INT4 Fail(const char* text, MHWND owner) {
  mGraphPrompts().message(owner, text, "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
  mHostResetIERROR();
  return 0;
}

// The selection's handles of the window's book out of the graph (1) or back (0),
// and the host's brushing handles with them; going out, the brushing colour too.
void SelectionHandles(const GRAPHWIN& entry, INT4 flag) {
  if (!entry.hGEBook) return;
  const bool active = mGetActiveBook() == entry.hGEBook;
  if (!active) mGEUseBook(entry.hGEBook, 1);
  mGERemoveHandles(flag);
  mHostTempRemoveBrushingHandles(flag);
  if (flag == 1) mHostTempRemoveBrushingPoints(1);
  if (!active) mGEUseBook(entry.hGEBook, 0);
}

// The brushing colour back on the brushed rows, with the book switched in.
void BrushingPointsBack(const GRAPHWIN& entry) {
  if (!entry.hGEBook) return;
  const bool active = mGetActiveBook() == entry.hGEBook;
  if (!active) mGEUseBook(entry.hGEBook, 1);
  mHostTempRemoveBrushingPoints(0);
  if (!active) mGEUseBook(entry.hGEBook, 0);
}

}  // namespace

bool mGraphWriteGraphFile(MHWND window, const char* file) {
  GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry || !file) return false;
  mGraphMakeCurrent(window);
  SelectionHandles(*entry, 1);
  for (const auto& s : kEditorSegments) MoveIfThere(s[0], s[1]);
  const INT4 lightsMoved = mTempRenameLightSegment(1);
  const bool stylesMoved = MoveBrushStyles();
  const INT4 written = mDLWriteMetafile("?Current", file, kWriteOptions);
  for (const auto& s : kEditorSegments) MoveIfThere(s[1], s[0]);
  if (lightsMoved) mTempRenameLightSegment(0);
  if (stylesMoved) RenameChildren("?Style Library/quorvex/prjbrush", "/Style Library/quorvex/brush");
  SelectionHandles(*entry, 0);
  BrushingPointsBack(*entry);
  // The library's own result counts: a host without the error query would
  // otherwise report every failed write as a success.
  return written == 1 && mHostQueryQvxError() == 0;
}

void mGraphDiscardBuild(MHWND window) {
  W().graphInProgress = false;
  // The new window is the one being built: it closes without a question.
  if (window) {
    W().building = window;
    W().builtNotShown = true;
    mGraphCloseOne(window, 0);
  }
  if (W().building == window) {
    W().building = nullptr;
    W().builtNotShown = false;
  }
}

MHWND mGraphOpenFile(const char* file, bool show, const char* caption) {
  INT4 started = 0;
  HM_INITIALIZE_HOOPS(&started);
  W().lastGraphFile = file ? file : "";
  if (!file || mDLReadMetafileWithin(file, "/Temp", " ", kGraphFileRoots) != 1 || mHostQueryQvxError() != 0) {
    if (mDLShowExistenceOf("/Temp", "self") == 1) mDLDeleteSegment("/Temp");
    Fail(kOpenFailed, nullptr);
    return nullptr;
  }
  // Its aspect is checked before it sizes anything: a missing or unusable one
  // is refused with the file.
  const double aspect = UserNumberOf("/Temp", "QVX aspect ratio", 0);
  mDLDeleteSegment("/Temp");
  if (mDLShowExistenceOf("/include library/quorvex/lights", "self") == 1)
    mDLDeleteSegment("/include library/quorvex/lights");
  if (!std::isfinite(aspect) || aspect <= 0 || aspect > 1e6) {
    Fail(kOpenFailed, nullptr);
    return nullptr;
  }
  const double width = 1.0, height = aspect;
  INT4 created = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &created);
  MHWND window = created ? W().building : nullptr;
  if (!window) return nullptr;
  if (mDLReadMetafileWithin(file, "?Picture", " ", kGraphFileRoots) != 1 || mHostQueryQvxError() != 0) {
    mGraphDiscardBuild(window);
    Fail(kOpenFailed, nullptr);
    return nullptr;
  }
  mDLTakeLightsFromFile("?Picture");  // the new window's, not the current one's
  mGraphMakeCurrent(window);
  SetWindowTextA(static_cast<HWND>(window), caption ? caption : file);
  HM_INFO_FROM_METAFILE();
  HM_DONE_CREATING_GRAPH();
  if (show) {
    HM_SHOW_GRAPH_WINDOW();
    // The drawing library draws a window's picture only on an update once the
    // window shows (until then the container's paint leaves it blank): the graph
    // read is drawn now, as the engine's graphs are after they are shown.
    mDLUpdateDisplay();
  }
  // The window is kept; the engine's next graph starts from a clean slate.
  W().building = nullptr;
  W().builtNotShown = false;
  return window;
}

// ------------------------------------------------------------------ exports
INT4 mSaveGraphFile(MHWND window, const char* file) {
  GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry) return 0;
  if (!mGraphWriteGraphFile(window, file)) return Fail(kSaveFailed, window);
  entry->bDirty = 0;
  if (entry->hGEBook) {
    mGEUseBook(entry->hGEBook, 1);
    mEditorState().pgeb->bEdited = 0;
    mGEUseBook(entry->hGEBook, 0);
  }
  return 1;
}

INT4 mOpenGraphFile(MHWND* window, const char* file) {
  MHWND opened = mGraphOpenFile(file, true);
  if (window) *window = opened;
  return opened ? 1 : 0;
}
