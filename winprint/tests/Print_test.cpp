// Printing a DIB: the failures without a printer, and every path of the print
// through recording doubles of the printer driver's calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrintLibrary.h"
#include "resource.h"

namespace print_test {

using namespace qvxprnt;

bool Unlocked(HGLOBAL dib) { return (GlobalFlags(dib) & GMEM_LOCKCOUNT) == 0; }
bool DialogGone() { return PrintDialog() == nullptr && FindWindowA(nullptr, "Print Bitmap") == nullptr; }
bool Deleted(HDC dc) { return GetObjectType(dc) == 0; }

TEST(PrintDIB, WithoutAPrinter) {
  HGLOBAL dib = mCreateDIB(20, 10, 24);
  ASSERT_NE(dib, nullptr);
  // No DIB: 20; no device context: 6, the DIB unlocked.
  EXPECT_EQ(mPrintDIB(nullptr, nullptr, 1, 0, 0, "t"), kPrintInvalidHandle);
  EXPECT_EQ(mPrintDIB(dib, nullptr, 1, 0, 0, "t"), kPrintNoDeviceContext);
  EXPECT_TRUE(Unlocked(dib));
  // A memory device context cannot start a document (checked first), so the print
  // gives 11 with the dialog gone, the device context deleted and the DIB unlocked.
  HDC probe = CreateCompatibleDC(nullptr);
  DOCINFOA doc{sizeof(DOCINFOA), "probe", nullptr, nullptr, 0};
  EXPECT_LE(StartDocA(probe, &doc), 0);
  DeleteDC(probe);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(mPrintDIB(dib, memory, 1, 0, 0, "a title"), kPrintStartDocFailed);
  EXPECT_TRUE(DialogGone());
  EXPECT_TRUE(Deleted(memory));
  EXPECT_TRUE(Unlocked(dib));
  GlobalFree(dib);
}

// What the doubles saw.
struct Record {
  bool nextBand = false, bandInfo = false;  // what QUERYESCSUPPORT answers
  std::vector<RECT> bands;                  // handed out by NEXTBAND, then an empty one
  std::vector<BOOL> graphics;               // BANDINFO's graphics flag for each band
  size_t nextBandCalls = 0;
  int newFrameResult = 1, stretchResult = 1;
  bool cancelAtFirstBand = false;
  std::string docName, title;
  bool ended = false, aborted = false, newFrame = false;
  struct Stretch {
    RECT target;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    std::string progress;
  };
  std::vector<Stretch> stretches;
};
Record gRecord;

std::string DialogText(int control) {
  char text[200] = {};
  if (PrintDialog() != nullptr) GetDlgItemTextA(PrintDialog(), control, text, sizeof text);
  return text;
}

int Escape(HDC dc, int escape, int, const char* in, void* out) {
  switch (escape) {
    case QUERYESCSUPPORT: {
      const int asked = *reinterpret_cast<const int*>(in);
      return (asked == NEXTBAND && gRecord.nextBand) || (asked == BANDINFO && gRecord.bandInfo) ? 1 : 0;
    }
    case NEXTBAND: {
      RECT* band = static_cast<RECT*>(out);
      const size_t n = gRecord.nextBandCalls++;
      if (gRecord.cancelAtFirstBand) {
        PostMessageA(PrintDialog(), WM_COMMAND, IDCANCEL, 0);
        const BOOL goOn = PrintAbortProc(dc, 0);
        return goOn ? 1 : -1;  // a driver whose job was cancelled
      }
      *band = n < gRecord.bands.size() ? gRecord.bands[n] : RECT{0, 0, 0, 0};
      return 1;
    }
    case BANDINFO: {
      auto* info = static_cast<BOOL*>(out);  // graphics, text, rectangle
      info[0] = gRecord.graphics[gRecord.nextBandCalls - 1];
      return 1;
    }
    case NEWFRAME:
      gRecord.newFrame = true;
      return gRecord.newFrameResult;
    default:
      return 0;
  }
}
int StartDoc(HDC, const DOCINFOA* doc) {
  gRecord.docName = doc->lpszDocName;
  gRecord.title = DialogText(IDC_PRINT_TITLE);
  return 1;
}
int EndDoc(HDC) {
  gRecord.ended = true;
  return 1;
}
int AbortDoc(HDC) {
  gRecord.aborted = true;
  return 1;
}
int Stretch(HDC, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void*, const BITMAPINFO*,
            UINT, DWORD) {
  gRecord.stretches.push_back({{x, y, x + width, y + height}, sx, sy, sw, sh, DialogText(IDC_PRINT_PROGRESS)});
  return gRecord.stretchResult;
}

class Doubles : public ::testing::Test {
 protected:
  void SetUp() override {
    gRecord = Record{};
    Printer() = {Escape, StartDoc, EndDoc, AbortDoc, Stretch};
    dib_ = mCreateDIB(200, 100, 24);
  }
  void TearDown() override {
    ResetPrinterCalls();
    EXPECT_TRUE(DialogGone());
    EXPECT_TRUE(Unlocked(dib_));
    GlobalFree(dib_);
  }
  // Prints on a memory device context (deleted by the print), mode 3 with x and y
  // given past 16 bits: 65538 and 65539 are taken as 2 and 3, so the destination is
  // {0, 0, 400, 300} on any device.
  UINT2 Print(const char* title = "graph") {
    HDC dc = CreateCompatibleDC(nullptr);
    const UINT2 code = mPrintDIB(dib_, dc, 3, 65538, 65539, title);
    EXPECT_TRUE(Deleted(dc));
    return code;
  }
  HGLOBAL dib_ = nullptr;
};

TEST_F(Doubles, BandsWithBandInformation) {
  gRecord.nextBand = gRecord.bandInfo = true;
  // Two bands, the second text only, then a third with graphics; then the empty one.
  gRecord.bands = {{0, 0, 400, 150}, {0, 150, 400, 300}, {0, 150, 400, 300}};
  gRecord.graphics = {TRUE, FALSE, TRUE};
  EXPECT_EQ(Print("a title longer than thirty-one characters"), kPrintOk);
  EXPECT_EQ(gRecord.docName, "a title longer than thirty-one ");
  EXPECT_EQ(gRecord.title, "Printing 'a title longer than thirty-one '");
  ASSERT_EQ(gRecord.stretches.size(), 2u);
  // Band 1: rows 0-50 of the picture (from the bottom 50-100); band 3 the rest.
  EXPECT_EQ(gRecord.stretches[0].target.bottom, 150);
  EXPECT_EQ(gRecord.stretches[0].sourceY, 50);
  EXPECT_EQ(gRecord.stretches[0].sourceHeight, 50);
  EXPECT_EQ(gRecord.stretches[0].sourceWidth, 200);
  EXPECT_EQ(gRecord.stretches[0].progress, "Printing Band Number 1");
  EXPECT_EQ(gRecord.stretches[1].sourceY, 0);
  EXPECT_EQ(gRecord.stretches[1].progress, "Printing Band Number 3");
  EXPECT_TRUE(gRecord.ended);
  EXPECT_FALSE(gRecord.newFrame);
}

TEST_F(Doubles, StripsWithoutBandInformation) {
  gRecord.nextBand = true;
  EXPECT_EQ(Print(), kPrintOk);
  EXPECT_EQ(gRecord.title, "Printing 'graph'");
  // 300 rows: ten strips of 30, each after its percent.
  ASSERT_EQ(gRecord.stretches.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(gRecord.stretches[i].target.top, static_cast<LONG>(30 * i));
    EXPECT_EQ(gRecord.stretches[i].progress, "Printed " + std::to_string(10 * (i + 1)) + " percent of graph");
  }
  EXPECT_EQ(gRecord.nextBandCalls, 0u);
  EXPECT_TRUE(gRecord.ended);
}

TEST_F(Doubles, WholePageThenNewFrame) {
  EXPECT_EQ(Print(), kPrintOk);
  ASSERT_EQ(gRecord.stretches.size(), 1u);
  EXPECT_EQ(gRecord.stretches[0].target.right, 400);
  EXPECT_EQ(gRecord.stretches[0].target.bottom, 300);
  EXPECT_EQ(gRecord.stretches[0].progress, "Sending bitmap to printer...");
  EXPECT_TRUE(gRecord.newFrame);
  EXPECT_TRUE(gRecord.ended);
  // The end-of-page escape failing: 15, the document not ended.
  gRecord = Record{};
  gRecord.newFrameResult = -1;
  EXPECT_EQ(Print(), kPrintNewFrameFailed);
  EXPECT_FALSE(gRecord.ended);
}

TEST_F(Doubles, FailedStretchAndCancel) {
  gRecord.stretchResult = 0;
  EXPECT_EQ(Print(), kPrintBandFailed);
  EXPECT_TRUE(gRecord.ended);
  // Cancel pressed while the first band is asked for: the print ends without ending
  // the document; the job is dropped.
  gRecord = Record{};
  gRecord.nextBand = gRecord.bandInfo = true;
  gRecord.cancelAtFirstBand = true;
  EXPECT_EQ(Print(), kPrintOk);
  EXPECT_TRUE(PrintAborted());
  EXPECT_TRUE(gRecord.stretches.empty());
  EXPECT_FALSE(gRecord.ended);
  EXPECT_TRUE(gRecord.aborted);
}

}  // namespace print_test
