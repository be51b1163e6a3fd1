// Binding the data file library by name: per-call binding by the wrappers, the
// preload that keeps it, the fallbacks when it cannot be bound, the shared option
// records and the translation of its error codes.
#include "files/store/DataFileLibrary.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "interp/RunTimeErrors.h"
#include "test_support.h"

namespace data_file_library_test {

// The binding as the program starts, before and after each test.
struct FreshBinding {
  FreshBinding() { mResetEFileBinding(mEFileBinding()); }
  ~FreshBinding() { mResetEFileBinding(mEFileBinding()); }
};

bool NothingBound() {
  const EFileBinding& b = mEFileBinding();
  return !b.bound && !b.module && !b.session && !b.entries.EFileInitialize;
}

TEST(DataFileLibrary, AWrapperBindsForItsCallAndLetsGo) {
  FreshBinding fresh;
  EXPECT_EQ(FileTypeFromName("book.xls"), FILE_EXCEL);
  EXPECT_TRUE(NothingBound());
  char filter[] = "Excel (*.xls)";
  char extension[8] = {};
  UINT4 type = 0;
  EXPECT_EQ(FileExtFromFilterText(filter, extension, &type), extension);
  EXPECT_STREQ(extension, ".XLS");
  EXPECT_EQ(GetTypeFromTypeName("Date/Time"), DT_DATETIME);
  EXPECT_EQ(AlienFileType(FILE_DBASE), 1);
  EXPECT_TRUE(NothingBound());
}

TEST(DataFileLibrary, APreloadedLibraryStaysBound) {
  FreshBinding fresh;
  ASSERT_EQ(mPreloadEFileLibrary(), 1);
  const MHANDLE session = mEFileSession();
  ASSERT_NE(session, nullptr);
  mUnloadEFileLibrary();
  EXPECT_EQ(mIsEFileInitialized(), 1);
  EXPECT_EQ(FileTypeFromName("a.txt"), FILE_TEXT);  // a wrapper leaves it as it was
  EXPECT_EQ(mEFileSession(), session);
  EXPECT_EQ(EFileGetLastError(session), 0);
  mFreePreloadedEFileLibrary();
  EXPECT_TRUE(NothingBound());
}

TEST(DataFileLibrary, WithoutTheLibraryEveryWrapperAnswersItsFallback) {
  FreshBinding fresh;
  mEFileBinding().libraryName = "QVXFILE_ABSENT.DLL";
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(FileTypeFromName("a.xls"), FILE_TEXT);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("Due to this error, QUORVEX cannot present the Save/Open file dialogs."),
            std::string::npos)
      << boxes.last().text;
  char buffer[64] = "kept";
  UINT4 type = 99;
  _EFILEOPTIONS options{};
  _DATATYPE cell{};
  EXPECT_EQ(AlienFileType(FILE_TEXT), 0);
  EXPECT_EQ(CastToType(nullptr, nullptr, nullptr, DT_STRING, &cell, nullptr), 0);
  EXPECT_EQ(ConvertDataToString(nullptr, nullptr, &cell, DT_STRING, buffer, sizeof buffer, nullptr), 0);
  EXPECT_EQ(EFileGetOptionSettings(nullptr, 0, &options, nullptr), 0);
  EXPECT_EQ(EFileGetSaveOptionSettings(nullptr, 0, &options, nullptr), 0);
  EXPECT_EQ(EFileGetSupportedFileTypeList(nullptr, buffer, 0), 0);
  EXPECT_EQ(EFileGetLastError(nullptr), 0);
  EXPECT_EQ(FileExtFromFilterText(buffer, buffer, &type), nullptr);
  EXPECT_EQ(GetTypeFromTypeName("Text"), 0u);
  EXPECT_EQ(IsQuorvexPortableWks("a.qxt"), 0);
  EXPECT_EQ(IsQuorvexWks("a.txt"), 0);
  EXPECT_EQ(EFileConvertTo(nullptr, nullptr, nullptr, nullptr, nullptr, "out.txt", FILE_TEXT, nullptr, nullptr), 0);
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(options.u2Separator, 0);
  EXPECT_EQ(boxes.count(), 13u);  // the loader's box at each call
  EXPECT_TRUE(NothingBound());
}

// A module that lacks the library's names: each missing name asserts, the binding
// fails for want of a session, and nothing stays loaded.
TEST(DataFileLibrary, AModuleWithoutTheNamesBindsNothing) {
  FreshBinding fresh;
  mEFileBinding().libraryName = "qvxbase.dll";
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mLoadEFileLibrary(), 0);
  EXPECT_EQ(boxes.count(), 20u);
  EXPECT_NE(boxes.prompts()[0].text.find(
                "lpfnAlienFileType = ( ALIENFILETYPE ) GetProcAddress( hEFileLibrary, \"AlienFileType\" )"),
            std::string::npos)
      << boxes.prompts()[0].text;
  EXPECT_TRUE(NothingBound());
}

TEST(DataFileLibrary, OptionRecordsGetTheLibraryDefaults) {
  FreshBinding fresh;
  EFileRecords& r = mEFileRecords();
  r = EFileRecords{};
  EXPECT_EQ(mInitEFileOptions(), 0);
  ASSERT_TRUE(r.preview && r.open && r.save && r.savedOpen);
  EXPECT_EQ(r.preview->i4DataRowsOnly, 1);
  EXPECT_EQ(r.open->u4VarNames, 1u);
  EXPECT_EQ(r.open->u2Separator, 9);
  EXPECT_EQ(r.open->u2Delimiter, 34);
  EXPECT_EQ(r.save->u2Delimiter, 10);
  EXPECT_EQ(memcmp(r.open.get(), r.savedOpen.get(), sizeof(_EFILEOPTIONS)), 0);
  EXPECT_TRUE(NothingBound());  // bound for its own length only

  // The saved copy, taken and restored.
  r.open->u2Separator = ',';
  _EFILEOPTIONS copy{};
  mGetOpenOptionsCopy(&copy);
  EXPECT_EQ(copy.u2Separator, ',');  // no copy taken: the current options
  r.copyTaken = MTRUE;
  mGetOpenOptionsCopy(&copy);
  EXPECT_EQ(copy.u2Separator, 9);
  mRestoreOpenOptions();
  EXPECT_EQ(r.open->u2Separator, 9);
  r.open->u2Separator = ';';
  mSaveOpenOptions();
  EXPECT_EQ(r.savedOpen->u2Separator, ';');
  r = EFileRecords{};
}

TEST(DataFileLibrary, ErrorCodesAsRunTimeErrors) {
  // Each library code (0 none, 1 invalid parameters, 2 out of memory, 3 file not
  // found, 4 file not created, 5 read/write error, 6 disk space, 7 invalid file type,
  // 8 invalid record, 9 unknown) to the run-time error whose text names it: 2
  // "Invalid parameter", 9 "Out-of-Memory", 3 "File not found", 27 "Unable to create
  // file", 26 "File I/O error", 25 "Out of disk space", 29 "Invalid file type", 30
  // "File format is corrupt", 31 "Internal Program Error" (also for codes unknown).
  const INT4 expected[] = {0, 2, 9, 3, 27, 26, 25, 29, 30, 31, 31, 31};
  for (INT4 code = 0; code <= 11; ++code) EXPECT_EQ(mEFileErrorToRunTimeError(code), expected[code]) << code;
  EXPECT_EQ(mEFileErrorToRunTimeError(-1), 31);

  FreshBinding fresh;
  mClearRunTimeErrors();
  ASSERT_EQ(mLoadEFileLibrary(), 1);
  // A text writer asked for a file it cannot create: the library's code 4.
  EXPECT_EQ(EFileConvertTo(nullptr, nullptr, nullptr, nullptr, mEFileSession(), "no_such_folder\\out.txt", FILE_TEXT,
                           [](_DATATYPE*, UINT4, UINT4, MCALLERWORD) -> INT2 { return 0; }, nullptr),
            0);
  mReportEFileError();
  INT4 entry = 0;
  ASSERT_EQ(mPopRunTimeError(&entry), 1);
  EXPECT_EQ(entry & 0xFFFF, 27);  // "Unable to create file"
  mUnloadEFileLibrary();
}

TEST(DataFileLibrary, TrailingBackslashes) {
  struct Case {
    const char* path;
    const char* stripped;
  } cases[] = {{"C:\\data\\\\", "C:\\data"}, {"\\\\", "\\"}, {"\\", "\\"}, {"C:\\a", "C:\\a"}, {"", ""}};
  for (const Case& c : cases) {
    char path[32];
    strcpy(path, c.path);
    mStripTrailingBackslashes(path);
    EXPECT_STREQ(path, c.stripped) << c.path;
  }
}

}  // namespace data_file_library_test
