// What the benchmarks that run each case in a process of its own share: the
// process's memory figures, this program started again for one case, the case's
// data read from the benchmark's file of doubles straight into the columns (so
// that the data is held once, and the process's peak before the command is the
// data's), and the one line of figures that scripts/bench.sh hands to R's side.
//
// A process of its own per case makes the peak working set the case's own: the
// system keeps one peak per process and never lowers it.
#pragma once
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/OutputLine.h"
#include "shell/WaitPump.h"
#include "worksheet/VariableRef.h"

namespace bench {

// This process's working set now and its peak so far, in megabytes.
struct MemoryFigures {
  double now = 0.0;
  double peak = 0.0;
};

inline MemoryFigures ProcessMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  MemoryFigures figures;
  if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    figures.now = static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
    figures.peak = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
  }
  return figures;
}

// A work area and a current worksheet as StartHeadless makes them, and the shell's
// pumps installed as the program installs them at start-up, so that the kernels'
// and the commands' hand-overs to the window system cost what they cost in the
// program; null when no work area could be reserved.
inline WorkArea* StartCase(INT4 cells) {
  WorkArea* area = StartHeadless(cells);
  if (area) mInstallShellPumps();
  return area;
}

// Starts this program again with the arguments after its name, its output going
// to this program's own, and waits for it; false when it could not be started or
// ended with a code other than 0.
inline bool RunCase(const std::string& arguments) {
  char path[MAX_PATH] = {};
  if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) return false;
  std::string line(1, '"');
  line.append(path).append("\" ").append(arguments);
  std::fflush(stdout);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("%s: could not be started (error %lu)\n", arguments.c_str(), GetLastError());
    return false;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (code != 0) std::printf("%s: ended with code %lu\n", arguments.c_str(), code);
  return code == 0;
}

// Columns first .. first + columns - 1 of the current worksheet receive the first
// n values of that many columns of the file, which holds `rows` values a column,
// one column after the other, starting at column `from` (from 0); false when the
// file could not be read.
inline bool ReadColumns(const char* file, INT4 rows, INT4 from, INT4 columns, INT4 n, INT4 first) {
  FILE* f = std::fopen(file, "rb");
  if (!f) {
    std::printf("cannot open %s\n", file);
    return false;
  }
  for (INT4 c = 0; c < columns; ++c) COLALC(n, first + c, 0, 1, mWorkArea());
  bool ok = true;
  for (INT4 c = 0; c < columns && ok; ++c) {
    const long long offset = (static_cast<long long>(from) + c) * rows * static_cast<long long>(sizeof(double));
    double* values = mWorkArea().Words(mGetRCAddress(VT_COL, first + c) + 1);
    ok = _fseeki64(f, offset, SEEK_SET) == 0 &&
         std::fread(values, sizeof(double), static_cast<size_t>(n), f) == static_cast<size_t>(n);
  }
  std::fclose(f);
  if (!ok) std::printf("cannot read %s\n", file);
  return ok;
}

// Writes the columns, one after the other, to the file; false when it could not be
// written.
inline bool WriteColumns(const char* file, const std::vector<std::vector<double>>& columns) {
  FILE* f = std::fopen(file, "wb");
  if (!f) return false;
  bool ok = true;
  for (const std::vector<double>& c : columns) ok = ok && std::fwrite(c.data(), sizeof(double), c.size(), f) == c.size();
  return std::fclose(f) == 0 && ok;
}

// The least time of `runs` runs of the command (after prepare(), untimed, each), and
// how far the process's peak working set rose above the working set before it
// during the first run (later runs may find the results of the one before still
// held until the work area is packed); the line R's side reads:
//   LABEL, n = N:   T ms   peak P MB above the data
template <typename Command, typename Prepare>
void MeasureCase(const char* label, INT4 n, int runs, Command command, Prepare prepare) {
  const double before = ProcessMemory().now;
  double ms = BestRunTime(1, command, prepare);
  const double peak = ProcessMemory().peak - before;
  if (runs > 1) ms = std::min(ms, BestRunTime(runs - 1, command, prepare));
  std::printf("%s, n = %d: %10.1f ms   peak %8.1f MB above the data\n", label, n, ms, peak > 0.0 ? peak : 0.0);
}

// One case run in its own process: n rows of the file's first `columns` columns
// read into C1 on, and the case measured at BRIEF 2.
template <typename Case>
int RunColumnsCase(INT4 cells, const char* file, INT4 rows, INT4 columns, INT4 n, const Case& c, int runs) {
  if (!StartCase(cells)) return 1;
  mOutputLine().BriefLevel = 2;
  if (!ReadColumns(file, rows, 0, columns, n, 1)) return 1;
  MeasureCase(c.label, n, runs, c.run, [] {});
  return 0;
}

}  // namespace bench
