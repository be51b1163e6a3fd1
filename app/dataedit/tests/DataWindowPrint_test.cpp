// Printing the Data window on a printer the test adds to its prefix (Wine's
// PostScript driver, its port a file): the options dialog is answered by the test,
// the printer dialog by the frame (the test printer's context, copies, collation,
// the selection), and the pages are read back from the PostScript file ("%%Page:"
// lines and the glyphs drawn on each baseline). The frame gives the page a height
// of a chosen number of lines, so that the page counts can be worked out by hand
// from the line rule: every line takes the pitch of the taller printer font, and
// the headings take a line each (a blank after the names without grid lines).
#include <functional>

#include "compute/VariableLabels.h"
#include "dataedit/DataWindowPrint.h"
#include "dataedit/WorksheetManagement.h"
#include "dataedit/tests/data_window_test_support.h"
#include "resources/tests/test_printer.h"

namespace data_window_test {
namespace {

using namespace testprinter;

constexpr WPARAM kPrintWindow = 1020;
constexpr int kRowLabels = 13047, kColLabels = 13048, kColNames = 13049, kGridLines = 13050, kTitle = 13055;
constexpr char kOptions[] = "Data Window Print Options";

// The printer's side of the frame: the dialog answered with the test printer, the
// printable area cut to a number of lines of the pitch and to a width.
class PrinterFrame : public DataWindowFrame {
 public:
  INT4 copies = 1;
  bool collate = true, selection = false, cancel = false;
  INT4 lines = 0, width = 0, pitch = 1;  // 0: the printer's own area
  int dialogs = 0;
  DWORD offered = 0;  // the options the dialog was shown with
  std::string helpTopic, helpAtDialog;  // the dialog help topic, and as the printer dialog saw it
  int helpCleared = 0;
  INT4 setDialogHelp(const char* title) override {
    helpTopic = title;
    return 0;
  }
  void clearDialogHelp() override {
    helpTopic.clear();
    ++helpCleared;
  }
  INT4 printSetupDialog(HWND, PRINTDLGA& record) override {
    ++dialogs;
    helpAtDialog = helpTopic;
    offered = record.Flags;
    if (cancel) return 0;
    record.hDC = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
    record.nCopies = static_cast<WORD>(copies);
    record.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_COLLATE);
    if (selection) record.Flags |= PD_SELECTION;
    if (collate) record.Flags |= PD_COLLATE;
    return record.hDC ? 1 : 0;
  }
  INT4 printableArea(HDC printer, INT4, INT4, INT4, INT4, INT4& x, INT4& y, INT4& w, INT4& h) override {
    x = 0;
    y = 0;
    w = width ? width : GetDeviceCaps(printer, HORZRES);
    h = lines ? lines * pitch + pitch / 2 : GetDeviceCaps(printer, VERTRES);
    return 1;
  }
};

// The metrics of an Arial font of 10 points on the test printer (bold for the
// label font, as the Data window starts).
TEXTMETRICA PrinterArial(bool bold) {
  const HDC dc = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
  const HFONT font = CreateFontA(-(GetDeviceCaps(dc, LOGPIXELSY) * 10) / 72, 0, 0, 0, bold ? 700 : 400, 0, 0, 0,
                                 DEFAULT_CHARSET, 0, 0, 1, 0, "Arial");
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA m{};
  GetTextMetricsA(dc, &m);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return m;
}

std::string NoBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

bool PageHas(const std::vector<std::string>& page, const std::string& text) {
  return std::any_of(page.begin(), page.end(), [&](const std::string& row) { return NoBlanks(row) == text; });
}

bool PageContains(const std::vector<std::string>& page, const std::string& part) {
  return std::any_of(page.begin(), page.end(),
                     [&](const std::string& row) { return row.find(part) != std::string::npos; });
}

class DataWindowPrintTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    if (!InstallTestPrinter()) GTEST_SKIP() << "no PostScript printer could be added to the prefix";
    std::remove(kOutput);
    const TEXTMETRICA data = PrinterArial(false), label = PrinterArial(true);
    const TEXTMETRICA& line = data.tmHeight > label.tmHeight ? data : label;
    frame_.pitch = line.tmExternalLeading + line.tmHeight + line.tmInternalLeading + 1;
    labelAveWidth_ = label.tmAveCharWidth;
    mDEPrintTitle().clear();
    DE& de = MutableState();
    de.bPrintRowLabels = de.bPrintColLabels = de.bPrintColNames = de.bPrintGridLines = MTRUE;
    de.i4PrintJustify = 0;
  }
  void TearDown() override {
    std::remove(kOutput);
    DataWindowTest::TearDown();
  }
  // Print Window with the options set by `options` (nothing: as they stand) and
  // OK; the pages printed.
  Pages Print(const std::function<void(HWND)>& options = {}) {
    std::remove(kOutput);
    optionsShown_ = false;
    dialogtest::Steps driver({[&] {
      const HWND dialog = FindWindowA("#32770", kOptions);
      if (!dialog) return false;
      optionsShown_ = true;
      if (options) options(dialog);
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return true;
    }});
    SendMessageA(window_, WM_COMMAND, kPrintWindow, 0);
    Pump();
    return PrintedPages();
  }
  // Manage Worksheets over the window's worksheet: `choose` selects lines (select
  // sends the list's change), then Print is pressed, the options taken as they
  // stand and the dialog closed.
  void ManageWorksheetsPrint(HWND current,
                             const std::function<void(HWND, const std::function<void(int, BOOL)>&)>& choose) {
    dialogtest::Steps driver({[&] {
                                const HWND dialog = FindWindowA("#32770", "Manage Worksheets");
                                if (!dialog) return false;
                                const HWND list = GetDlgItem(dialog, 13061);
                                choose(dialog, [&](int line, BOOL on) {
                                  SendMessageA(list, LB_SETSEL, on, line);
                                  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(13061, LBN_SELCHANGE),
                                               reinterpret_cast<LPARAM>(list));
                                });
                                PostMessageA(dialog, WM_COMMAND, 13067, 0);
                                return true;
                              },
                              [&] {
                                const HWND dialog = FindWindowA("#32770", kOptions);
                                if (!dialog) return false;
                                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              [&] {
                                const HWND dialog = FindWindowA("#32770", "Manage Worksheets");
                                if (!dialog || FindWindowA("#32770", kOptions)) return false;
                                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                return true;
                              }});
    {
      DETempCurrent temp(current);
      mManageWorksheetsCommand();
    }
    EXPECT_TRUE(driver.done());
  }
  static void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
  // Column 1 holding 1001, 1002, ... for `rows` rows.
  void Thousands(INT4 rows) {
    std::vector<double> values;
    for (INT4 i = 1; i <= rows; ++i) values.push_back(1000 + i);
    MakeColumn(1, values);
  }

  PrinterFrame frame_;
  ServiceOverride<DataWindowFrame> installed_{mDataWindowFrame, mSetDataWindowFrame, frame_};
  INT4 labelAveWidth_ = 0;
  bool optionsShown_ = false;
};

// Ten lines a page: labels and names take two with grid lines (8 rows a page),
// three without (7 rows a page: a blank line follows the names). The last row is on
// the last page, which is never a page of headings only.
TEST_F(DataWindowPrintTest, RowPagesFollowTheLinesLeftUnderTheHeadings) {
  frame_.lines = 10;
  struct Case {
    bool grid;
    INT4 rows, pages;
  };
  const Case cases[] = {{true, 16, 2}, {true, 17, 3}, {false, 14, 2}, {false, 15, 3}, {true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid ? "grid lines" : "no grid lines");
    SCOPED_TRACE(c.rows);
    Thousands(c.rows);
    const Pages pages = Print([&](HWND dialog) { Check(dialog, kGridLines, c.grid); });
    ASSERT_EQ(pages.size(), static_cast<size_t>(c.pages));
    const std::string last = NoBlanks(pages.back().back());
    const std::string lastValue = std::to_string(1000 + c.rows);
    EXPECT_EQ(last, std::to_string(c.rows) + lastValue);  // the row number, then its value
    for (const auto& page : pages) EXPECT_TRUE(PageHas(page, "C1"));
  }
}

// A worksheet whose only data is in column 5 prints column 5 alone.
TEST_F(DataWindowPrintTest, EmptyColumnsAreSteppedOver) {
  MakeColumn(5, {7, 8, 9});
  const Pages pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "C5"));
  EXPECT_FALSE(PageContains(pages[0], "C1"));
  EXPECT_TRUE(PageHas(pages[0], "39"));  // row 3, value 9
}

// Two copies of a two-page table: not collated 1, 1, 2, 2; collated 1, 2, 1, 2.
TEST_F(DataWindowPrintTest, CopiesRepeatPagesOrTheWholeTable) {
  frame_.lines = 10;
  Thousands(12);  // 8 rows, then 4
  frame_.copies = 2;
  frame_.collate = false;
  const Pages apart = Print();
  ASSERT_EQ(apart.size(), 4u);
  EXPECT_EQ(apart[0], apart[1]);
  EXPECT_EQ(apart[2], apart[3]);
  EXPECT_NE(apart[0], apart[2]);
  EXPECT_EQ(NoBlanks(apart[2].back()), "121012");
  frame_.collate = true;
  const Pages together = Print();
  ASSERT_EQ(together.size(), 4u);
  EXPECT_EQ(together[0], together[2]);
  EXPECT_EQ(together[1], together[3]);
  EXPECT_EQ(together[0], apart[0]);
  EXPECT_EQ(together[1], apart[2]);
}

// A selection that starts in the names row prints the names even with the names
// option off, and only the selected rows; printing everything then shows no names.
TEST_F(DataWindowPrintTest, ASelectionFromTheNamesRowPrintsTheNames) {
  MakeColumn(1, {11, 12, 13});
  MakeColumn(2, {21, 22, 23});
  {
    DETempCurrent temp(window_);
    ASSERT_TRUE(mSetRCNameChecked(VT_COL, 1, "Alpha"));
    ASSERT_TRUE(mSetRCNameChecked(VT_COL, 2, "Beta"));
    MutableState().bCollapseOnMove = MTRUE;
    ASSERT_TRUE(mDEGoToCell(1, 0));
    ASSERT_TRUE(mDEExtendTo(2, 2));
  }
  frame_.selection = true;
  const auto namesOff = [](HWND dialog) { Check(dialog, kColNames, false); };
  const Pages selected = Print(namesOff);
  EXPECT_NE(frame_.offered & PD_SELECTION, 0u);  // the dialog offered the selection
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_TRUE(PageHas(selected[0], "AlphaBeta"));
  EXPECT_TRUE(PageHas(selected[0], "21222"));    // row 2: 12 and 22
  EXPECT_FALSE(PageContains(selected[0], "13"));  // row 3 is not selected
  frame_.selection = false;
  const Pages all = Print(namesOff);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_FALSE(PageContains(all[0], "Alpha"));
  EXPECT_TRUE(PageHas(all[0], "31323"));
}

// A value wider than its fixed-width column prints cut, ending in ">>".
TEST_F(DataWindowPrintTest, AValueWiderThanAFixedColumnEndsInArrows) {
  MakeColumn(1, {12345678, 5});
  {
    DETempCurrent temp(window_);
    mSetRCAutoWiden(VT_COL, 1, MFALSE);
    mSetRCWidthFixed(VT_COL, 1, MTRUE);
    mSetRCWidth(VT_COL, 1, 4);
  }
  const Pages pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageContains(pages[0], ">>"));
  EXPECT_FALSE(PageContains(pages[0], "12345678"));
  EXPECT_TRUE(PageHas(pages[0], "25"));
}

// A title longer than the page prints cut to the label characters the width holds,
// and stays cut in the dialog afterwards.
TEST_F(DataWindowPrintTest, ALongTitleIsCutToThePage) {
  MakeColumn(1, {1});
  frame_.width = 30 * labelAveWidth_ + labelAveWidth_ / 2;
  const std::string title(80, 'W');
  const Pages pages = Print([&](HWND dialog) { SetDlgItemTextA(dialog, kTitle, title.c_str()); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(mDEPrintTitle(), std::string(30, 'W'));
  EXPECT_EQ(pages[0].front(), std::string(30, 'W'));
  std::string shown;
  Print([&](HWND dialog) {
    char text[100] = {};
    GetDlgItemTextA(dialog, kTitle, text, sizeof text);
    shown = text;
  });
  EXPECT_EQ(shown, std::string(30, 'W'));
}

// Nothing to print, headings that fill the page, a cancelled dialog: no page.
TEST_F(DataWindowPrintTest, NothingIsPrintedWithoutDataOrRoom) {
  EXPECT_TRUE(Print().empty());
  EXPECT_FALSE(optionsShown_);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "No Data To Print");

  MakeColumn(1, {1, 2});
  frame_.lines = 4;  // the title and its blank line, labels and names: 4 lines
  prompts_.clear();
  EXPECT_TRUE(Print([](HWND dialog) { SetDlgItemTextA(dialog, kTitle, "Plant"); }).empty());
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Page too short for data");

  frame_.lines = 5;
  prompts_.clear();
  EXPECT_EQ(Print().size(), 2u);  // one row a page
  EXPECT_EQ(prompts_.count(), 0u);

  frame_.cancel = true;
  const int before = frame_.dialogs;
  EXPECT_TRUE(Print().empty());
  EXPECT_EQ(frame_.dialogs, before + 1);
}

// The options are stored on OK only; row labels and column labels switched off
// leave just the names and the values.
TEST_F(DataWindowPrintTest, OptionsAreKeptOnOkAndShapeThePage) {
  MakeColumn(1, {4, 5});
  {
    DETempCurrent temp(window_);
    ASSERT_TRUE(mSetRCNameChecked(VT_COL, 1, "Yield"));
  }
  const Pages pages = Print([](HWND dialog) {
    Check(dialog, kRowLabels, false);
    Check(dialog, kColLabels, false);
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(PageContains(pages[0], "C1"));
  EXPECT_TRUE(PageHas(pages[0], "Yield"));
  EXPECT_TRUE(PageHas(pages[0], "5"));  // row 2 without its number
  EXPECT_EQ(State().bPrintRowLabels, MFALSE);
  EXPECT_EQ(State().bPrintColLabels, MFALSE);
  EXPECT_EQ(State().bPrintColNames, MTRUE);
}

// The printer fonts are made at the printer's resolution, not the screen's.
TEST_F(DataWindowPrintTest, PrinterFontsTakeThePrintersResolution) {
  MakeColumn(1, {1});
  Print();
  const HDC dc = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
  const LONG expected = -(GetDeviceCaps(dc, LOGPIXELSY) * 10) / 72;
  DeleteDC(dc);
  for (MHANDLE font : {State().hPrintDataFont, State().hPrintLabelFont}) {
    LOGFONTA lf{};
    ASSERT_NE(GetObjectA(static_cast<HFONT>(font), sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, expected);
  }
}

// Print Window chooses the help topic "Print Window" for the printer dialog and
// clears it when the printing is over.
TEST_F(DataWindowPrintTest, PrintWindowRunsUnderItsDialogHelpTopic) {
  MakeColumn(1, {1});
  ASSERT_EQ(Print().size(), 1u);
  EXPECT_EQ(frame_.helpAtDialog, "Print Window");
  EXPECT_EQ(frame_.helpTopic, "");
  EXPECT_EQ(frame_.helpCleared, 1);
}

// Manage Worksheets' Print is enabled for exactly one selected worksheet and prints
// it; with two selected it is disabled.
TEST_F(DataWindowPrintTest, ManageWorksheetsPrintsTheOneSelectedWorksheet) {
  const HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  MakeColumn(3, {5});
  bool printOn = false, printOnForTwo = true;
  ManageWorksheetsPrint(second, [&](HWND dialog, const std::function<void(int, BOOL)>& select) {
    // The lines: the fixture's worksheet, the first Data window's, the second
    // (current) one's.
    select(1, TRUE);
    select(2, TRUE);
    printOnForTwo = IsWindowEnabled(GetDlgItem(dialog, 13067)) != FALSE;
    select(1, FALSE);
    printOn = IsWindowEnabled(GetDlgItem(dialog, 13067)) != FALSE;
  });
  EXPECT_FALSE(printOnForTwo);
  EXPECT_TRUE(printOn);
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "C3"));
  EXPECT_TRUE(PageHas(pages[0], "15"));
}

// Manage Worksheets prints a worksheet that is not the current one: its own
// columns, with the current worksheet's values left as they were.
TEST_F(DataWindowPrintTest, ManageWorksheetsPrintsAWorksheetThatIsNotCurrent) {
  StoredColumn(3, {5});  // the first Data window's worksheet
  const HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  StoredColumn(4, {6, 7});
  ManageWorksheetsPrint(second, [](HWND, const std::function<void(int, BOOL)>& select) {
    select(1, TRUE);  // the first Data window's line
  });
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "C3"));
  EXPECT_TRUE(PageHas(pages[0], "15"));  // row 1, value 5
  EXPECT_FALSE(PageContains(pages[0], "C4"));
  EXPECT_EQ(mCGetCurrentWorksheetHandle(), second);
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{6, 7}));
}

// A new Data window takes the print options and the clipboard's missing-value text
// of the preferences; the printed table then shows a missing value by that text.
TEST_F(DataWindowPrintTest, ANewWindowTakesThePrintPreferences) {
  const DataEditorSettings saved = mDataEditorSettings();
  DataEditorSettings& settings = mDataEditorSettings();
  settings.printRowLabels = 0;
  settings.printGridLines = 0;
  settings.colNameJustify = 3;
  std::snprintf(settings.clipMissing, sizeof settings.clipMissing, "%s", "NA");
  const HWND second = NewDataWindow();
  mDataEditorSettings() = saved;
  ASSERT_NE(second, nullptr);
  const DE& de = mCFindWorksheet(second)->editorState;
  EXPECT_EQ(de.bPrintRowLabels, MFALSE);
  EXPECT_EQ(de.bPrintGridLines, MFALSE);
  EXPECT_EQ(de.bPrintColLabels, MTRUE);
  EXPECT_EQ(de.bPrintColNames, MTRUE);
  EXPECT_EQ(de.i4PrintJustify, 3);
  EXPECT_STREQ(de.szClipMissing, "NA");
  MakeColumn(1, {7, kMissing});
  std::remove(kOutput);
  dialogtest::Steps driver({[&] {
    const HWND dialog = FindWindowA("#32770", kOptions);
    if (!dialog) return false;
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }});
  SendMessageA(second, WM_COMMAND, kPrintWindow, 0);
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "7"));   // no row numbers
  EXPECT_TRUE(PageHas(pages[0], "NA"));
}

}  // namespace
}  // namespace data_window_test
