// SAVE and RETRIEVE of 20 numeric columns of 200,000 rows in the portable worksheet
// and in the double-precision form of the older releases, through the commands'
// parse and execution routines as the interpreter runs them. The values are
// written to build/worksheet_formats_bench.dat so that scripts/bench.sh can time R's
// write.table and read.table of a data frame of the same shape in the same run.
// Best of three runs each; every box is answered Yes.
#include <windows.h>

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
#include "files/ui/SaveRetrieveCommands.h"
#include "files/ui/TextFileWindows.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kRows = 200000;
constexpr INT4 kColumns = 20;
constexpr INT4 kCells = 24000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "worksheet_formats_bench.dat";

INT4 AnswerYes(MHWND, const char*, const char*, UINT4) { return IDYES; }

// Without windows a new worksheet is the one worksheet cleared, and no notice shows.
class Windows final : public TextFileWindows {
 public:
  INT4 iniGetInt(const char*, const char*, INT4) override { return 0; }
  MBOOL openNewWorksheet() override {
    mCClearCurrentWorksheet();
    return MTRUE;
  }
};

bool RunCommand(std::initializer_list<const char*> lines) { return bench::RunSaveRetrieve(lines); }

// A RETRIEVE reads into a fresh worksheet: the one worksheet is cleared and given
// another title first, so that no new one is opened and no title is taken.
bool Retrieve(std::initializer_list<const char*> lines) {
  mCClearCurrentWorksheet();
  mTextFileWindows().setCurrentWorksheetName("bench", "bench");
  return RunCommand(lines);
}


}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().Interactive = MFALSE;
  qvxSetPromptHook(AnswerYes);
  Windows windows;
  mSetTextFileWindows(&windows);

  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(50.0, 10.0);
  std::vector<double> values(static_cast<size_t>(kRows) * kColumns);
  for (double& v : values) v = normal(rng);
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(values.data(), sizeof(double), values.size(), f);
    std::fclose(f);
  }
  auto fill = [&] {
    for (INT4 c = 1; c <= kColumns; ++c)
      bench::FillColumn(c, std::vector<double>(values.begin() + static_cast<ptrdiff_t>(c - 1) * kRows,
                                               values.begin() + static_cast<ptrdiff_t>(c) * kRows));
  };
  std::printf("data file: %s\nrows: %d\ncolumns: %d\n", kDataFile, kRows, kColumns);

  bool ok = true;
  fill();
  const double savePortable = bench::BestTime(kRuns, [&] {
    ok = RunCommand({"SAVE 'wfb_port';", "PORTABLE;", "REPLACE."}) && ok;
  });
  const double saveDouble = bench::BestTime(kRuns, [&] {
    ok = RunCommand({"SAVE 'wfb_doub';", "DOUBLE;", "REPLACE."}) && ok;
  });
  const double retrievePortable = bench::BestTime(kRuns, [&] {
    ok = Retrieve({"RETRIEVE 'wfb_port';", "PORTABLE."}) && ok;
  });
  const bool portableWhole = mGetRCRowCt(VT_COL, kColumns) == kRows;
  const double retrieveDouble = bench::BestTime(kRuns, [&] {
    ok = Retrieve({"RETRIEVE 'wfb_doub';", "DOUBLE."}) && ok;
  });
  const bool doubleWhole = mGetRCRowCt(VT_COL, kColumns) == kRows &&
                           mGetRCValuePtr(VT_COL, kColumns)[kRows - 1] == values.back();
  if (!ok || !portableWhole || !doubleWhole) {
    std::printf("  (SAVE or RETRIEVE failed)\n");
    for (const std::string& line : mTranscriptHost().Lines()) std::printf("  %s\n", line.c_str());
  }
  std::printf("portable file: %.1f MB, double file: %.1f MB\n", bench::FileMegabytes("wfb_port.QXT"),
              bench::FileMegabytes("wfb_doub.QXW"));
  std::printf("SAVE PORTABLE: %9.1f ms\n", savePortable);
  std::printf("RETRIEVE PORTABLE: %9.1f ms\n", retrievePortable);
  std::printf("SAVE DOUBLE: %9.1f ms\n", saveDouble);
  std::printf("RETRIEVE DOUBLE: %9.1f ms\n", retrieveDouble);

  DeleteFileA("wfb_port.QXT");
  DeleteFileA("wfb_doub.QXW");
  mSetTextFileWindows(nullptr);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
