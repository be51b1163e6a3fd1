// The Date/Time preference page: loading and saving the user's formats kind by
// kind, commit and revert of the two lists, and the steps of the format list that
// the column date/time format dialog uses, on a dialog built from the page's
// template.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "worksheet/tests/session_state_test_support.h"
#include "pref_file_test_support.h"
#include "resources/DataPreferenceIds.h"
#include "shell/DateTimePrefs.h"
#include "worksheet/tests/date_time_test_support.h"
#include "test_support.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "shell/ShellServices.h"

namespace {

// The formats of one kind of a list (0 applied, 1 edited), in list order.
std::vector<std::string> Formats(INT4 kind, INT4 list) {
  std::vector<std::string> texts;
  mTimeFmtResetEnum(mTimeProgramObject(), kind);
  char text[kTimeTextMax + 1];
  while (mTimeFmtNext(mTimeProgramObject(), kind, text, list)) texts.push_back(text);
  return texts;
}

std::vector<std::string> AllFormats(INT4 list) {
  std::vector<std::string> all;
  for (INT4 kind = 0; kind < 3; ++kind)
    for (std::string& text : Formats(kind, list)) all.push_back(std::move(text));
  return all;
}

INT4 AddTo(INT4 list, const char* text) {
  char buffer[kTimeTextMax + 1] = {};
  strncpy(buffer, text, kTimeTextMax);
  return mTimeFmtAdd(mTimeProgramObject(), buffer, list);
}

INT_PTR CALLBACK Passive(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class DateTimePrefsTest : public qvxtest::FreshSessionTest {
 protected:
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
  }

  void Load(const std::string& text) {
    ASSERT_NE(file_.Open("[Date/Time]\r\n" + text), nullptr);
    ASSERT_EQ(mDateTimePrefDriverProc(0, file_.store(), nullptr), 1);
  }

  // The page's dialog template with a procedure that does nothing of its own.
  HWND Dialog() {
    dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), "DATETIMEPREFDLG", nullptr, Passive, 0);
    EXPECT_NE(dialog_, nullptr);
    return dialog_;
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> listed;
    const HWND list = GetDlgItem(dialog_, IDC_TIMEFORMAT_LIST);
    char text[100];
    for (LRESULT i = 0, n = SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      listed.push_back(text);
    }
    return listed;
  }
  LRESULT Selected() const { return SendDlgItemMessageA(dialog_, IDC_TIMEFORMAT_LIST, LB_GETCURSEL, 0, 0); }
  // Types the text and adds it; the step's result and its added flag.
  std::pair<INT4, INT4> Add(const char* text) {
    SetDlgItemTextA(dialog_, IDC_TIMEFORMAT_TEXT, text);
    INT4 added = -1;
    const INT4 result = mAddTimeFormat(dialog_, nullptr, &added);
    return {result, added};
  }

  preftest::PrefFile file_{"qvx_date_time_prefs_test"};
  HWND dialog_ = nullptr;

 private:
};

TEST_F(DateTimePrefsTest, EachKindIsReadUpToItsFirstMissingOrEmptyKey) {
  Load("DATE0=d-mmm-yy\r\nDATE2=m/d/yy\r\nTIME0=h:mm\r\nTIME1=\r\nTIME2=hh:mm\r\nDATE-TIME0=m/d/yy h:mm\r\n");
  for (INT4 list : {0, 1}) {
    EXPECT_EQ(Formats(0, list), std::vector<std::string>{"d-mmm-yy"}) << list;
    EXPECT_EQ(Formats(1, list), std::vector<std::string>{"h:mm"}) << list;
    EXPECT_EQ(Formats(2, list), std::vector<std::string>{"m/d/yy h:mm"}) << list;
  }
  // A file without the section leaves both lists empty.
  ASSERT_NE(file_.Open(""), nullptr);
  mDateTimePrefDriverProc(0, file_.store(), nullptr);
  EXPECT_TRUE(AllFormats(0).empty());
  EXPECT_TRUE(AllFormats(1).empty());
}

TEST_F(DateTimePrefsTest, SavingEmptiesEveryKeyAndWritesTheEditedListKindByKind) {
  Load("DATE0=m/d/yy\r\nDATE1=d-mmm-yy\r\nDATE2=yyyy-mm-dd\r\nTIME0=h:mm\r\n");
  char removed[kTimeTextMax + 1] = "d-mmm-yy";
  ASSERT_EQ(mTimeFmtRemove(mTimeProgramObject(), removed, 1), 1);
  ASSERT_EQ(AddTo(1, "d.m.yy h:mm"), 1);
  ASSERT_EQ(AddTo(1, "hh:mm:ss"), 1);
  ASSERT_EQ(mDateTimePrefDriverProc(1, file_.store(), nullptr), 1);
  EXPECT_EQ(file_.Value("Date/Time", "DATE0"), "m/d/yy");
  EXPECT_EQ(file_.Value("Date/Time", "DATE1"), "yyyy-mm-dd");
  EXPECT_EQ(file_.Value("Date/Time", "DATE2"), "");  // freed, present and empty
  EXPECT_EQ(file_.Value("Date/Time", "TIME0"), "h:mm");
  EXPECT_EQ(file_.Value("Date/Time", "TIME1"), "hh:mm:ss");
  EXPECT_EQ(file_.Value("Date/Time", "DATE-TIME0"), "d.m.yy h:mm");
  EXPECT_EQ(file_.Value("Date/Time", "DATE-TIME49"), "");
  EXPECT_EQ(file_.Section("Date/Time").size(), 150u);
}

TEST_F(DateTimePrefsTest, CommitAndRevertCopyOneListOverTheOther) {
  Load("DATE0=m/d/yy\r\n");
  ASSERT_EQ(AddTo(1, "h:mm"), 1);
  mDateTimePrefDriverProc(3, file_.store(), nullptr);
  EXPECT_EQ(AllFormats(1), std::vector<std::string>{"m/d/yy"});
  ASSERT_EQ(AddTo(1, "h:mm"), 1);
  mDateTimePrefDriverProc(2, file_.store(), nullptr);
  EXPECT_EQ(AllFormats(0), (std::vector<std::string>{"m/d/yy", "h:mm"}));
  ASSERT_EQ(AddTo(1, "hh:mm"), 1);
  mDateTimePrefDriverProc(6, file_.store(), nullptr);
  EXPECT_EQ(AllFormats(1), (std::vector<std::string>{"m/d/yy", "h:mm"}));
}

TEST(TimeFormatAddition, CaseMattersOnlyForTheQuarterAndWeekForms) {
  const std::vector<std::string> listed = {"m/d/yy", "Qq", "Wkww", "h:mm"};
  struct Case {
    const char* typed;
    int match;
    bool add;
  };
  const Case cases[] = {
      {"d-mmm-yy", -1, true},  // not listed in any case
      {"M/D/YY", 0, false},    {"H:MM", 3, false},  {"m/d/yy", 0, false},
      {"qQ", 1, true},         {"QQ", 1, true},     {"Qq", 1, false},  // the quarter form
      {"wkww", 2, true},       {"WKWW", 2, true},   {"Wkww", 2, false},  // four characters with WK
  };
  for (const Case& c : cases) {
    const TimeFormatAddition a = mTimeFormatAdditionOf(c.typed, listed);
    EXPECT_EQ(a.match, c.match) << c.typed;
    EXPECT_EQ(a.add, c.add) << c.typed;
  }
  // An entry after the match that equals the text with case keeps it out.
  EXPECT_FALSE(mTimeFormatAdditionOf("qQ", {"Qq", "qQ"}).add);
}

TEST_F(DateTimePrefsTest, TheListStepsOnTheDialog) {
  Load("DATE0=m/d/yy\r\nDATE1=Qq\r\nTIME0=h:mm\r\nDATE-TIME0=m/d/yy h:mm\r\n");
  Dialog();
  // The edited list's date-time format added first must still be listed last.
  ASSERT_EQ(AddTo(1, "hh:mm"), 1);
  mFillTimeFormatList(dialog_);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"m/d/yy", "Qq", "h:mm", "hh:mm", "m/d/yy h:mm"}));

  // The quarter form in the other case joins the edited list; the match is selected.
  EXPECT_EQ(Add("qQ"), std::make_pair(1, 1));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"m/d/yy", "Qq", "qQ", "h:mm", "hh:mm", "m/d/yy h:mm"}));
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Formats(0, 0), (std::vector<std::string>{"m/d/yy", "Qq"}));  // the applied list waits for the commit

  // Another case of a listed date is not added.
  EXPECT_EQ(Add("M/D/YY"), std::make_pair(1, 0));
  EXPECT_EQ(Listed().size(), 6u);
  EXPECT_EQ(Selected(), 0);

  // A new format is added and left unselected.
  EXPECT_EQ(Add("d-mmm-yy"), std::make_pair(1, 1));
  EXPECT_EQ(Formats(0, 1), (std::vector<std::string>{"m/d/yy", "Qq", "qQ", "d-mmm-yy"}));
  EXPECT_EQ(Selected(), LB_ERR);

  // A text that is no format: the message, and neither list changes.
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(Add("xyz").first, 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Invalid date/time format.");
  EXPECT_EQ(boxes.last().caption, "QUORVEX");
  EXPECT_EQ(boxes.last().style & MB_ICONEXCLAMATION, static_cast<UINT4>(MB_ICONEXCLAMATION));
  EXPECT_EQ(AllFormats(1).size(), 7u);
  EXPECT_EQ(AllFormats(0).size(), 4u);

  // Choosing an entry puts it into the text box and makes it the current format.
  SendDlgItemMessageA(dialog_, IDC_TIMEFORMAT_LIST, LB_SETCURSEL, 4, 0);
  mTimeFormatSelChanged(dialog_, LBN_SELCHANGE);
  char typed[64] = {}, example[100] = {};
  GetDlgItemTextA(dialog_, IDC_TIMEFORMAT_TEXT, typed, sizeof typed);
  GetDlgItemTextA(dialog_, IDC_TIMEFORMAT_EXAMPLE, example, sizeof example);
  EXPECT_STREQ(typed, "h:mm");
  EXPECT_STREQ(mTimeProgramObject()->formatText, "h:mm");
  EXPECT_NE(strchr(example, ':'), nullptr) << example;  // a time of day
}

TEST_F(DateTimePrefsTest, TheHundredAndFiftyFirstFormatIsNotAdded) {
  mTimeFmtClearLists(mTimeProgramObject());
  const std::vector<std::string> formats = dttest::FullListOfFormats();
  for (const std::string& f : formats) ASSERT_EQ(AddTo(1, f.c_str()), 1) << f;
  Dialog();
  mFillTimeFormatList(dialog_);
  ASSERT_EQ(Listed().size(), 150u);
  EXPECT_EQ(Add("hh:mm AM/PM"), std::make_pair(1, 0));
  EXPECT_EQ(Listed().size(), 150u);
}

TEST_F(DateTimePrefsTest, AColumnGivenTakesTheFormat) {
  Load("DATE0=m/d/yy\r\n");
  Dialog();
  mFillTimeFormatList(dialog_);
  if (!mGetCurrentWorksheet()) mCreateDataWindow();
  Worksheet* worksheet = mGetCurrentWorksheet();
  ASSERT_NE(worksheet, nullptr);
  WorkVariable* column = worksheet->mGetVariable(1, VT_COL);
  ASSERT_NE(column, nullptr);
  SetDlgItemTextA(dialog_, IDC_TIMEFORMAT_TEXT, "d-mmm-yy");
  INT4 added = 0;
  EXPECT_EQ(mAddTimeFormat(dialog_, column, &added), 1);
  EXPECT_EQ(added, 1);
  WorkFormat* format = column->mGetVariableFormat();
  ASSERT_EQ(format->mGetFormatKind(), FORMAT_TIME);
  TimeFormatRecord packed{};
  format->mGetPackedTimeFormat(&packed);
  // Read back by another format object, the column's format is the one typed.
  mTimeCls reader;
  ASSERT_EQ(reader.Unpack(&packed), 1);
  char text[kTimeTextMax + 1] = {};
  reader.GetLayout(text, nullptr, nullptr, nullptr);
  EXPECT_STREQ(text, "d-mmm-yy");
}

}  // namespace
