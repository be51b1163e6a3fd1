// Brushing the points of a finished graph (see Brushing.h). The graph window
// library owns the editor book, the selection queue and the drags; this module
// finds the library's services by name and keeps the brushed points in the
// worksheet's hit list (BrushedRows.h).
#define QVX_MODULE "GBrush"  // the source name the base library's assertions show
#include "graph/elements/Brushing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "compute/TemporarilyCurrent.h"
#include "compute/VariableAccess.h"
#include "compute/WindowSideState.h"
#include "graph/elements/BrushDialogs.h"
#include "graph/elements/BrushPalette.h"
#include "graph/elements/BrushPaletteText.h"
#include "graph/elements/BrushedRows.h"
#include "graph/elements/BrushingHost.h"
#include "graph/elements/BrushingSettings.h"
#include "graphlib/GraphLibraryServices.h"
#include "graphlib/include/qvxgebook.h"
#include "graphlib/include/qvxgrafedit.h"
#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr UINT4 kWaitCursor = 32514;
constexpr UINT4 kBrushCursor = 204;  // brushing: a press here brushes
constexpr UINT4 kGhostCursor = 205;  // over the ghost: a press drags it
constexpr INT4 kColumnKind = 3;
constexpr INT4 kIdNameChars = 9;      // a column name in the header is cut to this
constexpr INT4 kPaletteColumns = 8;   // the palette's first size, in characters
constexpr INT4 kPaletteLines = 10;
constexpr char kPointSets[] = "?Current/Figure*/Object/Data/Symbol*/Points";
constexpr char kGhost[] = "?Current/ghost";

// What belongs to the one brushed graph and the book in use.
struct BrushState {
  GEBOOK* book = nullptr;
  INT4 brushedGraph = 0;  // key of the picture brushed last
  INT4 ghost = 0;         // key of the brushing rectangle, 0 when none
  bool handlesRemoved = false;
  INT4 newHits = 0;       // items the last selection found
};
BrushState& B() {
  static BrushState state;
  return state;
}

template <class Function>
Function Lib(const char* name) {
  return mGraphLibraryExportAs<Function>(name);
}
void LibAction(const char* name) {
  if (auto f = Lib<qvxgraf::EditorAction>(name)) f();
}
INT2 ShowUserInteger(const char* name) {
  auto f = Lib<INT2 (*)(const char*)>("mShowUserInteger");
  return f ? f(name) : 0;
}
void SetUserInteger(const char* name, INT2 value) {
  if (auto f = Lib<void (*)(const char*, INT2)>("mSetUserInteger")) f(name, value);
}
INT4 SelectByPoint(INT4 x, INT4 y, const char* start) {
  auto f = Lib<qvxgraf::GenerateSelectionByPoint>("mGenerateSelectionByPoint");
  return f ? f(x, y, start) : 0;
}
bool AnyQueued() {
  auto f = Lib<qvxgraf::AnyQueuedSelection>("mAnyQueuedSelection");
  return f && f() != 0;
}
bool NextPicked(INT4& key, INT2& kind) {
  auto f = Lib<qvxgraf::GetPickedObject>("mGetPickedObject");
  if (!f || !AnyQueued()) return false;
  f(&key, &kind);
  return true;
}
INT4 SelectByArea(float left, float bottom, float right, float top) {
  auto f = Lib<qvxgraf::GenerateSelectionByArea>("mGenerateSelectionByArea");
  const float lower[3] = {std::min(left, right), std::min(bottom, top), 0};
  const float upper[3] = {std::max(left, right), std::max(bottom, top), 0};
  return f ? f(lower, upper) : 0;
}

MHWND Sheet() { return B().book ? B().book->hDEwnd : nullptr; }
bool InBrushMode() { return B().book && B().book->nMode == 2; }
bool ShiftDown() { return ((GetKeyState(VK_SHIFT) | GetAsyncKeyState(VK_SHIFT)) & 0x8000) != 0; }

INT4 PictureKey() {
  const INT4 key = mDLOpenSegmentKey("?Current");
  mDLCloseSegment();
  return key;
}

void DeleteGhost() {
  if (!B().ghost) return;
  mDLDeleteByKey(B().ghost);
  B().ghost = 0;
}

// The palette line indexes whose points show selection handles.
std::vector<INT4> HandleLines(MHWND sheet) {
  std::vector<INT4> lines;
  const INT4 count = mGetWorksheetSavedBrushCount(sheet);
  const MHANDLE block = mGetWorksheetSavedBrushList(sheet);
  if (!block || count <= 0) return lines;
  if (const auto* entries = static_cast<const INT4*>(mLock(block))) {
    lines.assign(entries, entries + std::min<size_t>(static_cast<size_t>(count), mSize(block) / sizeof(INT4)));
    mUnlock(block);
  }
  return lines;
}

void StoreHandleLines(MHWND sheet, const std::vector<INT4>& lines) {
  if (const MHANDLE old = mGetWorksheetSavedBrushList(sheet)) mFree(old);
  MHANDLE block = nullptr;
  if (!lines.empty()) {
    block = mAlloc(3, lines.size() * sizeof(INT4), 0);
    if (!block) {
      mAssert("hSelect", QVX_MODULE, __LINE__, MFALSE, 0);
    } else if (auto* entries = static_cast<INT4*>(mLock(block))) {
      std::memcpy(entries, lines.data(), lines.size() * sizeof(INT4));
      mUnlock(block);
    }
  }
  mSetWorksheetSavedBrushList(sheet, block);
  mSetWorksheetSavedBrushCount(sheet, block ? static_cast<INT2>(lines.size()) : 0);
}

// The hit-list entry a palette line shows, found by the row the line names. -1
// (after the assertion) for a row not brushed.
INT4 EntryOfLine(INT4 line, const std::vector<BrushHit>& hits, MBOOL showRows) {
  const HWND list = static_cast<HWND>(mBrushPaletteList());
  INT4 row = 0;
  if (list) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length != LB_ERR) {
      std::string text(static_cast<size_t>(length) + 1, '\0');
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
      text.resize(std::strlen(text.c_str()));
      row = mBrushPaletteLineRow(text, showRows);
    }
  }
  // Lines are listed in hit-list order, so the line's own entry comes first; two
  // points of one row (overlaid point sets) each keep their line.
  if (row > 0 && line >= 0 && static_cast<size_t>(line) < hits.size() && hits[static_cast<size_t>(line)].row == row)
    return line;
  for (size_t i = 0; i < hits.size(); ++i)
    if (row > 0 && hits[i].row == row) return static_cast<INT4>(i);
  mAssert("i4Row < mCGetOldHitCt(pGEActBook->hDEwnd)", QVX_MODULE, __LINE__, MFALSE, 0);
  return -1;
}

void RemoveHandles(const BrushHit& hit) {
  mDLOpenSegmentByKey(hit.owner);
  if (mDLShowExistenceOf("handle", "self") == 1) mDLDeleteSegment("handle");
  mDLCloseSegment();
}

void DrawHandles(const BrushHit& hit) {
  mDLOpenSegmentByKey(hit.owner);
  auto initialize = Lib<INT4 (*)()>("mInitializeHandleSegment");
  auto draw = Lib<qvxgraf::DrawSelection>("mDrawSelection");
  if (initialize && draw) {
    mDLOpenSegmentByKey(initialize());
    draw(1, hit.item);
    mDLCloseSegment();
  }
  mDLCloseSegment();
}

// The ID settings that apply to the active graph.
struct IdsInUse {
  MBOOL showRows = MTRUE;
  MBOOL showIds = MFALSE;
  std::vector<INT2> columns;
};

IdsInUse CurrentIds() {
  IdsInUse ids;
  const GEBOOK* book = B().book;
  if (!book || book->bSharedIDs) {
    const BrushIdSettings& s = mBrushingSettings().ids;
    ids.showRows = s.showRows;
    ids.showIds = s.showIds;
    ids.columns = s.columns;
    return ids;
  }
  ids.showRows = book->bIDRows ? MTRUE : MFALSE;
  ids.showIds = book->bIDVars ? MTRUE : MFALSE;
  if (book->hIDVars && book->nIDVarCt > 0) {
    if (const auto* numbers = static_cast<const INT2*>(mLock(book->hIDVars))) {
      ids.columns.assign(numbers, numbers + book->nIDVarCt);
      mUnlock(book->hIDVars);
    }
  }
  return ids;
}

void StoreLineWidth(INT4 width) {
  GEBOOK* book = B().book;
  if (!book || book->bSharedIDs) mBrushingSettings().ids.lineWidth = width;
  else book->nIDLineWidth = static_cast<INT2>(width);
}

std::string Trimmed(const char* text, INT4 length) {
  std::string s(text, static_cast<size_t>(std::max(length, 0)));
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The worksheet when it is open and not the current one (to be made temporarily
// current), else null.
Worksheet* OtherSheet(MHWND sheet) {
  return sheet && mCWorksheetExists(sheet) && !mCIsCurrentWorksheet(sheet) ? mCFindWorksheet(sheet) : nullptr;
}

void SetHeader(const IdsInUse& ids) {
  std::vector<BrushIdCell> names;
  if (ids.showIds) {
    TemporarilyCurrent current(OtherSheet(Sheet()));
    for (INT2 column : ids.columns) {
      char name[kIdNameChars + 1];
      const char* own = mGetRCName(kColumnKind, column);
      if (*own) std::snprintf(name, sizeof name, "%s", own);
      else std::snprintf(name, sizeof name, "C%d", static_cast<int>(column));
      names.push_back({name, mGetRCDisplayWidth(kColumnKind, column)});
    }
  }
  const std::string header = mBrushPaletteHeader(ids.showRows, names);
  const INT4 width = static_cast<INT4>(header.size()) + 20;
  StoreLineWidth(width);
  mBrushFitPaletteWidth(width);
  mBrushSetPaletteHeader(header.c_str());
}

std::string LineOf(const BrushHit& hit, const IdsInUse& ids) {
  std::vector<BrushIdCell> cells;
  if (ids.showIds) {
    for (INT2 column : ids.columns) {
      char text[512] = {};
      INT4 length = 0;
      mGetColCellDisplay(column, hit.row, text, &length, sizeof text);
      cells.push_back({Trimmed(text, length), mGetRCDisplayWidth(kColumnKind, column)});
    }
  }
  return mBrushPaletteLine(hit.row, ids.showRows, cells);
}

// Repaints the Data window's row labels, where the brushed rows are marked.
void RepaintRowLabels(MHWND sheet) {
  HWND window = static_cast<HWND>(sheet);
  if (!sheet || !IsWindow(window)) return;
  TemporarilyCurrent current(OtherSheet(sheet));
  const DERect r = mReadCurrentDE().rcRowLabels;
  const RECT labels{r.left, r.top, r.right, r.bottom};
  InvalidateRect(window, r.right > r.left ? &labels : nullptr, FALSE);
}

// The brushed points become the hit list: the new selection replaces it, or with
// Shift is added to it (a point listed already is not added twice).
void CollectHits() {
  const MHWND sheet = Sheet();
  std::vector<BrushHit> found;
  INT4 key = 0;
  INT2 kind = 0;
  while (NextPicked(key, kind)) {
    const INT4 owner = mDLShowOwnerByKey(key);
    mDLOpenSegmentByKey(owner);
    const INT2 canBrush = ShowUserInteger("CanBrush");
    INT4 row = 0;
    mDLShowUserValue(&row);
    mDLCloseSegment();
    if (canBrush != 0 && key != B().ghost) found.push_back(BrushHit{key, owner, row, 0});
  }
  // The graph's data has "BrushRows" rows: a point outside them names no row.
  mDLOpenSegment("?Current");
  auto showLong = Lib<INT4 (*)(const char*)>("mShowUserLong");
  const INT4 rowCount = showLong ? showLong("BrushRows") : 0;
  mDLCloseSegment();
  if (!mBrushCollectHits(sheet, found, ShiftDown() ? MTRUE : MFALSE, rowCount)) {
    // The hit list could not grow: the brush ends here (the assertion said so).
    B().newHits = 0;
  }
}

// Applies the change to each brushable point set of the graph, opened.
void ForEachBrushableSet(const std::function<void()>& change) {
  for (const std::string& path : mDLMatchingSegments(kPointSets)) {
    mDLOpenSegment(path.c_str());
    if (ShowUserInteger("CanBrush") != 0) change();
    mDLCloseSegment();
  }
}

void MarkPointsForRedraw(const char* pattern) {
  for (const std::string& path : mDLMatchingSegments(pattern)) mDLControlUpdate(path.c_str(), "redraw geometry");
}

// The rows' point segments of the open points segment take their row styles.
void AttachRowStyles(MHWND sheet) {
  SetUserInteger("BrushSetup", 1);
  std::vector<INT4> holders;
  if (ShowUserInteger("Grouping") != 0) {
    mDLBeginContentsSearch(".", "segment");
    char kind[32];
    INT4 key = 0;
    while (mDLFindContents(kind, &key, sizeof kind)) holders.push_back(key);
    mDLEndContentsSearch();
  } else {
    holders.push_back(0);  // the open segment itself
  }
  for (INT4 holder : holders) {
    if (holder) mDLOpenSegmentByKey(holder);
    std::vector<INT4> points;
    mDLBeginContentsSearch(".", "segment");
    char kind[32];
    INT4 key = 0;
    while (mDLFindContents(kind, &key, sizeof kind)) points.push_back(key);
    mDLEndContentsSearch();
    for (INT4 point : points) {
      mDLOpenSegmentByKey(point);
      INT4 row = 0;
      mDLShowUserValue(&row);
      const INT4 style = mDLOpenSegmentKey(mBrushRowStylePath(sheet, row).c_str());
      mDLCloseSegment();
      mDLStyleSegmentByKey(style);
      mDLCloseSegment();
    }
    if (holder) mDLCloseSegment();
  }
}

// Row styles that came with a project move under this worksheet's styles.
void AdoptProjectStyles(MHWND sheet) {
  if (mDLMatchingSegments("?Style Library/quorvex/prjbrush/*").empty()) return;
  for (const char* pattern : {"?Style Library/quorvex/brush/*/*", "?Style Library/quorvex/brush/*"})
    for (const std::string& path : mDLMatchingSegments(pattern)) mDLDeleteSegment(path.c_str());
  const std::string prefix = mBrushStylePrefix(sheet);
  mDLCreateSegment("?Style Library/quorvex/brush");
  mDLCreateSegment(prefix.substr(0, prefix.size() - 1).c_str());
  for (const std::string& path : mDLMatchingSegments("?Style Library/quorvex/prjbrush/*/*")) {
    const std::string target = prefix + path.substr(path.rfind('/') + 1);
    if (mDLShowExistenceOf(target.c_str(), "self") != 1) mDLRenameSegment(path.c_str(), target.c_str());
  }
  for (const std::string& path : mDLMatchingSegments("?Style Library/quorvex/prjbrush/*"))
    mDLDeleteSegment(path.c_str());
}

// The rubber band from the press: the rectangle stays as the ghost. False when
// the drag was cancelled.
bool RubberBand(const POINT& at) {
  auto begin = Lib<qvxgraf::BeginDrag>("mBeginDrag");
  auto step = Lib<qvxgraf::GetDragAction>("mGetDragAction");
  auto stretching = Lib<qvxgraf::ComputeStretching>("mComputeStretching");
  auto rectangle = Lib<qvxgraf::DrawRectangle>("mDrawRectangle");
  if (!begin || !step || !stretching || !rectangle) return false;
  GEBOOK& book = *B().book;
  book.kDragSeg = book.kGhostSeg;
  const MHANDLE cursors = mGetCursorStack();
  if (cursors) mCursorPush(cursors, kBrushCursor);
  INT4 shift = 0, escape = 0, doubleClick = 0, held = 0;
  GEPOINT start{}, now{};
  begin(0, at.x, at.y, &shift, &start);
  float sx = 1, sy = 1;
  stretching(&sx, &sy);
  now = start;
  const auto band = [&] {
    DeleteGhost();
    GEPOINT a = start, b = now;
    B().ghost = rectangle(0, sx, sy, &a, &b, 1);
  };
  while (step(0, &escape, &shift, &doubleClick, &held, &now)) band();
  // The ghost shows the rectangle brushed: the one up to where the button went up.
  const bool moved = now.x != start.x || now.y != start.y;
  if (!escape && moved) band();
  if (cursors) mCursorPop(cursors);
  mDLCloseSegment();
  ReleaseCapture();
  if (escape) return false;
  if (!moved) {
    DeleteGhost();
    B().newHits = 0;
    return true;
  }
  // The corners as outer window coordinates of the graph.
  float a[3] = {start.x, start.y, 0}, b[3] = {now.x, now.y, 0}, wa[3] = {}, wb[3] = {};
  mDLOpenSegmentByKey(book.kGhostSeg);
  mDLComputeCoordinates(".", "object", a, "outer window", wa);
  mDLComputeCoordinates(".", "object", b, "outer window", wb);
  mDLCloseSegment();
  B().newHits = SelectByArea(wa[0], wa[1], wb[0], wb[1]);
  return true;
}

// Drags the ghost: the points inside it are brushed at every step.
void MoveGhost(const POINT& at) {
  auto begin = Lib<qvxgraf::BeginDrag>("mBeginDrag");
  auto step = Lib<qvxgraf::GetDragAction>("mGetDragAction");
  auto describe = Lib<qvxgraf::GetObjectDesc>("mGetObjectDesc");
  auto offset = Lib<qvxgraf::OffsetObject>("mOffsetObject");
  auto corners = Lib<qvxgraf::GetRectangleCorners>("mGetRectangleCorners");
  INT4 key = 0;
  INT2 kind = 0;
  if (!begin || !step || !describe || !offset || !corners || !NextPicked(key, kind)) return;
  while (AnyQueued()) NextPicked(key, kind);  // the ghost is the only thing there
  INT4 count = 0;
  GEPOINT* points = nullptr;
  const MHANDLE desc = describe(B().ghost, 3, &count, &points);
  if (!desc) return;
  GEBOOK& book = *B().book;
  book.kDragSeg = book.kGhostSeg;
  INT4 shift = 0, escape = 0, doubleClick = 0, held = 0;
  GEPOINT reference{}, now{};
  begin(0, at.x, at.y, &shift, &reference);
  now = reference;
  // Each step moves the ghost and brushes what it covers; the drag ends when the
  // button goes up, and the ghost then follows to where it went up.
  const auto moveTo = [&] {
    mDLDeleteByKey(B().ghost);
    B().ghost = offset(&now, &reference, 3, 1, points, count);
    mDLUpdateDisplay();
    float left = 0, top = 0, right = 0, bottom = 0;
    corners(points, count, &left, &top, &right, &bottom);
    float lo[3] = {left, bottom, 0}, hi[3] = {right, top, 0}, wlo[3] = {}, whi[3] = {};
    mDLComputeCoordinates(".", "object", lo, "outer window", wlo);
    mDLComputeCoordinates(".", "object", hi, "outer window", whi);
    B().newHits = SelectByArea(wlo[0], wlo[1], whi[0], whi[1]);
    CollectHits();
    mGBDisplayIDs();
    mDLUpdateDisplay();
    RepaintRowLabels(Sheet());
  };
  while (step(0, &escape, &shift, &doubleClick, &held, &now)) moveTo();
  if (!escape && (now.x != reference.x || now.y != reference.y)) moveTo();
  mDLCloseSegment();
  ReleaseCapture();
  mUnlock(desc);
  mFree(desc);
}

// The brushing worksheet's indicator column follows the brush when it is on with
// automatic update.
void StoreIndicatorWhenAsked(MHWND sheet) {
  if (!sheet || !mCWorksheetExists(sheet)) return;
  const BrushIndicatorSettings settings = mBrushingHost().indicatorSettings();
  if (settings.on && settings.autoUpdate) mBrushStoreIndicatorColumn();
}

}  // namespace

INT4 mGEChangeBook(void* book) {
  B().book = static_cast<GEBOOK*>(book);
  return 1;
}

void mBrushShowHandlesOfLines(const std::vector<INT4>& chosen) {
  const MHWND sheet = Sheet();
  if (!sheet) return;
  const std::vector<BrushHit> hits = mBrushHits(sheet);
  const MBOOL showRows = CurrentIds().showRows;
  const std::vector<INT4> old = HandleLines(sheet);
  std::vector<INT4> lines = chosen;
  std::sort(lines.begin(), lines.end());
  // Both lists ascend: a line in both keeps its handles.
  size_t i = 0, j = 0;
  while (i < old.size() || j < lines.size()) {
    if (j == lines.size() || (i < old.size() && old[i] < lines[j])) {
      const INT4 entry = EntryOfLine(old[i++], hits, showRows);
      if (entry >= 0) RemoveHandles(hits[static_cast<size_t>(entry)]);
    } else if (i == old.size() || lines[j] < old[i]) {
      const INT4 entry = EntryOfLine(lines[j++], hits, showRows);
      if (entry >= 0) DrawHandles(hits[static_cast<size_t>(entry)]);
    } else {
      ++i, ++j;
    }
  }
  StoreHandleLines(sheet, lines);
  mDLUpdateDisplay();
}

namespace {
// No point keeps selection handles, and no palette line stays chosen.
void RemoveAllHandles() {
  if (mBrushPaletteList()) mBrushClearPaletteSelection();
  mBrushShowHandlesOfLines({});
}

// The palette list's chosen lines, as the user left them.
void PaletteSelectionChanged() {
  const HWND list = static_cast<HWND>(mBrushPaletteList());
  std::vector<INT4> lines;
  if (list) {
    const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    if (count == LB_ERR) {
      const LRESULT line = SendMessageA(list, LB_GETCURSEL, 0, 0);
      if (line != LB_ERR) lines.push_back(static_cast<INT4>(line));
    } else if (count > 0) {
      std::vector<int> chosen(static_cast<size_t>(count));
      const LRESULT got = SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                       reinterpret_cast<LPARAM>(chosen.data()));
      const LRESULT total = SendMessageA(list, LB_GETCOUNT, 0, 0);
      for (LRESULT k = 0; k < got; ++k)
        if (chosen[static_cast<size_t>(k)] < total) lines.push_back(chosen[static_cast<size_t>(k)]);
    }
  }
  mBrushShowHandlesOfLines(lines);
}
}  // namespace

void mBeginBrushing(void) {
  const MHWND sheet = Sheet();
  if (!B().book) return;
  const MHANDLE cursors = mGetCursorStack();
  if (cursors) mCursorPush(cursors, kWaitCursor);
  LibAction("mEndModalAction");
  LibAction("mUnselectAll");
  ++mBrushingSettings().graphsInBrushMode;
  AdoptProjectStyles(sheet);
  // Nothing in the graph can be picked but the brushable points and the ghost.
  mDLOpenSegment("?Current");
  mDLSetSelectability("geometry=off");
  mDLSetRenderingOptions("attribute lock=(selectability)");
  mDLCloseSegment();
  ForEachBrushableSet([sheet] {
    mDLSetRenderingOptions("no attribute lock");
    mDLSetSelectability("markers=on");
    if (ShowUserInteger("BrushSetup") == 0) AttachRowStyles(sheet);
  });
  mDLOpenSegment(kGhost);
  mDLSetSelectability("edges=on!, faces=on!");
  mDLSetRenderingOptions("no attribute lock");
  mDLCloseSegment();
  mDLControlUpdate("?Current", "unset redraw");
  mDLUpdateDisplay();
  mBrushSetPaletteSelectionHandler(&PaletteSelectionChanged);
  mBrushSetPaletteRebuildHandler(&mGBDisplayIDs);
  if (!mBrushPaletteWindow()) mBrushCreatePalette(B().book->hWnd, kPaletteColumns, kPaletteLines);
  else mBrushEnablePaletteList();
  mGBDisplayIDs();
  // The brushed rows show in every graph window.
  MarkPointsForRedraw("/driver/msw/quorvex*/figure*/object/data/symbol*/points");
  mDLUpdateDisplay();
  if (cursors) mCursorPop(cursors);
}

void mBrush(const POINT* at) {
  const MHWND sheet = Sheet();
  if (!B().book || !at || !sheet) return;
  if (mGetWorksheetSavedBrushCount(sheet) > 0) RemoveAllHandles();
  if (B().ghost && SelectByPoint(at->x, at->y, kGhost) > 0) {
    MoveGhost(*at);
  } else {
    B().newHits = SelectByPoint(at->x, at->y, "");
    const bool dropGhost = B().newHits > 0 && B().ghost;
    if (B().newHits == 0) {
      if (B().ghost) {
        DeleteGhost();
        mDLUpdateDisplay();
      }
      if (!RubberBand(*at)) {
        StoreIndicatorWhenAsked(sheet);
        return;
      }
    }
    const INT4 picture = PictureKey();
    if (picture != B().brushedGraph) {
      mBrushClearHighlighting(sheet);
      MarkPointsForRedraw(kPointSets);
      B().brushedGraph = picture;
    }
    CollectHits();
    if (dropGhost) DeleteGhost();
    mGBDisplayIDs();
    mDLUpdateDisplay();
    RepaintRowLabels(sheet);
  }
  StoreIndicatorWhenAsked(sheet);
}

void mEndBrushing(INT4 flag) {
  const MHWND sheet = Sheet();
  if (!B().book) return;
  if (PictureKey() == B().brushedGraph) {
    if (mGetWorksheetSavedBrushCount(sheet) > 0) RemoveAllHandles();
    const std::vector<BrushHit> hits = mBrushHits(sheet);
    if (flag == 1) {
      LibAction("mUnselectAll");
      if (auto start = Lib<qvxgraf::StartNewSelection>("mStartNewSelection")) start(static_cast<INT4>(hits.size()));
      if (auto add = Lib<qvxgraf::AddToSelection>("mAddToSelection"))
        for (const BrushHit& hit : hits) add(hit.item, 1);
      LibAction("mEndNewSelection");
      LibAction("mIndicateSelection");
      if (auto tool = Lib<qvxgraf::SetTool>("mSetTool")) tool(0);
      B().book->nTool = 0;
      LibAction("mGEResetFocus");
    }
    mBrushClearHighlighting(sheet);
    B().newHits = 0;
    DeleteGhost();
    RepaintRowLabels(sheet);
  }
  BrushingSettings& settings = mBrushingSettings();
  if (settings.graphsInBrushMode > 0 && --settings.graphsInBrushMode == 0) mHideBrushPalette();
  mDLOpenSegment("?Current");
  mDLSetSelectability("everything=off,geometry=on");
  mDLUnsetOneRenderingOption("attribute lock");
  mDLCloseSegment();
  ForEachBrushableSet([] {
    mDLUnsetSelectability();
    mDLUnsetOneRenderingOption("attribute lock");
  });
  mDLOpenSegment(kGhost);
  mDLUnsetSelectability();
  mDLUnsetOneRenderingOption("attribute lock");
  mDLCloseSegment();
  mDLUpdateDisplay();
  if (const HWND list = static_cast<HWND>(mBrushPaletteList())) SendMessageA(list, LB_RESETCONTENT, 0, 0);
  mBrushDisablePaletteList();
}

void mGBDisplayIDs(void) {
  const HWND list = static_cast<HWND>(mBrushPaletteList());
  if (!list) {
    // No palette to list them in: the brushed rows are coloured all the same.
    if (InBrushMode()) mBrushHighlightRows(Sheet(), mBrushingSettings().colourIndex);
    return;
  }
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const IdsInUse ids = CurrentIds();
  SetHeader(ids);
  if (!InBrushMode()) {
    mBrushDisablePaletteList();
  } else {
    mBrushEnablePaletteList();
    const MHWND sheet = Sheet();
    const std::vector<BrushHit> hits = mBrushHits(sheet);
    if (!hits.empty()) {
      SendMessageA(list, WM_SETREDRAW, FALSE, 0);
      mBrushHighlightRows(sheet, mBrushingSettings().colourIndex);
      TemporarilyCurrent current(ids.showIds ? OtherSheet(sheet) : nullptr);
      for (const BrushHit& hit : hits) {
        const LRESULT added = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LineOf(hit, ids).c_str()));
        if (added == LB_ERR || added == LB_ERRSPACE) {
          mBrushSetPaletteListOverflow(MTRUE);
          break;
        }
      }
      SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    }
  }
  InvalidateRect(list, nullptr, TRUE);
  if (mBrushPaletteListOverflow()) {
    mBrushSetPaletteListOverflow(MFALSE);
    mMessageBox("Not all points could be listed.", "QUORVEX", MB_OK | MB_ICONINFORMATION);
  }
}

void mTempRemoveBrushingHandles(INT4 flag) {
  const MHWND sheet = Sheet();
  if (!B().book || PictureKey() != B().brushedGraph) return;
  const std::vector<INT4> lines = HandleLines(sheet);
  if (lines.empty()) return;
  const std::vector<BrushHit> hits = mBrushHits(sheet);
  const MBOOL showRows = CurrentIds().showRows;
  if (flag == 1) {
    if (B().handlesRemoved) {
      mAssert("! bHandlesRemoved", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    B().handlesRemoved = true;
    for (INT4 line : lines)
      if (const INT4 entry = EntryOfLine(line, hits, showRows); entry >= 0) RemoveHandles(hits[static_cast<size_t>(entry)]);
  } else {
    if (!B().handlesRemoved) {
      mAssert("bHandlesRemoved", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    B().handlesRemoved = false;
    for (INT4 line : lines)
      if (const INT4 entry = EntryOfLine(line, hits, showRows); entry >= 0) DrawHandles(hits[static_cast<size_t>(entry)]);
  }
}

void mGESetBrushingCursor(void) {
  if (!B().book) return;
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(static_cast<HWND>(B().book->hWnd), &at);
  const bool overGhost = B().ghost && SelectByPoint(at.x, at.y, kGhost) > 0;
  // The probe leaves nothing queued.
  INT4 key = 0;
  INT2 kind = 0;
  while (NextPicked(key, kind)) {
  }
  if (const MHANDLE cursors = mGetCursorStack()) mCursorSet(cursors, overGhost ? kGhostCursor : kBrushCursor);
}

INT4 mKeepBrushingModule() { return 1; }
