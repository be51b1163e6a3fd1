// The window classes' icons and the program's own cursors: each is found in the
// program's resources under its number, shows the picture its glyph source draws,
// and the classes carry their icons.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "compute/WindowSideState.h"
#include "graph/elements/GraphLibraryInit.h"
#include "shell/PlatformServices.h"
#include "shell/ShellFrame.h"
#include "shell/WindowRestart.h"
#include "shell/tests/frame_test_support.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

// The square images of a glyph source, in order, as rows of letters.
std::vector<std::vector<std::string>> SourceImages(const std::string& file) {
  std::ifstream in(std::string(QVX_RESOURCE_SOURCES) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<std::vector<std::string>> images;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("hotspot ", 0) == 0) continue;
    if (line.rfind("image ", 0) == 0) {
      images.emplace_back();
    } else if (!images.empty()) {
      images.back().push_back(line);
    }
  }
  return images;
}

// The colour a letter names, as 0xRRGGBB.
COLORREF Rgb(char letter) {
  constexpr std::string_view kLetters = "kreynpt.gREYBmcw";
  constexpr unsigned kColours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return kColours[kLetters.find(letter)];
}

// The pixels of a bitmap as 0xRRGGBB, top row first.
std::vector<unsigned> Pixels(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<unsigned> pixels(static_cast<size_t>(width * height));
  const HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS), height);
  ReleaseDC(nullptr, dc);
  for (unsigned& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// Compares a loaded icon or cursor with the image drawn in letters: a clear pixel
// ("-") is set in the mask, every other pixel is clear in it and shows its colour.
void ExpectPicture(HICON picture, const std::vector<std::string>& rows, const std::string& what) {
  ASSERT_TRUE(picture) << what;
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(picture, &info)) << what;
  const int side = static_cast<int>(rows.size());
  const std::vector<unsigned> mask = Pixels(info.hbmMask, side, info.hbmColor ? side : 2 * side);
  // A black-and-white cursor keeps its colour rows below the mask rows.
  const std::vector<unsigned> colour =
      info.hbmColor ? Pixels(info.hbmColor, side, side)
                    : std::vector<unsigned>(mask.begin() + side * side, mask.end());
  int wrong = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const char letter = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      const size_t at = static_cast<size_t>(y * side + x);
      const bool clear = letter == '-';
      const bool ok = (mask[at] != 0) == clear && (clear || colour[at] == Rgb(letter));
      if (!ok && ++wrong <= 3) ADD_FAILURE() << what << " pixel " << x << "," << y << " is not '" << letter << "'";
    }
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

const struct IconCase {
  int id;
  const char* source;
  const char* windowClass;
} kIcons[] = {
    {102, "icons/Data.glyphs", "Dedit"},       {103, "icons/Session.glyphs", "TerClass"},
    {104, "icons/Graph.glyphs", "GraphChild"}, {105, "icons/History.glyphs", "History"},
    {106, "icons/Info.glyphs", "Info"},        {107, "icons/Frame.glyphs", "QvxFrame"},
};

TEST(WindowIcons, EachIconShowsItsDrawingAtBothSizes) {
  const HINSTANCE self = GetModuleHandleA(nullptr);
  for (const IconCase& c : kIcons) {
    const auto images = SourceImages(c.source);
    ASSERT_EQ(images.size(), 2u) << c.source;
    for (const auto& rows : images) {
      const int side = static_cast<int>(rows.size());
      const auto icon = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(c.id), IMAGE_ICON, side, side, 0));
      ExpectPicture(icon, rows, std::to_string(c.id) + " at " + std::to_string(side));
      if (icon) DestroyIcon(icon);
    }
  }
}

TEST(WindowIcons, EveryStandingClassCarriesItsIcon) {
  frametest::FrameTest::TakeDownSharedFrame();  // its windows would hold the classes
  qvxtest::SessionStateGuard guard;
  const HINSTANCE self = GetModuleHandleA(nullptr);
  mUnregisterWindowClasses();
  UnregisterClassA("TerClass", self);
  mShell().instance = self;
  ASSERT_EQ(mRegisterWindowClasses(), 0);
  ASSERT_EQ(mRegisterGraphClasses(self, 104), 1);
  for (const IconCase& c : kIcons) {
    WNDCLASSA kind{};
    ASSERT_TRUE(GetClassInfoA(self, c.windowClass, &kind)) << c.windowClass;
    EXPECT_TRUE(kind.hIcon) << c.windowClass;
    EXPECT_EQ(kind.hIcon, LoadIconA(self, MAKEINTRESOURCEA(c.id))) << c.windowClass;
  }
  mUnregisterWindowClasses();
  UnregisterClassA("TerClass", self);
}

// Cursor 102 while the program yields, 301 over a data window's cells and 302 on a
// column border, with the hotspots the sources name.
TEST(ProgramCursors, EachCursorShowsItsDrawingWithItsHotspot) {
  const HINSTANCE self = GetModuleHandleA(nullptr);
  const struct {
    int id;
    const char* source;
    DWORD hotX, hotY;
  } cases[] = {{102, "cursors/Busy.glyphs", 0, 0},
               {301, "cursors/Cell.glyphs", 16, 16},
               {302, "cursors/ColumnWidth.glyphs", 16, 16}};
  for (const auto& c : cases) {
    const auto images = SourceImages(c.source);
    ASSERT_EQ(images.size(), 1u) << c.source;
    const auto cursor = static_cast<HCURSOR>(LoadImageA(self, MAKEINTRESOURCEA(c.id), IMAGE_CURSOR, 32, 32, 0));
    ExpectPicture(cursor, images[0], "cursor " + std::to_string(c.id));
    ICONINFO info{};
    if (cursor && GetIconInfo(cursor, &info)) {
      EXPECT_FALSE(info.fIcon) << c.id;
      EXPECT_EQ(info.xHotspot, c.hotX) << c.id;
      EXPECT_EQ(info.yHotspot, c.hotY) << c.id;
      DeleteObject(info.hbmMask);
      if (info.hbmColor) DeleteObject(info.hbmColor);
    }
    if (cursor) DestroyCursor(cursor);
  }
}

// The data window's two cursor kinds show the program's own cursors, not the
// system's arrow that stands in for a missing one.
TEST(ProgramCursors, TheDataWindowKindsShowTheProgramsCursors) {
  const HINSTANCE self = GetModuleHandleA(nullptr);
  const MHANDLE before = mGetCursorStack();
  const MHANDLE stack = mCursorInit(self);
  mSetCursorStack(stack);
  const struct {
    INT4 kind;
    int id;
  } cases[] = {{2, 301}, {3, 302}};
  for (const auto& c : cases) {
    mSetCursorKind(c.kind);
    EXPECT_EQ(GetCursor(), LoadCursorA(self, MAKEINTRESOURCEA(c.id))) << c.kind;
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_ARROW)) << c.kind;
  }
  mSetCursorStack(before);
  mCursorTerminate(stack);
}

}  // namespace
