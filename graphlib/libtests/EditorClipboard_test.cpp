// The editor's objects through the clipboard and Duplicate, and Delete bringing
// back objects of the graph's own parts (meshes, texts of 3-D graphs) where they
// were. Driven through the graph window's commands; positions in object units of
// the blank graph (x = px / 200 - 1, y = 1 - py / 150).
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EditorObjectsBlock.h"
#include "EditorTestSupport.h"
#include "GraphCommands.h"
#include "GraphTestHost.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorMove.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTools.h"
#include "editor/EditorTransform.h"
#include "editor/EditorUndo.h"

namespace editor_clipboard_test {

using namespace graphtest;
using EditorClipboard = BlankGraph;

// Copies the block while it is locked and before the clipboard is closed, because the handle
// belongs to the clipboard and must be neither freed nor kept. The result is empty when the
// clipboard cannot be opened or has nothing in this format. GlobalSize may round up, so a few
// extra bytes can follow the data.
std::vector<uint8_t> ClipboardBytes(UINT format) {
  std::vector<uint8_t> bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = GetClipboardData(format)) {
    const auto* p = static_cast<const uint8_t*>(GlobalLock(data));
    bytes.assign(p, p + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

// Ends the text at its first zero byte, so bytes that only come from the block's rounded-up size
// stay out of the comparison. The block's size bounds the search for that zero.
std::string ClipboardText() {
  const std::vector<uint8_t> bytes = ClipboardBytes(CF_TEXT);
  return std::string(reinterpret_cast<const char*>(bytes.data()), strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Replaces the clipboard's contents with one block of one format. A failed ASSERT here leaves only
// this helper; the calling test runs on with the old clipboard.
void PutOnClipboard(UINT format, const void* data, size_t size) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  // An earlier Copy may have left the editor's own format there. Without emptying, the next Paste
  // could find that beside the new block.
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  // Once this succeeds the system owns the block, so it is not freed here. The clipboard needs a
  // movable block, hence GMEM_MOVEABLE above.
  SetClipboardData(format, block);
  CloseClipboard();
}

// Takes the points by value, so an expected shape such as kRectangle can be shifted again and
// again without changing. z stays as it is.
std::vector<GEPOINT> Moved(std::vector<GEPOINT> points, float dx, float dy) {
  for (GEPOINT& p : points) p.x += dx, p.y += dy;
  return points;
}

// The rectangle from (0, 0.5) to (0.5, 0): corners start, across, end, down.
const std::vector<GEPOINT> kRectangle = {{0, 0.5F, 0}, {0.5F, 0.5F, 0}, {0.5F, 0, 0}, {0, 0, 0}};

// Copies one rectangle, reads the clipboard block directly to check its stored centre, then pastes
// twice from the same copy. The position depends on how often that copy has been pasted: first on
// the graph's middle, then where it came from.
TEST_F(EditorClipboard, APasteCentresTheObjectsAndASecondPastePutsThemWhereTheyWereCopied) {
  mGEChooseTool(kToolRectangle);
  // Pixel (200, 75) is (200 / 200 - 1, 1 - 75 / 150) = (0, 0.5) and (300, 150) is (0.5, 0), which
  // are the opposite corners of kRectangle.
  Drag(200, 75, 300, 150);
  ASSERT_EQ(Book().nSelCt, 1);
  SendMessageA(graph_, WM_COMMAND, kCmdCopy, 0);
  EditorBlockError error = EditorBlockError::kNone;
  const std::optional<EditorObjectsBlock> block =
      mGEParseObjectsBlock(ClipboardBytes(mGetGEClipboardFmtID()), &error);
  ASSERT_TRUE(block.has_value());
  ASSERT_EQ(block->objects.size(), 1u);
  EXPECT_EQ(block->objects[0].kind, 3);
  // The middle of 0 and 0.5 in both directions; the first paste below subtracts exactly this.
  EXPECT_FLOAT_EQ(block->centre[0], 0.25F);
  EXPECT_FLOAT_EQ(block->centre[1], 0.25F);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "no text among the objects";

  SendMessageA(graph_, WM_COMMAND, kCmdPaste, 0);
  // A snapshot of the tree, so it has to be taken again after each command.
  std::vector<Dumped> objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  // Minus the block's centre brings the middle to the origin: the corner (0, 0.5) lands on (-0.25,
  // 0.25).
  ExpectPoints(objects[1].points, Moved(kRectangle, -0.25F, -0.25F), "first paste");
  EXPECT_EQ(objects[1].option("Polygon"), "2");
  EXPECT_EQ(objects[1].option("face pattern"), "solid") << "the attributes come along";
  EXPECT_EQ(Book().nSelCt, 1) << "the pasted object is selected";
  EXPECT_EQ(Book().nUndoString, kUndoStringCreate);
  EXPECT_EQ(Book().bEdited, 1);

  SendMessageA(graph_, WM_COMMAND, kCmdPaste, 0);
  objects = Objects();
  ASSERT_EQ(objects.size(), 3u);
  ExpectPoints(objects[2].points, kRectangle, "second paste");
  // One Undo removes the second paste alone; the original and the first paste remain.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(Objects().size(), 2u) << "Undo takes the paste away";
}

TEST_F(EditorClipboard, CutTakesTheObjectAwayAndLeavesItOnTheClipboard) {
  mGEChooseTool(kToolEllipse);
  Drag(200, 75, 300, 150);
  ASSERT_EQ(Objects().size(), 1u);
  // Kept before the cut, since afterwards there is no object left to read the points from.
  const std::vector<GEPOINT> drawn = Objects()[0].points;
  SendMessageA(graph_, WM_COMMAND, kCmdCut, 0);
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(Book().nSelCt, 0);
  SendMessageA(graph_, WM_COMMAND, kCmdPaste, 0);
  // The object on the graph is gone by now, so what comes back can only be built from the
  // clipboard. A paste after Cut is centred just like one after Copy.
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0].type, "ellipse");
  // The block's centre is the middle of the object's points: the ellipse keeps its
  // centre (0.25, 0.25) and axis points (0.5, 0.25) and (0.25, 0.5), so (0.375, 0.375).
  ExpectPoints(Objects()[0].points, Moved(drawn, -0.375F, -0.375F), "pasted ellipse");
}

// Follows text both ways: a copied text box also offers CF_TEXT, and foreign CF_TEXT becomes a new
// text box as long as it keeps to the length limit.
TEST_F(EditorClipboard, TextsGoAlongAsPlainTextAndPlainTextBecomesATextBox) {
  mGEChooseTool(kToolText);
  {
    // Set up before the drag that creates the text box and gone after it, so the pastes further
    // down run without a prepared answer.
    TextAnswer answer("copied words", true);
    Drag(100, 75, 300, 120);
  }
  SendMessageA(graph_, WM_COMMAND, kCmdCopy, 0);
  EXPECT_EQ(ClipboardText(), "copied words");

  const std::string words = "hello world";
  // The added byte is the terminating zero that CF_TEXT requires.
  PutOnClipboard(CF_TEXT, words.c_str(), words.size() + 1);
  SendMessageA(graph_, WM_COMMAND, kCmdPaste, 0);
  ASSERT_EQ(Objects().size(), 2u);
  // The paste leaves just the new box selected, which is why pSel[0] can be read as that box
  // below.
  ASSERT_EQ(Book().nSelCt, 1);
  ASSERT_EQ(Book().pSel[0].nKind, 6);
  const TextBox box = ReadTextBox(Book().pSel[0].kGeom);
  EXPECT_EQ(box.raw, words);
  EXPECT_EQ(box.lines, std::vector<std::string>{words});
  // The box's width and height are not fixed by this test, so its middle is computed from the
  // edges: left and right must cancel out.
  EXPECT_NEAR((box.left + box.right) / 2, 0, 1e-5) << "centred on the graph's middle";
  EXPECT_NEAR((box.top + box.bottom) / 2, 0, 1e-5);

  // The two lengths on either side of the limit: 250 characters make one more object without a
  // message, 251 make none and give the message.
  struct Case {
    size_t length;
    bool made;
  } cases[] = {{250, true}, {251, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Messages pile up across the test, so they are cleared for each length before the exact list
    // is compared.
    prompts_.messages.clear();
    const size_t before = Objects().size();
    const std::string text(c.length, 'a');
    PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1);
    SendMessageA(graph_, WM_COMMAND, kCmdPaste, 0);
    EXPECT_EQ(Objects().size(), before + (c.made ? 1 : 0));
    if (c.made) {
      EXPECT_TRUE(prompts_.messages.empty());
    } else {
      EXPECT_EQ(prompts_.messages, std::vector<std::string>{"Text length must be no more than 250 characters."});
    }
  }
}

TEST_F(EditorClipboard, ABlockOfAnotherVersionOrThatDoesNotHoldWhatItSaysPastesNothing) {
  mGEChooseTool(kToolRectangle);
  Drag(200, 75, 300, 150);
  ASSERT_EQ(Book().nSelCt, 1);
  // Version 2; and version 1 claiming three objects with no bytes for them.
  const uint32_t newer[6] = {2, 0, 24, 0, 0, 0};
  // The second field is the object count. The 24-byte header passes as version 1, so the refusal
  // has to come from the missing object data.
  const uint32_t empty[6] = {1, 3, 24, 0, 0, 0};
  for (const uint32_t* header : {newer, empty}) {
    SCOPED_TRACE(header[0]);
    prompts_.messages.clear();
    // Both headers have six 4-byte fields, so the size of one array, 24 bytes, fits either. The
    // loop variable is a pointer, and its own sizeof would give the pointer's size instead.
    PutOnClipboard(mGetGEClipboardFmtID(), header, sizeof newer);
    SendMessageA(graph_, WM_COMMAND, kCmdPaste, 0);
    EXPECT_EQ(prompts_.messages, std::vector<std::string>{"Incompatible clipboard format."});
    EXPECT_EQ(Objects().size(), 1u);
    // The refused paste still drops the selection, though the rectangle itself stays. The first
    // round shows this, going from 1 to 0; the second starts with nothing selected.
    EXPECT_EQ(Book().nSelCt, 0);
  }
}

// Follows the offset that Duplicate remembers: it starts at 20 pixels, grows when the new copy is
// moved, and falls back to 20 pixels once something is selected anew.
TEST_F(EditorClipboard, DuplicateOffsetsByTwentyPixelsThenRepeatsTheLastOffset) {
  mGEChooseTool(kToolRectangle);
  Drag(100, 75, 200, 150);
  // (-0.5, 0.5) .. (0, 0); 20 pixels are 0.1 across and 20 / 150 down.
  const std::vector<GEPOINT> drawn = {{-0.5F, 0.5F, 0}, {0, 0.5F, 0}, {0, 0, 0}, {-0.5F, 0, 0}};
  ExpectPoints(Objects()[0].points, drawn, "drawn");
  SendMessageA(graph_, WM_COMMAND, kCmdDuplicate, 0);
  ASSERT_EQ(Objects().size(), 2u);
  // y points up in object units, so 20 pixels down is negative.
  ExpectPoints(Objects()[1].points, Moved(drawn, 0.1F, -20.0F / 150), "first duplicate");
  ASSERT_EQ(Book().nSelCt, 1);
  EXPECT_EQ(Book().nUndoString, kUndoStringCreate);
  // Moved 10 pixels more to the right, the next duplicate repeats that offset:
  // (0.15, -20 / 150) from the one before.
  mGENudgeSelection(10, 0, false, false);
  SendMessageA(graph_, WM_COMMAND, kCmdDuplicate, 0);
  ASSERT_EQ(Objects().size(), 3u);
  // The first duplicate stood at 0.1 + 0.05 = 0.15 after the nudge, and the repeated offset adds
  // 0.15 again, 0.3 in all. The nudge had no vertical part, so y is just two steps of 20 pixels.
  ExpectPoints(Objects()[2].points, Moved(drawn, 0.1F + 0.05F + 0.15F, -40.0F / 150), "second duplicate");
  // Takes the second duplicate away, so that the click below can pick the first one.
  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(Objects().size(), 2u);
  // A new selection forgets the offset: 20 pixels again, from the first duplicate.
  Click(210, 160);  // (0.05, -0.0667): inside the first duplicate only
  ASSERT_EQ(Book().nSelCt, 1);
  SendMessageA(graph_, WM_COMMAND, kCmdDuplicate, 0);
  ASSERT_EQ(Objects().size(), 3u);
  // From the first duplicate at 0.15 the fresh 20 pixels give 0.25; the remembered offset would
  // have given 0.3.
  ExpectPoints(Objects()[2].points, Moved(drawn, 0.1F + 0.05F + 0.1F, -40.0F / 150), "after a new selection");
}

TEST_F(EditorClipboard, DuplicatedLinesKeepTheirArrowheadsAndTextBoxesTheirText) {
  // Must be set before the line is drawn, as the line takes its arrowheads from these defaults.
  // The value 3 puts one at both ends, counted below as two polygons.
  Book().lineDefaults.nArrowDir = 3;
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolLine);
  Drag(100, 150, 300, 75);
  mGEChooseTool(kToolText);
  {
    TextAnswer answer("twice said", true);
    Drag(100, 200, 300, 250);
  }
  mEditorState().bRetainTool = false;
  mGEChooseTool(kToolArrow);
  SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
  ASSERT_EQ(Book().nSelCt, 2);
  SendMessageA(graph_, WM_COMMAND, kCmdDuplicate, 0);
  const std::vector<Dumped> objects = Objects();
  // The originals are 0 and 1 and the copies follow them, so objects[2] is the copy of the line.
  ASSERT_EQ(objects.size(), 4u);
  ASSERT_EQ(Book().nSelCt, 2) << "the copies are selected";
  EXPECT_EQ(objects[2].type, objects[0].type);
  EXPECT_EQ(objects[2].polygons, 2) << "both arrowheads";
  // Finds the text box by its kind, 6, so that the order of the selection does not matter. Zero
  // stands for not found, and the ASSERT stops the test before that is read as a key.
  INT4 box = 0;
  for (INT4 i = 0; i < Book().nSelCt; ++i)
    if (Book().pSel[i].nKind == 6) box = Book().pSel[i].kGeom;
  ASSERT_NE(box, 0);
  EXPECT_EQ(ReadTextBox(box).raw, "twice said");
}

TEST_F(EditorClipboard, DeleteBringsBackAMeshAndATextOfTheGraphsOwnPartsWhereTheyWere) {
  // A surface of 2 x 3 points in a block segment of its own, red faces; a text
  // of a 3-D graph in its own segment.
  const std::string surface = Driver(graph_) + "/Surface";
  const float mesh[18] = {-0.5F, -0.5F, 0, 0, -0.5F, 0.1F, 0.5F, -0.5F, 0,
                          -0.5F, 0, 0.2F,  0, 0, 0.3F,       0.5F, 0, 0.2F};
  // The mesh goes into a segment nested in the surface's, so its owner's owner must be the surface
  // again after Undo. Two opens need the two closes below.
  mDLOpenSegment(surface.c_str());
  mDLOpenSegment("");
  // Written while the nested segment is open, so the colour belongs to the mesh's own segment.
  // Undo has to restore it along with the points.
  FILLATTR fill{};
  fill.bFaceColorSet = 1;
  fill.nFaceColor = 4;
  mGEWriteFillAttr(&fill);
  // Two rows of three points with x, y and z each make the 18 floats of the array.
  const INT4 meshKey = mDLInsertMeshKey(2, 3, mesh);
  mDLCloseSegment();
  mDLCloseSegment();
  const std::string label = Driver(graph_) + "/Label3D";
  mDLOpenSegment(label.c_str());
  // A mark on the segment, not on the text; it is read back after Undo to show that the text
  // returned to this same segment.
  mSetUserInteger("3D", 1);
  const INT4 textKey = mDLInsertTextKey(0.2F, 0.3F, 0.1F, "peak");
  mDLCloseSegment();
  mUnselectAll();
  mStartNewSelection(2);
  mAddToSelection(meshKey, 7);
  mAddToSelection(textKey, 2);
  mEndNewSelection();
  ASSERT_EQ(Book().nSelCt, 2);
  // The text was added as kind 2 but stands in the selection as kind 9, and it must come back as 9
  // too.
  ASSERT_EQ(Book().pSel[1].nKind, 9);

  // Searches the surface's segment and everything below it for meshes. The keys are looked up anew
  // after each command because the mesh put back by Undo need not have its old key.
  auto meshes = [&] {
    std::vector<INT4> found;
    qd_begin_contents_search((surface + "/...").c_str(), "meshes");
    char type[32];
    qd_key key = 0;
    while (qd_find_contents(type, sizeof type, &key)) found.push_back(key);
    qd_end_contents_search();
    return found;
  };
  SendMessageA(graph_, WM_COMMAND, kCmdDelete, 0);
  EXPECT_TRUE(meshes().empty());
  EXPECT_EQ(mDLShowExistenceOf(surface.c_str(), "self"), 1) << "the surface's segment stays";
  // For the text, just the disappearance of the text from its segment is checked.
  EXPECT_EQ(mDLShowExistenceOf(label.c_str(), "text"), 0);

  SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
  const std::vector<INT4> back = meshes();
  ASSERT_EQ(back.size(), 1u);
  INT4 rows = 0, columns = 0;
  mDLShowMeshSize(back[0], &rows, &columns);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 3);
  float points[18] = {};
  // Reads the whole mesh, starting at row 0 and column 0, for comparison with the array it was
  // made from.
  mDLShowPartialMesh(back[0], 0, 0, 2, 3, points);
  for (int i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(points[i], mesh[i]) << i;
  // Opens whichever segment holds the mesh now, so the colour is read from where Undo really put
  // it.
  mDLOpenSegmentByKey(mDLShowOwnerByKey(back[0]));
  FILLATTR read{};
  mGEReadFillAttr(&read);
  mDLCloseSegment();
  EXPECT_EQ(read.bFaceColorSet, 1);
  EXPECT_EQ(read.nFaceColor, 4);
  // mDLOpenSegmentKey opens the segment as well as giving its key, hence the close on the
  // following line.
  EXPECT_EQ(mDLShowOwnerByKey(mDLShowOwnerByKey(back[0])), mDLOpenSegmentKey(surface.c_str()));
  mDLCloseSegment();

  ASSERT_EQ(Book().nSelCt, 2) << "both come back selected";
  // The text was the second entry when it was deleted and is expected in the same place.
  const SELENTRY text = Book().pSel[1];
  EXPECT_EQ(text.nKind, 9);
  // This leaves the label's segment open, and the next line reads the "3D" mark from it before the
  // close.
  EXPECT_EQ(text.kOwner, mDLOpenSegmentKey(label.c_str())) << "in the segment it was deleted from";
  EXPECT_EQ(mShowUserInteger("3D"), 1);
  mDLCloseSegment();
  char said[32] = {};
  float x = 0, y = 0, z = 0;
  qd_show_text(text.kGeom, &x, &y, &z, said, sizeof said);
  EXPECT_STREQ(said, "peak");
  EXPECT_FLOAT_EQ(x, 0.2F);
  EXPECT_FLOAT_EQ(y, 0.3F);
  EXPECT_FLOAT_EQ(z, 0.1F);
}

}  // namespace editor_clipboard_test

namespace editor_clipboard_test {

// Every editing operation on the selection changes the tree, and Undo gives the
// tree back as it was: the same objects, of the same types, at the same points.
TEST_F(EditorClipboard, UndoOfEachOperationGivesTheTreeBackAsItWas) {
  mEditorState().bRetainTool = true;
  mGEChooseTool(kToolRectangle);
  // The rectangle lies at the upper left and the ellipse at the lower right, so their left edges
  // differ (-0.5 and 0.25) and aligning them does change something.
  Drag(100, 75, 200, 150);
  mGEChooseTool(kToolEllipse);
  Drag(250, 150, 350, 250);
  mEditorState().bRetainTool = false;
  mGEChooseTool(kToolArrow);
  struct Case {
    const char* what;
    std::function<void(HWND graph)> run;
  } cases[] = {
      {"move by keys", [](HWND) { mGENudgeSelection(10, -5, false, false); }},
      {"rotate left 45", [](HWND g) { SendMessageA(g, WM_COMMAND, 8045, 0); }},
      {"flip horizontally", [](HWND g) { SendMessageA(g, WM_COMMAND, kCmdFlipHorizontal, 0); }},
      {"flip vertically", [](HWND g) { SendMessageA(g, WM_COMMAND, kCmdFlipVertical, 0); }},
      {"align left with each other", [](HWND) { mGEAlignSelection(0, 1, 0); }},
      {"duplicate", [](HWND g) { SendMessageA(g, WM_COMMAND, kCmdDuplicate, 0); }},
      {"delete", [](HWND g) { SendMessageA(g, WM_COMMAND, kCmdDelete, 0); }},
      {"cut", [](HWND g) { SendMessageA(g, WM_COMMAND, kCmdCut, 0); }},
      {"copy and paste",
       [](HWND g) {
         // Two commands but one Undo below: Copy must not count as an undo step, or the pasted
         // objects would stay.
         SendMessageA(g, WM_COMMAND, kCmdCopy, 0);
         SendMessageA(g, WM_COMMAND, kCmdPaste, 0);
       }},
  };
  // Compares types, numbers of points, and x and y to within 1e-5, object by object in tree order.
  // z and keys are left out, so an object that Undo inserts again under a new key still counts as
  // the same.
  auto same = [](const std::vector<Dumped>& a, const std::vector<Dumped>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].type != b[i].type || a[i].points.size() != b[i].points.size()) return false;
      for (size_t j = 0; j < a[i].points.size(); ++j)
        if (std::fabs(a[i].points[j].x - b[i].points[j].x) > 1e-5F ||
            std::fabs(a[i].points[j].y - b[i].points[j].y) > 1e-5F)
          return false;
    }
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Done for each case, because the operations leave different selections; Duplicate, for
    // example, leaves its copies selected.
    SendMessageA(graph_, WM_COMMAND, kCmdSelectAll, 0);
    ASSERT_EQ(Book().nSelCt, 2);
    // Taken anew in each round, so small rounding differences of one operation do not add up in
    // the comparison of a later one.
    const std::vector<Dumped> before = Objects();
    ASSERT_EQ(before.size(), 2u);
    c.run(graph_);
    // Guards the check after it: an operation that did nothing would otherwise pass the Undo
    // comparison without proving anything.
    EXPECT_FALSE(same(Objects(), before)) << "the operation changed nothing";
    SendMessageA(graph_, WM_COMMAND, kCmdUndo, 0);
    EXPECT_TRUE(same(Objects(), before));
  }
}

}  // namespace editor_clipboard_test
