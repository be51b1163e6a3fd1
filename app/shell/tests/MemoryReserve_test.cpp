// The emergency reserve, the fatal memory path with its emergency save, and the
// fault handler of the dynamic worksheet.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "compute/tests/work_area_test_support.h"
#include "files/store/ProjectServices.h"
#include "qvxservice.h"
#include "shell/MemoryReserve.h"
#include "shell/WorksheetFaultFilter.h"
#include "shell/tests/program_prompts_test_support.h"
#include "test_support.h"

namespace {

using qvxtest::RefusingAllocator;

// A project writer that records where it was asked to save (0: written).
class RecordingProject : public ProjectObject {
 public:
  // The path is recorded before the result is returned, so a save told to fail still shows up in
  // paths. Nothing is written to disk, and a file already at that path keeps its content.
  INT4 saveProjectFile(const char* path) override {
    paths.push_back(path);
    return result;
  }
  std::vector<std::string> paths;
  INT4 result = 0;
};

// The current folder set to a new empty folder for the test's lifetime.
class TempCurrentFolder {
 public:
  // The process id keeps test programs running at the same time out of each other's folder, and
  // remove_all clears what an earlier process with the same id may have left. The folder must
  // exist before it can become the current one.
  TempCurrentFolder() {
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    previous_ = here;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::filesystem::path(temp) / ("qvx_emergency_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetCurrentDirectoryA(folder_.string().c_str());
  }
  ~TempCurrentFolder() {
    // The old folder is restored first because Windows does not remove a folder that is still a
    // process's current folder.
    SetCurrentDirectoryA(previous_.c_str());
    std::filesystem::remove_all(folder_);
  }
  std::string SavePath() const { return (folder_ / "QVXSAVE.QXJ").string(); }

 private:
  std::string previous_;
  std::filesystem::path folder_;
};

// The 4000 is the byte count the tests pass to mAlloc, so the two must change together.
constexpr char kAsk[] =
    "Insufficient memory to complete operation. Need to allocate 4000 bytes. Close other applications and select "
    "Retry. Cancel will exit Quorvex.";
constexpr char kMemoryMessage[] =
    "There is not enough Windows memory to proceed.  Please consult your Quorvex documentation on resolving memory "
    "problems.  ";

TEST(EmergencyReserve, EachFailedAllocationGivesBackOneBlockAndTheSixthStillAsks) {
  mReserveEmergencyMemory();
  ASSERT_EQ(mEmergencyBlocksHeld(), 5);
  RefusingAllocator refusing;
  qvxtest::ProgramPromptRecorder prompts;
  for (int failure = 1; failure <= 6; ++failure) {
    // The answer is set before the allocation because the box opens and is answered while mAlloc
    // is still running.
    prompts.Answer(IDRETRY);
    // One refusal fails the first try and lets the one after Retry through. A larger number would
    // bring up further boxes and upset the count below.
    RefusingAllocator::refusals = 1;
    MHANDLE block = mAlloc(0, 4000, 0);
    ASSERT_NE(block, nullptr) << failure;  // Retry tried again, and the second try succeeded
    mFree(block);
    ASSERT_EQ(prompts.count(), static_cast<size_t>(failure));
    EXPECT_EQ(prompts.last().text, kAsk);
    EXPECT_EQ(prompts.last().caption, "QUORVEX");
    EXPECT_EQ(prompts.last().style & MB_TYPEMASK, static_cast<UINT4>(MB_RETRYCANCEL));
    // After failures 1 to 4 there are 4, 3, 2 and 1 blocks left. The fifth leaves 0, and the sixth
    // has nothing more to give back but still asks.
    EXPECT_EQ(mEmergencyBlocksHeld(), failure < 5 ? 5 - failure : 0);
  }
  mReleaseEmergencyMemory();
}

TEST(EmergencyReserve, CancelSavesTheSessionFirstThenSaysSoAndEndsWithAFailureCode) {
  TempCurrentFolder folder;
  RecordingProject project;
  // Declared after project, so it is destroyed before the recorder it refers to.
  ServiceOverride writer(mProjectObject, mSetProjectObject, project);
  mReserveEmergencyMemory();
  RefusingAllocator refusing;
  qvxtest::ProgramPromptRecorder prompts;
  prompts.Answer(IDCANCEL);
  RefusingAllocator::refusals = 1;
  // The program's exit arrives here as an ExitCalled exception, which lets the test go on.
  // ADD_FAILURE is reached only if mAlloc returns.
  try {
    mAlloc(0, 4000, 0);
    ADD_FAILURE() << "the program went on";
  } catch (const qvxtest::ExitCalled& exit) {
    EXPECT_NE(exit.code, 0);
  }
  ASSERT_EQ(project.paths.size(), 1u);
  EXPECT_EQ(project.paths[0], folder.SavePath());
  ASSERT_EQ(prompts.count(), 2u);
  // Box 0 is the Retry or Cancel question. Box 1 already names the saved file, so the save has to
  // be finished before its text is put together.
  EXPECT_EQ(prompts.prompts()[1].caption, "QUORVEX - FATAL ERROR");
  EXPECT_EQ(prompts.prompts()[1].text,
            std::string(kMemoryMessage) + "Meanwhile, your session has been saved in " + folder.SavePath() + ".  ");
  EXPECT_EQ(prompts.prompts()[1].style & MB_ICONMASK, static_cast<UINT4>(MB_ICONSTOP));
  mReleaseEmergencyMemory();
}

TEST(EmergencySave, ThePathHasOneBackslashBeforeTheName) {
  const struct {
    const char* folder;
    const char* path;
  } cases[] = {
      {"C:\\work", "C:\\work\\QVXSAVE.QXJ"},
      {"C:\\", "C:\\QVXSAVE.QXJ"},
      {"\\\\server\\share\\", "\\\\server\\share\\QVXSAVE.QXJ"},
  };
  for (const auto& c : cases) EXPECT_EQ(mEmergencySavePath(c.folder), c.path) << c.folder;
}

TEST(EmergencySave, AnExistingFileIsReplacedOnlyAfterYes) {
  TempCurrentFolder folder;
  // The temporary stream closes at the end of this statement, so the file exists and is no longer
  // open when the save looks for it.
  std::ofstream(folder.SavePath()) << "old";
  RecordingProject project;
  ServiceOverride writer(mProjectObject, mSetProjectObject, project);
  qvxtest::ProgramPromptRecorder prompts;
  prompts.Answer(IDNO);
  EXPECT_EQ(mAutoSaveProject(), 0);
  EXPECT_TRUE(project.paths.empty());
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, folder.SavePath() + "\nThis file already exists.\n\nReplace existing file?");
  EXPECT_EQ(prompts.last().caption, "Save Worksheet As");
  // The three masks pick out the buttons, the default button and the icon. The second button, No,
  // is the default, so pressing Enter alone does not replace the file.
  EXPECT_EQ(prompts.last().style & (MB_TYPEMASK | MB_DEFMASK | MB_ICONMASK),
            static_cast<UINT4>(MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION));

  // The recorder left the old file in place, so the second save meets the same question and needs
  // its own answer.
  prompts.Answer(IDYES);
  EXPECT_EQ(mAutoSaveProject(), 1);
  EXPECT_EQ(project.paths.size(), 1u);
}

TEST(FatalAllocation, AFailedBlockNamesTheCallerThenTellsThatNothingWasSaved) {
  TempCurrentFolder folder;
  RecordingProject project;  // the project save fails
  project.result = 1;
  ServiceOverride writer(mProjectObject, mSetProjectObject, project);
  qvxtest::ProgramPromptRecorder prompts;
  // 2 to the power 62 is 4611686018427387904, the number in the expected text. No process has that
  // much address space, so GlobalAlloc itself fails and no RefusingAllocator is needed. The shift
  // relies on a 64-bit SIZE_T.
  const SIZE_T huge = SIZE_T{1} << 62;
  try {
    qvxAlloc(GMEM_MOVEABLE, huge, "Caller.cpp", 12);
    ADD_FAILURE() << "the program went on";
  } catch (const qvxtest::ExitCalled& exit) {
    EXPECT_NE(exit.code, 0);
  }
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.prompts()[0].caption, "Utility_w");
  // rfind with position 0 tests only the start of the text, which leaves the error number after
  // the equals signs open. The 2 in the text is GMEM_MOVEABLE.
  EXPECT_EQ(prompts.prompts()[0].text.rfind(
                "Memory Allocation Error:\nFile:Caller.cpp Line:12\nqvxAlloc->GlobalAlloc( 2, 4611686018427387904)\n"
                "Failed with mGetLastError()==",
                0),
            0u);
  EXPECT_EQ(prompts.prompts()[1].caption, "QUORVEX - FATAL ERROR");
  EXPECT_EQ(prompts.prompts()[1].text, std::string(kMemoryMessage) + "Your session could not be saved.  ");
  EXPECT_EQ(prompts.prompts()[2].text, "You should probably restart Windows");
}

TEST(FaultCommit, TheSizeIsTheMultipleOfTheGranularityCutAtTheRegionEnd) {
  constexpr size_t kBig = size_t{1} << 30;
  const struct {
    INT4 multiplier;
    size_t granularity, region, toEnd, bytes;
  } cases[] = {
      {4, 65536, kBig, kBig, 262144},    // 4 x 64 KB
      {4, 65536, kBig, 100000, 100000},  // cut to end at the region's end
      {1, 1024, kBig, kBig, 4096},       // a granularity below 4096 counts as 4096
      {3, 4096, 8192, 8192, 8192},       // at most the region's size
  };
  for (const auto& c : cases)
    EXPECT_EQ(mFaultCommitBytes(c.multiplier, c.granularity, c.region, c.toEnd), c.bytes) << c.multiplier;

  qvxtest::ProgramPromptRecorder prompts;
  // With no bytes left before the region's end, the product 65536 is cut to 0. That raises the
  // assertion box, and the answer is 1 instead of an empty size.
  EXPECT_EQ(mFaultCommitBytes(1, 65536, kBig, 0), 1u);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("dwSize > 0"), std::string::npos);
}

// The tests reach the filter in two ways: a real write with the handler installed, and made-up
// exception records passed straight to it through Filter.
class WorksheetFaults : public worktest::WorkAreaTest {
 protected:
  // A word of the work area's range on a page that is only reserved.
  static char* ReservedWord() {
    const WorkAreaRange range = mWorkAreaRange();
    // The search starts in the middle of the range and goes up one 4096-byte page at a time, with
    // room for eight bytes at each stop. The offset returned is rounded down to a multiple of 8
    // for a double, so 100 would become 96. Without a reserved page the result is null, which
    // callers must check.
    for (size_t offset = range.bytes / 2; offset + 8 <= range.bytes; offset += 4096) {
      MEMORY_BASIC_INFORMATION info;
      if (VirtualQuery(range.base + offset, &info, sizeof info) && info.State == MEM_RESERVE)
        return range.base + offset / 8 * 8;
    }
    return nullptr;
  }

  // The filter's answer to an exception of the code at the address; a write when
  // writing is set.
  static LONG Filter(DWORD code, const void* address, bool writing) {
    EXCEPTION_RECORD record{};
    record.ExceptionCode = code;
    // Windows describes an access violation with two values, first 0 for a read or 1 for a write,
    // then the address touched. The filter gets the same layout here.
    record.NumberParameters = 2;
    record.ExceptionInformation[0] = writing ? 1 : 0;
    record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(address);
    CONTEXT context{};
    EXCEPTION_POINTERS pointers{&record, &context};
    return mWorksheetFaultFilter(&pointers);
  }
};

TEST_F(WorksheetFaults, AWriteInsideTheReservationIsCommittedAndGoesOn) {
  // Volatile makes the store and the load below really touch memory. Otherwise the compiler could
  // pass 42.5 straight on and no fault need occur.
  volatile double* word = reinterpret_cast<double*>(ReservedWord());
  ASSERT_NE(word, nullptr);
  qvxtest::ProgramPromptRecorder prompts;
  mInstallWorksheetFaultHandler();
  *word = 42.5;
  const double read = *word;
  // The handler is removed before the checks, so that a fault in later code is not taken for one
  // of the worksheet's.
  mRemoveWorksheetFaultHandler();
  EXPECT_EQ(read, 42.5);
  MEMORY_BASIC_INFORMATION info;
  ASSERT_NE(VirtualQuery(const_cast<double*>(word), &info, sizeof info), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  // Only the first repair of the process is reported (an assertion box).
  EXPECT_LE(prompts.count(), 1u);
}

TEST_F(WorksheetFaults, AnyOtherFaultEndsTheProgramWithItsCode) {
  const double outside = 0;
  char* reserved = ReservedWord();
  ASSERT_NE(reserved, nullptr);
  // Each case departs from the write that is repaired: a read, an address on the stack, the first
  // byte past the range, and another exception code at an address that would otherwise qualify.
  const struct {
    DWORD code;
    const void* address;
    bool writing;
    const char* text;
  } cases[] = {
      {EXCEPTION_ACCESS_VIOLATION, reserved, false, "Quorvex encountered an unexpected exception code: c0000005"},
      {EXCEPTION_ACCESS_VIOLATION, &outside, true, "Quorvex encountered an unexpected exception code: c0000005"},
      {EXCEPTION_ACCESS_VIOLATION, mWorkAreaRange().base + mWorkAreaRange().bytes, true,
       "Quorvex encountered an unexpected exception code: c0000005"},
      {EXCEPTION_INT_DIVIDE_BY_ZERO, reserved, true, "Quorvex encountered an unexpected exception code: c0000094"},
  };
  for (const auto& c : cases) {
    // A new recorder for each case keeps the expected count at one box.
    qvxtest::ProgramPromptRecorder prompts;
    try {
      Filter(c.code, c.address, c.writing);
      ADD_FAILURE() << "the program went on: " << c.text;
    } catch (const qvxtest::ExitCalled& exit) {
      EXPECT_NE(exit.code, 0);
    }
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_EQ(prompts.last().text, c.text);
  }
  // Nothing was committed for them.
  MEMORY_BASIC_INFORMATION info;
  ASSERT_NE(VirtualQuery(reserved, &info, sizeof info), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));
}

TEST(StackSize, TheCommittedStackHoldsTheCallersFrame) {
  // The variable's address stands for this frame. VirtualQuery measures upward from the page
  // holding it, and the stack grows downward, so the region covers the callers' frames too.
  volatile char local = 0;
  MEMORY_BASIC_INFORMATION info;
  ASSERT_NE(VirtualQuery(const_cast<char*>(&local), &info, sizeof info), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  // At least the committed pages from this frame up to the stack's base.
  EXPECT_GE(mGetStackSize(), info.RegionSize);
}

}  // namespace
