// Graph printing: the page layouts of direct and metafile printing, and graphs
// printed on the test prefix's PostScript printer.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GraphPreferences.h"
#include "GraphPrint.h"
#include "GraphTestHost.h"
#include "resources/tests/test_printer.h"

namespace {
using graphtest::GraphHost;

// US Letter at 300 dots per inch with the test printer's imageable area (18, 36,
// 594, 756 points): paper 2550 × 3300, printable 2400 × 3000 from (75, 150).
PrintPage Letter() {
  PrintPage p;
  p.horzRes = 2400;
  p.vertRes = 3000;
  p.physWidth = 2550;
  p.physHeight = 3300;
  p.offsetX = 75;
  p.offsetY = 150;
  p.logPixelsX = p.logPixelsY = 300;
  return p;
}

TEST(GraphPrintLayout, ALandscapeGraphIsCentredDownAPortraitPageWithHalfInchSideMargins) {
  // Margins of 12.7 mm = 150 pixels from the paper's edges: the area runs from x
  // 150 - 75 = 75 to 2550 - 150 - 75 = 2325 (2250 wide) and from y 0 to 3000. At
  // aspect 0.75 the graph is 2250 × 1688 (1687.5 rounded), 656 from the top.
  const PrintSubscreen s = mGraphPrintSubscreen(Letter(), 0.75F);
  EXPECT_NEAR(s.left, 75.0 * 2 / 2400 - 1, 1e-5);
  EXPECT_NEAR(s.right, s.left + 2250.0 * 2 / 2400, 1e-5);
  EXPECT_NEAR(s.top, 1 - 656.0 * 2 / 3000, 1e-5);
  EXPECT_NEAR(s.bottom, s.top - 1688.0 * 2 / 3000, 1e-5);
  // Left and right margins are equal on the paper: 75 + 75 and 2550 - (75 + 2325).
  EXPECT_NEAR((s.left + 1) / 2 * 2400 + 75, 2550 - ((s.right + 1) / 2 * 2400 + 75), 0.5);
}

TEST(GraphPrintLayout, ATallGraphFillsTheHeightAndAnUnknownPageTheWhole) {
  // Aspect 2: 3000 high, 1500 wide, centred across the 2250 of the area.
  const PrintSubscreen s = mGraphPrintSubscreen(Letter(), 2.0F);
  EXPECT_NEAR(s.top, 1, 1e-5);
  EXPECT_NEAR(s.bottom, -1, 1e-5);
  EXPECT_NEAR(s.left, (75.0 + 375) * 2 / 2400 - 1, 1e-5);
  EXPECT_NEAR(s.right - s.left, 1500.0 * 2 / 2400, 1e-5);
  PrintPage unknown = Letter();
  unknown.physWidth = 0;
  const PrintSubscreen whole = mGraphPrintSubscreen(unknown, 0.75F);
  EXPECT_EQ(whole.left, -1);
  EXPECT_EQ(whole.right, 1);
  EXPECT_EQ(whole.bottom, -1);
  EXPECT_EQ(whole.top, 1);
}

TEST(GraphPrintLayout, AMetafileKeepsTheGraphsOwnAspect) {
  // The printable width 2550 - 150 = 2400 at the aspect, centred in 3300 - 300 = 3000.
  struct Case {
    float aspect;
    RECT rect;
  } cases[] = {
      {0.75F, {0, 600, 2400, 2400}},    // 1800 high: (3000 - 1800) / 2 = 600 down
      {0.684F, {0, 679, 2400, 2320}},   // 1641 high (1641.6 cut): 679 down
      {2.0F, {450, 0, 1950, 3000}},     // too tall at full width: 1500 wide, centred
  };
  for (const Case& c : cases) {
    const RECT r = mGraphPrintMetafileRect(Letter(), c.aspect);
    EXPECT_EQ(r.left, c.rect.left) << c.aspect;
    EXPECT_EQ(r.top, c.rect.top) << c.aspect;
    EXPECT_EQ(r.right, c.rect.right) << c.aspect;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.aspect;
  }
}

// The print dialog answered with the test printer and a number of copies.
struct PrinterAnswers : graphtest::ScriptedPrompts {
  INT4 dialogs = 0;
  WORD copies = 1;
  bool cancelPrint = false;
  bool printDialog(tagPDA& record) override {
    ++dialogs;
    if (cancelPrint) return false;
    record.hDC = CreateDCA(nullptr, testprinter::kPrinter, nullptr, nullptr);
    record.nCopies = copies;
    return record.hDC != nullptr;
  }
};

// Whether a printed page shows something: the driver sends the drawing as an
// image, whose data rows are all alike for a blank page.
bool ShowsSomething(const std::string& page) {
  const size_t image = page.find("\nimage\n");
  if (image == std::string::npos) return false;
  std::istringstream rows(page.substr(image + 7));
  std::string first, row;
  std::getline(rows, first);
  while (std::getline(rows, row))
    if (!row.empty() && row[0] != '%' && row != first && row.find("grestore") == std::string::npos &&
        row.find("showpage") == std::string::npos && row.find("pgsave") == std::string::npos && row.size() > 20)
      return true;
  return false;
}

// The pages of the last print job.
std::vector<std::string> PrintedPages() {
  std::ifstream in(testprinter::kOutput, std::ios::binary);
  std::vector<std::string> pages;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("%%Page:", 0) == 0) {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back() += line + "\n";
    }
  }
  return pages;
}

class GraphPrinting : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    ASSERT_TRUE(testprinter::InstallTestPrinter());
    DeleteFileA(testprinter::kOutput);
    mSetGraphPrompts(&answers_);
    mGraphLibraryState().fileDialogWarmUp = false;
  }
  void TearDown() override {
    mSetGraphPrompts(nullptr);
    mGraphPreferenceState().live.PrintUsingMetafiles = 0;
    GraphHost::TearDown();
  }
  PrinterAnswers answers_;
};

TEST_F(GraphPrinting, EachCopyIsAPageWithTheGraphOnIt) {
  HWND graph = Graph(0.75);
  answers_.copies = 2;
  ASSERT_TRUE(mGraphPrint({graph}, true));
  EXPECT_EQ(answers_.dialogs, 1);
  const std::vector<std::string> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 2U);
  for (const std::string& page : pages) EXPECT_TRUE(ShowsSomething(page)) << page.substr(0, 400);
  EXPECT_TRUE(IsWindowEnabled(graph));
  EXPECT_TRUE(IsWindowEnabled(frame_));
  // The printer driver is gone again; the window still draws.
  EXPECT_EQ(mDLShowExistenceOf("?driver/msw/printer", "self"), 0);
}

// What the band loop meets on the test printer: one band, the whole page, then
// an empty one (Wine's PostScript driver gives them, so the page printed above
// was drawn band by band), or, on a printer without the escape, none at all
// (the page is then drawn in one pass).
TEST_F(GraphPrinting, TheTestPrintersBandsCoverThePageOnceOrAreNotOffered) {
  HDC dc = CreateDCA(nullptr, testprinter::kPrinter, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "bands";
  ASSERT_GT(StartDocA(dc, &doc), 0);
  StartPage(dc);
  RECT band{};
  const int first = Escape(dc, NEXTBAND, 0, nullptr, &band);
  if (first > 0) {
    EXPECT_FALSE(IsRectEmpty(&band));
    EXPECT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
    EXPECT_TRUE(IsRectEmpty(&band)) << "the page's one band, then none";
  }
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
}

TEST_F(GraphPrinting, ThreeGraphsAskForThePrinterOnce) {
  std::vector<MHWND> graphs = {Graph(0.75), Graph(0.5), Graph(1.0)};
  ASSERT_TRUE(mGraphPrint(graphs, true));
  EXPECT_EQ(answers_.dialogs, 1);
  // The port file holds the last document: one page.
  EXPECT_EQ(PrintedPages().size(), 1U);
}

TEST_F(GraphPrinting, ACancelledDialogPrintsNothing) {
  HWND graph = Graph(0.75);
  answers_.cancelPrint = true;
  EXPECT_FALSE(mGraphPrint({graph, Graph(0.5)}, true));
  EXPECT_EQ(answers_.dialogs, 1);
  EXPECT_EQ(GetFileAttributesA(testprinter::kOutput), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(IsWindowEnabled(graph));
}

TEST_F(GraphPrinting, MetafilePrintingPrintsAPageToo) {
  mGraphPreferenceState().live.PrintUsingMetafiles = 1;
  HWND graph = Graph(0.75);
  ASSERT_TRUE(mGraphPrint({graph}, true));
  const std::vector<std::string> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_TRUE(ShowsSomething(pages[0]));
}

}  // namespace
