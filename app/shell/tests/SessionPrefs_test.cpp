// The Session Window page: the defaults of a fresh file, the record the Session
// window is created with, the fonts kept only with save fonts on, and the dialog:
// its overflow choice, the range of the number of lines and the section written at
// its OK.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "frame_test_support.h"
#include "worksheet/tests/session_state_test_support.h"
#include "session/SessionOverflow.h"
#include "session/SessionSwitches.h"
#include "session/editor/TerStateRecord.h"
#include "session/tests/session_test_support.h"
#include "shell/PreferenceDriver.h"
#include "shell/SessionPrefs.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"

namespace {

class SessionPrefsTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    // A frame ended by an earlier test leaves its request to quit the message loop,
    // which the page's dialog would take as its own end.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    folder_ = folder;
  }
  void TearDown() override {
    if (store_) mPREF_Terminate(store_);
    std::remove(file_.c_str());
  }

  // Writes the file's text and loads the page from it, through the program's store.
  void Load(const std::string& text) {
    if (store_) mPREF_Terminate(store_);
    std::remove(file_.c_str());
    file_ = folder_ + "qvx_session_prefs_test" + std::to_string(++files_) + ".ini";
    std::ofstream(file_, std::ios::binary) << text;
    store_ = mPREF_Initialize(GetModuleHandleA(nullptr), file_.c_str());
    ASSERT_NE(store_, nullptr);
    mSetProgramPreferences(store_);
    EXPECT_EQ(mSessionPrefDriverProc(0, store_, nullptr), 0);
  }

  std::string Profile(const char* key) {
    mPREF_SetItemValue(store_, 0, 0, nullptr);  // the file's cache to the disk
    char text[256] = {};
    GetPrivateProfileStringA("Session", key, "(absent)", text, sizeof text, file_.c_str());
    return text;
  }

  std::string folder_, file_;
  MHANDLE store_ = nullptr;
  int files_ = 0;
};

TEST_F(SessionPrefsTest, AFreshFileGivesTheDefaults) {
  SessionPrefsRecord record;
  EXPECT_EQ(mGetSessionPrefsRecord(record), 0);  // never loaded: nothing to hand over
  Load("");
  ASSERT_EQ(mGetSessionPrefsRecord(record), 1);
  EXPECT_EQ(record.overflowAction, 4);  // prompt for a file name
  EXPECT_EQ(record.appendOnOverflow, 1);
  EXPECT_EQ(record.commandLanguage, 0);
  EXPECT_EQ(record.numberOfLines, 15000);
  EXPECT_EQ(record.ctrlEnterSubmits, 0);        // Enter submits in the Session window
  EXPECT_EQ(record.editorCtrlEnterSubmits, 1);  // Control+Enter in the command line editor
  EXPECT_EQ(record.outputReadOnly, 0);
  EXPECT_EQ(record.saveFonts, 1);
  EXPECT_EQ(record.promptColour, GetSysColor(COLOR_WINDOWTEXT));
  const struct {
    const char* face;
    INT4 size, style;
  } fonts[] = {{"Courier New", 10, 0}, {"Arial", 12, 2}, {"Times New Roman", 10, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(record.fonts[i].face.data(), fonts[i].face) << i;
    EXPECT_EQ(record.fonts[i].pointSize, fonts[i].size) << i;
    EXPECT_EQ(record.fonts[i].style, fonts[i].style) << i;
  }
}

TEST_F(SessionPrefsTest, StoredValuesAreReadAndWithoutSaveFontsNoFontKeyIsWritten) {
  Load("[Session]\r\nNumberOfLines=2000\r\nShowCommands=True\r\nSave Fonts=False\r\n"
       "Typeface Title=Courier New\r\nPointsize Title=14\r\n");
  const SessionPrefsRecord& p = mSessionPrefsApplied();
  EXPECT_EQ(p.numberOfLines, 2000);
  EXPECT_EQ(p.commandLanguage, 1);
  EXPECT_EQ(p.saveFonts, 0);
  EXPECT_STREQ(p.fonts[1].face.data(), "Courier New");
  EXPECT_EQ(p.fonts[1].pointSize, 14);
  // A new file without the font keys: the save writes none of them.
  const SessionPrefsRecord loaded = p;
  Load("");
  mSessionPrefsApplied() = loaded;
  mSessionPrefDriverProc(1, store_, nullptr);
  EXPECT_EQ(Profile("NumberOfLines"), "2000");
  EXPECT_EQ(Profile("ShowCommands"), "True");
  EXPECT_EQ(Profile("Save Fonts"), "False");
  EXPECT_EQ(Profile("ReadOnly"), "False");
  for (const char* key : {"Typeface IO", "Pointsize IO", "Style IO", "Typeface Title", "Pointsize Title", "Style Title",
                          "Typeface Comment", "Pointsize Comment", "Style Comment"})
    EXPECT_EQ(Profile(key), "(absent)") << key;
  // With save fonts on they are written.
  mSessionPrefsApplied().saveFonts = 1;
  mSessionPrefDriverProc(1, store_, nullptr);
  EXPECT_EQ(Profile("Typeface Title"), "Courier New");
  EXPECT_EQ(Profile("Pointsize Title"), "14");
  EXPECT_EQ(Profile("Style Title"), "2");
}

TEST_F(SessionPrefsTest, AnOverflowActionOfThreeShowsDiscardAndOkStoresOneAtOnce) {
  Load("[Session]\r\nDoWhatOnOverflow=3\r\n");
  bool discardShown = false;
  sessiontest::WindowWatch watch("Session Window Preferences");
  watch.onOpen = [&](HWND dialog) {
    discardShown = IsDlgButtonChecked(dialog, 12049) == BST_CHECKED &&
                   IsDlgButtonChecked(dialog, 12047) == BST_UNCHECKED &&
                   IsDlgButtonChecked(dialog, 12048) == BST_UNCHECKED;
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(mRunSessionPrefsDialog(nullptr), 1);
  EXPECT_TRUE(discardShown);
  EXPECT_TRUE(mSessionPrefsChanged());
  EXPECT_EQ(mSessionPrefsEdited().overflowAction, 1);
  // The section is written before any save of the preference list...
  EXPECT_EQ(Profile("DoWhatOnOverflow"), "1");
  EXPECT_EQ(Profile("NumberOfLines"), "15000");
  // ...and a Cancel of the list afterwards puts the memory back, not the file.
  mSessionPrefDriverProc(3, store_, nullptr);
  EXPECT_EQ(mSessionPrefsEdited().overflowAction, 3);
  EXPECT_FALSE(mSessionPrefsChanged());
  EXPECT_EQ(Profile("DoWhatOnOverflow"), "1");
}

TEST_F(SessionPrefsTest, TheNumberOfLinesMustLieFrom1000To15000) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"999", false}, {"15001", false}, {"1000", true}, {"15000", true}};
  for (const auto& c : cases) {
    Load("");
    qvxtest::PromptRecorder boxes;
    bool keptOpen = false;
    sessiontest::WindowWatch watch("Session Window Preferences");
    watch.onOpen = [&](HWND dialog) {
      SetDlgItemTextA(dialog, 12057, c.typed);
      CheckRadioButton(dialog, 12052, 12053, 12053);
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      keptOpen = IsWindow(dialog) && boxes.count() == 1;
      if (keptOpen) SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    const INT4 result = mRunSessionPrefsDialog(nullptr);
    EXPECT_EQ(result, c.accepted ? 1 : 0) << c.typed;
    EXPECT_EQ(keptOpen, !c.accepted) << c.typed;
    // The other choices are taken either way; the file only when accepted.
    EXPECT_EQ(mSessionPrefsEdited().commandLanguage, 1) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(boxes.count(), 0u) << c.typed;
      EXPECT_EQ(mSessionPrefsEdited().numberOfLines, std::stoi(c.typed)) << c.typed;
      EXPECT_EQ(Profile("NumberOfLines"), c.typed);
    } else {
      ASSERT_EQ(boxes.count(), 1u) << c.typed;
      EXPECT_EQ(boxes.last().text, " Number of Lines must be between 1000 and 15000. ");
      EXPECT_EQ(boxes.last().caption, "QUORVEX");
      EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONEXCLAMATION));
      EXPECT_EQ(mSessionPrefsEdited().numberOfLines, 15000) << c.typed;
      EXPECT_EQ(Profile("NumberOfLines"), "(absent)") << c.typed;
    }
  }
}

// ------------------------------------------------ on the program's Session window

// The window takes the page's record at its creation: each test makes a frame of its own.
class SessionPrefsWindowTest : public frametest::FrameTest {
 protected:
  SessionPrefsWindowTest() : FrameTest(kOwnFrame) {}
  void SetUp() override {
    // The record the Session window is created with.
    SessionPrefsRecord& p = mSessionPrefsApplied();
    p.numberOfLines = 5000;
    p.ctrlEnterSubmits = 1;
    p.editorCtrlEnterSubmits = 0;
    p.outputReadOnly = 1;
    p.overflowAction = 2;
    p.appendOnOverflow = 0;
    p.promptColour = RGB(0, 0, 255);
    lstrcpynA(p.fonts[0].face.data(), "Courier New", 32);
    lstrcpynA(p.fonts[1].face.data(), "Arial", 32);
    lstrcpynA(p.fonts[2].face.data(), "Times New Roman", 32);
    p.fonts[1].pointSize = 12;
    p.fonts[1].style = 2;
    mSessionPrefsEdited() = p;
    FrameTest::SetUp();
  }
  void TearDown() override {
    FrameTest::TearDown();
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
};

TEST_F(SessionPrefsWindowTest, TheWindowTakesThePageAtCreationAndAtCommit) {
  EXPECT_EQ(mSessionEnterExecutes(2), 0);        // Control+Enter submits
  EXPECT_EQ(mCommandEditorEnterSubmits(2), 1);   // Enter submits in the editor
  EXPECT_EQ(mSessionOutputReadOnly(2), 1);
  EXPECT_EQ(mSessionOverflowOptions(), 2);       // save to the file, overwriting it
  ASSERT_TRUE(mSessionSelectEditor());
  EXPECT_EQ(mTerSessionOption(2), RGB(0, 0, 255));
  // A commit hands the edited copy over: append adds 32 to the overflow word.
  SessionPrefsRecord& edited = mSessionPrefsEdited();
  edited.appendOnOverflow = 1;
  edited.outputReadOnly = 0;
  edited.promptColour = RGB(255, 0, 0);
  edited.fonts[2].pointSize = 14;
  mSetSessionPrefsChanged(true);
  mSessionPrefDriverProc(2, nullptr, nullptr);
  EXPECT_FALSE(mSessionPrefsChanged());
  EXPECT_EQ(mSessionOverflowOptions(), 2 + 32);
  EXPECT_EQ(mSessionOutputReadOnly(2), 0);
  ASSERT_TRUE(mSessionSelectEditor());
  EXPECT_EQ(mTerSessionOption(2), RGB(255, 0, 0));
  TerStyleFont font{};
  ASSERT_EQ(TerGetFont(2, font), 1);
  EXPECT_STREQ(font.FaceName, "Times New Roman");
  EXPECT_EQ(font.PointSize, 14);
}

TEST_F(SessionPrefsWindowTest, SavingTakesTheWindowsFontsOnlyWithSaveFontsOn) {
  ASSERT_TRUE(mSessionSelectEditor());
  ASSERT_EQ(TerSetFont(1, "Courier New", 16, 3), 1);
  SessionPrefsRecord& edited = mSessionPrefsEdited();
  edited.saveFonts = 0;
  mCaptureSessionFonts();
  EXPECT_STREQ(edited.fonts[1].face.data(), "Arial");
  EXPECT_EQ(edited.fonts[1].pointSize, 12);
  edited.saveFonts = 1;
  mCaptureSessionFonts();
  EXPECT_STREQ(edited.fonts[1].face.data(), "Courier New");
  EXPECT_EQ(edited.fonts[1].pointSize, 16);
  EXPECT_EQ(edited.fonts[1].style, 3);
  EXPECT_STREQ(edited.fonts[0].face.data(), "Courier New");  // the others as the window shows them
  EXPECT_EQ(edited.fonts[0].pointSize, 10);
}

}  // namespace
