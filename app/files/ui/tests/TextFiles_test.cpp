// Text files and file names for the statistical side.
#include "files/ui/TextFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support.h"

namespace {

std::string TempFolder() {
  char folder[MAX_PATH];
  // GetTempPathA ends the folder with a backslash, so callers append a bare file name.
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

TEST(TextFilesTest, ReadsLinesUntilTheEnd) {
  const std::string path = TempFolder() + "qvx_text_file.txt";
  // Binary mode keeps the two line ends as written, one CR LF and one bare LF, so the reads below
  // cover both.
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("first line\r\nsecond\n", f);
  std::fclose(f);

  std::string name = path;
  // Blanks pad the name to 200 characters; with 0 passed as its length, the open has to find the
  // end of the name itself.
  name.resize(200, ' ');
  TextReaderHandle reader = nullptr;
  INT4 failed = -1;
  mFOpenTextFile(FSTRING{name.data(), 0}, reader, failed);  // the record's length is not read
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(failed, 0);

  // The # fill shows that a read pads with blanks: "first line" has 10 characters, so the last 2
  // of the 12 must turn blank.
  std::string text(12, '#');
  INT4 status = 9, atEnd = 9;
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(text, "first line  ");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(atEnd, 0);
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(text, "second      ");
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(text, "second      ");  // left as it was

  // The end was reached just before, so this also checks that a rewind lets reading start over.
  mFRewindTextFile(reader);
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(atEnd, 0);
  EXPECT_EQ(text, "first line  ");
  mFCloseTextFile(reader);
  std::remove(path.c_str());

  std::string missing = TempFolder() + "qvx_no_such_file.txt";
  missing.resize(200, ' ');
  reader = nullptr;
  mFOpenTextFile(FSTRING{missing.data(), 200}, reader, failed);
  ASSERT_NE(reader, nullptr);  // the reader exists although the open failed
  EXPECT_EQ(failed, 1);
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(atEnd, 1);
  mFCloseTextFile(reader);
}

// Returns 0 to go on with the name and 1 to give it up; trailing blanks count in the length
// passed.
INT4 CheckName(INT4 kind, std::string name) {
  const INT4 n = static_cast<INT4>(name.size());
  return mFCheckExecuteName(kind, FSTRING{name.data(), n}, n);
}

TEST(TextFilesTest, ExecuteNameWithMacroExtensionAsks) {
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDYES);
  EXPECT_EQ(CheckName(3, "C:\\RUN\\STEPS.MAC   "), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "The EXECUTE command is expecting a file name with the extension: .QVX and you have specified "
            "C:\\RUN\\STEPS.MAC.  Do you wish to continue anyway?  ");
  // The mask ignores other style bits, such as an icon; No must be the default button.
  EXPECT_EQ(boxes.last().style & (MB_YESNO | MB_DEFBUTTON2), static_cast<UINT4>(MB_YESNO | MB_DEFBUTTON2));
  boxes.Answer(IDNO);
  EXPECT_EQ(CheckName(3, "steps.mac"), 1);
  EXPECT_EQ(boxes.count(), 2u);

  // None of these four names may prompt, so the count stays at 2.
  EXPECT_EQ(CheckName(2, "steps.mac"), 0);
  EXPECT_EQ(CheckName(3, "steps"), 0);
  EXPECT_EQ(CheckName(3, "steps.qvx"), 0);
  EXPECT_EQ(CheckName(3, "C:\\my.mac\\steps"), 0);  // the dot of a folder is no extension
  EXPECT_EQ(boxes.count(), 2u);
}

}  // namespace
