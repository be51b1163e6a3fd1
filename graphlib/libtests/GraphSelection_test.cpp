// Selecting objects of a graph: picks at computed points and in rectangles, the
// edges of a segment's window, clicks and rubber bands sent as mouse messages,
// handles, and the editor's plane geometry.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "GraphTestHost.h"
#include "editor/EditorArrows.h"
#include "editor/EditorBook.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorMove.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTracking.h"

namespace graph_selection_test {

using namespace graphtest;

// A graph of 400 x 300 pixels: an annotation box in the lower left quarter
// (its own window (-1, 0, -1, 0), pixels 0..200 across and 150..300 down) filled
// by a polygon, and a marker at (0.8, 0.8) of the figure (pixel (360, 30)).
class GraphSelection : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    const double width = 1, height = 0.75;
    INT4 flag = 0;
    HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
    graph_ = static_cast<HWND>(mGraphWindowState().building);
    mDLOpenSegment("?Picture");
    mDLSetColor("windows=white");
    mDLOpenSegment("annotation/box");
    mDLSetWindow(-1, 0, -1, 0);
    mDLSetColor("faces=red");
    const float box[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    mDLInsertPolygon(4, box);
    mDLCloseSegment();
    mDLOpenSegment("Figure1");
    mDLSetColor("markers=blue");
    marker_ = mDLInsertMarkerKey(0.8f, 0.8f, 0);
    mDLCloseSegment();
    mDLCloseSegment();
    HM_DONE_CREATING_GRAPH();
    HM_SHOW_GRAPH_WINDOW();
    mDLUpdateDisplay();
    Pump();
    container_ = Container(graph_);
    ASSERT_EQ(ClientSize(container_).cx, 400);
    ASSERT_EQ(ClientSize(container_).cy, 300);
    SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph_), 0);
    SendMessageA(graph_, WM_COMMAND, kCmdEditMode, 0);
    ASSERT_EQ(mGetActiveBook(), mGraphEntryOf(graph_)->hGEBook);
    ASSERT_EQ(mGEGetMode(), 1);
  }
  std::string Box() const { return Driver(graph_) + "/annotation/box"; }
  // The kinds of what the point picks, in the order they come.
  static std::vector<INT2> Picked(INT4 x, INT4 y, const char* segment) {
    std::vector<INT2> kinds;
    mGenerateSelectionByPoint(x, y, segment);
    while (mAnyQueuedSelection()) {
      INT4 key = 0;
      INT2 kind = 0;
      mGetPickedObject(&key, &kind);
      kinds.push_back(kind);
    }
    return kinds;
  }
  void Click(INT4 x, INT4 y, WPARAM keys = MK_LBUTTON) {
    PostMessageA(container_, WM_LBUTTONDOWN, keys, MAKELPARAM(x, y));
    PostMessageA(container_, WM_LBUTTONUP, keys & ~MK_LBUTTON, MAKELPARAM(x, y));
    Pump();
  }
  void Band(INT4 x0, INT4 y0, INT4 x1, INT4 y1) {
    PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    PostMessageA(container_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, (y0 + y1) / 2));
    PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
    Pump();
  }
  static GEBOOK& Book() { return *mEditorState().pgeb; }
  HWND graph_ = nullptr, container_ = nullptr;
  INT4 marker_ = 0;
};

TEST_F(GraphSelection, AFigureDrawnPointByPointEndsOnADoubleClickOrAModeOrToolChange) {
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"a double click in edit mode",
       [&] { SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 150)); }},
      {"leaving edit mode", [&] { SendMessageA(graph_, WM_COMMAND, kCmdViewMode, 0); }},
      {"another tool", [] { mGEChooseTool(0); }},
  };
  for (const Case& c : cases) {
    SendMessageA(graph_, WM_COMMAND, kCmdEditMode, 0);
    ASSERT_EQ(mGEGetMode(), 1) << c.what;
    Book().bPolygonOpen = 1;
    Book().bStartNew = 1;
    c.act();
    EXPECT_EQ(Book().bPolygonOpen, 0) << c.what;
    EXPECT_EQ(Book().bStartNew, 0) << c.what;
  }
  // The double click in edit mode stays in it; in view mode it enters edit mode.
  SendMessageA(graph_, WM_COMMAND, kCmdEditMode, 0);
  SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 150));
  EXPECT_EQ(mGEGetMode(), 1);
  SendMessageA(graph_, WM_COMMAND, kCmdViewMode, 0);
  SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 150));
  EXPECT_EQ(mGEGetMode(), 1);
}

TEST_F(GraphSelection, PointsPickTheObjectsDrawnThere) {
  struct Case {
    INT4 x, y;
    std::vector<INT2> kinds;
  } cases[] = {
      {100, 225, {3}},  // inside the box
      {360, 30, {1}},   // on the marker
      {300, 250, {}},   // on nothing
  };
  for (const Case& c : cases) EXPECT_EQ(Picked(c.x, c.y, ""), c.kinds) << c.x << "," << c.y;
  // The box is classified once: an upright rectangle.
  mDLOpenSegment(Box().c_str());
  EXPECT_EQ(mShowUserInteger("Polygon"), 2);
  mDLCloseSegment();
}

TEST_F(GraphSelection, APointOnTheEdgeOfASegmentsWindowPicksInItAndOnePixelBeyondDoesNot) {
  struct Case {
    INT4 x, y;
    size_t hits;
  } cases[] = {
      {200, 225, 1},  // the right edge: local x = 1
      {201, 225, 0},  // one pixel beyond
      {100, 150, 1},  // the top edge: local y = 1
      {100, 149, 0},
      {0, 299, 1},    // the bottom left corner pixel
  };
  for (const Case& c : cases) EXPECT_EQ(Picked(c.x, c.y, Box().c_str()).size(), c.hits) << c.x << "," << c.y;
}

TEST_F(GraphSelection, RectanglesPickWhatLiesWhollyInsideThem) {
  struct Case {
    const char* what;
    float lower[3], upper[3];
    std::vector<INT2> kinds;
  } cases[] = {
      {"around the marker", {0.7f, 0.7f, 0}, {0.9f, 0.9f, 0}, {1}},
      {"around the box", {-1, -1, 0}, {0.05f, 0.05f, 0}, {3}},
      {"part of the box", {-0.5f, -0.5f, 0}, {0.05f, 0.05f, 0}, {}},
      {"no width", {0.8f, 0.7f, 0}, {0.8f, 0.9f, 0}, {}},
      {"no height", {0.7f, 0.8f, 0}, {0.9f, 0.8f, 0}, {}},
  };
  for (const Case& c : cases) {
    std::vector<INT2> kinds;
    mGenerateSelectionByArea(c.lower, c.upper);
    while (mAnyQueuedSelection()) {
      INT4 key = 0;
      INT2 kind = 0;
      mGetPickedObject(&key, &kind);
      kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, c.kinds) << c.what;
  }
}

TEST_F(GraphSelection, ClicksAndRubberBandsSelect) {
  Click(360, 30);
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Book().pSel[0].kGeom, marker_);
  EXPECT_EQ(Book().pSel[0].nKind, 1);
  EXPECT_EQ(Book().nSelMarkers, 1);
  // Its two handles, 0.03 either side of it.
  std::vector<float> xs;
  char type[16];
  INT4 key = 0;
  mDLBeginContentsSearch((Driver(graph_) + "/Figure1/handle").c_str(), "markers");
  while (mDLFindContents(type, &key, sizeof type)) {
    float x = 0, y = 0, z = 0;
    mDLShowMarker(key, &x, &y, &z);
    xs.push_back(x);
    EXPECT_FLOAT_EQ(y, 0.8f);
  }
  mDLEndContentsSearch();
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(std::max(xs[0], xs[1]), 0.83f, 1e-6);
  EXPECT_NEAR(std::min(xs[0], xs[1]), 0.77f, 1e-6);

  // Shift and a click on the box adds it; shift and a click on the marker takes it away.
  Click(100, 225, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(Book().nSelCt, 2);
  EXPECT_EQ(Book().nSelFills, 1);
  Click(360, 30, MK_LBUTTON | MK_SHIFT);
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Book().pSel[0].nKind, 3);
  EXPECT_EQ(Book().nSelMarkers, 0);

  // A band around the marker selects it alone; an empty band selects nothing.
  Band(330, 10, 390, 50);
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Book().pSel[0].kGeom, marker_);
  Band(300, 250, 310, 260);
  EXPECT_EQ(Book().nSelCt, 0);
  EXPECT_EQ(GetCapture(), nullptr) << "the drag gave the mouse back";

  // Select All takes both; a click on nothing clears them.
  SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
  EXPECT_EQ(Book().nSelCt, 2);
  Click(300, 250);
  EXPECT_EQ(Book().nSelCt, 0);
}

TEST_F(GraphSelection, HandlesStayOutOfTheGraphFile) {
  Click(360, 30);
  ASSERT_EQ(Book().nSelCt, 1);
  char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  GetTempFileNameA(folder, "sel", 0, name);
  ASSERT_EQ(mSaveGraphFile(graph_, name), 1);
  MHWND opened = nullptr;
  ASSERT_EQ(mOpenGraphFile(&opened, name), 1);
  DeleteFileA(name);
  INT4 handles = 0;
  mDLBeginSegmentSearch((Driver(static_cast<HWND>(opened)) + "/Figure1/handle").c_str());
  mDLShowSegmentCount(&handles);
  mDLEndSegmentSearch();
  EXPECT_EQ(handles, 0);
  // The selection keeps its handles in its own graph.
  EXPECT_EQ(mDLShowExistenceOf((Driver(graph_) + "/Figure1/handle").c_str(), "self"), 1);
}

TEST_F(GraphSelection, TheDragLoopReportsKeysAndEndsOnButtonUpEscapeOrALostCapture) {
  Book().hWnd = container_;
  INT4 flags = 0;
  POINT at{};
  // A shift press stops one step with shift set; its auto-repeat is ignored and
  // the button-up ends the drag at its own position.
  ASSERT_EQ(mTrackMouseDrag(0, 0, &flags), 1);
  EXPECT_EQ(GetCapture(), container_);
  PostMessageA(container_, WM_KEYDOWN, VK_SHIFT, 1);
  EXPECT_EQ(mWaitForMouseAction(kMaskShift, 0, &flags, &at, nullptr), 1);
  EXPECT_TRUE(flags & kDragShift);
  PostMessageA(container_, WM_KEYDOWN, VK_SHIFT, 1 | (1L << 30));
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(17, 23));
  EXPECT_EQ(mWaitForMouseAction(kMaskShift, 0, &flags, &at, nullptr), 0);
  EXPECT_EQ(at.x, 17);
  EXPECT_EQ(at.y, 23);
  EXPECT_EQ(GetCapture(), nullptr);

  struct Case {
    const char* what;
    INT4 stopMask, endMask, going, flag;
  } escapes[] = {{"Escape ends the drag", 0, kMaskEscape, 0, kDragEscape},
                 {"Escape only stops a step", kMaskEscape, 0, 1, kDragEscape}};
  for (const Case& c : escapes) {
    flags = 0;
    mTrackMouseDrag(0, 0, &flags);
    PostMessageA(container_, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(mWaitForMouseAction(c.stopMask, c.endMask, &flags, &at, nullptr), c.going) << c.what;
    EXPECT_TRUE(flags & c.flag) << c.what;
    ReleaseCapture();
  }

  // A window that takes the mouse ends the drag: the button-up will not come.
  flags = 0;
  mTrackMouseDrag(0, 0, &flags);
  SetCapture(frame_);
  EXPECT_EQ(mWaitForMouseAction(0, 0, &flags, &at, nullptr), 0);
  ReleaseCapture();
}

TEST_F(GraphSelection, TheHeldFlagComesOnlyWhenTheButtonStaysDownWithoutMoving) {
  INT4 flags = 0;
  POINT at{};
  // A quick click ends in one step without the flag.
  ASSERT_EQ(mTrackMouseDrag(0, 0, &flags), 1);
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(mWaitForMouseAction(kMaskHold, 0, &flags, &at, nullptr), 0);
  EXPECT_FALSE(flags & kDragHeld);
  // Held still for more than 300 ms: one step stops with the flag, once.
  ASSERT_EQ(mTrackMouseDrag(0, 0, &flags), 1);
  Sleep(350);
  EXPECT_EQ(mWaitForMouseAction(kMaskHold, 0, &flags, &at, nullptr), 1);
  EXPECT_TRUE(flags & kDragHeld);
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  flags = 0;
  EXPECT_EQ(mWaitForMouseAction(kMaskHold, 0, &flags, &at, nullptr), 0);
  EXPECT_FALSE(flags & kDragHeld) << "the timer ran out once";
}

// Moving the box of the fixture. In its segment one pixel across is 2 / 200 =
// 0.01 of its window and one pixel down is 2 / 150; its stretch factors are
// (4/3, 1) since it is 200 pixels wide and 150 high.
class GraphMove : public GraphSelection {
 protected:
  void SetUp() override {
    GraphSelection::SetUp();
    mSetGraphPrompts(&prompts_);
  }
  void TearDown() override {
    mSetGraphPrompts(nullptr);
    mGraphLibraryState().movementThreshold = 0.0125F;
    mGENotePrefsChanged();
    GraphSelection::TearDown();
  }
  // The box's polygon, put back at (-1, -1)..(1, 1) and selected.
  void ResetBox() {
    mUnselectAll();
    mDLOpenSegment(Box().c_str());
    mDLFlushContents(".", "geometry");
    const float box[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    mDLInsertPolygon(4, box);
    mDLCloseSegment();
    Click(100, 225);
    ASSERT_EQ(Book().nSelCt, 1);
  }
  // The offset of the box's first corner from (-1, -1).
  GEPOINT BoxOffset() const {
    char type[16];
    INT4 key = 0;
    mDLBeginContentsSearch(Box().c_str(), "polygons");
    mDLFindContents(type, &key, sizeof type);
    mDLEndContentsSearch();
    const std::vector<GEPOINT> p = mGetObjectPoints(key, 3);
    return p.empty() ? GEPOINT{99, 99, 0} : GEPOINT{p[0].x + 1, p[0].y + 1, 0};
  }
  ScriptedPrompts prompts_;
};

TEST_F(GraphMove, DraggingASelectedObjectMovesItByThePointersOffset) {
  struct Case {
    const char* what;
    float threshold;
    INT4 dx, dy;       // pixels from the press at (100, 225)
    UINT escapeOrShift;  // a key pressed during the drag
    float wantX, wantY;
    bool recorded;
  } cases[] = {
      {"a plain drag", 0.0125F, 40, -30, 0, 0.4F, 0.4F, true},
      {"shift keeps it horizontal: 0.1333 < 0.5333 x 0.41421", 0.0125F, 40, -10, VK_SHIFT, 0.4F, 0, true},
      {"shift keeps it vertical", 0.0125F, 3, 30, VK_SHIFT, 0, -0.4F, true},
      {"Escape moves nothing", 0.0125F, 40, -30, VK_ESCAPE, 0, 0, false},
      {"3 pixels are 0.04 on screen, short of 0.05", 0.05F, 3, 0, 0, 0, 0, false},
      {"4 pixels are 0.0533 on screen", 0.05F, 4, 0, 0, 0.04F, 0, true},
  };
  for (const Case& c : cases) {
    mGraphLibraryState().movementThreshold = c.threshold;
    mGENotePrefsChanged();
    ResetBox();
    Book().nUndoString = 8045;
    // Steps between the press and the release take the pointer's place: it rests
    // on the press, and shift is held as a user holds it.
    POINT screen{100, 225};
    ClientToScreen(container_, &screen);
    SetCursorPos(screen.x, screen.y);
    if (c.escapeOrShift == VK_SHIFT) keybd_event(VK_SHIFT, 0, 0, 0);
    PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 225));
    PostMessageA(container_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + c.dx / 2, 225 + c.dy / 2));
    // The loop reads mouse messages before keys: Escape comes before the release.
    if (c.escapeOrShift == VK_ESCAPE) {
      PostMessageA(container_, WM_KEYDOWN, VK_ESCAPE, 1);
      Pump();
    }
    PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(100 + c.dx, 225 + c.dy));
    Pump();
    if (c.escapeOrShift == VK_SHIFT) {
      keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
      Pump();
    }
    const GEPOINT moved = BoxOffset();
    EXPECT_NEAR(moved.x, c.wantX, 1e-4) << c.what;
    EXPECT_NEAR(moved.y, c.wantY, 1e-4) << c.what;
    EXPECT_EQ(Book().nUndoString == 8047, c.recorded) << c.what;
    EXPECT_EQ(Book().nSelCt, 1) << c.what << ": the box stays selected";
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
    EXPECT_EQ(mDLShowExistenceOf((Box() + "/ghost").c_str(), "self"), 0) << c.what << ": no outline left";
  }
  EXPECT_TRUE(prompts_.messages.empty());
}

// Releases the button from another thread after the hold time, first noting the
// cursor shown while the button is held still.
struct LateRelease {
  HWND container;
  POINT at;
  HCURSOR seen = nullptr;
  static DWORD WINAPI Run(void* self) {
    auto& r = *static_cast<LateRelease*>(self);
    Sleep(700);
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (GetCursorInfo(&info)) r.seen = info.hCursor;
    PostMessageA(r.container, WM_LBUTTONUP, 0, MAKELPARAM(r.at.x, r.at.y));
    return 0;
  }
};

TEST_F(GraphMove, HoldingTheButtonStillShowsTheMoveCursorUntilTheDragEnds) {
  // The test program has no cursor 201: the stack falls back to the arrow, so the
  // cursor before the drag is a cross to tell them apart.
  GraphLibraryState& state = mGraphLibraryState();
  const MHANDLE kept = state.host.hCursorStack;
  state.host.hCursorStack = mCursorInit(GetModuleHandleA(nullptr));
  ResetBox();
  HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS), arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(cross);
  LateRelease release{container_, {130, 225}};
  PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 225));
  HANDLE thread = CreateThread(nullptr, 0, &LateRelease::Run, &release, 0, nullptr);
  Pump();  // the drag: held still past 300 ms, then released by the thread
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  Pump();
  EXPECT_EQ(release.seen, arrow) << "the move cursor (here the arrow) while held";
  EXPECT_EQ(GetCursor(), cross) << "the cursor before the drag, once it ended";
  EXPECT_NEAR(BoxOffset().x, 0.3F, 1e-4) << "held, then released 30 pixels right (40 are 0.4): moved";
  mCursorTerminate(state.host.hCursorStack);
  state.host.hCursorStack = kept;
}

TEST(ArrowHeads, PointsAtTheTipRoundOnScreenWithTheNotchOfTheStyle) {
  // By hand: L = 0.075, 20 degrees: L cos = 0.0704770, L sin = 0.0256515; the notch
  // is 0.35 L = 0.02625 (style 0) or 0.7 L = 0.0525 (style 1), none for style 2.
  const float c = 0.0704770F, s = 0.0256515F;
  struct Case {
    const char* what;
    GEPOINT tip, from;
    INT2 style;
    float sx, sy;
    std::vector<GEPOINT> want;
  } cases[] = {
      {"rightward, style 0", {1, 0, 0}, {0, 0, 0}, 0, 1, 1,
       {{1, 0, 5}, {1 - c, s, 5}, {1 - 0.02625F, 0, 5}, {1 - c, -s, 5}}},
      {"leftward (a backward head), style 1", {0, 0, 0}, {1, 0, 0}, 1, 1, 1,
       {{0, 0, 5}, {c, -s, 5}, {0.0525F, 0, 5}, {c, s, 5}}},
      {"upward, style 2: three points", {0, 1, 0}, {0, 0, 0}, 2, 1, 1, {{0, 1, 5}, {-s, 1 - c, 5}, {s, 1 - c, 5}}},
      {"upward in a segment twice as tall on screen: half as high in its units", {0, 0.5F, 0}, {0, 0, 0}, 2, 1, 2,
       {{0, 0.5F, 5}, {-s, 0.5F - c / 2, 5}, {s, 0.5F - c / 2, 5}}},
  };
  for (const Case& k : cases) {
    const std::vector<GEPOINT> head = mGEArrowHead(k.tip, k.from, k.style, k.sx, k.sy, 5);
    ASSERT_EQ(head.size(), k.want.size()) << k.what;
    for (size_t i = 0; i < head.size(); ++i) {
      EXPECT_NEAR(head[i].x, k.want[i].x, 1e-6) << k.what << " point " << i;
      EXPECT_NEAR(head[i].y, k.want[i].y, 1e-6) << k.what << " point " << i;
      EXPECT_EQ(head[i].z, 5) << k.what;
    }
  }
}

TEST_F(GraphMove, AMovedLineTakesItsArrowheadAlongAndADataLineKeepsItsFills) {
  // The figure is 400 x 300 pixels: a unit across is 4/3 of one down on screen.
  const std::string annotation = Driver(graph_) + "/annotation";
  auto polygons = [](const std::string& segment) {
    std::vector<std::vector<GEPOINT>> found;
    char type[32];
    INT4 key = 0;
    mDLBeginContentsSearch(segment.c_str(), "polygons");
    while (mDLFindContents(type, &key, sizeof type)) found.push_back(mGetObjectPoints(key, 3));
    mDLEndContentsSearch();
    return found;
  };
  const float line[] = {-0.5F, 0, 0, 0.5F, 0, 0};
  const float fill[] = {-0.5F, -0.5F, 0, 0.5F, -0.5F, 0, 0, -0.2F, 0};
  mDLOpenSegment((annotation + "/arrow").c_str());
  mSetUserInteger("ArrowDir", 1);
  mSetUserInteger("ArrowStyle", 2);
  const INT4 arrowLine = mDLInsertPolylineKey(2, line);
  LINEATTR arrows{};
  arrows.nArrowDir = 1;
  arrows.nArrowStyle = 2;
  mGEBuildArrows(arrowLine, arrows);
  mDLCloseSegment();
  ASSERT_EQ(polygons(annotation + "/arrow").size(), 1u);
  mDLOpenSegment((annotation + "/data").c_str());
  const INT4 dataLine = mDLInsertPolylineKey(2, line);
  mDLInsertPolygon(3, fill);
  mDLCloseSegment();

  const std::vector<GEPOINT> moved{{-0.3F, 0.1F, 0}, {0.7F, 0.1F, 0}};
  mGEReplaceGeometry(arrowLine, 4, moved);
  mGEReplaceGeometry(dataLine, 4, moved);
  const auto heads = polygons(annotation + "/arrow");
  ASSERT_EQ(heads.size(), 1u) << "one head, at the new end: the old one is gone";
  // Stretched, the tip is at x 0.7 x 4/3; back in window units the head's sides end
  // at (0.7 x 4/3 - 0.0704770) x 3/4 = 0.6471423 across and 0.1 +- 0.0256515 up.
  const std::vector<GEPOINT> want{{0.7F, 0.1F, 0}, {0.6471423F, 0.1256515F, 0}, {0.6471423F, 0.0743485F, 0}};
  ASSERT_EQ(heads[0].size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(heads[0][i].x, want[i].x, 1e-5) << i;
    EXPECT_NEAR(heads[0][i].y, want[i].y, 1e-5) << i;
  }
  mDLOpenSegment((annotation + "/arrow").c_str());
  EXPECT_NE(mShowUserLong("forward arrow"), 0);
  EXPECT_EQ(mShowUserLong("backward arrow"), 0);
  mDLCloseSegment();
  EXPECT_EQ(polygons(annotation + "/data").size(), 1u) << "the data line's fill stays";
}

TEST_F(GraphMove, UndoMovesBackAndRedoMovesAgain) {
  ResetBox();
  mGESetEdited(0);
  PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 225));
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(120, 240));  // 0.2 across, -0.2 up
  Pump();
  EXPECT_EQ(Book().bEdited, 1);
  EXPECT_NEAR(BoxOffset().x, 0.2F, 1e-4);
  EXPECT_NEAR(BoxOffset().y, -0.2F, 1e-4);
  const std::vector<std::pair<float, INT4>> steps = {{0, 0}, {0.2F, 1}, {0, 0}};  // x offset, undo state after
  for (const auto& [x, state] : steps) {
    SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
    EXPECT_NEAR(BoxOffset().x, x, 1e-4);
    EXPECT_NEAR(BoxOffset().y, -x, 1e-4);
    EXPECT_EQ(Book().bUndoState, state);
  }
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(mGetObjectPoints(Book().pSel[0].kGeom, 3).size(), 4u) << "the selection follows the moved box";
}

TEST_F(GraphMove, ArrowKeysMoveTheSelectionByPixels) {
  ResetBox();
  struct Case {
    INT4 dx, dy;
    bool control, shift;
    float wantX, wantY;  // 0.01 a pixel across, 2/150 a pixel down
  } cases[] = {
      {1, 0, false, false, 0.01F, 0},
      {0, -1, true, false, 0, 10 * 2.0F / 150},
      {1, 0, false, true, 0.05F, 0},
      {-1, 0, true, true, -0.5F, 0},
      {0, 1, false, false, 0, -2.0F / 150},
  };
  for (const Case& c : cases) {
    const GEPOINT before = BoxOffset();
    mGENudgeSelection(c.dx, c.dy, c.control, c.shift);
    EXPECT_NEAR(BoxOffset().x - before.x, c.wantX, 1e-4) << c.dx << "," << c.dy;
    EXPECT_NEAR(BoxOffset().y - before.y, c.wantY, 1e-4) << c.dx << "," << c.dy;
  }
  // The key itself, as the window gets it.
  const GEPOINT before = BoxOffset();
  SendMessageA(container_, WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_NEAR(BoxOffset().x - before.x, 0.01F, 1e-4);
  EXPECT_EQ(Book().nUndoString, 8047);
}

TEST_F(GraphMove, LockedDataDisplayElementsStayWhereTheyAreAndTheUserIsTold) {
  mDLOpenSegment((Driver(graph_) + "/Figure1").c_str());
  mSetUserInteger("IsData", 1);
  mDLCloseSegment();
  Click(360, 30);
  ASSERT_EQ(Book().nSelData, 1);
  SendMessageA(container_, WM_KEYDOWN, VK_LEFT, 1);
  PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(360, 30));
  PostMessageA(container_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(340, 40));
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(320, 50));
  Pump();
  const std::vector<std::string> told(2, "Please unlock data display elements before moving them.");
  EXPECT_EQ(prompts_.messages, told);
  float x = 0, y = 0, z = 0;
  ASSERT_EQ(mDLShowMarker(Book().pSel[0].kGeom, &x, &y, &z), 1);
  EXPECT_FLOAT_EQ(x, 0.8F);
  EXPECT_FLOAT_EQ(y, 0.8F);
  // Unlocked, the same key moves it one pixel: 2 / 400 of the figure's window.
  SendMessageA(graph_, WM_COMMAND, kCmdDataLock, 0);
  ASSERT_EQ(Book().bDataUnlocked, 1);
  SendMessageA(container_, WM_KEYDOWN, VK_LEFT, 1);
  ASSERT_EQ(mDLShowMarker(Book().pSel[0].kGeom, &x, &y, &z), 1);
  EXPECT_NEAR(x, 0.8F - 0.005F, 1e-5);
  EXPECT_EQ(prompts_.messages.size(), 2u);
}

TEST_F(GraphMove, LeavingEditModeClearsTheSelectionAndItsHandles) {
  ResetBox();
  ASSERT_EQ(mDLShowExistenceOf((Box() + "/handle").c_str(), "self"), 1);
  SendMessageA(graph_, WM_COMMAND, kCmdViewMode, 0);
  EXPECT_EQ(mGEGetMode(), 0);
  EXPECT_EQ(Book().nSelCt, 0);
  EXPECT_EQ(mDLShowExistenceOf((Box() + "/handle").c_str(), "self"), 0);
  // Arrow keys in view mode move nothing.
  const GEPOINT before = BoxOffset();
  SendMessageA(container_, WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_FLOAT_EQ(BoxOffset().x, before.x);
}

TEST_F(GraphMove, AnObjectOfTheGraphsTopSegmentMovesAndTheEditorKeepsItsOutlineSegment) {
  // A marker straight in the graph's segment, selected as the host's brushing
  // selects (a click searches only the graph's parts): its drag outline is the
  // book's own "ghost", which must outlive the drag. One pixel is 2 / 400 across,
  // 2 / 300 down.
  mDLOpenSegment(Driver(graph_).c_str());
  const INT4 marker = mDLInsertMarkerKey(-0.5F, 0.5F, 0);
  mDLCloseSegment();
  mDLUpdateDisplay();
  mUnselectAll();
  mStartNewSelection(1);
  mAddToSelection(marker, 1);
  mEndNewSelection();
  ASSERT_EQ(Book().nSelCt, 1);
  ASSERT_EQ(Book().pSel[0].kGeom, marker);
  // The move drag as a press on it would start it.
  POINT screen{100, 75};
  ClientToScreen(container_, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(140, 45));
  EXPECT_EQ(mGEMoveSelection({100, 75}), 0);
  float x = 0, y = 0, z = 0;
  ASSERT_EQ(mDLShowMarker(Book().pSel[0].kGeom, &x, &y, &z), 1);
  EXPECT_NEAR(x, -0.3F, 1e-4);
  EXPECT_NEAR(y, 0.7F, 1e-4);
  EXPECT_EQ(mDLShowExistenceOf((Driver(graph_) + "/ghost").c_str(), "self"), 1);
  INT4 kept = mDLOpenSegmentKey((Driver(graph_) + "/ghost").c_str());
  mDLCloseSegment();
  EXPECT_EQ(kept, Book().kGhostSeg);
}

// The box's extent: left, right, bottom, top.
std::array<float, 4> Extent(const std::vector<GEPOINT>& p) {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  mGEBoundingBox(p, x0, x1, y0, y1, z0, z1);
  return {x0, x1, y0, y1};
}

TEST_F(GraphMove, AHandleResizesTheRectangleFromTheThirdItIsGrabbedBy) {
  struct Case {
    const char* what;
    INT4 x, y, toX, toY;  // the press on a handle and the release
    bool escape;
    std::array<float, 4> want;
    bool recorded;
  } cases[] = {
      {"the upper right corner follows the pointer", 200, 150, 240, 120, false, {-1, 1.4F, -1, 1.4F}, true},
      {"the right edge's middle stretches across only", 200, 225, 220, 250, false, {-1, 1.2F, -1, 1}, true},
      {"the lower left corner", 0, 299, 20, 270, false, {-0.8F, 1, -0.6F, 1}, true},
      {"Escape leaves it", 200, 150, 240, 120, true, {-1, 1, -1, 1}, false},
      {"released where pressed", 200, 150, 200, 150, false, {-1, 1, -1, 1}, false},
      {"squeezed to no width", 200, 225, 0, 225, false, {-1, 1, -1, 1}, false},
  };
  for (const Case& c : cases) {
    ResetBox();
    Book().nUndoString = 8045;
    POINT screen{c.x, c.y};
    ClientToScreen(container_, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    if (c.escape) {
      PostMessageA(container_, WM_KEYDOWN, VK_ESCAPE, 1);
      Pump();
    }
    PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(c.toX, c.toY));
    Pump();
    ASSERT_EQ(Book().nSelCt, 1) << c.what;
    const std::array<float, 4> got = Extent(mGetObjectPoints(Book().pSel[0].kGeom, 3));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.want[i], 1e-4) << c.what << " " << i;
    EXPECT_EQ(Book().nUndoString == 8050, c.recorded) << c.what;
    EXPECT_EQ(mDLShowExistenceOf((Box() + "/ghost").c_str(), "self"), 0) << c.what;
  }
  // Undo gives the old box back, Redo the new one.
  ResetBox();
  PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(240, 120));
  Pump();
  const std::array<float, 4> resized{-1, 1.4F, -1, 1.4F}, original{-1, 1, -1, 1};
  for (const auto& want : {original, resized, original}) {
    SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
    ASSERT_EQ(Book().nSelCt, 1);
    const std::array<float, 4> got = Extent(mGetObjectPoints(Book().pSel[0].kGeom, 3));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
  }
}

TEST_F(GraphMove, AVertexOfAPolylineFollowsThePointerAndComesBackWithUndo) {
  // A polyline in the lower right quarter (window (0, 1, -1, 0): pixels 200..400
  // across, 150..300 down); its middle vertex (0, 0.6) is pixel (300, 180).
  mDLOpenSegment((Driver(graph_) + "/annotation/path").c_str());
  mDLSetWindow(0, 1, -1, 0);
  const float path[] = {-0.5F, -0.6F, 0, 0, 0.6F, 0, 0.5F, -0.6F, 0};
  const INT4 line = mDLInsertPolylineKey(3, path);
  mDLCloseSegment();
  mDLUpdateDisplay();
  Click(300, 180);
  ASSERT_EQ(Book().nSelCt, 1);
  ASSERT_EQ(Book().pSel[0].nKind, 4);
  PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 180));
  PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(320, 150));  // to (0.2, 1)
  Pump();
  const std::vector<GEPOINT> moved = mGetObjectPoints(line, 4);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_NEAR(moved[1].x, 0.2F, 1e-4);
  EXPECT_NEAR(moved[1].y, 1.0F, 1e-4);
  EXPECT_NEAR(moved[0].x, -0.5F, 1e-6) << "the other vertices stay";
  EXPECT_NEAR(moved[2].y, -0.6F, 1e-6);
  EXPECT_EQ(Book().nUndoString, 8051);
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  const std::vector<GEPOINT> back = mGetObjectPoints(line, 4);
  EXPECT_NEAR(back[1].x, 0, 1e-6);
  EXPECT_NEAR(back[1].y, 0.6F, 1e-6);
}

TEST(EditorGeometry, ThresholdsSnappingAndConstraints) {
  // 0.0125 squared is the default threshold; a move of exactly that counts.
  const float t2 = 0.0125f * 0.0125f;
  EXPECT_EQ(mGEMovedBeyondThreshold({0, 0, 0}, {0.0125f, 0, 0}, 1, 1, t2), 1);
  EXPECT_EQ(mGEMovedBeyondThreshold({0, 0, 0}, {0.01f, 0, 0}, 1, 1, t2), 0);
  EXPECT_EQ(mGEMovedBeyondThreshold({0, 0, 0}, {0, 0.01f, 0}, 1, 2, t2), 1);  // stretched twice in y

  GRIDSETTINGS grid{};
  grid.bSnapX = grid.bSnapY = 1;
  grid.fNx = grid.fNy = 4;  // lines at -1, -0.5, 0, 0.5, 1
  GEPOINT p{0.3f, -0.2f, 0};
  mGESnapToGrid(grid, p);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);

  GEPOINT square{0.5f, 0.2f, 0};
  mGEConstrainSquare(1, 2, {0, 0, 0}, square);  // 0.2 stretched is 0.4 < 0.5
  EXPECT_FLOAT_EQ(square.x, 0.5f);
  EXPECT_FLOAT_EQ(square.y, 0.25f);

  struct Case {
    GEPOINT other, expected;
  } directions[] = {
      {{1, 0.4f, 0}, {1, 0, 0}},     // below 22.5 degrees: horizontal
      {{1, 0.5f, 0}, {1, 1, 0}},     // between: diagonal
      {{0.4f, -1, 0}, {0, -1, 0}},   // above 67.5 degrees: vertical
      {{-1, -0.9f, 0}, {-1, -1, 0}},
  };
  for (const Case& c : directions) {
    GEPOINT q = c.other;
    mGEConstrainDirection(1, 1, {0, 0, 0}, q);
    EXPECT_FLOAT_EQ(q.x, c.expected.x);
    EXPECT_FLOAT_EQ(q.y, c.expected.y);
  }
}

TEST(EditorGeometry, BoxesThirdsAndRectangles) {
  float moving = 0, fixed = 0;
  struct Third {
    float p;
    INT4 result;
    float moving;
  } thirds[] = {{0.5f, 1, 0}, {1.0f, 0, 3}, {1.5f, 0, 3}, {2.5f, 1, 3}};  // lo 0, hi 3
  for (const Third& t : thirds) {
    EXPECT_EQ(mGEGrabEdge(t.p, 0, 3, moving, fixed), t.result) << t.p;
    EXPECT_FLOAT_EQ(moving, t.moving) << t.p;
  }
  EXPECT_EQ(mGEIsDegenerate(false, 1, 1, {0, 0, 0}, {0, 1, 0}), 1);
  EXPECT_EQ(mGEIsDegenerate(false, 1, 1, {0, 0, 0}, {1, 1, 0}), 0);
  EXPECT_EQ(mGEIsDegenerate(true, 1, 1, {0, 0, 0}, {1, 0, 0}), 0) << "squared first";

  const GEPOINT rectangle[] = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(mGEIsRectangle(rectangle), 1) << "closed by its first point";
  EXPECT_EQ(mGEIsRectangle(std::span(rectangle, 4)), 1);
  const GEPOINT skewed[] = {{0, 0, 0}, {0.1f, 1, 0}, {2, 1, 0}, {2, 0, 0}};
  EXPECT_EQ(mGEIsRectangle(skewed), 0);
  EXPECT_EQ(mGEIsRectangle(std::span(rectangle, 3)), 0);

  float left = 0, top = 0, right = 0, bottom = 0;
  mGetRectangleCorners(rectangle, left, top, right, bottom);
  EXPECT_FLOAT_EQ(left, 0);
  EXPECT_FLOAT_EQ(right, 2);
  EXPECT_FLOAT_EQ(top, 1);
  EXPECT_FLOAT_EQ(bottom, 0);
  const GEPOINT ellipse[] = {{1, 1, 0}, {1, 3, 0}, {1.5f, 1, 0}};  // major axis upright
  mGEEllipseBox(ellipse, left, top, right, bottom);
  EXPECT_FLOAT_EQ(left, 0.5f);
  EXPECT_FLOAT_EQ(right, 1.5f);
  EXPECT_FLOAT_EQ(top, 3);
  EXPECT_FLOAT_EQ(bottom, -1);
  const GEPOINT centre = mGEBoxCentre(rectangle);
  EXPECT_FLOAT_EQ(centre.x, 1);
  EXPECT_FLOAT_EQ(centre.y, 0.5f);
  EXPECT_EQ(mGENearestPoint({1.9f, 0.2f, 0}, rectangle), 3);
  EXPECT_EQ(mGENearestPoint({0, 0, 0}, rectangle), 0) << "the first of equals";
}

}  // namespace graph_selection_test
