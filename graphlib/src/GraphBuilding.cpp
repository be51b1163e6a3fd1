// The entries through which the graph layout engine builds a graph in a graph
// window: create, numbered segments, the open numbered segment, the default
// aspect, done, cancel, show, information from a graph file and the windowed
// parent.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphMemoryReport.h"
#include "GraphPalette.h"
#include "GraphWindowTable.h"
#include "GraphWindowWnd.h"
#include "HostCalls.h"
#include "qvxmessages.h"
#include "editor/EditorBook.h"
#include "editor/EditorTransform.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxgraf.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }

constexpr INT4 kGdiRequired = 10;            // free-resources percentage

GRAPHWIN* EntryOf(MHWND window) {
  const INT4 index = window ? mGraphFindSlot(window) : -1;
  return index >= 0 ? &(*W().table)[static_cast<size_t>(index)] : nullptr;
}

// The user value of a segment read as a number, `missing` when absent or unreadable.
double UserNumber(const char* path, const char* name, double missing) {
  char text[64] = {};
  if (mDLShowExistenceOf(path, "self") != 1) return missing;
  mDLShowUserOptionOf(path, name, text, sizeof text);
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end == text ? missing : value;
}

// Whether any symbol element's points of the current graph may be brushed.
bool AnyBrushablePoints() {
  std::vector<std::string> points;
  char path[1024];
  mDLBeginSegmentSearch("?Current/Figure*/Object/Data/Symbol*/Points");
  while (mDLFindSegment(path, sizeof path)) points.emplace_back(path);
  mDLEndSegmentSearch();
  for (const std::string& segment : points) {
    mDLOpenSegment(segment.c_str());
    const INT2 canBrush = mShowUserInteger("CanBrush");
    mDLCloseSegment();
    if (canBrush != 0) return true;
  }
  return false;
}

std::string Text(FSTRING text, const INT4* length) {
  const INT4 n = length && *length > 0 ? *length : 0;
  return text.ptText ? std::string(text.ptText, static_cast<size_t>(n)) : std::string();
}

// The free-resources figure of the platform: Windows keeps no fixed GDI heap any
// more, so it is always plenty.
INT4 FreeResourcesPercent() { return 100; }

bool EnoughMemory() {
  const SIZE_T bytes = mGraphMemoryRequiredBytes();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return false;
  GlobalFree(block);
  return true;
}
}  // namespace

GRAPHWIN* mGraphCreateBuildWindow(double width, double height, INT4 kind, bool hScroll, bool vScroll) {
  while (FreeResourcesPercent() < kGdiRequired) {
    W().pauseMode = true;
    const bool again = mGraphPrompts().retry(
        "Not enough GDI resources available. Try closing some graphs and/or closing some other applications.");
    W().pauseMode = false;
    if (!again) return nullptr;
  }
  while (!EnoughMemory()) {
    W().pauseMode = true;
    const bool again = mGraphPrompts().retry(
        "Not enough memory available. Try closing some graphs and/or closing some other applications.");
    W().pauseMode = false;
    S().closesSinceReset = S().ctBetweenResets;
    if (!again) return nullptr;
  }
  const INT4 index = mGraphFindSlot(nullptr);
  if (index < 0) {
    mHostQvxError(24, 3);  // "Completion of computation impossible."
    return nullptr;
  }
  GRAPHWIN& entry = (*W().table)[static_cast<size_t>(index)];
  entry = GRAPHWIN{};
  entry.fAspect = static_cast<float>(height / width);
  entry.bDirty = 1;
  entry.bMayAutoClose = mGetIndicatorFlag(5) ? 1 : 0;
  char command[257];
  std::memset(command, ' ', 256);
  command[256] = 0;
  mHostGetLstCmd(command);
  std::string title(command, strnlen(command, 255));
  title.erase(title.find_last_not_of(' ') + 1);
  if (title.empty()) title = W().lastGraphFile;
  entry.nSerial = W().serialCounter++;
  MHWND window = mGraphCreateChild(title, index, kind, hScroll, vScroll);
  if (!window) {
    entry = GRAPHWIN{};
    mHostQvxError(24, 3);  // "Completion of computation impossible."
    return nullptr;
  }
  W().building = window;
  W().builtNotShown = true;
  W().graphInProgress = true;
  entry.hWnd = window;
  entry.pOptiPlot = nullptr;
  ++S().graphCount;

  const std::string driver = mGraphDriverSegment(entry);
  mDLCreateSegment(driver.c_str());
  mDLDefineAlias("?Picture", driver.c_str());
  char options[160];
  std::snprintf(options, sizeof options, "use window ID = %llu, disable input, no update interrupts",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(entry.hContainer)));
  mDLSetDriverOptionsOf("?Picture", options);
  // On palette devices the graphs draw through the shared palette.
  mGraphSetUpSharedPalette(static_cast<HWND>(entry.hContainer));
  if (const std::string palette = mGraphPaletteDriverOptions(); !palette.empty())
    mDLSetDriverOptionsOf("?Picture", palette.c_str());
  if (!S().gammaCorrection) mDLSetDriverOptionsOf("?Picture", "no gamma correction");
  mDLOpenSegment("?Picture");
  mDLSetColorByIndex("geometry", 1);
  mDLSetColorByIndex("faces", 0);
  mDLSetColorByIndex("face contrast", 1);
  mDLSetWindow(-1, 1, -1, 1);
  mDLCloseSegment();
  return &entry;
}

void HM_CREATE_GRAPH_WINDOW(const double* width, const double* height, INT4* flag) {
  *flag = 0;
  GRAPHWIN* entry = mGraphCreateBuildWindow(*width, *height, 1, false, false);
  if (!entry) return;
  mDLOpenSegment("?Picture");
  char values[160];
  std::snprintf(values, sizeof values, "QVX aspect ratio = %g, GraphicsVersion = 5", entry->fAspect);
  mDLSetUserOptions(values);
  mDLSetUserOptions("OptiPlot = 0, TopLayer = 0");
  mDLOpenSegment("annotation");
  mDLSetUserOptions("TopLayer = 1");
  mDLCloseSegment();
  mDLCloseSegment();
  *flag = 1;
  ++S().graphsSincePause;
  mSetAssociate(entry->hWnd, mHostCGetCurrentWorksheetHandle());
}

void HM_NEXT_NUMBERED_SEGMENT(FSTRING parent, const INT4* parentLength, FSTRING prefix, const INT4* prefixLength) {
  mDLOpenNextNumbered(Text(parent, parentLength), Text(prefix, prefixLength));
}

void HM_FIND_OPEN_SEGMENT(INT4* found, INT4* number) {
  *found = 0;
  mDLBeginOpenSegmentSearch();
  char path[257];
  while (mDLFindOpenSegment(path, 256)) {
    path[256] = 0;
    const char* slash = std::strrchr(path, '/');
    const char* last = slash ? slash + 1 : path;
    if (std::strncmp(last, "seg", 3) == 0 && std::sscanf(last + 3, "%d", number) == 1) {
      *found = 1;
      break;
    }
  }
  mDLEndOpenSegmentSearch();
}

void HM_GET_ASPECT_RATIO(INT4* width, INT4* height) {
  HDC screen = GetDC(nullptr);
  const INT4 ax = GetDeviceCaps(screen, ASPECTX), ay = GetDeviceCaps(screen, ASPECTY);
  ReleaseDC(nullptr, screen);
  INT4 x = 0, y = 0, clientWidth = 0, clientHeight = 0;
  mGetGraphWindowPlacement(&x, &y, &clientWidth, &clientHeight);
  *width = clientWidth * ax;
  *height = clientHeight * ay;
}

void HM_CANCEL_GRAPH(void) {
  W().graphInProgress = false;
  INT4 open = 0;
  mDLBeginOpenSegmentSearch();
  mDLShowOpenSegmentCount(&open);
  mDLEndOpenSegmentSearch();
  for (INT4 i = 0; i < open; ++i) mDLCloseSegment();
  if (W().builtNotShown && W().building) {
    mGraphCloseOne(W().building, 0);
    W().builtNotShown = false;
  }
}

void HM_DONE_CREATING_GRAPH(void) {
  W().graphInProgress = false;
  GRAPHWIN* entry = W().building ? mGraphEntryOf(W().building) : nullptr;
  if (entry) mGraphMakeCurrent(W().building);
  mHostTestGraphHandedOver();
  if (!entry || !entry->hGEBook) return;
  mGEUseBook(entry->hGEBook, 1);
  // Rotated texts become editor text boxes with the drawing tools; until then
  // they stay plain texts.
  GEBOOK& book = *mEditorState().pgeb;
  const bool editable = UserNumber("?Current", "GraphicsVersion", 1.0) >= 4.0;
  book.bEditable = editable ? 1 : 0;
  book.bBrushable = editable && AnyBrushablePoints() ? 1 : 0;
  mGEApplySizeScale(book, entry->fAspect);
  // The grid's cells come from the finished window's size, so that snapping has
  // cells to snap to.
  mGEBuildGrid(book.grid);
  mGEUseBook(entry->hGEBook, 0);
}

void HM_SHOW_GRAPH_WINDOW(void) {
  HWND window = static_cast<HWND>(W().building);
  // Its own visibility: the host's frame may be hidden (a test host).
  if (!window || (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE)) return;
  W().builtNotShown = false;
  HWND client = static_cast<HWND>(S().host.hWndClient);
  BOOL maximized = FALSE;
  HWND active = client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0,
                                                             reinterpret_cast<LPARAM>(&maximized)))
                       : nullptr;
  if (!active) maximized = client && IsZoomed(client);
  ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  if (mGraphFrameIsActive()) {
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    // The MDI client made the window active when it was created, before it was a
    // graph window: activating it again does nothing, so its activation is
    // completed here.
    if (reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) == window)
      mGraphWindowActivated(window, active == window ? nullptr : active);
  } else {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  if (GRAPHWIN* entry = EntryOf(W().building); entry && entry->hContainer)
    ValidateRect(static_cast<HWND>(entry->hContainer), nullptr);
  mDLSetVisibilityOf("?Picture", "on");
}

void HM_INFO_FROM_METAFILE(void) {
  GRAPHWIN* entry = EntryOf(W().building);
  if (!entry) return;
  entry->bDirty = 0;
  // A missing, non-positive or unreadable aspect (a damaged or foreign file)
  // leaves the window's aspect as it was.
  const double aspect = UserNumber("?Picture", "QVX aspect ratio", 0);
  if (std::isfinite(aspect) && aspect > 0) entry->fAspect = static_cast<float>(aspect);
  mGraphFitContainer(*entry);
  if (UserNumber("?Current", "OptiPlot", 0) == 1) {
    mDLOpenSegment("?Current");
    mDLSetUserOptions("GraphicsVersion = 1");
    mDLCloseSegment();
    entry->pOptiPlot = nullptr;
  }
}

INT4 HM_OPEN_WINDOWED_PARENT(void) {
  INT4 key = mDLOpenSegmentKey(".");
  for (;;) {
    mDLCloseSegment();
    mDLOpenSegmentByKey(key);
    if (mDLShowExistence("window") == 1) return key;
    const INT4 owner = mDLShowOwnerByKey(key);
    if (owner == 0 || owner == key) return key;
    key = owner;
  }
}
