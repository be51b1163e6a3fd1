// The save prompt before a worksheet is closed or removed: no question for an
// unchanged worksheet, the plain question and its answers (Yes saving, a cancelled
// save refusing the close), the remove-from-project form naming the project, and
// each button of the several-worksheets dialog.
#include <windows.h>

#include <string>
#include <vector>

#include "dataedit/WorkbookClosing.h"
#include "dialogs/DialogServices.h"
#include "dialogs/tests/dialog_test_support.h"
#include "resources/tests/window_steps.h"
#include "files/store/CurrentWorksheetSave.h"
#include "files/store/ProjectSaved.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace saveprompt_test {

// The questions asked, and the answer every one gets.
struct Asked {
  std::vector<std::string> texts;
  INT4 answer = 7;
};
Asked& Questions() {
  static Asked asked;
  return asked;
}
INT4 Answer(MHWND, const char* text, const char* caption, UINT4 style) {
  EXPECT_EQ(style & 0xF, 0x3u);  // Yes, No and Cancel
  Questions().texts.push_back(std::string(caption) + ": " + text);
  return Questions().answer;
}

// The save that Yes runs: the flags it was given, and its result.
class RecordedSave : public CurrentWorksheetSave {
 public:
  std::vector<INT4> flags;
  INT4 result = 1;
  INT4 saveCurrentWorksheet(MHWND, INT4 flag) override {
    flags.push_back(flag);
    return result;
  }
};

class SavePromptTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    previous_ = qvxSetPromptHook(&Answer);
    Questions() = Asked{};
    mSetCurrentWorksheetTitle("Sales");
  }
  void TearDown() override {
    qvxSetPromptHook(previous_);
    mWorkbookClosing() = WorkbookClosing{};
    mProjectSavedState().fileName.clear();
    dialogtest::DialogTest::TearDown();
  }
  static INT4 Ask(INT4 save, INT4 remove, INT4 all, INT4 ifModified, INT4 ifNotEmpty, INT4 ifMarked) {
    WorksheetSavePrompt prompt;
    return prompt.askSaveWorksheetChanges(save, remove, all, ifModified, ifNotEmpty, ifMarked);
  }
  RecordedSave save;
  ServiceOverride<CurrentWorksheetSave> installed{mCurrentWorksheetSave, mSetCurrentWorksheetSave, save};

 private:
  QVXPROMPTHOOK previous_ = nullptr;
};

const char* const kRemoveUntitled =
    "Quorvex: The worksheet \"Sales\" will be removed from the project \"Untitled\".  This action cannot be undone. "
    "Would you like to save it in a separate file?";

TEST_F(SavePromptTest, AnUnchangedWorksheetIsClosedWithoutAQuestion) {
  mGetCurrentWorksheet()->mClearWorksheetModified();
  EXPECT_EQ(Ask(1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(Ask(1, 0, 0, 1, 0, 0), 1);  // the remove form only for a changed worksheet
  EXPECT_TRUE(Questions().texts.empty());
  // A worksheet that holds data takes the remove form when asked for it, changed or not.
  Questions().answer = 7;
  EXPECT_EQ(Ask(1, 0, 0, 0, 1, 0), 7);
  EXPECT_EQ(Questions().texts, std::vector<std::string>{kRemoveUntitled});
}

TEST_F(SavePromptTest, TheAnswersOfThePlainQuestion) {
  const struct {
    const char* name;
    INT4 answer, saveResult, outcome;
    bool saved;
  } cases[] = {
      {"Yes, saved", 6, 1, 1, true},
      {"Yes, then Cancel in the save dialog", 6, 0, 0, true},
      {"No", 7, 1, 7, false},
      {"Cancel", 2, 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Questions() = Asked{{}, c.answer};
    save.flags.clear();
    save.result = c.saveResult;
    mGetCurrentWorksheet()->mSetWorksheetModified(MTRUE);
    EXPECT_EQ(Ask(1, 0, 0, 0, 0, 0), c.outcome);
    EXPECT_EQ(Questions().texts, std::vector<std::string>{"Quorvex: Save changes to 'Sales'?"});
    EXPECT_EQ(save.flags, c.saved ? std::vector<INT4>{1} : std::vector<INT4>{});
  }
}

TEST_F(SavePromptTest, TheRemoveFormNamesTheProjectOrUntitled) {
  Questions().answer = 2;
  EXPECT_EQ(Ask(1, 1, 0, 0, 0, 1), 2);  // nothing is marked: the question is asked
  mProjectSavedState().fileName = "C:\\Work\\Plant.QPJ";
  EXPECT_EQ(Ask(1, 1, 0, 0, 0, 0), 2);
  EXPECT_EQ(Questions().texts,
            (std::vector<std::string>{kRemoveUntitled,
                                      "Quorvex: The worksheet \"Sales\" will be removed from the project "
                                      "\"C:\\Work\\Plant.QPJ\".  This action cannot be undone. Would you like "
                                      "to save it in a separate file?"}));
  // Several worksheets closed without the fourth answer offered: the plain box.
  mWorkbookClosing().closingSeveral = true;
  EXPECT_EQ(Ask(1, 1, 0, 0, 0, 0), 2);
  EXPECT_EQ(Questions().texts.size(), 3u);
}

TEST_F(SavePromptTest, EachButtonOfTheSeveralWorksheetsDialog) {
  const struct {
    int button;
    INT4 outcome;
    bool saved, noToAll;
  } cases[] = {
      {13082, 1, true, false},
      {13083, 7, false, false},
      {13084, 13084, false, true},
      {13085, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    mWorkbookClosing() = WorkbookClosing{nullptr, true, false};
    save.flags.clear();
    std::string shown;
    dialogtest::Steps driver({[&] {
      const HWND dialog = FindWindowA("#32770", "Dialog");
      if (!dialog) return false;
      char text[512] = {};
      GetDlgItemTextA(dialog, 13086, text, sizeof text);
      shown = text;
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, c.button)));
      return true;
    }});
    EXPECT_EQ(Ask(0, 1, 1, 0, 0, 0), c.outcome);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ("Quorvex: " + shown, kRemoveUntitled);
    EXPECT_TRUE(Questions().texts.empty());  // no message box besides the dialog
    EXPECT_EQ(save.flags, c.saved ? std::vector<INT4>{0} : std::vector<INT4>{});
    EXPECT_EQ(mWorkbookClosing().noToAll, c.noToAll);
  }
}

}  // namespace saveprompt_test
