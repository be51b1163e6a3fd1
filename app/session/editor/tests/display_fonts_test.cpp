// The display (rows, horizontal scrolling, the paint cache, highlight colours, the
// status fields, the column-block limit) and the font and paragraph tables.
#include "session/editor/TerDisplayMaps.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

class DisplayTest : public EditorTest {};

// The repaint must work out the row count again once the lines on show use a taller font. The
// caret starts on the last row that fitted the smaller font, so it would fall outside the window
// if TopLine did not move with it.
TEST_F(DisplayTest, TallerTitleRowsShowFewerRowsAndKeepTheCaretInside) {
  Create();
  std::vector<std::string> lines(40, "title");
  SetText(lines, 0, 0);
  // Read before the fonts change, because the repaint stores a new WindowRows.
  const INT4 ioRows = Ter().WindowRows;
  for (INT4 i = 0; i < Ter().LineCount; ++i) Ter().LineFontId[i] = FONT_TITLE;
  Ter().CaretLine = ioRows - 1;  // the last row as the I/O font counts them
  Ter().CaretRow = ioRows - 1;
  TerRepaint();
  const INT4 titleHeight = Ter().TerFont[FONT_TITLE].Height;
  // An assertion, since with equal heights the checks below would hold without any recount and
  // prove nothing.
  ASSERT_GT(titleHeight, Ter().TerFont[FONT_IO].Height);
  EXPECT_EQ(Ter().WindowRows, Ter().TextHeight / titleHeight);
  EXPECT_LT(Ter().CaretRow, Ter().WindowRows);
  // The caret's row is its distance from the top line. Scrolling has to change TopLine and
  // CaretRow together to keep this true.
  EXPECT_EQ(Ter().CaretLine - Ter().TopLine, Ter().CaretRow);
}

// Tabs on an empty line move the caret from 0 to 3 and then to 7 without storing blanks. With no
// characters to measure, the x of column 7 is still 0, and so nothing scrolls.
TEST_F(DisplayTest, OnAnEmptyLineEveryColumnIsAtTheLeftEdge) {
  HWND window = Create();
  Type(window, "\t\t");
  EXPECT_EQ(Ter().CaretColumn, 7);
  EXPECT_EQ(TerColumnX(Ter().CaretColumn, 0, 0), 0);
  EXPECT_EQ(Ter().HorzOrigin, 0);
}

// Crossing the right edge moves the origin by half the width, rounded down to whole blanks. With a
// width of 645 and blanks of 8, past is 652 / 8 = 81: column 80 starts at 640 and is still shown,
// column 81 starts at 648 and is not. Half is 322, less 322 % 8 = 2, which gives an origin of 320.
TEST_F(DisplayTest, MovingPastTheRightEdgeScrollsByHalfTheWidthOnWholeBlanks) {
  HWND window = Create();
  SetText({std::string(250, 'x')}, 0, 0);
  const INT4 blank = Ter().TerFont[FONT_IO].CharWidth[' '];
  const INT4 width = Ter().TerWinWidth;
  // The first column whose x lies at or past the width shown.
  const INT4 past = (width + blank - 1) / blank;
  // The last column that still starts inside the window, so a single step to the right is what
  // sets off the scroll.
  Ter().CaretColumn = past - 1;
  TerRepaint();
  EXPECT_EQ(Ter().HorzOrigin, 0);
  Key(window, VK_RIGHT);
  const INT4 half = width / 2;
  EXPECT_EQ(Ter().HorzOrigin, half - half % blank);
  EXPECT_EQ(Ter().HorzOrigin % blank, 0);
  Key(window, VK_HOME);
  EXPECT_EQ(Ter().HorzOrigin, 0);
}

// A field keeps the leading digits and loses the trailing ones when the number is too long, and is
// filled with blanks on the right when it is short.
TEST_F(DisplayTest, StatusFieldsAreCutToTheirWidths) {
  EXPECT_EQ(TerStatusField(100, 2), "10");
  EXPECT_EQ(TerStatusField(123456, 5), "12345");
  EXPECT_EQ(TerStatusField(7, 3), "7  ");
  EXPECT_EQ(TerStatusField(42, 2), "42");
}

TEST_F(DisplayTest, AColumnBlockStopsAtTwoHundredLines) {
  Create();
  SetText(std::vector<std::string>(260, "abcdef"), 0, 0);
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_COLUMNS;
  t.BlockFirstLine = t.BlockLastLine = 0;
  t.BlockStartColumn = 1;
  // While the block is extending, the repaint carries its last line along to the caret, which is
  // why the test moves the caret and never sets BlockLastLine to 199 itself.
  t.BlockExtending = 1;
  t.CaretLine = 199;  // the 200th line: allowed
  t.CaretColumn = 3;
  TerRepaint();
  EXPECT_EQ(t.BlockLastLine, 199);
  EXPECT_EQ(boxes.count(), 0u);
  t.CaretLine = 200;
  TerRepaint();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "A Column Block may not exceed 200 Lines");
  EXPECT_EQ(boxes.last().caption, "Block Size Error");
  EXPECT_EQ(t.BlockLastLine, 199);
}

TEST_F(DisplayTest, ASecondPaintOfUnchangedTextDrawsNothing) {
  Create();
  SetText({"first line", "second line", "third"}, 0, 0);
  TerRepaint();
  // The counter runs on across paints, so the checks compare it with this reading and not with
  // zero.
  const INT4 drawn = TerDrawnTextCount();
  TerRepaint();
  EXPECT_EQ(TerDrawnTextCount(), drawn);
  // Written straight into the line's buffer, with no editing call to announce the change. The
  // repaint has to notice it by itself, and to draw one text more, not all three.
  Ter().LinePtr[1][0] = 'S';  // a changed line is drawn again
  TerRepaint();
  EXPECT_EQ(TerDrawnTextCount(), drawn + 1);
}

TEST_F(DisplayTest, SelectedTextIsPaintedInTheHighlightColours) {
  HWND window = Create(Params(), true);
  SetText({"selected line", "plain line"}, 0, 0);
  Ter().BlockKind = BLOCK_LINES;
  Ter().BlockFirstLine = Ter().BlockLastLine = 0;
  TerRepaint();
  // GDI may hold drawing calls back in a batch; flushing makes sure the pixels are there before
  // they are read.
  GdiFlush();
  const TerWindowState& t = Ter();
  // Right of the text, inside the row: a line selection fills to the right edge.
  const int x = t.TextRect.left + t.TerWinWidth - 3;
  HDC dc = GetDC(window);
  // Half the row height down from the row's top keeps the sample away from the borders between
  // rows.
  const COLORREF selected = GetPixel(dc, x, t.TextRect.top + t.RowTop[0] + t.RowHeight[0] / 2);
  const COLORREF plain = GetPixel(dc, x, t.TextRect.top + t.RowTop[1] + t.RowHeight[1] / 2);
  ReleaseDC(window, dc);
  EXPECT_EQ(selected, t.HiliteBkColor);
  EXPECT_EQ(plain, t.TextBkColor);
}

// Columns 1 to 4 of the block lie left of the scrolled origin. Their x positions relative to the
// window are negative, and none of that may show up as highlight inside the text area.
TEST_F(DisplayTest, AColumnSelectionScrolledOutIsNotHighlighted) {
  HWND window = Create(Params(), true);
  SetText(std::vector<std::string>(3, std::string(250, 'x')), 0, 0);
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_COLUMNS;
  t.BlockFirstLine = 0;
  t.BlockLastLine = 2;
  t.BlockStartColumn = 1;
  t.BlockEndColumn = 4;
  t.CaretColumn = 200;  // scrolls the start column out to the left
  TerRepaint();
  // Without a scroll beyond column 4 the block would be in view, and the pixel scan would be
  // testing another case.
  ASSERT_GT(t.HorzOrigin, 4 * t.TerFont[FONT_IO].CharWidth[' ']);
  GdiFlush();
  HDC dc = GetDC(window);
  bool highlighted = false;
  // A step of two pixels is finer than a character cell, so a highlighted cell in the middle row
  // could not slip between the samples.
  for (int x = t.TextRect.left; x < t.TextRect.right; x += 2)
    highlighted |= GetPixel(dc, x, t.TextRect.top + t.RowTop[1] + t.RowHeight[1] / 2) == t.HiliteBkColor;
  ReleaseDC(window, dc);
  EXPECT_FALSE(highlighted);
}

class FontTest : public EditorTest {};

TEST_F(FontTest, CourierNewMeasuresFixedPitchAndArialDoesNot) {
  Create();
  const TerFontEntry& io = Ter().TerFont[FONT_IO];
  EXPECT_EQ(io.CharWidth['i'], io.CharWidth['W']);
  const TerFontEntry& title = Ter().TerFont[FONT_TITLE];
  EXPECT_NE(title.CharWidth['i'], title.CharWidth['W']);
  BYTE pitch = 0;
  mFontFamilyExists(Ter().hTerDC, "Courier New", &pitch);
  // The two low bits of the pitch and family byte hold the pitch; the mask takes the family bits
  // away.
  EXPECT_EQ(pitch & 3, FIXED_PITCH);
  EXPECT_EQ(mFontFamilyExists(Ter().hTerDC, "No Such Face At All", &pitch), 255);
  // The lookup before left a non-zero pitch here, so a zero shows that a failed lookup clears the
  // result as well as returning 255.
  EXPECT_EQ(pitch, 0);
}

TEST_F(FontTest, TheSameFaceSizeAndStyleGiveTheSameEntry) {
  Create();
  EXPECT_EQ(TerFindOrCreateFont(FONT_IO, "Courier New", 10, 0), FONT_IO);
  // Another starting id gives the same answer: the search goes by face, size and style, not by the
  // id passed in.
  EXPECT_EQ(TerFindOrCreateFont(FONT_TITLE, "Courier New", 10, 0), FONT_IO);
  const INT4 bold = TerFindOrCreateFont(FONT_IO, "Courier New", 10, FS_BOLD);
  // Entries 0 to 2 exist from the start, so the first new combination gets index 3.
  EXPECT_EQ(bold, 3);
  EXPECT_EQ(TerFindOrCreateFont(FONT_IO, "Courier New", 10, FS_BOLD), bold);
  EXPECT_EQ(TerFindOrCreateFont(FONT_IO, "courier new", 10, 0), 4);  // another case is another face
  EXPECT_EQ(Ter().FontCount, 5);
}

// The table holds 32 entries. When it is full, entries that no line uses are freed first, and the
// request is refused if there are none.
TEST_F(FontTest, AThirtyThirdFontIsCompactedOrRefused) {
  Create();
  std::vector<std::string> lines(32, "text");
  SetText(lines, 0, 0);
  // Lines 0, 1 and 2 use the style fonts, lines 3 to 31 one new size each.
  for (INT4 i = 0; i < 32; ++i) Ter().LineFontId[i] = static_cast<BYTE>(i < 3 ? i : 0);
  // Sizes 11 to 39 make 29 new entries, with ids from 11 - 8 = 3 to 39 - 8 = 31. Together with the
  // first three they fill the table.
  for (INT4 size = 11; size < 40; ++size) {
    const INT4 id = TerFindOrCreateFont(FONT_IO, "Courier New", size, 0);
    ASSERT_EQ(id, size - 8);
    // Each new entry is given to the line of the same number at once, so that it counts as used
    // when the table is compacted.
    Ter().LineFontId[id] = static_cast<BYTE>(id);
  }
  EXPECT_EQ(Ter().FontCount, 32);
  // All 32 distinct and used: refused, the given id comes back.
  EXPECT_EQ(TerFindOrCreateFont(FONT_IO, "Courier New", 40, 0), FONT_IO);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Ran Out of Font/Picture Table");
  // A line lets go of entry 20: compaction frees it and the new font takes it.
  Ter().LineFontId[20] = FONT_IO;
  EXPECT_EQ(TerFindOrCreateFont(FONT_IO, "Courier New", 40, 0), 20);
  EXPECT_EQ(Ter().TerFont[20].PointSize, 40);
  // Still the box from the refusal: a request that succeeds through compaction shows no message.
  EXPECT_EQ(boxes.count(), 1u);
}

// The two raised and lowered styles exclude each other, while bold combines with either. A line
// stores just a font index, so each check looks the style up through the font table.
TEST_F(FontTest, SuperscriptClearsSubscript) {
  HWND window = Create();
  SetText({"x2"}, 0, 0);
  Command(window, 6053);  // subscript
  EXPECT_EQ(Ter().TerFont[Ter().LineFontId[0]].style, FS_SUBSCRIPT);
  Command(window, 6052);  // superscript
  EXPECT_EQ(Ter().TerFont[Ter().LineFontId[0]].style, FS_SUPERSCRIPT);
  Command(window, 6048);  // bold keeps superscript
  EXPECT_EQ(Ter().TerFont[Ter().LineFontId[0]].style, FS_SUPERSCRIPT | FS_BOLD);
  // Dropping the styles leads back to the existing I/O entry, since the face and size never
  // changed.
  Command(window, 6043);  // plain
  EXPECT_EQ(Ter().LineFontId[0], FONT_IO);
  // At the end of the line with no selection nothing changes.
  Ter().CaretColumn = 2;
  Command(window, 6048);
  EXPECT_EQ(Ter().LineFontId[0], FONT_IO);
}

TEST_F(FontTest, SuperscriptLinesKeepTheFullHeightAndRaiseTheBaseLine) {
  Create();
  const INT4 id = TerFindOrCreateFont(FONT_IO, "Courier New", 20, FS_SUPERSCRIPT);
  const TerFontEntry& e = Ter().TerFont[id];
  // Points become pixels at 72 to the inch with whole-number division: at 96 pixels per inch, 20 *
  // 96 / 72 gives 26.
  EXPECT_EQ(e.Height, 20 * Ter().ScreenPixelsPerInchY / 72);
  EXPECT_GT(e.BaseHeight, 0);
  EXPECT_LE(e.BaseHeight, e.Height);
}

TEST_F(FontTest, TheIoFontDialogOffersOnlyFixedPitchFaces) {
  HWND window = Create();
  SetText({"title line"}, 0, 0);
  // No answer has been set yet, so the dialog counts as cancelled. Its flags are recorded all the
  // same, and the font must stay as it was.
  Command(window, 6130);  // cancelled
  EXPECT_NE(platform.fontFlags & CF_FIXEDPITCHONLY, 0u);
  EXPECT_STREQ(Ter().TerFont[FONT_IO].TypeFace, "Courier New");
  LOGFONTA chosen{};
  std::strcpy(chosen.lfFaceName, "Arial");
  chosen.lfWeight = 700;
  platform.fontAnswer = chosen;
  // The size is in tenths of a point, so 100 becomes a PointSize of 10; the weight of 700 above
  // becomes FS_BOLD.
  platform.fontAnswerTenths = 100;
  Command(window, 6135);
  EXPECT_EQ(platform.fontFlags & CF_FIXEDPITCHONLY, 0u);
  const TerFontEntry& title = Ter().TerFont[FONT_TITLE];
  EXPECT_STREQ(title.TypeFace, "Arial");
  EXPECT_EQ(title.PointSize, 10);
  EXPECT_EQ(title.style, FS_BOLD);
  EXPECT_EQ(Ter().TextModified, 1);
}

class ParagraphTest : public EditorTest {
 protected:
  // Paragraph commands need word wrap, so these tests switch it on before the window is created.
  HWND CreateWrapped() {
    TerCreateParams p = Params();
    p.WordWrap = 1;
    return Create(p);
  }
};

// Widening stops at 400, first from 390 and then from 400 itself. The pixel indent is 400 * pixels
// per inch / 100, which makes 384 at 96 pixels per inch.
TEST_F(ParagraphTest, ALeftIndentOf390WidenedBecomes400AndStays) {
  HWND window = CreateWrapped();
  SetText({"para"}, 0, 0);
  Ter().LineParaId[0] = static_cast<BYTE>(TerFindOrCreatePara(0, 390, 0, 0));
  Command(window, 6059);
  EXPECT_EQ(Ter().TerPara[Ter().LineParaId[0]].LeftIndentTwips, 400);
  EXPECT_EQ(Ter().TerPara[Ter().LineParaId[0]].LeftIndent, 400 * Ter().ScreenPixelsPerInchX / 100);
  Command(window, 6059);
  EXPECT_EQ(Ter().TerPara[Ter().LineParaId[0]].LeftIndentTwips, 400);
  Command(window, 6057);  // centred
  EXPECT_EQ(Ter().TerPara[Ter().LineParaId[0]].flags, PF_CENTER);
  Command(window, 6058);  // right-aligned clears centred
  EXPECT_EQ(Ter().TerPara[Ter().LineParaId[0]].flags, PF_RIGHT);
  // Back to entry 0, which drops the indent and the alignment together.
  Command(window, 6056);
  EXPECT_EQ(Ter().LineParaId[0], 0);
}

TEST_F(ParagraphTest, TheFiftyFirstFormatIsRefused) {
  CreateWrapped();
  // Entry 0 is there from the start, so 49 new indents fill the table of 50.
  for (INT4 i = 1; i < MAX_TER_PARAS; ++i) EXPECT_EQ(TerFindOrCreatePara(0, i, 0, 0), i);
  EXPECT_EQ(Ter().ParaCount, 50);
  EXPECT_EQ(TerFindOrCreatePara(0, 0, 0, 0), 0);  // an existing format is still found
  // When the table is full the caller gets back the id it passed in, here 7, so a line can keep
  // its old format.
  EXPECT_EQ(TerFindOrCreatePara(7, 999, 0, 0), 7);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Paragraph Table Exhausted.");
}

// The command must not even add a table entry, hence the check that ParaCount is still 1.
TEST_F(ParagraphTest, ParagraphCommandsDoNothingWithoutWordWrap) {
  HWND window = Create();
  SetText({"line"}, 0, 0);
  Command(window, 6059);
  EXPECT_EQ(Ter().LineParaId[0], 0);
  EXPECT_EQ(Ter().ParaCount, 1);
}

}  // namespace
}  // namespace editortest
