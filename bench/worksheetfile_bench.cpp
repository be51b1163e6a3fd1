// WOPEN and WSAVE of a tab-delimited text file of 200,000 rows of 20 numbers (a names
// row first), through the commands' objects and the flows they run, with the data
// file library bound for the run as a session that preloads it. The file is written
// to build/worksheetfile_bench.dat so that scripts/bench.sh can time R's read.delim
// and write.table on it in the same run. Best of three runs each (warm); every box
// is answered Yes (the reopen question of the second and later opens).
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/save_retrieve_support.h"
#include "compute/VariableAccess.h"
#include "files/store/DataFileLibrary.h"
#include "files/ui/WorksheetFileCommands.h"
#include "interp/OutputLine.h"
#include "interp/RunTimeErrors.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kRows = 200000;
constexpr INT4 kColumns = 20;
constexpr INT4 kCells = 9000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "worksheetfile_bench.dat";
constexpr const char* kSavedFile = "worksheetfile_bench_out.txt";

INT4 AnswerYes(MHWND, const char*, const char*, UINT4) { return IDYES; }


}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().Interactive = MFALSE;
  qvxSetPromptHook(AnswerYes);
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(50.0, 10.0);
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (INT4 c = 1; c <= kColumns; ++c) std::fprintf(f, c < kColumns ? "X%d\t" : "X%d\n", c);
    for (INT4 r = 0; r < kRows; ++r)
      for (INT4 c = 1; c <= kColumns; ++c) std::fprintf(f, c < kColumns ? "%.15g\t" : "%.15g\n", normal(rng));
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\ncolumns: %d\nsize: %.1f MB\n", kDataFile, kRows, kColumns,
              bench::FileMegabytes(kDataFile));
  mPreloadEFileLibrary();
  WorksheetOpenCommand open;
  open.fileName = kDataFile;
  open.fileType = FILE_TEXT;
  bool ok = true;
  const double opened = bench::BestTime(kRuns, [&] { ok = open.Run() == 1 && ok; });
  ok = ok && mGetRCRowCt(VT_COL, kColumns) == kRows && mGetRunTimeErrorCount() == 0;
  WorksheetSaveCommand save;
  save.fileName = kSavedFile;
  save.fileType = FILE_TEXT;
  const double saved = bench::BestTime(kRuns, [&] { ok = save.Run() == 1 && ok; });
  if (!ok) std::printf("  (WOPEN or WSAVE failed)\n");
  std::printf("WOPEN of the file: %9.1f ms\n", opened);
  std::printf("WSAVE of the worksheet: %9.1f ms   (%.1f MB)\n", saved, bench::FileMegabytes(kSavedFile));
  DeleteFileA(kSavedFile);
  mFreePreloadedEFileLibrary();
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
