// The Data window's "Date/Time Column Format" dialog over the program's real date/time format
// list (the frame's list steps are the date/time preference page's): a format typed
// for a column, refused text, and a deletion that Cancel keeps. Which formats are
// listed follows from the formats added here by hand.
#include <cstring>
#include <functional>

#include "dataedit/tests/data_window_test_support.h"
#include "dataedit/EditorMenu.h"
#include "resources/tests/window_steps.h"
#include "shell/DateTimePrefs.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

namespace data_window_test {

namespace {

// The frame's date/time list steps, with the preference saves counted.
class TimeListFrame : public DataWindowFrame {
 public:
  void fillTimeFormatList(HWND dialog) override { mFillTimeFormatList(dialog); }
  void timeFormatSelChanged(HWND dialog, UINT notification) override { mTimeFormatSelChanged(dialog, notification); }
  INT4 addTimeFormat(HWND dialog, INT4 column, INT4* added) override {
    return mAddTimeFormat(dialog, column > 0 ? mFetchRCVariable(VT_COL, column) : nullptr, added);
  }
  void saveDateTimePreferences() override { ++saves; }
  int saves = 0;
};

std::vector<std::string> Listed() {
  std::vector<std::string> all;
  mTimeCls* formats = mTimeProgramObject();
  for (INT4 kind = 0; kind < 3; ++kind) {
    mTimeFmtResetEnum(formats, kind);
    char text[kTimeTextMax + 1] = {};
    while (mTimeFmtNext(formats, kind, text, 1)) all.emplace_back(text);
  }
  return all;
}

bool Has(const std::string& format) {
  const std::vector<std::string> all = Listed();
  return std::find(all.begin(), all.end(), format) != all.end();
}


class DateTimeFormatDialogTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    mSetDataWindowFrame(&frame_);
    mTimeFmtClearLists(mTimeProgramObject());
    for (const char* text : {"d/m/yy", "d/m"}) {
      char buffer[kTimeTextMax + 1] = {};
      std::strncpy(buffer, text, kTimeTextMax);
      mTimeFmtAdd(mTimeProgramObject(), buffer, 1);
    }
  }
  void TearDown() override {
    mSetDataWindowFrame(nullptr);
    mTimeFmtClearLists(mTimeProgramObject());
    DataWindowTest::TearDown();
  }
  bool Run(const std::function<void(HWND)>& act) {
    bool stayed = false;
    dialogtest::Steps driver({[&] {
                                const HWND dialog = FindWindowA("#32770", "Date/Time Column Format");
                                if (!dialog) return false;
                                act(dialog);
                                return true;
                              },
                              [&] {
                                const HWND dialog = FindWindowA("#32770", "Date/Time Column Format");
                                stayed = dialog != nullptr;
                                if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                                return true;
                              }});
    {
      DETempCurrent temp(window_);
      mDEDoMenuCommand(2040);
    }
    EXPECT_EQ(driver.done(), stayed);
    return !stayed;
  }
  static void Press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  TimeListFrame frame_;
};

// A new format given to the column joins the known formats and is saved; a text
// that is no format keeps the dialog open with its message.
TEST_F(DateTimeFormatDialogTest, ATypedFormatIsTakenForTheColumns) {
  MakeColumn(1, {});
  MakeColumn(2, {});
  MutableState().bCollapseOnMove = MTRUE;
  ASSERT_TRUE(mDEGoToCell(1, 1));
  ASSERT_TRUE(mDEExtendTo(2, 1));
  EXPECT_FALSE(Run([&](HWND dialog) {
    SetDlgItemTextA(dialog, 12086, "");
    Press(dialog, IDOK);
  }));
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Invalid date/time format.");
  EXPECT_EQ(frame_.saves, 0);
  EXPECT_TRUE(Run([&](HWND dialog) {
    SetDlgItemTextA(dialog, 12086, "hh:mm:ss");
    Press(dialog, IDOK);
  }));
  EXPECT_TRUE(Has("hh:mm:ss"));
  EXPECT_EQ(frame_.saves, 1);
  DETempCurrent temp(window_);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 3);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 2), 3);
}

// Delete removes only the line equal to the text ("d/m" leaves "d/m/yy"); Cancel
// keeps the deletion and saves it.
TEST_F(DateTimeFormatDialogTest, CancelKeepsADeletion) {
  MakeColumn(1, {1});
  ASSERT_TRUE(mDEGoToCell(1, 1));
  EXPECT_TRUE(Run([&](HWND dialog) {
    SetDlgItemTextA(dialog, 12086, "D/M");
    Press(dialog, 12063);
    Press(dialog, IDCANCEL);
  }));
  EXPECT_FALSE(Has("d/m"));
  EXPECT_TRUE(Has("d/m/yy"));
  EXPECT_EQ(frame_.saves, 1);
  DETempCurrent temp(window_);
  EXPECT_NE(mGetRCFormatType(VT_COL, 1), 3);
}

}  // namespace
}  // namespace data_window_test
