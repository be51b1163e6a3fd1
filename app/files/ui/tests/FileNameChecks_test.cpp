// The name checks: reserved characters reported in a box or as two Session lines,
// and worksheet titles that are taken or of the reserved form "Worksheet #".
#include "files/ui/FileNameChecks.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "interp/SessionServices.h"
#include "test_support.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

// Both tests run a table of names through a check and match its result against the boxes a prompt
// recorder caught: none for an accepted name, exactly one with the right text for a refused one.
// The text below is shared because the title check must refuse a reserved character in the same
// words as the file name check.
const char kCharsText[] =
    "Worksheets and Projects are not allowed to contain the following characters in their names: ']' '[' '*'";

class FileNameChecksTest : public wstest::WorksheetTest {};

TEST_F(FileNameChecksTest, ReservedCharactersAreReportedInTheFormAsked) {
  struct Case {
    const char* name;
    MBOOL accepted;
  };
  // One reserved character anywhere is enough to refuse a name, while an empty name, blanks, a
  // drive colon and backslashes pass.
  const Case cases[] = {{"survey.qxw", MTRUE}, {"", MTRUE},        {"a[1].qxw", MFALSE},
                        {"b]", MFALSE},        {"*.qxw", MFALSE}, {"C:\\data\\x y.qxw", MTRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A recorder for each row starts the count at zero; a shared one would reach 2 at the second
    // refused name.
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(mCheckFileNameChars(c.name, FILE_NAME_CHECK_BOX), c.accepted);
    ASSERT_EQ(boxes.count(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(boxes.last().text, kCharsText);
      EXPECT_EQ(boxes.last().caption, mProgramTitle());
      EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONEXCLAMATION));
    }
  }
  // The box form must leave the transcript empty, which also lets the comparison below expect
  // exactly the two lines of the Session form.
  EXPECT_TRUE(mSessionTranscript().empty());

  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mCheckFileNameChars("x*", FILE_NAME_CHECK_SESSION), MFALSE);
  EXPECT_EQ(boxes.count(), 0u);
  EXPECT_EQ(mSessionTranscript(),
            (std::vector<std::string>{"* ERROR * Worksheets and Projects are not allowed to contain ",
                                      "          the following characters in their names: ']' '[' '*'"}));
}

TEST_F(FileNameChecksTest, WorksheetTitlesTakenOrReservedAreRefused) {
  Open()->mSetWorksheetTitle("Worksheet 7");
  Open()->mSetWorksheetTitle("Sales");
  struct Case {
    const char* title;
    const char* refusal;  // the box's text, null when accepted
  };
  // The reserved form ignores case and extra blanks but needs a number after the word, so
  // "Worksheet A" passes. A taken title must match as a whole: "Sales 2" passes beside "Sales".
  const Case cases[] = {
      {"worksheet 3", "Worksheet names of the form \"Worksheet #\" are reserved.  Please choose a different name."},
      {"Worksheet    12", "Worksheet names of the form \"Worksheet #\" are reserved.  Please choose a different name."},
      {"Worksheet A", nullptr},
      {"Worksheets 3", nullptr},
      {"Sales", "A worksheet with that name already exists."},
      {"Sales[2]", kCharsText},
      {"Sales 2", nullptr},
      // taken, and of the form the program gives its own worksheets: refused as reserved
      {"WORKSHEET 7", "Worksheet names of the form \"Worksheet #\" are reserved.  Please choose a different name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(mCheckWorksheetTitle(c.title), c.refusal ? MFALSE : MTRUE);
    // Stops the test on a wrong count, so that last() is not read without a recorded box.
    ASSERT_EQ(boxes.count(), c.refusal ? 1u : 0u);
    if (c.refusal) {
      EXPECT_EQ(boxes.last().text, c.refusal);
    }
  }
}

}  // namespace
