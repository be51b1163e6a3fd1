// Placing a new window by the Window Layout page and writing the layout back to the
// initialisation file (see WindowLayout.h).
#include <windows.h>

#include <cstdio>
#include <string>

#include "compute/WindowSideState.h"
#include "graphlib/GraphLibraryServices.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/WindowLayout.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

// Carries window placements between live windows and the initialisation file. Placing gathers the
// client size, start mode and worksheet facts into a context, lets mPlanWindowPlacement read the
// file over the defaults, and applies the result. Saving goes the other way, from the applied
// flags and the windows' current state to the keys the planner and the restart read. The
// dataPlaced mark links successive placings: only the first Data window follows the saved
// minimised and maximised switches.
void WriteKey(const char* section, const char* key, const char* value) {
  WritePrivateProfileStringA(section, key, value, mGetIniFileName());
}

void WriteInt(const char* section, const char* key, long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", value);
  WriteKey(section, key, text);
}

// One window's placement in its section.
void WritePlacement(HWND window, const char* section, bool frame) {
  // A window that does not exist leaves its section as it was, so an earlier saved placement
  // survives.
  if (!window || !IsWindow(window)) return;
  WINDOWPLACEMENT wp{};
  // GetWindowPlacement needs the length filled in beforehand.
  wp.length = sizeof wp;
  if (!GetWindowPlacement(window, &wp)) return;
  // This is the restored rectangle even while the window is minimised or maximised. It is stored
  // as corner and size: left 20 and right 650 give X 20 and width 630, which the planner adds up
  // again.
  const RECT& r = wp.rcNormalPosition;
  WriteInt(section, "Normal Position X", r.left);
  WriteInt(section, "Normal Position Y", r.top);
  WriteInt(section, "Normal Size X", r.right - r.left);
  WriteInt(section, "Normal Size Y", r.bottom - r.top);
  // A coordinate of -1 stands for no icon position; the keys then keep their old values.
  if (wp.ptMinPosition.x != -1 && wp.ptMinPosition.y != -1) {
    WriteInt(section, "Minimized Position X", wp.ptMinPosition.x);
    WriteInt(section, "Minimized Position Y", wp.ptMinPosition.y);
  }
  WriteInt(section, "Maximized Position X", wp.ptMaxPosition.x);
  WriteInt(section, "Maximized Position Y", wp.ptMaxPosition.y);
  // The planner reads no "Minimized" key for the frame, whose start mode comes from the program's
  // show command.
  if (!frame) WriteKey(section, "Minimized", IsIconic(window) ? "Yes" : "No");
  WriteKey(section, "Maximized", IsZoomed(window) ? "Yes" : "No");
}

const char* ActiveWindowName() {
  HWND active = nullptr;
  if (const HWND client = static_cast<HWND>(mGetMDIClient()))
    active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  // The test for a null active window matters: a window that was not created also has a null
  // handle and would otherwise match. Anything unmatched, a graph window included, counts as
  // "Session".
  if (active && active == static_cast<HWND>(mCGetCurrentWorksheetHandle())) return "Data";
  if (active && active == static_cast<HWND>(mGetInfoWindow())) return "Info";
  if (active && active == static_cast<HWND>(mGetHistoryWindow())) return "History";
  return "Session";
}

// Keys 1 to 4 go; then each Session, Data, History and Info window not minimised
// gets the next key from the top of the z-order down.
void WriteZOrder() {
  char key[32];
  // A null value deletes the key. Without this, a save with fewer open windows would leave old
  // names behind for mFRestoreZOrder to raise.
  for (int n = 1; n <= 4; ++n) {
    std::snprintf(key, sizeof key, "WindowZOrder_%d", n);
    WriteKey("General", key, nullptr);
  }
  const HWND client = static_cast<HWND>(mGetMDIClient());
  if (!client) return;
  int n = 0;
  // GW_CHILD gives the topmost child. From the top, Dedit, a minimised Info and TerClass give key
  // 1 "Dedit" and key 2 "TerClass"; the number advances only for a window that is written.
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char windowClass[64] = {};
    GetClassNameA(child, windowClass, sizeof windowClass);
    const char* name = mZOrderClassName(windowClass);
    if (!name || IsIconic(child)) continue;
    std::snprintf(key, sizeof key, "WindowZOrder_%d", ++n);
    WriteKey("General", key, name);
  }
}

}  // namespace

void mPlaceLayoutWindow(HWND window, INT4 kind) {
  if (!window) return;
  PlacementContext context;
  context.kind = kind;
  if (const HWND client = static_cast<HWND>(mGetMDIClient())) {
    RECT area{};
    GetClientRect(client, &area);
    context.clientWidth = area.right - area.left;
    context.clientHeight = area.bottom - area.top;
  }
  context.startShow = mShell().show;
  context.printMode = mShell().printMode;
  if (kind == kLayoutData) {
    // Read before the mark is set at the end, so the first Data window still sees true.
    context.firstData = !mWindowLayoutState().dataPlaced;
    context.worksheets = mCGetWorksheetCount();
    const HWND previous =
        mGetPrevCurrentWorksheet() ? static_cast<HWND>(mCGetPrevWorksheetHandle()) : nullptr;
    const HWND client = static_cast<HWND>(mGetMDIClient());
    // The new window may itself be the one reported as previous, or the previous one may be closed
    // already; neither can anchor a cascade.
    if (previous && previous != window && IsWindow(previous) && client) {
      GetWindowRect(previous, &context.previous);
      // A child's placement is in client coordinates, so the screen rectangle is mapped as two
      // points. A previous left edge of 100 then gives x = 100 - 1 + 20 = 119, if the client is
      // wide enough.
      MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&context.previous), 2);
      context.hasPrevious = true;
    }
  }
  const PlannedPlacement plan = mPlanWindowPlacement(context);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  // Without this flag Windows ignores the icon position.
  wp.flags = WPF_SETMINPOSITION;
  wp.showCmd = plan.showCommand;
  wp.ptMinPosition = plan.minimised;
  wp.ptMaxPosition = plan.maximised;
  wp.rcNormalPosition = plan.normal;
  SetWindowPlacement(window, &wp);
  if (kind == kLayoutData) mWindowLayoutState().dataPlaced = true;
}

void mSaveWindowLayout() {
  // The applied copy is used, so ticks made in the dialog count only once operation 2 has
  // committed them.
  const WindowLayoutPrefs& p = mWindowLayoutApplied();
  if (p.saveFrame || p.saveSession || p.saveData || p.saveInfo || p.saveHistory || p.saveGraph)
    WriteKey("General", "ActiveWindow", ActiveWindowName());
  if (p.saveGraph) {
    // Graph placement comes from the graph library's setting for new graph windows, not from an
    // open window, so no window state is written.
    INT4 x = 0, y = 0, width = 0, height = 0;
    mGetGraphWindowPlacement(x, y, width, height);
    WriteInt("Graph", "Normal Position X", x);
    WriteInt("Graph", "Normal Position Y", y);
    WriteInt("Graph", "Normal Size X", width);
    WriteInt("Graph", "Normal Size Y", height);
  }
  if (p.saveFrame) WritePlacement(static_cast<HWND>(mGetFrameWindow()), "Frame", true);
  if (p.saveSession) WritePlacement(static_cast<HWND>(mGetSessionWindow()), "Session", false);
  if (p.saveData) WritePlacement(static_cast<HWND>(mCGetCurrentWorksheetHandle()), "Data", false);
  if (p.saveHistory) WritePlacement(static_cast<HWND>(mGetHistoryWindow()), "History", false);
  if (p.saveInfo) WritePlacement(static_cast<HWND>(mGetInfoWindow()), "Info", false);
  // The bar switches and the z-order are written on every save, whichever boxes are ticked.
  WriteKey("CommCtrl", "Toolbar", p.toolbarShown ? "Yes" : "No");
  WriteKey("CommCtrl", "Statusbar", p.statusBarShown ? "Yes" : "No");
  WriteZOrder();
}
