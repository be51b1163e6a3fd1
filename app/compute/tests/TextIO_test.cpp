// The text reader and writer: logical lines with continuation, comments, blank
// lines and non-printable characters, over a text in memory and over a file, and
// writing to either.
#include "compute/TextIO.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Options {
  MBOOL uncomment = MFALSE;
  MBOOL skipBlank = MFALSE;
  MBOOL replace = MFALSE;
};

// Every logical line of the text, read with the options; the last entry is what the
// failing read left in the result, prefixed by "end:".
std::vector<std::string> ReadAll(const char* input, const char* comment, char continuation, Options o) {
  String text(input);
  TextIO io(text, comment, continuation);
  std::vector<std::string> lines;
  String line;
  while (io.ReadLine(line, o.uncomment, MFALSE, o.skipBlank, o.replace)) lines.push_back(line.Text());
  lines.push_back(std::string("end:") + line.Text());
  return lines;
}

std::string TempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

void WriteFile(const std::string& path, const std::string& content) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

TEST(TextIOTest, LogicalLinesFromText) {
  struct Case {
    const char* input;
    const char* comment;
    char continuation;
    Options options;
    std::vector<std::string> expected;
  } cases[] = {
      // The continued line loses its continuation character, the next its leading blanks.
      {"LET C1 = &\n     C2 + 1\nPRINT C1", "", '&', {}, {"LET C1 = C2 + 1", "PRINT C1", "end:"}},
      // Only the first physical line keeps its leading blanks.
      {"  A&\n\t B&\n  C", "", '&', {}, {"  ABC", "end:"}},
      // A line that is only the continuation character adds nothing.
      {"A&\n&\nB", "", '&', {}, {"AB", "end:"}},
      // A blank continuation character means none.
      {"A&\nB", "", ' ', {}, {"A&", "B", "end:"}},
      // The end of the input inside a continued line fails and keeps what was gathered.
      {"A&\nB&", "", '&', {}, {"end:AB"}},
      // Blank lines come back as they are unless skipping is asked.
      {"A\n   \nB", "", ' ', {}, {"A", "   ", "B", "end:"}},
      {"A\n   \n \t\nB\n  ", "", ' ', {MFALSE, MTRUE, MFALSE}, {"A", "B", "end:"}},
      // Comments go only when asked; a line that was only a comment is then blank.
      {"A # note\n# all\nB", "#", ' ', {}, {"A # note", "# all", "B", "end:"}},
      {"A # note\n# all\nB", "#", ' ', {MTRUE, MFALSE, MFALSE}, {"A ", "", "B", "end:"}},
      {"A # note\n# all\nB", "#", ' ', {MTRUE, MTRUE, MFALSE}, {"A ", "B", "end:"}},
      // The comment is stripped before the continuation character is looked for.
      {"A & # more\nB", "#", '&', {MTRUE, MFALSE, MFALSE}, {"A & ", "B", "end:"}},
      {"A &# more\nB", "#", '&', {MTRUE, MFALSE, MFALSE}, {"A B", "end:"}},
      // No comment characters: nothing is stripped.
      {"A # note", "", ' ', {MTRUE, MFALSE, MFALSE}, {"A # note", "end:"}},
      // Non-printable characters become blanks only when asked.
      {"A\x01" "B\tC", "", ' ', {MFALSE, MFALSE, MTRUE}, {"A B C", "end:"}},
      {"A\x01" "B", "", ' ', {}, {"A\x01" "B", "end:"}},
      {"", "", ' ', {}, {"end:"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.input, c.comment, c.continuation, c.options), c.expected) << c.input;
  }
}

TEST(TextIOTest, FileLinesOfAnyLengthAreReadWhole) {
  const std::string path = TempPath("qvx_textio_long.txt");
  const std::string longLine(5000, 'x');
  WriteFile(path, longLine + "\nshort\n" + std::string(999, 'y') + "\n" + std::string(1000, 'z'));
  TextIO io(path.c_str(), "", ' ', TextIO::kRead);
  ASSERT_TRUE(io.open);
  String line;
  ASSERT_EQ(io.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 1);
  EXPECT_EQ(std::string(line.Text()), longLine);
  ASSERT_EQ(io.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 1);
  EXPECT_EQ(std::string(line.Text()), "short");
  ASSERT_EQ(io.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 1);
  EXPECT_EQ(std::string(line.Text()), std::string(999, 'y'));
  // The last line has no line feed.
  ASSERT_EQ(io.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 1);
  EXPECT_EQ(std::string(line.Text()), std::string(1000, 'z'));
  EXPECT_EQ(io.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 0);
  EXPECT_STREQ(line.Text(), "");
  std::remove(path.c_str());
}

TEST(TextIOTest, BufferFormCutsToItsSize) {
  String text("abcdefgh\nxy");
  TextIO io(text, "", ' ');
  char buffer[5] = "####";
  ASSERT_EQ(io.ReadLine(buffer, sizeof buffer, MFALSE, MFALSE, MFALSE, MFALSE), 1);
  EXPECT_STREQ(buffer, "abcd");
  ASSERT_EQ(io.ReadLine(buffer, sizeof buffer, MFALSE, MFALSE, MFALSE, MFALSE), 1);
  EXPECT_STREQ(buffer, "xy");
  EXPECT_EQ(io.ReadLine(buffer, sizeof buffer, MFALSE, MFALSE, MFALSE, MFALSE), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(TextIOTest, WritingFollowsTheKindAndMode) {
  // A text: writes are appended to the caller's text.
  String text("start\n");
  {
    TextIO io(text, "", ' ');
    EXPECT_EQ(io.WriteLine("one"), 1);
    EXPECT_EQ(io.Write(String("two")), 1);
    EXPECT_EQ(io.Write("+"), 1);
    EXPECT_EQ(io.WriteLine(String("three")), 1);
  }
  EXPECT_STREQ(text.Text(), "start\none\ntwo+three\n");

  // A file opened for writing, then read back; it cannot be read while writing.
  const std::string path = TempPath("qvx_textio_write.txt");
  {
    TextIO out(path.c_str(), "", ' ', TextIO::kWrite);
    ASSERT_TRUE(out.open);
    EXPECT_EQ(out.WriteLine("alpha"), 1);
    EXPECT_EQ(out.Write("beta"), 1);
    EXPECT_EQ(out.WriteLine(String(" gamma")), 1);
    String line("kept?");
    EXPECT_EQ(out.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 0);
    EXPECT_STREQ(line.Text(), "");
  }
  {
    TextIO in(path.c_str(), "", ' ', TextIO::kRead);
    EXPECT_EQ(in.WriteLine("not written"), 0);
    EXPECT_EQ(in.Write("not written"), 0);
    String line;
    ASSERT_EQ(in.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 1);
    EXPECT_STREQ(line.Text(), "alpha");
    ASSERT_EQ(in.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 1);
    EXPECT_STREQ(line.Text(), "beta gamma");
    EXPECT_EQ(in.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 0);
  }
  std::remove(path.c_str());

  // A file that cannot be opened answers 0 to everything.
  TextIO missing(TempPath("no_such_folder_qvx\\x.txt").c_str(), "", ' ', TextIO::kRead);
  EXPECT_FALSE(missing.open);
  String line;
  EXPECT_EQ(missing.ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE), 0);
  EXPECT_EQ(missing.WriteLine("x"), 0);
}

}  // namespace
