// The report of a failed file operation: which text, and where it is shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "dataedit/DataEditorServices.h"
#include "interp/tests/output_test_support.h"
#include "qvxservice.h"
#include "shell/FileErrors.h"
#include "test_support.h"

namespace {

// Checks the number a failed file operation returns together with the text it shows. Each case
// puts a code in the thread's last-error value, calls mReportCriticalError or mFormatFileError,
// and compares the result and the captured output line. The last test installs a data editor that
// asks for a box and expects the text there instead of in the output.
class FileErrorsTest : public outtest::OutputTest {
 protected:
  // The C runtime's copy of the system error outlives a test, so it is zeroed to keep an earlier
  // failure out of the next case.
  void SetUp() override {
    outtest::OutputTest::SetUp();
    *__doserrno() = 0;
  }
  // The one line shown since the last reset, or "(none)".
  static std::string ShownLine() {
    const outtest::Lines& shown = Shown();
    if (shown.empty()) return "(none)";
    // A fatal ASSERT cannot be used in a function that returns a value; with extra lines the test
    // fails but the last one is still returned.
    EXPECT_EQ(shown.size(), 1u);
    return shown.back();
  }
};

TEST_F(FileErrorsTest, TheSystemErrorGivesItsLine) {
  const struct {
    DWORD error;
    bool writing;
    // Not always the system's own number: disk full (112) gives 2, the same as file not found.
    INT4 result;
    const char* line;
  } cases[] = {
      {ERROR_DISK_FULL, true, 2, "* ERROR * Invalid File Name  or  Out Of Disk Space."},
      {ERROR_FILE_NOT_FOUND, false, 2, "* ERROR * File Not Found."},
      {ERROR_PATH_NOT_FOUND, false, 3, "* ERROR * Path Not Found"},
      {ERROR_ACCESS_DENIED, true, 5, "* ERROR * Access Denied"},
      {ERROR_SHARING_VIOLATION, false, 32, "* ERROR * Sharing Violation"},
      {ERROR_INVALID_FUNCTION, false, 1, "* ERROR * "},  // nothing after the prefix
      {ERROR_FILE_EXISTS, true, 0, "(none)"},           // 80: nothing portable to report
  };
  for (const auto& c : cases) {
    Reset();
    // Set after Reset, right before the call, because calls in between could overwrite the
    // thread's value.
    SetLastError(c.error);
    EXPECT_EQ(mReportCriticalError(c.writing), c.result) << c.error;
    EXPECT_EQ(ShownLine(), c.line) << c.error;
  }
}

TEST_F(FileErrorsTest, RunTimeErrorsGiveTheirTextsUnlessTheSystemHasOne) {
  const struct {
    DWORD error;
    INT4 number;
    // With error 5 set, 6416 returns 5; with none it returns 6416.
    INT4 result;
    const char* line;
  } cases[] = {
      {ERROR_ACCESS_DENIED, 6422, 6422, "* ERROR * No space left on disk"},  // the system is not asked
      {0, 6416, 6416, "* ERROR * File not found"},
      {0, 6501, 6501, "* ERROR * End of file"},
      {ERROR_ACCESS_DENIED, 6416, 5, "* ERROR * Access Denied"},
      {0, 9999, 0, "(none)"},
  };
  for (const auto& c : cases) {
    Reset();
    SetLastError(c.error);
    EXPECT_EQ(mFormatFileError(c.number, false), c.result) << c.number;
    EXPECT_EQ(ShownLine(), c.line) << c.number;
  }
  // 6422 left the system's error for its owner.
  SetLastError(ERROR_ACCESS_DENIED);
  mFormatFileError(6422, true);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

class EditorReportsInBox : public DataEditorWindow {
 public:
  MBOOL reportsErrorsInBox() override { return MTRUE; }
};

TEST_F(FileErrorsTest, WhileTheDataEditorOwnsTheOperationTheTextGoesToABox) {
  EditorReportsInBox editor;
  // Declared after the editor, so it is destroyed first.
  ServiceOverride installed(mDataEditorWindow, mSetDataEditorWindow, editor);
  qvxtest::PromptRecorder prompts;
  SetLastError(ERROR_DISK_FULL);
  EXPECT_EQ(mReportCriticalError(true), 2);
  EXPECT_EQ(ShownLine(), "(none)");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "* ERROR * Invalid File Name  or  Out Of Disk Space.");
  EXPECT_EQ(prompts.last().caption, "QUORVEX");
  // The mask leaves the button flags out of the comparison.
  EXPECT_EQ(prompts.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONEXCLAMATION));
}

}  // namespace
