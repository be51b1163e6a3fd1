// Paste through the real clipboard in a Data window: text placed by another
// program, and the own format read back as the bytes the Copy code builds and
// pasted again. Expected cells follow from the paste's rules worked by hand.
#include "dataedit/ClipBlocks.h"
#include "dataedit/ClipboardCommands.h"
#include "links/DdeBinding.h"
#include "links/DdePrefs.h"
#include "dataedit/PasteQuestions.h"
#include "dataedit/tests/data_window_test_support.h"
#include "worksheet/WorkBook.h"

namespace data_window_test {

// Places the text on the clipboard as another program does.
void PlaceText(const std::string& text) {
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
  ASSERT_TRUE(OpenClipboard(other));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  DestroyWindow(other);
}

std::vector<char> ClipboardBytes(UINT format) {
  std::vector<char> bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = GetClipboardData(format)) {
    bytes.resize(GlobalSize(data));
    std::memcpy(bytes.data(), GlobalLock(data), bytes.size());
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

TEST_F(DataWindowTest, ForeignTextOnTheClipboardIsPasted) {
  PlaceText("1\t2\r\n3\t4\r\n");
  ASSERT_TRUE(mDEGoToCell(1, 1));
  SendMessageA(window_, WM_COMMAND, 4030, 0);  // Paste: past every column's end, no question
  Pump();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 3}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{2, 4}));
  EXPECT_EQ(State().i4UndoKind, 3);
  SendMessageA(window_, WM_COMMAND, 4005, 0);  // Undo
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  EXPECT_EQ(prompts_.count(), 0u);
}

// The own format on the clipboard is byte for byte the block the Copy code builds
// for the same cells; pasted with Paste/Replace at C4 row 1 (expanded to the
// block's two columns) it gives the same cells.
TEST_F(DataWindowTest, OwnBlocksReadBackAsBytesAndPasteAgain) {
  MutableState().i4EntryDirection = 0;  // down
  for (const char* text : {"1.25", "*", "-3"}) {
    Type(text);
    Key(VK_RETURN);
  }
  ASSERT_TRUE(mDEGoToCell(2, 1));
  for (const char* text : {"ab", "c d", "e"}) {
    Type(text);
    Key(VK_RETURN);
  }
  ASSERT_TRUE(mDEGoToCell(1, 1));
  ASSERT_TRUE(mDEExtendTo(2, 3));
  SendMessageA(window_, WM_COMMAND, 4020, 0);  // Copy
  const std::vector<char> onClipboard = ClipboardBytes(mGetWorkBook()->clipboardFormat);
  ASSERT_FALSE(onClipboard.empty());
  MHANDLE built = nullptr;
  {
    DETempCurrent temp(window_);
    built = mDEBuildDataBlock(1, 1, 2, 3);
  }
  ASSERT_NE(built, nullptr);
  const std::vector<char> expected(static_cast<const char*>(GlobalLock(built)),
                                   static_cast<const char*>(GlobalLock(built)) + GlobalSize(built));
  GlobalUnlock(built);
  GlobalUnlock(built);
  GlobalFree(built);
  // The header's selection words (offsets 20 to 44 of its payload) are the
  // selection at the time; the rest must agree exactly.
  ASSERT_EQ(onClipboard.size(), expected.size());
  EXPECT_TRUE(std::equal(onClipboard.begin(), onClipboard.begin() + 28, expected.begin()));
  EXPECT_TRUE(std::equal(onClipboard.begin() + 56, onClipboard.end(), expected.begin() + 56));

  mGetWorkBook()->pasteAnswer[static_cast<int>(PasteQuestion::TooManyColumns)] = kPasteExpand;
  MutableState().bCollapseOnMove = MTRUE;
  ASSERT_TRUE(mDEGoToCell(4, 1));
  SendMessageA(window_, WM_COMMAND, 4035, 0);  // Paste/Replace
  Pump();
  mGetWorkBook()->pasteAnswer[static_cast<int>(PasteQuestion::TooManyColumns)] = 0;
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{1.25, kMissing, -3}));
  ASSERT_TRUE(mIsRCText(VT_COL, 5));
  char cell[20] = {};
  mGetColCellText(5, 2, nullptr, cell, sizeof cell);
  EXPECT_STREQ(cell, "c d");
  EXPECT_EQ(mGetRCRowCt(VT_COL, 5), 3);
  EXPECT_EQ(State().i4UndoKind, 4);
  EXPECT_EQ(prompts_.count(), 0u);
}

}  // namespace data_window_test

namespace data_window_test {

// Copy names the cells for DDE in the "Link" format: service, topic and item, each
// ended by a zero byte in a zero-filled block of 512; with Shift held, or with
// external requests ignored, there is no link data. Cut never places it.
TEST_F(DataWindowTest, CopyPlacesLinkDataUnlessShiftIsHeld) {
  mDdeRegisterFormat();
  ASSERT_NE(mDdeLinkFormat(), 0u);
  {
    DETempCurrent temp(window_);
    mSetCurrentWorksheetName("Plant.qwk", "Plant", MFALSE);
  }
  Type("1");
  Key(VK_RETURN);
  ASSERT_TRUE(mDEGoToCell(1, 1));
  ASSERT_TRUE(mDEExtendTo(2, 3));
  SendMessageA(window_, WM_COMMAND, 4020, 0);  // Copy
  std::vector<char> link = ClipboardBytes(mDdeLinkFormat());
  ASSERT_EQ(link.size() >= 512, true);
  const std::string expected = std::string("QUORVEX") + '\0' + "[Plant.qwk]Plant" + '\0' + "R1C1:R3C2" + '\0';
  EXPECT_EQ(std::string(link.data(), expected.size()), expected);
  EXPECT_TRUE(std::all_of(link.begin() + static_cast<long>(expected.size()), link.begin() + 512,
                          [](char c) { return c == 0; }));
  // One cell, then whole columns C1 to C2.
  struct Case {
    DECellRect r;
    const char* item;
  };
  const Case cases[] = {{{2, 5, 2, 5}, "R5C2"}, {{1, 0, 2, 7}, "C1:C2"}, {{3, 0, 3, 0}, "C3"}};
  for (const Case& c : cases) {
    DETempCurrent temp(window_);
    const std::string block = mDEBuildLinkBlock(c.r);
    EXPECT_EQ(block.size(), 512u);
    EXPECT_EQ(std::string(block.c_str() + expected.size() - 10), c.item);
  }
  {
    Held shift(VK_SHIFT);
    SendMessageA(window_, WM_COMMAND, 4020, 0);
  }
  EXPECT_TRUE(ClipboardBytes(mDdeLinkFormat()).empty());
  mGetDdePrefs()->ExternalRequestDDELinkOpt = 1;
  SendMessageA(window_, WM_COMMAND, 4020, 0);
  mGetDdePrefs()->ExternalRequestDDELinkOpt = 0;
  EXPECT_TRUE(ClipboardBytes(mDdeLinkFormat()).empty());
  EXPECT_FALSE(ClipboardBytes(CF_TEXT).empty());
}

}  // namespace data_window_test
