// The rules a session file's name passes before anything is opened: the full name
// built for a kind, the device a name stands for, the reserved device names and
// the policy for an output file that exists.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "grammar_test_support.h"
#include "compute/ErrorRecorder.h"
#include "interp/FileNameBuffer.h"
#include "interp/OutputLine.h"
#include "interp/SessionFileKinds.h"
#include "interp/SessionFileSlots.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "interp/ExecLevels.h"
#include "interp/ReaderState.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "test_support.h"

namespace session_file_kinds_test {

using namespace grammartest;

class SessionFileKinds : public GrammarTest {};

TEST_F(SessionFileKinds, FullNames) {
  // A name has an extension when a "." follows its last "\"; the kind's extension
  // is added to one without; no name takes the kind's default.
  const struct {
    INT4 kind;
    const char* given;
    const char* expected;
    INT4 isDefault;
  } cases[] = {
      {2, "", "QUORVEX.QXW", 1},          {2, "DATA", "DATA.QXW", 0},
      {2, "DATA.OLD", "DATA.OLD", 0},     {2, "DIR.X\\DATA", "DIR.X\\DATA.QXW", 0},
      {10, "", "QUORVEX.QXT", 1},         {10, "book", "book.QXT", 0},
      {1, "values", "values.DAT", 0},     {4, "log", "log.LIS", 0},
      {3, "", "QUORVEX.QVX", 1},          {26, "", "QUORVEX.QXJ", 1},
      {18, "", "QXS12FF.DES", 1},         {19, "", "QXS12PB.DES", 1},
      {25, "mine", "QVXGRAPH.MSG", 1},    {11, "notes", "notes", 0},
      {40, "", "QUORVEX.QXW", 1},
  };
  for (const auto& c : cases) {
    std::string full;
    INT4 isDefault = -1;
    EXPECT_EQ(FILENAME(c.kind, c.given, true, full, isDefault), 0) << c.kind << " " << c.given;
    EXPECT_EQ(full, c.expected) << c.kind << " " << c.given;
    EXPECT_EQ(isDefault, c.isDefault) << c.kind << " " << c.given;
  }
  std::string full;
  INT4 isDefault = 0;
  EXPECT_EQ(FILENAME(2, "DATA", false, full, isDefault), 0);
  EXPECT_EQ(full, "DATA");
  EXPECT_EQ(mSessionTranscript(), Lines{});
}

TEST_F(SessionFileKinds, NamesRefusedOrKeptWithoutExtension) {
  std::string full = "previous";
  INT4 isDefault = 0;
  // Over 260 characters: refused whole, never cut into another name.
  EXPECT_EQ(FILENAME(2, std::string(261, 'a'), true, full, isDefault), msg::kInvalidFileName);
  EXPECT_EQ(full, "");
  // Characters no file name holds.
  EXPECT_EQ(FILENAME(2, "a?b", true, full, isDefault), msg::kInvalidFileName);
  EXPECT_EQ(FILENAME(2, "a|b", true, full, isDefault), msg::kInvalidFileName);
  // A long name in a folder that does not exist.
  EXPECT_EQ(FILENAME(2, "sfk_no_folder\\" + std::string(190, 'b'), true, full, isDefault), msg::kInvalidFileName);
  EXPECT_EQ(mSessionTranscript(), Lines{});

  // 258 characters: the extension would pass 260, so the name stays as it is.
  std::string name;
  for (int i = 0; i < 125; ++i) name += ".\\";
  name += "zzzzzzzz";
  ASSERT_EQ(name.size(), 258u);
  EXPECT_EQ(FILENAME(2, name, true, full, isDefault), 0);
  EXPECT_EQ(full, name);
  EXPECT_EQ(mSessionTranscript(), (Lines{"* NOTE  * Length of filename plus file extension is greater than 260.",
                                         "          Cannot add file extension."}));
}

TEST_F(SessionFileKinds, DeviceClasses) {
  const struct {
    const char* name;
    DeviceClass expected;
  } cases[] = {
      {"TERMINAL", DeviceClass::kTerminal}, {"Terminal.dat", DeviceClass::kTerminal},
      {"TERMINA", DeviceClass::kFile},      {"TAPE2.DAT", DeviceClass::kTape},
      {"tape", DeviceClass::kTape},         {"PRINTER1", DeviceClass::kPrinter},
      {"PRINTE", DeviceClass::kFile},       {"lpt1", DeviceClass::kReserved},
      {"LPT1.DAT", DeviceClass::kFile},     {"con", DeviceClass::kReserved},
      {"user", DeviceClass::kReserved},     {"LINE", DeviceClass::kReserved},
      {"LPT2", DeviceClass::kFile},         {"data", DeviceClass::kFile},
  };
  for (const auto& c : cases) EXPECT_EQ(mDeviceClass(c.name), c.expected) << c.name;
}

TEST_F(SessionFileKinds, ReservedDeviceNames) {
  const struct {
    std::string name;
    INT4 expected;
  } cases[] = {
      {"lpt1    ", 1}, {"LPT2", 0}, {"", 0}, {"   ", 0}, {"ERR", 1}, {"com1", 1}, {"COM2", 0}, {" NUL", 0},
  };
  for (auto c : cases)
    EXPECT_EQ(mFIsDeviceName(FSTRING{c.name.data(), static_cast<INT4>(c.name.size())}), c.expected) << c.name;
}

TEST_F(SessionFileKinds, ExistingFilePolicies) {
  const struct {
    INT4 kind;
    bool interactive, given;
    INT4 choice, expected;
  } cases[] = {
      {1, true, false, 0, 0},  {1, true, true, 0, 4},   {1, false, true, 0, 2},  {2, true, false, 0, 2},
      {2, true, true, 0, 4},   {10, false, true, 0, 2}, {4, true, true, 0, 1},   {4, false, false, 3, 1},
      {7, true, true, 2, 1},   {13, true, false, 0, 0}, {13, false, true, 0, 2}, {21, true, false, 0, 0},
      {25, true, true, 0, 2},  {26, true, true, 0, 0},  {9, false, true, 0, 0},
      // NORE turns 2 and 4 into 3; REPL turns 4 into 2 and leaves 2.
      {10, true, true, 3, 3},  {10, true, false, 3, 3}, {10, true, true, 2, 2},  {10, false, true, 2, 2},
      {1, true, false, 3, 0},  {1, true, false, 2, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mExistingFilePolicy(c.kind, c.interactive, c.given, c.choice), c.expected)
        << c.kind << " " << c.interactive << c.given << " " << c.choice;
}

TEST_F(SessionFileKinds, StatusLines) {
  FILESTAT(10, 2, "b.QXT", 2, true);
  mReplacedNote();  // the closer's note, once the file is replaced
  FILESTAT(10, 1, "b.QXT", 0, true);
  FILESTAT(4, 2, "o.LIS", 1, true);
  FILESTAT(4, 2, "n.LIS", 1, false);
  FILESTAT(7, 2, "j.QXN", 1, false);
  FILESTAT(11, 1, "t", 0, true);
  EXPECT_EQ(mSessionTranscript(), (Lines{"Saving worksheet in file: b.QXT", "* NOTE  * Existing file replaced.",
                                         "Retrieving worksheet from file: b.QXT",
                                         "Collecting Quorvex session in file: o.LIS",
                                         "* NOTE  * Appending to existing file.",
                                         "Collecting Quorvex session in file: n.LIS",
                                         "Collecting keyboard input (commands and data) ", "in file: j.QXN"}));
}

std::string Contents(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the portable worksheet "sfk_sheet" for output with REPLACE, writes a line and
// closes it, with an error recorded before the close when failing is true.
void WriteAnew(bool failing) {
  std::string name = "sfk_sheet";
  SETFNAME(FSTRING{name.data(), 9}, 9, 9);
  mFileReplaceMode() = 2;
  INT4 unit = 0;
  OPNFIL(kKindPortableWorksheet, 2, unit);
  ASSERT_EQ(unit, SessionFileSlots::kFirstOutputUnit);
  // Until the close the target is untouched; the lines go to the temporary file.
  EXPECT_EQ(Contents("sfk_sheet.QXT"), "old\r\n");
  mUnitWriteLine(unit, "new", 3);
  if (failing) REPERR(msg::kImpossible, 4);
  OPNFIL(kKindPortableWorksheet, -2, unit);
}

TEST_F(SessionFileKinds, AFileWrittenAnewReplacesItsTargetOnlyWithoutAnError) {
  { std::ofstream("sfk_sheet.QXT", std::ios::binary) << "old\r\n"; }
  WriteAnew(true);
  EXPECT_EQ(Contents("sfk_sheet.QXT"), "old\r\n");
  EXPECT_EQ(Contents("sfk_sheet.QXT.~qvx"), "");
  // Nothing was replaced, and nothing says so.
  for (const std::string& line : mSessionTranscript()) EXPECT_EQ(line.find("replaced"), std::string::npos) << line;
  Reset();
  WriteAnew(false);
  EXPECT_EQ(Contents("sfk_sheet.QXT"), "new\r\n");
  EXPECT_EQ(mSessionTranscript(), (Lines{"Saving worksheet in file: sfk_sheet.QXT", "* NOTE  * Existing file replaced."}));
  EXPECT_EQ(mSessionFileSlots().outputs[0].unit, 0);
  std::remove("sfk_sheet.QXT");
}

// A read-only file is refused before anything is asked or written, REPLACE or not.
TEST_F(SessionFileKinds, AReadOnlyFileIsNotWritten) {
  { std::ofstream("sfk_sheet.QXT", std::ios::binary) << "old\r\n"; }
  ASSERT_TRUE(SetFileAttributesA("sfk_sheet.QXT", FILE_ATTRIBUTE_READONLY));
  for (const INT4 replace : {2, 0}) {
    Reset();
    std::string name = "sfk_sheet";
    SETFNAME(FSTRING{name.data(), 9}, 9, 9);
    mFileReplaceMode() = replace;
    INT4 unit = 0;
    qvxtest::PromptRecorder boxes;
    OPNFIL(kKindPortableWorksheet, 2, unit);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(mSessionTranscript(), Lines{"* ERROR * File or device cannot be written to"});
    EXPECT_EQ(mFileReplaceMode(), 0);
  }
  EXPECT_EQ(Contents("sfk_sheet.QXT"), "old\r\n");
  SetFileAttributesA("sfk_sheet.QXT", FILE_ATTRIBUTE_NORMAL);
  std::remove("sfk_sheet.QXT");
}

TEST_F(SessionFileKinds, OutputSlotsAndInputLevelsAreCounted) {
  // A file open on one unit is not opened on another: five names.
  std::string name = "sfk_out0";
  INT4 units[5] = {};
  for (INT4& unit : units) {
    SETFNAME(FSTRING{name.data(), 8}, 8, 8);
    OPNFIL(kKindOutputFile, 2, unit);
    ++name.back();
  }
  EXPECT_EQ(units[4], SessionFileSlots::kFirstOutputUnit + 4);
  INT4 sixth = 0;
  OPNFIL(kKindOutputFile, 2, sixth);
  EXPECT_EQ(sixth, 0);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kTooManyOutputFiles);
  Reset();
  for (INT4 unit : units) OPNFIL(kKindOutputFile, -2, unit);
  for (const char* f : {"sfk_out0.LIS", "sfk_out1.LIS", "sfk_out2.LIS", "sfk_out3.LIS", "sfk_out4.LIS", "sfk_out5.LIS"})
    std::remove(f);

  // Ten input levels, the exec files' included.
  { std::ofstream("sfk_in.QXT") << "x"; }
  name = "sfk_in";
  SETFNAME(FSTRING{name.data(), 6}, 6, 6);
  std::vector<INT4> levels(10, 0);
  for (INT4& unit : levels) OPNFIL(kKindPortableWorksheet, 1, unit);
  EXPECT_EQ(levels[9], SessionFileSlots::kFirstInputUnit + 9);
  INT4 eleventh = 0;
  OPNFIL(kKindPortableWorksheet, 1, eleventh);
  EXPECT_EQ(eleventh, 0);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kTooManyInputFiles);
  Reset();
  // Only the top level closes.
  OPNFIL(kKindPortableWorksheet, -1, levels[0]);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kSystemError);
  Reset();
  CLSFILS(3, 0);
  EXPECT_TRUE(mSessionFileSlots().inputs.empty());
  EXPECT_EQ(mUnitIsOpen(levels[9]), MFALSE);
  std::remove("sfk_in.QXT");
}

void Name(const std::string& name) {
  std::string field = name;
  const INT4 n = static_cast<INT4>(field.size());
  SETFNAME(FSTRING{field.data(), n}, n, n);
}

// Opens the session file of the kind named so in the direction; the unit (0 when
// nothing was opened).
INT4 OpenNamed(INT4 kind, INT4 direction, const std::string& name) {
  Name(name);
  INT4 unit = 0;
  OPNFIL(kind, direction, unit);
  return unit;
}

// Writes a line to the data file named and closes it; the unit it had.
INT4 WriteData(const std::string& name, const char* line) {
  const INT4 unit = OpenNamed(kKindDataFile, 2, name);
  if (unit <= 0) return unit;
  mUnitWriteLine(unit, line, static_cast<INT4>(std::strlen(line)));
  INT4 closing = unit;
  OPNFIL(kKindDataFile, -2, closing);
  return unit;
}

// The program's folder given by the test, where the catalogues are read from.
struct FixedProgramFolder final : ProgramFolder {
  explicit FixedProgramFolder(std::string path) : folder(std::move(path)) {}
  std::string programFolder() override { return folder; }
  std::string folder;
};

class DataFiles : public SessionFileKinds {
 protected:
  void TearDown() override {
    mOutputLine().Interactive = MTRUE;
    mFileReplaceMode() = 0;
    CLSFILS(3, 0);
    for (const char* f : {"sfk_vals.DAT", "sfk_vals.DAT.~qvx", "sfk_run.QVX", "sfk_j.QXN"}) std::remove(f);
    SessionFileKinds::TearDown();
  }
};

TEST_F(DataFiles, ReadWithTheExtensionAndTheStatusLine) {
  { std::ofstream("sfk_vals.DAT", std::ios::binary) << "1 2\r\n"; }
  INT4 unit = OpenNamed(kKindDataFile, 1, "sfk_vals");
  EXPECT_EQ(unit, SessionFileSlots::kFirstInputUnit);
  EXPECT_EQ(mSessionTranscript(), Lines{"Entering data from file: sfk_vals.DAT"});
  OPNFIL(kKindDataFile, -1, unit);
  EXPECT_TRUE(mSessionFileSlots().inputs.empty());
  EXPECT_EQ(mUnitIsOpen(SessionFileSlots::kFirstInputUnit), MFALSE);

  // A name given with an extension keeps it; a file that is not there is reported.
  Reset();
  EXPECT_EQ(OpenNamed(kKindDataFile, 1, "sfk_none.txt"), 0);
  EXPECT_EQ(mSessionTranscript(), Lines{"* ERROR * File not found: sfk_none.txt"});
  EXPECT_GT(mErrorState().IERROR, 0);
}

TEST_F(DataFiles, DevicesByTheFirstEightCharacters) {
  // TERMINAL (only the first eight characters count) reads the keyboard, which is
  // never closed with the level.
  INT4 unit = OpenNamed(kKindDataFile, 1, "Terminal.dat");
  EXPECT_EQ(unit, mOutputLine().KeyboardUnit);
  EXPECT_EQ(mSessionTranscript(), Lines{});
  OPNFIL(kKindDataFile, -1, unit);
  EXPECT_TRUE(mSessionFileSlots().inputs.empty());
  // Written, it is the screen, on a slot freed again at the close.
  unit = OpenNamed(kKindDataFile, 2, "TERMINAL");
  EXPECT_EQ(unit, mOutputLine().TerminalUnit);
  OPNFIL(kKindDataFile, -2, unit);
  for (const OpenSessionFile& slot : mSessionFileSlots().outputs) EXPECT_EQ(slot.unit, 0);
  EXPECT_EQ(mSessionTranscript(), Lines{});
  EXPECT_EQ(mErrorState().IERROR, 0);

  // Each refusal opens nothing.
  const struct {
    INT4 kind, direction;
    const char* name;
    const char* line;
  } refused[] = {
      {kKindLegacyWorksheet, 2, "TERMINAL", "* ERROR *  \"TERMINAL\" is an illegal device for this command"},
      {kKindExecFile, 1, "terminal", "* ERROR *  \"TERMINAL\" is an illegal device for this command"},
      {kKindPortableWorksheet, 2, "TAPE2.DAT", "* ERROR * \"TAPE\" is an illegal device for this command"},
      {kKindDataFile, 1, "TAPE2.DAT", "* ERROR * Device is not available"},
      {kKindDataFile, 2, "PRINTER1", "* ERROR * \"PRINTER\" is an illegal device for this command"},
      {kKindDataFile, 2, "lpt1", "* ERROR * Reserved Device Name"},
  };
  for (const auto& c : refused) {
    Reset();
    EXPECT_EQ(OpenNamed(c.kind, c.direction, c.name), 0) << c.name;
    EXPECT_EQ(mSessionTranscript(), Lines{c.line}) << c.name;
    EXPECT_GT(mErrorState().IERROR, 0) << c.name;
  }
  EXPECT_TRUE(mSessionFileSlots().inputs.empty());
}

TEST_F(DataFiles, AnExistingFileIsAskedAboutReplacedOrKept) {
  { std::ofstream("sfk_vals.DAT", std::ios::binary) << "old\r\n"; }
  {
    // Interactive, a name given: asked; No opens nothing and keeps the file.
    qvxtest::PromptRecorder boxes;
    boxes.Answer(IDNO);
    EXPECT_EQ(WriteData("sfk_vals", "new"), -1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Replace sfk_vals.DAT ?");
    EXPECT_EQ(Contents("sfk_vals.DAT"), "old\r\n");
    EXPECT_EQ(mSessionTranscript(), Lines{});
    EXPECT_EQ(mErrorState().IERROR, 0);
    // Yes replaces it with the note.
    boxes.Answer(IDYES);
    EXPECT_EQ(WriteData("sfk_vals", "new"), SessionFileSlots::kFirstOutputUnit);
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(Contents("sfk_vals.DAT"), "new\r\n");
    EXPECT_EQ(mSessionTranscript(), (Lines{"Writing data to file: sfk_vals.DAT", "* NOTE  * Existing file replaced."}));
  }
  // A batch run replaces it without asking.
  Reset();
  mOutputLine().Interactive = MFALSE;
  {
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(WriteData("sfk_vals", "batch"), SessionFileSlots::kFirstOutputUnit);
    EXPECT_EQ(boxes.count(), 0u);
  }
  EXPECT_EQ(Contents("sfk_vals.DAT"), "batch\r\n");
  EXPECT_EQ(mSessionTranscript(), (Lines{"Writing data to file: sfk_vals.DAT", "* NOTE  * Existing file replaced."}));
  // NOREPLACE refuses it (error 41) and leaves it unchanged.
  for (const bool interactive : {false, true}) {
    Reset();
    mOutputLine().Interactive = interactive ? MTRUE : MFALSE;
    mFileReplaceMode() = 3;
    EXPECT_EQ(WriteData("sfk_vals", "kept?"), 0);
    EXPECT_EQ(mErrorState().ERNUM[0], msg::kFileAlreadyExists);
    EXPECT_EQ(mFileReplaceMode(), 0);  // used once
    EXPECT_EQ(Contents("sfk_vals.DAT"), "batch\r\n");
  }
}

TEST_F(DataFiles, AFileOpenOnAUnitIsNotWrittenOver) {
  { std::ofstream("sfk_vals.DAT", std::ios::binary) << "1\r\n"; }
  INT4 reading = OpenNamed(kKindDataFile, 1, "sfk_vals");
  ASSERT_GT(reading, 0);
  Reset();
  EXPECT_EQ(WriteData("sfk_vals.DAT", "over"), 0);
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(Contents("sfk_vals.DAT"), "1\r\n");
  OPNFIL(kKindDataFile, -1, reading);
}

TEST_F(DataFiles, ExecFilesAndTheJournalByTheirKinds) {
  { std::ofstream("sfk_run.QVX", std::ios::binary) << "NOTE hi\r\n"; }
  const INT4 level = mExecLevels().ExecLevel;
  INT4 unit = OpenNamed(kKindExecFile, 1, "sfk_run");
  EXPECT_GT(unit, 0);
  EXPECT_EQ(mExecLevels().ExecLevel, level + 1);
  EXPECT_EQ(mSessionTranscript(), Lines{"Executing from file: sfk_run.QVX"});
  OPNFIL(kKindExecFile, -1, unit);
  EXPECT_EQ(mExecLevels().ExecLevel, level);

  // Not in the current folder and no folder given: the macro folder is tried, and
  // the name as given is reported.
  Reset();
  EXPECT_EQ(OpenNamed(kKindExecFile, 1, "sfk_absent"), 0);
  EXPECT_EQ(mSessionTranscript(), Lines{"* ERROR * File not found: sfk_absent.QVX"});

  // The journal appends to a file that exists.
  Reset();
  { std::ofstream("sfk_j.QXN", std::ios::binary) << "old\r\n"; }
  OpenNamed(kKindJournal, 2, "sfk_j");
  ASSERT_NE(mReaderState().JournalUnit, 0);
  mUnitWriteLine(mReaderState().JournalUnit, "more", 4);
  INT4 journal = mReaderState().JournalUnit;
  OPNFIL(kKindJournal, -2, journal);
  EXPECT_EQ(Contents("sfk_j.QXN"), "old\r\nmore\r\n");
  EXPECT_EQ(mSessionTranscript(), (Lines{"Collecting keyboard input (commands and data) ", "in file: sfk_j.QXN",
                                         "* NOTE  * Appending to existing file."}));
}

TEST_F(DataFiles, ExecFilesDataFilesAndCataloguesShareTheInputLevels) {
  // Units 32 to 41 by level, whatever the kind: an exec file on the first level, a
  // data file read from it on the second, a catalogue on the third. In a folder of
  // its own, so that the program's catalogue beside the test program is untouched.
  char previous[MAX_PATH] = {}, folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  GetTempPathA(MAX_PATH, folder);
  const std::string own = std::string(folder) + "sfk_levels";
  CreateDirectoryA(own.c_str(), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA(own.c_str()));
  { std::ofstream("sfk_lv.QVX", std::ios::binary) << "NOTE hi\r\n"; }
  { std::ofstream("sfk_lv.DAT", std::ios::binary) << "1\r\n"; }
  { std::ofstream("QXS12PB.DES", std::ios::binary) << "line\r\n"; }
  INT4 exec = OpenNamed(kKindExecFile, 1, "sfk_lv");
  EXPECT_EQ(exec, SessionFileSlots::kFirstInputUnit);
  INT4 data = OpenNamed(kKindDataFile, 1, "sfk_lv");
  EXPECT_EQ(data, SessionFileSlots::kFirstInputUnit + 1);
  // The catalogue keeps its own name whatever the command gave, and is read from the
  // program's folder (here the test's own).
  FixedProgramFolder programFolder(own + "\\");
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, programFolder);
  INT4 catalogue = OpenNamed(kKindPlackettBurmanCatalogue, 1, "sfk_lv.DAT");
  EXPECT_EQ(catalogue, SessionFileSlots::kFirstInputUnit + 2);
  EXPECT_EQ(std::string(mUnitFileName(catalogue)), own + "\\QXS12PB.DES");
  char line[16] = {};
  INT4 length = 0;
  EXPECT_EQ(mUnitReadLine(catalogue, line, sizeof line, length), 0);
  EXPECT_EQ(std::string(line, static_cast<size_t>(length)), "line");
  OPNFIL(kKindPlackettBurmanCatalogue, -1, catalogue);
  OPNFIL(kKindDataFile, -1, data);
  // A level freed is taken again; the exec file's stays its own.
  data = OpenNamed(kKindDataFile, 1, "sfk_lv");
  EXPECT_EQ(data, SessionFileSlots::kFirstInputUnit + 1);
  OPNFIL(kKindDataFile, -1, data);
  OPNFIL(kKindExecFile, -1, exec);
  EXPECT_EQ(mUnitIsOpen(SessionFileSlots::kFirstInputUnit), MFALSE);
  // Ten levels at most, exec files and data files together.
  std::vector<INT4> units;
  for (int i = 0; i < 5; ++i) units.push_back(OpenNamed(kKindExecFile, 1, "sfk_lv"));
  for (int i = 0; i < 5; ++i) units.push_back(OpenNamed(kKindDataFile, 1, "sfk_lv"));
  EXPECT_EQ(units.back(), SessionFileSlots::kFirstInputUnit + 9);
  Reset();
  EXPECT_EQ(OpenNamed(kKindExecFile, 1, "sfk_lv"), 0);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kTooManyInputFiles);
  Reset();
  EXPECT_EQ(OpenNamed(kKindTwoLevelCatalogue, 1, "x"), 0);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kTooManyInputFiles);
  Reset();
  CLSFILS(3, 0);
  for (INT4 unit : units) EXPECT_EQ(mUnitIsOpen(unit), MFALSE) << unit;
  for (const char* f : {"sfk_lv.QVX", "sfk_lv.DAT", "QXS12PB.DES"}) std::remove(f);
  SetCurrentDirectoryA(previous);
  RemoveDirectoryA(own.c_str());
}

// Sets a file's creation and last-write times `seconds` from now (negative: back).
void DateFile(const std::string& path, long long seconds) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart += static_cast<ULONGLONG>(seconds * 10000000LL);
  const FILETIME when{t.LowPart, t.HighPart};
  const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  SetFileTime(file, &when, nullptr, &when);
  CloseHandle(file);
}

// A catalogue's stamp is taken by the checks of its opening, without opening it:
// what it is for each state of the file, when it changes, and when a copy of the
// file may be kept by it.
TEST_F(DataFiles, CatalogueStampsTellAChangedFile) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string own = std::string(folder) + "sfk_stamps";
  CreateDirectoryA(own.c_str(), nullptr);
  FixedProgramFolder programFolder(own + "\\");
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, programFolder);
  const std::string path = own + "\\QXS12FF.DES";

  // Missing, or a folder in its place: no stamp and no error; opening the file
  // reports it.
  FileStamp stamp;
  for (const bool folder : {false, true}) {
    if (folder) CreateDirectoryA(path.c_str(), nullptr);
    EXPECT_FALSE(mKindFileStamp(kKindTwoLevelCatalogue, stamp)) << folder;
    EXPECT_EQ(mSessionTranscript(), Lines{}) << folder;
    EXPECT_EQ(mErrorState().IERROR, 0) << folder;
    INT4 unit = 0;
    OPNFIL(kKindTwoLevelCatalogue, 1, unit);
    EXPECT_EQ(unit, 0) << folder;
    EXPECT_EQ(mSessionTranscript(), Lines{"* ERROR * File not found: " + path}) << folder;
    Reset();
  }
  RemoveDirectoryA(path.c_str());

  { std::ofstream(path, std::ios::binary) << "abc\r\n"; }
  ASSERT_TRUE(mKindFileStamp(kKindTwoLevelCatalogue, stamp));
  EXPECT_EQ(stamp.name, path);
  EXPECT_EQ(stamp.size, 5u);
  EXPECT_EQ(mSessionFileSlots().fullName, path);
  EXPECT_TRUE(mSessionFileSlots().inputs.empty());  // nothing opened
  FileStamp again;
  ASSERT_TRUE(mKindFileStamp(kKindTwoLevelCatalogue, again));
  EXPECT_EQ(again, stamp);

  // A folder of the catalogue's name in the current folder is not the catalogue:
  // it is stamped and opened from the program's folder all the same.
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  const std::string current = own + "\\current";
  CreateDirectoryA(current.c_str(), nullptr);
  CreateDirectoryA((current + "\\QXS12FF.DES").c_str(), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
  EXPECT_TRUE(mKindFileStamp(kKindTwoLevelCatalogue, again));
  EXPECT_EQ(again, stamp);
  INT4 unit = 0;
  OPNFIL(kKindTwoLevelCatalogue, 1, unit);
  EXPECT_EQ(unit, SessionFileSlots::kFirstInputUnit);
  EXPECT_EQ(mSessionTranscript(), Lines{});
  OPNFIL(kKindTwoLevelCatalogue, -1, unit);
  SetCurrentDirectoryA(previous);
  RemoveDirectoryA((current + "\\QXS12FF.DES").c_str());
  RemoveDirectoryA(current.c_str());

  // Each change of the file, one after the other: whether its stamp differs from
  // the one before, and whether a copy may be kept by the new stamp.
  enum class Change { kDated, kWritten, kReadOnly, kWritable, kNone };
  const struct {
    Change change;
    long long seconds;  // the file's new date from now (kDated)
    bool differs;
    bool settled;
  } cases[] = {
      {Change::kDated, -3600, true, true},
      {Change::kNone, 0, false, true},
      {Change::kDated, -3599, true, true},
      {Change::kReadOnly, 0, true, true},
      {Change::kWritable, 0, true, true},
      // Within three seconds of now, or after it, a copy is not kept.
      {Change::kDated, -1, true, false},
      {Change::kDated, 3600, true, false},
      {Change::kDated, -4, true, true},
      {Change::kWritten, 0, true, false},
  };
  for (const auto& c : cases) {
    switch (c.change) {
      case Change::kDated: DateFile(path, c.seconds); break;
      case Change::kWritten: std::ofstream(path, std::ios::binary | std::ios::app) << "d"; break;
      case Change::kReadOnly: SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY); break;
      case Change::kWritable: SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); break;
      case Change::kNone: break;
    }
    FileStamp now;
    ASSERT_TRUE(mKindFileStamp(kKindTwoLevelCatalogue, now)) << static_cast<int>(c.change) << " " << c.seconds;
    EXPECT_EQ(now != stamp, c.differs) << static_cast<int>(c.change) << " " << c.seconds;
    EXPECT_EQ(mFileStampSettled(now), c.settled) << static_cast<int>(c.change) << " " << c.seconds;
    stamp = now;
  }
  EXPECT_EQ(stamp.size, 6u);
  EXPECT_EQ(mSessionTranscript(), Lines{});

  // The checks are those of opening: with every input level taken, the error of
  // opening and no stamp.
  { std::ofstream("sfk_vals.DAT", std::ios::binary) << "1\r\n"; }
  std::vector<INT4> units;
  for (int i = 0; i < SessionFileSlots::kInputLevels; ++i) units.push_back(OpenNamed(kKindDataFile, 1, "sfk_vals"));
  Reset();
  EXPECT_FALSE(mKindFileStamp(kKindTwoLevelCatalogue, stamp));
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kTooManyInputFiles);
  Reset();
  CLSFILS(3, 0);
  std::remove(path.c_str());
  RemoveDirectoryA(own.c_str());
}

}  // namespace session_file_kinds_test
