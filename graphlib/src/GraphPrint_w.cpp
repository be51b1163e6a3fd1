// Graph printing (see GraphPrint.h).
#include "GraphPrint.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GraphLibraryState.h"
#include "GraphPreferences.h"
#include "GraphRender.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "editor/EditorGrid.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// Prints graph windows one after another on a single printer context, each as a document of its
// own with a page per copy. The print call lowers the program's top-most windows, gets the printer
// at the first window still in the table, then puts up the notice and draws each graph directly or
// as a metafile. The notice's state is shared: its window procedure sets the cancel flag, and the
// abort procedure pumps messages and reads that flag before every copy and band. Device
// capabilities are turned into page positions by functions that need no printer themselves. At the
// end the context is deleted, the notice closed and the top-most windows restored, in that order.
GraphLibraryState& S() { return mGraphLibraryState(); }

constexpr char kPrinterDriver[] = "?driver/msw/printer";
constexpr char kDocument[] = "QUORVEX";
// Half an inch, so at 600 pixels per inch the margin is 300 pixels.
constexpr float kMarginInches = 12.7F / 25.4F;
constexpr UINT4 kPrinterDebugContext = 0x160060;

// ---------------------------------------------------------------- the notice
// "Now printing Graph window." with a Cancel button, its owner disabled while it
// is up; its Cancel is the abort signal.
struct Notice {
  HWND window = nullptr;
  HWND owner = nullptr;
  bool cancelled = false;
};
// Global because an abort procedure receives only a device context and a code, so it has no other
// way to reach the notice. The cancel flag stays set for the rest of the job, so later graphs
// print no pages either.
Notice g_notice;

LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Only the flag is set here. Passing WM_CLOSE on would destroy the window while printing still
  // runs; CloseNotice does that once the owner is enabled again.
  if ((message == WM_COMMAND && LOWORD(w) == IDCANCEL) || (message == WM_CLOSE)) {
    g_notice.cancelled = true;
    return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

void ShowNotice(HWND owner) {
  // The class is registered once per process; a failed registration leaves this false, so the next
  // notice tries again.
  static bool registered = false;
  HINSTANCE self = GetModuleHandleA(nullptr);
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = NoticeProc;
    c.hInstance = self;
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    c.lpszClassName = "QvxGraphPrintNotice";
    registered = RegisterClassA(&c) != 0;
  }
  // Clears the cancel flag of an earlier job before the new notice can receive messages.
  g_notice = Notice{};
  g_notice.owner = owner;
  g_notice.window = CreateWindowExA(WS_EX_DLGMODALFRAME, "QvxGraphPrintNotice", "QUORVEX",
                                    WS_POPUP | WS_CAPTION | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 260, 110, owner,
                                    nullptr, self, nullptr);
  // Without a notice the owner stays enabled and printing goes on, with no Cancel button to stop
  // it.
  if (!g_notice.window) return;
  CreateWindowExA(0, "STATIC", "Now printing Graph window.", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 12, 234, 18,
                  g_notice.window, nullptr, self, nullptr);
  CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 90, 40, 80, 24, g_notice.window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), self, nullptr);
  if (owner) EnableWindow(owner, FALSE);
}

void CloseNotice() {
  // The owner must be enabled before the notice is destroyed; otherwise Windows cannot activate it
  // and may bring another program to the front.
  if (g_notice.owner) EnableWindow(g_notice.owner, TRUE);
  if (g_notice.window) DestroyWindow(g_notice.window);
  g_notice = Notice{};
}

// Lets waiting messages through (the notice's first) and says whether printing
// may go on.
BOOL CALLBACK AbortProc(HDC, int) {
  MSG msg;
  // Takes the messages of all the thread's windows, not just the notice's, so the program keeps
  // repainting. This also means that other code of the program can run in the middle of a print
  // job.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (g_notice.window && IsDialogMessageA(g_notice.window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return g_notice.cancelled ? FALSE : TRUE;
}

// Runs the same message pump between copies and bands, so a click on Cancel is noticed even when
// the system has not called the abort procedure.
bool MayGoOn() { return AbortProc(nullptr, 0) != FALSE; }

// ------------------------------------------------------- top-most windows
// Only the program's own top-most windows: they would cover the print dialog
// and the notice.
BOOL CALLBACK CollectTopmost(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> LowerTopmost() {
  std::vector<HWND> moved;
  EnumThreadWindows(GetCurrentThreadId(), CollectTopmost, reinterpret_cast<LPARAM>(&moved));
  // Placing a window at the bottom also takes away its top-most state, which is why RestoreTopmost
  // needs the list.
  for (HWND w : moved) SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return moved;
}

void RestoreTopmost(const std::vector<HWND>& moved) {
  // Each window set top-most lands above those set before it, so going backwards leaves the first
  // collected one highest. A window may have been destroyed while messages were pumped, hence the
  // check.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it)
    if (IsWindow(*it)) SetWindowPos(*it, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ------------------------------------------------------------ the printer
// The printer of the job: through the print dialog, else the host's stored
// printer, else the system's default. The record goes back to the host.
HDC Printer(HWND owner, bool dialog, WORD& copies) {
  PRINTDLGA pd{};
  using GetPd = void (*)(PRINTDLGA*);
  if (auto* get = reinterpret_cast<GetPd>(mFindHostExport("mGEDGetpd"))) get(&pd);
  // Whatever the host filled in, these fields are set anew, so a job starts with one copy and no
  // old context. The device handles are what carries the stored printer over.
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_COLLATE | PD_RETURNDC | PD_SHOWHELP;
  pd.nFromPage = pd.nToPage = 1;
  pd.nCopies = 1;
  pd.hDC = nullptr;
  HDC dc = nullptr;
  if (dialog) {
    if (mGraphPrompts().printDialog(pd)) dc = pd.hDC;
  } else if (pd.hDevNames || pd.hDevMode) {
    std::string device;
    if (pd.hDevNames) {
      if (auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames))) {
        device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        GlobalUnlock(pd.hDevNames);
      }
    }
    DEVMODEA* mode = pd.hDevMode ? static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode)) : nullptr;
    // The name field holds 32 bytes and need not end in a zero, so the length is bounded. For a
    // name of blanks only, the search gives npos, adding 1 gives 0, and the erase empties the
    // text.
    if (device.empty() && mode) {
      device.assign(reinterpret_cast<const char*>(mode->dmDeviceName), strnlen(reinterpret_cast<const char*>(mode->dmDeviceName), 32));
      device.erase(device.find_last_not_of(' ') + 1);
    }
    dc = CreateDCA("WINSPOOL", device.c_str(), nullptr, mode);
    if (mode) GlobalUnlock(pd.hDevMode);
  } else {
    // This flag makes the system dialog function return the default printer's data without showing
    // a dialog.
    pd.Flags |= PD_RETURNDEFAULT;
    if (mGraphPrompts().printDialog(pd)) dc = pd.hDC;
  }
  // At least one, because a count of zero would let the copy loops print nothing.
  copies = std::max<WORD>(pd.nCopies, 1);
  using SetPd = void (*)(const PRINTDLGA*);
  // The context now belongs to the caller, which deletes it after the last graph, so it is taken
  // out of the record before the host receives it. The device handles pass to the host, or are
  // freed here when it has no function to take them.
  pd.hDC = nullptr;
  if (auto* set = reinterpret_cast<SetPd>(mFindHostExport("mGEDSetpd"))) {
    set(&pd);
  } else {
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
  }
  return dc;
}

PrintBlack BlackPreferences() {
  const GRAPHPREFS& p = mGraphPreferenceState().live;
  return {p.PrintTextBlack != 0, p.PrintFillsBlackOnWhite != 0, p.PrintLinesBlack != 0, p.PrintMarkersBlack != 0};
}

bool UsesMetafile(MHWND window) {
  // With this flag set, only Ctrl and Shift held down together choose the metafile; a negative key
  // state means the key is down. Otherwise the graph's own option decides, and the window must be
  // made current first because the option is read from "?Current".
  if (mGetIndicatorFlag(8)) return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0;
  mGraphMakeCurrent(window);
  char text[32] = {};
  return mDLShowUserOptionOf("?Current", "UseBitmap", text, sizeof text) == 1 && std::atoi(text) != 0;
}

// The whole page in one pass: the drawing library draws the picture into the
// printer's context.
void DrawWhole() {
  mDLControlUpdate("?Current", "redraw everything");
  mDLUpdateDisplay();
}

// The page band by band, as the printer asks for them (the drawing library keeps
// to the band's clipping); a printer that gives no bands gets the page in one pass.
void DrawBands(HDC dc, WORD page) {
  RECT band{};
  if (Escape(dc, NEXTBAND, 0, nullptr, &band) <= 0) return DrawWhole();
  mDLOpenSegment(kPrinterDriver);
  mDLSetDriverOptions("band output");
  // The first page follows directly on the driver's setup, so only later copies need this. The two
  // option texts differ in the single bit 0x100000, which is switched over and back.
  if (page > 0 && LOBYTE(LOWORD(GetVersion())) == 4) {
    // Windows 4 printer drivers need the context's state again on every page.
    char options[64];
    std::snprintf(options, sizeof options, "debug = %lu",
                  static_cast<unsigned long>(mGraphDebugValue(kPrinterDebugContext) ^ 0x100000));
    mDLSetDriverOptions(options);
    std::snprintf(options, sizeof options, "debug = %lu", static_cast<unsigned long>(mGraphDebugValue(kPrinterDebugContext)));
    mDLSetDriverOptions(options);
  }
  mDLCloseSegment();
  mDLControlUpdate("?Current", "unset redraw");
  // An empty band rectangle marks the end of the page. The whole picture is redrawn for each band,
  // and a cancel is noticed between bands.
  while (!IsRectEmpty(&band) && MayGoOn()) {
    mDLControlUpdate("?Current", "redraw everything");
    mDLUpdateDisplay();
    if (Escape(dc, NEXTBAND, 0, nullptr, &band) <= 0) break;
  }
}

// One graph drawn by the printer driver, a page per copy.
void PrintDirect(MHWND window, HDC dc, WORD copies) {
  const GRAPHWIN* entry = mGraphEntryOf(window);
  const PrintSubscreen sub = mGraphPrintSubscreen(mGraphPrintPage(dc), entry ? entry->fAspect : 1.0F);
  // The drawing calls below address "?Current", so this window has to be the current one before
  // the driver is set up.
  mGraphMakeCurrent(window);
  mGraphSetUpPrinterDriver(dc, BlackPreferences(), kPrinterDebugContext, "disable input, subscreen stretching",
                           sub.left, sub.right, sub.bottom, sub.top);
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = kDocument;
  // When the document cannot be started no page is printed, but the driver's segment is still
  // deleted below, so the next graph sets up its own.
  if (StartDocA(dc, &doc) > 0) {
    const bool plotter = GetDeviceCaps(dc, TECHNOLOGY) == DT_PLOTTER;
    for (WORD copy = 0; copy < copies && MayGoOn(); ++copy) {
      StartPage(dc);
      if (plotter) DrawWhole();
      else DrawBands(dc, copy);
      EndPage(dc);
    }
    EndDoc(dc);
  }
  mDLDeleteSegment(kPrinterDriver);
  mGEStashGrid(0);
}

// One graph's enhanced metafile played onto a page per copy.
void PrintMetafile(MHWND window, HDC dc, WORD copies) {
  const GRAPHWIN* entry = mGraphEntryOf(window);
  // Rendered once, before the document starts, and played for every copy. Without a picture no
  // document is started; otherwise it is owned here and deleted at the end.
  HENHMETAFILE picture = mGraphRenderPrinterMetafile(window, BlackPreferences());
  const RECT rect = mGraphPrintMetafileRect(mGraphPrintPage(dc), entry ? entry->fAspect : 1.0F);
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = kDocument;
  if (picture && StartDocA(dc, &doc) > 0) {
    for (WORD copy = 0; copy < copies && MayGoOn(); ++copy) {
      StartPage(dc);
      PlayEnhMetaFile(dc, picture, &rect);
      EndPage(dc);
    }
    EndDoc(dc);
  }
  if (picture) DeleteEnhMetaFile(picture);
  mGEStashGrid(0);
}
}  // namespace

PrintPage mGraphPrintPage(HDC printer) {
  PrintPage p;
  p.horzRes = GetDeviceCaps(printer, HORZRES);
  p.vertRes = GetDeviceCaps(printer, VERTRES);
  p.physWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
  p.physHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
  p.offsetX = GetDeviceCaps(printer, PHYSICALOFFSETX);
  p.offsetY = GetDeviceCaps(printer, PHYSICALOFFSETY);
  p.logPixelsX = GetDeviceCaps(printer, LOGPIXELSX);
  p.logPixelsY = GetDeviceCaps(printer, LOGPIXELSY);
  p.aspectX = std::max(GetDeviceCaps(printer, ASPECTX), 1);
  p.aspectY = std::max(GetDeviceCaps(printer, ASPECTY), 1);
  return p;
}

PrintSubscreen mGraphPrintSubscreen(const PrintPage& p, float aspect) {
  // Written as a negation so that an aspect that is not a number also gives the whole page.
  if (p.physWidth <= 0 || p.physHeight <= 0 || p.horzRes <= 0 || p.vertRes <= 0 || !(aspect > 0))
    return {-1, 1, -1, 1};
  const INT4 mx = static_cast<INT4>(kMarginInches * static_cast<float>(p.logPixelsX) + 0.5F);
  const INT4 my = static_cast<INT4>(kMarginInches * static_cast<float>(p.logPixelsY) + 0.5F);
  // Device coordinates start at the printable area, not at the paper's edge, so the border is
  // taken off the margin. With a 300 pixel margin and a 100 pixel border the area starts at 200; a
  // border wider than the margin gives 0.
  const INT4 left = std::max(mx - p.offsetX, 0), top = std::max(my - p.offsetY, 0);
  const INT4 right = std::min(p.physWidth - mx - p.offsetX, p.horzRes);
  const INT4 bottom = std::min(p.physHeight - my - p.offsetY, p.vertRes);
  const INT4 areaWidth = std::max(right - left, 0), areaHeight = std::max(bottom - top, 0);
  INT4 width = areaWidth, height = areaHeight;
  mGraphFitAspect(aspect, p.aspectX, p.aspectY, width, height);
  const INT4 x = left + (areaWidth - width) / 2, y = top + (areaHeight - height) / 2;
  const float h = static_cast<float>(p.horzRes), v = static_cast<float>(p.vertRes);
  PrintSubscreen s{};
  // Pixels 0 to the page width become -1 to 1. On a page 4900 wide, x = 200 and width = 4500 give
  // about -0.918 to 0.918.
  s.left = static_cast<float>(x) * 2 / h - 1;
  s.right = s.left + static_cast<float>(width) * 2 / h;
  // Subscreen values grow upwards while pixels grow downwards, so the vertical position is
  // subtracted from 1.
  s.top = 1 - static_cast<float>(y) * 2 / v;
  s.bottom = s.top - static_cast<float>(height) * 2 / v;
  return s;
}

RECT mGraphPrintMetafileRect(const PrintPage& p, float aspect) {
  const float r = aspect > 0 ? aspect : 1.0F;
  // The border at the far side is counted as wide as the one at the near side: paper 5100 wide
  // with an offset of 100 gives 4900.
  const INT4 width = p.physWidth > 0 ? p.physWidth - 2 * p.offsetX : p.horzRes;
  const INT4 height = p.physHeight > 0 ? p.physHeight - 2 * p.offsetY : p.vertRes;
  // The aspect is height over width. On an area of 4900 by 6400, aspect 1 gives a height of 4900
  // moved down by 750; aspect 2 gives 9800, a top of -1700, and so the second layout, 3200 wide
  // from 850 to 4050.
  RECT rect{0, 0, width, static_cast<LONG>(static_cast<float>(width) * r)};
  const LONG down = (height - (rect.bottom - rect.top)) / 2;
  rect.top += down;
  rect.bottom += down;
  if (rect.top < 0) {
    // Too tall for the page at the full width: the page's height, centred across.
    const LONG w = static_cast<LONG>(static_cast<float>(height) / r);
    rect = {(width - w) / 2, 0, (width - w) / 2 + w, height};
  }
  return rect;
}

bool mGraphPrint(const std::vector<MHWND>& windows, bool showDialog) {
  if (windows.empty()) return false;
  if (S().fileDialogWarmUp) {
    char name[MAX_PATH] = {};
    mGetSaveGraphFileName(windows[0], name, sizeof name, "Save Graph As");
  }
  const bool metafiles = mGraphPreferenceState().live.PrintUsingMetafiles != 0;
  // Has to come before the printer is chosen, since the print dialog opens there.
  const std::vector<HWND> lowered = LowerTopmost();
  HDC dc = nullptr;
  WORD copies = 1;
  bool printed = true;
  bool noticeShown = false;
  for (size_t i = 0; i < windows.size(); ++i) {
    const MHWND window = windows[i];
    // A window no longer in the table is passed over, for instance one closed while an earlier
    // graph was printing.
    if (!mGraphEntryOf(window)) continue;
    const bool viaMetafile = metafiles || UsesMetafile(window);
    if (!dc) {
      dc = Printer(static_cast<HWND>(window), showDialog && i == 0, copies);
      if (!dc) {
        printed = false;
        break;
      }
    }
    // Shown only after the printer is chosen, so it does not stand beside the print dialog. The
    // abort procedure is set once on the context that all the graphs share, before its first
    // document.
    if (!noticeShown) {
      ShowNotice(static_cast<HWND>(S().host.hWndFrame));
      SetAbortProc(dc, AbortProc);
      noticeShown = true;
    }
    // Printing pumps messages, so the window is disabled to keep the user's clicks and keys from
    // changing the graph while it is drawn.
    EnableWindow(static_cast<HWND>(window), FALSE);
    if (viaMetafile) {
      PrintMetafile(window, dc, copies);
    } else {
      PrintDirect(window, dc, copies);
    }
    EnableWindow(static_cast<HWND>(window), TRUE);
  }
  if (dc) DeleteDC(dc);
  if (noticeShown) CloseNotice();
  RestoreTopmost(lowered);
  // Cancel in the notice does not change this result; only failing to get a printer makes it
  // false.
  return printed;
}

// ------------------------------------------------------------------ exports
void PrintGraphWindow(MHWND window) {
  // The help topic is set around the call because the print dialog it opens has a Help button.
  mHostSetDialogHelp("Print Window");
  mGraphPrint({window}, true);
  mHostClearDialogHelp();
}

// Prints the last graph of the window table without a dialog, on the stored or default printer;
// does nothing when no graph is open.
void HM_PRINT_GRAPH_WINDOW(void) {
  if (mGraphCount() <= 0 || !mGraphWindowState().table) return;
  mGraphPrint({(*mGraphWindowState().table)[static_cast<size_t>(mGraphCount() - 1)].hWnd}, false);
}
