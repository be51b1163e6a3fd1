// Help for a command word: the help table holds every command word once, a word is
// looked up case-sensitively, and help without its file says so.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "interp/CommandTables.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "shell/HelpTopic.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"

namespace help_topic_test {

struct HelpCall {
  UINT4 command, data;
};
std::vector<HelpCall> g_help;

// Help calls are recorded instead of made.
class RecordedHelp : public ShellWindowActions {
 public:
  void callHelp(MHWND, const char*, UINT4 command, uintptr_t data) override {
    g_help.push_back({command, static_cast<UINT4>(data)});
  }
};

class HelpTopicTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    mInstallCommandTable(mCommandTable());  // the help table holds its words
    g_help.clear();
  }

  static void Help(const char* word) {
    std::string text(word);
    mFHelpTopic(FSTRING{text.data(), static_cast<INT4>(text.size())}, static_cast<INT4>(text.size()));
  }

 private:
  RecordedHelp help_;
  ServiceOverride<ShellWindowActions> helpInstalled_{mShellWindowActions, mSetShellWindowActions, help_};
};

TEST_F(HelpTopicTest, HelpTableHoldsEveryCommandWordOnce) {
  INT4 size = 0;
  const unsigned char* table = mHelpContextTable(size);
  ASSERT_EQ(size % kHelpContextRecordSize, 0);
  std::set<std::string> words, contexts;
  for (INT4 at = 0; at < size; at += kHelpContextRecordSize) {
    const std::string word(reinterpret_cast<const char*>(table + at), 4);
    EXPECT_TRUE(words.insert(word).second) << word;  // no word twice
    contexts.insert(std::to_string(table[at + 4] | (table[at + 5] << 8)));
  }
  std::set<std::string> expected;
  for (INT4 t = 1; t <= kCommandTableCount; ++t)
    for (const CommandTableRow& row : mCommandTableRows(t)) {
      std::string word(row.word);
      word.resize(4, ' ');
      expected.insert(word);
    }
  EXPECT_EQ(words, expected);
  EXPECT_EQ(contexts.size(), words.size());  // each word its own topic
}

TEST_F(HelpTopicTest, HelpTopicLooksUpTheCommandWordCaseSensitively) {
  Help("REGRESS C1 C2");
  Help("regr");
  Help(" REGR");
  Help("ABS");
  ASSERT_EQ(g_help.size(), 4u);
  EXPECT_EQ(g_help[0].command, kHelpContext);
  EXPECT_EQ(g_help[0].data, mHelpContextNumber(2, 94));  // REGR: row 94 of the classic commands
  EXPECT_EQ(g_help[1].command, kHelpContents);
  EXPECT_EQ(g_help[2].command, kHelpContents);
  EXPECT_EQ(g_help[3].command, kHelpContext);
  EXPECT_EQ(g_help[3].data, mHelpContextNumber(1, 1));

  // A missing table opens the contents.
  struct MissingTable : HelpContextSource {
    const unsigned char* helpTable(INT4& size) override {
      size = 0;
      return nullptr;
    }
  } missing;
  {
    ServiceOverride installed(mHelpContextSource, mSetHelpContextSource, missing);
    Help("REGR");
  }
  EXPECT_EQ(g_help.back().command, kHelpContents);
  // Records are searched in order: the first of a word twice wins.
  struct TwiceTable : HelpContextSource {
    const unsigned char* helpTable(INT4& size) override {
      static const unsigned char records[] = {'G', 'R', 'I', 'D', 1, 0, 'G', 'R', 'I', 'D', 2, 0};
      size = sizeof records;
      return records;
    }
  } twice;
  ServiceOverride installed(mHelpContextSource, mSetHelpContextSource, twice);
  Help("GRID");
  EXPECT_EQ(g_help.back().data, 1u);
}

TEST_F(HelpTopicTest, HelpWithoutHelpFileSaysSo) {
  ShellWindowActions shellOwn;  // the shell's own help call
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, shellOwn);
  mSetHelpFileName("Z:\\no\\such\\QUORVEX.HLP");
  qvxtest::PromptRecorder boxes;
  Help("REGR");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "This option is not installed.");
}

}  // namespace help_topic_test
