// The data editor's state of a worksheet: its starting values, a copied worksheet's
// fresh state, the blocks it frees and those it leaves to the clipboard, the
// accessors acting on the (temporarily) current worksheet, and the window-state
// records of projects, the new form and the old one.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace dataeditorstate_test {

using wstest::WorksheetTest;

TEST(DataEditorStateTest, ANewWorksheetHasNoDataExtentAndTheStartingFlags) {
  Worksheet worksheet;
  const DE& de = worksheet.editorState;
  EXPECT_EQ(de.i4LastRow, -1);
  EXPECT_EQ(de.i4LastCol, -1);
  EXPECT_EQ(de.i4FirstCol, -1);
  EXPECT_EQ(de.i4ColsInUse, 0);
  EXPECT_EQ(de.bNotYetDeactivated, 1);
  EXPECT_EQ(de.bOwnClipOwnData, 1);
  EXPECT_EQ(de.bOwnClipTextData, 1);
  EXPECT_EQ(de.bIndicatorAutoUpdate, 1);
  EXPECT_EQ(de.i4FullColSlots, 1);
  EXPECT_EQ(de.i4ColSlots, 1);
  EXPECT_EQ(de.i4CellMarginX, 3);
  EXPECT_EQ(de.i4CellMarginY, 2);
  EXPECT_EQ(de.i4LeftCol, 1);
  EXPECT_EQ(de.slotCols[0].col, -1);
  EXPECT_EQ(de.i4PrintJustify, 0);
  EXPECT_EQ(de.bPrintColLabels + de.bPrintColNames + de.bPrintRowLabels + de.bPrintGridLines, 4);
  EXPECT_EQ(de.bIsCellActive, 0);
  EXPECT_EQ(de.i4UndoKind, 0);
  EXPECT_EQ(de.hCellEdit, nullptr);
  EXPECT_EQ(de.abDdeColChanged[1000], 0);
  EXPECT_STREQ(de.szIndicatorVarColumn, "");
}

TEST(DataEditorStateTest, ACopiedWorksheetStartsWithAFreshEditorState) {
  Worksheet source;
  source.editorState.i4ActiveCol = 7;
  source.editorState.i4LastRow = 12;
  source.editorState.bIsCompressed = MTRUE;
  source.editorState.i4UndoKind = 3;
  const Worksheet copy(source);
  EXPECT_EQ(copy.editorState.i4ActiveCol, 1);
  EXPECT_EQ(copy.editorState.i4LastRow, -1);
  EXPECT_EQ(copy.editorState.bIsCompressed, 0);
  EXPECT_EQ(copy.editorState.i4UndoKind, 0);
}

// A clipboard block whose owned flag is 0 belongs to the clipboard: freeing the
// record forgets it and leaves the block alive.
TEST(DataEditorStateTest, FreeingLeavesTheClipboardsBlockAlone) {
  MHANDLE clipboards = GlobalAlloc(GMEM_MOVEABLE, 16);
  MHANDLE own = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(clipboards, nullptr);
  DE de;
  mDEInit(&de);
  de.hClipOwnData = clipboards;
  de.bOwnClipOwnData = MFALSE;
  de.hClipTextData = own;
  mDEFree(&de);
  EXPECT_EQ(de.hClipOwnData, nullptr);
  EXPECT_EQ(de.hClipTextData, nullptr);
  EXPECT_EQ(GlobalSize(clipboards), 16u);
  GlobalFree(clipboards);

  mDEInit(&de);
  de.hUndoData2 = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_EQ(mFreeClipHandle(&de, 1), &de.hUndoData2);
  EXPECT_EQ(de.hUndoData2, nullptr);
}

// The status bar's first pane names the current worksheet: a worksheet of a window
// going away blanks it, an undo snapshot does not.
TEST(DataEditorStateTest, OnlyAWindowsWorksheetBlanksTheStatusBar) {
  struct Status : WorkBookWindows {
    std::vector<std::string> texts;
    void statusText(const char* text) override { texts.emplace_back(text); }
  } status;
  ServiceOverride installed(mWorkBookWindows, mSetWorkBookWindows, status);
  {
    Worksheet snapshot;
    snapshot.handle = reinterpret_cast<MHWND>(static_cast<intptr_t>(0x77));
    snapshot.isUndoSnapshot = MTRUE;
  }
  { Worksheet unlisted; }
  EXPECT_TRUE(status.texts.empty());
  { Worksheet listed(reinterpret_cast<MHWND>(static_cast<intptr_t>(0x78)), "Listed"); }
  EXPECT_EQ(status.texts, std::vector<std::string>{" "});
}

class DataEditorAccessTest : public WorksheetTest {};

TEST_F(DataEditorAccessTest, AccessorsActOnTheTemporarilyCurrentWorksheet) {
  Worksheet* first = Open();
  Worksheet* second = Open();
  ASSERT_EQ(mGetCurrentWorksheet(), second);
  mSetTopRow(40);
  mSetActiveCell(3, 9);
  mCSetTempCurrentWorksheet(first->handle, MTRUE);
  EXPECT_EQ(mGetTopRow(), 0);
  mSetTopRow(5);
  mSetAnchor(2, 0);
  mCSetTempCurrentWorksheet(first->handle, MFALSE);
  EXPECT_EQ(first->editorState.i4TopRow, 5);
  EXPECT_EQ(first->editorState.i4AnchorCol, 2);
  EXPECT_EQ(mGetTopRow(), 40);
  const uint64_t active = mGetActiveCell();
  EXPECT_EQ(mDEPairCol(active), 3);
  EXPECT_EQ(mDEPairRow(active), 9);
  EXPECT_EQ(active, (uint64_t{9} << 32) | 3u);
}

TEST_F(DataEditorAccessTest, TextsAreCutToTheirFields) {
  Open();
  mSetDataFontFace("A font face name much longer than thirty-one letters");
  EXPECT_EQ(std::strlen(mGetDataFontFace()), 31u);
  mSetCurIndicatorVarColumn("An indicator column name of more than 35 letters");
  EXPECT_EQ(std::strlen(mReadCurrentDE().szIndicatorVarColumn), 35u);
}

// Words: active column slot, active row slot, active row, active column, anchor row,
// anchor column, compressed, entry direction, default width, corner row, corner
// column, left column, then three zero words.
TEST_F(DataEditorAccessTest, WindowStateRoundTripLeavesTheTopRowOut) {
  Open();
  mSetActiveColSlot(2);
  mSetActiveRowSlot(4);
  mSetActiveCell(6, 31);
  mSetAnchor(5, 30);
  mSetCorner(7, 33);
  mSetIsCompressed(MTRUE);
  mSetEntryDirection(1);
  mSetDefaultColWidth(11);
  mSetLeftCol(4);
  mSetTopRow(29);
  INT4 record[kDEWindowStateWords];
  mDEGetWindowState(record);
  const INT4 expected[kDEWindowStateWords] = {2, 4, 31, 6, 30, 5, 1, 1, 11, 33, 7, 4, 0, 0, 0};
  for (INT4 i = 0; i < kDEWindowStateWords; ++i) EXPECT_EQ(record[i], expected[i]) << "word " << i;

  Open();
  mSetTopRow(17);
  mDESetWindowState(record);
  const DE& de = mReadCurrentDE();
  EXPECT_EQ(de.i4ActiveCol, 6);
  EXPECT_EQ(de.i4ActiveRow, 31);
  EXPECT_EQ(de.i4AnchorCol, 5);
  EXPECT_EQ(de.i4AnchorRow, 30);
  EXPECT_EQ(de.i4CornerCol, 7);
  EXPECT_EQ(de.i4CornerRow, 33);
  EXPECT_EQ(de.i4LeftCol, 4);
  EXPECT_EQ(de.i4EntryDirection, 1);
  EXPECT_EQ(de.bIsCompressed, 1);
  EXPECT_EQ(de.i4DefaultColWidth, 11);
  EXPECT_EQ(de.i4TopRow, 17);
}

// A damaged record cannot put the grid outside its columns and rows: each word out
// of range takes its starting value, the selection falls back onto the active cell.
TEST_F(DataEditorAccessTest, WordsOutOfRangeTakeTheirStartingValues) {
  Open();
  const INT4 record[kDEWindowStateWords] = {99, -7, 10000001, 1001, -1, 0, 2, -1, 81, 10000001, 1001, 0, 0, 0, 0};
  mDESetWindowState(record);
  const DE& de = mReadCurrentDE();
  EXPECT_EQ(de.i4ActiveColSlot, 0);
  EXPECT_EQ(de.i4ActiveRowSlot, 0);
  EXPECT_EQ(de.i4ActiveCol, 1);
  EXPECT_EQ(de.i4ActiveRow, 1);
  EXPECT_EQ(de.i4AnchorCol, 1);
  EXPECT_EQ(de.i4AnchorRow, 1);
  EXPECT_EQ(de.i4CornerCol, 1);
  EXPECT_EQ(de.i4CornerRow, 1);
  EXPECT_EQ(de.bIsCompressed, 0);
  EXPECT_EQ(de.i4EntryDirection, 0);
  EXPECT_EQ(de.i4DefaultColWidth, 8);
  EXPECT_EQ(de.i4LeftCol, 1);

  const INT4 edges[kDEWindowStateWords] = {-1, -1, 0, 1000, 10000000, 1000, 0, 0, 80, 0, 1, 1000, 0, 0, 0};
  mDESetWindowState(edges);
  EXPECT_EQ(de.i4ActiveColSlot, -1);
  EXPECT_EQ(de.i4ActiveRow, 0);
  EXPECT_EQ(de.i4ActiveCol, 1000);
  EXPECT_EQ(de.i4AnchorRow, 10000000);
  EXPECT_EQ(de.i4DefaultColWidth, 80);
  EXPECT_EQ(de.i4LeftCol, 1000);
}

TEST_F(DataEditorAccessTest, TheOldRecordsMarkerChoosesTheEntryDirection) {
  Open();
  struct Case {
    INT4 marker, direction;
  } cases[] = {{19712, 1}, {19713, 0}, {0, 0}, {0x4D, 0}};
  for (const Case& c : cases) {
    unsigned char record[kDEOldWindowStateBytes] = {};
    auto put = [&record](size_t offset, INT4 word) {
      for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(word) >> (8 * i));
    };
    put(0, c.marker);
    put(24, 12);  // column
    put(28, 40);  // row
    put(32, 1);   // compressed
    put(36, 9);   // default width
    mSetEntryDirection(1 - c.direction);
    mDESetOldWindowState(record);
    const DE& de = mReadCurrentDE();
    EXPECT_EQ(de.i4EntryDirection, c.direction) << c.marker;
    EXPECT_EQ(de.i4ActiveCol, 12);
    EXPECT_EQ(de.i4ActiveRow, 40);
    EXPECT_EQ(de.i4AnchorCol, 12);
    EXPECT_EQ(de.i4CornerRow, 40);
    EXPECT_EQ(de.bIsCompressed, 1);
    EXPECT_EQ(de.i4DefaultColWidth, 9);
  }
}

}  // namespace dataeditorstate_test
