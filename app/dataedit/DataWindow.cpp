// The Data window's procedure: creation and destruction, activation, focus, close,
// painting, scrolling, the mouse and the window's commands (see DataWindow.h).
#define QVX_MODULE "DataWindow"

#include "dataedit/DataWindow.h"

#include <algorithm>

#include "compute/WorksheetServices.h"
#include "dataedit/CellEditServices.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipboardCommands.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/EditorMenu.h"
#include "dataedit/PasteCommands.h"
#include "dataedit/RenameWorksheet.h"
#include "dataedit/DataEditorHandlers.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/DataWindowPrint.h"
#include "dataedit/WorksheetManagement.h"
#include "dataedit/DataWindowMenus.h"
#include "links/LinkOwners.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Runs the message handling of a worksheet's MDI child window. The window procedure first turns
// away messages for a window without a worksheet, then passes the rest to the handlers here or to
// the mDE routines. Those routines work on the current worksheet, so many handlers hold a
// DETempCurrent for their window while they call them. Questions, popup menus and notices for the
// main frame go through the replaceable frame service in this slot. The last mouse press, a
// scratch region and a destruction flag are shared by the windows.
constinit ServiceSlot<DataWindowFrame> g_frame;

// The Editor menu's identifiers form the closed range 2005 to 2085, which OnCommand passes on as a
// whole; each of the other commands has a case of its own.
constexpr WPARAM kClear = 4010, kCloseWorksheet = 1003, kRenameWorksheet = 1008, kSaveWindowAs = 1015, kPrintWindow = 1020,
                 kPasteReplace = 4035, kFirstEditorCommand = 2005, kLastEditorCommand = 2085, kUndo = 4005, kDelete = 4015, kCopy = 4020, kCut = 4025, kPaste = 4030,
                 kSelectAll = 4040, kCloseShortcut = 5005;

// State shared by every Data window.
struct SharedState {
  HRGN region = nullptr;        // the cursor handler's scratch region
  DWORD lastPressTime = 0;      // the last left-button press in any Data window
  // Starts well away from the client origin, so a first press at (0, 0) is 100 pixels off and does
  // not count as the second half of a double click.
  POINT lastPress{-100, -100};
  bool anyDestroyed = false;    // from then on no minimum tracking size
};
SharedState& Shared() {
  static SharedState state;
  return state;
}

HWND Client(HWND window) { return GetParent(window); }
// The answer depends on which worksheet is current at the call, so inside a DETempCurrent it is
// that window's edit control.
HWND Edit() { return static_cast<HWND>(mReadCurrentDE().hCellEdit); }

HWND ActiveChild(HWND window) {
  HWND client = Client(window);
  return client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

// Clears the caller's handle as well, so a second call on the same field does nothing.
void DeleteFont(MHANDLE& font) {
  if (font) DeleteObject(static_cast<HFONT>(font));
  font = nullptr;
}

void OnCreate(HWND window) {
  // The worksheet must be added first: DETempCurrent does nothing for a window without one, and
  // the reset and set-up below would then work on another worksheet's state.
  mCAddWorksheet(window);
  if (!Shared().region) {
    Shared().region = CreateRectRgn(0, 0, 1, 1);
    if (!Shared().region) mAssert("tempRgn", QVX_MODULE, __LINE__, MTRUE, 0);
  }
  DETempCurrent temp(window);
  mDEResetGrid();
  mDEReinitWindow();
}

void OnDestroy(HWND window) {
  {
    // The inner block ends the temporary state while the worksheet still exists; mCRemoveWorksheet
    // comes after it.
    DETempCurrent temp(window);
    mCloseWorksheetLinks(window);
    if (Shared().region) DeleteObject(Shared().region);
    Shared().region = nullptr;
    if (DE* de = mCurrentDE()) {
      DeleteFont(de->hDataFont);
      DeleteFont(de->hLabelFont);
      DeleteFont(de->hPrintDataFont);
      DeleteFont(de->hPrintLabelFont);
      if (HWND edit = static_cast<HWND>(de->hCellEdit)) DestroyWindow(edit);
      de->hCellEdit = nullptr;
      de->bIsCellActive = de->bCellChangePending = de->bEditMode = MFALSE;
    }
    Shared().anyDestroyed = true;
  }
  mCRemoveWorksheet(window);
  // Chosen after the removal, so the worksheet just closed is no longer in the list; with none
  // left there is nothing to choose.
  if (mCGetWorksheetCount() > 0) mDEChooseCtrlDTarget();
}

// Activation of this window (activated) or of another one.
LRESULT OnMdiActivate(HWND window, HWND activated) {
  // Both the window losing activation and the one gaining it receive WM_MDIACTIVATE; this branch
  // serves the gaining one, the code after it the losing one.
  if (activated == window) {
    // Only the user's switches meet the refusal: not the workbook's own while a
    // command adds or removes worksheets (a project opening), nor the WORKSHEET
    // command's.
    if (!mCIsCurrentWorksheet(window) && !mDECanEditWorksheet() && !mCIsWorksheetListChanging() &&
        !mIsWorkCommandRunning()) {
      mMessageBox("Complete the pending Quorvex command before activating a different worksheet.", mProgramTitle(),
                  MB_OK | MB_ICONEXCLAMATION);
      // The old worksheet is still current here, because this window has not been made current
      // yet. The message is posted, not sent, so that the present activation finishes before the
      // old window is brought back.
      if (HWND current = static_cast<HWND>(mCGetCurrentWorksheetHandle()); current && IsWindow(current))
        PostMessageA(Client(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(current), 0);
      return 0;
    }
    // From here on the current editor state is this window's own, so the lines below need no
    // DETempCurrent.
    mCMakeWorksheetCurrent(window);
    mDataWindowFrame().windowActivated(window);
    if (DE* de = mCurrentDE()) de->bWindowActive = MTRUE;
    if (HWND edit = Edit()) SetFocus(edit);
    if (mCGetWorksheetCount() == 1) mSetCTRLDtoCurrentWorksheet();
    else mDEChooseCtrlDTarget();
    const DE& de = mReadCurrentDE();
    if (de.i4AnchorCol != de.i4CornerCol || de.i4AnchorRow != de.i4CornerRow) InvalidateRect(window, nullptr, TRUE);
    return 0;
  }
  // Carried out of the block below because UpdateWindow paints at once: the temporary state has
  // ended by then, and OnPaint opens its own.
  bool block = false;
  {
    DETempCurrent temp(window);
    if (DE* de = mCurrentDE()) {
      de->bWindowActive = MFALSE;
      // The first deactivation with the flag set just uses it up; later ones refresh the columns.
      if (de->bNotYetDeactivated) de->bNotYetDeactivated = MFALSE;
      else mRefreshDataWindowColumns(0);
      block = de->bBlockExtended != 0;
      if (block) InvalidateRect(window, nullptr, TRUE);
    }
  }
  if (block) UpdateWindow(window);
  if (HMENU menu = GetSystemMenu(window, FALSE)) EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  return 0;
}

// Asks whether to save before the window closes; true when it may close.
bool MayClose(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6) {
  const INT4 answer = mDataWindowFrame().askSaveWorksheetChanges(a1, a2, a3, a4, a5, a6);
  // Answers 0 and 2 keep the window open; every other answer lets it close.
  return answer != 0 && answer != 2;
}

void OnLeftButton(HWND window, WPARAM keys, LPARAM lParam) {
  // The casts to short keep the sign: a low word of 0xFFFF is -1, not 65535.
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  SharedState& shared = Shared();
  const DWORD now = GetMessageTime();
  // The subtraction is unsigned, so it survives the wrap of the message clock: from 0xFFFFFFF0 to
  // 0x10 is 32 ms. The second press must be less than 3 pixels away each way: from x 10, 12 counts
  // and 13 does not.
  const bool twice = now - shared.lastPressTime <= GetDoubleClickTime() && std::abs(p.x - shared.lastPress.x) < 3 &&
                     std::abs(p.y - shared.lastPress.y) < 3;
  shared.lastPressTime = now;
  shared.lastPress = p;
  DETempCurrent temp(window);
  const DERect& r = mReadCurrentDE().rcNamesAndCells;
  // The second press of a pair goes to the edit control as a double click, with the point
  // converted to its coordinates; the right and bottom edges lie outside the area.
  if (twice && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom && Edit()) {
    POINT inEdit = p;
    MapWindowPoints(window, Edit(), &inEdit, 1);
    SendMessageA(Edit(), WM_LBUTTONDBLCLK, keys, MAKELPARAM(inEdit.x, inEdit.y));
    return;
  }
  mDEOnLeftButton(window, p.x, p.y, keys);
}

void OnPaint(HWND window) {
  DETempCurrent temp(window);
  mDEOnPaint(window);
  // Comes after the painting, since that is where contents too wide for their column are found.
  if (mReadCurrentDE().bAutoWidthPending) mDEApplyPendingWidths();
  const DE& de = mReadCurrentDE();
  // Reloading the edit control would overwrite text the user is typing, so it is left alone during
  // edit mode or with a change pending.
  if (!de.bCellChangePending && !de.bEditMode) mDELoadCellEdit(0);
}

// The common dialogs' help message, registered by name (0 when it could not be).
UINT CommonDialogHelpMessage() {
  static const UINT message = RegisterWindowMessageA("commdlg_help");
  return message;
}

// The right button released on the caption or the system icon (nonClient), or in
// the cells: a popup menu when this is the active window and one may be shown; 1
// when none was.
LRESULT OnRightButtonUp(HWND window, WPARAM hit, LPARAM lParam, bool nonClient) {
  if (ActiveChild(window) != window || !mDataWindowFrame().okToDisplayPopupMenu()) return 1;
  const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // WM_RBUTTONUP brings client coordinates and WM_NCRBUTTONUP screen coordinates, so the menus of
  // the two kinds get their point in different systems.
  if (!nonClient) {
    DETempCurrent temp(window);
    mDEContextMenu(window, p.x, p.y);
    return 0;
  }
  if (hit == HTCAPTION) {
    mDataWindowFrame().trackSystemMenuPopup(window, p);
    return 0;
  }
  if (hit == HTSYSMENU) {
    DETempCurrent temp(window);
    mDESystemIconMenu(p.x, p.y);
    return 0;
  }
  return 1;
}

LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WPARAM command = LOWORD(wParam);
  // Read before any case opens a DETempCurrent, so this flag and the edit control belong to the
  // worksheet that is current when the command arrives.
  const bool editMode = mReadCurrentDE().bEditMode != 0;
  HWND edit = Edit();
  switch (command) {
    case kCloseWorksheet:
      if (MayClose(1, 1, 0, 0, 0, 0)) {
        HWND current = static_cast<HWND>(mCGetCurrentWorksheetHandle());
        if (current) SendMessageA(Client(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(current), 0);
      }
      return DefMDIChildProcA(window, message, wParam, lParam);
    case kCloseShortcut:
      // Posted, so the close begins after this command has returned; it comes back to the
      // procedure as WM_CLOSE.
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case kRenameWorksheet: {
      DETempCurrent temp(window);
      mRenameWorksheetDialog(window, mGetCurrentWorksheetTitle());
      return DefMDIChildProcA(window, message, wParam, lParam);
    }
    case kSaveWindowAs: {
      // Needs its name: an unnamed temporary would end at the semicolon, before the save runs.
      const DEFileOperation own;
      mDataWindowFrame().saveWorksheetAs(window);
      return DefMDIChildProcA(window, message, wParam, lParam);
    }
    case kPrintWindow: {
      DETempCurrent temp(window);
      mDEPrintWindowCommand();
      return 0;
    }
    case kPasteReplace:
      if (editMode) return DefMDIChildProcA(window, message, wParam, lParam);
      mDEPasteReplace();
      return 0;
    case kUndo:
      // In edit mode undo, delete and cut fall through to the paste case, which sends the matching
      // edit message. Cut, for example, skips mDECut and arrives there as WM_CUT.
      if (!editMode) {
        mDEUndo();
        return 0;
      }
      [[fallthrough]];
    case kDelete:
      if (!editMode) {
        mDEDeleteCells();
        return 0;
      }
      [[fallthrough]];
    case kCut:
      if (!editMode) {
        mDECut();
        return 0;
      }
      [[fallthrough]];
    case kPaste:
      if (!editMode && command == kPaste) {
        mDEPaste();
        return 0;
      }
      // Outside edit mode these are the clipboard and undo commands of the selected
      // cells; in edit mode they act on the text of the cell being edited.
      if (editMode && edit && mDEBeginCellChange(MTRUE)) {
        // Reached after mDEBeginCellChange has agreed, since these four messages alter the cell's
        // text; when it returns 0 the text stays as it is. Copy and select all change nothing and
        // do without that call.
        const UINT editMessage = command == kUndo ? EM_UNDO : command == kDelete ? WM_CLEAR
                                 : command == kCut ? WM_CUT : WM_PASTE;
        SendMessageA(edit, editMessage, 0, 0);
      }
      return 0;
    case kCopy:
      if (!editMode) mDECopy();
      else if (edit) SendMessageA(edit, WM_COPY, 0, 0);
      return 0;
    case kSelectAll:
      if (!editMode) mDESelectAll();
      else if (edit) SendMessageA(edit, EM_SETSEL, 0, -1);
      return 0;
    case kClear:
      mDEClearCells();
      return DefMDIChildProcA(window, message, wParam, lParam);
    default:
      if (command >= kFirstEditorCommand && command <= kLastEditorCommand) {
        // The Editor menu's commands, from the frame's menu or the context menu.
        DETempCurrent temp(window);
        mDEDoMenuCommand(static_cast<INT4>(command));
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

DataWindowFrame& mDataWindowFrame() { return g_frame.get(); }
void mSetDataWindowFrame(DataWindowFrame* frame) { g_frame.install(frame); }

SIZE mDEMinTrackSize(SIZE client) {
  // With a frame of 4, a scroll bar of 17, a border of 1 and a caption of 23, a client area of 200
  // by 100 gives 226 by 148.
  return SIZE{client.cx + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL) +
                  GetSystemMetrics(SM_CXBORDER),
              client.cy + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                  GetSystemMetrics(SM_CYHSCROLL)};
}

MBOOL mDEEditModeAccelerator(const MSG* message) {
  // The high bit of GetKeyState tells that Ctrl is held down; the low bit is just the toggle
  // state.
  if (!message || message->message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return MFALSE;
  HWND window = mDEWindow();
  // Outside edit mode, or when another child is active, the message is left to the frame's own
  // accelerators.
  if (!window || ActiveChild(window) != window || !mReadCurrentDE().bEditMode) return MFALSE;
  WPARAM command = 0;
  switch (message->wParam) {
    case 'C': command = kCopy; break;
    case 'V': command = kPaste; break;
    case 'X': command = kCut; break;
    case 'Z': command = kUndo; break;
    default: return MFALSE;
  }
  // The 1 in the high word marks an accelerator, as Windows does itself; OnCommand looks at the
  // low word. Being sent, the command is finished before the key is reported as handled.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return MTRUE;
}

LRESULT CALLBACK mDEWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before its creation gave it a worksheet, and after its worksheet went, the window
  // has no editor state of its own: the default handling only.
  if (message != WM_CREATE && !mCWorksheetExists(window)) return DefMDIChildProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      break;
    case WM_DESTROY:
      OnDestroy(window);
      break;
    case WM_SIZE: {
      DETempCurrent temp(window);
      mDEOnSize(window, LOWORD(lParam), HIWORD(lParam));
      break;
    }
    case WM_SETFOCUS: {
      DETempCurrent temp(window);
      // Keystrokes are meant for the edit control on the active cell, so the window hands the
      // focus on at once.
      if (HWND edit = Edit()) SetFocus(edit);
      mDataWindowFrame().windowFocused(window);
      return 0;
    }
    case WM_PAINT:
      OnPaint(window);
      break;
    case WM_CLOSE:
      if (!mDataWindowFrame().isReadyForCommand()) return 0;
      {
        // The question concerns this window's worksheet.
        mCMakeWorksheetCurrent(window);
        // The window is destroyed through the MDI client. The return of 0 below keeps the default
        // handling from closing it after the user has refused.
        if (MayClose(1, 1, 0, 1, 1, 1)) SendMessageA(Client(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
      }
      return 0;
    case WM_SETCURSOR:
      // A child control passes WM_SETCURSOR to its parent with its own handle in wParam, so over
      // the cell editor the default handling applies and the control keeps its cursor.
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(window, &p);
        DETempCurrent temp(window);
        mDEOnSetCursor(window, p.x, p.y);
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      DETempCurrent temp(window);
      const DE& de = mReadCurrentDE();
      if (!Shared().anyDestroyed && de.hDataFont && mCWorksheetExists(window)) {
        // Leaves room for four and a half rows: a row height of 20 gives 90 pixels. The font test
        // above waits until the measurements have a font behind them.
        const SIZE size = mDEMinTrackSize(SIZE{de.i2RowLabelWidth + 10, 4 * de.i4RowHeight + de.i4RowHeight / 2});
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{size.cx, size.cy};
      }
      break;
    }
    case WM_NCHITTEST:
      // Reporting no hit keeps the mouse from activating another worksheet while editing is not
      // allowed, ahead of the refusal in OnMdiActivate.
      if (!mDECanEditWorksheet() && !mCIsCurrentWorksheet(window)) return HTNOWHERE;
      break;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      // The press activates the window so that the release finds it active, which OnRightButtonUp
      // requires before it shows a menu.
      if (ActiveChild(window) != window)
        SendMessageA(Client(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTSYSMENU) mDataWindowFrame().updatedSubMenu(7);
      return DefMDIChildProcA(window, message, wParam, lParam);
    case WM_NCRBUTTONUP:
      return OnRightButtonUp(window, wParam, lParam, true);
    case WM_RBUTTONUP:
      return OnRightButtonUp(window, wParam, lParam, false);
    case WM_COMMAND:
      return OnCommand(window, message, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL: {
      DETempCurrent temp(window);
      mDEOnScroll(window, message, wParam, lParam);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnLeftButton(window, wParam, lParam);
      return 0;
    case WM_MDIACTIVATE:
      OnMdiActivate(window, reinterpret_cast<HWND>(lParam));
      return 0;
    default:
      // The number is known only at run time, so it cannot be a case label. Zero is excluded
      // because a failed registration would otherwise match WM_NULL.
      if (message == CommonDialogHelpMessage() && message != 0) {
        mDataWindowFrame().dialogHelp();
        return 0;
      }
      break;
  }
  // Cases that break end here, so the MDI default also sees WM_SIZE and WM_GETMINMAXINFO, which it
  // needs for maximised children; cases that return have kept the message from it or called it
  // themselves.
  return DefMDIChildProcA(window, message, wParam, lParam);
}
