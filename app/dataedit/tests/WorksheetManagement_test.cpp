// Worksheets by title in real Data windows: renaming (the checks a new title must
// pass) and closing one worksheet with the save question answered. The refusal
// texts are the program's own; the outcomes follow the rename and close rules.
#include "dataedit/RenameWorksheet.h"
#include "dataedit/WorkbookClosing.h"
#include "dataedit/WorksheetCommand.h"
#include "dataedit/WorksheetManagement.h"
#include "dataedit/tests/data_window_test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookNotices.h"

#include <functional>

#include <array>

namespace data_window_test {

constexpr char kExists[] = "A worksheet with that name already exists.";
constexpr char kReserved[] = "Worksheet names of the form \"Worksheet #\" are reserved.  Please choose a different name.";

TEST_F(DataWindowTest, ANewTitleMustBeFreeAndNotReserved) {
  DETempCurrent temp(window_);
  mSetCurrentWorksheetName("Plant", "Plant", MFALSE);
  const std::string longName(75, 'L');
  struct Case {
    std::string name;
    const char* message;
    const char* title;  // the title afterwards
  };
  const Case cases[] = {
      {"Plant", kExists, "Plant"},
      {"PLANT", kExists, "Plant"},  // letter case ignored
      {"worksheet 7", kReserved, "Plant"},
      {"Worksheet seven", nullptr, "Worksheet seven"},
      {longName, nullptr, longName.c_str()},
      // Cut to 75 characters it is the title the worksheet has now.
      {longName + "XYZ", kExists, longName.c_str()},
      {"a[b", "Worksheets and Projects are not allowed to contain the following characters in their names: ']' '[' '*'",
       longName.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.clear();
    const std::string before = mGetCurrentWorksheetTitle();
    EXPECT_EQ(mRenameWorksheet(before.c_str(), c.name.c_str()) != MFALSE, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(prompts_.count(), 1u);
      EXPECT_EQ(prompts_.last().text, c.message);
    } else {
      EXPECT_EQ(prompts_.count(), 0u);
    }
    EXPECT_STREQ(mGetCurrentWorksheetTitle(), c.title);
  }
}

// The save question's answers, recorded.
class AnsweringFrame : public DataWindowFrame {
 public:
  INT4 askSaveWorksheetChanges(INT4, INT4, INT4, INT4, INT4, INT4) override {
    ++asked;
    return answer;
  }
  INT4 answer = 2;
  int asked = 0;
};

TEST_F(DataWindowTest, ClosingOneWorksheetByTitle) {
  AnsweringFrame frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  HWND second = NewDataWindow();
  ASSERT_NE(second, nullptr);
  mSetCurrentWorksheetName("Second", "Second", MFALSE);
  const INT4 open = mCGetWorksheetCount();
  // Cancel keeps it open and stops the batch.
  EXPECT_FALSE(mCloseWorksheetByTitle("second"));
  EXPECT_EQ(frame.asked, 1);
  EXPECT_TRUE(mWorkbookClosing().stop);
  EXPECT_TRUE(IsWindow(second));
  mWorkbookClosing() = WorkbookClosing{};
  // No prompt: closed without the question.
  mWorkbookClosing().noPrompt = true;
  EXPECT_TRUE(mCloseWorksheetByTitle("SECOND"));
  mWorkbookClosing() = WorkbookClosing{};
  Pump();
  EXPECT_EQ(frame.asked, 1);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(mCFindWorksheetByTitle("Second"), nullptr);
  EXPECT_EQ(mCGetWorksheetCount(), open - 1);
}

}  // namespace data_window_test

namespace data_window_test {

// Tiling by hand: 5 windows make 3 columns of 1, 2 and 2; 4 make 2 columns of 2;
// the pixels a division leaves go to the last column and each column's last row.
TEST(TileRects, ColumnsOfWindowsFillTheClientArea) {
  struct Case {
    INT4 n, width, height;
    std::vector<std::array<LONG, 4>> rects;
  };
  const Case cases[] = {
      {0, 300, 200, {}},
      {1, 300, 200, {{0, 0, 300, 200}}},
      {4, 200, 200, {{0, 0, 100, 100}, {0, 100, 100, 200}, {100, 0, 200, 100}, {100, 100, 200, 200}}},
      {5, 301, 201,
       {{0, 0, 100, 201}, {100, 0, 200, 100}, {100, 100, 200, 201}, {200, 0, 301, 100}, {200, 100, 301, 201}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<RECT> rects = mDETileRects(c.n, c.width, c.height);
    ASSERT_EQ(rects.size(), c.rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
      const std::array<LONG, 4> got{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
      EXPECT_EQ(got, c.rects[i]) << i;
    }
  }
}

class ManageWorksheetsTest : public DataWindowTest {
 protected:
  // Three worksheets A, B and C, created in that order (C current).
  void ThreeWorksheets() {
    {
      DETempCurrent temp(window_);
      mSetCurrentWorksheetName("A", "A", MFALSE);
    }
    b_ = NewDataWindow();
    mSetCurrentWorksheetName("B", "B", MFALSE);
    c_ = NewDataWindow();
    mSetCurrentWorksheetName("C", "C", MFALSE);
  }
  static std::string Caption(HWND window) {
    char text[100] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  HWND b_ = nullptr, c_ = nullptr;
};

// With A, B and C open and C current (the last), Ctrl+D goes round to the first
// worksheet of the workbook (the fixture's own comes before A); from A it goes to B.
TEST_F(ManageWorksheetsTest, CtrlDGoesToTheNextWorksheetRoundTheList) {
  ThreeWorksheets();
  ASSERT_EQ(mCGetCurrentWorksheetHandle(), c_);
  ASSERT_EQ(mGetWorkBook()->worksheets.back().handle, c_);
  EXPECT_EQ(mGetNextWorksheetHandle(), mGetWorkBook()->worksheets.front().handle);
  SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window_), 0);
  Pump();
  ASSERT_EQ(mCGetCurrentWorksheetHandle(), window_);
  EXPECT_EQ(mGetNextWorksheetHandle(), b_);
  // The Session, History and Info windows set it back to the current worksheet.
  mSetCTRLDtoCurrent();
  EXPECT_EQ(mGetNextWorksheetHandle(), window_);
}

// A rename marks the caption only of the worksheet that is really current.
TEST_F(ManageWorksheetsTest, RenamedCaptionsCarryTheMarkOfTheCurrentWorksheetOnly) {
  ThreeWorksheets();
  ASSERT_TRUE(mRenameWorksheet("B", "Plant"));
  ASSERT_TRUE(mRenameWorksheet("C", "Mill"));
  EXPECT_EQ(Caption(b_), "Plant");
  EXPECT_EQ(Caption(c_), "Mill ***");
}

// Two worksheets selected and closed: cancelling the first question closes neither.
TEST_F(ManageWorksheetsTest, CancellingTheFirstQuestionClosesNeither) {
  AnsweringFrame frame;  // answers 2, Cancel
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  ThreeWorksheets();
  std::vector<std::string> lines;
  bool closeOn = false, frontOn = true;
  dialogtest::Steps driver({[&] {
    const HWND dialog = FindWindowA("#32770", "Manage Worksheets");
    if (!dialog) return false;
    const HWND list = GetDlgItem(dialog, 13061);
    for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[100] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(13061, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    closeOn = IsWindowEnabled(GetDlgItem(dialog, 13065)) != FALSE;
    frontOn = IsWindowEnabled(GetDlgItem(dialog, 13066)) != FALSE;
    SendMessageA(dialog, WM_COMMAND, 13065, 0);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }});
  {
    DETempCurrent temp(c_);
    mManageWorksheetsCommand();
  }
  EXPECT_TRUE(driver.done());
  // The fixture's own worksheet comes first; A and B are selected.
  const std::string first = mGetWorkBook()->worksheets.front().title;
  EXPECT_EQ(lines, (std::vector<std::string>{first, "A", "B", "C ***"}));
  EXPECT_TRUE(closeOn);
  EXPECT_FALSE(frontOn);  // only with exactly one line
  EXPECT_EQ(frame.asked, 1);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_TRUE(IsWindow(b_));
  EXPECT_EQ(mCGetWorksheetCount(), 4);
  EXPECT_FALSE(mWorkbookClosing().closingSeveral);
  EXPECT_FALSE(mWorkbookClosing().stop);
}

// The workbook's new Data window, made as the program makes one.
class NewWindowNotices : public WorkBookNotices {
 public:
  explicit NewWindowNotices(std::function<HWND()> make) : make_(std::move(make)) {}
  MHWND createDataWindow() override {
    ++made;
    return make_();
  }
  int made = 0;

 private:
  std::function<HWND()> make_;
};

// A session restart closes every worksheet without a save question, whatever it
// holds; the workbook then opens one new empty worksheet, counted again from 1.
TEST_F(ManageWorksheetsTest, ARestartClosesEveryWorksheetWithoutAsking) {
  AnsweringFrame frame;  // a save question would be cancelled
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  NewWindowNotices notices([this] { return NewDataWindow(); });
  ServiceOverride<WorkBookNotices> notify(mWorkBookNotices, mSetWorkBookNotices, notices);
  ThreeWorksheets();
  for (HWND window : {window_, b_, c_}) {
    DETempCurrent temp(window);
    StoredColumn(1, {1, 2, 3});
    mGetCurrentWorksheet()->mSetWorksheetModified(MTRUE);
  }
  StoredColumn(2, {4});  // C, the current worksheet, in the work area
  ASSERT_GE(mCGetWorksheetCount(), 4);

  mDECloseDataWindows();
  Pump();

  EXPECT_EQ(frame.asked, 0);
  EXPECT_EQ(notices.made, 1);
  EXPECT_EQ(mCGetWorksheetCount(), 1);
  for (HWND window : {window_, b_, c_}) EXPECT_FALSE(IsWindow(window));
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "Worksheet 1");
  EXPECT_EQ(mCGetWorksheetCounter(), 1);
  // The new worksheet holds nothing of the closed ones.
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  window_ = nullptr;
}

}  // namespace data_window_test
