// The About box as banner and from the menu, the system information box chosen by
// Alt, the memory table, centring on the screen, and the question before an action
// discards unsaved worksheet changes, driven by messages from a timer that sees each
// box open.
#include "shell/AboutBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compute/SessionInteraction.h"
#include "files/ui/WorksheetTitleText.h"
#include "shell/ShellWindowServices.h"
#include "shell/tests/box_opens_test_support.h"
#include "shell/tests/program_prompts_test_support.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

using boxtest::WhenBoxOpens;

// Checks modal boxes from the inside. A call that shows one does not return until the box closes,
// so a test first sets up a WhenBoxOpens callback, which copies texts into local variables and
// usually posts the message that closes the box; the expectations follow after the call. Text and
// Caption do the copying, and AltHeld changes the key state that selects the box. The memory
// table, the centring and the recorded prompt are tested without such a callback.
std::string Text(HWND box, int id) {
  char text[8192] = {0};
  GetDlgItemTextA(box, id, text, sizeof text);
  return text;
}

std::string Caption(HWND box) {
  char text[256] = {0};
  GetWindowTextA(box, text, sizeof text);
  return text;
}

// Holds the Alt key down in this thread's key state while it lives.
class AltHeld {
 public:
  AltHeld() {
    GetKeyboardState(was_);
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit of a key's byte means that it is down. The other keys keep the state just read.
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
  }
  // Putting the whole saved table back in the destructor releases Alt even when a fatal assertion
  // leaves the test early.
  ~AltHeld() { SetKeyboardState(was_); }

 private:
  BYTE was_[256];
};

ULONGLONG Elapsed(ULONGLONG since) { return GetTickCount64() - since; }

class AboutBoxTest : public ::testing::Test {
 protected:
  // A dialog with a control of an unregistered class cannot be created, so this comes before any
  // box. It runs before each test, so registration has to tolerate being repeated.
  void SetUp() override { mRegisterPictureControl(GetModuleHandleA(nullptr)); }
};

TEST_F(AboutBoxTest, TheBannerClosesItselfAfterItsTime) {
  std::string caption, productLine, memoryCaption;
  // This callback only reads and posts nothing, so the banner has to close by its own timing.
  WhenBoxOpens look([&](HWND box) {
    caption = Caption(box);
    productLine = Text(box, kAboutProductLine);
    memoryCaption = Text(box, kAboutCaption);
  });
  // Should the banner stay, a key press after 8 s ends the test instead of a hang.
  const UINT_PTR fallback = SetTimer(nullptr, 0, 8000, [](HWND, UINT, UINT_PTR, DWORD) {
    // #32770 is the system's window class for dialog boxes. The box's own message loop dispatches
    // this timer while mShowAboutBox is still waiting.
    if (const HWND box = FindWindowA("#32770", "About Quorvex")) PostMessageA(box, WM_KEYDOWN, VK_SPACE, 0);
  });
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(mShowAboutBox(nullptr, MTRUE), 1);
  const ULONGLONG took = Elapsed(start);
  // A timer left running could post its key press to an About box opened by a later test.
  KillTimer(nullptr, fallback);
  EXPECT_GE(took, 3450u);
  // The limit lies below the fallback's 8000 ms, so a banner closed only by the fallback fails
  // here.
  EXPECT_LT(took, 6000u);
  EXPECT_EQ(caption, "About Quorvex");
  // Without Alt the box shows its own texts.
  EXPECT_EQ(productLine, "Quorvex Release 12");
  EXPECT_EQ(memoryCaption, "");
}

TEST_F(AboutBoxTest, AClickOrKeyClosesTheBannerAtOnce) {
  const struct {
    const char* name;
    UINT message;
    bool toPicture;
  } cases[] = {
      {"key", WM_KEYDOWN, false},       {"character", WM_CHAR, false},
      {"system key", WM_SYSKEYDOWN, false}, {"left button", WM_LBUTTONDOWN, false},
      {"right button", WM_RBUTTONDOWN, false}, {"key on the picture", WM_KEYDOWN, true},
      {"click on the picture", WM_LBUTTONDOWN, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhenBoxOpens press([&](HWND box) {
      // Posting lets the callback return before the box handles the message. 'A' serves as key
      // code or character in the keyboard cases; the picture cases check that input reaching the
      // child window closes the box too.
      PostMessageA(c.toPicture ? GetDlgItem(box, kAboutPicture) : box, c.message, 'A', 0);
    });
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(mShowAboutBox(nullptr, MTRUE), 1);
    // Below the 3450 ms that the banner stays open at least by itself, so only the message can
    // have closed it in time.
    EXPECT_LT(Elapsed(start), 3000u);
  }
}

TEST_F(AboutBoxTest, AltChoosesTheSystemInformationFromTheMenuAndTheMemoryTableAtStartUp) {
  AltHeld alt;
  // 18 is VK_MENU, the Alt key. The test stops here if the key state was not seen, because the
  // choice of both boxes below depends on it.
  ASSERT_EQ(mGetAboutHotKey(), 18);

  // From the menu: the system information box; a notification of its picture's
  // identifier is ignored, the plain command closes it.
  std::string caption, info;
  bool openAfterNotification = false;
  WhenBoxOpens fromMenu([&](HWND box) {
    caption = Caption(box);
    info = Text(box, kAboutText);
    // Sent rather than posted, so the box has finished handling the notification when the next
    // line looks at it. The high word EN_CHANGE is what sets it apart from the plain command
    // posted afterwards.
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(kAboutPicture, EN_CHANGE), 0);
    // Ending a dialog hides it at once but destroys it later, so IsWindow alone could still be
    // true for a box that has been closed.
    openAfterNotification = IsWindow(box) && IsWindowVisible(box);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(kAboutPicture, 0), 0);
  });
  EXPECT_EQ(mShowAboutBox(nullptr, MFALSE), 1);
  EXPECT_EQ(caption, "System Information");
  EXPECT_TRUE(openAfterNotification);
  // rfind with position 0 can match only at the start, which makes this a test for a prefix.
  EXPECT_EQ(info.rfind("Quorvex program file: \t ", 0), 0u) << info;
  // Only the presence of these lines is checked, not their order or the values after them.
  for (const char* line : {"\r\nOperating system: \t ", "\r\nCurrent Directory: \t ", "\r\nRam total: \t\t ",
                           "\r\nNumber of processors: \t ", "\r\nTop level windows list:\r\n"}) {
    EXPECT_NE(info.find(line), std::string::npos) << line;
  }

  // At start-up: the About box with the memory table.
  std::string table, memoryCaption, productLine;
  WhenBoxOpens atStart([&](HWND box) {
    caption = Caption(box);
    table = Text(box, kAboutText);
    memoryCaption = Text(box, kAboutCaption);
    productLine = Text(box, kAboutProductLine);
    PostMessageA(box, WM_KEYDOWN, VK_SPACE, 0);
  });
  EXPECT_EQ(mShowAboutBox(nullptr, MTRUE), 1);
  EXPECT_EQ(caption, "About Quorvex");
  EXPECT_EQ(memoryCaption, "Memory Usage ( K-bytes ):");
  EXPECT_EQ(table.rfind("                  Total:       Avail:        Used:\n", 0), 0u) << table;
  // The two blanks after the release number, missing from the line shown without Alt, show that
  // more text follows.
  EXPECT_EQ(productLine.rfind("Quorvex Release 12  ", 0), 0u) << productLine;
  EXPECT_NE(productLine.find("  StackUse: "), std::string::npos) << productLine;
}

TEST(AboutMemoryTable, FiguresInThousandsOfBytes) {
  // 8 GB physical with 3 GB free; a page file whose free figure exceeds its total
  // counts as nothing free; 123456789012 bytes are 123456789 thousands, wider than
  // the field.
  EXPECT_EQ(mMemoryUsageTable({8000000000ull, 3000000999ull, 2000000000ull, 2500000000ull}),
            "                  Total:       Avail:        Used:\n"
            "Physical Ram     8000000      3000000      5000000\n"
            "Page File        2000000            0      2000000\n");
  // Figures are cut to thousands before the subtraction: 999 bytes free become 0, so 123456789 are
  // used, where subtracting bytes first would give 123456788. The long figures widen the row
  // instead of losing digits.
  EXPECT_EQ(mMemoryUsageTable({123456789012ull, 999ull, 5000ull, 4000ull}),
            "                  Total:       Avail:        Used:\n"
            "Physical Ram    123456789            0     123456789\n"
            "Page File              5            4            1\n");
}

TEST(CenterDialogOnScreen, MiddleOfTheScreenButNotAboveOrLeftOfOneOne) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // On a screen of 1920 by 1080 the box of 201 by 101 goes to 960 - 100 = 860 and 540 - 50 = 490,
  // just like the one of 200 by 100, because halves are cut. A width of 2220 would give 960 - 1110
  // = -150, so x becomes 1. The last case limits x alone.
  const struct {
    int width, height, x, y;
  } cases[] = {
      {200, 100, screenWidth / 2 - 100, screenHeight / 2 - 50},
      {201, 101, screenWidth / 2 - 100, screenHeight / 2 - 50},
      {screenWidth + 300, screenHeight + 200, 1, 1},
      {screenWidth + 300, 100, 1, screenHeight / 2 - 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const HWND box = CreateWindowExA(0, "STATIC", "", WS_POPUP, 40, 30, c.width, c.height, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(box, nullptr);
    RECT before;
    GetWindowRect(box, &before);
    mCenterDialogOnScreen(box);
    RECT after;
    GetWindowRect(box, &after);
    EXPECT_EQ(after.left, c.x);
    EXPECT_EQ(after.top, c.y);
    // Compared with the size measured before the call, not with the table, so this checks only
    // that centring leaves the size alone.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    DestroyWindow(box);
  }
}

class DiscardChangesTest : public wstest::WorksheetTest {
 protected:
  void SetUp() override {
    // The override replaces the base fixture's SetUp, so it has to be called explicitly, ahead of
    // the steps added here.
    wstest::WorksheetTest::SetUp();
    mRegisterPictureControl(GetModuleHandleA(nullptr));
    Open();
  }
};

TEST_F(DiscardChangesTest, TheTitleLosesItsExtensionAndShowsItsAmpersands) {
  // Only the last extension goes, so R&D.2024.QXW keeps .2024, and a dot in a folder name does not
  // count as the start of one. Ampersands are doubled because a static text control takes a single
  // one as the mark of an underlined letter.
  const struct {
    const char* title;
    const char* forText;
  } cases[] = {
      {"Sales & Costs.QXW", "Sales && Costs"},
      {"R&D.2024.QXW", "R&&D.2024"},
      {"Worksheet 1", "Worksheet 1"},
      {"C:\\my.data\\plain", "C:\\my.data\\plain"},
  };
  for (const auto& c : cases) {
    mSetCurrentWorksheetTitle(c.title);
    EXPECT_EQ(mGetWorksheetTitleForText(), c.forText) << c.title;
  }
}

TEST_F(DiscardChangesTest, TheBoxShowsTheAmpersandAndAnswersProceedOrCancel) {
  mSetCurrentWorksheetTitle("Sales & Costs.QXW");
  // Reading a control's text returns it as stored, so the ampersand is still doubled here although
  // the box draws one.
  const std::string expected =
      "Changes made to 'Sales && Costs' have not been saved. 'Retrieve' will discard the changes. Do you want to "
      "proceed with Retrieve?";
  // Windows turns Escape in a dialog into the command IDCANCEL, while the close box arrives as
  // WM_CLOSE; both have to count as a refusal.
  const struct {
    const char* name;
    UINT message;
    WPARAM command;
    INT4 result;
  } cases[] = {
      {"Proceed", WM_COMMAND, kDiscardProceed, 1},
      {"Cancel", WM_COMMAND, kDiscardCancel, 0},
      {"Escape", WM_COMMAND, IDCANCEL, 0},
      {"close box", WM_CLOSE, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text, shown;
    WhenBoxOpens answer([&](HWND box) {
      text = Text(box, kDiscardText);
      PostMessageA(box, c.message, c.command, 0);
    });
    EXPECT_EQ(mShowProceedDialog("Retrieve"), c.result);
    EXPECT_EQ(text, expected);
  }
}

TEST_F(DiscardChangesTest, AnsweredPromptsAnswerTheQuestionOfTheStatisticalSide) {
  mSetCurrentWorksheetTitle("Sales & Costs.QXW");
  qvxtest::ProgramPromptRecorder boxes;
  // The two trailing blanks matter: the length passed with the text, not a terminator, decides how
  // much of it belongs to the action.
  char action[] = "Retrieve  ";
  // The answer has to be queued before the call, since the recorder replies in place of a user.
  boxes.Answer(IDCANCEL);
  EXPECT_EQ(mFConfirmProceed(FSTRING{action, 10}, 10), 0);
  ASSERT_EQ(boxes.count(), 1u);
  // The text as the box shows it: one ampersand.
  EXPECT_EQ(boxes.last().text,
            "Changes made to 'Sales & Costs' have not been saved. 'Retrieve  ' will discard the changes. Do you "
            "want to proceed with Retrieve  ?");
  // Length 8 leaves out the blanks, so the action is just Retrieve.
  EXPECT_EQ(mFConfirmProceed(FSTRING{action, 8}, 8), 1);  // no answer left: OK
  EXPECT_EQ(boxes.count(), 2u);
}

}  // namespace
