// SAVE and RETRIEVE of a worksheet of 20 numeric columns of a million rows (160 MB of
// values) through the commands' parse and execution routines as the interpreter
// runs them; in the same run, for reference, a plain WriteFile of the same bytes, a
// ReadFile of them into new memory and into memory already touched, and a CopyFileW
// of the saved file; one RETRIEVE onto work-area pages not touched yet; and the first
// SAVE after the RETRIEVEs, which writes the values from the work area, where the
// RETRIEVE read them. The values are written to build/save_bench.dat so that
// scripts/bench.sh can time R's saveRDS and readRDS on a data frame of the same
// shape. Best of three runs each (warm). The worksheet is listed under a made-up
// window handle; every box is answered Yes.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/save_retrieve_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "files/ui/SaveRetrieveCommands.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {


constexpr INT4 kRows = 1000000;
constexpr INT4 kColumns = 20;
constexpr INT4 kCells = 48000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "save_bench.dat";
constexpr const char* kWorksheetFile = "save_bench.QXW";
constexpr const wchar_t* kPlainFile = L"save_bench.raw";
constexpr const wchar_t* kCopyFile = L"save_bench_copy.QXW";

INT4 AnswerYes(MHWND, const char*, const char*, UINT4) { return IDYES; }

bool RunCommand(std::initializer_list<const char*> lines) { return bench::RunSaveRetrieve(lines); }

// The least time of kRuns runs of step().
template <typename Step>
double Best(Step step) {
  return bench::BestTime(kRuns, step);
}

double MegabytesPerSecond(double bytes, double ms) { return bytes / 1.0e6 / (ms / 1000.0); }

// This process's processor time (user and kernel) in milliseconds.
double ProcessorMilliseconds() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0.0;
  const auto ms = [](const FILETIME& t) {
    return (static_cast<double>(t.dwLowDateTime) + 4294967296.0 * t.dwHighDateTime) / 1.0e4;
  };
  return ms(kernel) + ms(user);
}

// SAVE and RETRIEVE of the first kSmallColumns columns cut to kSmallRows rows (the
// rest of the worksheet erased first): the best wall time of kSmallRuns runs each,
// and the processor time of the run that was best.
constexpr INT4 kSmallRows = 100000;
constexpr INT4 kSmallColumns = 10;
constexpr int kSmallRuns = 7;
constexpr const char* kSmallFile = "save_bench_small.QXW";

struct Timing {
  double wall = 1e30;
  double processor = 0.0;
};

template <typename Step>
Timing BestWithProcessor(Step step) {
  Timing best;
  for (int run = 0; run < kSmallRuns; ++run) {
    const double processorStart = ProcessorMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    const double wall = bench::Milliseconds(start);
    if (wall < best.wall) best = {wall, ProcessorMilliseconds() - processorStart};
  }
  return best;
}

bool SmallShape(const std::vector<double>& values) {
  mCClearCurrentWorksheet();
  for (INT4 c = 1; c <= kSmallColumns; ++c)
    bench::FillColumn(c, std::vector<double>(values.begin() + static_cast<ptrdiff_t>(c - 1) * kRows,
                                             values.begin() + static_cast<ptrdiff_t>(c - 1) * kRows + kSmallRows));
  bool ok = true;
  const Timing save = BestWithProcessor([&] { ok = RunCommand({"SAVE 'save_bench_small.QXW';", "REPLACE."}) && ok; });
  const Timing retrieve = BestWithProcessor([&] { ok = RunCommand({"RETRIEVE 'save_bench_small.QXW'."}) && ok; });
  const INT4 last = kSmallColumns;
  ok = ok && mGetRCRowCt(VT_COL, last) == kSmallRows &&
       mWorkArea().Words(mGetRCAddress(VT_COL, last) + 1)[kSmallRows - 1] ==
           values[static_cast<size_t>(last - 1) * kRows + kSmallRows - 1];
  std::printf("small rows: %d\nsmall columns: %d\n", kSmallRows, kSmallColumns);
  std::printf("SAVE of %d columns x %d rows: %9.2f ms wall, %9.2f ms processor\n", kSmallColumns, kSmallRows,
              save.wall, save.processor);
  std::printf("RETRIEVE of %d columns x %d rows: %9.2f ms wall, %9.2f ms processor\n", kSmallColumns, kSmallRows,
              retrieve.wall, retrieve.processor);
  DeleteFileA(kSmallFile);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().Interactive = MFALSE;
  qvxSetPromptHook(AnswerYes);

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> normal(50.0, 10.0);
  std::vector<double> values(static_cast<size_t>(kRows) * kColumns);
  for (double& v : values) v = normal(rng);
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(values.data(), sizeof(double), values.size(), f);
    std::fclose(f);
  }
  const double bytes = static_cast<double>(values.size() * sizeof(double));
  std::printf("data file: %s\nrows: %d\ncolumns: %d\n", kDataFile, kRows, kColumns);
  if (!SmallShape(values)) std::printf("  (SAVE or RETRIEVE of the small worksheet failed)\n");
  if (argc > 1 && std::string(argv[1]) == "--small") return 0;
  for (INT4 c = 1; c <= kColumns; ++c)
    bench::FillColumn(c, std::vector<double>(values.begin() + static_cast<ptrdiff_t>(c - 1) * kRows,
                                             values.begin() + static_cast<ptrdiff_t>(c) * kRows));

  bool ok = true;
  const double save = Best([&] {
    ok = RunCommand({"SAVE 'save_bench.QXW';", "REPLACE."}) && ok;
  });
  WIN32_FILE_ATTRIBUTE_DATA saved{};
  GetFileAttributesExA(kWorksheetFile, GetFileExInfoStandard, &saved);
  const double fileBytes = static_cast<double>(saved.nFileSizeLow) + 4294967296.0 * saved.nFileSizeHigh;
  // One RETRIEVE onto pages not touched yet, as the first one of a session: the
  // worksheet emptied and the work area's pages above its top given back.
  mCClearCurrentWorksheet();
  mGetCurrentWorksheet()->mLoadWorksheetData(MTRUE);
  WRKPK0(mWorkArea());
  mDecommitWorksheetAbove(mWorkArea().top);
  const auto coldStart = std::chrono::steady_clock::now();
  ok = RunCommand({"RETRIEVE 'save_bench.QXW'."}) && ok;
  const double coldRetrieve = bench::Milliseconds(coldStart);
  const double retrieve = Best([&] {
    ok = RunCommand({"RETRIEVE 'save_bench.QXW'."}) && ok;
  });
  // The first SAVE after a RETRIEVE, whose values are in the work area only.
  const auto saveAfter = std::chrono::steady_clock::now();
  ok = RunCommand({"SAVE 'save_bench.QXW';", "REPLACE."}) && ok;
  const double saveAfterRetrieve = bench::Milliseconds(saveAfter);
  const bool whole = mGetRCRowCt(VT_COL, kColumns) == kRows &&
                     mWorkArea().Words(mGetRCAddress(VT_COL, kColumns) + 1)[kRows - 1] == values.back();
  if (!ok || !whole) {
    std::printf("  (SAVE or RETRIEVE failed)\n");
    for (const std::string& line : mTranscriptHost().Lines()) std::printf("  %s\n", line.c_str());
  }

  // The platform's own figures for the same bytes.
  const double write = Best([&] {
    HANDLE file = CreateFileW(kPlainFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0;
    WriteFile(file, values.data(), static_cast<DWORD>(bytes), &done, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
  });
  const double read = Best([&] {
    std::unique_ptr<double[]> fresh(new double[values.size()]);
    HANDLE file = CreateFileW(kPlainFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD done = 0;
    ReadFile(file, fresh.get(), static_cast<DWORD>(bytes), &done, nullptr);
    CloseHandle(file);
  });
  std::vector<double> touched(values.size());  // memory already written once
  const double readTouched = Best([&] {
    HANDLE file = CreateFileW(kPlainFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD done = 0;
    ReadFile(file, touched.data(), static_cast<DWORD>(bytes), &done, nullptr);
    CloseHandle(file);
  });
  const double copy = Best([&] { CopyFileW(L"save_bench.QXW", kCopyFile, FALSE); });

  std::printf("worksheet file: %.1f MB of which values %.1f MB\n", fileBytes / 1.0e6, bytes / 1.0e6);
  std::printf("SAVE:            %9.1f ms %8.1f MB/s\n", save, MegabytesPerSecond(fileBytes, save));
  std::printf("RETRIEVE:        %9.1f ms %8.1f MB/s\n", retrieve, MegabytesPerSecond(fileBytes, retrieve));
  std::printf("plain WriteFile: %9.1f ms %8.1f MB/s   ratio SAVE / WriteFile: %.2f\n", write,
              MegabytesPerSecond(bytes, write), save / write);
  std::printf("plain ReadFile:  %9.1f ms %8.1f MB/s   ratio RETRIEVE / ReadFile: %.2f\n", read,
              MegabytesPerSecond(bytes, read), retrieve / read);
  std::printf("plain ReadFile into touched memory: %9.1f ms %8.1f MB/s   ratio RETRIEVE / it: %.2f\n", readTouched,
              MegabytesPerSecond(bytes, readTouched), retrieve / readTouched);
  std::printf("RETRIEVE onto untouched pages (one run): %9.1f ms   ratio it / ReadFile: %.2f\n", coldRetrieve,
              coldRetrieve / read);
  std::printf("SAVE after RETRIEVE (one run): %9.1f ms\n", saveAfterRetrieve);
  std::printf("CopyFileW:       %9.1f ms %8.1f MB/s\n", copy, MegabytesPerSecond(fileBytes, copy));

  DeleteFileA(kWorksheetFile);
  DeleteFileW(kPlainFile);
  DeleteFileW(kCopyFile);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
