// A drawn graph's cost in the real program, as a user's script meets it: qvxapp.exe
// started on an exec file that reads a column and draws HISTOGRAM C1 with GSAVE ten
// times, beside the same exec file without the graphs; each the median of several
// whole runs of the process, at 1e4, 1e5 and 1e6 rows. The exec files write a file
// before the graphs and another after them: a graph's cost is the time between the
// two files' writing less that without the graphs, over the ten graphs (the whole
// process's start and end, with a banner and waits for a window manager that the
// test display lacks, stay out of it; the whole runs' times are printed too). The values (the sum of four uniforms on 0 to 25
// of a fixed 64-bit linear congruential sequence) go to the text files the exec
// files READ and, as doubles, to build/graph_process_bench.dat, on which
// scripts/bench.sh times R's png() + hist() + dev.off() of the same columns. Goals: a
// graph at most 1.5 times R's at 1e4 and 1e5 rows and at most R's at 1e6. Needs a
// display; run from the build folder. The worksheet size in the program's preference
// file is set for the runs, and the file put back as it was after them.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "quiet_process.h"

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kRows = 1000000;  // the largest size
constexpr int kGraphs = 10;
constexpr int kRuns = 5;
constexpr const char* kDataFile = "graph_process_bench.dat";
constexpr const char* kFirstMark = "graph_process_bench_first.txt";
constexpr const char* kSecondMark = "graph_process_bench_second.txt";

std::string TextFile(int rows) { return "graph_process_bench" + std::to_string(rows) + ".txt"; }
std::string ScriptFile(int rows, int graphs) {
  return "graph_process_bench" + std::to_string(rows) + "_" + std::to_string(graphs) + ".qvx";
}

// The values, the binary file of all of them and a text file of each size's first rows.
bool WriteData() {
  std::vector<double> x(kRows);
  std::uint64_t state = 20261215;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (double& v : x) v = 25.0 * (uniform() + uniform() + uniform() + uniform());
  std::FILE* f = std::fopen(kDataFile, "wb");
  if (!f) return false;
  std::fwrite(x.data(), sizeof(double), x.size(), f);
  std::fclose(f);
  for (const int rows : kSizes) {
    std::FILE* t = std::fopen(TextFile(rows).c_str(), "wb");
    if (!t) return false;
    for (int i = 0; i < rows; ++i) std::fprintf(t, "%.17g\r\n", x[static_cast<size_t>(i)]);
    std::fclose(t);
  }
  return true;
}

// The exec file: READ the column and make a one-row column C2, WRITE C2 to the first
// mark file, draw `graphs` histograms each saved over the last, WRITE C2 to the
// second mark file, STOP. The files' times of last writing bracket the graphs.
bool WriteScript(int rows, int graphs) {
  std::FILE* f = std::fopen(ScriptFile(rows, graphs).c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "NOPROMPT\r\nREAD '%s' C1\r\nSET C2\r\n1\r\nEND\r\nWRITE '%s' C2\r\n", TextFile(rows).c_str(), kFirstMark);
  for (int g = 0; g < graphs; ++g) std::fputs("HISTOGRAM C1;\r\n  GSAVE 'graph_process_bench';\r\n  REPLACE.\r\n", f);
  std::fprintf(f, "WRITE '%s' C2\r\nSTOP\r\n", kSecondMark);
  std::fclose(f);
  return true;
}

// The time the file was last written, in ms on the file clock; -1 when it is missing.
double WrittenAt(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return -1;
  const ULONGLONG t = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return static_cast<double>(t) / 10000.0;
}

// One whole run of qvxapp.exe on the exec file: its time, and that between the two
// marks, in ms; false when it did not end with 0 within two minutes or left no marks.
bool RunProcess(const std::string& script, double& whole, double& marked) {
  DeleteFileA(kFirstMark);
  DeleteFileA(kSecondMark);
  PROCESS_INFORMATION pi;
  const auto start = std::chrono::steady_clock::now();
  if (!bench::StartQuietly("bin\\qvxapp.exe " + script, pi)) return false;
  const DWORD waited = WaitForSingleObject(pi.hProcess, 120000);
  whole = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  DWORD code = 1;
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  else GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  const double first = WrittenAt(kFirstMark), second = WrittenAt(kSecondMark);
  marked = second - first;
  return code == 0 && first >= 0 && second >= 0;
}

// The program's preference file (beside it) and its worksheet size: the default
// worksheet holds too few cells for a million rows.
std::string IniPath() {
  char folder[MAX_PATH] = {};
  GetFullPathNameA("bin\\QVXAPP.INI", MAX_PATH, folder, nullptr);
  return folder;
}
constexpr int kWorksheetCells = 4000000;

// The whole file; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  if (!WriteData()) return 1;
  std::printf("data file: %s\nrows: %d\ngraphs: %d\n", kDataFile, kRows, kGraphs);
  const std::string ini = IniPath();
  std::string kept;
  const bool hadFile = ReadWhole(ini, kept);
  WritePrivateProfileStringA("Data", "Worksheet Size", std::to_string(kWorksheetCells).c_str(), ini.c_str());
  int status = 0;
  for (const int rows : kSizes) {
    std::vector<double> wholeWithout, wholeWith, markedWithout, markedWith;
    bool ok = WriteScript(rows, 0) && WriteScript(rows, kGraphs);
    // The runs with and without graphs in turn, so that the machine's load falls on
    // both alike.
    for (int run = 0; ok && run < kRuns; ++run) {
      double whole = 0, marked = 0;
      ok = RunProcess(ScriptFile(rows, 0), whole, marked);
      wholeWithout.push_back(whole);
      markedWithout.push_back(marked);
      ok = ok && RunProcess(ScriptFile(rows, kGraphs), whole, marked);
      wholeWith.push_back(whole);
      markedWith.push_back(marked);
    }
    if (!ok) {
      std::printf("qvxapp.exe on the exec files of %d rows failed\n", rows);
      status = 1;
      continue;
    }
    std::printf("qvxapp.exe on %d rows: %9.1f ms without graphs, %9.1f ms with %d (medians of %d whole runs)\n", rows,
                Median(wholeWithout), Median(wholeWith), kGraphs, kRuns);
    std::printf("HISTOGRAM C1 with GSAVE, %d rows: %9.1f ms a graph   (%.1f ms between the marks without graphs)\n", rows,
                (Median(markedWith) - Median(markedWithout)) / kGraphs, Median(markedWithout));
  }
  for (const int rows : kSizes) {
    std::remove(TextFile(rows).c_str());
    std::remove(ScriptFile(rows, 0).c_str());
    std::remove(ScriptFile(rows, kGraphs).c_str());
  }
  for (const char* f : {"graph_process_bench.QXG", kFirstMark, kSecondMark}) std::remove(f);
  // The preference file as it was, byte for byte (the program writes it at its end).
  if (hadFile) {
    if (std::FILE* f = std::fopen(ini.c_str(), "wb")) {
      std::fwrite(kept.data(), 1, kept.size(), f);
      std::fclose(f);
    }
  } else {
    DeleteFileA(ini.c_str());
  }
  return status;
}
