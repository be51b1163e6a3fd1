// Opening dropped and command-line files by their kind: the generated command for
// each kind, and where it is queued.
#include "files/ui/OpenByExtension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/ui/FileMenuDialogs.h"
#include "qvxservice.h"

namespace {

// The kinds of the program's own files told by the final extension, in place of the
// file tests (no file of these names exists).
class KindsByName : public OwnFileKinds {
 public:
  INT4 isProject(const char* name) override { return Ends(name, ".QXJ"); }
  INT4 isWorksheet(const char* name) override { return Ends(name, ".QXW"); }
  INT4 isPortableWorksheet(const char* name) override { return Ends(name, ".QXT"); }

 private:
  static INT4 Ends(const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  }
};

TEST(OpenByExtension, EachKindGetsItsCommand) {
  KindsByName kinds;
  ServiceOverride useKinds(mOwnFileKinds, mSetOwnFileKinds, kinds);
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"RUN.QVX", "EXEC 'RUN.QVX'\n"},
      {"C:\\MY FILES\\RUN.V2.QVX", "EXEC 'C:\\MY FILES\\RUN.V2.QVX'\n"},
      {"\"C:\\A B\\RUN.QVX\" TAIL", "EXEC 'C:\\A B\\RUN.QVX'\n"},  // a quoted name ends at its quote
      {"LOG.QXN", "EXEC 'LOG.QXN'\n"},
      {"A.QVX.QXW", "RETR \"A.QVX.QXW\"\n"},  // the kind is the final extension's
      {"X.QVX.OLD\\DATA.TXT", std::nullopt},      // a folder's ".QVX" names no exec file
      {"RUN.QVX.BAK", std::nullopt},
      {"C:\\O'NEIL\\RUN.QVX", "EXEC 'C:\\O''NEIL\\RUN.QVX'\n"},  // an apostrophe doubled
      {"C:\\O'NEIL\\PLOT.QXG", "GVIEW 'C:\\O''NEIL\\PLOT.QXG'\n"},
      {"C:\\A\nB.QVX", std::nullopt},  // no command line carries a line break
      {"PLOT.QXG", "GVIEW 'PLOT.QXG'\n"},
      {"DATA.QXW", "RETR \"DATA.QXW\"\n"},
      {"DATA.QXT", "RETR \"DATA.QXT\";\nPORTABLE.\n"},
      {"M.MAC", std::nullopt},  // the macro dialog's
      {"P.QXJ", std::nullopt},  // a project: the project layer's
      {"SHEET.XLS", std::nullopt},
      {"", std::nullopt},
      {"\"\"", std::nullopt},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(mOpenByExtensionText(name), text) << name;
}

class RecordedQueue : public GeneratedCommandQueue {
 public:
  void queue(INT4 slot, const char* text) override { queued.emplace_back(slot, text); }
  std::vector<std::pair<INT4, std::string>> queued;
};

TEST(OpenByExtension, OpeningQueuesInSlotTwoOrAnswersZero) {
  RecordedQueue queue;
  ServiceOverride guard(mGeneratedCommandQueue, mSetGeneratedCommandQueue, queue);
  EXPECT_EQ(mOpenFileByExtension("RUN.QVX", 0), 1);
  EXPECT_EQ(mOpenFileByExtension("PLOT.QXG", 1), 1);
  EXPECT_EQ(mOpenFileByExtension("M.MAC", 0), 1);  // the macro dialog, cancelled without windows: nothing queued
  EXPECT_EQ(mOpenFileByExtension(nullptr, 0), 0);
  const std::vector<std::pair<INT4, std::string>> expected = {{2, "EXEC 'RUN.QVX'\n"}, {2, "GVIEW 'PLOT.QXG'\n"}};
  EXPECT_EQ(queue.queued, expected);
}

// The macro dialog answered by the test: it is offered "%" and the name; Execute
// takes what was typed.
class TypedMacro final : public FileMenuDialogs {
 public:
  INT4 submitMacro(std::string& command) override {
    offered.push_back(command);
    if (!execute) return 0;
    if (typed) command = *typed;
    return 1;
  }
  std::vector<std::string> offered;
  bool execute = true;
  std::optional<std::string> typed;
};

TEST(OpenByExtension, AMacroIsOfferedForEditingAndQueuedOnExecute) {
  RecordedQueue queue;
  ServiceOverride guard(mGeneratedCommandQueue, mSetGeneratedCommandQueue, queue);
  TypedMacro dialog;
  ServiceOverride useDialog(mFileMenuDialogs, mSetFileMenuDialogs, dialog);
  const struct {
    bool execute;
    std::optional<std::string> typed;
    const char* queued;  // null: nothing
  } cases[] = {
      {true, std::nullopt, "%C:\\MACROS\\TRIM.MAC\n"},
      {true, "%C:\\MACROS\\TRIM.MAC C1-C3", "%C:\\MACROS\\TRIM.MAC C1-C3\n"},
      {true, "%C:\\MACROS\\TRIM.MAC C1\r\nC2\r\n", "%C:\\MACROS\\TRIM.MAC C1\nC2\n"},  // the edit's lines
      {false, "%C:\\MACROS\\TRIM.MAC C9", nullptr},
  };
  for (const auto& c : cases) {
    queue.queued.clear();
    dialog.offered.clear();
    dialog.execute = c.execute;
    dialog.typed = c.typed;
    EXPECT_EQ(mOpenFileByExtension("C:\\MACROS\\TRIM.MAC", 1), 1);
    EXPECT_EQ(dialog.offered, std::vector<std::string>{"%C:\\MACROS\\TRIM.MAC"});
    if (c.queued) {
      const std::vector<std::pair<INT4, std::string>> expected = {{2, c.queued}};
      EXPECT_EQ(queue.queued, expected);
    } else {
      EXPECT_TRUE(queue.queued.empty());
    }
  }
  // Only the final extension makes a macro; a command longer than 512 characters
  // is cut there.
  queue.queued.clear();
  dialog.offered.clear();
  dialog.execute = true;
  dialog.typed = "%" + std::string(600, 'm');
  EXPECT_EQ(mSubmitMacroDialog("LONG.MAC"), 1);
  ASSERT_EQ(queue.queued.size(), 1u);
  EXPECT_EQ(queue.queued[0].second, "%" + std::string(511, 'm') + "\n");
  EXPECT_EQ(mOpenByExtensionText("C:\\X.MAC\\RUN.QVX"), std::optional<std::string>("EXEC 'C:\\X.MAC\\RUN.QVX'\n"));
}

}  // namespace
