// The Brushing Palette window under a real display, driven by messages through a
// loop that gives the palette its messages first (as the program's loops do): its
// size from character counts or the preferences, its layout, the fixed width, the
// strip drag, the close button, and what the list reports.
#include <windows.h>

#include <gtest/gtest.h>

#include "graph/elements/BrushPalette.h"
#include "qvxservice.h"

namespace brush_palette_test {

// The program's loop: the palette first, then translation and dispatch.
void BrushPalettePump() {
  MSG msg;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (mIsBrushPaletteDlgMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

// Preferences of a given size and place.
struct BrushPaletteFixedPrefs : BrushPalettePreferences {
  INT4 w = 0, h = 0, left = 40, top = 60;
  INT4 width() override { return w; }
  INT4 height() override { return h; }
  INT4 x() override { return left; }
  INT4 y() override { return top; }
};

// The fixed-pitch font's average width and height, measured here.
void BrushPaletteFont(INT4& width, INT4& height) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRICA m{};
  GetTextMetricsA(dc, &m);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  width = m.tmAveCharWidth;
  height = m.tmHeight;
}

RECT BrushPaletteRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class BrushPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mBrushDestroyPalette();
    mBrushSetPaletteListOverflow(MFALSE);
  }
  void TearDown() override {
    mBrushDestroyPalette();
    mBrushSetPaletteSelectionHandler(nullptr);
    mBrushSetPaletteListOverflow(MFALSE);
  }
  HWND Open(INT4 columns = 8, INT4 lines = 10) {
    HWND list = static_cast<HWND>(mBrushCreatePalette(nullptr, columns, lines));
    EXPECT_NE(list, nullptr);
    palette_ = static_cast<HWND>(mBrushPaletteWindow());
    ShowWindow(palette_, SW_SHOWNOACTIVATE);
    BrushPalettePump();
    return list;
  }
  BrushPaletteFixedPrefs prefs_;
  ServiceOverride<BrushPalettePreferences> guard_{mBrushPalettePreferences, mSetBrushPalettePreferences, prefs_};
  HWND palette_ = nullptr;
};

TEST_F(BrushPaletteTest, WithoutPreferencesTheSizeComesFromTheCharacterCounts) {
  const HWND list = Open(8, 10);
  INT4 charWidth = 0, charHeight = 0;
  BrushPaletteFont(charWidth, charHeight);
  const RECT r = BrushPaletteRect(palette_);
  EXPECT_EQ(r.right - r.left,
            2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL) + 8 * charWidth);
  EXPECT_EQ(r.bottom - r.top,
            2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 3 + 10 * charHeight + 2);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 60);
  char title[40] = {};
  GetWindowTextA(palette_, title, sizeof title);
  EXPECT_STREQ(title, "Brushing Palette");

  // Header one line high at (3, strip + 2), the list under it to the bottom, the
  // close button at the strip's left; both texts in the fixed-pitch font.
  const INT4 strip = GetSystemMetrics(SM_CYCAPTION) / 3;
  RECT client{};
  GetClientRect(palette_, &client);
  struct Place {
    int id;
    RECT want;
  } places[] = {
      {kBrushPaletteHeaderId, {3, strip + 2, client.right, strip + 2 + charHeight}},
      {kBrushPaletteListId, {0, strip + 2 + charHeight, client.right, client.bottom}},
      {kBrushPaletteCloseId, {0, 0, 12, strip}},
  };
  for (const Place& p : places) {
    RECT got{};
    HWND child = GetDlgItem(palette_, p.id);
    GetWindowRect(child, &got);
    MapWindowPoints(nullptr, palette_, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(got.left, p.want.left) << p.id;
    EXPECT_EQ(got.top, p.want.top) << p.id;
    EXPECT_EQ(got.right, p.want.right) << p.id;
    EXPECT_EQ(got.bottom, p.want.bottom) << p.id;
  }
  char header[20] = {};
  GetDlgItemTextA(palette_, kBrushPaletteHeaderId, header, sizeof header);
  EXPECT_STREQ(header, "    Row");
  EXPECT_EQ(SendMessageA(list, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(ANSI_FIXED_FONT)));
  const LONG style = GetWindowLongA(list, GWL_STYLE);
  for (LONG bit : {LBS_EXTENDEDSEL, LBS_SORT, LBS_NOTIFY, LBS_USETABSTOPS, LBS_DISABLENOSCROLL, LBS_NOINTEGRALHEIGHT})
    EXPECT_TRUE(style & bit) << std::hex << bit;

  // A second creation shows the one palette again.
  ShowWindow(palette_, SW_HIDE);
  EXPECT_EQ(mBrushCreatePalette(nullptr, 20, 3), list);
  EXPECT_TRUE(IsWindowVisible(palette_));
  EXPECT_EQ(BrushPaletteRect(palette_).right - BrushPaletteRect(palette_).left, r.right - r.left);
}

TEST_F(BrushPaletteTest, PreferredSizeWinsAndTheUserCanMakeItTallerButNotWider) {
  prefs_.w = 150;
  prefs_.h = 120;
  Open();
  RECT r = BrushPaletteRect(palette_);
  ASSERT_EQ(r.right - r.left, 150);
  ASSERT_EQ(r.bottom - r.top, 120);
  MINMAXINFO info{};
  info.ptMaxTrackSize = {2000, 2000};
  SendMessageA(palette_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 150);
  EXPECT_EQ(info.ptMaxTrackSize.x, 150);
  SetWindowPos(palette_, nullptr, 0, 0, 230, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  r = BrushPaletteRect(palette_);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 200);

  // Fitting the width to the header's characters widens it, place and height kept.
  INT4 charWidth = 0, charHeight = 0;
  BrushPaletteFont(charWidth, charHeight);
  mBrushFitPaletteWidth(30);
  const RECT fitted = BrushPaletteRect(palette_);
  EXPECT_EQ(fitted.right - fitted.left, 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER) +
                                            GetSystemMetrics(SM_CXVSCROLL) + 30 * charWidth + charWidth / 2);
  EXPECT_EQ(fitted.left, r.left);
  EXPECT_EQ(fitted.top, r.top);
  EXPECT_EQ(fitted.bottom - fitted.top, 200);
}

// Ends a drag: the mouse moves by the offset and the button comes up.
struct BrushPaletteDragEnd {
  static POINT& end() {
    static POINT point{};
    return point;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetCursorPos(end().x, end().y);
    HWND palette = static_cast<HWND>(mBrushPaletteWindow());
    POINT local = end();
    ScreenToClient(palette, &local);
    PostMessageA(palette, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    PostMessageA(palette, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
  }
};

TEST_F(BrushPaletteTest, APressOnTheStripDragsThePalette) {
  Open();
  const INT4 strip = GetSystemMetrics(SM_CYCAPTION) / 3;
  // Which presses the filter turns into caption presses.
  struct Case {
    const char* what;
    UINT message;
    int x, y;
    INT4 taken;
  } cases[] = {
      {"strip right of the close button", WM_LBUTTONDOWN, 30, 1, 1},
      {"first column right of the button", WM_LBUTTONDOWN, 12, 0, 1},
      {"one below the strip's height", WM_LBUTTONDOWN, 30, strip + 1, 1},
      {"two below it", WM_LBUTTONDOWN, 30, strip + 2, 0},
      {"left of column 12", WM_LBUTTONDOWN, 11, 1, 0},
      {"a move", WM_MOUSEMOVE, 30, 1, 0},
  };
  for (const Case& c : cases) {
    MSG in{palette_, c.message, MK_LBUTTON, MAKELPARAM(c.x, c.y), GetTickCount(), {}};
    EXPECT_EQ(mIsBrushPaletteFilterMessage(MSGF_DIALOGBOX, &in), c.taken) << c.what;
    // A taken press is posted to the palette as a press on its caption, in screen
    // coordinates (taken off the queue here: no button is down to end a move).
    MSG posted{};
    const bool found = PeekMessageA(&posted, palette_, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) != FALSE;
    EXPECT_EQ(found, c.taken == 1) << c.what;
    if (!found) continue;
    POINT screen{c.x, c.y};
    ClientToScreen(palette_, &screen);
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(HTCAPTION)) << c.what;
    EXPECT_EQ(posted.lParam, MAKELPARAM(screen.x, screen.y)) << c.what;
  }
  MSG onList{GetDlgItem(palette_, kBrushPaletteListId), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 1), 0, {}};
  EXPECT_EQ(mIsBrushPaletteFilterMessage(MSGF_DIALOGBOX, &onList), 0);

  const RECT before = BrushPaletteRect(palette_);
  POINT start{30, 1};
  ClientToScreen(palette_, &start);
  SetCursorPos(start.x, start.y);
  BrushPaletteDragEnd::end() = POINT{start.x + 35, start.y + 20};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &BrushPaletteDragEnd::Tick);
  PostMessageA(palette_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 1));
  BrushPalettePump();
  KillTimer(nullptr, timer);
  const RECT after = BrushPaletteRect(palette_);
  EXPECT_EQ(after.left, before.left + 35);
  EXPECT_EQ(after.top, before.top + 20);
}

// Counts the activations of one window asked for on this thread while it is set
// (a thread's own hook: an activation that another program hands over through the
// display, when its window goes or the pointer moves, comes later, in a pump).
class BrushPaletteActivations {
 public:
  explicit BrushPaletteActivations(HWND watched) {
    watched_() = watched;
    count_() = 0;
    hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
  }
  ~BrushPaletteActivations() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  int count() const { return count_(); }

 private:
  static HWND& watched_() {
    static HWND w = nullptr;
    return w;
  }
  static int& count_() {
    static int n = 0;
    return n;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && reinterpret_cast<HWND>(wParam) == watched_()) ++count_();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_ = nullptr;
};

TEST_F(BrushPaletteTest, TheCloseButtonHidesThePaletteAndShowingBringsItBack) {
  Open();
  HWND close = GetDlgItem(palette_, kBrushPaletteCloseId);
  PostMessageA(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
  PostMessageA(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 1));
  BrushPalettePump();
  EXPECT_FALSE(IsWindowVisible(palette_));
  {
    // Showing asks for no activation. (The active window itself is not read: on a
    // display shared with other programs the palette may be handed the activation
    // from outside at any time.)
    const BrushPaletteActivations activations(palette_);
    mShowBrushPalette();
    EXPECT_EQ(activations.count(), 0) << "shown without being activated";
  }
  EXPECT_TRUE(IsWindowVisible(palette_));
  mHideBrushPalette();
  EXPECT_FALSE(IsWindowVisible(palette_));

  mBrushDestroyPalette();
  EXPECT_FALSE(IsWindow(palette_));
  EXPECT_EQ(mBrushPaletteList(), nullptr);
  mShowBrushPalette();  // a new one, made on demand
  EXPECT_NE(mBrushPaletteWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(mBrushPaletteWindow())));
}

int g_brushPaletteSelections = 0;
void BrushPaletteCountSelection() { ++g_brushPaletteSelections; }

TEST_F(BrushPaletteTest, TheListTellsSelectionChangesAndRunningOutOfSpace) {
  HWND list = Open();
  mBrushSetPaletteHeader("    Row  Name");
  char header[20] = {};
  GetDlgItemTextA(palette_, kBrushPaletteHeaderId, header, sizeof header);
  EXPECT_STREQ(header, "    Row  Name");
  // Lines added out of order are kept in row order.
  for (const char* line : {"      7", "     12", "      3"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  char first[16] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, "      3");

  g_brushPaletteSelections = 0;
  mBrushSetPaletteSelectionHandler(&BrushPaletteCountSelection);
  const LRESULT itemHeight = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  const LPARAM second = MAKELPARAM(5, itemHeight + itemHeight / 2);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, second);
  PostMessageA(list, WM_LBUTTONUP, 0, second);
  BrushPalettePump();
  EXPECT_EQ(g_brushPaletteSelections, 1);
  EXPECT_GT(SendMessageA(list, LB_GETSEL, 1, 0), 0);
  // Clearing the selection tells the handler as well.
  mBrushClearPaletteSelection();
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
  EXPECT_EQ(g_brushPaletteSelections, 2);

  // The keys reach the list through the palette's dialog handling.
  SetForegroundWindow(palette_);
  SetFocus(list);
  MSG down{list, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
  EXPECT_EQ(mIsBrushPaletteDlgMessage(&down), 1);
  MSG elsewhere{nullptr, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
  EXPECT_EQ(mIsBrushPaletteDlgMessage(&elsewhere), 0);

  EXPECT_EQ(mBrushPaletteListOverflow(), MFALSE);
  SendMessageA(palette_, WM_COMMAND, MAKEWPARAM(kBrushPaletteListId, LBN_ERRSPACE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(mBrushPaletteListOverflow(), MTRUE);

  mBrushDisablePaletteList();
  EXPECT_FALSE(IsWindowEnabled(list));
  mBrushEnablePaletteList();
  EXPECT_TRUE(IsWindowEnabled(list));
}

}  // namespace brush_palette_test
