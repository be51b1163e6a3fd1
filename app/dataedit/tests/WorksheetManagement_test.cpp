// Worksheets by title in real Data windows: renaming (the checks a new title must
// pass) and closing one worksheet with the save question answered. The refusal
// texts are the program's own; the outcomes follow the rename and close rules.
#include "dataedit/RenameWorksheet.h"
#include "dataedit/WorkbookClosing.h"
#include "dataedit/WorksheetCommand.h"
#include "dataedit/tests/data_window_test_support.h"
#include "worksheet/WorkBook.h"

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
