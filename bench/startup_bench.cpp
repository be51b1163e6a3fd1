// Start-up of the Session host: qvxsession.exe run on an empty script (it starts as
// the program does, reads no line and stops), started as a new process by this one
// and waited for, ten times; and, for scale, the same for two processes that do
// nothing (this program started again with --nothing, which is what starting any
// program costs here, and with --nothing-windowing, which also loads the system's
// window and drawing libraries as every windowed program does). Prints the best and
// the median elapsed time and the peak working set and peak committed memory (three
// more runs). The Session text goes to NUL.
//
// Processor time is not printed: asked for another process's times, Wine answers
// with the asking process's own (they grow from run to run of the same program), so
// scripts/bench.sh takes the processor time of each program as Linux counts it,
// beside R's start-up (Rscript -e 'invisible(0)') and these two baselines.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "quiet_process.h"  // beside this file

namespace {

constexpr int kRuns = 10;        // timed
constexpr int kWatchedRuns = 3;  // memory read while they run

struct Run {
  double elapsedMs = 0.0;
  double peakWorkingSetMb = 0.0;
  double peakCommitMb = 0.0;
  DWORD exitCode = 0;
};

// Starts the command line with its output to NUL and waits for it; false when it
// could not be started.
bool Start(std::string commandLine, Run& run, bool watchMemory) {
  PROCESS_INFORMATION pi{};
  const auto start = std::chrono::steady_clock::now();
  if (!bench::StartQuietly(std::move(commandLine), pi)) return false;
  // The system forgets an ended process's memory figures: they are read while it
  // runs, every 5 ms, the peaks kept (in runs of their own: each reading costs the
  // child time).
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  while (WaitForSingleObject(pi.hProcess, watchMemory ? 5 : INFINITE) == WAIT_TIMEOUT) {
    if (!K32GetProcessMemoryInfo(pi.hProcess, &memory, sizeof memory)) continue;
    run.peakWorkingSetMb = std::max(run.peakWorkingSetMb, static_cast<double>(memory.PeakWorkingSetSize) / (1 << 20));
    run.peakCommitMb = std::max(run.peakCommitMb, static_cast<double>(memory.PeakPagefileUsage) / (1 << 20));
  }
  run.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

// Runs the command line kRuns times and prints the best and the median of each figure;
// the median elapsed time, or a negative number when it could not be started.
double Measure(const char* label, const std::string& commandLine) {
  std::vector<Run> runs, watched;
  for (int i = 0; i < kRuns + kWatchedRuns; ++i) {
    Run run;
    if (!Start(commandLine, run, i >= kRuns)) {
      std::printf("%s: could not be started (error %lu)\n", label, GetLastError());
      return -1.0;
    }
    (i < kRuns ? runs : watched).push_back(run);
  }
  auto figure = [&](double Run::*field, double& best, double& median) {
    std::vector<double> v;
    const bool memoryFigure = field == &Run::peakWorkingSetMb || field == &Run::peakCommitMb;
    for (const Run& r : memoryFigure ? watched : runs) v.push_back(r.*field);
    std::sort(v.begin(), v.end());
    best = v.front();
    median = v[v.size() / 2];
  };
  double eBest, eMedian, wBest, wMedian, pBest, pMedian;
  figure(&Run::elapsedMs, eBest, eMedian);
  figure(&Run::peakWorkingSetMb, wBest, wMedian);
  figure(&Run::peakCommitMb, pBest, pMedian);
  std::printf("%s: %9.1f ms (best %.1f ms)\n", label, eMedian, eBest);
  std::printf("   peak working set %.1f MB (best %.1f MB), peak committed %.1f MB, exit code %lu\n", wMedian, wBest,
              pMedian, runs.back().exitCode);
  return eMedian;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--nothing") == 0) return 0;
  // Loading the window library loads the drawing library with it and runs their
  // start-up (the system's fonts among it), as a windowed program's start does.
  if (argc > 1 && std::strcmp(argv[1], "--nothing-windowing") == 0) return LoadLibraryA("user32.dll") ? 0 : 1;
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  std::string self(path, length);
  const std::string folder = self.substr(0, self.find_last_of("\\/") + 1);
  if (FILE* script = std::fopen("startup_bench.qvx", "wb")) std::fclose(script);  // empty
  Measure("a process that does nothing", "\"" + self + "\" --nothing");
  Measure("a process that loads the window libraries and does nothing", "\"" + self + "\" --nothing-windowing");
  Measure("start-up of qvxsession.exe on an empty script", "\"" + folder + "qvxsession.exe\" startup_bench.qvx");
  std::remove("startup_bench.qvx");
  return 0;
}
