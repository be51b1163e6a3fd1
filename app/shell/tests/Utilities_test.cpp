// The program's small utilities: window placement, the transparent bitmap, boxes
// from string texts, the clipboard carry-over, the output-limit suspension, text
// handles, the distinct values of a column, cell formatting, the character-set
// conversions and scrolling.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/SessionSwitches.h"
#include "shell/PlatformServices.h"
#include "shell/ShellFrame.h"
#include "shell/StatisticalBridges.h"
#include "shell/WindowUtilities.h"
#include "test_support.h"

namespace {

TEST(WindowUtilities, ACentredWindowStaysOnTheScreen) {
  const SIZE screen{1024, 768};
  const RECT frame{100, 50, 900, 650};  // centre (500, 350)
  const struct {
    SIZE window;
    INT4 offset;
    POINT at;
  } cases[] = {
      {{200, 100}, 0, {400, 300}},
      {{200, 100}, 40, {400, 340}},    // moved down by the offset
      {{1200, 100}, 0, {-176, 300}},   // too wide: moved left to end at the edge
      {{200, 900}, 0, {400, -132}},    // too high: moved up to end at the edge
      {{200, 100}, -400, {400, 0}},    // above the screen: 0
      {{200, 100}, 500, {400, 668}},   // below it: ends at the bottom
  };
  for (const auto& c : cases) {
    const POINT at = mCenteredPosition(screen, c.window, frame, c.offset);
    EXPECT_EQ(at.x, c.at.x) << c.window.cx << "x" << c.window.cy << " " << c.offset;
    EXPECT_EQ(at.y, c.at.y) << c.window.cx << "x" << c.window.cy << " " << c.offset;
  }
}

TEST(WindowUtilities, TheTransparentColourLeavesTheBackgroundVisible) {
  const HDC screen = GetDC(nullptr);
  const HDC target = CreateCompatibleDC(screen);
  const HBITMAP targetBits = CreateCompatibleBitmap(screen, 4, 1);
  const HDC painter = CreateCompatibleDC(screen);
  const HBITMAP picture = CreateCompatibleBitmap(screen, 2, 1);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ oldTarget = SelectObject(target, targetBits);
  for (int x = 0; x < 4; ++x) SetPixel(target, x, 0, RGB(0, 0, 255));
  const HGDIOBJ oldPicture = SelectObject(painter, picture);
  SetPixel(painter, 0, 0, RGB(255, 0, 0));
  SetPixel(painter, 1, 0, RGB(0, 255, 0));
  SelectObject(painter, oldPicture);
  DeleteDC(painter);

  mDrawTransparentBitmap(target, picture, 1, 0, RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(target, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(target, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(target, 2, 0), RGB(0, 0, 255));  // the green pixel let the blue through
  EXPECT_EQ(GetPixel(target, 3, 0), RGB(0, 0, 255));

  // The picture itself is unchanged.
  const HDC check = CreateCompatibleDC(target);
  const HGDIOBJ oldCheck = SelectObject(check, picture);
  EXPECT_EQ(GetPixel(check, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(check, 1, 0), RGB(0, 255, 0));
  SelectObject(check, oldCheck);
  DeleteDC(check);
  SelectObject(target, oldTarget);
  DeleteObject(targetBits);
  DeleteObject(picture);
  DeleteDC(target);
}

TEST(WindowUtilities, AMissingStringShowsNoBox) {
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mMessageBoxFromId(64999, GetModuleHandleA(nullptr), "QUORVEX", MB_OK), 0);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST(WindowUtilities, MinimizeAllAndRestoreIconsTakeTheMdiChildrenOnly) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const HWND frame = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                     instance, nullptr);
  CLIENTCREATESTRUCT clientInfo{};
  const HWND client = CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, frame, nullptr,
                                      instance, &clientInfo);
  ASSERT_NE(client, nullptr);
  MDICREATESTRUCTA child{};
  child.szClass = "MDICLIENT";  // any registered class serves as a child here
  child.szTitle = "child";
  child.hOwner = instance;
  child.x = child.y = child.cx = child.cy = CW_USEDEFAULT;
  const HWND mdiChild =
      reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child)));
  ASSERT_NE(mdiChild, nullptr);
  const HWND grandchild = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, mdiChild, nullptr,
                                          instance, nullptr);
  const HWND previousClient = mShell().client;
  mShell().client = client;
  EnumChildWindows(frame, &mMinimizeChildProc, 0);
  EXPECT_TRUE(IsIconic(mdiChild));
  EXPECT_FALSE(IsIconic(grandchild));
  EXPECT_FALSE(IsIconic(client));
  EnumChildWindows(frame, &mRestoreChildProc, 0);
  EXPECT_FALSE(IsIconic(mdiChild));
  mShell().client = previousClient;
  DestroyWindow(frame);
}

// The clipboard's formats in order and the text of the ones that are text.
std::vector<UINT> Formats() {
  std::vector<UINT> formats;
  if (!OpenClipboard(nullptr)) return formats;
  for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) formats.push_back(f);
  CloseClipboard();
  return formats;
}

void Put(UINT format, const char* text) {
  const size_t size = std::strlen(text) + 1;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  SetClipboardData(format, block);
}

std::string Read(UINT format) {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(format)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST(ClipboardCarryOver, OnlyTheProgramsFormatsAndPlainTextAreCarriedOver) {
  const UINT link = RegisterClipboardFormatA("QvxTestLink");
  const UINT other = RegisterClipboardFormatA("QvxTestOther");
  const UINT own[] = {link};

  // Only plain text: the clipboard is not touched.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  Put(CF_TEXT, "plain");
  CloseClipboard();
  const DWORD before = GetClipboardSequenceNumber();
  mCarryOverClipboardFormats(own);
  EXPECT_EQ(GetClipboardSequenceNumber(), before);
  EXPECT_EQ(Read(CF_TEXT), "plain");

  // With the program's format: it and the text are put back, any other format goes.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  Put(CF_TEXT, "text");
  Put(link, "C1 C2");
  Put(other, "foreign");
  CloseClipboard();
  mCarryOverClipboardFormats(own);
  EXPECT_EQ(Read(CF_TEXT), "text");
  EXPECT_EQ(Read(link), "C1 C2");
  const std::vector<UINT> formats = Formats();
  EXPECT_EQ(std::count(formats.begin(), formats.end(), other), 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

TEST(OutputLimits, SuspendingTwiceKeepsTheFirstSavedLimits) {
  SessionSwitches& state = mSessionSwitches();
  const SessionSwitches saved = state;
  state.groupMaximum = 1000;
  state.groupWarning = 100;
  qvxtest::PromptRecorder prompts;
  mSuspendOutputLimits(true);
  EXPECT_EQ(state.groupMaximum, 2147483647);
  EXPECT_EQ(state.groupWarning, 2147483647);
  EXPECT_EQ(prompts.count(), 0u);
  mSuspendOutputLimits(true);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("! bWasSuppressed"), std::string::npos);
  mSuspendOutputLimits(false);
  EXPECT_EQ(state.groupMaximum, 1000);
  EXPECT_EQ(state.groupWarning, 100);
  mSuspendOutputLimits(false);  // not suspended: nothing changes
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_NE(prompts.last().text.find("bWasSuppressed"), std::string::npos);
  EXPECT_EQ(state.groupMaximum, 1000);
  state = saved;
}

TEST(TextHandles, ABlankPaddedTextIsCarriedWithoutItsTrailingBlanks) {
  MHANDLE handle = nullptr;
  mFAllocTextHandle(&handle, 10);
  ASSERT_NE(handle, nullptr);
  std::string text = "SELECT A  " "    ";
  EXPECT_EQ(mFSetTextHandle(&handle, FSTRING{text.data(), 14}, 14), 8);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(handle)), "SELECT A");
  GlobalUnlock(handle);
  // A text longer than the block is cut to it.
  std::string longer = "SELECT A FROM B";
  EXPECT_EQ(mFSetTextHandle(&handle, FSTRING{longer.data(), 15}, 15), 10);
  mFreeTextHandle(&handle);
  EXPECT_EQ(handle, nullptr);

  qvxtest::PromptRecorder prompts;
  mFreeTextHandle(&handle);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("hFormat != NULL"), std::string::npos);
  mFAllocTextHandle(nullptr, 4);
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_NE(prompts.last().text.find("fiStrHandle != 0"), std::string::npos);
}

class DistinctValues : public worktest::WorkAreaTest {};

TEST_F(DistinctValues, TheLevelsOfAColumnGiveEachRowItsGroup) {
  MakeColumn(1, {3, 1, 3, 2});
  std::vector<INT4> groups(4, 0);
  INT4 levels = 0, second = 0;
  mFindDistinctValues(1, 0, nullptr, 0, 10, 1, groups.data(), &levels, &second);
  EXPECT_EQ(levels, 3);
  EXPECT_EQ(groups, (std::vector<INT4>{20, 0, 20, 10}));

  const INT4 rows[] = {1, 2};  // only the first two rows
  std::vector<INT4> some(4, 0);
  mFindDistinctValues(1, 1, rows, 2, 1, 1, some.data(), &levels, &second);
  EXPECT_EQ(levels, 2);
}

// A cell written for a window: the value formatted like its column, the column's
// field aligned in the buffer and the trailing blanks cut.
TEST_F(DistinctValues, ACellIsFormattedLikeItsColumn) {
  MakeColumn(2, {1.5, 22.25, 3});  // two decimals, a field of five characters
  INT4 format[7] = {};
  mFChooseColumnFormat(2, format);
  EXPECT_EQ(format[2], 2);
  char buffer[12];
  const struct {
    INT4 item, align;
    const char* text;
  } cases[] = {
      {2, -1, "22.25"},
      {1, -1, " 1.50"},           // numbers stand right in the column's field
      {3, 1, "       3.00"},      // the field at the right of 11 characters
      {0, -1, "    *"},           // item 0 is the missing value
  };
  for (const auto& c : cases) {
    mFormatCellValue(2, c.item, format[3], c.align, format, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.item << " " << c.align;
  }
  buffer[0] = 'x';
  mFormatCellValue(2, 1, format[3], -1, format, buffer, 1);  // room for the end only
  EXPECT_STREQ(buffer, "");
}

// The character-set conversions still convert, after a warning that they should
// not be used.
TEST(PlatformConversions, AWarningThenTheConversion) {
  qvxtest::PromptRecorder prompts;
  char out[16] = {};
  mCharToOem("Plot A1", out);
  EXPECT_STREQ(out, "Plot A1");
  mOemToChar("C12", out);
  EXPECT_STREQ(out, "C12");
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_NE(prompts.last().text.find("FALSE"), std::string::npos);
}

// Scrolling a window's pixels leaves exactly the uncovered strip to be painted.
TEST(WindowUtilities, ScrollingInvalidatesOnlyTheUncoveredStrip) {
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  ValidateRect(window, nullptr);
  RECT update{};
  ASSERT_FALSE(GetUpdateRect(window, &update, FALSE));
  mScrollWindowArea(window, 0, 30, nullptr, nullptr);  // down: the top 30 rows are new
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, 200);
  EXPECT_EQ(update.bottom, 30);
  ValidateRect(window, nullptr);
  mScrollWindowArea(window, -50, 0, nullptr, nullptr);  // left: the right 50 columns
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 150);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, 200);
  EXPECT_EQ(update.bottom, 100);
  DestroyWindow(window);
}

}  // namespace
