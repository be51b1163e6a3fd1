// The window side's numbered messages: its own codes printed with their prefix,
// value and continuation line; catalogue codes handed to the error recorder, held
// or printed at once; kept messages given out by Flush.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/Messages.h"
#include "interp/PendingMessage.h"
#include "output_test_support.h"
#include "test_support.h"

namespace {

using outtest::Lines;

class PendingMessageTest : public outtest::OutputTest {};

TEST_F(PendingMessageTest, OwnMessagesArePrintedWithPrefixAndValue) {
  struct Case {
    INT4 code, value, severity;
    Lines lines;
    bool stops;  // an error: the command counts an error
  } cases[] = {
      {5004, 12, 2, {"* ERROR * Column     12 has already been specified as a target column.", ""}, true},
      {5003, 0, 0,
       {"* NOTE * All Rows excluded because the BY variables are missing values.  ",
        "       * No new worksheets created.", ""},
       false},
      {5021, 0, 2,
       {"* ERROR * Maximum number of worksheets is 5; command cannot be completed.",
        "        * Close one or more worksheets and try again.", ""},
       true},
      {5011, 5, 1, {"* WARNING * Maximum of   5 groups permitted with SPLIT command.", ""}, false},
      {5000, 3, 0, {"* NOTE *      3 column(s) excluded because they have the wrong number of rows.", ""}, false},
      {5020, 0, 0, {"* NOTE * Unknown object encountered in worksheet.", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Reset();
    PendingMessage message;
    message.Report(c.code, 0, c.value, c.severity, 1);
    EXPECT_EQ(Shown(), c.lines);
    EXPECT_EQ(mErrorState().IERROR, c.stops ? 1 : 0);
    EXPECT_EQ(mErrorState().ERNUM[0], 0);  // no catalogue message
    EXPECT_EQ(message.Reported, 1);
    EXPECT_EQ(message.Code, 0);
  }
}

TEST_F(PendingMessageTest, KeptMessageIsGivenOutByFlush) {
  PendingMessage message;
  EXPECT_EQ(message.Flush(), 0);
  message.Report(5005, 0, 0, 2, 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(message.Reported, 0);
  EXPECT_EQ(message.Flush(), 1);
  EXPECT_EQ(Shown(), (Lines{"* ERROR * A duplicate variable name was specified.", ""}));
  EXPECT_EQ(message.Flush(), 0);
  EXPECT_EQ(message.Reported, 1);

  // A kept message goes out in place of the one given with now = 1.
  Reset();
  message.Report(5006, 0, 0, 1, 0);
  message.Report(5007, 0, 0, 2, 1);
  EXPECT_EQ(Shown(), (Lines{"* WARNING * The specified worksheet does not exist.", ""}));
  EXPECT_EQ(message.Flush(), 0);
}

TEST_F(PendingMessageTest, CatalogueMessagesGoToTheErrorRecorder) {
  // Mode 0: held and printed with the command's messages.
  PendingMessage message;
  message.Record(59, 0, 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(mErrorState().ERNUM[0], 59);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * Command requires a filename.", ""}));

  // Mode 1: printed at once, counted as an error.
  Reset();
  message.Record(59, 1, 1);
  ASSERT_FALSE(Shown().empty());
  EXPECT_NE(std::find(Shown().begin(), Shown().end(), "* ERROR * Command requires a filename."), Shown().end());
  EXPECT_EQ(mErrorState().IERROR, 1);

  // Kept, then flushed (at once); Report below 5000 records it the same way.
  Reset();
  message.Record(59, 0, 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(message.Flush(), 1);
  EXPECT_NE(std::find(Shown().begin(), Shown().end(), "* ERROR * Command requires a filename."), Shown().end());
  Reset();
  message.Report(52, 0, 0, 2, 1);
  EXPECT_EQ(mErrorState().ERNUM[0], 52);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PendingMessageTest, CodeWithoutTextIsAnAssertion) {
  qvxtest::PromptRecorder prompts;
  PendingMessage message;
  message.Report(5022, 0, 0, 0, 1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("MFALSE"), std::string::npos);
  EXPECT_NE(prompts.last().text.find("QVXErr"), std::string::npos);
  EXPECT_EQ(Shown(), (Lines{"* NOTE * ", ""}));
}

}  // namespace
