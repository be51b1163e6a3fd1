// SAVE and RETRIEVE of a project of worksheets of 20 numeric columns of a million rows
// each (160 MB of values per worksheet) through the commands' parse and execution
// routines, beside SAVE and RETRIEVE of one such worksheet file: a project adds no
// copy of its worksheets, so its figures should be close to the worksheet's times
// the number of worksheets. The project SAVE is also set beside the sum of SAVE of
// each of its worksheets alone into a file of its own, in the same run (the goal:
// at most 1.5 times that sum). Without
// a frame the project carries the worksheets and the settings only. The worksheets
// are listed under made-up window handles; every box is answered Yes. Best of two
// runs each (warm; the project SAVE best of three, beside a plain write of the same
// bytes); each project RETRIEVE starts from a fresh session. The number of
// worksheets can be given as the first argument (1 to 5), the rows as the second.
// Beside the project, the same number of worksheet files is retrieved one after
// another into a fresh session, each into a worksheet of its own, and the first is
// made current again as the project's layout does: every worksheet but the current
// one then has to leave the work area for its own store, in fresh memory, which is
// what a project open pays too (the single RETRIEVE in place reuses the memory its
// worksheet already had, so it is no measure of that).
// Columns filled straight into the work area are marked in use before each switch,
// as the program marks them, so that every worksheet is written back and saved; the
// bench says so when a worksheet does not come back whole.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/save_retrieve_support.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "interp/OutputLine.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

INT4 kRows = 1000000;  // the second argument may make it smaller
constexpr INT4 kColumns = 20;
constexpr INT4 kCells = 48000000;
constexpr int kRuns = 2;
constexpr int kSaveRuns = 3;
constexpr const char* kWorksheetFile = "project_bench.QXW";
constexpr const char* kProjectFile = "project_bench.QXJ";

// Questions are answered Yes, notices (OK and Cancel) OK.
INT4 AnswerYes(MHWND, const char*, const char*, UINT4 type) { return (type & MB_TYPEMASK) == MB_OKCANCEL ? IDOK : IDYES; }

bool RunCommand(std::initializer_list<const char*> lines) {
  const bool ok = bench::RunSaveRetrieve(lines);
  if (!ok)
    for (const std::string& line : mTranscriptHost().Lines()) std::printf("  %s\n", line.c_str());
  return ok;
}

// Every worksheet holds kColumns full columns whose last value is one of those written.
bool AllWhole(INT4 worksheets, const std::vector<double>& lasts) {
  if (mCGetWorksheetCount() != worksheets) return false;
  std::vector<MHWND> handles;
  for (const Worksheet& worksheet : mGetWorkBook()->worksheets) handles.push_back(worksheet.handle);
  bool whole = true;
  for (MHWND handle : handles) {
    mCMakeWorksheetCurrent(handle);
    const double last = mGetRCRowCt(VT_COL, kColumns) == kRows
                            ? mWorkArea().Words(mGetRCAddress(VT_COL, kColumns) + 1)[kRows - 1]
                            : 0.0;
    whole = whole && std::find(lasts.begin(), lasts.end(), last) != lasts.end();
  }
  return whole;
}

// A fresh session's single empty worksheet in place of every open one.
void FreshWorkBook() {
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mCAddWorksheet(reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x1001)));
}

void Fill(std::mt19937_64& rng, std::vector<double>& lasts) {
  std::normal_distribution<double> normal(50.0, 10.0);
  std::vector<double> column(kRows);
  for (INT4 c = 1; c <= kColumns; ++c) {
    for (double& v : column) v = normal(rng);
    bench::FillColumn(c, column);
  }
  lasts.push_back(column.back());
}

// For reference: the file's bytes written with one plain WriteFile and a flush into
// a new file beside it, best of kSaveRuns, as a project save writes beside the file
// it replaces.
double PlainWriteOfFile(const char* path) {
  std::vector<char> bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
  }
  constexpr const char* kPlainFile = "project_bench.raw";
  const double ms = bench::BestTime(kSaveRuns, [&] {
    HANDLE file = CreateFileA(kPlainFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
    DeleteFileA(kPlainFile);
  });
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const INT4 worksheets = argc > 1 ? std::atoi(argv[1]) : 1;
  if (worksheets < 1 || worksheets > 5) return 2;
  if (argc > 2) kRows = std::atoi(argv[2]);
  if (kRows < 1 || kRows > 1000000) return 2;
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().Interactive = MFALSE;
  qvxSetPromptHook(AnswerYes);
  std::mt19937_64 rng(20261216);
  std::vector<double> lasts;
  Fill(rng, lasts);
  std::printf("worksheets: %d\nrows: %d\ncolumns: %d\n", worksheets, kRows, kColumns);
  bool ok = true;
  // One worksheet saved and retrieved in place.
  const double saveOne =
      bench::BestTime(kRuns, [&] { ok = RunCommand({"SAVE 'project_bench.QXW';", "REPLACE."}) && ok; });
  const double retrieveOne = bench::BestTime(kRuns, [&] { ok = RunCommand({"RETRIEVE 'project_bench.QXW'."}) && ok; });
  for (INT4 w = 2; w <= worksheets; ++w) {
    const MHWND handle = reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x1000 + w));
    // The columns written straight into the work area are final: marked in use, as
    // the program marks them before it leaves a worksheet, so that the switch
    // writes them back into the worksheet they belong to.
    mFMarkColumnsInUse();
    mCAddWorksheet(handle);
    mCMakeWorksheetCurrent(handle);
    Fill(rng, lasts);
  }
  // Each worksheet saved alone into a file of its own, made current first (not
  // timed), best of three as the project save: the sum over the worksheets is what
  // the project save is measured against. The last worksheet is current again
  // afterwards, as it was when it was filled.
  double saveAlone = 0.0;
  {
    std::vector<MHWND> handles;
    for (const Worksheet& worksheet : mGetWorkBook()->worksheets) handles.push_back(worksheet.handle);
    const MHWND last = mGetWorkBook()->currentHandle;
    mFMarkColumnsInUse();  // the last worksheet's columns are final before it is left
    for (size_t w = 0; w < handles.size(); ++w) {
      mCMakeWorksheetCurrent(handles[w]);
      const std::string line = "SAVE 'project_bench_alone_" + std::to_string(w + 1) + ".QXW';";
      saveAlone += bench::BestTime(kSaveRuns, [&] { ok = RunCommand({line.c_str(), "REPLACE."}) && ok; });
    }
    mCMakeWorksheetCurrent(last);
  }
  // Best of three: each save writes a new file beside the one it replaces, and on
  // this kind of machine the first writes into memory the system has not used
  // since it started cost many times the later ones; the third run writes into the
  // memory the first one's file gave back.
  const double saveProject = bench::BestTime(
      kSaveRuns, [&] { ok = RunCommand({"SAVE 'project_bench.QXJ';", "PROJECT;", "REPLACE."}) && ok; });
  double aloneMegabytes = 0.0;
  for (INT4 w = 1; w <= worksheets; ++w) {
    const std::string file = "project_bench_alone_" + std::to_string(w) + ".QXW";
    aloneMegabytes += bench::FileMegabytes(file.c_str());
    DeleteFileA(file.c_str());
  }
  const double plainWrite = PlainWriteOfFile(kProjectFile);
  // Each RETRIEVE starts from a fresh session's single worksheet (not timed).
  double retrieveProject = 0.0;
  for (int run = 0; run < kRuns; ++run) {
    FreshWorkBook();
    const auto start = std::chrono::steady_clock::now();
    ok = RunCommand({"RETRIEVE 'project_bench.QXJ';", "PROJECT."}) && ok;
    const double ms = bench::Milliseconds(start);
    if (run == 0 || ms < retrieveProject) retrieveProject = ms;
  }
  const bool whole = AllWhole(worksheets, lasts);
  // The same worksheets, each from a file of its own, retrieved one by one.
  std::vector<std::string> files;
  for (INT4 w = 1; w <= worksheets; ++w) {
    files.push_back("project_bench_" + std::to_string(w) + ".QXW");
    CopyFileA(kWorksheetFile, files.back().c_str(), FALSE);
  }
  double retrieveFiles = 0.0;
  for (int run = 0; run < kRuns; ++run) {
    FreshWorkBook();
    mSetWorksheetPristineFlag(MTRUE);  // untouched, as a fresh session's: the first file goes into it
    const MHWND fresh = mGetWorkBook()->currentHandle;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) {
      const std::string line = "RETRIEVE '" + file + "'.";
      ok = RunCommand({line.c_str()}) && ok;
      mSetWorksheetPristineFlag(MFALSE);  // holding a file, as its Data window would mark it
    }
    mCMakeWorksheetCurrent(fresh);
    const double ms = bench::Milliseconds(start);
    if (run == 0 || ms < retrieveFiles) retrieveFiles = ms;
  }
  ok = mCGetWorksheetCount() == worksheets && ok;
  if (!ok || !whole) std::printf("  (SAVE or RETRIEVE failed%s)\n", whole ? "" : ": worksheets not whole");
  std::printf("SAVE of one worksheet:     %9.1f ms   (%.1f MB)\n", saveOne, bench::FileMegabytes(kWorksheetFile));
  std::printf("RETRIEVE of one worksheet: %9.1f ms\n", retrieveOne);
  std::printf("SAVE of the project:       %9.1f ms   (%.1f MB)   %.2f times one worksheet\n", saveProject,
              bench::FileMegabytes(kProjectFile), saveProject / saveOne);
  std::printf("SAVE of the %d worksheets alone, summed: %9.1f ms   (%.1f MB)   "
              "ratio SAVE of the project / it: %.2f (goal at most 1.5)\n",
              worksheets, saveAlone, aloneMegabytes, saveProject / saveAlone);
  std::printf("plain WriteFile of the project's bytes: %9.1f ms   ratio SAVE of the project / it: %.2f\n", plainWrite,
              saveProject / plainWrite);
  std::printf("RETRIEVE of the project:   %9.1f ms   %.2f times one worksheet\n", retrieveProject,
              retrieveProject / retrieveOne);
  std::printf("RETRIEVE of %d worksheet files one by one into a fresh session: %9.1f ms   (the project took %.2f times that)\n",
              worksheets, retrieveFiles, retrieveProject / retrieveFiles);
  for (const std::string& file : files) DeleteFileA(file.c_str());
  DeleteFileA(kWorksheetFile);
  DeleteFileA(kProjectFile);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return ok && whole ? 0 : 1;
}
