// Text boxes that are turned and flipped: the lines turn with the frame, and a
// turned box laid out again (a new text) stays turned with its top-left corner
// where it was. The blank graph is 400 x 300 pixels for -1..1 both ways, so a
// turn that is round on screen maps a pixel offset (u right, v up) about the
// centre to (-v, u) for a quarter turn left: in object units x' = cx - 0.75 (y - cy)
// and y' = cy + (4 / 3) (x - cx).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "GraphCommands.h"
#include "GraphTestHost.h"
#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTools.h"

namespace editor_text_turning_test {

using namespace graphtest;
using EditorTextTurning = BlankGraph;

struct Lines {
  std::vector<GEPOINT> at;
  float pathX = 0, pathY = 0;
  std::string alignment;
  float angle = 0;
};
Lines LinesOf(INT4 frame) {
  Lines l;
  mDLOpenSegmentByKey(mDLShowOwnerByKey(frame));
  const INT4 n = mShowUserLong("LineCt");
  for (INT4 i = 1; i <= n; ++i) {
    GEPOINT p{};
    mDLShowTextPosition(i, &p.x, &p.y, &p.z);
    l.at.push_back(p);
  }
  float z = 0;
  mDLShowTextPath(&l.pathX, &l.pathY, &z);
  char alignment[16] = {};
  qd_show_text_alignment(alignment, sizeof alignment);
  l.alignment = alignment;
  l.angle = mShowUserFloat("Angle");
  mDLCloseSegment();
  return l;
}

GEPOINT QuarterLeft(const GEPOINT& p, const GEPOINT& c) {
  return {c.x - 0.75F * (p.y - c.y), c.y + (4.0F / 3) * (p.x - c.x), p.z};
}

// The long text wraps into several lines in a box 200 pixels wide.
const char* const kWords = "alpha beta gamma delta epsilon zeta eta theta iota kappa";

TEST_F(EditorTextTurning, AQuarterTurnTurnsTheLinesWithTheFrameAndANewTextKeepsItTurned) {
  mGEChooseTool(kToolText);
  {
    TextAnswer answer(kWords, true);
    Drag(100, 75, 300, 120);
  }
  ASSERT_EQ(Book().nSelCt, 1);
  const std::vector<GEPOINT> upright = mGetObjectPoints(Book().pSel[0].kGeom, 3);
  const Lines before = LinesOf(Book().pSel[0].kGeom);
  ASSERT_GE(before.at.size(), 2u);
  ASSERT_EQ(upright.size(), 4u);
  // The frame's centre: the middle of its box.
  const GEPOINT c{(upright[0].x + upright[2].x) / 2, (upright[0].y + upright[2].y) / 2, 0};

  SendMessageA(graph_, WM_COMMAND, 8055, 0);  // left 90
  const Lines turned = LinesOf(Book().pSel[0].kGeom);
  ASSERT_EQ(turned.at.size(), before.at.size());
  for (size_t i = 0; i < before.at.size(); ++i) {
    const GEPOINT want = QuarterLeft(before.at[i], c);
    EXPECT_NEAR(turned.at[i].x, want.x, 1e-5) << "line " << i;
    EXPECT_NEAR(turned.at[i].y, want.y, 1e-5) << "line " << i;
  }
  EXPECT_FLOAT_EQ(turned.angle, 90);
  EXPECT_FLOAT_EQ(turned.pathX, 0);
  EXPECT_FLOAT_EQ(turned.pathY, 1);
  EXPECT_EQ(turned.alignment, ">v");

  // A shorter text is laid out upright and turned again: the upright top-left
  // corner stays where the turn put it, and every line starts on that side.
  const GEPOINT corner = QuarterLeft(upright[0], c);
  {
    TextAnswer answer("alpha", true);
    PostMessageA(container_, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    ASSERT_TRUE(answer.asked);
  }
  const std::vector<GEPOINT> frame = mGetObjectPoints(Book().pSel[0].kGeom, 3);
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_NEAR(frame[0].x, corner.x, 1e-5);
  EXPECT_NEAR(frame[0].y, corner.y, 1e-5);
  const Lines again = LinesOf(Book().pSel[0].kGeom);
  ASSERT_EQ(again.at.size(), 1u);
  EXPECT_NEAR(again.at[0].y, corner.y, 1e-5) << "the line starts on the box's top-left side";
  // Upright the line lies below the top; a quarter turn left puts "below" to the right.
  EXPECT_GT(again.at[0].x, corner.x);
  EXPECT_FLOAT_EQ(again.pathY, 1);
  EXPECT_FLOAT_EQ(again.angle, 90);

  // Turned back, the box is upright with its line at its left edge.
  SendMessageA(graph_, WM_COMMAND, 8085, 0);  // right 90
  const std::vector<GEPOINT> back = mGetObjectPoints(Book().pSel[0].kGeom, 3);
  const Lines upAgain = LinesOf(Book().pSel[0].kGeom);
  EXPECT_FLOAT_EQ(upAgain.angle, 0);
  EXPECT_FLOAT_EQ(upAgain.pathX, 1);
  EXPECT_NEAR(upAgain.at[0].x, std::min(back[0].x, back[2].x), 1e-5);
}

TEST_F(EditorTextTurning, AFlippedTextBoxIsLaidOutAgainWhereItsFrameWent) {
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("flip me", true);
    Drag(100, 75, 200, 120);  // x -0.5 .. 0
  }
  mGEChooseTool(kToolRectangle);
  Drag(300, 200, 380, 250);  // x 0.5 .. 0.9
  mEditorState().bRetainTool = false;
  mGEChooseTool(kToolArrow);
  SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
  ASSERT_EQ(Book().nSelCt, 2);
  // The selection spans -0.5 .. 0.9: flipped about x = 0.2 the box's frame spans
  // 0.4 .. 0.9, and its line starts at its new left edge 0.4.
  SendMessageA(graph_, WM_COMMAND, kCmdFlipHorizontal, 0);
  INT4 box = 0;
  for (INT4 i = 0; i < Book().nSelCt; ++i)
    if (Book().pSel[i].nKind == 6) box = Book().pSel[i].kGeom;
  ASSERT_NE(box, 0);
  const std::vector<GEPOINT> frame = mGetObjectPoints(box, 3);
  float left = frame[0].x, right = frame[0].x;
  for (const GEPOINT& p : frame) left = std::min(left, p.x), right = std::max(right, p.x);
  EXPECT_NEAR(left, 0.4F, 1e-5);
  EXPECT_NEAR(right, 0.9F, 1e-5);
  const Lines lines = LinesOf(box);
  ASSERT_EQ(lines.at.size(), 1u);
  EXPECT_NEAR(lines.at[0].x, 0.4F, 1e-5);
  EXPECT_FLOAT_EQ(lines.pathX, 1);
  EXPECT_EQ(lines.alignment, "<v");
}

}  // namespace editor_text_turning_test

namespace editor_text_turning_test {

// A plain text of the graph's own, selected: `path` its text path, `alignment`
// its alignment; the selection entry it gave.
SELENTRY SelectText(const std::string& segment, const char* alignment, float px, float py, bool threeD = false,
                    bool sibling = false) {
  mDLOpenSegment(segment.c_str());
  if (threeD) mSetUserInteger("3D", 1);
  mDLSetTextAlignment(alignment);
  mDLSetTextPath(px, py, 0);
  const INT4 key = mDLInsertTextKey(0.2F, 0.3F, 0, "Quorvex");
  if (sibling) mDLInsertTextKey(-0.5F, -0.5F, 0, "neighbour");
  mDLCloseSegment();
  mUnselectAll();
  mStartNewSelection(1);
  mAddToSelection(key, 2);
  mEndNewSelection();
  return mEditorState().pgeb->pSel[0];
}

void Extent(const std::vector<GEPOINT>& p, float& left, float& right, float& bottom, float& top) {
  left = right = p[0].x, bottom = top = p[0].y;
  for (const GEPOINT& q : p) {
    left = std::min(left, q.x), right = std::max(right, q.x);
    bottom = std::min(bottom, q.y), top = std::max(top, q.y);
  }
}

TEST_F(EditorTextTurning, APlainTextAloneInItsSegmentBecomesABoxAroundItsExtent) {
  struct Case {
    const char* alignment;
    // Where the anchor (0.2, 0.3) lies on the frame: -1 left or bottom, 0 the
    // middle, 1 right or top.
    int across, up;
  } cases[] = {{"<v", -1, -1}, {">^", 1, 1}, {"*", 0, 0}, {"<^", -1, 1}, {">v", 1, -1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    const SELENTRY entry = SelectText(Driver(graph_) + "/Title" + std::to_string(++n), c.alignment, 1, 0);
    ASSERT_EQ(entry.nKind, 6);
    const TextBox box = ReadTextBox(entry.kGeom);
    EXPECT_EQ(box.raw, "Quorvex");
    EXPECT_EQ(box.lineCt, 1);
    EXPECT_EQ(box.charCt, 7);
    EXPECT_EQ(box.polygon, 3);
    EXPECT_EQ(box.lines, std::vector<std::string>{"Quorvex"}) << "the text itself is the box's line";
    float left = 0, right = 0, bottom = 0, top = 0;
    Extent(mGetObjectPoints(entry.kGeom, 3), left, right, bottom, top);
    ASSERT_GT(right - left, 0);
    ASSERT_GT(top - bottom, 0);
    const float wantX = c.across < 0 ? left : c.across > 0 ? right : (left + right) / 2;
    const float wantY = c.up < 0 ? bottom : c.up > 0 ? top : (bottom + top) / 2;
    EXPECT_NEAR(wantX, 0.2F, 1e-5);
    EXPECT_NEAR(wantY, 0.3F, 1e-5);
  }
}

TEST_F(EditorTextTurning, AnUpwardTextBecomesABoxTurnedAboutItsAnchor) {
  // Upright the frame would run w across and h up from the anchor; a quarter turn
  // left about the anchor makes it run up by (4 / 3) w and left by 0.75 h.
  const SELENTRY entry = SelectText(Driver(graph_) + "/Upward", "<v", 0, 1);
  ASSERT_EQ(entry.nKind, 6);
  float left = 0, right = 0, bottom = 0, top = 0;
  Extent(mGetObjectPoints(entry.kGeom, 3), left, right, bottom, top);
  EXPECT_NEAR(right, 0.2F, 1e-5);
  EXPECT_NEAR(bottom, 0.3F, 1e-5);
  EXPECT_GT(top - bottom, right - left) << "the long side runs up";
  mDLOpenSegmentByKey(entry.kOwner);
  EXPECT_FLOAT_EQ(mShowUserFloat("Angle"), 90);
  float x = 0, y = 0, z = 0;
  mDLShowTextPosition(1, &x, &y, &z);
  mDLCloseSegment();
  EXPECT_FLOAT_EQ(x, 0.2F) << "the text stays where it was";
  EXPECT_FLOAT_EQ(y, 0.3F);
}

TEST_F(EditorTextTurning, TextsOfThreeDGraphsAndTextsWithNeighboursStayTexts) {
  struct Case {
    const char* what;
    bool threeD, sibling;
  } cases[] = {{"3-D", true, false}, {"beside another text", false, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string segment = Driver(graph_) + "/Plain" + std::to_string(++n);
    const SELENTRY entry = SelectText(segment, "<v", 1, 0, c.threeD, c.sibling);
    EXPECT_EQ(entry.nKind, 9);
    EXPECT_EQ(mDLShowExistenceOf((segment + "/raw").c_str(), "self"), 0);
    mDLOpenSegment(segment.c_str());
    EXPECT_EQ(mShowUserInteger("Polygon"), 0);
    mDLCloseSegment();
  }
}

}  // namespace editor_text_turning_test

namespace editor_text_turning_test {

TEST_F(EditorTextTurning, ATextOfAThreeDGraphIsEditedInPlaceAndUndoBringsTheOldTextBack) {
  const std::string segment = Driver(graph_) + "/Label3D";
  const SELENTRY entry = SelectText(segment, "<v", 1, 0, true);
  ASSERT_EQ(entry.nKind, 9);
  auto said = [&] {
    const SELENTRY now = mEditorState().pgeb->pSel[0];
    char text[64] = {};
    GEPOINT at{};
    qd_show_text(now.kGeom, &at.x, &at.y, &at.z, text, sizeof text);
    EXPECT_EQ(mDLShowOwnerByKey(now.kGeom), now.kOwner) << "in the same segment";
    EXPECT_FLOAT_EQ(at.x, 0.2F);
    EXPECT_FLOAT_EQ(at.y, 0.3F);
    return std::string(text);
  };
  {
    TextAnswer answer("Peak value", true);
    PostMessageA(container_, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    ASSERT_TRUE(answer.asked);
  }
  EXPECT_EQ(said(), "Peak value");
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(said(), "Quorvex");
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(said(), "Peak value");
}

}  // namespace editor_text_turning_test
