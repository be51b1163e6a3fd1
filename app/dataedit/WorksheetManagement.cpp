// The "Manage Worksheets" dialog, tiling, closing every worksheet and the Ctrl+D
// target (see WorksheetManagement.h).
#define QVX_MODULE "DEWork"

#include "dataedit/WorksheetManagement.h"

#include <cmath>
#include <string>

#include "dataedit/CellEditServices.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/DataWindowPrint.h"
#include "dataedit/EditorDialogs.h"
#include "dataedit/RenameWorksheet.h"
#include "dataedit/WorkbookClosing.h"
#include "dataedit/WorksheetCommand.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr int kList = 13061, kOpen = 13062, kSaveAs = 13063, kClose = 13065, kFront = 13066, kPrint = 13067,
              kDescription = 13068, kRename = 13069, kTile = 13070, kRestore = 13071, kMinimize = 13072,
              kMaximize = 13073, kManageHelp = 13074;
constexpr INT4 kManageHelpContext = 55430, kLongestFileName = 145;
// FillList appends this and SelectedTitles cuts it off again, so both must use the same text.
const char kCurrentMark[] = " ***";

std::string Title(const Worksheet& worksheet) { return worksheet.title; }

// The parent of an MDI child window is the MDI client, which is where the WM_MDI messages have to
// go.
HWND Client(HWND window) { return window ? GetParent(window) : nullptr; }

// The lines of the list: each open worksheet's title, the current one marked.
void FillList(HWND dialog) {
  const HWND list = GetDlgItem(dialog, kList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // A list box does not work out its own horizontal scroll range, so it is set to the width of 145
  // letters in the system fixed font, whatever the titles' lengths.
  if (HDC dc = GetDC(list)) {
    const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    SIZE size{};
    const std::string widest(kLongestFileName, 'H');
    GetTextExtentPoint32A(dc, widest.c_str(), static_cast<int>(widest.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(size.cx), 0);
  }
  // Drawing is off while the lines go in, to avoid flicker; the list must then be invalidated to
  // show them.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  WorkBook* book = mGetWorkBook();
  for (const Worksheet& worksheet : book->worksheets) {
    std::string line = Title(worksheet);
    if (worksheet.handle == book->currentHandle) line += kCurrentMark;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
}

std::vector<int> SelectedLines(HWND dialog) {
  const HWND list = GetDlgItem(dialog, kList);
  const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  // The count is LB_ERR, a negative number, for a list without multiple selection; that is treated
  // as nothing selected.
  std::vector<int> lines(count > 0 ? static_cast<size_t>(count) : 0);
  if (count > 0) SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(lines.data()));
  return lines;
}

// The titles of the selected lines, each cut at the current worksheet's mark.
std::vector<std::string> SelectedTitles(HWND dialog) {
  std::vector<std::string> titles;
  const HWND list = GetDlgItem(dialog, kList);
  for (const int line : SelectedLines(dialog)) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    // One character more than the length, because LB_GETTEXT also writes a terminating null; the
    // resize below drops it again.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    // "Worksheet 2 ***" becomes "Worksheet 2", which mCFindWorksheetByTitle can look up.
    const size_t mark = text.find(kCurrentMark);
    if (mark != std::string::npos) text.erase(mark);
    titles.push_back(text);
  }
  return titles;
}

// Has to run after each change of the selection: three commands need exactly one line, the others
// at least one, and Open needs none.
void SetButtons(HWND dialog) {
  const size_t selected = SelectedLines(dialog).size();
  for (const int id : {kFront, kPrint, kMaximize}) EnableWindow(GetDlgItem(dialog, id), selected == 1);
  for (const int id : {kClose, kSaveAs, kMinimize, kRename, kRestore, kTile, kDescription})
    EnableWindow(GetDlgItem(dialog, id), selected >= 1);
  EnableWindow(GetDlgItem(dialog, kOpen), TRUE);
}

// `reselect` holds line numbers, not titles, so it fits only while the worksheets keep their
// places in the list. SetButtons comes last because selecting lines by message sends the dialog no
// notification.
void Refill(HWND dialog, const std::vector<int>& reselect) {
  FillList(dialog);
  for (const int line : reselect) SendDlgItemMessageA(dialog, kList, LB_SETSEL, TRUE, line);
  SetButtons(dialog);
}

// The selected worksheets' windows, in list order (titles no longer open skipped).
std::vector<MHWND> SelectedWindows(HWND dialog) {
  std::vector<MHWND> windows;
  for (const std::string& title : SelectedTitles(dialog))
    if (MHWND handle = mCFindWorksheetByTitle(title.c_str())) windows.push_back(handle);
  return windows;
}

// While one MDI child is maximised, another one activated in its place is maximised too, so
// restoring and tiling clear that state first.
void RestoreMaximisedChild(HWND client) {
  BOOL maximised = FALSE;
  const HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised)));
  if (active && maximised) SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(active), 0);
}

void CloseSelected(HWND dialog) {
  // The titles are copied before the first close, so the loop does not depend on the list while
  // worksheets disappear.
  const std::vector<std::string> titles = SelectedTitles(dialog);
  WorkbookClosing& closing = mWorkbookClosing();
  if (titles.size() > 1) {
    closing.closingSeveral = true;
    closing.noToAll = false;
  }
  for (const std::string& title : titles) {
    mCloseWorksheetByTitle(title.c_str());
    // mCloseWorksheetByTitle sets the stop flag when the save question is cancelled. With three
    // titles and a cancel at the second, the first is closed and the other two stay open.
    if (closing.stop) break;
  }
  Refill(dialog, {});
  // The refill selects nothing and so disables the Close button; the focus moves to Open, which is
  // always enabled, to keep the keyboard working.
  SetFocus(GetDlgItem(dialog, kOpen));
  // These flags are shared with the WORKSHEET command, so they are cleared here; a no-to-all
  // answer left set would let later closes skip the question.
  closing.closingSeveral = false;
  closing.stop = false;
  closing.noToAll = false;
}

void EachSelected(HWND dialog, int command) {
  for (const MHWND handle : SelectedWindows(dialog)) {
    const HWND window = static_cast<HWND>(handle);
    switch (command) {
      case kSaveAs:
        // The save, print and description calls work on the current worksheet, so each selected
        // one is made current for its call and the switch is undone before the next.
        mCSetTempCurrentWorksheet(handle, MTRUE);
        {
          // The inner block ends this object's life before the temporary switch is undone.
          const DEFileOperation own;
          mDataWindowFrame().saveWorksheetAs(window);
        }
        mCSetTempCurrentWorksheet(handle, MFALSE);
        break;
      case kPrint:
        mCSetTempCurrentWorksheet(handle, MTRUE);
        mDEPrint();
        mCSetTempCurrentWorksheet(handle, MFALSE);
        break;
      case kDescription:
        mCSetTempCurrentWorksheet(handle, MTRUE);
        mDataWindowFrame().worksheetDescription(dialog);
        mCSetTempCurrentWorksheet(handle, MFALSE);
        break;
      case kRestore:
        // The order counts: the maximised state is cleared first, then the window is restored, and
        // only then activated.
        RestoreMaximisedChild(Client(window));
        ShowWindow(window, SW_RESTORE);
        SendMessageA(Client(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        break;
      case kMinimize: ShowWindow(window, SW_MINIMIZE); break;
      case kMaximize: SendMessageA(Client(window), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window), 0); break;
      case kFront: BringWindowToTop(window); break;
      default: break;
    }
  }
}

void Command(HWND dialog, int id) {
  // Read before the command runs, because refilling the list also clears its selection.
  const std::vector<int> lines = SelectedLines(dialog);
  switch (id) {
    case kOpen: {
      {
        // Its scope ends before the list is refilled.
        const DEFileOperation own;
        mDataWindowFrame().openWorksheetFile(dialog);
      }
      Refill(dialog, {});
      break;
    }
    case kClose: CloseSelected(dialog); break;
    case kFront:
      EachSelected(dialog, id);
      Refill(dialog, lines);
      break;
    case kRename:
      // The titles are collected once, before the first dialog, so each dialog starts from the
      // title the line showed at that time.
      for (const std::string& title : SelectedTitles(dialog)) mRenameWorksheetDialog(dialog, title.c_str());
      Refill(dialog, lines);
      break;
    case kTile: mDETileWorksheets(SelectedWindows(dialog)); break;
    case kManageHelp: mDataWindowFrame().helpContext(kManageHelpContext); break;
    // Save As, Print, Description, Restore, Minimize and Maximize arrive here; an id that
    // EachSelected does not know does nothing.
    default: EachSelected(dialog, id); break;
  }
}

INT_PTR CALLBACK ManageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // While the dialog is open, mGetWorkbookOwnerWindow answers with it;
      // mManageWorksheetsCommand puts the earlier owner back afterwards.
      mWorkbookClosing().owner = dialog;
      FillList(dialog);
      SetButtons(dialog);
      mDECentreDialog(dialog, MFALSE);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kList) {
        SetButtons(dialog);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      Command(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void mManageWorksheetsCommand() {
  // Kept because ManageProc replaces the owner with the dialog's window, whose handle is no longer
  // valid once the dialog has ended.
  const MHWND previousOwner = mWorkbookClosing().owner;
  mDERunDialog("MANAGEWORKSHEETS", ManageProc);
  mWorkbookClosing().owner = previousOwner;
}

// Fills the area column by column, with the shorter columns at the left. Five windows give
// ceil(sqrt(5)) = 3 columns, (5 + 2) / 3 = 2 rows and 3 * 2 - 5 = 1 short column. In an area of
// 900 by 600 the first window is 300 by 600 and the other four are 300 by 300.
std::vector<RECT> mDETileRects(INT4 n, INT4 width, INT4 height) {
  std::vector<RECT> rects;
  if (n <= 0) return rects;
  const INT4 columns = static_cast<INT4>(std::ceil(std::sqrt(static_cast<double>(n))));
  const INT4 rows = (n + columns - 1) / columns;
  const INT4 shortColumns = columns * rows - n;
  const INT4 w = width / columns;
  for (INT4 i = 0; i < columns; ++i) {
    const INT4 k = i < shortColumns ? rows - 1 : rows;
    const INT4 h = k > 0 ? height / k : height;
    for (INT4 j = 0; j < k; ++j) {
      RECT r{w * i, h * j, w * (i + 1), h * (j + 1)};
      // The integer division can leave pixels over. A width of 1000 in three columns gives w = 333
      // and a last right edge of 999, which becomes 1000; the bottom edge is treated alike.
      if (i == columns - 1 && width % columns != 0) r.right += 1;
      if (j == k - 1 && height % k != 0) r.bottom += 1;
      rects.push_back(r);
    }
  }
  return rects;
}

void mDETileWorksheets(const std::vector<MHWND>& windows) {
  if (windows.empty()) return;
  // The first window's MDI client serves for the whole list, so the windows must share one parent.
  const HWND client = Client(static_cast<HWND>(windows.front()));
  if (!client) return;
  RestoreMaximisedChild(client);
  RECT area{};
  GetClientRect(client, &area);
  const std::vector<RECT> rects = mDETileRects(static_cast<INT4>(windows.size()), area.right, area.bottom);
  for (size_t i = 0; i < windows.size() && i < rects.size(); ++i) {
    const HWND window = static_cast<HWND>(windows[i]);
    // A minimised window is restored first, because SetWindowPos alone does not bring it out of
    // that state.
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    const RECT& r = rects[i];
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

// Closes through mDECloseDataWindow directly, so MayClose is not consulted and its save question
// is not asked here.
void mCloseAllWorksheets() {
  // Each destruction makes another worksheet current; the last one goes alone.
  while (mCGetWorksheetCount() > 1) {
    const MHWND current = mCGetCurrentWorksheetHandle();
    // Without a current worksheet there is nothing to close, and the loop would not end by itself.
    if (!current) break;
    mDECloseDataWindow(current);
  }
  const MHWND last = mCGetCurrentWorksheetHandle();
  if (!last) return;
  // The workbook's counter (what a project stores as its global attributes) starts
  // again, so that the worksheet that replaces the last one is "Worksheet 1".
  mCSetWorksheetCounter(0);
  mDECloseDataWindow(last);
}

// Picks the worksheet after the current one in the list, wrapping round. With A, B, C and C
// current, the first pass arms takeNext at C and the second takes A. A single worksheet becomes
// its own target.
void mDEChooseCtrlDTarget() {
  WorkBook* book = mGetWorkBook();
  bool takeNext = false, found = false;
  for (int pass = 0; pass < 2; ++pass) {
    for (const Worksheet& worksheet : book->worksheets) {
      if (takeNext) {
        takeNext = false;
        mCtrlDTarget().worksheet = worksheet.handle;
        found = true;
      } else if (worksheet.handle == book->currentHandle && !found) {
        takeNext = true;
      }
    }
  }
  // Reached when the current handle matches no worksheet in the list, an empty list included.
  if (!found) mSetCTRLDtoCurrentWorksheet();
}

MHWND mGetNextWorksheetHandle(void) { return mGetCTRLDWorksheet(); }
void mSetCTRLDtoCurrent(void) { mSetCTRLDtoCurrentWorksheet(); }
