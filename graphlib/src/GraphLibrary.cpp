// qvxgraf's set-up, the start of graphics and of the drawing system, the indicator
// flags and the small table entries that need no graph window.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GraphLibraryState.h"
#include "GraphPalette.h"
#include "GraphPreferences.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "editor/EditorColors.h"
#include "editor/EditorPalettes.h"
#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"

// The state is built on the first call, so static initializers in other files can use it whatever
// their order.
GraphLibraryState& mGraphLibraryState() {
  static GraphLibraryState state;
  return state;
}

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }

constexpr UINT4 kGeneralSection = 5087;
constexpr UINT4 kIndicatorSwitchKey = 12110;
constexpr UINT4 kBaseDebugValue = 0x8400;
constexpr char kRegistryKey[] = "Quorvex";

}  // namespace

// In "0120" flags 1 and 2 are on, while 0, 3 and 4 are off; a negative n is off too.
bool mIndicatorFlagOf(const std::string& text, INT4 n) {
  return text.size() < 512 && n >= 0 && n < static_cast<INT4>(text.size()) && text[static_cast<size_t>(n)] != '0';
}

bool mGetIndicatorFlag(INT4 n) {
  static bool read = false;
  static std::string text;
  if (!read) {
    // Set before the lookup, so a failed one is not repeated and every flag stays off for the rest
    // of the run. The first call must therefore come after mGEThunkInit has stored the host's
    // words.
    read = true;
    if (S().host.hPref) {
      PREFDATA data{};
      data.type = PREF_STRING;
      // The length is bounded by the field's size because a full field may have no terminator.
      if (mPREF_GetItemValue(S().host.hPref, kGeneralSection, kIndicatorSwitchKey, &data) == PREF_OK)
        text.assign(data.value.sz, strnlen(data.value.sz, sizeof data.value.sz));
    }
  }
  return mIndicatorFlagOf(text, n);
}

// The clearing mask is applied last and so wins over the other bits: context 0x2000 gives 0xA400,
// and with 0x400 in debugOff it gives 0xA000.
UINT4 mGraphDebugValue(UINT4 context) { return (kBaseDebugValue | context | S().debugOn) & ~S().debugOff; }

// Shrinks whichever side is too long and keeps the other, rounding to the nearest pixel. With ax
// and ay 1 and aspect 0.5, 800 x 300 becomes 600 x 300, and 400 x 300 becomes 400 x 200. Neither
// ax, ay nor the aspect may be 0.
void mGraphFitAspect(float aspect, INT4 ax, INT4 ay, INT4& width, INT4& height) {
  const float a = static_cast<float>(width) / static_cast<float>(ay);
  const float b = static_cast<float>(height) / static_cast<float>(ax);
  if (a * aspect > b) {
    width = static_cast<INT4>(static_cast<float>(ay) * b / aspect + 0.5F);
  } else {
    height = static_cast<INT4>(static_cast<float>(ax) * a * aspect + 0.5F);
  }
}

// The registry values are written before the drawing library is pointed at the key. If the key
// cannot be opened, the start goes on with the debug masks as they were.
void mGraphStartDrawingSystem() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    // Written as a terminated string (the value's 11 characters and its terminator).
    static const char picture[] = "msw/window0";
    RegSetValueExA(key, "HOOPS_PICTURE", 0, REG_SZ, reinterpret_cast<const BYTE*>(picture), sizeof picture);
    for (const char* name : {"HOOPS_DEBUG_OFF", "HOOPS_DEBUG_ON"}) {
      char text[257] = {};
      // One byte fewer than the buffer holds is offered, so the text stays terminated even if the
      // stored value is not. The count is set anew for each name because the query overwrites it.
      DWORD type = 0, bytes = 256;
      if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) != ERROR_SUCCESS ||
          type != REG_SZ || text[0] == 0)
        continue;
      const UINT4 value = static_cast<UINT4>(std::strtoul(text, nullptr, 10));
      if (name[11] == 'O' && name[12] == 'F') {
        S().debugOff = value;
      } else {
        S().debugOn |= value;
      }
    }
    RegCloseKey(key);
  }
  mDLSetSettingsSource(kRegistryKey, "REGISTRY");
  char options[64];
  // Passed as a decimal number: with both masks 0 the option reads "debug = 33792".
  std::snprintf(options, sizeof options, "debug = %lu", static_cast<unsigned long>(mGraphDebugValue(0)));
  mDLOpenSegment("?Driver");  // opened, so that it exists before the first driver does
  mDLSetDriverOptions(options);
  mDLCloseSegment();
  mDLDefineSystemOptions("no message limit");
  // The library's own filter goes in before the default reporter is taken out, so an error handler
  // is in place throughout. mTerminateGraphics undoes the exchange.
  mDLDefineErrorHandler(&mGEErrorFilter);
  mDLDefineSystemOptions("no info");
  mDLUndefineErrorHandler(mDLDefaultErrorReporter());
  mDLDefineSystemOptions("info");
  mDLDefineAlias("?Current", "?Picture");
  mDLOpenSegment("?driver");
  mDLSetWindowFrame("off");
  mDLCloseSegment();
  mDLCreateSegment("?Include Library/quorvex");
}

// ------------------------------------------------------------------ exports
INT4 mGEThunkInit(const GETHUNKINFO* info) {
  S().host = *info;
  // The graph preferences, each clamped to its range when loaded.
  mDLLGraphicsDriverProc(0, 0, nullptr);
  mDLLGraphEdDriverProc(0, 0, nullptr);
  mGELoadCustomColors();
  // Called for its side effect: now that the host's frame window is known, the default size is
  // worked out and stored. The four values themselves are dropped.
  INT4 x, y, width, height;
  mGetGraphWindowPlacement(&x, &y, &width, &height);
  return 1;
}

// The start runs once; later calls just set the flag to 1, so callers such as mGraphOpenFile can
// call it every time.
void HM_INITIALIZE_HOOPS(INT4* flag) {
  if (!S().graphicsStarted) {
    S().graphicsStarted = true;
    if (LOBYTE(LOWORD(GetVersion())) != 4) S().fileDialogWarmUp = false;
    char help[MAX_PATH] = {};
    // The buffer starts with the present name, which therefore survives if the host writes
    // nothing.
    std::snprintf(help, sizeof help, "%s", S().helpFile.c_str());
    mHostGetHelpFileName(help);
    S().helpFile = help;
    // The brushing colour of the preferences as a colour table index for the
    // host, and whether the brushing palette shows in brush mode.
    const UINT4 brush = mGetProfileColor(8000, 8020, 0x008000);
    // The colour holds red in its lowest byte, then green, then blue. The default 0x008000 gives
    // 0, about 0.502 and 0, a medium green.
    mHostGESetIndexBrush(mGEGetColorIndexFromRGB((brush & 0xFF) / 255.0F, ((brush >> 8) & 0xFF) / 255.0F,
                                                 ((brush >> 16) & 0xFF) / 255.0F));
    S().brushPaletteVisible = mGraphPreferenceState().live.BrushingPaletteVisible != 0;
    S().graphCount = 0;
    S().graphsSincePause = 0;
    mGraphWindowState().table = std::make_unique<GraphTable>();
    mGraphStartDrawingSystem();
    mGEInstallColorMap();
    // A picture is opened with its windows invisible and updated just so that a driver runs and
    // can be asked for its version; it is deleted again below.
    mDLOpenSegment("?Picture");
    mDLSetVisibility("windows = off");
    mDLCloseSegment();
    mDLUpdateDisplay();
    char version[64] = {};
    mDLShowDeviceInfo("?Picture", "driver version", version, sizeof version);
    // The factor lifts the number slightly, 4.2 to about 4.2000042, so that rounding cannot leave
    // it below the version printed. Text that is not a number gives 0.
    S().driverVersion = std::atof(version) * 1.000001;
    mDLSetVisibilityOf("?Picture", "windows = on");
    mDLDeleteSegment("?Picture");
    S().currentGraph = -1;
  }
  *flag = 1;
}

// Order matters: the unfinished graph and the open ones go while the table and the error filter
// still exist, and the drawing system is reset last. Does nothing if graphics never started.
void mTerminateGraphics(void) {
  if (!S().graphicsStarted) return;
  if (mGraphWindowState().graphInProgress) HM_CANCEL_GRAPH();
  mGraphDiscardAll(false);
  S().graphCount = 0;
  mHostTerminateBrushing();
  mGEDestroyToolPalette();
  mGEDestroyAttributePalette();
  mGESaveCustomColors();
  mGraphWindowState().table.reset();
  mGraphDeleteSharedPalette();
  mDLUndefineErrorHandler(&mGEErrorFilter);
  mDLDefineErrorHandler(mDLDefaultErrorReporter());
  mDLResetSystem();
}

INT4 mRestartGraphics(void) {
  mGraphDiscardAll(true);
  return mHostRestartBrushing();
}

INT4 mGetMaximumGraphCt(void) { return S().maxGraphCt; }
INT4 mAnyGraphsToClose(void) {
  const GraphWindowState& w = mGraphWindowState();
  // A graph still being built and not yet shown is left out: a count of 1 that is just this graph
  // gives 0.
  return S().graphCount - (w.builtNotShown && w.building ? 1 : 0) > 0 ? 1 : 0;
}
INT4 L_SHOULD_PAUSE_FOR_GRAPH(void) { return 0; }

// A flag other than 1 counts as a pause only while the host's input unit is its terminal unit. A
// pause restarts the count and marks the graphs now in the table as ones that may close
// automatically.
void NOTE_GRAPHICS_PAUSE(const INT4* flag) {
  if (*flag != 1 && mHostUnitsInUnit() != mHostUnitsInTTY()) return;
  S().graphsSincePause = 0;
  if (GraphTable* table = mGraphWindowState().table.get())
    for (INT4 i = 0; i < S().graphCount; ++i) (*table)[static_cast<size_t>(i)].bMayAutoClose = 1;
}

void mGetGraphWindowPlacement(INT4* x, INT4* y, INT4* width, INT4* height) {
  // A width of 0 means not yet set, so a call made while the frame has no client area is simply
  // tried again next time. Without a frame the stored zeros are returned.
  if (S().placement[2] == 0 && S().host.hWndFrame) {
    // The first call: two thirds of the frame's client area, fitted to the screen's aspect.
    RECT frame{};
    GetClientRect(static_cast<HWND>(S().host.hWndFrame), &frame);
    const float aspect = static_cast<float>(GetSystemMetrics(SM_CYFULLSCREEN) - GetSystemMetrics(SM_CYMENU)) /
                         static_cast<float>(GetSystemMetrics(SM_CXFULLSCREEN));
    INT4 w = (frame.right - frame.left) * 2 / 3, h = (frame.bottom - frame.top) * 2 / 3;
    // A client area of 1200 x 900 first gives 800 x 600; with a screen aspect of 0.5 the height
    // then drops to 400.
    mGraphFitAspect(aspect, 1, 1, w, h);
    S().placement[2] = w;
    S().placement[3] = h;
  }
  *x = S().placement[0];
  *y = S().placement[1];
  *width = S().placement[2];
  *height = S().placement[3];
}
void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height) {
  S().placement[0] = x;
  S().placement[1] = y;
  S().placement[2] = width;
  S().placement[3] = height;
  mGraphWindowState().cascadeX = x;
  mGraphWindowState().cascadeY = y;
}

// Flag 1 moves the lights out of the current picture, other values move them back. The result is 1
// only when something was renamed, which tells mGraphWriteGraphFile whether to undo it. "?Current"
// must mean the same picture in both calls.
INT4 mTempRenameLightSegment(INT4 flag) {
  if (flag == 1) {
    if (mDLShowExistenceOf("?Current/Include/Lights", "self") != 1) return 0;
    mDLRenameSegment("?Current/Include/Lights", "?Include Library/quorvex/lights");
  } else {
    if (mDLShowExistenceOf("?Include Library/quorvex/lights", "self") != 1) return 0;
    mDLRenameSegment("?Include Library/quorvex/lights", "?Current/Include/Lights");
  }
  return 1;
}
