// The graph editor's dialogs, driven from inside their own message loop by real
// messages (a thread timer finds the dialog and plays one step per tick), and
// the rotations, flips, alignments and grid they lead to on a graph window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "EditorTestSupport.h"
#include "GraphTestHost.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTools.h"
#include "editor/EditorTransform.h"
#include "editor/EditorUndo.h"

namespace editor_dialogs_test {

using namespace graphtest;

// Adds helpers to the blank graph for drawing a shape and measuring it. The measuring helpers take
// a key, which the tests read from the selection each time, since an operation may insert the
// geometry again under another key.
class EditorDialogs : public BlankGraph {
 protected:
  // A rectangle drawn with the tool, left selected; its key.
  INT4 Rectangle(int x0, int y0, int x1, int y1) {
    mGEChooseTool(kToolRectangle);
    Drag(x0, y0, x1, y1);
    EXPECT_EQ(Book().nSelCt, 1);
    // EXPECT does not stop the function, so with nothing selected it gives 0 instead of reading a
    // missing first entry.
    return Book().nSelCt ? Book().pSel[0].kGeom : 0;
  }
  // Gives the extents of an object's points in object units. The z range is needed for the call
  // and then dropped.
  static void Box(INT4 key, INT2 kind, float& minX, float& maxX, float& minY, float& maxY) {
    const std::vector<GEPOINT> p = mGetObjectPoints(key, kind);
    float zmin = 0, zmax = 0;
    mGEBoundingBox(p, minX, maxX, minY, maxY, zmin, zmax);
  }
  // The angle is a user value, in degrees, on the segment that owns the geometry and not on the
  // geometry itself, so the owner is opened to read it.
  static float AngleOf(INT4 key) {
    mDLOpenSegmentByKey(mDLShowOwnerByKey(key));
    const float angle = mShowUserFloat("Angle");
    mDLCloseSegment();
    return angle;
  }
};

// ------------------------------------------------------------------ dialogs
TEST_F(EditorDialogs, RotateTakesAnglesFromZeroToThreeSixtyOnly) {
  // Both ends, 0 and 360, are accepted. The refused entries lie just outside, at -1 and 360.5, or
  // are no number at all.
  struct Case {
    const char* typed;
    bool accepted;
    float angle;
  } cases[] = {{"0", true, 0},       {"360", true, 360},      {"45.5", true, 45.5F},
               {"-1", false, 0},     {"360.5", false, 0},     {"ten", false, 0}};
  for (const Case& c : cases) {
    prompts_.messages.clear();
    // Starts at 12, an angle that none of the cases types, so a refused entry can be seen to leave
    // the record alone.
    GEROTATERECORD record{12, "Rotate Left", 55409};
    DWORD selection = 0;
    // The script has to exist before mGERotateDialog is called, since that call runs its own
    // message loop and returns only when the dialog ends. The last step looks after OK was
    // pressed; its result is compared for refused entries, where the dialog is still up.
    DialogScript script({Type(kDlgEdit, c.typed), Press(IDOK), Look([&](HWND d) {
                           selection = static_cast<DWORD>(SendDlgItemMessageA(d, kDlgEdit, EM_GETSEL, 0, 0));
                         })});
    const INT4 result = mGERotateDialog(&record);
    EXPECT_EQ(result, c.accepted ? 1 : 0) << c.typed;
    EXPECT_EQ(script.title, "Rotate Left") << c.typed;
    if (c.accepted) {
      EXPECT_FLOAT_EQ(record.fAngle, c.angle) << c.typed;
      EXPECT_TRUE(prompts_.messages.empty()) << c.typed;
    } else {
      EXPECT_FLOAT_EQ(record.fAngle, 12) << c.typed << ": the record is left alone";
      ASSERT_EQ(prompts_.messages.size(), 1u) << c.typed;
      EXPECT_EQ(prompts_.messages[0], "Enter a numeric value between 0 and 360.");
      // The whole entry is selected again for the next try.
      EXPECT_EQ(LOWORD(selection), 0) << c.typed;
      // EM_GETSEL gives the start in the low word and the end in the high one, so "360.5" must
      // read 0 and 5.
      EXPECT_EQ(HIWORD(selection), std::string(c.typed).size()) << c.typed;
    }
  }
}

TEST_F(EditorDialogs, TextComesBackAsTypedUpToTwoHundredFiftyCharacters) {
  // One handle serves all three dialogs: the first fills it, the second replaces its text, the
  // cancelled one leaves it, and the test frees it at the end.
  MHANDLE text = nullptr;
  {
    // The block ends this script before the next dialog gets one of its own. The line break and
    // the double space must come through unchanged.
    DialogScript script({Type(kDlgEdit, "first line\r\nsecond  line"), Press(IDOK)});
    ASSERT_EQ(mGETextDialog(&text), 1);
  }
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(static_cast<const char*>(mLock(text)), "first line\r\nsecond  line");
  mUnlock(text);

  // Typed one key at a time, the edit stops at 250 characters; the old text was
  // shown and is replaced.
  std::string shown;
  {
    DialogScript script({Look([&](HWND d) {
                           char buffer[64] = {};
                           GetDlgItemTextA(d, kDlgEdit, buffer, sizeof buffer);
                           shown = buffer;
                           HWND edit = GetDlgItem(d, kDlgEdit);
                           // Selects the old text, so the first typed character replaces it
                           // instead of being added to it.
                           SendMessageA(edit, EM_SETSEL, 0, -1);
                           // WM_CHAR takes the path of real typing, where an edit control applies
                           // its length limit. Setting the text in one piece would bypass that
                           // limit. Of the 260 characters sent, 250 stay.
                           for (int i = 0; i < 260; ++i) SendMessageA(edit, WM_CHAR, 'a' + i % 26, 1);
                         }),
                         Press(IDOK)});
    ASSERT_EQ(mGETextDialog(&text), 1);
  }
  EXPECT_EQ(shown, "first line\r\nsecond  line");
  EXPECT_EQ(std::strlen(static_cast<const char*>(mLock(text))), 250u);
  mUnlock(text);

  // Cancel keeps the text.
  {
    DialogScript script({Type(kDlgEdit, "other"), Press(IDCANCEL)});
    EXPECT_EQ(mGETextDialog(&text), 0);
  }
  // Had "other" been taken over, the length would be 5.
  EXPECT_EQ(std::strlen(static_cast<const char*>(mLock(text))), 250u);
  mUnlock(text);
  mFree(text);
}

TEST_F(EditorDialogs, ChooseFontStaysOpenUntilAFontIsChosen) {
  INT2 position = 7;
  bool stillUp = false;
  // The order matters: OK is pressed without a font, the window is looked at, and Cancel then ends
  // the dialog so that the call returns.
  DialogScript script({Press(IDOK), Look([&](HWND d) { stillUp = IsWindowVisible(d) != 0; }), Press(IDCANCEL)});
  EXPECT_EQ(mGEFontDialog(&position), 0);
  EXPECT_TRUE(stillUp) << "OK without a font leaves the dialog open";
  // Still the starting value, so neither the refused OK nor Cancel wrote to it.
  EXPECT_EQ(position, 7);
}

TEST_F(EditorDialogs, SizeChecksTheLimitsOfItsClass) {
  // The limits themselves are accepted (50, 0.1 and 3000) and values just outside are refused.
  // Lines and fill edges share one title and one range, and text that is no number gets the same
  // message as a number out of range.
  struct Case {
    INT2 cls;
    const char* typed;
    bool accepted;
    const char* title;
    const char* message;
  } cases[] = {
      {kClassText, "50", true, "Text Size", ""},
      {kClassText, "0.39", false, "Text Size", "Invalid size -- limits are: 0.4 to 50.0."},
      {kClassMarker, "0.1", true, "Marker Size", ""},
      {kClassMarker, "300.5", false, "Marker Size", "Invalid size -- limits are: 0.1 to 300.0."},
      {kClassLine, "3000", true, "Line and Edge Size", ""},
      {kClassFillEdge, "0.5", false, "Line and Edge Size", "Invalid size -- limits are: 1.0 to 3000.0."},
      {kClassLine, "x", false, "Line and Edge Size", "Invalid size -- limits are: 1.0 to 3000.0."},
  };
  for (const Case& c : cases) {
    prompts_.messages.clear();
    // -1 lies outside the limits of each class, so an accepted entry must have overwritten it.
    float value = -1;
    DialogScript script({Type(kDlgEdit, c.typed), Press(IDOK)});
    EXPECT_EQ(mGESizeDialog(c.cls, &value), c.accepted ? 1 : 0) << c.typed;
    EXPECT_EQ(script.title, c.title);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(value, static_cast<float>(std::atof(c.typed))) << c.typed;
    } else {
      ASSERT_EQ(prompts_.messages.size(), 1u) << c.typed;
      EXPECT_EQ(prompts_.messages[0], c.message);
    }
  }
}

TEST_F(EditorDialogs, AlignShowsItsSettingsAndADisabledDirectionKeepsItsChoice) {
  ALIGNSETTINGS s{1, 2, 3, 1, 1};  // page, centre, top, both on
  // Each flag starts at the opposite of what is expected, so a look that never ran makes the test
  // fail.
  bool leftEnabled = true, centreChecked = false, topChecked = false, pageChecked = false;
  DialogScript script({Look([&](HWND d) {
                         pageChecked = IsDlgButtonChecked(d, kDlgAlignPage) == BST_CHECKED;
                         centreChecked = IsDlgButtonChecked(d, kDlgAlignCentreH) == BST_CHECKED;
                         topChecked = IsDlgButtonChecked(d, kDlgAlignTop) == BST_CHECKED;
                       }),
                       Press(kDlgAlignHorizontal),  // unchecks horizontal: its choices go grey
                       Look([&](HWND d) { leftEnabled = IsWindowEnabled(GetDlgItem(d, kDlgAlignLeft)) != 0; }),
                       Press(kDlgAlignBottom), Press(kDlgAlignEach), Press(IDOK)});
  ASSERT_EQ(mGEAlignDialog(&s), 1);
  EXPECT_TRUE(pageChecked);
  EXPECT_TRUE(centreChecked);
  EXPECT_TRUE(topChecked) << "vertical 3 is Top";
  EXPECT_FALSE(leftEnabled);
  EXPECT_EQ(s.bHorizontal, 0);
  EXPECT_EQ(s.nHorizontal, 2) << "unchanged though disabled";
  EXPECT_EQ(s.bVertical, 1);
  EXPECT_EQ(s.nVertical, 1) << "Bottom is 1";
  // Started at 1 for the page; pressing "each" must bring it to 0.
  EXPECT_EQ(s.nPage, 0);
}

TEST_F(EditorDialogs, GridsReadsAndWritesEveryField) {
  // Snapping starts on for x and off for y, so pressing both boxes tests switching off as well as
  // on.
  GRIDSETTINGS s{};
  s.nLines = 8;
  s.nMarkEvery = 4;
  s.bSnapX = 1;
  int lines = -1, every = -1;
  // The lists count from 0 and the settings from 1: 8 lines show as entry 7 and every 4th as entry
  // 3, while choosing entries 15 and 0 must give 16 and 1.
  DialogScript script({Look([&](HWND d) {
                         lines = static_cast<int>(SendDlgItemMessageA(d, kDlgGridLines, CB_GETCURSEL, 0, 0));
                         every = static_cast<int>(SendDlgItemMessageA(d, kDlgMarkEvery, CB_GETCURSEL, 0, 0));
                       }),
                       Press(kDlgSnapX), Press(kDlgSnapY), Choose(kDlgGridLines, 15), Choose(kDlgMarkEvery, 0),
                       Press(kDlgCentimetre), Press(kDlgShowGrid), Press(IDOK)});
  ASSERT_EQ(mGEGridsDialog(&s), 1);
  EXPECT_EQ(lines, 7);
  EXPECT_EQ(every, 3);
  EXPECT_EQ(s.bSnapX, 0);
  EXPECT_EQ(s.bSnapY, 1);
  EXPECT_EQ(s.nLines, 16);
  EXPECT_EQ(s.nMarkEvery, 1);
  EXPECT_EQ(s.nUnits, 1);
  EXPECT_EQ(s.bShow, 1);
}

// ------------------------------------------------------------------ rotate, flip, align
TEST_F(EditorDialogs, RotatingTurnsRoundOnScreenAndUndoTurnsBack) {
  // 200 x 150 pixels about the centre: turned a quarter it is 150 x 200 pixels,
  // x within +-0.375 and y within +-2/3.
  Rectangle(100, 75, 300, 225);
  SendMessageA(graph_, WM_COMMAND, 8055, 0);  // left 90
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The key is taken from the selection again after each command instead of being kept from before
  // the turn.
  Box(Book().pSel[0].kGeom, 3, minX, maxX, minY, maxY);
  EXPECT_NEAR(minX, -0.375F, 1e-5);
  EXPECT_NEAR(maxX, 0.375F, 1e-5);
  EXPECT_NEAR(minY, -2 / 3.0F, 1e-5);
  EXPECT_NEAR(maxY, 2 / 3.0F, 1e-5);
  EXPECT_FLOAT_EQ(AngleOf(Book().pSel[0].kGeom), 90);
  // The code tells Undo what to reverse, and the string number is what names the step.
  EXPECT_EQ(Book().nUndoCode, kUndoRotate);
  EXPECT_EQ(Book().nUndoString, 8048);
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  Box(Book().pSel[0].kGeom, 3, minX, maxX, minY, maxY);
  EXPECT_NEAR(minX, -0.5F, 1e-5);
  EXPECT_NEAR(maxY, 0.5F, 1e-5);
  // Undo has to restore the stored angle as well as the points, or the next turn would add to a
  // wrong value.
  EXPECT_FLOAT_EQ(AngleOf(Book().pSel[0].kGeom), 0);

  // "Other..." asks for the angle; to the right it is turned clockwise.
  {
    DialogScript script({Type(kDlgEdit, "30"), Press(IDOK)});
    SendMessageA(graph_, WM_COMMAND, 8090, 0);
    EXPECT_EQ(script.title, "Rotate Right");
  }
  // The stored angle grows counter-clockwise and stays within a full turn, so 30 to the right of 0
  // is 360 - 30 = 330.
  EXPECT_FLOAT_EQ(AngleOf(Book().pSel[0].kGeom), 330);
  {
    DialogScript script({Press(IDCANCEL)});
    SendMessageA(graph_, WM_COMMAND, 8060, 0);
  }
  EXPECT_FLOAT_EQ(AngleOf(Book().pSel[0].kGeom), 330) << "cancelled: nothing turns";
}

TEST_F(EditorDialogs, FlippingTwiceRestoresTheShapeAndTheAngle) {
  mGEChooseTool(kToolPolygon);
  // A drag that ends where it began is a click, and each one sets a corner of the polygon.
  for (POINT p : {POINT{100, 150}, POINT{200, 75}, POINT{300, 150}}) Drag(p.x, p.y, p.x, p.y);
  // The double click on the last corner finishes the polygon, which is then selected.
  SendMessageA(container_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 150));
  ASSERT_EQ(Book().nSelCt, 1);
  SendMessageA(graph_, WM_COMMAND, 8035, 0);  // left 15: "Angle" 15
  const std::vector<GEPOINT> before = mGetObjectPoints(Book().pSel[0].kGeom, 3);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  // Measured before the flip, because the middle of this box is the mirror axis: a point at x goes
  // to minX + maxX - x, which swaps the two edges.
  Box(Book().pSel[0].kGeom, 3, minX, maxX, minY, maxY);
  SendMessageA(graph_, WM_COMMAND, kCmdFlipHorizontal, 0);
  const std::vector<GEPOINT> flipped = mGetObjectPoints(Book().pSel[0].kGeom, 3);
  ASSERT_EQ(flipped.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(flipped[i].x, minX + maxX - before[i].x, 1e-5) << i;
    EXPECT_NEAR(flipped[i].y, before[i].y, 1e-6) << i;
  }
  // Mirroring reverses the sense of turning, so 15 becomes 360 - 15 = 345.
  EXPECT_FLOAT_EQ(AngleOf(Book().pSel[0].kGeom), 345);
  EXPECT_EQ(Book().nUndoCode, kUndoFlipHorizontal);
  // The two vertical flips cancel each other and the second horizontal one cancels the first, so
  // the shape and its angle must be back at the start.
  SendMessageA(graph_, WM_COMMAND, kCmdFlipVertical, 0);
  SendMessageA(graph_, WM_COMMAND, kCmdFlipVertical, 0);
  SendMessageA(graph_, WM_COMMAND, kCmdFlipHorizontal, 0);
  const std::vector<GEPOINT> back = mGetObjectPoints(Book().pSel[0].kGeom, 3);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(back[i].x, before[i].x, 1e-5) << i;
    EXPECT_NEAR(back[i].y, before[i].y, 1e-5) << i;
  }
  EXPECT_FLOAT_EQ(AngleOf(Book().pSel[0].kGeom), 15);
  // Undo of the last flip flips it back.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  // Before the last flip the shape was the one stored in flipped, so its first point must return
  // there.
  EXPECT_NEAR(mGetObjectPoints(Book().pSel[0].kGeom, 3)[0].x, flipped[0].x, 1e-5);
}

TEST_F(EditorDialogs, AligningLinesUpEdgesWithEachOtherOrWithThePage) {
  struct Case {
    const char* what;
    // Passed to mGEAlignSelection in this order. Horizontal is 1 left, 2 centre, 3 right; vertical
    // is 1 bottom, 3 top; 0 leaves that direction alone. Aligned right, for example, A is 0.5 wide
    // and moves to the edge at 0.5, so its left side lands on 0.
    INT4 page, horizontal, vertical;
    float wantLeftA, wantLeftB, wantBottomA, wantBottomB;
  } cases[] = {
      // A: x -0.5..0, y 0..0.5; B: x 0..0.5, y -0.5..-0.2.
      {"each other, left", 0, 1, 0, -0.5F, -0.5F, 0, -0.5F},
      {"each other, right", 0, 3, 0, 0, 0, 0, -0.5F},
      {"each other, centre and bottom", 0, 2, 1, -0.25F, -0.25F, -0.5F, -0.5F},
      // With the page the block moves whole: its left edge onto the window's.
      {"page, left", 1, 1, 0, -1, -0.5F, 0, -0.5F},
      {"page, top", 1, 0, 3, -0.5F, 0, 0.5F, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the tool retained, one choice of the rectangle tool serves both drags.
    mEditorState().bRetainTool = true;
    mGEChooseTool(kToolRectangle);
    Drag(100, 75, 200, 150);   // A
    Drag(200, 225, 300, 180);  // B
    mEditorState().bRetainTool = false;
    mGEChooseTool(kToolArrow);
    SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
    ASSERT_EQ(Book().nSelCt, 2);
    mGEAlignSelection(c.page, c.horizontal, c.vertical);
    float left[2], bottom[2];
    for (INT4 i = 0; i < 2; ++i) {
      float minX = 0, maxX = 0, minY = 0, maxY = 0;
      Box(Book().pSel[i].kGeom, 3, minX, maxX, minY, maxY);
      // Entry order is the pick order: tell A from B by its height.
      const int which = maxY - minY > 0.4F ? 0 : 1;
      // Stored under A or B, so the expected values do not depend on which object was picked
      // first. A is 0.5 high and B 0.3, on either side of the limit of 0.4.
      left[which] = minX;
      bottom[which] = minY;
    }
    EXPECT_NEAR(left[0], c.wantLeftA, 1e-5);
    EXPECT_NEAR(left[1], c.wantLeftB, 1e-5);
    EXPECT_NEAR(bottom[0], c.wantBottomA, 1e-5);
    EXPECT_NEAR(bottom[1], c.wantBottomB, 1e-5);
    EXPECT_EQ(Book().nUndoCode, kUndoMove);
    // Clears the graph for the next case. Objects left over would be caught by Select All and
    // spoil both the count of two and the shared edges.
    SendMessageA(graph_, WM_COMMAND, kCmdDelete, 0);
    mUnselectAll();
    mDLFlushContents((Driver(graph_) + "/annotation").c_str(), "segments");
  }
}

TEST_F(EditorDialogs, TheAlignCommandAsksAndKeepsTheSettings) {
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolRectangle);
  Drag(100, 75, 200, 150);
  Drag(200, 225, 300, 180);
  mEditorState().bRetainTool = false;
  mGEChooseTool(kToolArrow);
  SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
  {
    // Changes just the horizontal choice. The result therefore also rests on the book's starting
    // settings: horizontal alignment on, and objects aligned with each other instead of the page.
    DialogScript script({Press(kDlgAlignRight), Press(IDOK)});
    SendMessageA(graph_, WM_COMMAND, kCmdAlign, 0);
  }
  // The answer is kept in the book, where the next use of the command finds it.
  EXPECT_EQ(Book().align.nHorizontal, 3);
  for (INT4 i = 0; i < 2; ++i) {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    Box(Book().pSel[i].kGeom, 3, minX, maxX, minY, maxY);
    // B already ends at 0.5, and A moves there from 0. Alignment with the page would have taken
    // the edge to 1.
    EXPECT_NEAR(maxX, 0.5F, 1e-5) << "right edges on the rightmost";
  }
}

// ------------------------------------------------------------------ grid
TEST_F(EditorDialogs, TheGridHasACellPerLineOfEachInchOrCentimetre) {
  // The expected numbers are derived from the screen's own resolution, so the test does not depend
  // on one particular setting.
  HDC dc = GetDC(container_);
  const float dpiX = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX));
  const float dpiY = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(container_, dc);
  GRIDSETTINGS s = Book().grid;  // 8 lines an inch, every 4th marked
  s.bShow = 1;
  s.bSnapX = s.bSnapY = 1;
  // Writes the numbers of cells back into the settings it is given; the checks below read them
  // from s.
  mGEBuildGrid(s);
  // The window's width in inches times 8 lines: at 96 dots an inch, 400 / 96 × 8 = 33.33 across
  // and 300 / 96 × 8 = 25 down. The numbers need not be whole.
  EXPECT_NEAR(s.fNx, 400 / dpiX * 8, 1e-3);
  EXPECT_NEAR(s.fNy, 300 / dpiY * 8, 1e-3);
  EXPECT_EQ(s.bSnapX, 1);
  const std::string grid = Driver(graph_) + "/grid";
  char type[32];
  INT4 key = 0;
  mDLBeginContentsSearch(grid.c_str(), "meshes");
  ASSERT_TRUE(mDLFindContents(type, &key, sizeof type));
  mDLEndContentsSearch();
  INT4 rows = 0, columns = 0;
  mDLShowMeshSize(key, &rows, &columns);
  // One mark every 4 cells plus the one at the start: with 33.33 cells, 33 / 4 + 1 = 9 columns,
  // and with 25 cells 25 / 4 + 1 = 7 rows, in whole-number division.
  EXPECT_EQ(columns, static_cast<INT4>(s.fNx) / 4 + 1);
  EXPECT_EQ(rows, static_cast<INT4>(s.fNy) / 4 + 1);
  GEPOINT corner{};
  // Writes x, y and z of one point into the structure, starting at its first member. That point is
  // the grid's origin, the window's upper left corner.
  mDLShowPartialMesh(key, 0, 0, 1, 1, &corner.x);
  EXPECT_FLOAT_EQ(corner.x, -1);
  EXPECT_FLOAT_EQ(corner.y, 1);

  // Centimetres: 2.54 times fewer cells.
  s.nUnits = 1;
  mGEBuildGrid(s);
  // The expected number is the one for inches multiplied by 2.54: at 96 dots an inch 33.33 becomes
  // 84.67.
  EXPECT_NEAR(s.fNx, 400 / dpiX * 2.54F * 8, 1e-3);
}

TEST_F(EditorDialogs, AfterF6NewObjectsLandOnTheGridOfTheFinishedWindow) {
  HDC dc = GetDC(container_);
  const float dpiX = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX));
  const float dpiY = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(container_, dc);
  const float nx = 400 / dpiX * 8, ny = 300 / dpiY * 8;  // 8 lines an inch
  EXPECT_NEAR(Book().grid.fNx, nx, 1e-3) << "the grid's cells come with the finished graph";
  // The key is posted, not sent, so nothing happens until Pump runs the queue. Snapping must be on
  // before the marker is placed.
  PostMessageA(container_, WM_KEYDOWN, VK_F6, 1);
  Pump();
  ASSERT_EQ(Book().grid.bSnapX, 1);
  mGEChooseTool(kToolMarker);
  Drag(103, 77, 103, 77);
  ASSERT_EQ(Book().nSelCt, 1);
  const std::vector<GEPOINT> p = mGetObjectPoints(Book().pSel[0].kGeom, 1);
  ASSERT_EQ(p.size(), 1u);
  // x = 2 round((x + 1) Nx / 2) / Nx - 1, y = -(2 round((1 - y) Ny / 2) / Ny - 1).
  const float x = 103 / 200.0F - 1, y = 1 - 77 / 150.0F;
  const float wantX = 2 * std::floor((x + 1) * nx / 2 + 0.5F) / nx - 1;
  // Rows are counted down from the top edge, hence 1 - y and the sign change at the end. At 96
  // dots an inch 6.42 cells round to 6, which gives 0.52.
  const float wantY = -(2 * std::floor((1 - y) * ny / 2 + 0.5F) / ny - 1);
  EXPECT_NEAR(p[0].x, wantX, 1e-4);
  EXPECT_NEAR(p[0].y, wantY, 1e-4);
}

}  // namespace editor_dialogs_test
