// What the graph editor keeps and builds for its editing steps, without windows:
// the one-level undo record, the limit on annotation objects, the editor's
// warnings, layout mode with the figure windows it gives, and the geometry the
// editor inserts, moves and rotates.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "editor/EditorBook.h"
#include "editor/EditorLayout.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorUndo.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"
#include "test_support.h"

namespace editor_editing_test {

// A graph tree "/test/graph" ("?Current") with one active book.
class EditorEditing : public ::testing::Test {
 protected:
  // Starts the graphics library once for the whole suite; the flag must come back as 1 before any
  // segment can be used.
  static void SetUpTestSuite() {
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    ASSERT_EQ(flag, 1);
  }
  // Clears what an earlier test may have left, an active book or the "/test" tree, before building
  // its own. The tests that follow rely on an empty graph and on a new book being the active one.
  void SetUp() override {
    if (MHANDLE active = mGetActiveBook()) mGEActivateBook(active, 0);
    if (mDLShowExistenceOf("/test", "self") == 1) mDLDeleteSegment("/test");
    mDLCreateSegment("/test/graph");
    mDLDefineAlias("?Current", "/test/graph");
    book_ = mGECreateBook(nullptr);
    ASSERT_NE(book_, nullptr);
    mGEActivateBook(book_, 1);
  }
  // Drops a pending undo step first, while the book is still active, because some tests end with a
  // step begun and not committed. The book is then deactivated before it is destroyed.
  void TearDown() override {
    mGEDiscardUndo();
    mGEActivateBook(book_, 0);
    mGEDestroyBook(book_);
  }
  // Valid only while a book is active, that is between SetUp and TearDown.
  static GEBOOK& Book() { return *mEditorState().pgeb; }
  // The points of a polygon, polyline or ellipse of the open segment.
  static std::vector<GEPOINT> PolygonPoints(INT4 key) { return mGetObjectPoints(key, 3); }
  MHANDLE book_ = nullptr;
};

// The ASSERT on the number of points returns before the loop, so a shorter result is never read
// past its end.
void ExpectPoints(const std::vector<GEPOINT>& got, const std::vector<GEPOINT>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << what << " point " << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-5) << what << " point " << i;
  }
}

// ------------------------------------------------------------------ undo record
TEST_F(EditorEditing, AnUndoStepBecomesTheBooksWhenCommittedAndReplacesThePreviousOne) {
  // The expected numbers below count the undo record and its texts, not the book that SetUp made.
  qvxtest::AllocTracker blocks;
  UNDOENTRY* entries = mGEBeginUndo(2, kUndoStringMove, kUndoMove);
  ASSERT_NE(entries, nullptr);
  // Each entry holds the object's key, its kind and the data needed to reverse the step; for a
  // move the first floats are the offset.
  entries[0] = {11, 3, {.f = {0.5F, -0.25F, 0, 0, 0, 0}}};
  entries[1] = {12, 4, {.f = {0.5F, -0.25F, 0, 0, 0, 0}}};
  EXPECT_EQ(Book().nUndoString, kUndoStringNone) << "nothing changes before the commit";
  mGECommitUndo();
  EXPECT_EQ(Book().nUndoCt, 2);
  EXPECT_EQ(Book().nUndoCode, kUndoMove);
  EXPECT_EQ(Book().nUndoString, 8047);
  EXPECT_EQ(Book().bUndoState, 1);
  ASSERT_NE(Book().pUndo, nullptr);
  EXPECT_EQ(Book().pUndo[1].kObject, 12);
  EXPECT_FLOAT_EQ(Book().pUndo[1].data.f[1], -0.25F);
  // Both entries live in a single block, the record itself.
  EXPECT_EQ(blocks.LiveBlocks(), 1u);

  // A step that changed nothing is dropped and leaves the book's record alone.
  ASSERT_NE(mGEBeginUndo(1, 8050, kUndoResize), nullptr);
  // Without a commit the new record is freed and the book keeps the move, so the number of blocks
  // stays at 1.
  mGEDiscardUndo();
  EXPECT_EQ(Book().nUndoCode, kUndoMove);
  EXPECT_EQ(Book().nUndoString, 8047);
  EXPECT_EQ(blocks.LiveBlocks(), 1u);

  // A text change keeps the previous texts; they go with the record that the
  // next step replaces (texts of kinds 6 and 9 only).
  UNDOENTRY* texts = mGEBeginUndo(3, 8052, kUndoTextChange);
  ASSERT_NE(texts, nullptr);
  // The first two entries, kinds 6 and 9, own a text each; the third, kind 4, has none, so freeing
  // the record must treat the kinds differently.
  for (INT2 i = 0; i < 3; ++i) {
    texts[i].kObject = 20 + i;
    texts[i].nKind = i == 2 ? 4 : (i == 0 ? 6 : 9);
    texts[i].data.h = i == 2 ? nullptr : mAlloc(0, 16, MEM_MAY_FAIL);
  }
  mGECommitUndo();
  EXPECT_EQ(blocks.LiveBlocks(), 3u) << "the record and its two texts; the move's record is freed";
  ASSERT_NE(mGEBeginUndo(1, 8047, kUndoMove), nullptr);
  // The commit is the moment at which the previous record and its two texts are freed, which takes
  // the count from 3 to 1.
  mGECommitUndo();
  EXPECT_EQ(blocks.LiveBlocks(), 1u) << "the texts went with their record";
}

TEST_F(EditorEditing, ASecondPendingUndoStepOrNoMemoryFiresTheAssertionAndGivesNothing) {
  ASSERT_NE(mGEBeginUndo(1, 8047, kUndoMove), nullptr);
  {
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mGEBeginUndo(1, 8048, kUndoRotate), nullptr);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("!hNewUndo"), std::string::npos) << prompts.last().text;
  }
  // The first step has to go, or the next call would fail for still having one pending. The text
  // check could not tell the difference, since "hNewUndo" is also part of "!hNewUndo".
  mGEDiscardUndo();
  {
    qvxtest::PromptRecorder prompts;
    qvxtest::RefusingAllocator refusing;
    // Large enough that repeated attempts to allocate are refused too. More than one message may
    // appear, so the last one is checked for the assertion.
    refusing.refusals = 1000;
    EXPECT_EQ(mGEBeginUndo(4, 8047, kUndoMove), nullptr);
    ASSERT_GE(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("hNewUndo"), std::string::npos) << prompts.last().text;
  }
  // Nothing is pending afterwards: a new step can begin.
  EXPECT_NE(mGEBeginUndo(1, 8047, kUndoMove), nullptr);
}

TEST_F(EditorEditing, UndoOfACodeThatRecordedNothingOnlyFlipsBetweenUndoAndRedo) {
  // Sets a name for Undo without recording any entry, so mGEUndo has nothing to reverse and
  // changes just the state, from 1 to 0 and back.
  mSetUndoString(8055);
  mGEUndo();
  EXPECT_EQ(Book().bUndoState, 0);
  mGEUndo();
  EXPECT_EQ(Book().bUndoState, 1);
  mSetUndoString(kUndoStringNone);
  mGEUndo();
  EXPECT_EQ(Book().bUndoState, 1) << "\"Can't Undo\" undoes nothing";
}

// ---------------------------------------------------------- limits and warnings
TEST_F(EditorEditing, TheGraphHoldsAtMostFiveHundredAnnotationObjects) {
  // One below the limit. The segments are made directly in the tree, so the book learns of them
  // only by counting there.
  for (int i = 0; i < 499; ++i) mDLCreateSegment(("/test/graph/annotation/o" + std::to_string(i)).c_str());
  qvxtest::PromptRecorder prompts;
  // 499 + 1 = 500 still fits, 499 + 2 = 501 does not, and adding nothing is allowed. One refusal
  // in three calls makes the single message checked below.
  struct Case {
    INT4 additional, allowed;
  } cases[] = {{1, 1}, {2, 0}, {0, 1}};
  for (const Case& c : cases) EXPECT_EQ(mGECheckObjectLimit(c.additional), c.allowed) << c.additional;
  EXPECT_EQ(Book().nObjectCt, 499) << "counted once";
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Sorry, that would make too many objects.");
  EXPECT_EQ(prompts.last().caption, "QUORVEX");
  EXPECT_TRUE(prompts.last().style & MB_ICONEXCLAMATION);

  // The count follows what the tools add and delete, not the tree again.
  mGEAddObjectCount(1);
  // The count is now 500, so even one more is refused.
  EXPECT_EQ(mGECheckObjectLimit(1), 0);
  mGEAddObjectCount(-2);
  // 500 - 2 = 498, and two more reach the limit exactly.
  EXPECT_EQ(mGECheckObjectLimit(2), 1);
}

TEST_F(EditorEditing, TheUserIsToldWhyTheSelectionCannotMove) {
  qvxtest::PromptRecorder prompts;
  Book().nSelData = 1;
  mGECannotMoveMessage();
  // nSelData stays at 1, so the second call has both reasons to choose from and the 3D message
  // wins.
  Book().nSel3D = 1;
  mGECannotMoveMessage();
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.prompts()[0].text, "Please unlock data display elements before moving them.");
  EXPECT_EQ(prompts.prompts()[1].text, "Sorry. 3D objects cannot be moved.");
  EXPECT_EQ(prompts.prompts()[1].caption, "QUORVEX");
}

TEST_F(EditorEditing, AGlobalCopyOfAStringHoldsTheTextAndItsEnd) {
  MHANDLE text = mAlloc(0, 32, MEM_MAY_FAIL);
  std::strcpy(static_cast<char*>(mLock(text)), "Profit by region");
  mUnlock(text);
  HGLOBAL copy = static_cast<HGLOBAL>(mGetGlobalCopyOfString(text));
  ASSERT_NE(copy, nullptr);
  // 16 characters and the terminating zero.
  EXPECT_EQ(GlobalSize(copy), 17u);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(copy)), "Profit by region");
  GlobalUnlock(copy);
  // The copy is a separate block that belongs to the caller, so it and the original are freed one
  // by one, each with its own function.
  GlobalFree(copy);
  mFree(text);
}

TEST_F(EditorEditing, ChoosingAToolEntersEditModeWithNothingSelected) {
  mGEChooseTool(4);
  EXPECT_EQ(mGEGetMode(), 1);
  EXPECT_EQ(Book().nTool, 4);
  EXPECT_EQ(Book().nSelCt, 0);
  // A mode that is already set counts as success and keeps the chosen tool.
  EXPECT_EQ(mGESetMode(1), 1) << "the same mode again changes nothing";
  EXPECT_EQ(Book().nTool, 4);
  mGESetMode(0);
}

// ------------------------------------------------------------------- layout mode
// The windows worked by hand: the figure window that maps the figure box (its
// window WL..WR, WB..WT) onto the rectangle BL..BR, BB..BT.
TEST(EditorLayoutWindow, TheFigureWindowPutsTheFigureBoxOnTheRectangle) {
  // The order is left, right, bottom, top in all three arrays. The window's size is 2 × the
  // rectangle's size / the box's size, and its start is set back by the box's inset at that scale.
  // In the third case the scale is 1 and the inset 0.2, so -0.8 - 0.2 = -1.
  struct Case {
    const char* what;
    float rect[4], box[4], want[4];
  } cases[] = {
      {"left where it was", {-1, 1, -1, 1}, {-1, 1, -1, 1}, {-1, 1, -1, 1}},
      {"the lower left quarter", {-1, 0, -1, 0}, {-1, 1, -1, 1}, {-1, 0, -1, 0}},
      {"an inset box left where it was", {-0.8F, 0.8F, -0.6F, 0.6F}, {-0.8F, 0.8F, -0.6F, 0.6F}, {-1, 1, -1, 1}},
      // width 2 x 0.8 / 1.6 = 1 from 0 - 0.8 x 0.2 / 1.6 = -0.1; height 2 x 0.6 / 1.2 = 1
      // from 0 - 0.6 x 0.4 / 1.2 = -0.2.
      {"an inset box moved to the upper right", {0, 0.8F, 0, 0.6F}, {-0.8F, 0.8F, -0.6F, 0.6F}, {-0.1F, 0.9F, -0.2F, 0.8F}},
  };
  for (const Case& c : cases) {
    float out[4] = {};
    ASSERT_TRUE(mGELayoutWindow(c.rect, c.box, out)) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.want[i], 1e-6) << c.what << " " << i;
  }
}

TEST(EditorLayoutWindow, AZeroOrBrokenExtentIsRefused) {
  // NaN compares false with everything, so a plain test for a width of zero or less would let it
  // through.
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    float rect[4], box[4];
  } cases[] = {
      {"figure box of no width", {-1, 1, -1, 1}, {0.5F, 0.5F, -1, 1}},
      {"figure box of no height", {-1, 1, -1, 1}, {-1, 1, 0.2F, 0.2F}},
      {"figure box upside down", {-1, 1, -1, 1}, {-1, 1, 1, -1}},
      {"rectangle of no width", {0.3F, 0.3F, -1, 1}, {-1, 1, -1, 1}},
      {"rectangle of no height", {-1, 1, 0, 0}, {-1, 1, -1, 1}},
      {"a number that is none", {-1, nan, -1, 1}, {-1, 1, -1, 1}},
      {"an overflowing window", {-1, 1, -1, 1}, {-1, -1 + 1e-38F, -1, 1}},
  };
  for (const Case& c : cases) {
    // Filled with 7 so that a refused call can be seen to leave the output alone.
    float out[4] = {7, 7, 7, 7};
    EXPECT_FALSE(mGELayoutWindow(c.rect, c.box, out)) << c.what;
    EXPECT_EQ(out[0], 7) << c.what << ": nothing is given";
  }
}

// Adds one figure with a figure box to the graph, plus helpers to find and change the rectangle
// that layout mode makes for it. mGESetMode(3) enters layout mode and mGESetMode(0) leaves it,
// applying the rectangles.
class EditorLayout : public EditorEditing {
 protected:
  void SetUp() override {
    // Has to come first, since it deletes and rebuilds the tree that the figure is added to.
    EditorEditing::SetUp();
    mDLCreateSegment("/test/graph/figure1/region/figure box");
    figure_ = mDLOpenSegmentKey("/test/graph/figure1");
    mDLCloseSegment();
  }
  // The one layout rectangle's segment and its polygon.
  static std::string LayoutRect() {
    // Stays empty when there is no layout segment. Only the first match is read, which is enough
    // with a single figure.
    char path[1024] = {};
    mDLBeginSegmentSearch("/test/graph/layout/*");
    mDLFindSegment(path, sizeof path);
    mDLEndSegmentSearch();
    return path;
  }
  // Gives the first polygon found in the segment, or 0 when there is none.
  static INT4 Polygon(const std::string& rect) {
    char kind[32];
    INT4 key = 0;
    mDLBeginContentsSearch(rect.c_str(), "polygons");
    mDLFindContents(kind, &key, sizeof kind);
    mDLEndContentsSearch();
    return key;
  }
  // Moves the layout rectangle to the box (left, right, bottom, top).
  static void MoveRect(float l, float r, float b, float t) {
    const std::string rect = LayoutRect();
    mDLOpenSegment(rect.c_str());
    // The old polygon goes before the new one is inserted, because a layout segment must hold
    // exactly one polygon of four points when it is applied.
    mDLDeleteByKey(Polygon(rect));
    // Runs from the upper left corner to the right and then round, the same order in which layout
    // mode draws its rectangle.
    const float corners[] = {l, t, 0, r, t, 0, r, b, 0, l, b, 0};
    mDLInsertPolygon(4, corners);
    mDLCloseSegment();
  }
  // Asks for a window set on the figure itself; one inherited from above does not count.
  static bool FigureHasWindow() { return mDLShowExistenceOf("/test/graph/figure1", "window") == 1; }
  INT4 figure_ = 0;
};

TEST_F(EditorLayout, EnteringGivesEachFigureARectangleOnItsFigureBox) {
  ASSERT_EQ(mGESetMode(3), 1);
  EXPECT_EQ(mDLShowExistenceOf("/test/graph/layout", "self"), 1);
  const std::string rect = LayoutRect();
  ASSERT_FALSE(rect.empty());
  mDLOpenSegment(rect.c_str());
  INT4 value = 0;
  mDLShowUserValue(&value);
  mDLCloseSegment();
  // This stored key is the link from a rectangle back to the figure whose window it decides.
  EXPECT_EQ(value, figure_) << "the rectangle knows its figure";
  // The figure box inherits the whole window: a rectangle from (-1, 1) to (1, -1).
  ExpectPoints(PolygonPoints(Polygon(rect)), {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}, "rectangle");
  mGESetMode(0);
}

TEST_F(EditorLayout, LeavingGivesTheFigureTheWindowOfItsRectangle) {
  struct Case {
    const char* what;
    float rect[4];  // left, right, bottom, top
    bool window;
    float want[4];
  } cases[] = {
      {"left where it was: no window of its own", {-1, 1, -1, 1}, false, {}},
      {"moved to the lower left quarter", {-1, 0, -1, 0}, true, {-1, 0, -1, 0}},
      {"stretched across the top half", {-1, 1, 0, 1}, true, {-1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    // The figure outlives each round, so a window given by the previous case is taken off first.
    mDLOpenSegmentByKey(figure_);
    mDLUnsetWindow();
    mDLCloseSegment();
    ASSERT_EQ(mGESetMode(3), 1) << c.what;
    MoveRect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    // Leaving works out the figure's window from the rectangle and removes the layout segment. The
    // rectangle must therefore be changed before this call.
    ASSERT_EQ(mGESetMode(0), 1) << c.what;
    EXPECT_EQ(mDLShowExistenceOf("/test/graph/layout", "self"), 0) << c.what;
    ASSERT_EQ(FigureHasWindow(), c.window) << c.what;
    // With no window of its own the figure has nothing more to compare.
    if (!c.window) continue;
    float w[4] = {};
    mDLOpenSegmentByKey(figure_);
    mDLShowWindow(&w[0], &w[1], &w[2], &w[3]);
    char pattern[32] = {};
    qd_show_window_pattern(pattern, sizeof pattern);
    mDLCloseSegment();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], c.want[i], 1e-6) << c.what << " " << i;
    // The window given to the figure must not paint over what lies behind it.
    EXPECT_STREQ(pattern, "clear") << c.what;
  }
}

TEST_F(EditorLayout, ARectangleLeavingTheSelectionMovesItsFigureAtOnce) {
  // The figure box covers the middle 80 % of its figure.
  mDLOpenSegment("/test/graph/figure1/region/figure box");
  mDLSetWindow(-0.8F, 0.8F, -0.8F, 0.8F);
  mDLCloseSegment();
  ASSERT_EQ(mGESetMode(3), 1);
  const std::string rect = LayoutRect();
  mDLOpenSegment(rect.c_str());
  mStartNewSelection(1);
  mAddToSelection(Polygon(rect), 3);
  mEndNewSelection();
  mDLCloseSegment();
  // This replaces the polygon, so the key in the selection is no longer the rectangle's. The
  // result below shows that the new polygon is the one used when the selection ends.
  MoveRect(-1, 0, -1, 0);
  // Still selected: the figure keeps the whole window.
  EXPECT_FALSE(FigureHasWindow());
  // Ending the selection is what applies the rectangle; until then the figure is not touched.
  mUnselectAll();
  ASSERT_TRUE(FigureHasWindow()) << "applied while layout mode goes on";
  EXPECT_EQ(mDLShowExistenceOf("/test/graph/layout", "self"), 1);
  float w[4] = {};
  mDLOpenSegmentByKey(figure_);
  mDLShowWindow(&w[0], &w[1], &w[2], &w[3]);
  mDLCloseSegment();
  // The figure's window puts its box (-0.8 to 0.8 of it) on -1 to 0: width
  // 1 / 0.8 = 1.25, left -1 - 0.2 × 1.25 / 2 = -1.125.
  const float want[4] = {-1.125F, 0.125F, -1.125F, 0.125F};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], want[i], 1e-6) << i;
  ASSERT_EQ(mGESetMode(0), 1);
  // Leaving applies it again to the same window.
  mDLOpenSegmentByKey(figure_);
  mDLShowWindow(&w[0], &w[1], &w[2], &w[3]);
  mDLCloseSegment();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], want[i], 1e-6) << i;
}

TEST_F(EditorLayout, ARectangleSqueezedToNothingLeavesTheFigureAsItWas) {
  mDLOpenSegmentByKey(figure_);
  // A window of its own, different from the whole one, so that "left as it was" can be told from
  // "reset".
  mDLSetWindow(-0.5F, 0.5F, -0.5F, 0.5F);
  mDLCloseSegment();
  ASSERT_EQ(mGESetMode(3), 1);
  // Left equals right, an extent that mGELayoutWindow refuses, so there is no new window to set.
  MoveRect(0.2F, 0.2F, -1, 1);
  ASSERT_EQ(mGESetMode(0), 1);
  float w[4] = {};
  mDLOpenSegmentByKey(figure_);
  mDLShowWindow(&w[0], &w[1], &w[2], &w[3]);
  mDLCloseSegment();
  EXPECT_FLOAT_EQ(w[0], -0.5F);
  EXPECT_FLOAT_EQ(w[1], 0.5F);
  // The refused rectangle does not keep layout mode from ending and clearing its segment.
  EXPECT_EQ(mDLShowExistenceOf("/test/graph/layout", "self"), 0);
}

TEST_F(EditorLayout, ALayoutSegmentWithoutExactlyOneFourPointPolygonFiresTheAssertion) {
  ASSERT_EQ(mGESetMode(3), 1);
  const std::string rect = LayoutRect();
  mDLOpenSegment(rect.c_str());
  // A triangle beside the rectangle makes two polygons, which breaks the first rule. With the
  // rectangle deleted further down, the number is right again and the three points break the
  // second.
  const float extra[] = {0, 0, 0, 0.5F, 0, 0, 0.5F, 0.5F, 0};
  mDLInsertPolygon(3, extra);
  {
    qvxtest::PromptRecorder prompts;
    // Works on the open segment, which is why the rectangle's segment stays open through both
    // calls.
    EXPECT_EQ(mGEApplyLayoutBox(), 0);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("nPolygonCt == 1"), std::string::npos) << prompts.last().text;
  }
  mDLDeleteByKey(Polygon(rect));
  {
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mGEApplyLayoutBox(), 0) << "the triangle left";
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("nPointCt == 4"), std::string::npos) << prompts.last().text;
  }
  mDLCloseSegment();
  // Neither failed call may have given the figure a window.
  EXPECT_FALSE(FigureHasWindow());
  qvxtest::PromptRecorder quiet;  // leaving applies the broken rectangle again
  mGESetMode(0);
}

// ------------------------------------------------------------ inserted geometry
TEST_F(EditorEditing, RectanglesEllipsesAndLinesFromTwoCorners) {
  // The corners below have z = 0, yet the expected points have 0.5: the shapes take their depth
  // from the book.
  Book().fZ = 0.5F;
  mDLOpenSegment("/test/graph/shapes");
  // Squared with y stretched twice: the side is max(0.5, 0.1 x 2) = 0.5 on screen.
  GEPOINT a{0, 0, 0}, b{0.5F, 0.1F, 0};
  // Squared on screen, not in window units: a side of 0.5 is 0.5 across but 0.5 / 2 = 0.25 up.
  const INT4 rect = mDrawRectangle(true, 1, 2, a, b, false);
  ExpectPoints(PolygonPoints(rect), {{0, 0, 0.5F}, {0.5F, 0, 0.5F}, {0.5F, 0.25F, 0.5F}, {0, 0.25F, 0.5F}},
               "square");

  // The first box is 0.5 × 1 by 0.25 × 2 on screen, a tie that goes to the major axis across. The
  // second is 0.1 by 0.5, so the major axis points up; its corners are given in reverse order,
  // which must not matter.
  struct EllipseCase {
    const char* what;
    float sx, sy;
    GEPOINT p1, p2;
    std::vector<GEPOINT> want;  // centre, major axis point, minor axis point
  } ellipses[] = {
      {"as wide as high on screen: major axis across", 1, 2, {-0.5F, -0.25F, 0}, {0.5F, 0.25F, 0},
       {{0, 0, 0.5F}, {0.5F, 0, 0.5F}, {0, 0.25F, 0.5F}}},
      {"taller than wide: major axis up", 1, 1, {0.1F, 0.5F, 0}, {-0.1F, -0.5F, 0},
       {{0, 0, 0.5F}, {0, 0.5F, 0.5F}, {0.1F, 0, 0.5F}}},
  };
  for (EllipseCase& c : ellipses) {
    const INT4 key = mGEDrawEllipse(false, c.sx, c.sy, c.p1, c.p2);
    ExpectPoints(mGetObjectPoints(key, 5), c.want, c.what);
  }
  GEPOINT flat1{0, 0, 0}, flat2{0.4F, 0, 0};
  EXPECT_EQ(mGEDrawEllipse(false, 1, 1, flat1, flat2), 0) << "a box without height gives no ellipse";

  // A constrained line snaps to the nearest multiple of 45 degrees. The limits are the tangents of
  // 22.5 and 67.5 degrees, 0.41421 and 2.41421, and the sign of the direction is kept, so (-1,
  // -0.1) becomes (-1, 0).
  struct LineCase {
    GEPOINT to, want;
  } lines[] = {
      {{1, 0.3F, 0}, {1, 0, 0.5F}},   // 0.3 <= 0.41421: horizontal
      {{1, 0.8F, 0}, {1, 1, 0.5F}},   // between: diagonal, length max(1, 0.8)
      {{-0.2F, 1, 0}, {0, 1, 0.5F}},  // 0.2 x 2.41421 < 1: vertical
      {{-1, -0.1F, 0}, {-1, 0, 0.5F}},
  };
  for (LineCase& c : lines) {
    GEPOINT from{0, 0, 0};
    const INT4 key = mGEDrawLine(true, 1, 1, from, c.to);
    ExpectPoints(mGetObjectPoints(key, 4), {{0, 0, 0.5F}, c.want}, "constrained line");
  }
  mDLCloseSegment();
}

TEST_F(EditorEditing, MovedObjectsAreReinsertedInTheirOwnerAndOthersAreKept) {
  std::vector<GEPOINT> points = {{0, 0, 0.25F}, {1, 1, 0.25F}};
  GEPOINT old{0.5F, 0.5F, 0};
  mDLOpenSegment("/test/graph/moved");
  // The offset is the new position minus the old: (0.75 - 0.5, 0.25 - 0.5) = (0.25, -0.25), added
  // to both points. The old position is then set to the new one, ready for the next step of a
  // move.
  const INT4 line = mOffsetObject({0.75F, 0.25F, 0}, old, 4, true, points);
  mDLCloseSegment();
  EXPECT_FLOAT_EQ(old.x, 0.75F);
  EXPECT_FLOAT_EQ(old.y, 0.25F);
  ExpectPoints(mGetObjectPoints(line, 4), {{0.25F, -0.25F, 0.25F}, {1.25F, 0.75F, 0.25F}}, "offset polyline");

  const std::vector<GEPOINT> back = {{0, 0, 0}, {0.5F, 0.5F, 0}};
  // Called with no segment open: the owner is found from the old key, the new polyline goes there,
  // and the returned key replaces the old one.
  const INT4 replaced = mGEReplaceGeometry(line, 4, back);
  EXPECT_NE(replaced, 0);
  // Opens the segment as well as giving its key, hence the close that follows.
  EXPECT_EQ(mDLShowOwnerByKey(replaced), mDLOpenSegmentKey("/test/graph/moved"));
  mDLCloseSegment();
  std::vector<INT4> polylines;
  char found[16];
  INT4 key = 0;
  mDLBeginContentsSearch("/test/graph/moved", "polylines");
  while (mDLFindContents(found, &key, sizeof found)) polylines.push_back(key);
  mDLEndContentsSearch();
  EXPECT_EQ(polylines, std::vector<INT4>{replaced}) << "the old polyline is gone";
  ExpectPoints(mGetObjectPoints(replaced, 4), back, "replaced polyline");

  // A text cannot be put back: it is kept where it is.
  mDLOpenSegment("/test/graph/moved");
  mDLInsertText(0.1F, 0.2F, 0, "kept");
  INT4 text = 0;
  char kind[16];
  // The insertion above is not asked for a key, so the text is looked up in the segment that is
  // still open.
  mDLBeginContentsSearch(".", "text");
  mDLFindContents(kind, &text, sizeof kind);
  mDLEndContentsSearch();
  mDLCloseSegment();
  qvxtest::PromptRecorder prompts;
  // Kind 9 cannot be rebuilt from points. Returning the old key unchanged lets the caller go on
  // using the result as the object's key.
  EXPECT_EQ(mGEReplaceGeometry(text, 9, back), text);
  EXPECT_EQ(prompts.count(), 1u) << "the unknown kind is reported";
  char type[16] = {};
  // The key must still lead to a text, which shows that nothing was deleted before the kind was
  // refused.
  EXPECT_NE(mDLShowKeyType(text, type, sizeof type), 0);
  EXPECT_STREQ(type, "text");
}

TEST(EditorRotation, TheRotationStaysRoundOnAStretchedScreen) {
  INT4 flag = 0;
  // There is no fixture here, so the library is started by the test itself.
  HM_INITIALIZE_HOOPS(&flag);
  // Window units: y is stretched twice on screen (sx 1, sy 2). A point is taken
  // to screen units (x, 2y), turned counter-clockwise there and brought back.
  struct Case {
    // The second case step by step: (0, 0.5) is (0, 1) on screen, a quarter turn makes it (-1, 0),
    // and halving y leaves (-1, 0). In the last case the offset (1, 0) turns to (0.7071, 0.7071),
    // and y comes back as 0.35355 above the centre.
    const char* what;
    float cx, cy, angle;
    GEPOINT in, want;
  } cases[] = {
      {"a quarter turn about the origin", 0, 0, 90, {1, 0, 0}, {0, 0.5F, 0}},
      {"a quarter turn of a point above", 0, 0, 90, {0, 0.5F, 0}, {-1, 0, 0}},
      {"a half turn about (1, 0)", 1, 0, 180, {0, 0, 0}, {2, 0, 0}},
      {"a half turn about (1, 0) of (1, 0.5)", 1, 0, 180, {1, 0.5F, 0}, {1, -0.5F, 0}},
      {"an eighth turn about (0, 0.5)", 0, 0.5F, 45, {1, 0.5F, 0}, {0.70710678F, 0.5F + 0.35355339F, 0}},
  };
  for (const Case& c : cases) {
    float m[16] = {};
    // Takes the angle in degrees, while the functions checked at the end of the test work in
    // radians.
    mGERotationMatrixStretched(1, 2, c.cx, c.cy, 0, c.angle, m);
    GEPOINT out{};
    mDLComputeTransformedPoints(1, &c.in.x, m, &out.x);
    EXPECT_NEAR(out.x, c.want.x, 1e-5) << c.what;
    EXPECT_NEAR(out.y, c.want.y, 1e-5) << c.what;
  }
  EXPECT_FLOAT_EQ(mGEAtan2(1, 1), 0.78539816F);
  // The arguments are y and then x, so (1, 0) is a quarter turn. The nearest float to that angle
  // is not exact, so its cosine is compared with a tolerance.
  EXPECT_NEAR(mGECos(mGEAtan2(1, 0)), 0, 1e-7);
  EXPECT_FLOAT_EQ(mGESin(mGEAtan2(1, 0)), 1);
}

}  // namespace editor_editing_test
