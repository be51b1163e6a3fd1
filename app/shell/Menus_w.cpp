// The frame's menus brought up to date (see Menus.h).
#include "shell/Menus.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dataedit/CellEditServices.h"
#include "dataedit/DataWindow.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipboardCommands.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/EditorMenu.h"
#include "doe/dialogs/DesignMenu.h"
#include "worksheet/DataEditorAccess.h"
#include "files/ui/OpenByExtension.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionServices.h"
#include "graphlib/GraphLibraryServices.h"
#include "links/DdeBinding.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "shell/GeneralPrefs.h"
#include "shell/RecentFiles.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"
#include "shell/WaitPump.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"
#include "qvxbase.h"

namespace {

// The graph windows are the graph window library's, which tells its own windows
// apart and which of them Close All Graphs would close. The graphics pause is the
// one noted.
bool IsGraphWindow(HWND window) { return mIsGraphWindow(window) != 0; }
bool AnyGraphsToClose() { return mAnyGraphWindowsToClose() != 0; }
bool InGraphicsPause() { return mGraphicsPauseNoted() != 0; }

// Gives null both before the MDI client window exists and when no child is open.
HWND ActiveChild() {
  return mShell().client ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

// The null test has to come first: the frame's history, info and session handles can be null
// themselves, and a null window would then compare equal to one of them. The current worksheet is
// asked for before worksheets in general, so kOtherWorksheet means a worksheet that is not the
// current one.
MenuWindowKind Classify(HWND window) {
  if (!window) return MenuWindowKind::kOther;
  if (window == mShell().history) return MenuWindowKind::kHistory;
  if (window == mShell().info) return MenuWindowKind::kInfo;
  if (window == mShell().session) return MenuWindowKind::kSession;
  if (mCIsCurrentWorksheet(window)) return MenuWindowKind::kCurrentWorksheet;
  if (mCWorksheetExists(window)) return MenuWindowKind::kOtherWorksheet;
  if (IsGraphWindow(window)) return MenuWindowKind::kGraph;
  return MenuWindowKind::kOther;
}

// MF_GRAYED also stops the item from being chosen. EnableMenuItem changes nothing when the menu
// has no such id, so the updaters may name ids that a popup lacks.
void Enable(HMENU menu, UINT id, bool enable) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// Addressing by position also reaches items that open a submenu, which are not found by a command
// id.
void EnableAt(HMENU menu, int position, bool enable) {
  EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

void SetText(HMENU menu, UINT id, const std::string& text) {
  // ModifyMenuA replaces the item's flags together with its text, so the present gray and check
  // state is read here and handed back below. Without that, relabelling a grayed item would enable
  // it.
  const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1)) return;  // no such item: nothing changes
  ModifyMenuA(menu, id, MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id,
              text.c_str());
}

// The interpreter waits for a command line: the wait for input runs and the
// prompt last shown is the command prompt (1) or store mode (5), not a data,
// subcommand or continuation prompt, nor one inside a macro.
bool WaitsForCommand() {
  const INT4 prompt = GETPRMT();
  return mWaitingForCommand() && (prompt == 1 || prompt == 5);
}

// Exit and the system menu's Close: the interpreter waits for a command, no cell
// change is pending, the yield pump is idle and the graph library is not paused.
bool CanExit() { return WaitsForCommand() && !mDEIsCellChangePending() && !mInYieldLoop() && !InGraphicsPause(); }

// Undo is on and the current worksheet holds an undo snapshot.
bool CurrentWorksheetHasUndo() {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet && worksheet->mCanUndoWorksheet();
}

bool TextInClipboard() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

// Items 1015 and 1020 are renamed after the kind of the active window, so this has to run each
// time the popup opens. The other items follow ready, except Exit, which has its own condition.
void UpdateFile(HMENU popup, MenuWindowKind kind, bool ready) {
  static const UINT readyItems[] = {1068, 1069, 1070, 1071, 173, 139, 1005, 181, 154, 141, 91, 92, 140, 94, 148};
  for (const UINT id : readyItems) Enable(popup, id, ready);
  const bool worksheet = kind == MenuWindowKind::kCurrentWorksheet || kind == MenuWindowKind::kOtherWorksheet;
  // Item 1003 needs both a worksheet as the active window and a ready interpreter. Either
  // worksheet kind will do, current or not.
  Enable(popup, 1003, worksheet && ready);
  mBuildRecentFileMenu(popup, ready ? MTRUE : MFALSE);
  // Exit does not use ready: CanExit leaves out the input line test, so a half-typed command in
  // the Session window grays the items above but not Exit.
  Enable(popup, 145, CanExit());
  const std::string word = mMenuWindowWord(kind);
  // The word is empty for kOther, which includes having no child open. Both items then keep the
  // texts of an earlier call, and the assertion reports the case.
  if (word.empty()) {
    mAssert("MFALSE", __FILE__, __LINE__, MFALSE, 0);
  } else {
    // For a graph window the word is "Graph", which gives "Sa&ve Graph As..." here and "&Print
    // Graph...\tCtrl+P" below.
    SetText(popup, 1015, "Sa&ve " + word + " As...");
    SetText(popup, 1020, "&Print " + word + "...\tCtrl+P");
  }
  // Save Window As waits for the interpreter only for a worksheet.
  Enable(popup, 1015, !(worksheet && !ready));
}

// Serves both History and Info; a window that is not History is taken to be Info, which holds
// because UpdateEdit calls this for those two kinds only.
void UpdateTextWindowEdit(HMENU popup, HWND window) {
  const HWND edit = window == mShell().history ? static_cast<HWND>(mGetHistoryTextControl())
                                               : static_cast<HWND>(mGetInfoTextControl());
  // A missing control counts as nothing to undo, and a running yield loop blocks Undo even when
  // the control could do it.
  const bool canUndo = edit && SendMessageA(edit, EM_CANUNDO, 0, 0) && !mInYieldLoop();
  SetText(popup, 4005, canUndo ? "&Undo\tCtrl+Z" : "Can't &Undo");
  Enable(popup, 4005, canUndo);
  // Delete, Cut, Paste and Paste/Replace stay gray here whatever is selected; of the clipboard
  // items only Copy can be enabled for these windows.
  for (const UINT id : {4015u, 4025u, 4030u, 4035u}) Enable(popup, id, false);
  DWORD start = 0, end = 0;
  if (edit) SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // An edit control reports equal ends when there is only a caret. Both ends start at 0, so a
  // missing control also counts as no selection.
  Enable(popup, 4020, start != end);
  const bool empty = !edit || GetWindowTextLengthA(edit) == 0;
  // Select All is grayed only when both conditions hold. An empty window outside the yield loop
  // keeps it enabled, and so does a window with text inside the loop.
  Enable(popup, 4040, !(mInYieldLoop() && empty));
}

// Copy takes selected text; Delete and Cut only a selection that may be changed
// (not read-only output, not the prompt).
void UpdateSessionEdit(HMENU popup) {
  const SessionEditState state = mSessionGetEditState();
  // The popup is shared by the windows, so the plain wording is put back here; a text window or a
  // worksheet may have left "Can't &Undo" on the item.
  SetText(popup, 4005, "&Undo\tCtrl+Z");
  // Undo depends on the yield loop alone; the editor is not asked whether it has something to
  // undo.
  Enable(popup, 4005, !mInYieldLoop());
  Enable(popup, 4015, state.selectionEditable);
  Enable(popup, 4025, state.selectionEditable);
  Enable(popup, 4020, state.selection);
  Enable(popup, 4030, state.clipboardText);
  Enable(popup, 4035, false);
  Enable(popup, 4040, true);
}

// SetText skips an id the popup lacks, so a table may hold more items than the popup.
void SetTexts(HMENU popup, std::span<const MenuItemText> texts) {
  for (const MenuItemText& item : texts) SetText(popup, item.id, item.text);
}

// A cell of the current worksheet being edited in place: the items act on the
// cell's text.
void UpdateCellTextEdit(HMENU popup, bool editable) {
  const HWND edit = static_cast<HWND>(mReadCurrentDE().hCellEdit);
  // The undo asked about is the edit control's own, for the typing within this cell, not the data
  // editor's undo kind that UpdateWorksheetEdit uses.
  const bool canUndo = edit && SendMessageA(edit, EM_CANUNDO, 0, 0) && editable;
  SetText(popup, 4005, canUndo ? "&Undo Change Within Cell\tCtrl+Z" : "Can't &Undo\tCtrl+Z");
  Enable(popup, 4005, canUndo);
  DWORD start = 0, end = 0;
  if (edit) SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selected = start != end;
  // Clear and Paste/Replace are off while a cell is edited in place; the remaining items depend on
  // the characters selected inside the cell.
  Enable(popup, 4010, false);
  Enable(popup, 4015, selected && editable);
  Enable(popup, 4025, selected && editable);
  Enable(popup, 4020, selected);
  Enable(popup, 4030, editable && TextInClipboard());
  // This path returns before the worksheet's item texts are set, so the name of this item is set
  // here.
  SetText(popup, 4035, "Paste/&Replace");
  Enable(popup, 4035, false);
  Enable(popup, 4040, edit && GetWindowTextLengthA(edit) > 0);
}

// The data editor record belongs to the current worksheet. For another worksheet's window each use
// of it is masked by current: the undo kind becomes 0, and editable and selection become false, so
// the items from Undo to Select All end up gray.
void UpdateWorksheetEdit(HMENU popup, bool current) {
  const DE& de = mReadCurrentDE();
  const bool editable = current && mDECanEditWorksheet();
  // In-place editing takes over the popup completely; going on would overwrite its states with
  // those for whole cells.
  if (current && de.bEditMode) return UpdateCellTextEdit(popup, editable);
  // Kind 0 gives "Can't &Undo" and also grays the item on the second line below, so text and state
  // agree.
  const INT4 kind = current ? de.i4UndoKind : 0;
  SetText(popup, 4005, mWorksheetUndoText(kind));
  Enable(popup, 4005, editable && kind != 0);
  SetTexts(popup, mCellEditItemTexts());
  const bool selection = current && de.bIsCellActive;
  // The workbook's own clipboard format counts besides plain text. A value of 0 means there is
  // none to ask Windows about.
  const UINT own = mGetWorkBook()->clipboardFormat;
  const bool pasteable = TextInClipboard() || (own && IsClipboardFormatAvailable(own));
  Enable(popup, 4010, editable && selection && mDECanClear());
  Enable(popup, 4015, editable && selection);
  Enable(popup, 4025, editable && selection);
  // Copy and Select All need only an active cell, so they also work when the worksheet cannot be
  // edited. Clear, Delete, Cut and both Paste items need editable too.
  Enable(popup, 4020, selection);
  Enable(popup, 4040, selection);
  Enable(popup, 4030, editable && pasteable);
  Enable(popup, 4035, editable && pasteable);
}

// States common to the windows are set first, then the updater for the active kind refines them.
// The order matters for Clear (4010): it is grayed here, the Session, History and Info updaters
// leave it so, and the worksheet updater may enable it again.
void UpdateEdit(HMENU popup, MenuWindowKind kind, HWND active, bool ready) {
  Enable(popup, 4010, false);
  // Paste Link: another program's link on the clipboard and a worksheet to take it.
  Enable(popup, 4107, ready && mDdeLinkFormat() && IsClipboardFormatAvailable(mDdeLinkFormat()) &&
                          mGetCurrentWorksheet() != nullptr);
  // Being ready is not enough for item 153: it stays gray while lastDialog is 0.
  Enable(popup, 153, ready && mShell().lastDialog > 0);
  // Offers the worksheet's undo from the Session window, where the ordinary Undo item belongs to
  // the text editor. It does not wait for ready.
  Enable(popup, 4006, kind == MenuWindowKind::kSession && CurrentWorksheetHasUndo());
  // This item is addressed by its place, counted from 0. An item inserted or removed above it in
  // the popup would make the call hit a neighbour.
  EnableAt(popup, 10, ready);
  for (const UINT id : {4101u, 4102u, 4103u}) Enable(popup, id, ready);
  // The item is only ever switched on here; when not ready it keeps the state it had, unlike 4101
  // to 4103.
  if (ready) Enable(popup, 4045, true);
  // The cells' words belong to a worksheet's window and the graph editor names its
  // own items; any other window shows the items as the menu bar has them, whatever
  // window the popup served before.
  const bool ownTexts = kind == MenuWindowKind::kCurrentWorksheet || kind == MenuWindowKind::kOtherWorksheet ||
                        kind == MenuWindowKind::kGraph;
  if (!ownTexts) SetTexts(popup, mPlainEditItemTexts());
  switch (kind) {
    case MenuWindowKind::kHistory:
    case MenuWindowKind::kInfo: UpdateTextWindowEdit(popup, active); break;
    case MenuWindowKind::kSession: UpdateSessionEdit(popup); break;
    case MenuWindowKind::kCurrentWorksheet: UpdateWorksheetEdit(popup, true); break;
    case MenuWindowKind::kOtherWorksheet: UpdateWorksheetEdit(popup, false); break;
    case MenuWindowKind::kGraph: mGraphInitEditMenu(popup); break;
    default: break;
  }
}

// Working by position covers submenu items as well. On an invalid menu the count is -1 and the
// loop does not run.
void UpdateAll(HMENU popup, bool ready) {
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) EnableAt(popup, i, ready);
}

// Only the Session's texts are set here; a worksheet's and a graph's items are left to the data
// editor and the graph library. For other kinds the popup stays as it was.
void UpdateEditor(HMENU popup, MenuWindowKind kind, bool ready) {
  if (kind == MenuWindowKind::kCurrentWorksheet) mDEUpdateMenu(popup, ready ? MTRUE : MFALSE);
  if (kind == MenuWindowKind::kGraph) mGraphInitEditorMenu(popup);
  if (kind != MenuWindowKind::kSession) return;
  // Both texts name what choosing the item will do, not the present state: with commands enabled
  // the item reads "Dis&able Command Language".
  SetText(popup, 6110, mSessionCommandsEnabled(2) ? "Dis&able Command Language" : "En&able Command Language");
  SetText(popup, 6115, mSessionOutputReadOnly(2) ? "Make &Output Editable" : "Make &Output Read-Only");
}

// Rewrites the three fixed items, then walks the items behind Info, recovers each window title
// from its menu text and relabels those that name a worksheet. Titles have to be looked up because
// the menu holds texts and ids, not window handles.
void UpdateWindowList(HMENU popup, HWND active) {
  struct Fixed {
    UINT id;
    const char* text;
    HWND window;
  };
  const Fixed fixed[] = {{5065, "&1 Session\tCtrl+M", mShell().session},
                         {5066, "&2 History\tCtrl+H", mShell().history},
                         {5067, "&3 Info\tCtrl+I", mShell().info}};
  // The window handle is tested for null because active is null when no child is open, and a
  // missing window would otherwise be checked.
  for (const Fixed& f : fixed) {
    SetText(popup, f.id, f.text);
    CheckMenuItem(popup, f.id, MF_BYCOMMAND | (f.window && f.window == active ? MF_CHECKED : MF_UNCHECKED));
  }
  // The Info item marks where the list of further windows starts; without it the list is left
  // alone.
  const int count = GetMenuItemCount(popup);
  int infoAt = -1;
  for (int i = 0; i < count && i < 1000; ++i)
    if (GetMenuItemID(popup, static_cast<UINT>(i)) == 5067) infoAt = i;
  if (infoAt < 0) return;
  // With 12 items and Info at 4, 7 items follow, so last is 11 and the item at 11 is not touched.
  // With 10 items, 5 follow, last is 10 and the walk reaches the end.
  const int following = count - infoAt - 1;
  const int last = following > 6 ? count - 1 : count;  // a final "More Windows" item stays
  // Session, History and Info hold 1 to 3. The number advances in the loop header, so an item
  // skipped by continue still uses up its number and the digits match the places in the list.
  INT4 number = 4;
  for (int i = infoAt + 1; i < last; ++i, ++number) {
    const UINT id = GetMenuItemID(popup, static_cast<UINT>(i));
    char text[256] = {};
    GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // For "&4 Data1\tCtrl+D" the title is "Data1"; a trailing " ***" from an earlier rewrite is
    // removed too, so marks do not pile up.
    const std::string title = mWindowListTitle(text);
    const HWND child = static_cast<HWND>(mCFindWorksheetByTitle(title.c_str()));
    // A title that belongs to no worksheet, such as a graph's, keeps its item unchanged.
    if (!child) continue;
    const bool current = mCIsCurrentWorksheet(child) != MFALSE;
    const bool ctrlD = child == mGetCTRLDWorksheet();
    // The id read above is passed back because ModifyMenuA sets it anew; choosing the item must
    // still send the same command.
    ModifyMenuA(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id,
                mWorksheetListItem(number, title, current, ctrlD).c_str());
    // ModifyMenuA has cleared the check mark, so it is set afterwards. The " ***" stays on the
    // current worksheet while another window is active, but the check mark needs it to be the
    // active window too.
    CheckMenuItem(popup, static_cast<UINT>(i),
                  MF_BYPOSITION | (current && child == active ? MF_CHECKED : MF_UNCHECKED));
  }
}

void UpdateWindowPopup(HMENU popup, HWND active, bool ready) {
  // Items 5060 and 5055 wait only for the yield loop, not for ready, so a half-typed command does
  // not gray them.
  const bool yieldIdle = !mInYieldLoop();
  Enable(popup, 5060, active && IsGraphWindow(active) && !IsIconic(active) && yieldIdle);
  Enable(popup, 5055, AnyGraphsToClose() && yieldIdle);
  // The text names the action, so it says "Hide" while the toolbar is visible. The item is gray
  // when the toolbar window does not exist; the status bar item works the same way.
  SetText(popup, 5040, mIsToolbarVisible() ? "Hide Tool&bar" : "Show Tool&bar");
  Enable(popup, 5040, mToolbarWindow() != nullptr);
  SetText(popup, 5045, mIsStatusBarVisible() ? "Hide Stat&us Bar" : "Show Stat&us Bar");
  Enable(popup, 5045, mStatusBarWindow() != nullptr);
  Enable(popup, 5062, ready);
  UpdateWindowList(popup, active);
}

}  // namespace

// One record for the whole program, made on first use. mBuildRecentFileMenu depends on it to find
// what its previous run added.
MenuState& mMenuState() {
  static MenuState state;
  return state;
}

// Reads the text straight from the editor's lines: the prompt is the part of the prompt line
// before the input column, and the input is the rest of that line plus the lines below it.
void mSessionPeekPromptAndInput(std::string& prompt, std::string& input) {
  prompt.clear();
  input.clear();
  // The Session's editor must be selected before Ter() is read, since Ter() gives the state of the
  // selected editor.
  if (!mShell().session || !mSessionSelectEditor()) return;
  TerWindowState& t = Ter();
  // Brings PromptLine up to date before it is used; the range test below covers the case of no
  // prompt line.
  TerFindPromptLine();
  if (t.PromptLine < 0 || t.PromptLine >= t.LineCount) return;
  for (INT4 line = t.PromptLine; line < t.LineCount; ++line) {
    const char* text = t.LinePtr ? t.LinePtr[line] : nullptr;
    const INT4 length = t.LineLength ? t.LineLength[line] : 0;
    if (!text || length <= 0) continue;
    // The column is limited to the line's length, so a line shorter than its prompt gives no input
    // instead of a negative length. With "> abc" and column 2 the prompt is "> " and the input
    // "abc".
    const INT4 from = line == t.PromptLine ? std::min(t.InputStartColumn, length) : 0;
    if (line == t.PromptLine) prompt.assign(text, static_cast<size_t>(from));
    // The stored length decides, not a terminator, and lines are joined with nothing put between
    // them.
    input.append(text + from, static_cast<size_t>(length - from));
  }
}

MBOOL mIsInputLineIdle() {
  if (!mSessionCommandsEnabled(2)) return MTRUE;
  std::string prompt, input;
  mSessionPeekPromptAndInput(prompt, input);
  // One leading "%" is skipped before the letter is tested: "%D" is refused for its D, as "D"
  // alone would be, while "% " goes on to the blank test.
  const size_t lead = !prompt.empty() && prompt[0] == '%' ? 1 : 0;
  if (prompt.size() > lead && std::strchr("CDS", prompt[lead])) return MFALSE;
  return input.find_first_not_of(" \r\n") == std::string::npos ? MTRUE : MFALSE;
}

// The prompt is tested first, so the Session editor is searched only while the interpreter waits
// for a command.
MBOOL mIsReadyForCommand() {
  return WaitsForCommand() && mIsInputLineIdle() && !mDEIsCellChangePending() && !mInYieldLoop() &&
                 !InGraphicsPause()
             ? MTRUE
             : MFALSE;
}

// A maximised MDI child puts its icon in front of the bar's popups, and then the first item's text
// is not "&File". The comparison ignores case but includes the "&", so changing the File popup's
// title would shift the positions used throughout these functions by one.
INT4 mMenuPositionOffset() {
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  if (!bar) return 0;
  char first[32] = {};
  GetMenuStringA(bar, 0, first, sizeof first, MF_BYPOSITION);
  return lstrcmpiA(first, "&File") != 0 ? 1 : 0;
}

// Positions are counted without the child's icon: position 7 is item 7 of the bar, or item 8 while
// a child is maximised.
HMENU mGetMainSubMenu(INT4 position) {
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  return bar ? GetSubMenu(bar, position + mMenuPositionOffset()) : nullptr;
}

namespace {

// The position is checked against the popup's title so that a reordered menu bar is noticed.
// Positions 1 and 6 used below must agree with the cases in mUpdateMenusForWindow.
HMENU CheckedSubMenu(INT4 position, const char* expected, const char* assertion) {
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  if (!bar) return nullptr;
  const INT4 at = position + mMenuPositionOffset();
  char text[64] = {};
  GetMenuStringA(bar, static_cast<UINT>(at), text, sizeof text, MF_BYPOSITION);
  if (lstrcmpiA(text, expected) != 0) mAssert(assertion, __FILE__, __LINE__, MFALSE, 0);
  return GetSubMenu(bar, at);
}

}  // namespace

HMENU mFindEditSubMenu() { return CheckedSubMenu(1, "&Edit", "strcmpi( szBuffer, ptEditString ) == 0"); }
HMENU mFindEditorSubMenu() { return CheckedSubMenu(6, "E&ditor", "strcmpi( szBuffer, ptEditString ) == 0"); }

// Searching the bar by command also goes into its popups, so the caller need not know which popup
// holds the item.
void mEnableMainMenuItem(UINT id, MBOOL enable) {
  if (const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr) Enable(bar, id, enable != MFALSE);
}

INT4 mCheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  using CheckRadio = BOOL(WINAPI*)(HMENU, UINT, UINT, UINT, UINT);
  // GetModuleHandleA adds no reference to the library, so there is nothing to release.
  const HMODULE user = GetModuleHandleA("user32.DLL");
  const auto proc = user ? reinterpret_cast<CheckRadio>(
                               reinterpret_cast<void*>(GetProcAddress(user, "CheckMenuRadioItem")))
                         : nullptr;
  return proc ? proc(menu, first, last, check, flags) : 0;
}

void mSetMenuLoop(MBOOL inLoop) { mMenuState().inMenuLoop = inLoop != MFALSE; }
MBOOL mNotInMenuLoop() { return mMenuState().inMenuLoop ? MFALSE : MTRUE; }

// The popup is recognised by its handle on the menu bar, and its position picks the updater. The
// kind of the active window and the ready flag are worked out once here and passed on, so the
// items of one popup are judged by the same state.
void mUpdateMenusForWindow(HMENU popup, INT4 /*fromMenuMessage*/) {
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  if (!bar || !popup) return;
  const INT4 offset = mMenuPositionOffset();
  INT4 position = -1;
  const int count = GetMenuItemCount(bar);
  // Starting at the offset leaves out a maximised child's own system menu, which then falls to the
  // default case with position -1.
  for (int i = offset; i < count; ++i)
    if (GetSubMenu(bar, i) == popup) position = i - offset;
  const HWND active = ActiveChild();
  const MenuWindowKind kind = Classify(active);
  const bool ready = mIsReadyForCommand() != MFALSE;
  switch (position) {
    case 0: UpdateFile(popup, kind, ready); break;
    case 1: UpdateEdit(popup, kind, active, ready); break;
    case 2:
    case 3:
    case 4: UpdateAll(popup, ready); break;
    case 5:
      // The command has two names: it ends a layout while GETGOPN is not 0 and starts one
      // otherwise.
      SetText(popup, kGraphLayoutCommand, GETGOPN() != 0 ? "End &Layout" : "La&yout...");
      UpdateAll(popup, ready);
      break;
    case 6: UpdateEditor(popup, kind, ready); break;
    case 7: UpdateWindowPopup(popup, active, ready); break;
    default:
      if (popup == GetSystemMenu(mShell().frame, FALSE)) Enable(popup, SC_CLOSE, CanExit());
      // The design popup: its commands follow the worksheet's design.
      if (GetMenuState(popup, kDOECreateFactorial, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        // The general state goes first, because running it after mDOEUpdateMenu would overwrite
        // the finer states set there. That call's flag is reversed: 0 when ready, 1 when not.
        UpdateAll(popup, ready);
        mDOEUpdateMenu(popup, ready ? 0 : 1);
      }
      break;
  }
}

// Removes what the last run added, then appends the list afresh. The items are deleted by id, but
// a separator has none, so its remembered position must still be right: nothing may be inserted or
// removed above it between two runs.
void mBuildRecentFileMenu(HMENU popup, MBOOL ready) {
  for (INT4 k = 1; k <= mMenuState().recentShown; ++k) DeleteMenu(popup, static_cast<UINT>(1029 + k), MF_BYCOMMAND);
  if (mMenuState().recentSeparator > 0) DeleteMenu(popup, static_cast<UINT>(mMenuState().recentSeparator), MF_BYPOSITION);
  // Cleared before the early return, so that a run that shows no list does not leave old numbers
  // behind for the next one to delete by.
  mMenuState().recentSeparator = 0;
  mMenuState().recentShown = 0;
  if (!mGetShowRecentFiles() || !mHasRecentFiles()) return;
  // The count before appending is the position the separator will get: with 20 items it lands at
  // 20 and the first file at 21.
  mMenuState().recentSeparator = GetMenuItemCount(popup);
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  INT4 k = 0;
  for (INT4 slot = 0; slot < mPrefGetRecentFileCount(); ++slot) {
    // The menu text doubles every "&" so that it shows as itself.
    const std::string name = mPrefGetRecentFile(slot, nullptr, 0);
    // Empty slots use up no number. Slots "A", "" and "B" give item 1 (id 1030) for A and item 2
    // (id 1031) for B.
    if (name.empty()) continue;
    ++k;
    AppendMenuA(popup, MF_STRING | (ready ? MF_ENABLED : MF_GRAYED), static_cast<UINT>(1029 + k),
                mRecentFileItem(k, name).c_str());
  }
  mMenuState().recentShown = k;
}

// The range follows the number of slots, not of items shown: with 4 slots the ids are 1030 to
// 1033, with 0 none match.
MBOOL mIsRecentFileCommand(UINT id) {
  return id >= 1030 && id <= static_cast<UINT>(1029 + mPrefGetRecentFileCount()) ? MTRUE : MFALSE;
}

namespace {
// The path behind menu number n (from 1): the n-th slot that is not empty, as the
// menu numbers them; empty when there is none.
std::string RecentFileOfNumber(INT4 n) {
  for (INT4 slot = 0; slot < mPrefGetRecentFileCount(); ++slot) {
    // The last argument is 1 here and 0 for the menu, whose names have "&" doubled; such a name
    // would not match the file on disk.
    const std::string name = mPrefGetRecentFile(slot, nullptr, 1);
    // The number is counted down only for a slot that is not empty, which keeps this in step with
    // mBuildRecentFileMenu.
    if (!name.empty() && --n == 0) return name;
  }
  return {};
}
}  // namespace

// The file is found through the digit in the item's text, not through the id. A missing item
// leaves the text empty, the number becomes 0 and nothing is opened.
INT4 mOpenRecentFile(UINT id) {
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  char text[600] = {};
  if (bar) GetMenuStringA(bar, id, text, sizeof text, MF_BYCOMMAND);
  const INT4 n = mRecentFileNumber(text);
  const std::string name = n >= 1 && n <= mPrefGetRecentFileCount() ? RecentFileOfNumber(n) : std::string();
  if (!name.empty()) {
    if (GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
      // CharUpperA changes the string in place, so it works on a copy.
      std::string upper = name;
      CharUpperA(upper.data());
      mOpenFileByExtension(upper.c_str(), 0);
    } else {
      const std::string box = std::string("File not found") + ": " + name;
      mMessageBox(box.c_str(), kProductName, MB_OK | MB_ICONINFORMATION);
    }
  }
  // The result tells whether generated text is waiting for the Session, whether or not a file was
  // opened.
  return mSessionGeneratedTextPending() ? 1 : 0;
}

void mTrackSystemMenuPopup(HWND window, POINT point) {
  const HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  // The window keeps its system menu between calls, so both items are enabled again before the one
  // that matches the present state is grayed.
  EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_ENABLED);
  if (IsIconic(window)) EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
  if (IsZoomed(window)) EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
  // Brings the Window popup, position 7, up to date as well; the 0 says that no menu message led
  // to this call.
  if (mCIsCurrentWorksheet(window)) mUpdateMenusForWindow(mGetMainSubMenu(7), 0);
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it, and 0 when the
  // menu is dismissed. The command is therefore sent on below.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, window, nullptr));
  if (chosen) SendMessageA(window, WM_SYSCOMMAND, chosen, MAKELPARAM(point.x, point.y));
}

INT4 mOKToDisplayPopupMenu() {
  // A cell being edited is committed first; when its value is refused the edit
  // stays pending in the Data window, which comes to the front, and no menu opens.
  if (!mGetIsCellActive() || !mDEIsCellChangePending()) return 1;
  return mDEAcceptAndReselect() ? 1 : 0;
}

void mShowContextMenuFromKeyboard(HWND window) {
  POINT p;
  GetCursorPos(&p);
  // WM_RBUTTONUP carries client coordinates, so the cursor is converted before it is tested and
  // sent.
  ScreenToClient(window, &p);
  RECT rc;
  GetClientRect(window, &rc);
  if (!PtInRect(&rc, p)) p = POINT{rc.left + 1, rc.top + 1};
  SendMessageA(window, WM_RBUTTONUP, MK_SHIFT, MAKELPARAM(p.x, p.y));
}
