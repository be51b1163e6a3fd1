// The graph window table (see GraphWindowTable.h).
#include "GraphWindowTable.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "GraphClosing.h"
#include "GraphLibraryState.h"
#include "HostCalls.h"
#include "qvxservice.h"
#include "shared/graph/DrawWrappers.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }
constinit ServiceSlot<GraphPrompts> g_prompts;

// Created on first use. Plain queries such as mGraphEntryOf test W().table first and so do not
// create it.
GraphTable& Table() {
  if (!W().table) W().table = std::make_unique<GraphTable>();
  return *W().table;
}

// Both parts count: mGraphCloseOne clears only the flag, so the handle in W().building can be out
// of date.
bool IsBuilding(MHWND window) { return W().builtNotShown && W().building == window; }
}  // namespace

GraphWindowState& mGraphWindowState() {
  static GraphWindowState state;
  return state;
}

GraphPrompts& mGraphPrompts() { return g_prompts.get(); }
void mSetGraphPrompts(GraphPrompts* prompts) { g_prompts.install(prompts); }

INT4 mGraphCount() { return S().graphCount; }

// Built from the serial, not the table index, because removals shift the entries while a segment
// must keep its name. Serial 7 gives "/driver/msw/quorvex7".
std::string mGraphDriverSegment(const GRAPHWIN& entry) {
  char name[64];
  std::snprintf(name, sizeof name, "/driver/msw/quorvex%-ld", static_cast<long>(entry.nSerial));
  return name;
}

// For a window this is a plain search that ends in -1. For null it finds a free entry, and to get
// one it may close graphs or ask the user; -1 then means the user declined.
INT4 mGraphFindSlot(MHWND window) {
  const MHWND key = window;  // null: a free entry, for a window being created
  bool policyFailed = false;
  for (;;) {
    GraphTable& table = Table();
    // Open graphs stay findable when the maximum is set below their number: with a maximum of 10
    // and 12 graphs open, 12 entries are searched.
    const INT4 limit = std::min(std::max(S().maxGraphCt, S().graphCount), kGraphTableSize);
    for (INT4 i = 0; i < limit; ++i)
      if (table[static_cast<size_t>(i)].hWnd == key) return i;
    if (key != nullptr) return -1;  // a window that is not in the table
    // The table is full: free an entry by the policy, else wait for the user.
    if (!policyFailed && S().whenTooManyGraphs == 1 && table[0].bMayAutoClose) {
      if (mGraphCloseOne(table[0].hWnd, 1)) continue;
      // A policy that freed nothing, for instance because the user kept the graph, is not tried
      // again in this call; otherwise the loop would repeat it without end.
      policyFailed = true;
    } else if (!policyFailed && S().whenTooManyGraphs == 2 && table[static_cast<size_t>(limit - 1)].bMayAutoClose) {
      const INT4 before = S().graphCount;
      mDiscardAllGraphWindows(1, 1, 1);
      if (S().graphCount < before) continue;
      policyFailed = true;
    }
    if (HWND frame = static_cast<HWND>(S().host.hWndFrame); frame && IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
    W().pauseMode = true;
    if (!mGraphPrompts().tooManyGraphs()) {
      W().pauseMode = false;
      return -1;
    }
    // The user agreed to go on, so every open graph may now be closed automatically, and the next
    // pass can apply the policy where this flag had held it back.
    for (INT4 i = 0; i < S().graphCount; ++i) Table()[static_cast<size_t>(i)].bMayAutoClose = 1;
    W().pauseMode = false;
  }
}

// Callers pass a real window: null would start the search for a free entry, with its closing and
// prompting. When the window is not found, the current graph and the alias stay as they were.
INT4 mGraphMakeCurrent(MHWND window) {
  const INT4 index = mGraphFindSlot(window);
  if (index < 0) return index;
  S().currentGraph = static_cast<INT2>(index);
  const GRAPHWIN& entry = Table()[static_cast<size_t>(index)];
  mDLDefineAlias("?Current", mGraphDriverSegment(entry).c_str());
  if (entry.pOptiPlot) mHostSetCurOptiPtr(entry.pOptiPlot);
  return index;
}

// First half of closing a graph, to be followed by mGraphRemoveEntry. The driver segment goes
// while its window still exists, and the entry keeps its window handle for the second half.
void mGraphReleaseSegments(INT4 index) {
  GRAPHWIN& entry = Table()[static_cast<size_t>(index)];
  const std::string driver = mGraphDriverSegment(entry);
  mDLDefineAlias("?Current", driver.c_str());
  mGEDestroyBook(entry.hGEBook);
  entry.hGEBook = nullptr;
  mDLDeleteSegment(driver.c_str());
  entry.hContainer = nullptr;
}

void mGraphRemoveEntry(INT4 index) {
  GraphTable& table = Table();
  GRAPHWIN& entry = table[static_cast<size_t>(index)];
  W().destroying = entry.hWnd;
  // An MDI child has to be destroyed through its client window. SendMessage returns only when that
  // is done, so the table changes after the window is gone.
  if (HWND client = static_cast<HWND>(S().host.hWndClient); client && entry.hWnd)
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(entry.hWnd), 0);
  else if (entry.hWnd)
    DestroyWindow(static_cast<HWND>(entry.hWnd));
  W().destroying = nullptr;
  if (entry.pOptiPlot) {
    // mHostOptiPlotDestroy takes no argument and works on the current plot, so this one is made
    // current first.
    mHostSetCurOptiPtr(entry.pOptiPlot);
    mHostOptiPlotDestroy();
  }
  // The active graph is remembered by handle because its index may shift. With 5 graphs, index 3
  // active and index 1 removed, entries 2 to 4 move down, the last is cleared and the active graph
  // is found again at 2. If the active graph itself was removed, the index stays -1.
  const MHWND active = W().activeGraph >= 0 ? table[static_cast<size_t>(W().activeGraph)].hWnd : nullptr;
  const INT4 count = S().graphCount;
  std::move(table.begin() + index + 1, table.begin() + count, table.begin() + index);
  table[static_cast<size_t>(count - 1)] = GRAPHWIN{};
  S().graphCount = count - 1;
  W().activeGraph = -1;
  for (INT4 i = 0; i < S().graphCount; ++i)
    if (active && table[static_cast<size_t>(i)].hWnd == active) W().activeGraph = static_cast<INT2>(i);
}

INT4 mGraphCloseOne(MHWND window, INT4 projectMode) {
  const INT4 index = mGraphFindSlot(window);
  INT4 closed = 0;
  // The window being built closes without a question; any other may be kept by
  // the user's answer to the save question.
  if (index >= 0 && (IsBuilding(window) || mGraphPromptSave(window, projectMode))) {
    if (IsBuilding(window)) W().builtNotShown = false;
    ++S().closesSinceReset;
    mGraphReleaseSegments(index);
    mGraphRemoveEntry(index);
    closed = 1;
  }
  // The count may pass the limit while other graphs are open, as the reset does nothing then; the
  // close that empties the table sets it off. The current index is dropped even when nothing was
  // closed, so callers must make a graph current again.
  if (S().closesSinceReset >= S().ctBetweenResets) mGraphResetDrawingSystem();
  S().currentGraph = -1;
  return closed;
}

void mGraphDiscardAll(bool resetAllowed) {
  // Every graph but one being built (the newest entry): first their segments and
  // books, then their entries, newest first.
  const INT4 last = S().graphCount - 1 - (W().builtNotShown && W().building ? 1 : 0);
  for (INT4 i = last; i >= 0; --i) mGraphReleaseSegments(i);
  for (INT4 i = last; i >= 0; --i) {
    mGraphRemoveEntry(i);
    ++S().closesSinceReset;
    if (resetAllowed && S().closesSinceReset >= S().ctBetweenResets) mGraphResetDrawingSystem();
  }
  S().currentGraph = -1;
}

void mGraphResetDrawingSystem() {
  // The reset wipes the library's whole segment tree, so it must not run while any graph is open.
  // Start-up and the editor styles follow it because their definitions are lost with the tree.
  if (S().graphCount > 0) return;
  S().closesSinceReset = 0;
  mDLUndefineErrorHandler(&mGEErrorFilter);
  mDLDefineErrorHandler(mDLDefaultErrorReporter());
  mDLResetSystem();
  mGraphStartDrawingSystem();
  mDLDeleteSegment("?Picture");
  mGEInitEditorStyles();
}

// Unlike mGraphFindSlot, this closes nothing and asks nothing. The pointer holds only until an
// entry is removed, since later entries then move down.
GRAPHWIN* mGraphEntryOf(MHWND window) {
  if (!window || !W().table) return nullptr;
  for (INT4 i = 0; i < S().graphCount; ++i)
    if (Table()[static_cast<size_t>(i)].hWnd == window) return &Table()[static_cast<size_t>(i)];
  return nullptr;
}

// ------------------------------------------------------------------ exports
INT4 mIsGraphWindow(MHWND window) { return mGraphEntryOf(window) ? 1 : 0; }

MHWND mGetCurrentGraphHandle(void) {
  if (!W().table || S().currentGraph < 0 || S().currentGraph >= S().graphCount) return nullptr;
  return Table()[static_cast<size_t>(S().currentGraph)].hWnd;
}

INT4 mInGraphicsPauseMode(void) { return W().pauseMode ? 1 : 0; }
