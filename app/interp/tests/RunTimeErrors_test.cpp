// The run-time error queue: entries shown newest first in message boxes with their
// description and action, Ctrl held down dropping them unseen, clearing and popping.
#include <gtest/gtest.h>

#include <string>

#include "interp/RunTimeErrors.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "test_support.h"

namespace {

class RunTimeErrorsTest : public qvxtest::FreshSessionTest {
 protected:
  static void Push(INT4 entry) { EXPECT_EQ(mPushRunTimeError(&entry), MTRUE); }
};

TEST_F(RunTimeErrorsTest, ShownNewestFirstWithDescriptionAndAction) {
  Push(3);
  Push(9);
  Push(0x00070019);  // code 25 in the low 16 bits
  EXPECT_EQ(mGetRunTimeErrorCount(), 3);

  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mShowRunTimeErrors(), MTRUE);
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.prompts()[0].text,
            "Run-Time Error:\nOut of disk space\n\nACTION:\nRemove any unnecessary files and retry");
  EXPECT_EQ(prompts.prompts()[1].text,
            "Run-Time Error:\nOut-of-Memory\n\nACTION:\nQuit other applications and retry");
  EXPECT_EQ(prompts.prompts()[2].text, "Run-Time Error:\nFile not found\n\nACTION:\nCreate the file first");
  for (const auto& prompt : prompts.prompts()) {
    EXPECT_EQ(prompt.caption, "QUORVEX");
    EXPECT_EQ(prompt.style & 0xF0u, 64u);  // the information icon
  }
  EXPECT_EQ(mGetRunTimeErrorCount(), 0);
  EXPECT_EQ(mShowRunTimeErrors(), MFALSE);
  EXPECT_EQ(prompts.count(), 3u);
}

TEST_F(RunTimeErrorsTest, TextsAtTheEndsOfTheTableAndBeyond) {
  Push(31);
  Push(16);
  Push(40);  // no texts
  qvxtest::PromptRecorder prompts;
  mShowRunTimeErrors();
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.prompts()[0].text, "Run-Time Error:\n\n\nACTION:\n");
  EXPECT_EQ(prompts.prompts()[1].text,
            "Run-Time Error:\nDDE Error encountered while trying to connect\n\nACTION:\n"
            "Start the DDE Server application and retry this operation\nSee also: DDE Documentation");
  EXPECT_EQ(prompts.prompts()[2].text,
            "Run-Time Error:\nInternal Program Error\n\nACTION:\nReport this error to QUORVEX Tech Support");
}

// Holding Ctrl drops the entries still to be shown; the queue is empty either way.
TEST_F(RunTimeErrorsTest, CtrlHeldDropsTheRest) {
  // Ctrl goes down after the first entry was shown.
  struct ControlAfterFirst : ControlKeyState {
    int asked = 0;
    MBOOL controlKeyDown() override { return ++asked > 1 ? MTRUE : MFALSE; }
  } keys;
  ServiceOverride installed(mControlKeyState, mSetControlKeyState, keys);
  Push(3);
  Push(5);
  Push(6);
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mShowRunTimeErrors(), MTRUE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("Access denied"), std::string::npos);
  EXPECT_EQ(mGetRunTimeErrorCount(), 0);
}

TEST_F(RunTimeErrorsTest, PopAndClear) {
  INT4 entry = 0;
  EXPECT_EQ(mPopRunTimeError(&entry), MFALSE);
  Push(0x12340002);
  Push(14);
  EXPECT_EQ(mPopRunTimeError(&entry), MTRUE);
  EXPECT_EQ(entry, 14);
  EXPECT_EQ(mGetRunTimeErrorCount(), 1);
  EXPECT_EQ(mPopRunTimeError(&entry), MTRUE);
  EXPECT_EQ(entry, 0x12340002);  // the whole entry comes back
  EXPECT_EQ(mPopRunTimeError(&entry), MFALSE);
  EXPECT_EQ(mPushRunTimeError(nullptr), MFALSE);

  Push(1);
  Push(2);
  mClearRunTimeErrors();
  EXPECT_EQ(mGetRunTimeErrorCount(), 0);
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mShowRunTimeErrors(), MFALSE);
  EXPECT_EQ(prompts.count(), 0u);
}

// Code 1 is queued for a missing argument and code 8 whenever memory runs out, by
// the DDE and file operations alike: their boxes say so, while their neighbours keep
// their own texts.
TEST_F(RunTimeErrorsTest, MissingArgumentAndOutOfMemoryCodesSayWhatHappened) {
  const struct {
    INT4 code;
    const char* text;
  } kCases[] = {
      {1, "Run-Time Error:\nInvalid parameter\n\nACTION:\nReport this error to QUORVEX Tech Support"},
      {2, "Run-Time Error:\nInvalid parameter\n\nACTION:\nReport this error to QUORVEX Tech Support"},
      {7, "Run-Time Error:\nInvalid file handle\n\nACTION:\nReport this error to QUORVEX Tech Support"},
      {8, "Run-Time Error:\nOut-of-Memory\n\nACTION:\nQuit other applications and retry"},
      {9, "Run-Time Error:\nOut-of-Memory\n\nACTION:\nQuit other applications and retry"},
      {10, "Run-Time Error:\nInvalid memory address\n\nACTION:\nReport this error to QUORVEX Tech Support"},
  };
  for (const auto& c : kCases) {
    Push(c.code);
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mShowRunTimeErrors(), MTRUE);
    ASSERT_EQ(prompts.count(), 1u) << c.code;
    EXPECT_EQ(prompts.last().text, c.text) << c.code;
  }
}

}  // namespace
