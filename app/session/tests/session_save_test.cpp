// Saving the Session window as text or RTF, the whole text or a selection, into a
// folder whose name holds a dot; the save-file dialog is answered by the test.
#include <windows.h>

#include <fstream>
#include <sstream>

#include "qvxservice.h"
#include "session/SessionSave.h"
#include "session/SessionShell.h"
#include "session/tests/session_test_support.h"

namespace {

class ChosenFile : public SessionShellCalls {
 public:
  // The test sets this before each save. The filter and extension are recorded even when the
  // dialog is cancelled, while the file is then left untouched.
  std::string answer;  // empty: the dialog is cancelled
  std::string filter, extension;
  bool chooseSaveFile(HWND, const char* f, const char* defaultExtension, std::string& file) override {
    filter = f;
    extension = defaultExtension;
    if (answer.empty()) return false;
    file = answer;
    return true;
  }
};

std::string Contents(const std::string& file) {
  // Binary mode keeps each carriage return and line feed as written, so the comparisons see the
  // real line ends. A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SessionSaveTest : public sessiontest::SessionWindowTest {
 protected:
  void SetUp() override {
    SessionWindowTest::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, so the name follows directly. The folder may
    // remain from an earlier run; CreateDirectoryA then just fails and the folder is used as it
    // is.
    folder_ = std::string(temp) + "qvx_save.test";
    CreateDirectoryA(folder_.c_str(), nullptr);
    ASSERT_TRUE(mSessionSelectEditor());
    // The final line feed leaves three lines: "alpha", "beta" and an empty one.
    TerAppendText("alpha\nbeta\n", 0);
  }
  std::string Path(const std::string& name) { return folder_ + "\\" + name; }
  ChosenFile dialog;
  ServiceOverride<SessionShellCalls> installed{mSessionShellCalls, mSetSessionShellCalls, dialog};
  std::string folder_;
};

TEST_F(SessionSaveTest, TheWholeTextOrTheSelectionIsWrittenWithLineEnds) {
  dialog.answer = Path("whole.txt");
  EXPECT_EQ(mSaveSessionWindow(session_), 1);
  EXPECT_EQ(dialog.extension, "TXT");
  EXPECT_EQ(dialog.filter.substr(0, 24), "Quorvex Session (*.TXT)|");
  // The empty line after the last line end is a line of the text too.
  EXPECT_EQ(Contents(dialog.answer), "alpha\r\nbeta\r\n\r\n");

  // Lines and columns count from 0, and the end column is not included. Characters from (0, 2) to
  // (1, 2) give "pha" behind two blanks, then "be"; an end column of 0 still writes an empty last
  // line. A column block cuts columns 1 and 2 from both lines, and a line block ignores its
  // columns.
  struct Case {
    INT4 kind, first, start, last, end;
    const char* text;
  };
  // Pieces keep their columns: they are padded on the left with blanks.
  const Case cases[] = {
      {BLOCK_CHARS, 0, 2, 1, 2, "  pha\r\nbe\r\n"},
      {BLOCK_CHARS, 0, 1, 1, 0, " lpha\r\n\r\n"},
      {BLOCK_COLUMNS, 0, 1, 1, 3, " lp\r\n et\r\n"},
      {BLOCK_LINES, 1, 3, 1, 3, "beta\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(mSessionSelectEditor());
    TerWindowState& t = Ter();
    t.BlockKind = c.kind;
    t.BlockFirstLine = c.first;
    t.BlockStartColumn = c.start;
    t.BlockLastLine = c.last;
    t.BlockEndColumn = c.end;
    // A new name for each case keeps an earlier case's output from being read as this one's.
    dialog.answer = Path("part" + std::to_string(n++) + ".txt");
    EXPECT_EQ(mSaveSessionWindow(session_), 1);
    EXPECT_EQ(Contents(dialog.answer), c.text) << dialog.answer;
  }
}

TEST_F(SessionSaveTest, AnRtfExtensionWritesRtfWhateverTheFolderIsCalled) {
  dialog.answer = Path("s.Rtf");
  EXPECT_EQ(mSaveSessionWindow(session_), 1);
  const std::string rtf = Contents(dialog.answer);
  EXPECT_EQ(rtf.substr(0, 12), "{\\rtf1 \\ansi");
  EXPECT_NE(rtf.find("alpha\\par"), std::string::npos);
  // Here only the folder ends in .rtf and the file has no extension, so plain text must come out.
  CreateDirectoryA(Path("x.rtf").c_str(), nullptr);
  dialog.answer = Path("x.rtf\\plain");
  EXPECT_EQ(mSaveSessionWindow(session_), 1);
  EXPECT_EQ(Contents(dialog.answer), "alpha\r\nbeta\r\n\r\n");
  dialog.answer.clear();
  EXPECT_EQ(mSaveSessionWindow(session_), 0);  // cancelled

  // Only the part after the last backslash counts, in either case of letters. The extension need
  // only begin with rtf, so "a.RTFX" passes, while "rtf" without a dot does not.
  const struct {
    const char* name;
    bool rtf;
  } names[] = {{"C:\\Users\\j.doe\\s.rtf", true}, {"C:\\Users\\j.doe\\s", false}, {"a.RTFX", true},
               {"a.txt", false},                  {"C:\\a.rtf\\b.lis", false},   {"rtf", false}};
  for (const auto& c : names) EXPECT_EQ(mIsRtfFileName(c.name), c.rtf) << c.name;
}

}  // namespace
