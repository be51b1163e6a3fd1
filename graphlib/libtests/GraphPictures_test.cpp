// Graphs as pictures: the window's own pixels, the extent of a picture, the
// metafile, the enhanced metafile and the bitmap, each compared with the drawing
// library's software render of the same tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "GraphRender.h"
#include "GraphTestHost.h"
#include "editor/EditorGrid.h"

namespace graph_pictures_test {

using namespace graphtest;

class GraphPictures : public GraphHost {};

TEST_F(GraphPictures, TheWindowShowsTheTreeAndRepaintsWhenResized) {
  HWND graph = Graph(0.75);
  HWND container = Container(graph);
  SIZE size = ClientSize(container);
  ASSERT_EQ(size.cx, 400);
  ASSERT_EQ(size.cy, 300);
  const Pixels shown = ScreenPixels(container);
  EXPECT_EQ(shown.Differing(BufferRender(Driver(graph).c_str(), 400, 300)), 0);
  EXPECT_EQ(shown.At(130, 170), 0xFF0000u) << "inside the red square";

  // Larger: the container follows the graph window's client area at the
  // graph's aspect and shows the tree drawn again at its new size.
  SetWindowPos(graph, nullptr, 0, 0, 640 + 2 * GetSystemMetrics(SM_CXFRAME),
               600 + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), SWP_NOZORDER | SWP_NOMOVE);
  mDLUpdateDisplay();
  Pump();
  size = ClientSize(container);
  ASSERT_EQ(size.cx, 640);
  ASSERT_EQ(size.cy, 480);
  EXPECT_EQ(ScreenPixels(container).Differing(BufferRender(Driver(graph).c_str(), 640, 480)), 0);
}

TEST_F(GraphPictures, ThePictureExtentIsTheFourBySixInchBoxFittedToTheAspect) {
  struct Case {
    double aspect;
    INT4 width, height;
  } cases[] = {
      {1.5, 10160, 15240},  // the box itself
      {1.6, 9525, 15240},   // 15240 / 1.6
      {0.75, 10160, 7620},  // 10160 * 0.75
      {2.0, 7620, 15240},
  };
  for (const Case& c : cases) {
    HWND graph = Graph(c.aspect);
    INT4 width = 0, height = 0;
    ASSERT_EQ(mGraphGetExtent(graph, &width, &height), 1);
    EXPECT_EQ(width, c.width) << c.aspect;
    EXPECT_EQ(height, c.height) << c.aspect;
  }
  INT4 width = -1, height = -1;
  EXPECT_EQ(mGraphGetExtent(frame_, &width, &height), 0) << "not a graph window";
}

TEST_F(GraphPictures, TheBitmapIsRenderedOffScreenEvenWhenTheWindowIsCovered) {
  HWND graph = Graph(0.75);
  // A black window over the graph: a copy of the screen would take its pixels.
  RECT on{};
  GetWindowRect(Container(graph), &on);
  HWND cover = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, on.left, on.top,
                               on.right - on.left, on.bottom - on.top, nullptr, nullptr, nullptr, nullptr);
  Pump();
  auto bitmap = static_cast<HBITMAP>(mGraphWriteToBitmap(graph));
  DestroyWindow(cover);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 400);
  EXPECT_EQ(info.bmHeight, 300);
  Canvas canvas(400, 300);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(canvas.dc, 0, 0, 400, 300, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  EXPECT_EQ(canvas.Read().Differing(BufferRender(Driver(graph).c_str(), 400, 300)), 0);
  EXPECT_EQ(mGraphWriteToBitmap(frame_), nullptr);
}

TEST_F(GraphPictures, TheMetafilePlaysBackAtItsExtentAsTheTreeIsRendered) {
  HWND graph = Graph(0.75);
  HGLOBAL block = static_cast<HGLOBAL>(mGraphWriteToMetafile(graph));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(GlobalSize(block), sizeof(METAFILEPICT));
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(block));
  EXPECT_EQ(pict->mm, MM_ANISOTROPIC);
  EXPECT_EQ(pict->xExt, 10160);
  EXPECT_EQ(pict->yExt, 7620);
  // Played as a picture header says, onto the container's size.
  const Pixels played = PlayedPicture(*pict, 400, 300);
  DeleteMetaFile(pict->hMF);
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(played.Differing(BufferRender(Driver(graph).c_str(), 400, 300)), 0);
}

TEST_F(GraphPictures, TheEnhancedMetafileIsFramedByTheContainerInHundredthsOfAMillimetre) {
  HWND graph = Graph(0.75);
  auto emf = static_cast<HENHMETAFILE>(mGraphWriteToEnhancedMetafile(graph));
  ASSERT_NE(emf, nullptr);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(emf, sizeof header, &header);
  HDC screen = GetDC(graph);
  const LONG across = GetDeviceCaps(screen, HORZSIZE) * 100 / GetDeviceCaps(screen, HORZRES);
  const LONG down = GetDeviceCaps(screen, VERTSIZE) * 100 / GetDeviceCaps(screen, VERTRES);
  ReleaseDC(graph, screen);
  EXPECT_EQ(header.rclFrame.left, 0);
  EXPECT_EQ(header.rclFrame.top, 0);
  // GDI records the frame it was given, give or take the inclusive edge.
  EXPECT_NEAR(header.rclFrame.right, 400 * across, across);
  EXPECT_NEAR(header.rclFrame.bottom, 300 * down, down);
  Canvas canvas(400, 300);
  RECT all{0, 0, 400, 300};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, emf, &all));
  DeleteEnhMetaFile(emf);
  // The frame's factors are whole hundredths of a millimetre, so playing it into
  // the container's rectangle stretches it a little: shapes agree inside, their
  // edges may move by a pixel (the outlines are a few per cent of the image).
  const Pixels played = canvas.Read(), soft = BufferRender(Driver(graph).c_str(), 400, 300);
  EXPECT_LT(played.Differing(soft), 400 * 300 * 5 / 100);
  EXPECT_EQ(played.At(130, 170), 0xFF0000u);
  EXPECT_EQ(played.At(330, 60), 0x00FF00u);
  EXPECT_EQ(soft.At(330, 60), 0x00FF00u);
}

TEST_F(GraphPictures, ABitmapOnlyGraphIsNotOfferedAsMetafiles) {
  HWND graph = Graph(1);
  mGraphMakeCurrent(graph);
  struct Case {
    const char* useBitmap;
    INT4 bitmap, metafile, enhanced, text;
  } cases[] = {{nullptr, 1, 1, 1, 0}, {"UseBitmap =         1", 1, 0, 0, 0}, {"UseBitmap =         0", 1, 1, 1, 0}};
  for (const Case& c : cases) {
    if (c.useBitmap) {
      mDLOpenSegment("?Current");
      mDLSetUserOptions(c.useBitmap);
      mDLCloseSegment();
    }
    EXPECT_EQ(mGraphQueryRenderAs(CF_BITMAP), c.bitmap);
    EXPECT_EQ(mGraphQueryRenderAs(CF_METAFILEPICT), c.metafile) << (c.useBitmap ? c.useBitmap : "none");
    EXPECT_EQ(mGraphQueryRenderAs(CF_ENHMETAFILE), c.enhanced);
    EXPECT_EQ(mGraphQueryRenderAs(CF_TEXT), c.text);
  }
}

// How many pixels of the picture have the colour.
int CountOf(const Pixels& p, uint32_t rgb) { return static_cast<int>(std::count(p.rgb.begin(), p.rgb.end(), rgb)); }

Pixels PlayedEnhanced(HENHMETAFILE metafile, int width, int height) {
  Canvas canvas(width, height);
  RECT all{0, 0, width, height};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, metafile, &all));
  return canvas.Read();
}

TEST_F(GraphPictures, APrinterMetafileCarriesThePrintBlackPreferences) {
  HWND graph = Graph(0.75);
  constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
  struct Case {
    const char* what;
    PrintBlack black;
    bool red, green, blue;  // which colours of the graph are left
  } cases[] = {
      {"in colour", {}, true, true, true},
      {"fills black on white", {.fillsOnWhite = true}, false, false, true},
      {"lines black", {.lines = true}, true, true, false},
      {"text and markers black (the graph has neither)", {.text = true, .markers = true}, true, true, true},
  };
  for (const Case& c : cases) {
    HENHMETAFILE metafile = mGraphRenderPrinterMetafile(graph, c.black);
    ASSERT_NE(metafile, nullptr) << c.what;
    // The grid is out of the graph until the printing puts it back.
    EXPECT_EQ(mDLShowExistenceOf("?Include Library/quorvex/grid", "self"), 1) << c.what;
    mGEStashGrid(0);
    EXPECT_EQ(mDLShowExistenceOf((Driver(graph) + "/grid").c_str(), "self"), 1) << c.what;
    const Pixels played = PlayedEnhanced(metafile, 400, 300);
    DeleteEnhMetaFile(metafile);
    EXPECT_EQ(CountOf(played, kRed) > 0, c.red) << c.what;
    EXPECT_EQ(CountOf(played, kGreen) > 0, c.green) << c.what;
    EXPECT_EQ(CountOf(played, kBlue) > 0, c.blue) << c.what;
  }
  // The printer driver segment is gone and the window still shows the graph in colour.
  EXPECT_EQ(mDLShowExistenceOf("?driver/msw/printer", "self"), 0);
  EXPECT_EQ(ScreenPixels(Container(graph)).Differing(BufferRender(Driver(graph).c_str(), 400, 300)), 0);
  EXPECT_EQ(mGraphRenderPrinterMetafile(frame_, {}), nullptr);
}

}  // namespace graph_pictures_test
