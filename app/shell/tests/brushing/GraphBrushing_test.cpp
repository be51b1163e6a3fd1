// Brushing as a user does it: two plots of one worksheet typed at the Session
// prompt in a shown MDI frame, brush mode chosen from the graph's menu, and the
// mouse pressed and dragged over the first plot by real messages at the points'
// computed pixels. The brushed rows are those whose values lie in the dragged
// region (worked out from the data below), and they show in the second plot in the
// brushing colour and in the rows the Data window asks for.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "graph/elements/BrushPalette.h"
#include "graph/elements/BrushedRows.h"
#include "graph/elements/GraphElementServices.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "graphlib/GraphLibraryServices.h"
#include "graphlib/include/qvxgebook.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "qvxdraw.h"
#include "session/testhost/GraphHost.h"
#include "shared/graph/DrawWrappers.h"
#include "shell/ProgramServices.h"
#include "shell/tests/graph_session_test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/tests/session_state_test_support.h"

namespace graph_brushing_test {

// C1 and C2 of the worksheet: plot A is C2 against C1, plot B is C1 against C2.
// In plot A the rows with C1 <= 3 are rows 2, 4 and 6.
constexpr double kC1[] = {4, 1, 6, 2, 5, 3};
constexpr double kC2[] = {2, 6, 3, 5, 1, 4};
constexpr INT4 kRows = 6;
constexpr UINT kBrushMode = 8010, kEditMode = 8005, kViewMode = 8000;

using graphsession::Boxes;
using graphsession::Client;

void BrushPump() { graphsession::Pump(); }

void BrushHoldShift(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// A point of a plot: its row and where it shows (client pixels of the container).
struct BrushPoint {
  INT4 row;
  int x, y;
};

class GraphBrushingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* const lines[] = {"SET C1", "4 1 6 2 5 3", "END", "SET C2", "2 6 3 5 1 4", "END",
                                 "PLOT C2*C1", "PLOT C1*C2"};
    ASSERT_TRUE(graphsession::Run(session_, "BrushingFrame", lines)) << Boxes();
    sheet_ = session_.sheet;
    // The newest graph window is on top: plot B, then plot A.
    plotB_ = GetWindow(Client(), GW_CHILD);
    plotA_ = plotB_ ? GetWindow(plotB_, GW_HWNDNEXT) : nullptr;
    // Plot B has been in brush mode once: its points carry their rows' styles.
    if (plotB_) {
      Activate(plotB_);
      SendMessageA(plotB_, WM_COMMAND, kBrushMode, 0);
      SendMessageA(plotB_, WM_COMMAND, kViewMode, 0);
      BrushPump();
    }
  }
  static void TearDownTestSuite() { graphsession::End(session_); }
  void SetUp() override {
    ASSERT_NE(plotA_, nullptr) << session_.transcript << Boxes();
    ASSERT_NE(plotB_, nullptr) << session_.transcript << Boxes();
    Boxes().clear();
    Activate(plotA_);
    SendMessageA(plotA_, WM_COMMAND, kBrushMode, 0);
    BrushPump();
    points_ = Points(plotA_);
    ASSERT_EQ(points_.size(), static_cast<size_t>(kRows));
  }
  void TearDown() override {
    Activate(plotA_);
    SendMessageA(plotA_, WM_COMMAND, kEditMode, 0);
    BrushPump();
    mBrushClearHighlighting(sheet_);
  }

  static void Activate(HWND graph) {
    SendMessageA(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph), 0);
    BrushPump();
  }
  static HWND Container(HWND graph) { return GetDlgItem(graph, 101); }

  // Each point segment of the active graph's brushable point sets: its path and the
  // row it carries.
  struct BrushPointSegment {
    std::string path;
    INT4 row;
  };
  static std::vector<BrushPointSegment> PointSegments() {
    std::vector<BrushPointSegment> found;
    for (const std::string& set : mDLMatchingSegments("?Current/Figure*/Object/Data/Symbol*/Points")) {
      std::vector<INT4> segments;
      mDLBeginContentsSearch(set.c_str(), "segment");
      char kind[32];
      INT4 key = 0;
      while (mDLFindContents(kind, &key, sizeof kind)) segments.push_back(key);
      mDLEndContentsSearch();
      for (INT4 segment : segments) {
        char path[512] = {};
        mDLShowSegment(segment, path, sizeof path);
        mDLOpenSegmentByKey(segment);
        INT4 row = 0;
        mDLShowUserValue(&row);
        mDLCloseSegment();
        found.push_back({path, row});
      }
    }
    return found;
  }

  // The plot's points from its tree, each with the row its segment carries.
  static std::vector<BrushPoint> Points(HWND graph) {
    Activate(graph);
    std::vector<BrushPoint> points;
    for (const BrushPointSegment& segment : PointSegments()) {
      char kind[32];
      INT4 marker = 0;
      mDLBeginContentsSearch(segment.path.c_str(), "marker");
      mDLFindContents(kind, &marker, sizeof kind);
      mDLEndContentsSearch();
      float at[3] = {}, pixel[3] = {};
      mDLShowMarker(marker, &at[0], &at[1], &at[2]);
      mDLComputeCoordinates(segment.path.c_str(), "object", at, "outer pixels", pixel);
      points.push_back({segment.row, static_cast<int>(pixel[0] + 0.5F), static_cast<int>(pixel[1] + 0.5F)});
    }
    std::sort(points.begin(), points.end(), [](const BrushPoint& a, const BrushPoint& b) { return a.row < b.row; });
    return points;
  }
  const BrushPoint& Row(INT4 row) const { return points_[static_cast<size_t>(row - 1)]; }

  // A press, a move half way and the release at client pixels of plot A, with
  // Shift held when asked.
  void Drag(int x0, int y0, int x1, int y1, bool shift = false) {
    HWND container = Container(plotA_);
    POINT screen{x0, y0};
    ClientToScreen(container, &screen);
    SetCursorPos(screen.x, screen.y);
    // Shift is held in the thread's keyboard state, where the program reads it.
    BrushHoldShift(shift);
    const WPARAM keys = MK_LBUTTON | (shift ? MK_SHIFT : 0);
    PostMessageA(container, WM_LBUTTONDOWN, keys, MAKELPARAM(x0, y0));
    PostMessageA(container, WM_MOUSEMOVE, keys, MAKELPARAM((x0 + x1) / 2, (y0 + y1) / 2));
    PostMessageA(container, WM_LBUTTONUP, shift ? MK_SHIFT : 0, MAKELPARAM(x1, y1));
    BrushPump();
    BrushHoldShift(false);
  }
  void Click(int x, int y, bool shift = false) { Drag(x, y, x, y, shift); }
  // A box around plot A's points with C1 <= 3 and none of the others.
  void BrushLowC1(bool reversed = false) {
    int left = 100000, top = 100000, bottom = -1, splitLow = -1, splitHigh = 100000;
    for (const BrushPoint& p : points_) {
      top = std::min(top, p.y), bottom = std::max(bottom, p.y), left = std::min(left, p.x);
      if (kC1[p.row - 1] == 3) splitLow = p.x;
      if (kC1[p.row - 1] == 4) splitHigh = p.x;
    }
    const int right = (splitLow + splitHigh) / 2;
    if (reversed) Drag(right, bottom + 8, left - 8, top - 8);
    else Drag(left - 8, top - 8, right, bottom + 8);
  }

  // The rows the Data window shows brushed.
  static std::set<INT4> DataWindowRows() {
    INT4 flags[kRows] = {};
    mGBGetBrushedRows(1, kRows, flags, sheet_);
    std::set<INT4> rows;
    for (INT4 r = 1; r <= kRows; ++r)
      if (flags[r - 1]) rows.insert(r);
    return rows;
  }

  // How many pixels near each point of the plot show the brushing colour.
  static std::map<INT4, int> BrushColouredPixels(HWND graph) {
    const std::vector<BrushPoint> points = Points(graph);
    // No colour is stored in the preferences: the brushing colour is their default green.
    const uint32_t want = 0x008000;
    RECT client{};
    GetClientRect(Container(graph), &client);
    std::vector<uint8_t> rgba(static_cast<size_t>(client.right) * client.bottom * 4, 0);
    qd_render_to_buffer("?Current", client.right, client.bottom, rgba.data());
    std::map<INT4, int> counts;
    for (const BrushPoint& p : points) {
      int n = 0;
      for (int y = std::max(0, p.y - 5); y <= std::min<int>(client.bottom - 1, p.y + 5); ++y) {
        for (int x = std::max(0, p.x - 5); x <= std::min<int>(client.right - 1, p.x + 5); ++x) {
          const size_t i = (static_cast<size_t>(y) * client.right + x) * 4;
          const uint32_t v = (uint32_t{rgba[i]} << 16) | (uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
          n += v == want;
        }
      }
      counts[p.row] = n;
    }
    return counts;
  }
  static std::set<INT4> ColouredRows(HWND graph) {
    std::set<INT4> rows;
    for (const auto& [row, n] : BrushColouredPixels(graph))
      if (n > 0) rows.insert(row);
    return rows;
  }

  // The rows of plot A whose points show selection handles.
  static std::set<INT4> RowsWithHandles() {
    Activate(plotA_);
    std::set<INT4> rows;
    for (const BrushPointSegment& segment : PointSegments())
      if (mDLShowExistenceOf((segment.path + "/handle").c_str(), "self") == 1) rows.insert(segment.row);
    return rows;
  }
  // A click on the palette's line, as the user chooses it.
  static void ChoosePaletteLine(int line) {
    HWND list = static_cast<HWND>(mBrushPaletteList());
    ASSERT_NE(list, nullptr);
    RECT r{};
    ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r)), LB_ERR);
    const LPARAM at = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(list, WM_LBUTTONUP, 0, at);
    BrushPump();
  }

  static std::vector<std::string> PaletteLines() {
    std::vector<std::string> lines;
    HWND list = static_cast<HWND>(mBrushPaletteList());
    if (!list) return lines;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }

  static inline graphsession::GraphSession session_;
  static inline HWND sheet_ = nullptr, plotA_ = nullptr, plotB_ = nullptr;
  std::vector<BrushPoint> points_;
};

TEST_F(GraphBrushingTest, ARubberBandBrushesTheSameRowsInTheOtherPlotAndTheDataWindow) {
  const std::set<INT4> lowC1 = {2, 4, 6};
  // Plot A's x axis is C1: its points run left to right in the order of C1.
  for (INT4 r = 1; r < kRows; ++r)
    for (INT4 s = r + 1; s <= kRows; ++s) EXPECT_EQ(kC1[r - 1] < kC1[s - 1], Row(r).x < Row(s).x) << r << " " << s;
  // Dragged either way, the band covers the same rectangle.
  for (bool reversed : {false, true}) {
    Click(2, 2);  // nothing there: nothing brushed
    ASSERT_TRUE(DataWindowRows().empty()) << reversed;
    Activate(plotA_);
    BrushLowC1(reversed);
    EXPECT_EQ(DataWindowRows(), lowC1) << reversed;
    EXPECT_EQ(ColouredRows(plotB_), lowC1) << "plot B: rows coloured with the brushing colour, reversed " << reversed;
    EXPECT_EQ(ColouredRows(plotA_), lowC1) << reversed;
    EXPECT_EQ(PaletteLines(), (std::vector<std::string>{"      2", "      4", "      6"}))
        << "one line per brushed point, in the order picked, the row in seven places";
  }
  EXPECT_EQ(Boxes(), "");
}

TEST_F(GraphBrushingTest, DraggingTheBandOnBrushesThePointsItNowCovers) {
  BrushLowC1();
  ASSERT_EQ(DataWindowRows(), (std::set<INT4>{2, 4, 6}));
  // One step of C1 to the right the band covers C1 = 2, 3 and 4: rows 4, 6 and 1.
  // The press is inside the band, between the points of C1 = 1 and 2.
  const int step = Row(4).x - Row(2).x;
  const int x = (Row(2).x + Row(4).x) / 2, y = (Row(2).y + Row(4).y) / 2;
  Drag(x, y, x + step, y);
  EXPECT_EQ(DataWindowRows(), (std::set<INT4>{1, 4, 6}));
  EXPECT_EQ(ColouredRows(plotB_), (std::set<INT4>{1, 4, 6}));
}

TEST_F(GraphBrushingTest, ShiftAddsAPointOnceAndAClickOnNothingClears) {
  BrushLowC1();
  ASSERT_EQ(DataWindowRows(), (std::set<INT4>{2, 4, 6}));
  Click(Row(1).x, Row(1).y, true);
  EXPECT_EQ(DataWindowRows(), (std::set<INT4>{1, 2, 4, 6}));
  Click(Row(2).x, Row(2).y, true);  // brushed already: not listed twice
  EXPECT_EQ(mBrushHits(sheet_).size(), 4u);
  Click(Row(5).x, Row(5).y);  // without Shift the point replaces the set
  EXPECT_EQ(DataWindowRows(), (std::set<INT4>{5}));
  EXPECT_EQ(ColouredRows(plotB_), (std::set<INT4>{5}));
  Activate(plotA_);
  Click(2, 2);
  EXPECT_TRUE(DataWindowRows().empty());
  EXPECT_EQ(mGBHasBrushedRows(sheet_), MFALSE);
  EXPECT_TRUE(ColouredRows(plotB_).empty());
  EXPECT_TRUE(PaletteLines().empty());
}

TEST_F(GraphBrushingTest, ThePaletteLinesChosenPutHandlesOnTheirPoints) {
  BrushLowC1();
  ASSERT_EQ(PaletteLines(), (std::vector<std::string>{"      2", "      4", "      6"}));
  EXPECT_TRUE(RowsWithHandles().empty());
  ChoosePaletteLine(1);
  EXPECT_EQ(RowsWithHandles(), (std::set<INT4>{4}));
  ChoosePaletteLine(2);  // another line: the first one's point loses its handles
  EXPECT_EQ(RowsWithHandles(), (std::set<INT4>{6}));
  Activate(plotA_);
  Click(2, 2);  // a press in the graph takes every handle away
  EXPECT_TRUE(RowsWithHandles().empty());
  EXPECT_EQ(Boxes(), "") << "no assertion on the way";
}

TEST_F(GraphBrushingTest, NextAndPreviousBrushedRowFollowTheBrushAndStayPutAfterClearing) {
  BrushLowC1();
  EXPECT_EQ(mGBNextBrushedRow(3, sheet_), 4);
  EXPECT_EQ(mGBNextBrushedRow(6, sheet_), 2);
  EXPECT_EQ(mGBPreviousBrushedRow(2, sheet_), 6);
  Click(2, 2);
  EXPECT_EQ(mGBNextBrushedRow(3, sheet_), 3);
  EXPECT_EQ(mGBPreviousBrushedRow(3, sheet_), 3);
}

TEST_F(GraphBrushingTest, LeavingForEditModeMakesTheBrushedPointsTheSelection) {
  BrushLowC1();
  SendMessageA(plotA_, WM_COMMAND, kEditMode, 0);
  BrushPump();
  auto active = mGraphLibraryExportAs<MHANDLE (*)()>("mGetActiveBook");
  ASSERT_NE(active, nullptr);
  MHANDLE handle = active();
  ASSERT_NE(handle, nullptr);
  const auto* book = static_cast<const GEBOOK*>(mLock(handle));
  ASSERT_NE(book, nullptr);
  std::set<INT4> rows;
  for (INT4 i = 0; i < book->nSelCt; ++i) {
    EXPECT_EQ(book->pSel[i].nKind, 1) << "a marker";
    mDLOpenSegmentByKey(mDLShowOwnerByKey(book->pSel[i].kGeom));
    INT4 row = 0;
    mDLShowUserValue(&row);
    mDLCloseSegment();
    rows.insert(row);
  }
  EXPECT_EQ(book->nSelCt, 3);
  EXPECT_EQ(book->nTool, 0);
  mUnlock(handle);
  EXPECT_EQ(rows, (std::set<INT4>{2, 4, 6}));
  // Out of brush mode nothing stays brushed.
  EXPECT_TRUE(DataWindowRows().empty());
  EXPECT_TRUE(ColouredRows(plotB_).empty());
}

}  // namespace graph_brushing_test
