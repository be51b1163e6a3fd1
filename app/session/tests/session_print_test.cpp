// The printer set-up's error rules with the print dialog answered by the test, the
// shared record's copies, and the printing cancel box.
#include <windows.h>
#include <cderr.h>

#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "qvxservice.h"
#include "session/SessionPrint.h"
#include "session/SessionShell.h"
#include "test_support.h"

namespace {

// Answers the print dialog from a list of (chosen, extended error); a failing
// answer first makes device handles as the system's dialog does.
class PrintAnswers : public SessionShellCalls {
 public:
  std::deque<std::pair<bool, DWORD>> answers;
  int calls = 0;
  bool printDialog(PRINTDLGA& record, DWORD& error) override {
    ++calls;
    // Handles are made only where the record has none, so a caller's own handles pass through
    // unchanged and any new ones are there for the set-up to dispose of.
    if (!record.hDevMode) record.hDevMode = GlobalAlloc(GMEM_MOVEABLE, 64);
    if (!record.hDevNames) record.hDevNames = GlobalAlloc(GMEM_MOVEABLE, 64);
    // With the list used up the answer is (false, 0), the same as a cancel, so a set-up that asks
    // more often than a case expects still ends and shows in the count.
    const auto [chosen, code] = answers.empty() ? std::make_pair(false, DWORD{0}) : answers.front();
    if (!answers.empty()) answers.pop_front();
    error = code;
    return chosen;
  }
};

class SessionPrintTest : public ::testing::Test {
 protected:
  PrintAnswers dialog;
  // Declared after the dialog, so it is destroyed first and the fake outlives its installation.
  ServiceOverride<SessionShellCalls> installed{mSessionShellCalls, mSetSessionShellCalls, dialog};
  qvxtest::PromptRecorder boxes;
};

TEST_F(SessionPrintTest, TheSetUpRunsAgainOrReportsByTheDialogsError) {
  // Each case lists the answers in the order the dialog gives them. For the missing printer,
  // PDERR_NODEVICES shows the message and asks again, then PDERR_NODEFAULTPRN ends the set-up
  // silently: two calls, one box, result 0.
  const struct {
    const char* name;
    std::vector<std::pair<bool, DWORD>> answers;
    INT4 result;
    int calls;
    const char* message;  // nullptr: none
  } cases[] = {
      {"another default printer: again, silently", {{false, PDERR_DEFAULTDIFFERENT}, {true, 0}}, 1, 2, nullptr},
      {"no driver", {{false, PDERR_LOADDRVFAILURE}}, 0, 1, "Printer driver not found, or not enough free memory."},
      {"the printer is gone: told, then again",
       {{false, PDERR_NODEVICES}, {false, PDERR_NODEFAULTPRN}},
       0,
       2,
       "The printer previously selected in QUORVEX is not available.\n  Attempting to switch to your default printer."},
      {"no default printer: nothing said", {{false, PDERR_NODEFAULTPRN}}, 0, 1, nullptr},
      {"cancelled", {{false, 0}}, 0, 1, nullptr},
      {"anything else", {{false, CDERR_INITIALIZATION}}, 0, 1, "There is a problem with your Windows printer setup."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake pops its answers, so each case gets its own copy. The call count and the boxes are
    // cleared too, since one fixture serves the whole table.
    dialog.answers.assign(c.answers.begin(), c.answers.end());
    dialog.calls = 0;
    boxes.clear();
    PRINTDLGA record{};
    record.lStructSize = sizeof record;
    EXPECT_EQ(mPrintSetupDialog(nullptr, record), c.result);
    EXPECT_EQ(dialog.calls, c.calls);
    if (c.message) {
      // This check must stop the test on failure, because last() is only meaningful once a box was
      // recorded.
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, c.message);
    } else {
      EXPECT_EQ(boxes.count(), 0u);
    }
    // A failed set-up leaves no handles that the call made.
    if (!c.result) {
      EXPECT_EQ(record.hDevMode, nullptr);
      EXPECT_EQ(record.hDevNames, nullptr);
    }
  }
}

TEST_F(SessionPrintTest, ACancelledSetUpKeepsTheHandlesTheRecordHad) {
  PRINTDLGA record{};
  record.lStructSize = sizeof record;
  // These handles belong to the test. The fake leaves them alone because they are not null, so the
  // comparisons below show that the set-up itself neither freed nor replaced them on a cancel.
  HGLOBAL mode = GlobalAlloc(GMEM_MOVEABLE, 64), names = GlobalAlloc(GMEM_MOVEABLE, 64);
  record.hDevMode = mode;
  record.hDevNames = names;
  dialog.answers = {{false, 0}};
  EXPECT_EQ(mPrintSetupDialog(nullptr, record), 0);
  EXPECT_EQ(record.hDevMode, mode);
  EXPECT_EQ(record.hDevNames, names);
  GlobalFree(mode);
  GlobalFree(names);
}

TEST_F(SessionPrintTest, TheSharedRecordIsCopiedWhole) {
  PRINTDLGA record{};
  mGEDGetpd(&record);
  // The record went in zeroed, so its size can only have come from the shared one.
  EXPECT_EQ(record.lStructSize, sizeof(PRINTDLGA));
  record.nCopies = 2;
  record.nToPage = 7;
  mGEDSetpd(&record);
  // A second zeroed record is read, so 2 copies and page 7 must have gone through the shared
  // record and not stayed behind in the first.
  PRINTDLGA again{};
  mGEDGetpd(&again);
  EXPECT_EQ(again.nCopies, 2);
  EXPECT_EQ(again.nToPage, 7);
  EXPECT_EQ(mSharedPrintDlg().nCopies, 2);
}

TEST_F(SessionPrintTest, TheCancelBoxStopsPrintingAndFreesItsOwner) {
  HWND owner = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  mStartAbort(owner, nullptr, "Now printing Session window.");
  HWND box = mPrintCancelBox();
  ASSERT_NE(box, nullptr);
  char text[64] = {};
  // The message is read from the box's first STATIC child, not from the box's caption.
  GetWindowTextA(FindWindowExA(box, nullptr, "STATIC", nullptr), text, sizeof text);
  EXPECT_STREQ(text, "Now printing Session window.");
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_EQ(mShouldPrintingContinue(), 1);
  // SendMessageA returns only after the box has handled the click, so the flag can be read on the
  // next line without running a message loop.
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(mShouldPrintingContinue(), 0);
  // Ending the job, even a cancelled one, has to remove the box and enable the owner again, or the
  // frame would stay unusable.
  mEndAbort();
  EXPECT_EQ(mPrintCancelBox(), nullptr);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(IsWindowEnabled(owner));
  mStartAbort(owner, nullptr, "again");  // a new job starts with printing allowed
  EXPECT_EQ(mShouldPrintingContinue(), 1);
  mEndAbort();
  DestroyWindow(owner);
}

}  // namespace
