// Closing graphs: the save question before a graph closes, the questions before
// all graphs close, and discarding all graph windows.
#include <windows.h>

#include <string>
#include <vector>

#include "GraphClosing.h"
#include "GraphLibraryState.h"
#include "HostCalls.h"
#include "GraphWindowTable.h"
#include "qvxgraf.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }

constexpr size_t kMaxQuestion = 255;
constexpr char kTitle[] = "QUORVEX";

// The graph under construction is the entry whose window equals `building` while `builtNotShown`
// is set. Testing `building` for null keeps an entry without a window from matching. The caller
// must have checked that the table exists.
bool IsBuilding(INT4 index) {
  return W().builtNotShown && W().building && (*W().table)[static_cast<size_t>(index)].hWnd == W().building;
}

std::string Caption(MHWND window) {
  char text[256] = {};
  GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
  return text;
}
}  // namespace

// With dirty 1 and edited 0, preference 0 gives true and preference 1 gives false; with edited 1
// both give true.
bool mGraphNeedsSavePrompt(INT4 promptBeforeClose, INT4 dirty, INT4 edited) {
  if (promptBeforeClose == 2) return false;
  return edited != 0 || (dirty != 0 && promptBeforeClose != 1);
}

std::string mGraphSaveQuestion(const std::string& title, INT4 projectMode) {
  const std::string head = projectMode ? "The graph \"" : "Save changes to \"";
  const std::string tail = projectMode ? "\" will be removed from the project. This action cannot be undone. "
                                         "Would you like to save it in a separate file?"
                                       : "\"?";
  // The fixed text must stay shorter than 255, or this unsigned subtraction wraps. Mode 0 has 17 +
  // 2 fixed characters and leaves 236 for the title; project mode has 11 + 111 and leaves 133.
  const size_t room = kMaxQuestion - head.size() - tail.size();
  return head + title.substr(0, room) + tail;
}

INT4 mGraphPromptSave(MHWND window, INT4 projectMode) {
  const GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry || !mGraphNeedsSavePrompt(S().promptBeforeClose, entry->bDirty, mGraphIsDirty(window))) return 1;
  // A minimized frame would hide the graph that the question is about.
  if (HWND frame = static_cast<HWND>(S().host.hWndFrame); frame && IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  const std::string question = mGraphSaveQuestion(Caption(window), projectMode);
  for (;;) {
    if (HWND client = static_cast<HWND>(S().host.hWndClient))
      SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    const INT4 answer = mGraphPrompts().message(S().host.hWndFrame, question.c_str(), kTitle,
                                                MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) return 1;
    // Cancel, and also a message box that failed, keeps the graph open.
    if (answer != IDYES) return 0;
    S().fileDialogWarmUp = false;
    // A cancelled or failed save (or an image written instead of the graph)
    // leaves the graph unsaved: the question comes again.
    mHostSetDialogHelp("Save Window As");
    const INT4 saved = mGraphSaveWindowAs(window);
    mHostClearDialogHelp();
    if (saved == 1) return 1;
  }
}

INT4 mOKToCloseAllGraphs(INT4 projectMode) {
  // Window handles are kept instead of positions, because the table may change while a question is
  // up. A handle that no longer has an entry is passed over.
  std::vector<MHWND> considered;
  if (W().table)
    for (INT4 i = 0; i < S().graphCount; ++i)
      if (!IsBuilding(i)) considered.push_back((*W().table)[static_cast<size_t>(i)].hWnd);
  if (projectMode && S().confirmCloseAll && !considered.empty() &&
      mGraphPrompts().message(S().host.hWndFrame, "Close all graphs?", kTitle, MB_OKCANCEL | MB_ICONQUESTION) ==
          IDCANCEL)
    return 0;
  size_t needing = 0;
  for (MHWND window : considered) {
    const GRAPHWIN* entry = mGraphEntryOf(window);
    if (entry && mGraphNeedsSavePrompt(S().promptBeforeClose, entry->bDirty, mGraphIsDirty(window))) ++needing;
  }
  if (needing == 0) return 1;
  // One or two graphs go straight to their own questions. From three on, a single No skips them
  // all, while Yes saves nothing yet and leads to the question for each graph.
  if (needing >= 3) {
    const INT4 answer = mGraphPrompts().message(S().host.hWndFrame, "Save graphs before closing?", kTitle,
                                                MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
  }
  // Goes from the last graph to the first; the first Cancel stops everything, but graphs saved by
  // then stay saved.
  for (auto it = considered.rbegin(); it != considered.rend(); ++it)
    if (!mGraphPromptSave(*it, projectMode)) return 0;
  return 1;
}

INT4 L_OK_TO_CLOSE_ALL_GRAPHS(void) { return mOKToCloseAllGraphs(0); }

INT4 mDiscardAllGraphWindows(INT4 resetAllowed, INT4 ask, INT4 projectMode) {
  // A refusal returns before anything is discarded; with `ask` 0 no question comes at all.
  if (ask && !mOKToCloseAllGraphs(projectMode)) return 0;
  mGraphDiscardAll(resetAllowed != 0);
  return 1;
}
