// The General preference page: the items read from and written to the
// initialisation file, the accessors and their fallbacks, the memory items' rules,
// the preloading by memory management, the printer set-up file and the dialog's
// check of the worksheet size.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "compute/WorkAreaMemory.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "session/tests/session_test_support.h"
#include "shell/GeneralPrefs.h"
#include "shell/LocaleSeparators.h"
#include "test_support.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// GetTempPathA ends the folder with a backslash, so the name is appended without a separator.
std::string TempPath(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

// Reads one item back through the Windows profile functions, independently of the page's own code.
// The default text "(absent)" tells a key that is not in the file from one stored with an empty
// value.
std::string Profile(const std::string& file, const char* section, const char* key) {
  char text[256] = {};
  GetPrivateProfileStringA(section, key, "(absent)", text, sizeof text, file.c_str());
  return text;
}

// Each test gets its own store and temporary file. The tests drive the page through
// mGeneralPrefDriverProc by operation number: 0 loads, 2 commits the edited copy to the applied
// one, 1 saves, and 3 and 6 throw the edits away.
class GeneralPrefsTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    file_ = TempPath("qvx_general_prefs_test.ini");
    std::remove(file_.c_str());
  }
  void TearDown() override {
    // The store goes before its file is deleted; a test that never called Load has none to end.
    if (store_) mPREF_Terminate(store_);
    std::remove(file_.c_str());
  }

  // Writes the file's text and loads the page from it.
  void Load(const std::string& text) {
    // A test may load several times, so the store of the previous load is ended here and TearDown
    // has only the last one to end.
    if (store_) mPREF_Terminate(store_);
    store_ = nullptr;
    // A new file each time, so that no cached copy of an earlier one is read.
    std::remove(file_.c_str());
    // The counter is raised before use: the first load of a test writes
    // qvx_general_prefs_test1.ini, the second qvx_general_prefs_test2.ini. file_ follows, so
    // Profile and TearDown work on the latest file.
    file_ = TempPath(("qvx_general_prefs_test" + std::to_string(++files_) + ".ini").c_str());
    // Binary mode keeps the "\r\n" of the text as it stands. The unnamed stream is closed at the
    // end of this statement, so the whole text is on the disk before the store opens it.
    std::ofstream(file_, std::ios::binary) << text;
    store_ = mPREF_Initialize(GetModuleHandleA(nullptr), file_.c_str());
    ASSERT_NE(store_, nullptr);
    ASSERT_EQ(mGeneralPrefDriverProc(0, store_, nullptr), 1);
  }

  std::string file_;
  MHANDLE store_ = nullptr;
  int files_ = 0;
};

TEST_F(GeneralPrefsTest, AnEmptyFileGivesTheDefaults) {
  Load("");
  const GeneralPrefs& p = mGeneralPrefsApplied();
  EXPECT_EQ(p.worksheetSize, 100000);
  EXPECT_EQ(p.dynamicWorksheet, 1);
  EXPECT_EQ(p.undoEnabled, 0);
  EXPECT_EQ(p.memoryManagement, 0);
  EXPECT_EQ(p.criticalErrorOption, 1u);
  EXPECT_EQ(mGetDefMemoryPoolPageSize(), 65535u);
  EXPECT_EQ(mGetShowRecentFiles(), 1);
  EXPECT_EQ(mGetMoreNumericalErrorInfo(), 0);
  EXPECT_EQ(mIsUndoEnabled(), MFALSE);
  // Absent (65535): 0.80 of the free memory.
  EXPECT_DOUBLE_EQ(mPrefGetPercentFree(), 0.80);
  // The traps by code, 137 and codes outside the range included.
  const INT4 traps[][2] = {{129, 1}, {130, 0}, {131, 1}, {132, 1}, {133, 0}, {134, 0}, {135, 1},
                           {136, 1}, {137, 1}, {138, 1}, {139, 1}, {128, 1}, {140, 1}};
  // One loop covers the whole table; the code streamed at the end tells which row failed.
  for (const auto& t : traps) EXPECT_EQ(mGetFloatTrapOption(t[0]), t[1]) << t[0];
}

TEST_F(GeneralPrefsTest, StoredValuesAndTheirFallbacks) {
  Load("[Data]\r\nWorksheet Size=5000\r\n[General]\r\nEFileMemoryMax=25\r\nTrapFloatDenormal=True\r\n"
       "TrapFloatInvalidNumber=False\r\nUndoEnabled=True\r\nMemoryMgmt=2\r\nCriticalErrorOption=3\r\n");
  EXPECT_EQ(mGeneralPrefsApplied().worksheetSize, 10000);  // 10000 or less is 10000
  // The argument is the fallback. 10000 is within the range, so the stored size is the answer and
  // the 1 is not used.
  EXPECT_EQ(mGetPrefWorksheetSize(1), 10000);
  EXPECT_DOUBLE_EQ(mPrefGetPercentFree(), 0.25);
  // With an empty file code 130 is 0 and code 129 is 1. The file asks for the opposite of both, so
  // these two checks fail if its trap items are not read.
  EXPECT_EQ(mGetFloatTrapOption(130), 1);
  EXPECT_EQ(mGetFloatTrapOption(129), 0);
  EXPECT_EQ(mGeneralPrefsApplied().undoEnabled, 0);  // whatever the file holds
  EXPECT_EQ(mGeneralPrefsApplied().memoryManagement, 2);
  EXPECT_EQ(mGetCriticalErrorOption(), 3u);
  // The edited copy starts as the applied one.
  EXPECT_EQ(mGeneralPrefsEdited().worksheetSize, 10000);

  // Above the largest size: kept, but the accessor answers with the fallback.
  Load("[Data]\r\nWorksheet Size=150000001\r\n");
  EXPECT_EQ(mGeneralPrefsApplied().worksheetSize, 150000001);
  // 150000001 is one above the largest size, so the caller's 123456 comes back; 150000000, loaded
  // next, is the limit itself and is still answered as stored.
  EXPECT_EQ(mGetPrefWorksheetSize(123456), 123456);
  Load("[Data]\r\nWorksheet Size=150000000\r\n");
  EXPECT_EQ(mGetPrefWorksheetSize(123456), 150000000);
}

TEST_F(GeneralPrefsTest, IndicatorSwitches) {
  struct Case {
    const char* text;
    // May list more switches than the text has characters: "10110" has five, and switches 5 and 6
    // are then expected to be off.
    std::vector<INT4> switches;  // switches 0, 1, ...
  } cases[] = {
      {"10110", {1, 0, 1, 1, 0, 0, 0}},
      {"", {0, 0, 0}},
      {"x0", {1, 0, 0}},  // anything but "0" is on
      // A text of 66 characters or more: every switch off.
      {"111111111111111111111111111111111111111111111111111111111111111111", {0, 0, 0}},
      {"11111111111111111111111111111111111111111111111111111111111111111", {1, 1, 1}},
  };
  for (const Case& c : cases) {
    Load(std::string("[General]\r\nIndicatorSwitch=") + c.text + "\r\n");
    for (size_t n = 0; n < c.switches.size(); ++n)
      EXPECT_EQ(mGetIndicatorSwitch(static_cast<INT4>(n)), c.switches[n]) << c.text << " " << n;
    // A negative number is off whatever the text holds, even where switch 0 is on.
    EXPECT_EQ(mGetIndicatorSwitch(-1), 0);
  }
}

TEST_F(GeneralPrefsTest, TheSeparatorSwitchesFollowTheFile) {
  // The starting values, 1 and 0, are the reverse of what the second file below asks for, so both
  // switches must move for the test to pass.
  mLocaleWarningSwitch(1);
  mLocaleSecondSwitch(0);
  // Absent: the switches' values stand.
  Load("");
  EXPECT_EQ(mGeneralPrefsApplied().separatorWarnings, 1);
  EXPECT_EQ(mGeneralPrefsApplied().alternateLanguage, 0);
  Load("[General]\r\nDisplay Separator Warnings=False\r\nAlternate Language=True\r\n");
  // The argument 2 reads a switch; 0 and 1, as above, set it.
  EXPECT_EQ(mLocaleWarningSwitch(2), 0);
  EXPECT_EQ(mLocaleSecondSwitch(2), 1);
}

// The edits take the whole path to the disk: edited copy, commit to the applied copy, save to the
// store, then the flush, after which the file is read back.
TEST_F(GeneralPrefsTest, SavingWritesOnlyItsItems) {
  // The file starts empty, so an item found in it at the end was put there by the save.
  Load("");
  GeneralPrefs& edited = mGeneralPrefsEdited();
  edited.worksheetSize = 250000;
  edited.dynamicWorksheet = 0;
  edited.separatorWarnings = 0;
  edited.alternateLanguage = 0;
  mSetGeneralPrefsChanged(true);
  mGeneralPrefDriverProc(2, store_, nullptr);  // commit
  EXPECT_FALSE(mGeneralPrefsChanged());
  mGeneralPrefDriverProc(1, store_, nullptr);  // save
  mPREF_SetItemValue(store_, 0, 0, nullptr);   // the cache to the disk
  EXPECT_EQ(Profile(file_, "Data", "Worksheet Size"), "250000");
  EXPECT_EQ(Profile(file_, "General", "DynamicWorksheet"), "False");
  EXPECT_EQ(Profile(file_, "General", "Display Separator Warnings"), "False");
  EXPECT_EQ(Profile(file_, "General", "Alternate Language"), "False");
  // Written although the test never edits it, with the value that the load forces.
  EXPECT_EQ(Profile(file_, "General", "UndoEnabled"), "False");
  EXPECT_EQ(mLocaleWarningSwitch(2), 0);
  // These items belong to the page's data but not to what a save writes; a key that appears here
  // would show that the save has grown.
  for (const char* key : {"MemoryMgmt", "EFileMemoryMax", "TrapFloatOverflow", "IndicatorSwitch", "StackCheck"})
    EXPECT_EQ(Profile(file_, "General", key), "(absent)") << key;
}

TEST_F(GeneralPrefsTest, RevertAndExitDropTheEdits) {
  Load("");
  // Both operations must bring the edited size back to the applied 100000 that the empty file
  // gave, and clear the changed mark.
  for (INT4 operation : {3, 6}) {
    mGeneralPrefsEdited().worksheetSize = 777777;
    mSetGeneralPrefsChanged(true);
    mGeneralPrefDriverProc(operation, store_, nullptr);
    EXPECT_EQ(mGeneralPrefsEdited().worksheetSize, 100000) << operation;
    EXPECT_FALSE(mGeneralPrefsChanged()) << operation;
  }
  EXPECT_EQ(mGeneralPrefDriverProc(4, store_, nullptr), 1);
  EXPECT_EQ(mGeneralPrefDriverProc(9, store_, nullptr), 1);
}

// The rules take their input as arguments, so no store or file is needed and the plain TEST is
// enough.
TEST(GeneralMemoryItems, Rules) {
  EXPECT_EQ(mPageSizeMultiplierOf(0), 1);
  EXPECT_EQ(mPageSizeMultiplierOf(-3), 1);
  EXPECT_EQ(mPageSizeMultiplierOf(4), 4);
  // Shares from 10 to 100 percent are taken as given; 5, 9 and 101 lie outside and fall back to
  // 0.75.
  const std::pair<INT4, double> shares[] = {{5, 0.75}, {9, 0.75}, {10, 0.10}, {100, 1.00}, {101, 0.75}, {75, 0.75}};
  for (const auto& [percent, share] : shares) EXPECT_DOUBLE_EQ(mMaxPercentOfFreeMemoryOf(percent), share) << percent;
  // Only an empty text or "false", in any mix of cases, switches off. "No" and "0" therefore count
  // as on.
  for (const char* off : {"False", "false", "FALSE", "fAlSe", ""}) EXPECT_FALSE(mWorkingSetSwitchOf(off)) << off;
  for (const char* on : {"True", "No", "0", "yes"}) EXPECT_TRUE(mWorkingSetSwitchOf(on)) << on;
  // 500000 is the least size: "1000" is raised to it. An empty text takes the second argument,
  // 2000000 in the next line, and that too is raised when it is as small as 1000.
  EXPECT_EQ(mWorkingSetSizeOf("1000", 2000000), 500000u);
  EXPECT_EQ(mWorkingSetSizeOf("", 2000000), 2000000u);
  EXPECT_EQ(mWorkingSetSizeOf("", 1000), 500000u);
  EXPECT_EQ(mWorkingSetSizeOf("600000", 2000000), 600000u);
  INT4 cells = 0;
  // Both limits are valid sizes themselves: 10000 and 150000000 pass, 9999 and 150000001 do not.
  const std::pair<const char*, bool> sizes[] = {{"10000", true},   {"9999", false},     {"150000000", true},
                                                {"150000001", false}, {"", false}, {"12a", false}};
  for (const auto& [text, valid] : sizes) EXPECT_EQ(mParseWorksheetSize(text, cells), valid) << text;
}

// The libraries bound, by name, in order.
class SeenPreloads : public LibraryPreloads {
 public:
  // Answers with a figure the test sets, so the outcome does not depend on the machine's real
  // memory.
  unsigned long long totalPhysicalMemory() override { return memory; }
  void bindDataFileLibrary() override { seen.push_back("data file"); }
  // A leading minus marks a release, so one list shows what was bound, what was released and in
  // which order.
  void releaseDataFileLibrary() override { seen.push_back("-data file"); }
  void loadPrintLibrary() override { seen.push_back("print"); }
  void unloadPrintLibrary() override { seen.push_back("-print"); }
  void bindTableControl() override { seen.push_back("table control"); }
  void releaseTableControl() override { seen.push_back("-table control"); }
  // The DDE link manager has no release here, which is why "dde" has no "-dde" partner in the
  // expected lists.
  void bindDdeLinkManager() override { seen.push_back("dde"); }
  unsigned long long memory = 0;
  std::vector<std::string> seen;
};

// Management 2 binds only DDE even with 1 << 34 bytes, and 1 binds everything even with 1000. With
// 0 the memory decides: 11000000 bytes are enough for everything, 10999999 are not.
TEST_F(GeneralPrefsTest, PreloadingByMemoryManagement) {
  using Seen = std::vector<std::string>;
  const Seen all = {"data file", "print", "table control", "dde", "-data file", "-print", "-table control"};
  const Seen ddeOnly = {"dde"};
  struct Case {
    INT4 management;
    unsigned long long memory;
    const Seen& seen;
  } cases[] = {
      {2, 1ull << 34, ddeOnly}, {1, 1000, all}, {0, 11000000, all}, {0, 10999999, ddeOnly},
  };
  for (const Case& c : cases) {
    SeenPreloads preloads;
    preloads.memory = c.memory;
    // Declared after preloads, so it is destroyed first, while the recorder it was given still
    // exists.
    ServiceOverride installed(mLibraryPreloads, mSetLibraryPreloads, preloads);
    // Set directly on the applied copy, the one the preloading goes by, without a load or a
    // commit.
    mGeneralPrefsApplied().memoryManagement = c.management;
    mPreloadLibraries();
    mUnloadLibraries();
    mUnloadLibraries();  // undone once only
    EXPECT_EQ(preloads.seen, c.seen) << c.management << " " << c.memory;
  }
}

TEST_F(GeneralPrefsTest, PrinterSetUpFileRoundTripAndDamagedFiles) {
  const std::string path = TempPath("qvx12spr_test.cfg");
  // A device mode with 10 bytes of the driver's own.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA) + 10);
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  std::strcpy(reinterpret_cast<char*>(mode->dmDeviceName), "Test Printer");
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmDriverExtra = 10;
  mode->dmCopies = 3;
  // Marks the last of the driver's own bytes, at index 156 + 9 = 165, so that a copy that stops at
  // the end of DEVMODEA is noticed.
  reinterpret_cast<unsigned char*>(mode)[sizeof(DEVMODEA) + 9] = 0xAB;
  GlobalUnlock(block);
  ASSERT_EQ(mWritePrintSetupFile(path.c_str(), block), 0u);
  // Writing leaves the block with the caller, who frees it.
  GlobalFree(block);
  {
    // Opened at the end, so the position is the file's size. 166 bytes means that the file holds
    // the block alone, with no header of its own.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<size_t>(in.tellg()), 156u + 10u);
  }
  const HGLOBAL read = static_cast<HGLOBAL>(mReadPrintSetupFile(path.c_str()));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(GlobalSize(read), 166u);
  const auto* back = static_cast<const DEVMODEA*>(GlobalLock(read));
  EXPECT_STREQ(reinterpret_cast<const char*>(back->dmDeviceName), "Test Printer");
  EXPECT_EQ(back->dmCopies, 3);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(back)[165], 0xAB);
  GlobalUnlock(read);
  // The reader hands over a block of its own, which the caller must free.
  GlobalFree(read);

  // A file whose size does not agree with its block is ignored, and says nothing.
  qvxtest::PromptRecorder boxes;
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // In order: one byte short, one byte too long, cut within the DEVMODEA itself, and empty.
  const std::string damaged[] = {bytes.substr(0, 165), bytes + "x", bytes.substr(0, 100), std::string()};
  for (const std::string& d : damaged) {
    // The stream closes at the end of the statement, so the damaged file is complete before it is
    // read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << d;
    EXPECT_EQ(mReadPrintSetupFile(path.c_str()), nullptr) << d.size();
  }
  std::remove(path.c_str());
  EXPECT_EQ(mReadPrintSetupFile(path.c_str()), nullptr);  // absent
  // Covers the four damaged files and the absent one: each gave nullptr without a message box.
  EXPECT_EQ(boxes.count(), 0u);
  // A file that cannot be made gives the open error.
  EXPECT_NE(mWritePrintSetupFile("Z:\\no\\such\\folder\\qvx12spr.cfg", nullptr), 1u);
}

TEST_F(GeneralPrefsTest, TheDialogRefusesASizeOutOfRangeAndStaysOpen) {
  Load("");
  qvxtest::PromptRecorder boxes;
  bool stayedOpen = false;
  sessiontest::WindowWatch watch("General Preferences");
  // Set before the dialog is run, because mRunGeneralPrefsDialog returns only when the dialog has
  // ended; what the user does must happen inside this callback.
  watch.onOpen = [&](HWND dialog) {
    SetDlgItemTextA(dialog, 12022, "5000");
    // SendMessageA returns once the dialog has handled OK, so the result of the refusal can be
    // read straight after it.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    // Refused: nothing taken, the whole text selected for typing again.
    DWORD start = 1, end = 0;
    SendMessageA(GetDlgItem(dialog, 12022), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The selection must run from 0 to 4, the length of "5000". start was set to 1 beforehand, so
    // a query that fills in nothing cannot pass.
    stayedOpen = !mGeneralPrefsChanged() && start == 0 && end == 4;
    SetDlgItemTextA(dialog, 12022, "20000");
    CheckRadioButton(dialog, 12020, 12021, 12021);
    // 20000 is within the range, so this second OK is accepted and ends the dialog.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(mRunGeneralPrefsDialog(nullptr), 1);
  EXPECT_TRUE(stayedOpen);
  // Exactly one box: the refusal of 5000, and none for 20000.
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Worksheet size must be between 10000 and 150000000.\n\nPlease enter a number in this range.");
  EXPECT_EQ(boxes.last().caption, "QUORVEX");
  // The mask leaves the icon alone, so the box's buttons do not matter to the check.
  EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONEXCLAMATION));
  EXPECT_TRUE(mGeneralPrefsChanged());
  EXPECT_EQ(mGeneralPrefsEdited().worksheetSize, 20000);
  EXPECT_EQ(mGeneralPrefsEdited().dynamicWorksheet, 0);
  EXPECT_EQ(mGeneralPrefsApplied().worksheetSize, 100000);  // until committed
}

}  // namespace
