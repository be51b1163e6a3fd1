// WOPEN and WSAVE of Excel files of 50,000 rows of 10 numbers (a names row first),
// through the commands' objects and the flows they run, with the data file library
// bound for the run as a session that preloads it. The file read is a BIFF8
// workbook in a compound file, as Excel 97 and later write one: the workbook stream
// holds a NUMBER record per cell. WSAVE writes the BIFF2 worksheet the library
// writes, which holds at most 16,384 rows: the rest are left out with the library's
// message (answered here). The same data are written as CSV to
// build/excelfile_bench.csv so that scripts/bench.sh can time R's read.csv and
// write.csv on them in the same run: R has no Excel reader or writer of its own.
// Best of three runs each (warm); every box is answered Yes.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

constexpr INT4 kRows = 50000;
constexpr INT4 kColumns = 10;
constexpr INT4 kCells = 4000000;
constexpr int kRuns = 3;
constexpr const char* kCsvFile = "excelfile_bench.csv";
constexpr const char* kExcelFile = "excelfile_bench.xls";
constexpr const char* kSavedFile = "excelfile_bench_out.xls";

int boxes = 0;
INT4 AnswerYes(MHWND, const char*, const char*, UINT4) {
  ++boxes;
  return IDYES;
}

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Record(std::string& out, unsigned type, const std::string& body) {
  Put16(out, type);
  Put16(out, static_cast<unsigned>(body.size()));
  out += body;
}

// The BIFF8 workbook stream: the globals, then one worksheet with the names row as
// LABEL records and every number as a NUMBER record.
std::string Workbook(const std::vector<std::vector<double>>& rows) {
  std::string out, body;
  const auto bof = [&](unsigned sheet) {
    body.clear();
    Put16(body, 0x0600);
    Put16(body, sheet);
    body.append(12, '\0');
    Record(out, 0x0809, body);
  };
  bof(0x0005);
  Record(out, 0x000A, "");
  bof(0x0010);
  body.clear();
  Put32(body, 0);
  Put32(body, static_cast<uint32_t>(rows.size() + 1));
  Put16(body, 0);
  Put16(body, kColumns);
  Put16(body, 0);
  Record(out, 0x0200, body);
  for (INT4 c = 0; c < kColumns; ++c) {
    std::string name = "X";
    name += std::to_string(c + 1);
    body.clear();
    Put16(body, 0);
    Put16(body, static_cast<unsigned>(c));
    Put16(body, 0);
    Put16(body, static_cast<unsigned>(name.size()));
    body += '\0';
    body += name;
    Record(out, 0x0204, body);
  }
  for (size_t r = 0; r < rows.size(); ++r)
    for (INT4 c = 0; c < kColumns; ++c) {
      body.clear();
      Put16(body, static_cast<unsigned>(r + 1));
      Put16(body, static_cast<unsigned>(c));
      Put16(body, 0);
      body.append(reinterpret_cast<const char*>(&rows[r][static_cast<size_t>(c)]), 8);
      Record(out, 0x0203, body);
    }
  Record(out, 0x000A, "");
  return out;
}

// The stream as the "Workbook" stream of a new compound file.
bool WriteCompoundFile(const char* fileName, const std::string& stream) {
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, fileName, -1, wide, MAX_PATH);
  IStorage* storage = nullptr;
  if (FAILED(StgCreateDocfile(wide, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage))) return false;
  IStream* workbook = nullptr;
  bool ok = SUCCEEDED(storage->CreateStream(L"Workbook", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                            &workbook));
  if (ok) {
    ULONG written = 0;
    ok = SUCCEEDED(workbook->Write(stream.data(), static_cast<ULONG>(stream.size()), &written)) &&
         written == stream.size();
    workbook->Release();
  }
  ok = SUCCEEDED(storage->Commit(STGC_DEFAULT)) && ok;
  storage->Release();
  return ok;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  CoInitialize(nullptr);
  mOutputLine().Interactive = MFALSE;
  qvxSetPromptHook(AnswerYes);
  std::mt19937_64 rng(20261217);
  std::normal_distribution<double> normal(50.0, 10.0);
  std::vector<std::vector<double>> rows(kRows, std::vector<double>(kColumns));
  for (auto& row : rows)
    for (double& v : row) v = normal(rng);
  if (FILE* f = std::fopen(kCsvFile, "wb")) {
    for (INT4 c = 1; c <= kColumns; ++c) std::fprintf(f, c < kColumns ? "X%d," : "X%d\n", c);
    for (const auto& row : rows)
      for (INT4 c = 0; c < kColumns; ++c) std::fprintf(f, c + 1 < kColumns ? "%.17g," : "%.17g\n", row[c]);
    std::fclose(f);
  }
  if (!WriteCompoundFile(kExcelFile, Workbook(rows))) std::printf("  (the workbook could not be written)\n");
  std::printf("data file: %s\nrows: %d\ncolumns: %d\nworkbook: %s, %.1f MB\n", kCsvFile, kRows, kColumns, kExcelFile,
              bench::FileMegabytes(kExcelFile));
  mPreloadEFileLibrary();
  WorksheetOpenCommand open;
  open.fileName = kExcelFile;
  open.fileType = FILE_EXCEL;
  bool ok = true;
  const double opened = bench::BestTime(kRuns, [&] { ok = open.Run() == 1 && ok; });
  const bool read = ok && mGetRCRowCt(VT_COL, kColumns) == kRows && mGetRunTimeErrorCount() == 0 &&
                    mGetRCValuePtr(VT_COL, kColumns)[kRows - 1] == rows[kRows - 1][kColumns - 1];
  if (!read) std::printf("  (WOPEN failed or read other values)\n");
  WorksheetSaveCommand save;
  save.fileName = kSavedFile;
  save.fileType = FILE_EXCEL;
  boxes = 0;
  const double saved = bench::BestTime(kRuns, [&] { ok = save.Run() == 1 && ok; });
  if (!ok) std::printf("  (WSAVE failed)\n");
  std::printf("WOPEN of the BIFF8 workbook: %9.1f ms\n", opened);
  std::printf("WSAVE as Excel (BIFF2, its first 16384 rows; %d boxes in %d runs): %9.1f ms   (%.1f MB)\n", boxes,
              kRuns, saved, bench::FileMegabytes(kSavedFile));
  DeleteFileA(kSavedFile);
  DeleteFileA(kExcelFile);
  mFreePreloadedEFileLibrary();
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  CoUninitialize();
  return 0;
}
