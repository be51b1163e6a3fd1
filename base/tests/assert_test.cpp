// Assertion boxes, message boxes, the yes/no box, library loading, the Windows
// version and temporary names.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qvxbase.h"
#include "test_support.h"

namespace {

using qvxtest::ExitCalled;
using qvxtest::PromptRecorder;

TEST(Assert, ShowsTheExpressionModuleAndLine) {
  PromptRecorder boxes;
  EXPECT_EQ(mAssert("pData != 0", "WorkSpace", 120, MFALSE, 0), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Assertion Failure on:\n\npData != 0\n\nModule: WorkSpace\t Line: 120");
  // The mask 0xF0 keeps just the icon bits of the style, so modality and button bits cannot affect
  // the comparison.
  EXPECT_EQ(boxes.last().style & 0xF0u, static_cast<UINT4>(MB_ICONHAND));
  EXPECT_EQ(boxes.last().owner, nullptr);
}

// An empty expression or a null module name suppresses the box, yet a fatal assertion must still
// reach the exit, seen here as a thrown ExitCalled.
TEST(Assert, EmptyTextsShowNothingButFatalStillEnds) {
  PromptRecorder boxes;
  EXPECT_EQ(mAssert("", "WorkSpace", 1, MFALSE, 0), 0);
  EXPECT_EQ(mAssert("x", nullptr, 1, MFALSE, 0), 0);
  EXPECT_EQ(boxes.count(), 0u);

  INT4 code = 0;
  try {
    mAssert("", "WorkSpace", 1, MTRUE, 0);
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  EXPECT_EQ(code, -1);
  EXPECT_EQ(boxes.count(), 0u);

  // Reset to 0, or the -1 left by the first fatal call would satisfy the next check even if
  // nothing were thrown.
  code = 0;
  try {
    mAssert("bad", "WorkSpace", 2, MTRUE, 0);
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  EXPECT_EQ(code, -1);
  EXPECT_EQ(boxes.count(), 1u);  // shown before the process ends
}

TEST(Assert, LibraryAssertionNamesCallerAndLibrary) {
  PromptRecorder boxes;
  EXPECT_EQ(mLIBAssert("ptString", "WorkSpace", 2938, "FString", 520), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Assertion Failure:\n\nptString\n\nSource of error:\nWorkSpace  Line: 2938\n\n"
            "Detected in:\nFString  Line: 520");
}

TEST(Assert, MessageBoxModality) {
  PromptRecorder boxes;
  HWND window = CreateWindowExA(0, "STATIC", "Owner caption", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetActiveWindow(window);

  // With no modality in the style, MB_TASKMODAL is added and the box has no owner; the prepared
  // answer comes back as the result.
  boxes.Answer(IDCANCEL);
  EXPECT_EQ(mMessageBox("text", "caption", MB_ICONHAND), IDCANCEL);
  EXPECT_EQ(boxes.last().owner, nullptr);
  EXPECT_EQ(boxes.last().style, static_cast<UINT4>(MB_ICONHAND | MB_TASKMODAL));

  mMessageBox("text", "caption", MB_SYSTEMMODAL | MB_ICONHAND);
  EXPECT_EQ(boxes.last().style, static_cast<UINT4>(MB_SYSTEMMODAL | MB_ICONHAND));
  // Windows may refuse the activation, so the owner and caption are compared only when the window
  // really is the active one.
  if (GetActiveWindow() == window) {
    EXPECT_EQ(boxes.last().owner, window);
    // Assertion boxes take the active window's caption.
    mAssert("x", "M", 1, MFALSE, 0);
    EXPECT_EQ(boxes.last().caption, "Owner caption");
  }
  DestroyWindow(window);
}

TEST(Assert, YesNoBoxForTheStatisticalSide) {
  PromptRecorder boxes;
  std::string longQuestion(100, 'q');
  FSTRING question = mFStringAlloc(longQuestion.c_str(), 100);
  // Five letters in a string of length 8 leave three trailing blanks, which must not reach the box
  // caption.
  FSTRING caption = mFStringAlloc("Title", 8);
  INT4 qLength = 100;
  INT4 cLength = 8;
  // Starts at 7, which is neither result, so a call that left the answer unwritten would be
  // noticed.
  INT4 answer = 7;

  boxes.Answer(IDNO);
  MFORYESNOBOX(question, &qLength, caption, &cLength, &answer);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(boxes.last().text, std::string(79, 'q'));  // cut to 79 characters
  EXPECT_EQ(boxes.last().caption, "Title");              // trailing blanks removed
  EXPECT_EQ(boxes.last().style & 0xFu, static_cast<UINT4>(MB_YESNO));

  boxes.Answer(IDYES);
  MFORYESNOBOX(question, &qLength, caption, &cLength, &answer);
  EXPECT_EQ(answer, 1);
  mFStringFree(question);
  mFStringFree(caption);
}

TEST(Platform, LoadLibraryReportsAMissingFile) {
  PromptRecorder boxes;
  // 126 is the system's error code for a module that cannot be found, and it appears in the
  // expected text.
  EXPECT_EQ(mLoadLibrary("qvxnosuch.dll", "The feature is not available."), nullptr);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Error #126 Unable to find library: qvxnosuch.dll.\n\nThe feature is not available.");
  EXPECT_EQ(boxes.last().caption, "QUORVEX");

  boxes.clear();
  MMODULE kernel = mLoadLibrary("kernel32.dll", "");
  EXPECT_NE(kernel, nullptr);
  EXPECT_EQ(boxes.count(), 0u);
  FreeLibrary(static_cast<HMODULE>(kernel));
}

TEST(Platform, WindowsVersionIsConsistent) {
  UINT4 word = 0;
  // Eight bytes are just enough for the longest expected name: WinNTAS has seven characters plus
  // the terminator.
  char name[8] = "garbage";
  INT4 code = mGetWindowsVersion(&word, name);
  // Our programs run on the NT family: a workstation or a server.
  ASSERT_TRUE(code == WINVER_NT_WS || code == WINVER_NT_AS) << code;
  EXPECT_STREQ(name, code == WINVER_NT_WS ? "WinNT" : "WinNTAS");
  EXPECT_GE(word >> 16, 4u);
  EXPECT_EQ(mGetWindowsVersion(nullptr, nullptr), code);  // the answer is kept
  EXPECT_EQ(mGetUIVersion(), 2);
}

TEST(Platform, StripTrailingBackslash) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"C:\\TMP\\", "C:\\TMP"}, {"C:\\TMP\\\\", "C:\\TMP"}, {"\\", ""}, {"a\\b", "a\\b"}, {"", ""}};
  for (const Case& c : cases) {
    // The text is edited in place, so each case works on a writable copy; the longest input needs
    // 9 of the 32 bytes.
    char text[32];
    strcpy(text, c.in);
    StripTrailingBackslash(text);
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

// Gives each test an empty folder of its own to point TEMP at, and afterwards removes the files it
// made and puts TEMP back.
class TempName : public ::testing::Test {
 protected:
  void SetUp() override {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // GetTempPathA ends its path with a backslash, so the format adds none; the process id keeps
    // simultaneous runs apart.
    snprintf(folder_, sizeof folder_, "%sqvxtemp%lu", base, GetCurrentProcessId());
    CreateDirectoryA(folder_, nullptr);
    const char* temp = getenv("TEMP");
    // Copied because later changes to the environment may invalidate the pointer from getenv. An
    // unset TEMP is saved as empty, and _putenv_s with an empty value removes the variable again.
    savedTemp_ = temp ? temp : "";
  }
  void TearDown() override {
    // The files go first, since RemoveDirectoryA removes only an empty folder.
    for (const std::string& file : created_) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder_);
    SetEnv(savedTemp_.c_str());
  }
  static void SetEnv(const char* value) { _putenv_s("TEMP", value); }
  void Create(const std::string& name) {
    FILE* file = fopen(name.c_str(), "wb");
    // A failure here leaves only this helper, not the calling test, and the name is not recorded
    // for deletion.
    ASSERT_NE(file, nullptr);
    fclose(file);
    created_.push_back(name);
  }
  char folder_[MAX_PATH];
  std::string savedTemp_;
  std::vector<std::string> created_;
};

TEST_F(TempName, FirstFreeNameInTheTempFolder) {
  SetEnv((std::string(folder_) + "\\").c_str());
  char buffer[MAX_PATH + 16];
  EXPECT_EQ(mMakeTempName(buffer), buffer);
  EXPECT_EQ(std::string(buffer), std::string(folder_) + "\\TM000000.TMP");  // one backslash

  Create(std::string(folder_) + "\\TM000000.TMP");
  Create(std::string(folder_) + "\\TM000001.TMP");
  mMakeTempName(buffer);
  EXPECT_EQ(std::string(buffer), std::string(folder_) + "\\TM000002.TMP");
}

TEST_F(TempName, TooLongAFolderFailsCleanly) {
  // 600 characters exceed MAX_PATH (260), while the 700-byte buffer could still hold folder,
  // backslash and file name: 600 + 1 + 12 + 1 = 614. The old text shows that failure empties the
  // buffer.
  SetEnv(std::string(600, 'x').c_str());
  char buffer[700] = "old";
  EXPECT_EQ(mMakeTempName(buffer), nullptr);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
