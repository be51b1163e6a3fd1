// The session record, the option defaults, the filter lists, and conversions chosen
// by the session.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filelib_test_support.h"
#include "test_support.h"

namespace session_test {

using filelib_test::LogScope;
using filelib_test::RecordCell;
using filelib_test::TempFile;

// Takes a session from its handle through the option records to reading and writing files. The
// option calls tie the caller's _EFILEOPTIONS and _PREVIEWINFO to the handle: EFileConvertFrom and
// EFileConvertTo get just the handle, yet follow a separator changed in the record afterwards, and
// the detected file type comes back in that record. The records must therefore live as long as the
// conversions that use them. A text file is read in two calls, first with a last argument of 1 for
// its size, then with 0 for its data.
constexpr INT4 kYes = 6, kNo = 7;

using filelib_test::SessionScope;

TEST(Session, HandleLifeAndWrongHandles) {
  MHANDLE handle = EFileInitialize("Caption");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(EFileGetLastError(handle), 0);
  EXPECT_EQ(EFileTerminate(handle), 1);

  qvxtest::PromptRecorder prompts;
  MHANDLE other = mAlloc(0, 64, 0);  // a block that is no session record
  // Zeros give the block a known content, so the handle type check fails in the same way on each
  // run instead of depending on what the memory held.
  memset(mLock(other), 0, 64);
  mUnlock(other);
  EXPECT_EQ(EFileGetLastError(other), 1);
  EXPECT_EQ(EFileTerminate(other), 0);
  _EFILEOPTIONS options{};
  EXPECT_EQ(EFileGetOptionSettings(other, 0, &options, nullptr), 0);
  EXPECT_EQ(options.u4VarNames, 0u);  // untouched
  EXPECT_EQ(EFileGetLastError(nullptr), 2);
  // Three calls were made with the wrong block. The lower bound leaves open whether the null
  // handle, which has its own code 2, prompts as well.
  EXPECT_GE(prompts.count(), 3u);  // each entry asserts the handle
  for (const auto& p : prompts.prompts()) EXPECT_NE(p.text.find("pEFInfo->i4HandleType == EFINFO_HANDLE"), std::string::npos);
  mFree(other);
}

TEST(Session, OptionDefaults) {
  SessionScope session;
  _EFILEOPTIONS open{};
  open.u4FirstRowEntered = 3;  // the caller's choices other than the defaults stay
  ASSERT_EQ(EFileGetOptionSettings(session.handle, 0, &open, nullptr), 1);
  EXPECT_EQ(open.u4VarNames, 1u);
  EXPECT_EQ(open.u4IgnoreBlankRows, 0u);
  EXPECT_EQ(open.u4FieldDefinition, 1u);
  EXPECT_EQ(open.u2Separator, 9);
  EXPECT_EQ(open.u2Delimiter, 34);
  // Without the cast, a decimal character above 127 could be a negative char and would not equal
  // the unsigned two-byte field.
  EXPECT_EQ(open.u2Decimal, static_cast<unsigned char>(mGetInputDecimal()));
  EXPECT_EQ(open.u4FirstRowEntered, 3u);

  _EFILEOPTIONS save{};
  ASSERT_EQ(EFileGetSaveOptionSettings(session.handle, 0, &save, nullptr), 1);
  // Opening and saving share the separator 9 but not the delimiter, 34 there and 10 here, so each
  // direction needs its own defaults call.
  EXPECT_EQ(save.u2Delimiter, 10);
  EXPECT_EQ(save.u2Separator, 9);

  _EFILEOPTIONS kept{};
  kept.u2Separator = ',';
  // A second argument of 1 leaves the record as the caller filled it: the comma stays, and
  // u4VarNames stays 0 where the defaults would have set 1.
  ASSERT_EQ(EFileGetOptionSettings(session.handle, 1, &kept, nullptr), 1);
  EXPECT_EQ(kept.u2Separator, ',');
  EXPECT_EQ(kept.u4VarNames, 0u);
}

TEST(Session, FilterLists) {
  SessionScope session;
  // The calls are not told the buffer's size, so the caller must leave room for both lists
  // together. The old text shows that a last argument of 0 starts the buffer afresh.
  char buffer[1024] = "junk";
  ASSERT_EQ(EFileGetSupportedFileSaveTypeList(session.handle, buffer, 0), 1);
  const std::string save =
      "Quorvex|*.qxw|Quorvex 11|*.qxw|Quorvex 10|*.qxw|Quorvex Portable|*.qxt|Excel|*.xls|Quattro Pro|*.wb1;*.wq1|"
      "1-2-3|*.wk?|Symphony|*.wr?|dBase|*.dbf|Text|*.txt;*.dat|";
  EXPECT_EQ(buffer, save);
  // With a last argument of 1 the list is added behind what the buffer already holds, hence the
  // comparison with save + open below.
  ASSERT_EQ(EFileGetSupportedFileTypeList(session.handle, buffer, 1), 1);
  const std::string open =
      "Quorvex (*.qxw)|*.qxw|Quorvex Project (*.qxj)|*.qxj|Quorvex Portable (*.qxt)|*.qxt|Excel (*.xls)|*.xls|"
      "Quattro Pro (*.wb1;*.wq1)|*.wb1;*.wq1|1-2-3 (*.wk?)|*.wk?|Symphony (*.wr?)|*.wr?|dBase (*.dbf)|*.dbf|"
      "Text (*.txt)|*.txt|Data (*.dat)|*.dat|All (*.*)|*.*|";
  EXPECT_EQ(buffer, save + open);
}

TEST(Session, ConvertFromReadsTextWithTheRememberedOptions) {
  SessionScope session;
  TempFile file("session_in.txt", "1;2\n3;4\n");
  _EFILEOPTIONS options{};
  _PREVIEWINFO preview{};
  EFileGetOptionSettings(session.handle, 0, &options, &preview);
  options.u2Separator = ';';
  LogScope scope;
  ASSERT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, file.name(), RecordCell, 1),
            1);
  EXPECT_EQ(options.u4DetectedFileType, FILE_TEXT);
  ASSERT_EQ(scope.log.cells.size(), 2u);
  EXPECT_EQ(scope.log.cells[0].col, 2u);  // the separator of the options split the lines
  // The caller settles the counts between the two calls; the data pass takes them from the preview
  // record tied to the session.
  preview.u4Rows = 2;
  preview.u4Cols = 2;
  ASSERT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, file.name(), RecordCell, 0),
            1);
  // The log still holds the two cells of the sizing pass. The data pass adds the dimensions and
  // the four values 1 to 4.
  EXPECT_EQ(scope.log.cells.size(), 2u + 5u);
  EXPECT_EQ(scope.log.cells.back().value, 4.0);

  LogScope missing;
  EXPECT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, "absent.txt", RecordCell, 1),
            0);
  // ReadAscFile returns the same 3 for a file that is not there.
  EXPECT_EQ(EFileGetLastError(session.handle), 3);
}

TEST(Session, AFileNamedForAnotherFormatAsksBeforeReadingText) {
  SessionScope session;
  TempFile file("session_book.xls", "1\t2\n");
  _EFILEOPTIONS options{};
  EFileGetOptionSettings(session.handle, 0, &options, nullptr);
  {
    // This recorder lives in a block of its own, so the one created after it counts from zero.
    qvxtest::PromptRecorder prompts;
    prompts.Answer(kNo);
    LogScope scope;
    EXPECT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, file.name(), RecordCell, 1),
              0);
    // Declining is not an error: the conversion returns 0 while the last error stays 0, so a
    // caller must not expect a code behind each 0.
    EXPECT_EQ(EFileGetLastError(session.handle), 0);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_EQ(prompts.last().text,
              "SESSION_BOOK.XLS\n\nThis file does not appear to be a Excel file. It may be corrupt.\n\n"
              "Try to read as TEXT ?");
    EXPECT_EQ(prompts.last().caption, "Quorvex");
    EXPECT_TRUE(scope.log.cells.empty());
  }
  qvxtest::PromptRecorder prompts;
  prompts.Answer(kYes);
  LogScope scope;
  EXPECT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, file.name(), RecordCell, 1),
            1);
  EXPECT_EQ(scope.log.cells.size(), 2u);
  EXPECT_EQ(options.u4DetectedFileType, FILE_TEXT);
  // The data pass asks nothing.
  EXPECT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, file.name(), RecordCell, 0),
            1);
  EXPECT_EQ(prompts.count(), 1u);
}

// Cells of a two-by-two sheet with names.
INT2 SupplyNamed(_DATATYPE* cell, UINT4 row, UINT4 col, MCALLERWORD) {
  // EFileConvertTo is given no counts, so the answer 0 past row 2 or column 1 is what bounds the
  // sheet.
  if (row > 2 || col > 1) return 0;
  if (row == 0) {
    cell->u4Type = DT_STRING;
    strcpy(cell->tValue, col == 0 ? "Height" : "Name");
  } else if (col == 0) {
    cell->u4Type = DT_REAL;
    cell->dValue = row * 0.25;
  } else {
    cell->u4Type = DT_STRING;
    strcpy(cell->tValue, row == 1 ? "a b" : "c");
  }
  return 1;
}

// A file that a foreign format claims is read by that format's reader whatever its
// name, and the options record tells the type read.
TEST(Session, ConvertFromChoosesTheReaderThatClaimsTheFile) {
  struct Case {
    const char* fixture;
    UINT4 type;
    size_t cells;  // with the dimensions and the names row
  };
  const Case cases[] = {
      {"excel/biff3.xls", FILE_EXCEL, 7},
      {"excel/two_sheets_biff8.xls", FILE_EXCEL, 18},
      {"lotus/sheet.wk1", FILE_LOTUS, 8},
      {"lotus/notebook.wb1", FILE_QUATTRO, 5},
      {"dbase/people.dbf", FILE_DBASE, 19},
  };
  for (const Case& c : cases) {
    SessionScope session;
    _EFILEOPTIONS options{};
    EFileGetOptionSettings(session.handle, 0, &options, nullptr);
    // The copy gets a .txt name, so the fixture's extension cannot help and the content alone has
    // to lead to the right reader.
    TempFile file("session_foreign.txt", filelib_test::ReadBytes(std::string(QVXFILE_TEST_DATA) + "/" + c.fixture));
    qvxtest::PromptRecorder prompts;
    LogScope scope;
    EXPECT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, session.handle, nullptr, file.name(), RecordCell, 1),
              1)
        << c.fixture;
    EXPECT_EQ(options.u4DetectedFileType, c.type) << c.fixture;
    // Here the call with a last argument of 1 already delivers the values, whereas for a text file
    // it sends two cells.
    EXPECT_EQ(scope.log.cells.size(), c.cells) << c.fixture;
    // A foreign file under a text name is read without a question; the prompt belongs to the
    // opposite case, text under a foreign name.
    EXPECT_EQ(prompts.count(), 0u) << c.fixture;
  }
}

TEST(Session, ConvertToChoosesTheWriterOfTheFileType) {
  SessionScope session;
  _EFILEOPTIONS options{};
  EFileGetSaveOptionSettings(session.handle, 0, &options, nullptr);
  options.u2Separator = ',';
  TempFile file("session_out.txt");
  ASSERT_EQ(EFileConvertTo(nullptr, nullptr, nullptr, nullptr, session.handle, file.name(), FILE_TEXT, SupplyNamed,
                           nullptr),
            1);
  const std::string written = file.Read();
  EXPECT_EQ(written.substr(0, 13), "Height,Name\r\n");
  EXPECT_NE(written.find(",a b\r\n"), std::string::npos);

  // Each foreign type has its own writer: the file starts as that format's files do.
  struct Case {
    UINT4 type;
    std::string start;
  };
  // The lengths are given because the bytes contain zeros. Without them a string would end at its
  // first zero: the Lotus and Quattro starts would be empty and match whatever was written.
  const Case cases[] = {
      {FILE_EXCEL, std::string("\x09\x00\x04\x00\x00\x00\x10\x00", 8)},
      {FILE_LOTUS, std::string("\x00\x00\x02\x00\x04\x04", 6)},
      {FILE_QUATTRO, std::string("\x00\x00\x02\x00\x20\x51", 6)},
  };
  for (const Case& c : cases) {
    TempFile other("session_out.bin", "kept");
    EXPECT_EQ(EFileConvertTo(nullptr, nullptr, nullptr, nullptr, session.handle, other.name(), c.type, SupplyNamed,
                             nullptr),
              1);
    EXPECT_EQ(EFileGetLastError(session.handle), 0);
    EXPECT_EQ(other.Read().substr(0, c.start.size()), c.start);
  }
  // A dBase table needs the caller's columns: without them nothing is written.
  TempFile other("session_out.bin", "kept");
  // The refusal has to come before the file is opened for writing, or the old content "kept" would
  // be lost.
  EXPECT_EQ(EFileConvertTo(nullptr, nullptr, nullptr, nullptr, session.handle, other.name(), FILE_DBASE, SupplyNamed,
                           nullptr),
            0);
  EXPECT_EQ(EFileGetLastError(session.handle), 1);
  EXPECT_EQ(other.Read(), "kept");
}

}  // namespace session_test
