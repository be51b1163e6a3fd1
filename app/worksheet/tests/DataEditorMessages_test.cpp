// The data editor's messages composed from the program's string table: arguments
// put in for ^0 to ^3, arguments kept from one message to the next, and the length
// limit. The expected texts are the table's strings with the arguments put in by
// hand.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "worksheet/VariableNames.h"

namespace dataeditor_messages_test {

constexpr INT4 kCategory = 16;

class DataEditorMessagesTest : public ::testing::Test {
 protected:
  void TearDown() override { mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr); }
};

TEST_F(DataEditorMessagesTest, TheInvalidValueMessageNamesTheNoun) {
  char noun[kDEMessageSize];
  ASSERT_TRUE(mDELoadMessageText(noun, kCategory, 3));
  EXPECT_STREQ(noun, "row number");
  mDESetMessageArgs("abc", noun, nullptr, nullptr);
  EXPECT_EQ(mDEComposeMessage(kCategory, 1), "\"abc\" is not a valid row number.");
  // A message with more arguments takes them in their places.
  mDESetMessageArgs("x", "Column", "3", nullptr);
  EXPECT_EQ(mDEComposeMessage(kCategory, 14), "\"x\" is already used for Column 3.");
}

TEST_F(DataEditorMessagesTest, ArgumentsStayUntilTheyAreSetAgain) {
  mDESetMessageArgs("80", nullptr, nullptr, nullptr);
  EXPECT_EQ(mDEComposeMessage(kCategory, 10), "That would make the text too long (maximum length is 80 characters).");
  // The next message without new arguments shows the previous ones.
  EXPECT_EQ(mDEComposeMessage(kCategory, 16), "The text is too long (maximum length is 80 characters).");
  mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(mDEComposeMessage(kCategory, 16), "The text is too long (maximum length is  characters).");
}

TEST_F(DataEditorMessagesTest, AComposedMessageIsCutAt255Characters) {
  const std::string long_(300, 'w');
  mDESetMessageArgs(long_.c_str(), "row number", nullptr, nullptr);
  const std::string text = mDEComposeMessage(kCategory, 1);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text, "\"" + std::string(254, 'w'));
}

}  // namespace dataeditor_messages_test
