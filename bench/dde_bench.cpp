// The program's DDE server rendering 100,000 rows of 10 numeric columns as the
// tab-separated text a client receives, and the placing of an incoming update of
// the same shape into a worksheet, cell by cell as the link manager hands the cells
// over. The values are written to build/dde_bench.dat so that scripts/bench.sh can
// time R's write.table of the same data to a text connection in the same run:
// serving should take no more than twice R's time. Best of three runs each.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "ddelink/include/qvxlink.h"
#include "links/DdeIncoming.h"
#include "links/DdeServer.h"
#include "links/LinkOwners.h"
#include "worksheet/CurrentWorksheet.h"

namespace {

constexpr INT4 kRows = 100000;
constexpr INT4 kColumns = 10;
constexpr INT4 kCells = 4000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "dde_bench.dat";
constexpr const char* kApp = "BENCH", *kTopic = "SHEET1", *kItem = "R1C1:R100000C10";

// The rendered block's text length; 0 when nothing was rendered.
size_t Render() {
  MHANDLE data = mDdeRenderData("System", kItem);
  if (!data) return 0;
  const char* text = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(data)));
  const size_t length = text ? strlen(text) : 0;
  GlobalUnlock(static_cast<HGLOBAL>(data));
  GlobalFree(static_cast<HGLOBAL>(data));
  return length;
}

// One update of kRows x kColumns numbers, replacing from column 11, as the link
// manager delivers it: start, one event per cell, end.
bool Place(const std::vector<double>& values) {
  INT4 dimensions[2] = {kRows, kColumns}, pairA[2] = {1, kColumns + 1}, pairB[2] = {0, 0}, counters[2] = {0, 0};
  const auto event = [&](INT4 e, CELLDATA* cell) {
    return mDdeLinkDataCallback(e, kApp, kTopic, kItem, counters, dimensions, pairA, pairB, 0, cell, 1);
  };
  if (!event(LINK_EVENT_START, nullptr)) return false;
  CELLDATA cell{};
  for (INT4 r = 0; r < kRows; ++r)
    for (INT4 c = 0; c < kColumns; ++c) {
      counters[0] = r, counters[1] = c;
      cell.Kind = 0;
      cell.Value = values[static_cast<size_t>(c) * kRows + r];
      snprintf(cell.Text, sizeof cell.Text, "%.6f", cell.Value);
      if (!event(LINK_EVENT_CELL, &cell)) return false;
    }
  event(LINK_EVENT_END, nullptr);
  return true;
}

}  // namespace

int main() {
  if (!bench::StartWorkArea(kCells)) return 1;
  Worksheet* worksheet = bench::OpenWorksheetWindow();
  if (!worksheet) return 1;
  worksheet->mSetWorksheetTitle("Worksheet 1");
  std::mt19937_64 random(107);
  std::normal_distribution<double> normal(50.0, 10.0);
  std::vector<double> values(static_cast<size_t>(kRows) * kColumns);
  for (double& v : values) v = normal(random);
  for (INT4 c = 0; c < kColumns; ++c)
    bench::FillColumn(c + 1, std::vector<double>(values.begin() + static_cast<long>(c) * kRows,
                                                 values.begin() + static_cast<long>(c + 1) * kRows));
  if (FILE* out = fopen(kDataFile, "wb")) {
    fwrite(values.data(), sizeof(double), values.size(), out);
    fclose(out);
  }
  mBindLinkToWorksheet(kApp, kTopic, kItem, "Worksheet 1");

  size_t length = 0;
  const double render = bench::BestTime(kRuns, [&] { length = Render(); });
  bool placed = true;
  const double place = bench::BestTime(kRuns, [&] { placed = Place(values) && placed; });
  std::printf("rows: %d\ncolumns: %d\n", kRows, kColumns);
  std::printf("serving R1C1:R%dC%d: %9.1f ms (%zu characters)\n", kRows, kColumns, render, length);
  std::printf("placing an update of %d x %d: %9.1f ms%s\n", kRows, kColumns, place, placed ? "" : " (refused)");
  return 0;
}
