// Block compression on worksheet-like data: compression ratio and throughput of
// mCompress and mUncompress at levels 0 to 4 (and the store level).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "qvxconsts.h"

namespace {

// Builds one worksheet in memory, then for each level packs it, unpacks it and compares the
// outcome byte for byte with the input, printing one table row per level. The column loops draw on
// one generator with a fixed seed, so their order is part of the data: moving a loop changes the
// bytes and with them the ratios. A failed call or comparison ends the run with exit code 1.
uint32_t g_seed = 20240601;
uint32_t Next() {
  g_seed = g_seed * 1664525u + 1013904223u;
  // The low bits of a generator of this kind repeat after short periods, so the lowest 8 are
  // dropped, leaving 0 to 16777215.
  return g_seed >> 8;
}

void AppendDouble(std::vector<uint8_t>& out, double value) {
  uint8_t bytes[sizeof value];
  memcpy(bytes, &value, sizeof value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// A worksheet stored column after column: numeric columns of 8-byte doubles (row
// numbers, group codes, measurements with two decimals, a column with missing
// values) and fixed-width text columns.
std::vector<uint8_t> Worksheet(size_t rows) {
  std::vector<uint8_t> out;
  for (size_t r = 0; r < rows; r++) AppendDouble(out, static_cast<double>(r + 1));
  // Runs of 37 equal codes: r = 0 to 36 gives 1, r = 37 gives 2, and r = 185 starts again at 1.
  for (size_t r = 0; r < rows; r++) AppendDouble(out, static_cast<double>(1 + (r / 37) % 5));
  for (size_t r = 0; r < rows; r++) AppendDouble(out, std::round(1000.0 + (Next() % 100000) - 50000.0) / 100.0);
  for (size_t r = 0; r < rows; r++) {
    AppendDouble(out, Next() % 10 == 0 ? kMissingValue : static_cast<double>(Next() % 50));
  }
  static const char* const kNames[] = {"Plant A", "Plant B", "North line", "South line",
                                       "Night shift", "Day shift", "Supplier 12", "Supplier 7"};
  for (size_t r = 0; r < rows; r++) {
    // Zeroed first, so the bytes after the text are the same on every run.
    char field[24] = {};
    snprintf(field, sizeof field, "%s", kNames[Next() % 8]);
    out.insert(out.end(), field, field + sizeof field);
  }
  for (size_t r = 0; r < rows; r++) {
    char field[16] = {};
    snprintf(field, sizeof field, "2024-%02u-%02u", 1 + Next() % 12, 1 + Next() % 28);
    out.insert(out.end(), field, field + sizeof field);
  }
  return out;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
  const std::vector<uint8_t> data = Worksheet(60000);
  const double megabytes = data.size() / 1e6;
  printf("worksheet-like data: %zu bytes\n", data.size());
  printf("%-7s %12s %8s %14s %14s\n", "level", "compressed", "ratio", "compress MB/s", "expand MB/s");
  for (INT4 level : {0, 1, 2, 3, 4, COMPRESS_STORE}) {
    void* packed = nullptr;
    size_t packedLength = 0;
    auto start = std::chrono::steady_clock::now();
    INT4 rc = mCompress(data.data(), data.size(), &packed, &packedLength, level);
    double compressTime = Seconds(start);
    if (rc != 1) {
      printf("level %d: mCompress failed with %d\n", level, rc);
      return 1;
    }
    void* back = nullptr;
    size_t backLength = 0;
    start = std::chrono::steady_clock::now();
    rc = mUncompress(packed, packedLength, &back, &backLength, level);
    double expandTime = Seconds(start);
    // The length is compared before the bytes, so memcmp does not read past a short result.
    bool same = rc == 1 && backLength == data.size() && memcmp(back, data.data(), data.size()) == 0;
    // The ratio is packed size over original size, so smaller is better. Both speeds divide the
    // original 4.32 MB (60000 rows of 72 bytes) by the time taken.
    printf("%-7d %12zu %8.3f %14.1f %14.1f%s\n", level, packedLength,
           static_cast<double>(packedLength) / data.size(), megabytes / compressTime,
           megabytes / expandTime, same ? "" : "  ROUND TRIP FAILED");
    mvtDeAlloc(packed);
    mvtDeAlloc(back);
    if (!same) return 1;
  }
  return 0;
}
