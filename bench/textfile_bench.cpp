// The data file library's text reader and writer on a tab-delimited file of 200,000
// rows of 20 numbers (about 72 MB): both passes of an import into growing columns,
// and the export of the same columns. The file is left in build/textfile_bench.dat
// for scripts/bench.sh, which times R's read.delim and write.table on it.
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "qvxfile.h"

namespace {

constexpr UINT4 kRows = 200000;
constexpr UINT4 kCols = 20;
constexpr char kData[] = "build/textfile_bench.dat";
constexpr char kOut[] = "build/textfile_bench_out.dat";

double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::vector<double>> g_columns;

INT2 Store(_DATATYPE* cell, MCALLERWORD) {
  if (cell->u4Type == DT_DIMENSIONS) {
    g_columns.assign(cell->u4Col, {});
    return 1;
  }
  if (cell->u4Type == DT_FIRSTCELL) return DT_FIRSTCELL_ACK;
  if (cell->u4Col >= g_columns.size()) return 1;
  std::vector<double>& column = g_columns[cell->u4Col];
  if (column.size() <= cell->u4Row) column.resize(cell->u4Row + 1, 1.23456E30);
  column[cell->u4Row] = cell->u4Type == DT_REAL ? cell->dValue : 1.23456E30;
  return 1;
}

INT2 Supply(_DATATYPE* cell, UINT4 row, UINT4 col, MCALLERWORD) {
  if (col >= g_columns.size() || row >= g_columns[col].size()) return 0;
  cell->u4Type = DT_REAL;
  cell->dValue = g_columns[col][row];
  return 1;
}

}  // namespace

int main() {
  std::mt19937_64 random(59);
  std::normal_distribution<double> normal(100.0, 15.0);
  FILE* f = fopen(kData, "wb");
  if (!f) return 1;
  for (UINT4 c = 0; c < kCols; ++c) fprintf(f, "%sV%u", c ? "\t" : "", c + 1);
  fputs("\n", f);
  for (UINT4 r = 0; r < kRows; ++r) {
    for (UINT4 c = 0; c < kCols; ++c) fprintf(f, "%s%.12g", c ? "\t" : "", normal(random));
    fputs("\n", f);
  }
  fclose(f);
  printf("rows: %u columns: %u\n", kRows, kCols);

  _EFILEOPTIONS options{};
  options.u4FirstRowIndex = 1;
  _PREVIEWINFO preview{};
  auto start = std::chrono::steady_clock::now();
  INT2 code = ReadAscFile(nullptr, nullptr, nullptr, kData, Store, '\t', '"', '.', FIELD_SEPARATOR, 1, &options,
                          &preview);
  preview.u4Rows = kRows + 1;
  preview.u4Cols = kCols;
  if (code == 0)
    code = ReadAscFile(nullptr, nullptr, nullptr, kData, Store, '\t', '"', '.', FIELD_SEPARATOR, 0, &options,
                       &preview);
  printf("read in two passes: %9.1f ms (code %d)\n", Milliseconds(start), code);

  start = std::chrono::steady_clock::now();
  code = CreateAscFile(nullptr, nullptr, kOut, Supply, '\t', kCharNone, '.');
  printf("write: %9.1f ms (code %d)\n", Milliseconds(start), code);
  remove(kOut);
  return 0;
}
