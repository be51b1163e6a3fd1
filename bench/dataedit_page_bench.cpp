// Paging through a column of ten million numbers in a real Data window: one page
// down (scroll by a page and repaint the screen) near the top, at row 100, and near
// the end, at row 9,999,000, measured in the same run. The two should take the same
// time: a page paints one screen of rows, whatever the row it starts at.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowServices.h"
#include "dataedit/DataEditorServices.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkVariable.h"

namespace {

constexpr INT4 kRows = 10000000;
constexpr int kPages = 20;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcA(window, GetWindow(window, GW_CHILD), message, wParam, lParam);
}

HWND OpenDataWindow() {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = &FrameProc;
  frameClass.hInstance = module;
  frameClass.lpszClassName = "PageBenchFrame";
  RegisterClassA(&frameClass);
  WNDCLASSA data{};
  data.style = CS_OWNDC;
  data.lpfnWndProc = &mDEWindowProc;
  data.hInstance = module;
  data.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  data.lpszClassName = "Dedit";
  RegisterClassA(&data);
  const HWND frame = CreateWindowExA(0, "PageBenchFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                                     nullptr, nullptr, module, nullptr);
  CLIENTCREATESTRUCT ccs{};
  const HWND client = CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880, 650,
                                      frame, nullptr, module, &ccs);
  mInstallDataWindowGrid();
  MDICREATESTRUCTA mcs{};
  mcs.szClass = "Dedit";
  mcs.szTitle = "";
  mcs.hOwner = module;
  mcs.cx = 860;
  mcs.cy = 620;
  mcs.style = WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  return reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

// The best time of one page down from `row`, each page painted at once.
double PageDownFrom(HWND window, INT4 row) {
  double best = 1e30;
  for (int page = 0; page < kPages; ++page) {
    {
      DETempCurrent temp(window);
      mDEScrollTo(1, row);
    }
    UpdateWindow(window);
    const auto start = std::chrono::steady_clock::now();
    {
      DETempCurrent temp(window);
      mDEScrollStep(WM_VSCROLL, SB_PAGEDOWN);
    }
    UpdateWindow(window);
    best = std::min(best, bench::Milliseconds(start));
  }
  return best;
}

}  // namespace

int main() {
  WorkArea* work = bench::StartWorkArea(3 * kRows + 100000);
  if (!work) return 1;
  const HWND window = OpenDataWindow();
  if (!window) return 1;
  {
    DETempCurrent temp(window);
    COLALC(kRows, 1, 0, 1, *work);
    double* values = mGetRCValuePtr(VT_COL, 1);
    for (INT4 i = 0; i < kRows; ++i) values[i] = i * 0.5;
    mSetRCHasData(VT_COL, 1, MTRUE);
    mFindRCVariable(VT_COL, 1)->updateMark = MTRUE;
    mDERelayout(MTRUE);
  }
  const double top = PageDownFrom(window, 100);
  const double end = PageDownFrom(window, 9999000);
  std::printf("%-48s %10.3f ms\n", "page down from row 100", top);
  std::printf("%-48s %10.3f ms\n", "page down from row 9,999,000", end);
  std::printf("%-48s %10.2f\n", "ratio (end / top)", top > 0 ? end / top : 0.0);
  return 0;
}
