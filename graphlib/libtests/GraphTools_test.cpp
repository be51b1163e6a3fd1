// The editor's drawing tools driven by mouse messages at computed points of a
// graph window: each tool's object is read back from the graph's tree with its
// geometry and the attributes the tool's defaults gave it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <algorithm>
#include <string>
#include <vector>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "EditorTestSupport.h"
#include "GraphTestHost.h"
#include "editor/EditorAttrChange.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTools.h"
#include "editor/EditorUndo.h"
#include "editor/EditorMove.h"

namespace graph_tools_test {

using namespace graphtest;

// The annotation objects are read back with BlankGraph::Objects (EditorTestSupport.h).
using GraphTools = BlankGraph;

// The window is 400 x 300 pixels and its graph runs from -1 to 1 both ways, so one unit is 200
// pixels across and 150 down, with y pointing up. Pixel (100, 75) is therefore (-0.5, 0.5). The
// kinds are 1 marker, 3 polygon, 4 line and 5 ellipse.
TEST_F(GraphTools, EachDragToolDrawsItsShapeWithItsDefaultsAndSelectsIt) {
  struct Case {
    const char* what;
    INT2 tool;
    int x0, y0, x1, y1;
    const char* type;
    INT2 kind;
    std::vector<GEPOINT> points;
    const char* polygon;  // the user option "Polygon", "" when not set by the tool
  } cases[] = {
      // From (-0.5, 0.5) to (0.5, -0.5): the corners in the order start, across, end, down.
      {"rectangle", kToolRectangle, 100, 75, 300, 225, "polygon", 3,
       {{-0.5F, 0.5F, 0}, {0.5F, 0.5F, 0}, {0.5F, -0.5F, 0}, {-0.5F, -0.5F, 0}}, "2"},
      // 200 x 150 pixels: wider than high on screen, so the major axis is across.
      {"ellipse", kToolEllipse, 100, 75, 300, 225, "ellipse", 5, {{0, 0, 0}, {0.5F, 0, 0}, {0, 0.5F, 0}}, "0"},
      // 100 x 150 pixels: taller than wide, so the major axis is up.
      {"tall ellipse", kToolEllipse, 150, 75, 250, 225, "ellipse", 5, {{0, 0, 0}, {0, 0.5F, 0}, {0.25F, 0, 0}}, "0"},
      {"line", kToolLine, 100, 150, 300, 75, "polyline", 4, {{-0.5F, 0, 0}, {0.5F, 0.5F, 0}}, ""},
      {"marker", kToolMarker, 200, 75, 200, 75, "marker", 1, {{0, 0.5F, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Chosen anew for each case, because a finished object puts the arrow tool back.
    mGEChooseTool(c.tool);
    // Objects of earlier cases stay in the graph, so the test expects one more than before and
    // looks at the last.
    const size_t before = Objects().size();
    Drag(c.x0, c.y0, c.x1, c.y1);
    const std::vector<Dumped> objects = Objects();
    ASSERT_EQ(objects.size(), before + 1);
    const Dumped& d = objects.back();
    EXPECT_EQ(d.type, c.type);
    ExpectPoints(d.points, c.points, c.what);
    // Only filled shapes carry these options. "Polygon" tells the tools apart although the type
    // may be the same: "2" for the rectangle tool here, "1" for the polygon tool in a later test.
    if (c.kind == 3 || c.kind == 5) {
      EXPECT_EQ(d.option("face pattern"), "solid") << "the fill defaults: white solid faces";
      EXPECT_EQ(d.option("SolidFill"), "1");
      EXPECT_EQ(d.option("Polygon"), c.polygon);
    }
    if (c.kind == 4) {
      EXPECT_EQ(d.option("line pattern"), "---");
    }
    if (c.kind == 1) {
      EXPECT_EQ(d.option("marker symbol"), "o");
    }
    // The new object alone is selected, the tool is the arrow again, and the step
    // can be undone as a creation.
    EXPECT_EQ(Book().nTool, kToolArrow);
    // An assertion, since the next line reads the first entry of the selection. The same holds for
    // the undo list below.
    ASSERT_EQ(Book().nSelCt, 1);
    EXPECT_EQ(Book().pSel[0].nKind, c.kind);
    EXPECT_EQ(Book().nUndoCode, kUndoCreate);
    EXPECT_EQ(Book().nUndoString, kUndoStringCreate);
    ASSERT_EQ(Book().nUndoCt, 1);
    EXPECT_EQ(Book().pUndo[0].nKind, c.kind);
    // The undo step names the geometry by the same key as the selection, so undoing removes just
    // this object.
    EXPECT_EQ(Book().pUndo[0].kObject, Book().pSel[0].kGeom);
    EXPECT_EQ(Book().bEdited, 1);
  }
}

TEST_F(GraphTools, ADragThatDrawsNothingCreatesNothing) {
  // A rectangle or an ellipse needs an extent both ways, so zero height or zero width is enough to
  // drop it. The last case has a proper size and is dropped only because of the key.
  struct Case {
    const char* what;
    INT2 tool;
    int x0, y0, x1, y1;
    UINT key;
  } cases[] = {
      {"a rectangle tool click", kToolRectangle, 100, 75, 100, 75, 0},
      {"a line tool click", kToolLine, 100, 75, 100, 75, 0},
      {"a flat rectangle", kToolRectangle, 100, 75, 300, 75, 0},
      {"a thin ellipse", kToolEllipse, 100, 75, 100, 225, 0},
      {"Escape during the drag", kToolRectangle, 100, 75, 300, 225, VK_ESCAPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mGEChooseTool(c.tool);
    Drag(c.x0, c.y0, c.x1, c.y1, c.key);
    EXPECT_TRUE(Objects().empty());
    // 8045 is the undo string the book holds while no step has been recorded; other tests here
    // rely on the same value.
    EXPECT_EQ(Book().nUndoString, 8045) << "no step recorded";
  }
  // A horizontal line is a line.
  mGEChooseTool(kToolLine);
  // Zero height, which the rectangle tool refused above, is enough for a line as long as its ends
  // differ.
  Drag(100, 75, 300, 75);
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(GraphTools, ShiftSquaresTheRectangleOnScreen) {
  mGEChooseTool(kToolRectangle);
  // 200 x 100 pixels with shift: a square on screen.
  Drag(100, 75, 300, 175, VK_SHIFT);
  const std::vector<Dumped> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  float left = 0, top = 0, right = 0, bottom = 0;
  mGetRectangleCorners(objects[0].points, left, top, right, bottom);
  // Back from graph units to pixels, as only there does a square have equal sides: 200 pixels are
  // 1.0 across, but 150 are 1.0 down.
  const float widthPixels = (right - left) * 200, heightPixels = (top - bottom) * 150;
  EXPECT_NEAR(widthPixels, heightPixels, 1e-3);
  // The drag is 200 by 100, and the side may follow either of them. The test leaves open which
  // one.
  EXPECT_TRUE(std::abs(widthPixels - 100) < 1e-3 || std::abs(widthPixels - 200) < 1e-3) << widthPixels;
}

TEST_F(GraphTools, WithTheToolRetainedTheToolStaysAndNothingIsSelected) {
  // This switch belongs to the editor's state, not to the book of one graph. Tests that need the
  // normal behaviour afterwards turn it off again.
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolMarker);
  Click(100, 75);
  Click(300, 75);
  // The second click came without choosing the tool again, so two objects prove that it stayed
  // active.
  EXPECT_EQ(Objects().size(), 2u);
  EXPECT_EQ(Book().nTool, kToolMarker);
  EXPECT_EQ(Book().nSelCt, 0);
}

TEST_F(GraphTools, ALinesArrowheadsFollowTheLineDefaults) {
  // The direction works like two bits: 1 is the head at the end, 2 the head at the start, 3 both.
  // Each head is a polygon of its own within the line's object, which is what the count checks.
  struct Case {
    const char* what;
    INT2 direction;
    int heads;
    bool forward, backward;
  } cases[] = {
      {"none", 0, 0, false, false},
      {"forward", 1, 1, true, false},
      {"backward", 2, 1, false, true},
      {"both", 3, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The defaults are read when the line is drawn, so they are set before the drag.
    Book().lineDefaults.nArrowDir = c.direction;
    mGEChooseTool(kToolLine);
    Drag(100, 150, 300, 150);
    const Dumped d = Objects().back();
    EXPECT_EQ(d.type, "polyline");
    EXPECT_EQ(d.polygons, c.heads);
    EXPECT_EQ(d.option("ArrowDir"), std::to_string(c.direction));
    // Only present or absent is compared: "0" means no head, and whatever else the option holds
    // counts as one.
    EXPECT_EQ(d.option("forward arrow") != "0", c.forward) << d.option("forward arrow");
    EXPECT_EQ(d.option("backward arrow") != "0", c.backward) << d.option("backward arrow");
  }
}

TEST_F(GraphTools, APolylineTakesAPointPerClickAndEndsOnADoubleClick) {
  Book().lineDefaults.nArrowDir = 3;
  mGEChooseTool(kToolPolyline);
  Click(100, 150);
  // An open figure is tracked in the book by this flag. No object exists until the figure is
  // finished.
  EXPECT_EQ(Book().bPolylineOpen, 1);
  EXPECT_TRUE(Objects().empty()) << "the first point is only a handle";
  Click(200, 75);
  Click(300, 150);
  Click(110, 150);  // near the first point: a polyline does not close
  EXPECT_EQ(Book().bPolylineOpen, 1);
  // The double click ends the figure without adding a point: four clicks were made before it and
  // four points are expected below.
  SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(110, 150));
  EXPECT_EQ(Book().bPolylineOpen, 0);
  const std::vector<Dumped> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].type, "polyline");
  ExpectPoints(objects[0].points, {At(100, 150), At(200, 75), At(300, 150), At(110, 150)}, "polyline");
  // A polyline with direction 3 gets two heads however many corners it has.
  EXPECT_EQ(objects[0].polygons, 2) << "heads at the first and the last point only";
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Book().pSel[0].nKind, 4);
  EXPECT_EQ(Book().nUndoCode, kUndoCreate);
  // The handle markers of the points are gone with the figure.
  mDLOpenSegmentByKey(Book().kHandleDefault);
  // Asked with the handle segment open; the close after it keeps the library's stack of open
  // segments balanced.
  EXPECT_EQ(mDLShowExistence("markers"), 0);
  mDLCloseSegment();
}

TEST_F(GraphTools, APolygonClosesAtAPointNearItsFirst) {
  mGEChooseTool(kToolPolygon);
  Click(100, 150);
  Click(200, 75);
  Click(300, 150);
  // 2 pixels across from the first point is 0.01 away: within 0.02, so it closes.
  Click(102, 150);
  // The fourth click itself closed the figure, with neither a double click nor a key.
  EXPECT_EQ(Book().bPolygonOpen, 0);
  const std::vector<Dumped> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].type, "polygon");
  // The closing click is not stored: three corners, and the last edge runs back to the first.
  ExpectPoints(objects[0].points, {At(100, 150), At(200, 75), At(300, 150)}, "polygon");
  EXPECT_EQ(objects[0].option("Polygon"), "1");
  EXPECT_EQ(objects[0].option("face pattern"), "solid");
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Book().pSel[0].nKind, 3);

  // 6 pixels across is 0.03 away: a new point.
  mGEChooseTool(kToolPolygon);
  Click(100, 150);
  Click(200, 75);
  Click(106, 150);
  EXPECT_EQ(Book().bPolygonOpen, 1);
  // Posted and then pumped, so the key takes the way of a real one through the message loop.
  // Return ends an open figure without closing it by a click.
  PostMessageA(container_, WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(Book().bPolygonOpen, 0);
  ASSERT_EQ(Objects().size(), 2u);
  // The two corners and the click at 106. Return adds no point.
  EXPECT_EQ(Objects()[1].points.size(), 3u);
}

TEST_F(GraphTools, EscapeCancelsTheFigureAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    int points;
  } cases[] = {{"after the first point", 1}, {"after three points", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mGEChooseTool(kToolPolyline);
    // The points step 50 pixels across and 20 up: (100, 150), (150, 130), (200, 110). They are far
    // enough apart to count as separate clicks.
    for (int i = 0; i < c.points; ++i) Click(100 + 50 * i, 150 - 20 * i);
    PostMessageA(container_, WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(Book().bPolylineOpen, 0);
    EXPECT_TRUE(Objects().empty());
    mDLOpenSegmentByKey(Book().kHandleDefault);
    EXPECT_EQ(mDLShowExistence("markers"), 0) << "the points' handles are gone";
    mDLCloseSegment();
    // Cancelling puts the arrow back just as finishing does, so the loop has to choose the tool
    // again.
    EXPECT_EQ(Book().nTool, kToolArrow);
  }
}

TEST_F(GraphTools, ToolsRefuseBeyondFiveHundredObjects) {
  // Fills the graph's annotation segment to the limit with empty segments o0 to o499, which is
  // much quicker than drawing 500 objects.
  const std::string annotation = Driver(graph_) + "/annotation";
  for (int i = 0; i < 500; ++i) mDLCreateSegment((annotation + "/o" + std::to_string(i)).c_str());
  // The segments were made behind the editor's back, so the count it keeps no longer fits. It is
  // overwritten with -1 before the tool is used.
  Book().nObjectCt = -1;
  mGEChooseTool(kToolMarker);
  Click(100, 75);
  // The prompts of the test host record the message instead of showing a box, so the refusal can
  // be checked without anyone answering it.
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0], "Sorry, that would make too many objects.");
  INT4 count = 0;
  // The count belongs to an open search, so it must be asked between begin and end.
  mDLBeginSegmentSearch((annotation + "/*").c_str());
  mDLShowSegmentCount(&count);
  mDLEndSegmentSearch();
  EXPECT_EQ(count, 500);
}

// ------------------------------------------------------------ attribute changes
// Attributes of the object's own segment.
struct Appearance {
  // faceSet says whether the segment has a face colour of its own. The colours are those in effect
  // and may be inherited, so a colour alone cannot tell the two cases apart.
  INT4 faceSet, faceColour, edgeColour, markerColour;
  std::string facePattern;
  float markerSize, lineWeight;
};
// Takes the key of the geometry, as the selection holds it, and opens the segment that owns it,
// where the attributes are. The segment is closed again before the return.
Appearance LookOf(INT4 key) {
  Appearance l{};
  mDLOpenSegmentByKey(mDLShowOwnerByKey(key));
  l.faceSet = mGEAttrIsSet("color", "faces");
  l.faceColour = mDLShowOneColorByIndex("faces");
  l.edgeColour = mDLShowOneColorByIndex("edges");
  l.markerColour = mDLShowOneColorByIndex("markers");
  char pattern[16] = {};
  mDLShowFacePattern(pattern, sizeof pattern);
  l.facePattern = pattern;
  l.markerSize = mDLShowMarkerSize();
  l.lineWeight = static_cast<float>(qd_show_line_weight());
  mDLCloseSegment();
  return l;
}

TEST_F(GraphTools, AColourChangeIsOneStepThatUndoRestoresWithItsSetFlag) {
  mGEChooseTool(kToolRectangle);
  Drag(100, 75, 300, 225);
  ASSERT_EQ(Book().nSelCt, 1);
  const INT4 key = Book().pSel[0].kGeom;
  const Appearance before = LookOf(key);
  EXPECT_EQ(before.faceSet, 0) << "the defaults leave the face colour inherited";

  mGESetAttributeColor(kClassFace, 4);
  // The key is read from the selection again after a step, so the test does not depend on the
  // geometry keeping its key through a change or an undo.
  Appearance after = LookOf(Book().pSel[0].kGeom);
  EXPECT_EQ(after.faceSet, 1);
  EXPECT_EQ(after.faceColour, 4);
  EXPECT_EQ(Book().nUndoCode, kUndoAttrColor);
  EXPECT_EQ(Book().nUndoString, 8055);
  // The class is part of the step, because one undo code for colours serves faces, edges, lines
  // and markers alike.
  EXPECT_EQ(Book().nUndoClass, kClassFace);

  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  Appearance undone = LookOf(Book().pSel[0].kGeom);
  EXPECT_EQ(undone.faceSet, 0) << "inherited again, not set to the colour it showed";
  EXPECT_EQ(undone.faceColour, before.faceColour);
  ASSERT_EQ(Book().nSelCt, 1) << "the changed object is selected again";

  // There is a single step, and undoing swaps it: the same command now brings the change back.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);  // Redo
  after = LookOf(Book().pSel[0].kGeom);
  EXPECT_EQ(after.faceSet, 1);
  EXPECT_EQ(after.faceColour, 4);
}

TEST_F(GraphTools, AFacePatternOfSolidInTheEdgesColourShowsAsAHatch) {
  mGEChooseTool(kToolRectangle);
  Drag(100, 75, 300, 225);
  // Type 1 is solid, but with edges and faces both in colour 2 the fill is shown as "/". Giving
  // the faces colour 3 brings "solid" back without setting the type again, so the editor remembers
  // the type asked for apart from the pattern shown.
  mGESetAttributeColor(kClassFillEdge, 2);  // the edges of fills change as lines
  mGESetAttributeColor(kClassFace, 2);
  mGESetAttributeType(kClassFace, 1);
  Appearance l = LookOf(Book().pSel[0].kGeom);
  EXPECT_EQ(l.edgeColour, 2);
  EXPECT_EQ(l.facePattern, "/");
  mGESetAttributeColor(kClassFace, 3);
  EXPECT_EQ(LookOf(Book().pSel[0].kGeom).facePattern, "solid");
  // Type 7 is the pattern "#". It does not depend on the edge colour, as the colours differ here.
  mGESetAttributeType(kClassFace, 7);
  EXPECT_EQ(LookOf(Book().pSel[0].kGeom).facePattern, "#");
  // Undo of a type change brings the pattern back.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(LookOf(Book().pSel[0].kGeom).facePattern, "solid");
}

TEST_F(GraphTools, SizesAreScaledToTheDrawingLibrarysUnits) {
  mGEChooseTool(kToolMarker);
  Click(100, 75);
  // Marker sizes are multiplied by a fixed factor: 1.0 gives 0.421875 and 2.0 gives twice that,
  // 0.84375.
  mGESetAttributeSize(kClassMarker, 1.0F);
  EXPECT_FLOAT_EQ(LookOf(Book().pSel[0].kGeom).markerSize, 0.421875F);
  mGESetAttributeSize(kClassMarker, 2.0F);
  EXPECT_FLOAT_EQ(LookOf(Book().pSel[0].kGeom).markerSize, 0.84375F);
  // Takes back the last change only, so the marker returns to size 1.0 and not to the size it was
  // drawn with.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_FLOAT_EQ(LookOf(Book().pSel[0].kGeom).markerSize, 0.421875F);

  mGEChooseTool(kToolLine);
  Drag(100, 150, 300, 150);
  // A line weight goes through unscaled, unlike the marker size.
  mGESetAttributeSize(kClassLine, 3.0F);
  EXPECT_FLOAT_EQ(LookOf(Book().pSel[0].kGeom).lineWeight, 3.0F);

  // Without a selection the text tool's default size takes the graph's scale.
  mGEChooseTool(kToolText);
  mGESetAttributeSize(kClassText, 1.0F);
  EXPECT_FLOAT_EQ(Book().textDefaults.fSize, Book().fSizeScale * 0.041175004F);
}

TEST_F(GraphTools, WithoutASelectionAChangeGoesIntoTheCurrentToolsDefaultsOnly) {
  // Copies of the two other sets of defaults, compared byte by byte below, so a change to
  // whichever field shows up.
  const FILLATTR fill = Book().fillDefaults;
  const MARKERATTR marker = Book().markerDefaults;
  mGEChooseTool(kToolLine);
  mGESetAttributeType(kClassLine, 3);
  EXPECT_EQ(Book().lineDefaults.nPattern, 3);
  // Type 0 clears the visible flag; it is not stored as a pattern number. The fill's faces follow
  // the same rule further down.
  mGESetAttributeType(kClassLine, 0);
  EXPECT_EQ(Book().lineDefaults.bVisible, 0) << "type 0 turns the line off";
  mGESetArrowDirection(2);
  EXPECT_EQ(Book().lineDefaults.nArrowDir, 2);
  EXPECT_EQ(std::memcmp(&Book().fillDefaults, &fill, sizeof fill), 0);
  EXPECT_EQ(std::memcmp(&Book().markerDefaults, &marker, sizeof marker), 0);
  EXPECT_EQ(Book().nUndoString, 8045) << "no undo step";

  // The tool decides which defaults a change reaches. With the polygon tool the face and fill edge
  // classes go to fillDefaults.
  mGEChooseTool(kToolPolygon);
  mGESetAttributeType(kClassFace, 0);
  EXPECT_EQ(Book().fillDefaults.bFacesVisible, 0);
  // Makes the faces visible and solid again after the type 0 above.
  mGESetAttributeType(kClassFace, 1);
  EXPECT_EQ(Book().fillDefaults.nSolidFill, 1);
  mGESetAttributeColor(kClassFillEdge, 5);
  EXPECT_EQ(Book().fillDefaults.edge.nColor, 5);
  // The flag goes with the number: without it a new object would inherit its colour, as the
  // rectangle in the undo test does with its faces.
  EXPECT_EQ(Book().fillDefaults.edge.bColorSet, 1);
  // The next polygon is drawn with them.
  Click(100, 150);
  Click(200, 75);
  Click(300, 150);
  // The double click falls on the last corner and ends the polygon there; the first corner is 200
  // pixels away.
  SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 150));
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(LookOf(Book().pSel[0].kGeom).edgeColour, 5);
}

TEST_F(GraphTools, ObjectsOfAnotherClassAreLeftAloneButStillRecorded) {
  // With the tool retained, drawing selects nothing. It is turned off before the arrow is chosen,
  // and Select All then picks both objects.
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolMarker);
  Click(100, 75);
  mGEChooseTool(kToolRectangle);
  Drag(200, 150, 300, 225);
  mEditorState().bRetainTool = false;
  mGEChooseTool(kToolArrow);
  SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
  ASSERT_EQ(Book().nSelCt, 2);
  INT4 marker = 0, box = 0;
  // Sorts the two keys by kind, so the test does not depend on the order in which Select All lists
  // the objects.
  for (INT4 i = 0; i < 2; ++i) (Book().pSel[i].nKind == 1 ? marker : box) = Book().pSel[i].kGeom;
  const Appearance boxBefore = LookOf(box);
  mGESetAttributeColor(kClassMarker, 2);
  EXPECT_EQ(LookOf(marker).markerColour, 2);
  EXPECT_EQ(LookOf(box).faceColour, boxBefore.faceColour);
  EXPECT_EQ(LookOf(box).faceSet, 0);
  // The rectangle is in the undo step too, although the marker colour did not touch it: the step
  // covers the whole selection.
  EXPECT_EQ(Book().nUndoCt, 2);
}

TEST_F(GraphTools, TheArrowsOfASelectedLineFollowItsDirectionAndComeBackWithUndo) {
  mGEChooseTool(kToolLine);
  Drag(100, 150, 300, 150);
  // The line defaults have no arrowheads, so a head found later comes from the change to the
  // selected line.
  EXPECT_EQ(Objects().back().polygons, 0);
  mGESetArrowDirection(3);
  EXPECT_EQ(Objects().back().polygons, 2);
  EXPECT_EQ(Book().nUndoString, 8057);
  mGESetArrowStyle(2);
  EXPECT_EQ(Objects().back().option("ArrowStyle"), "2");
  EXPECT_EQ(Book().nUndoString, 8056);
  // Undoes the style change alone. The direction was an earlier step and is out of reach of the
  // single undo, which is why two heads remain.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  // The line was drawn with the default style and changing a selected object leaves the defaults
  // alone, so they still hold the old value.
  EXPECT_EQ(Objects().back().option("ArrowStyle"), std::to_string(Book().lineDefaults.nArrowStyle));
  EXPECT_EQ(Objects().back().polygons, 2) << "the direction stays";
}

// ------------------------------------------------------------------ text boxes
// (TextAnswer answers the Text dialog from inside its loop: EditorTestSupport.h.)
TEST_F(GraphTools, TheTextToolWrapsTheTextIntoABoxOfItsLines) {
  // The boxes show three rules: a line break in the text ends a line, a word too wide for the box
  // stays whole on a line of its own, and spaces at a wrap are dropped.
  struct Case {
    const char* what;
    int x0, y0, x1, y1;  // a click when the same
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a click", 100, 75, 100, 75, "Hello world", {"Hello world"}},
      {"CR LF breaks the line", 20, 75, 380, 75, "one\r\ntwo", {"one", "two"}},
      // 20 pixels are 0.1 across: each word is wider, stands alone and widens the box.
      {"words wider than the box", 100, 75, 120, 120, "Extraordinarily  long", {"Extraordinarily", "long"}},
      // Spaces where a line ends are not carried to the next line.
      {"spaces collapse at the line's end", 100, 75, 130, 120, "ab      cd", {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mGEChooseTool(kToolText);
    // Must exist before the drag, since the dialog opens inside it and would otherwise wait for a
    // user.
    TextAnswer answer(c.text, true);
    Drag(c.x0, c.y0, c.x1, c.y1);
    ASSERT_TRUE(answer.asked);
    EXPECT_TRUE(answer.boxShown);
    EXPECT_EQ(mDLShowExistenceOf((Driver(graph_) + "/temp").c_str(), "self"), 0) << "the dashed box is gone";
    ASSERT_EQ(Book().nSelCt, 1);
    EXPECT_EQ(Book().pSel[0].nKind, 6);
    const TextBox box = ReadTextBox(Book().pSel[0].kGeom);
    EXPECT_EQ(box.lines, c.lines);
    // The text is kept as typed, next to the wrapped lines, with its double spaces and line
    // breaks. Editing and wrapping again start from it.
    EXPECT_EQ(box.raw, c.text);
    EXPECT_EQ(box.polygon, 3);
    EXPECT_EQ(box.lineCt, static_cast<INT4>(c.lines.size()));
    // Counts the typed text and not the lines: "one\r\ntwo" has 8 characters although its lines
    // hold 6.
    EXPECT_EQ(box.charCt, static_cast<INT4>(std::string(c.text).size()));
    // The first line hangs from the box's top, the lines are evenly spaced and
    // the box ends below the last one.
    EXPECT_NEAR(box.left, At(std::min(c.x0, c.x1), 0).x, 1e-5);
    // The smaller pixel y is the higher edge, because pixels count downwards and the graph's y
    // upwards.
    EXPECT_NEAR(box.top, At(0, std::min(c.y0, c.y1)).y, 1e-5);
    ASSERT_FALSE(box.ys.empty());
    EXPECT_LT(box.ys[0], box.top);
    // The first gap is the measure for the later ones, so the loop starts at the third line and
    // does nothing for boxes of one or two lines.
    for (size_t i = 2; i < box.ys.size(); ++i)
      EXPECT_NEAR(box.ys[i - 1] - box.ys[i], box.ys[0] - box.ys[1], 1e-5);
    EXPECT_LT(box.bottom, box.ys.back());
    EXPECT_EQ(Book().nUndoCode, kUndoCreate);
  }
}

TEST_F(GraphTools, AClickMakesABoxAsWideAsItsTextAndADraggedBoxKeepsItsWidth) {
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("Hi", true);
    // A click gives no width. The text is laid out in a box 1.0 wide, which is then narrowed to
    // the longest line.
    Click(100, 75);
  }
  const TextBox clicked = ReadTextBox(Book().pSel[0].kGeom);
  EXPECT_GT(clicked.right - clicked.left, 0);
  EXPECT_LT(clicked.right - clicked.left, 1.0F) << "as wide as its one short line, not the 1.0 it was laid out in";
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("Hi", true);
    Drag(100, 150, 300, 200);
  }
  const TextBox dragged = ReadTextBox(Book().pSel[0].kGeom);
  // "Hi" would fit in far less, but a width that was dragged is the user's choice and stays.
  EXPECT_NEAR(dragged.right - dragged.left, 1.0F, 1e-5) << "200 pixels are 1.0 across";
}

TEST_F(GraphTools, ACancelledOrEmptyTextMakesNothing) {
  // False cancels the dialog although it holds words; true accepts it with no text. Neither may
  // leave an object or the dashed box behind.
  for (bool ok : {false, true}) {
    mGEChooseTool(kToolText);
    TextAnswer answer(ok ? "" : "words", ok);
    Click(100, 75);
    EXPECT_TRUE(answer.asked);
    EXPECT_TRUE(Objects().empty()) << ok;
    EXPECT_EQ(mDLShowExistenceOf((Driver(graph_) + "/temp").c_str(), "self"), 0);
  }
}

TEST_F(GraphTools, ATextBoxMovesWithItsLinesAndTakesANewSizeInItsFrame) {
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("alpha beta gamma delta", true);
    Drag(100, 75, 300, 120);
  }
  const TextBox before = ReadTextBox(Book().pSel[0].kGeom);
  // Nudges are given in pixels, hence 10 / 200 = 0.05.
  mGENudgeSelection(10, 0, false, false);  // 10 pixels are 0.05 across
  const TextBox moved = ReadTextBox(Book().pSel[0].kGeom);
  EXPECT_NEAR(moved.left, before.left + 0.05F, 1e-5);
  // The lines are texts in the owner segment, beside the frame's polygon, so moving the frame
  // alone would leave them behind. The first line starts at the left edge of the box.
  mDLOpenSegmentByKey(Book().pSel[0].kOwner);
  float x = 0, y = 0, z = 0;
  mDLShowTextPosition(1, &x, &y, &z);
  mDLCloseSegment();
  EXPECT_NEAR(x, before.left + 0.05F, 1e-5) << "the lines move with the frame";
  // A larger text size gives more lines in the same width.
  const size_t lines = moved.lines.size();
  // The new size wraps the text again within the old width, so the box grows in lines and not
  // across.
  mGESetAttributeSize(kClassText, 4.0F);
  const TextBox larger = ReadTextBox(Book().pSel[0].kGeom);
  EXPECT_GT(larger.lines.size(), lines);
  EXPECT_NEAR(larger.right - larger.left, moved.right - moved.left, 1e-5);
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  // The undo has to restore the wrapping as well as the size, since the number of lines follows
  // from it.
  EXPECT_EQ(ReadTextBox(Book().pSel[0].kGeom).lines.size(), lines);
}

TEST_F(GraphTools, EnterEditsTheSelectedTextAndUndoBringsTheOldTextBack) {
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("old words", true);
    Drag(100, 75, 300, 120);
  }
  ASSERT_EQ(Book().pSel[0].nKind, 6);
  {
    TextAnswer answer("new\r\ntext", true);
    // With the arrow tool and a text box selected, Return opens the dialog on that text. The
    // answer object above is already waiting for it.
    PostMessageA(container_, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_TRUE(answer.asked);
  }
  EXPECT_EQ(ReadTextBox(Book().pSel[0].kGeom).lines, (std::vector<std::string>{"new", "text"}));
  EXPECT_EQ(Book().nUndoCode, kUndoTextChange);
  EXPECT_EQ(Book().nUndoString, 8052);
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(ReadTextBox(Book().pSel[0].kGeom).raw, "old words");
  // The second undo works as a redo, so the edited text returns with its line break.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(ReadTextBox(Book().pSel[0].kGeom).raw, "new\r\ntext");

  // An unchanged text records nothing; an emptied one becomes a single space.
  Book().nUndoString = 8045;
  {
    TextAnswer answer("new\r\ntext", true);
    // The point (5, 290) lies well outside the box, which starts at pixel (100, 75). The double
    // click still goes to the selected text, as the emptied text below shows.
    SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 290));
  }
  // The value was set by hand just before, so a step recorded for the unchanged text would show
  // here as another number.
  EXPECT_EQ(Book().nUndoString, 8045);
  {
    TextAnswer answer("", true);
    SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 290));
  }
  // Emptying an existing box keeps the object, unlike an empty answer for a new box, which makes
  // none.
  EXPECT_EQ(ReadTextBox(Book().pSel[0].kGeom).raw, " ");
}

TEST_F(GraphTools, DeleteTakesTheSelectionAwayAndUndoBringsItBackAsItWas) {
  Book().lineDefaults.nArrowDir = 1;
  // Retained so that the line does not become the selection while the text is drawn; both are then
  // selected together.
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolLine);
  Drag(100, 150, 300, 75);
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("kept text", true);
    Drag(100, 200, 300, 250);
  }
  mEditorState().bRetainTool = false;
  mGEChooseTool(kToolArrow);
  SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
  ASSERT_EQ(Book().nSelCt, 2);
  // Taken before the deletion and compared index by index later, so the objects must also come
  // back in their old order.
  const std::vector<Dumped> before = Objects();
  SendMessageA(graph_, WM_COMMAND, kCmdDelete, 0);
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(Book().nSelCt, 0);
  EXPECT_EQ(Book().nUndoString, 8049);

  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  const std::vector<Dumped> back = Objects();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(Book().nSelCt, 2) << "the objects come back selected";
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i].type, before[i].type) << i;
    ExpectPoints(back[i].points, before[i].points, "again");
    // One head on the line, none on the text box. The head is a segment of its own below the line,
    // so the undo must restore more than the geometry.
    EXPECT_EQ(back[i].polygons, before[i].polygons) << i << ": the arrowhead";
  }
  // 0 stands for not found. The text box is searched by its kind, 6, because its place in the
  // restored selection is not fixed by this test.
  INT4 box = 0;
  for (INT4 i = 0; i < Book().nSelCt; ++i)
    if (Book().pSel[i].nKind == 6) box = Book().pSel[i].kGeom;
  ASSERT_NE(box, 0);
  EXPECT_EQ(ReadTextBox(box).raw, "kept text");

  // Undo again deletes them again.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_TRUE(Objects().empty());
}

TEST_F(GraphTools, UndoOfADrawnObjectRemovesIt) {
  mGEChooseTool(kToolEllipse);
  Drag(100, 75, 300, 225);
  ASSERT_EQ(Objects().size(), 1u);
  // Undoing a creation deletes the object, and the next undo creates it again. The step has to
  // keep enough of the ellipse to redraw it once its segment is gone.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_TRUE(Objects().empty());
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  ASSERT_EQ(Objects().size(), 1u) << "Redo draws it again";
  EXPECT_EQ(Objects()[0].type, "ellipse");
}

}  // namespace graph_tools_test
