// The dialog windows and their controls (see DialogWindows.h): make_dialog, the
// procedure of every "MasterDialog" window, the controls made from the boxes, their
// filling and enabling, the commands of the boxes, and Reset Defaults.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compute/VariableAccess.h"
#include "dialogs/DialogWarnings.h"
#include "dialogs/DialogWindowParts.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/GreyLabels.h"
#include "dialogs/ItemChecks.h"
#include "dialogs/TableDialogs.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TableWindowParts.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"
#include "qvxconsts.h"

using namespace clg;

namespace clgwin {

constexpr UINT kOpenFaultyDialog = WM_APP + 78;
constexpr int kDropListFirstCommand = 15000;
constexpr int kComboLabelId = 20000;
constexpr int kEditDefaultLimit = 1024;
constexpr int kEditFocusNotification = 256;  // EN_SETFOCUS
constexpr int kComboSelectionChange = 1;     // CBN_SELCHANGE

// The scale of the dialog being built: design units to pixels by the system font
// (7 by 16) and by the ANSI fixed font (8 by 13) of edit boxes and lists.
struct Scale {
  double sx = 1, sy = 1, fx = 1, fy = 1;
  int sysAverage = 7, sysLine = 16, sysDescent = 3, fixLine = 13;
};
Scale g_scale;

RecordView Record() { return RecordView(mClgDialogRun().record); }
INT4 BoxCount() { return mClgRunBoxCount(); }
long BoxAt(INT4 box) {
  const RecordView r = Record();
  return r.word(r.word(kHdrBoxTable) + 1 + box);
}
INT2 Word(INT4 box, INT4 w) { return Record().word(BoxAt(box) + w); }
INT2 Desc(INT4 dialog, INT4 w) {
  const RecordView r = Record();
  return r.word(r.word(r.word(kHdrDialogTable) + dialog) + w);
}
INT4 DialogCount() { return Record().word(kHdrDialogCount); }
const char* PoolText(INT4 offset) {
  const RecordView r = Record();
  if (offset < 0 || offset >= r.word(kHdrPoolLength)) return "";
  return reinterpret_cast<const char*>(r.data() + 2L * r.word(kHdrPool) + offset);
}
INT4 Kind(INT4 box) { return Word(box, kBoxKind); }
bool InDialog(INT4 dialog, INT4 box) { return box >= Desc(dialog, kDescFirst) && box <= Desc(dialog, kDescLast); }

// The groups of a dialog, each its boxes in order.
std::vector<std::vector<INT4>> Groups(INT4 dialog) {
  std::vector<std::vector<INT4>> groups;
  const RecordView r = Record();
  long at = Desc(dialog, kDescGroups);
  for (INT4 g = 0; g < Desc(dialog, kDescGroupCount) && at > 0; ++g) {
    std::vector<INT4> boxes;
    const INT4 count = r.word(at++);
    for (INT4 i = 0; i < count; ++i) boxes.push_back(r.word(at++));
    groups.push_back(boxes);
  }
  return groups;
}

HWND Window(INT4 box) {
  return box >= 0 && box < kMaxBoxes ? static_cast<HWND>(mClgDialogWindows().box[static_cast<size_t>(box)]) : nullptr;
}
std::string WindowText(HWND window) {
  const int n = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(window, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

// The value a box shows when the dialog is filled: the current one, or the default
// when the dialog does not show current values.
struct Source {
  bool current = true;
  UINT2 value(INT4 box) const {
    if (current) return mClgDialogRun().values[static_cast<size_t>(box)];
    const RecordView r = Record();
    const long block = r.word(kHdrDefaults);
    return r.uword(block + 1 + box);
  }
  std::string text(INT4 box) const {
    if (current) return mClgDialogRun().texts[static_cast<size_t>(box)];
    const RecordView r = Record();
    const long block = r.word(kHdrDefaults);
    std::string t = reinterpret_cast<const char*>(r.data() + 2 * block + 2 + 2L * BoxCount() + value(box));
    mClgLocaliseNumber(t);
    return t;
  }
};

void MeasureScale(HWND dialog) {
  HDC dc = GetDC(dialog);
  TEXTMETRICA tm{};
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  GetTextMetricsA(dc, &tm);
  g_scale.sx = tm.tmAveCharWidth / 7.0;
  g_scale.sy = tm.tmHeight / 16.0;
  g_scale.sysAverage = tm.tmAveCharWidth;
  g_scale.sysLine = tm.tmHeight + tm.tmExternalLeading;
  g_scale.sysDescent = tm.tmDescent;
  SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  GetTextMetricsA(dc, &tm);
  g_scale.fx = tm.tmAveCharWidth / 8.0;
  g_scale.fy = tm.tmHeight / 13.0;
  g_scale.fixLine = tm.tmHeight + tm.tmExternalLeading;
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
}

int Sx(int v) { return static_cast<int>(v * g_scale.sx); }
int Sy(int v) { return static_cast<int>(v * g_scale.sy); }
int Fx(int v) { return static_cast<int>(v * g_scale.fx); }
int Fy(int v) { return static_cast<int>(v * g_scale.fy); }

HWND MakeControl(HWND dialog, const char* cls, const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h,
                 int id) {
  return CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

}  // namespace clgwin

using namespace clgwin;

namespace {

void ResetDefaults(HWND dialog);

// The width a drop-down list's label takes before its list: its text in the system
// font and an average character's gap (none without a label).
int ComboLabelWidth(HWND dialog, const char* label) {
  std::string shown;
  for (const char* c = label; *c; ++c)
    if (*c != '&' || c[1] == '&') shown += *c;
  if (shown.empty()) return 0;
  HDC dc = GetDC(dialog);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return size.cx + g_scale.sysAverage;
}

// Creates the control of one box with the group and tab-stop styles given.
void CreateBox(HWND dialog, INT4 box, DWORD styles) {
  ClgDialogWindows& w = mClgDialogWindows();
  const INT4 n = w.current;
  const int x = Word(box, kBoxX), y = Word(box, kBoxY), wd = Word(box, kBoxW), ht = Word(box, kBoxH);
  const HFONT fixed = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  HWND made = nullptr;
  switch (Kind(box)) {
    case CLG_CHECK:
      if (Word(box, kBoxSubKind) == CLG_CHECK_ANY) return;
      made = MakeControl(dialog, "button", PoolText(Word(box, kBoxExtra)), BS_CHECKBOX | styles, 0, Sx(x), Sy(y), Sx(wd),
                         Sy(ht), box);
      KeepGreyLabelWhole(made);
      break;
    case CLG_RADIO:
      if (Word(box, kBoxSubKind) != 0) return;
      made = MakeControl(dialog, "button", PoolText(Word(box, 8)), BS_RADIOBUTTON | styles, 0, Sx(x), Sy(y), Sx(wd),
                         Sy(ht), box);
      KeepGreyLabelWhole(made);
      break;
    case CLG_EDIT: {
      DWORD style = WS_BORDER | ES_AUTOHSCROLL | styles;
      if (g_scale.fixLine > 0 && Fy(ht) / g_scale.fixLine >= 2) style |= WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
      made = MakeControl(dialog, "edit", "", style, WS_EX_CLIENTEDGE, Sx(x), Sy(y), Fx(wd), Fy(ht), box);
      SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(fixed), FALSE);
      const INT2 limit = Word(box, kEditMaxLength);
      SendMessageA(made, EM_LIMITTEXT, limit == -1 ? kEditDefaultLimit : limit, 0);
      break;
    }
    case CLG_LIST:
      mClgCreateVarList(dialog, box, 1, styles);
      return;
    case CLG_BUTTON: {
      const INT2 action = Word(box, kBoxSubKind);
      made = MakeControl(dialog, "button", PoolText(Word(box, 8)),
                         (action == CLG_BTN_OK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | styles, 0, Sx(x), Sy(y), Sx(wd),
                         Sy(ht), action == CLG_BTN_OK ? IDOK : box);
      if (action == CLG_BTN_OK) w.ok[static_cast<size_t>(n)] = made;
      if (action == CLG_BTN_CANCEL) w.cancel[static_cast<size_t>(n)] = made;
      if (action == CLG_BTN_HELP) w.help[static_cast<size_t>(n)] = made;
      break;
    }
    case CLG_COMBO: {
      const char* label = PoolText(Word(box, kBoxExtra + 1));
      const int labelWidth = ComboLabelWidth(dialog, label);
      MakeControl(dialog, "static", label, WS_GROUP, 0, Sx(x), Sy(y) + (20 - g_scale.sysLine) / 2, labelWidth,
                  g_scale.sysLine, box + kComboLabelId);
      const INT4 m = Word(box, kBoxExtra);
      made = MakeControl(dialog, "COMBOBOX", "", CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | styles, 0,
                         Sx(x) + labelWidth, Sy(y), Sx(wd) - labelWidth,
                         Sy(ht) + std::min<INT4>(m, 9) * g_scale.sysLine + g_scale.sysDescent, box);
      for (INT4 i = 0; i < m; ++i)
        SendMessageA(made, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PoolText(Word(box, kBoxExtra + 2 + i))));
      break;
    }
    case CLG_DROPLIST: {
      const std::string caption = std::string("&") + PoolText(Word(box, kBoxExtra))[0];
      made = MakeControl(dialog, "button", caption.c_str(), BS_OWNERDRAW | styles, 0, Sx(x), Sy(y), Sx(wd), Sy(ht) + 1, box);
      break;
    }
    case CLG_TEXT:
      made = MakeControl(dialog, "static", PoolText(Word(box, 10)), SS_LEFT | styles, 0, Sx(x), Sy(y), Sx(wd), Sy(ht),
                         box);
      break;
    case CLG_TABLE:
      made = static_cast<HWND>(mClgCreateTableBox(dialog, box, ClgTableScale{g_scale.fx, g_scale.fy, g_scale.sx, g_scale.sy},
                                                  g_scale.sysAverage, g_scale.sysLine));
      break;
    default: return;
  }
  w.box[static_cast<size_t>(box)] = made;
  const ClgDialogRun& run = mClgDialogRun();
  if (run.errorBox == box) w.focus[static_cast<size_t>(n)] = made;
}

void CreateControls(HWND dialog, INT4 n) {
  for (const std::vector<INT4>& group : Groups(n)) {
    if (group.empty()) continue;
    const bool labelLed = Kind(group[0]) == CLG_TEXT;
    bool afterInput = false;  // past an edit box or a drop-down list of the group
    for (size_t i = 0; i < group.size(); ++i) {
      DWORD style = 0;
      if (i == 0) style = WS_GROUP | (labelLed ? 0 : WS_TABSTOP);
      else if (i == 1 && labelLed) style = WS_TABSTOP;
      // Every push button is a stop of its own: Select, Help, OK and Cancel share one
      // group, whose leader Select stays greyed until variables are chosen, so with
      // the leader the only stop Tab would never reach the others.
      if (Kind(group[i]) == CLG_BUTTON) style |= WS_TABSTOP;
      // Every edit box and drop-down list is a stop as well, and so is each box after
      // one in its group: the arrow keys that move between the members of a group
      // never leave an edit box or a list, so a radio button's group holding its
      // boxes would keep them out of Tab's reach.
      const bool input = Kind(group[i]) == CLG_EDIT || Kind(group[i]) == CLG_COMBO;
      if (input || (afterInput && Kind(group[i]) != CLG_TEXT)) style |= WS_TABSTOP;
      afterInput = afterInput || input;
      if (InDialog(n, group[i])) CreateBox(dialog, group[i], style);
    }
  }
  for (INT4 b = Desc(n, kDescFirst); b <= Desc(n, kDescLast); ++b)
    if (Kind(b) == CLG_TEXT && !Window(b)) CreateBox(dialog, b, 0);
}

// The radio group box (sub-kind 1) whose range holds a radio button: the one last
// used in the dialog when its range holds it, else the first of the dialog.
INT4 RadioGroup(INT4 n, INT4 box) {
  ClgDialogWindows& w = mClgDialogWindows();
  auto holds = [box](INT4 g) { return g >= 0 && box >= Word(g, kBoxExtra + 1) && box <= Word(g, kBoxExtra + 2); };
  if (holds(w.radioGroup[static_cast<size_t>(n)])) return w.radioGroup[static_cast<size_t>(n)];
  for (INT4 g = Desc(n, kDescFirst); g <= Desc(n, kDescLast); ++g)
    if (Kind(g) == CLG_RADIO && Word(g, kBoxSubKind) == 1 && holds(g)) return w.radioGroup[static_cast<size_t>(n)] = g;
  return -1;
}

bool IsEmptyEdit(HWND window) { return GetWindowTextLengthA(window) == 0; }

// Whether a controlling box is on, the way push buttons, drop-down lists and labels
// read it: a value that is not 0, or an edit box whose window holds text.
bool ButtonRuleOn(INT4 c) {
  if (Kind(c) == CLG_EDIT) return Window(c) && !IsEmptyEdit(Window(c));
  return mClgDialogRun().values[static_cast<size_t>(c)] != 0;
}

// The same for check boxes, radio buttons and edit boxes: an edit box without a
// window is read from its stored text.
bool ControlRuleOn(INT4 c) {
  if (Kind(c) != CLG_EDIT) return mClgDialogRun().values[static_cast<size_t>(c)] != 0;
  if (!Window(c)) return !mClgDialogRun().texts[static_cast<size_t>(c)].empty();
  return !IsEmptyEdit(Window(c));
}

void Enable(HWND window, bool on) {
  if (!window || (IsWindowEnabled(window) != FALSE) == on) return;
  EnableWindow(window, on);
  InvalidateRect(window, nullptr, TRUE);
}

void ShowLabel(INT4 box, bool on) {
  HWND window = Window(box);
  if (Word(box, 8) & 1) return Enable(window, on);
  ShowWindow(window, on ? SW_SHOW : SW_HIDE);
  if (on) BringWindowToTop(window);
}

}  // namespace

namespace clgwin {

void UpdateEnabling(HWND dialog, INT4 n) {
  for (INT4 b = Desc(n, kDescFirst); b <= Desc(n, kDescLast); ++b) {
    HWND window = Window(b);
    if (!window) continue;
    const INT4 c = Word(b, kBoxControl);
    if (c == -2) {
      Enable(window, false);
      continue;
    }
    const bool controlled = c >= 0 && c < BoxCount();
    switch (Kind(b)) {
      case CLG_CHECK:
      case CLG_RADIO:
      case CLG_EDIT:
        if (controlled) Enable(window, ControlRuleOn(c));
        break;
      case CLG_BUTTON: {
        const INT2 action = Word(b, kBoxSubKind);
        if (action == CLG_BTN_SELECT && !(SendMessageA(window, BM_GETSTATE, 0, 0) & BST_PUSHED))
          Enable(window, VariablesChosen(n));
        else if (controlled && (action == CLG_BTN_OK || action == CLG_BTN_CANCEL || action == CLG_BTN_DIALOG))
          Enable(window, ButtonRuleOn(c));
        break;
      }
      case CLG_COMBO:
        if (controlled) {
          Enable(window, ButtonRuleOn(c));
          Enable(GetDlgItem(dialog, b + kComboLabelId), ButtonRuleOn(c));
        }
        break;
      case CLG_TEXT:
        if (controlled) ShowLabel(b, ButtonRuleOn(c));
        break;
      default: break;
    }
  }
}

}  // namespace clgwin

namespace {

// The first group, but for the variable list's: that list stays inactive, and so
// cannot take the focus, until a variables box has had it, so the group after it
// stands first.
std::vector<INT4> FirstGroup(INT4 n) {
  for (const std::vector<INT4>& group : Groups(n)) {
    const bool list = !group.empty() && (Kind(group[0]) == CLG_LIST ||
                                         (Kind(group[0]) == CLG_TEXT && group.size() > 1 && Kind(group[1]) == CLG_LIST));
    if (!list) return group;
  }
  return {};
}

// Whether box b is enabled by its controlling box as the dialog is filled (the
// windows' enabling follows once they are filled).
bool OnWhenFilled(INT4 b, const Source& source) {
  const INT4 c = Word(b, kBoxControl);
  if (c == -2) return false;
  if (c < 0 || c >= BoxCount()) return true;
  return Kind(c) == CLG_EDIT ? !source.text(c).empty() : source.value(c) != 0;
}

// The box that takes the focus when the dialog opens: the first box of the first
// group (its second when the first is a label) when it is an edit box; else the
// first edit box in Tab's order that the dialog enables as it opens (a choice that
// comes first, a radio button or a drop-down list, has the boxes it enables after
// it), so that the user starts where the variables go and the variable list is
// filled for that box; the first group's first box when the dialog enables none.
INT4 FirstFocusBox(INT4 n, const Source& source) {
  const std::vector<INT4> group = FirstGroup(n);
  if (group.empty()) return -1;
  const INT4 lead = Kind(group[0]) == CLG_TEXT ? (group.size() > 1 ? group[1] : -1) : group[0];
  if (lead >= 0 && Kind(lead) == CLG_EDIT) return lead;
  bool past = false;  // past the variable list's group, at the first group
  for (const std::vector<INT4>& g : Groups(n)) {
    if (!past && g != group) continue;
    past = true;
    for (INT4 b : g)
      if (Kind(b) == CLG_EDIT && Window(b) && OnWhenFilled(b, source)) return b;
  }
  return lead;
}

void FillControls(HWND dialog, INT4 n) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  // An attribute sub-dialog shows the values saved with its table.
  if (Desc(n, kDescFlags) & 1) mClgTakeStatusValues(n);
  const Source source{run.showsCurrent[static_cast<size_t>(n)] != 0};
  const bool fault = run.errorBox != 0xFFFF && run.errorDialog == n;
  if (fault && w.focus[static_cast<size_t>(n)]) {
    SetFocus(static_cast<HWND>(w.focus[static_cast<size_t>(n)]));
    w.target = run.errorBox;
    w.listTarget = run.errorBox;
  } else if (const INT4 first = FirstFocusBox(n, source); first >= 0 && Window(first)) {
    SetFocus(Window(first));
    if (Kind(first) == CLG_EDIT) w.target = w.listTarget = first;
    w.focus[static_cast<size_t>(n)] = Window(first);
  }
  for (INT4 b = Desc(n, kDescFirst); b <= Desc(n, kDescLast); ++b) {
    HWND window = Window(b);
    if (Word(b, kBoxControl) == -2) {
      if (window) EnableWindow(window, FALSE);
      continue;
    }
    if (!window) continue;
    if (Word(b, kBoxY) < 0) ShowWindow(window, SW_HIDE);
    const UINT2 value = source.value(b);
    switch (Kind(b)) {
      case CLG_CHECK: SendMessageA(window, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0); break;
      case CLG_RADIO:
        if (value == 1) {
          const INT4 g = RadioGroup(n, b);
          if (g >= 0) CheckRadioButton(dialog, Word(g, kBoxExtra + 1), Word(g, kBoxExtra + 2), b);
          else SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
        }
        break;
      case CLG_EDIT: SetWindowTextA(window, source.text(b).substr(0, 100).c_str()); break;
      case CLG_COMBO: SendMessageA(window, CB_SETCURSEL, value, 0); break;
      case CLG_TEXT: {
        const INT4 c = Word(b, kBoxControl);
        if (c >= 0 && c < BoxCount()) ShowLabel(b, source.value(c) != 0);
        break;
      }
      default: break;
    }
  }
}

// The edit boxes of dialog n take the texts of their windows.
void CollectTexts(INT4 n) {
  ClgDialogRun& run = mClgDialogRun();
  for (INT4 b = Desc(n, kDescFirst); b <= Desc(n, kDescLast); ++b)
    if (Kind(b) == CLG_EDIT && Window(b)) {
      run.texts[static_cast<size_t>(b)] = WindowText(Window(b));
      mClgLocaliseNumber(run.texts[static_cast<size_t>(b)]);
    }
}

// The text of the edit box that opened with the focus (else of the first group's
// first edit box), selected whole.
void SelectAllOfFirstEdit(INT4 n) {
  const INT4 first = FirstFocusBox(n, Source{mClgDialogRun().showsCurrent[static_cast<size_t>(n)] != 0});
  if (first >= 0 && Kind(first) == CLG_EDIT && Window(first)) {
    SendMessageA(Window(first), EM_SETSEL, 0, -1);
    return;
  }
  const std::vector<INT4> group = FirstGroup(n);
  for (size_t i = 0; i < group.size() && i < 2; ++i)
    if (Kind(group[i]) == CLG_EDIT && Window(group[i])) {
      SendMessageA(Window(group[i]), EM_SETSEL, 0, -1);
      return;
    }
}

// Every dialog of the record back to its defaults, the main dialog refilled.
void ResetDefaults(HWND dialog) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  w.resetting = w.initialising = true;
  run.showsCurrent.assign(run.showsCurrent.size(), 0);
  mClgTakeDefaults(run);
  FillControls(dialog, 0);
  UpdateEnabling(dialog, 0);
  SelectAllOfFirstEdit(0);
  w.initialising = w.resetting = false;
}

void EndWith(HWND dialog, INT_PTR result) {
  mClgDialogWindows().ending = true;
  EndDialog(dialog, result);
}

// Cancel: a sub-dialog's boxes get back the values they had when it opened and it
// ends with 0 (its parent stays open); the main dialog ends with 1.
void CancelDialog(HWND dialog, INT4 n) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  if (n != 0) {
    const INT4 first = Desc(n, kDescFirst);
    const auto& values = w.savedValues[static_cast<size_t>(n)];
    const auto& texts = w.savedTexts[static_cast<size_t>(n)];
    for (size_t i = 0; i < values.size(); ++i) {
      run.values[static_cast<size_t>(first) + i] = values[i];
      run.texts[static_cast<size_t>(first) + i] = texts[i];
    }
  }
  EndWith(dialog, n == 0 ? 1 : 0);
}

void ButtonCommand(HWND dialog, INT4 n, INT4 box, HWND control) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  switch (Word(box, kBoxSubKind)) {
    case CLG_BTN_OK:
      if (!mClgCommitTableEditors(n)) break;  // a cell's typed text is refused: stay on it
      if (!mClgIsPickList(n) && !mClgIsColumnValueDialog(n)) CollectTexts(n);
      mClgEndTableSubDialog(n, true);
      EndWith(dialog, 0);
      break;
    case CLG_BTN_CANCEL:
      mClgEndTableSubDialog(n, false);
      CancelDialog(dialog, n);
      break;
    case CLG_BTN_HELP: {
      const INT4 context = mClgHelpContext(run.id, Desc(n, kDescHelp));
      mDialogHelp().showHelp(mClgHelpFile(context), context);
      break;
    }
    case CLG_BTN_SELECT: SelectVariables(dialog, n); break;
    case CLG_BTN_DIALOG:
      run.showsCurrent[static_cast<size_t>(n)] = 1;
      CollectTexts(n);  // the parent's texts are what its boxes show
      w.focus[static_cast<size_t>(n)] = GetNextDlgTabItem(dialog, control, FALSE);
      make_dialog(Word(box, kBoxExtra));
      break;
    case CLG_BTN_ROWDIALOG:
    case CLG_BTN_TABLEACTION:
    case CLG_BTN_SCALEDIALOG:
      run.showsCurrent[static_cast<size_t>(n)] = 1;
      CollectTexts(n);
      w.focus[static_cast<size_t>(n)] = GetNextDlgTabItem(dialog, control, FALSE);
      mClgTableButton(dialog, box);
      break;
    default: break;
  }
}

void DialogCommand(HWND dialog, WPARAM command, HWND control) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  const INT4 n = w.current;
  INT4 box = LOWORD(command);
  // The shared list's id is its box + 1000 (1000 itself for a list that is box 0).
  if (box >= kSharedList) box -= kSharedList;
  const int code = HIWORD(command);
  if (box < 0 || box >= BoxCount()) return;
  UINT2& value = run.values[static_cast<size_t>(box)];
  // Check boxes, radio buttons, drop-down lists and push buttons but Select let the
  // variable list go.
  const INT4 kind = Kind(box);
  if (kind == CLG_CHECK || kind == CLG_RADIO || kind == CLG_COMBO || kind == CLG_DROPLIST ||
      (kind == CLG_BUTTON && Word(box, kBoxSubKind) != CLG_BTN_SELECT))
    mClgReleaseVarList(dialog);
  switch (Kind(box)) {
    case CLG_CHECK: {
      w.focus[static_cast<size_t>(n)] = control;
      const bool checked = SendMessageA(control, BM_GETCHECK, 0, 0) != BST_CHECKED;
      SendMessageA(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
      value = checked ? 1 : 0;
      break;
    }
    case CLG_RADIO: {
      w.focus[static_cast<size_t>(n)] = control;
      const INT4 g = RadioGroup(n, box);
      if (g < 0) break;
      const INT4 from = Word(g, kBoxExtra + 1), to = Word(g, kBoxExtra + 2);
      CheckRadioButton(dialog, from, to, box);
      for (INT4 b = from; b <= to; ++b) run.values[static_cast<size_t>(b)] = b == box ? 1 : 0;
      break;
    }
    case CLG_EDIT:
      if (code == kEditFocusNotification) {
        w.focus[static_cast<size_t>(n)] = control;
        if (w.target != box) {
          mClgReleaseVarList(dialog);
          mClgFillVarList(dialog, box);
          w.target = box;
        }
      }
      break;
    case CLG_LIST:
      if (code == LBN_DBLCLK && mClgIsPickList(n)) {  // a double click picks the item
        mClgEndTableSubDialog(n, true);
        EndWith(dialog, 0);
        break;
      }
      if (code == LBN_DBLCLK) {
        SelectVariables(dialog, n);
        value = 1;
      }
      break;
    case CLG_COMBO:
      w.focus[static_cast<size_t>(n)] = control;
      if (code == kComboSelectionChange) value = static_cast<UINT2>(SendMessageA(control, CB_GETCURSEL, 0, 0));
      break;
    case CLG_BUTTON:
      if (code == BN_CLICKED) ButtonCommand(dialog, n, box, control);
      break;
    case CLG_DROPLIST:
      if (code == BN_CLICKED) mClgDropListMenu(dialog, box);
      break;
    default: break;
  }
  if (!w.ending) UpdateEnabling(dialog, n);
}

void InitDialog(HWND dialog, INT4 n) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  w.initialising = true;
  w.resetting = false;
  MeasureScale(dialog);
  if (n == 0) {
    HMENU menu = GetSystemMenu(dialog, FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kClgResetDefaultsCommand, "&Reset Defaults\tF3");
  }
  SetWindowTextA(dialog, PoolText(Desc(n, kDescTitle)));
  const int width = Sx(Desc(n, kDescWidth)) + 2 * GetSystemMetrics(SM_CXDLGFRAME) + 2 * GetSystemMetrics(SM_CXBORDER);
  const int height = Sy(Desc(n, kDescHeight)) + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
               width, height, SWP_NOZORDER);
  CreateControls(dialog, n);
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  FillControls(dialog, n);
  UpdateEnabling(dialog, n);
  mClgReloadAllTableEditors();
  mClgInitTableSubDialog(dialog, n);
  if (run.errorBox != 0xFFFF && run.errorDialog == n) {
    if (Kind(run.errorBox) == CLG_EDIT && Window(run.errorBox))
      SendMessageA(Window(run.errorBox), EM_SETSEL, run.errorStart, run.errorStart + run.errorLength);
    if (Kind(run.errorBox) == CLG_TABLE)
      if (const MHWND table = mClgTableWindowOf(run.errorBox)) {
        // The faulty cell becomes the active cell, in view.
        mClgScrollToCell(run.errorColumn, run.errorRow, table);
        mClgMoveActiveCell(run.errorColumn, run.errorRow, table);
      }
    run.errorBox = 0xFFFF;
  } else if (run.errorBox == 0xFFFF) {
    SelectAllOfFirstEdit(n);
  }
  w.initialising = false;
  if (w.listTarget != 0xFFFF && Kind(w.listTarget) == CLG_EDIT) mClgFillVarList(dialog, w.listTarget);
  w.listTarget = 0xFFFF;
  // A table of this dialog that took the focus while it was made fills the list now.
  if (const INT4 table = FocusedTable(); table >= 0 && InDialog(n, table))
    if (ClgTableWidget* t = mClgLockTableWidget(mClgTableWindowOf(table))) mClgTableVarList(mClgTableWindowOf(table), *t);
  // A fault in a sub-dialog: it opens above the main dialog by itself.
  if (n == 0 && run.errorBox != 0xFFFF && run.errorDialog != 0) PostMessageA(dialog, kOpenFaultyDialog, 0, 0);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ClgDialogWindows& w = mClgDialogWindows();
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog, static_cast<INT4>(lParam)); return FALSE;
    case WM_QUIT: EndDialog(dialog, 1); return TRUE;
    case kOpenFaultyDialog: make_dialog(mClgDialogRun().errorDialog); return TRUE;
    case WM_DRAWITEM: mClgDrawDropList(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return GreyLabelColours(dialog, message, wParam, lParam);
    case WM_COMMAND:
      if (w.initialising) return TRUE;
      if (LOWORD(wParam) == 0 && lParam == 0) return TRUE;
      if (LOWORD(wParam) >= kDropListFirstCommand && LOWORD(wParam) < kDropListFirstCommand + kMaxDropItems) {
        mClgDropListChoice(dialog, LOWORD(wParam) - kDropListFirstCommand);
        return TRUE;
      }
      DialogCommand(dialog, wParam, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kClgResetDefaultsCommand || wParam == kClgResetDefaultsCommand) {
        ResetDefaults(dialog);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

std::string ClassOf(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}
bool IsClass(HWND window, const char* name) { return lstrcmpiA(ClassOf(window).c_str(), name) == 0; }

// The mnemonic letter of a caption ("&" before it; "&&" is a plain "&"), 0 when none.
char Mnemonic(const char* caption) {
  for (const char* p = caption; *p; ++p)
    if (*p == '&') {
      if (p[1] == '&') ++p;
      else return p[1];
    }
  return 0;
}

}  // namespace

namespace clgwin {

// The target box's text is checked before the focus leaves it; a failure selects the
// faulty part and keeps the focus there. True when it failed.
bool TargetRefused() {
  ClgDialogWindows& w = mClgDialogWindows();
  INT4 start = 0, length = 0;
  if (mClgValidateBox(w.target, start, length) >= 0) return false;
  HWND edit = TargetEdit(w.target);
  SetFocus(edit);
  // A table's editor already shows the refused cell with its faulty part selected.
  if (Kind(w.target) != CLG_TABLE) SendMessageA(edit, EM_SETSEL, start, start + length);
  return true;
}

}  // namespace clgwin

namespace {


bool TargetHasFocus() {
  const ClgDialogWindows& w = mClgDialogWindows();
  return w.target != 0xFFFF && TargetEdit(w.target) && GetFocus() == TargetEdit(w.target);
}

// The focus inside an attribute table makes the table the list's target.
void TargetFocusedTable() {
  if (const INT4 table = FocusedTable(); table >= 0) mClgDialogWindows().target = table;
}

// A key of the dialog run; true when it is consumed.
bool FilterKey(const MSG& msg) {
  ClgDialogWindows& w = mClgDialogWindows();
  const ClgDialogRun& run = mClgDialogRun();
  const INT4 n = w.current;
  HWND dialog = GetAncestor(msg.hwnd, GA_ROOT);
  const WPARAM key = msg.wParam;
  const bool alt = (HIWORD(msg.lParam) & KF_ALTDOWN) != 0 || GetKeyState(VK_MENU) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  HWND ok = static_cast<HWND>(w.ok[static_cast<size_t>(n)]);
  if (key == VK_RETURN && ok && msg.hwnd == ok) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    return true;
  }
  if (key == VK_ESCAPE && msg.hwnd == dialog) {
    CancelDialog(dialog, n);
    return true;
  }
  if (key == VK_F2) {
    // From the target to the list when it holds items; from the list, Select (or back
    // to the target when nothing is chosen). The key goes on. A table's list or text
    // column takes no variables: the key ends there.
    if (const INT4 table = FocusedTable(); table >= 0) {
      const ClgTableWidget* t = mClgLockTableWidget(mClgTableWindowOf(table));
      const INT4 cls = t ? mClgWidgetColumnClass(*t, t->activeColumn) : SSFC_LIST;
      if (cls == SSFC_LIST || cls == SSFC_TEXT) return true;
      w.target = table;
    }
    const HWND list = ListWindow(n), focus = GetFocus();
    if (!list) return false;
    if (focus == list) {
      if (!VariablesChosen(n)) {
        if (TargetEdit(w.target)) SetFocus(TargetEdit(w.target));
        return false;
      }
      for (INT4 b = Desc(n, kDescFirst); b <= Desc(n, kDescLast); ++b)
        if (Kind(b) == CLG_BUTTON && Word(b, kBoxSubKind) == CLG_BTN_SELECT && Window(b)) {
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(b, BN_CLICKED), reinterpret_cast<LPARAM>(Window(b)));
          return false;
        }
      SelectVariables(dialog, n);
    } else if (TargetHasFocus() && SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) {
      SetFocus(list);
    }
    return false;
  }
  if (key == VK_F1) {
    mDialogHelp().showHelp(nullptr, mClgHelpContext(run.id, Desc(n, kDescHelp)));
    return true;
  }
  if (key == VK_F3 && n == 0) {
    ResetDefaults(dialog);
    return true;
  }
  const bool leaves = (key == VK_TAB && !alt) || (key == VK_RETURN && !ctrl) ||
                      (alt && (key == 'O' || mClgMnemonicLeavesBox(static_cast<INT4>(key)) == 1));
  if (!leaves) return false;
  TargetFocusedTable();
  if (TargetHasFocus()) {
    // No check when the focus is about to move to the Cancel button.
    const bool toCancel = key == VK_TAB && GetNextDlgTabItem(dialog, GetFocus(), shift) == w.cancel[static_cast<size_t>(n)];
    if (!toCancel && TargetRefused()) return true;
  }
  w.target = 0xFFFF;
  return false;
}

// A click of the dialog run; true when it is swallowed.
bool FilterClick(const MSG& msg) {
  const ClgDialogWindows& w = mClgDialogWindows();
  const INT4 n = w.current;
  HWND focus = GetFocus();
  if (IsClass(msg.hwnd, "ListBox") && focus && IsClass(focus, "Edit")) return false;  // choosing variables
  TargetFocusedTable();
  if (!TargetHasFocus()) return false;
  if (msg.hwnd == w.cancel[static_cast<size_t>(n)] || msg.hwnd == w.help[static_cast<size_t>(n)] ||
      msg.hwnd == Window(w.target) || IsChild(Window(w.target), msg.hwnd))
    return false;
  if (TargetRefused()) return true;
  // The check may have asked a question (a table's graph count changed): its box took
  // the button's release, so the pressed button would never be clicked. When the
  // mouse button is up by now the press is given to the button as a whole click.
  if (IsClass(msg.hwnd, "Button") && IsWindowEnabled(msg.hwnd) && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) {
    PostMessageA(msg.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
  const ClgDialogWindows& w = mClgDialogWindows();
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && msg && w.tables && !mClgMessageBoxUp()) {
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && FilterKey(*msg)) return 1;
    if (msg->message == WM_LBUTTONDOWN && FilterClick(*msg)) return 1;
  }
  return CallNextHookEx(static_cast<HHOOK>(w.filter), code, wParam, lParam);
}

}  // namespace

void mClgInstallMessageFilter() {
  ClgDialogWindows& w = mClgDialogWindows();
  w.filter = SetWindowsHookExA(WH_MSGFILTER, MessageFilter, nullptr, GetCurrentThreadId());
  if (!w.filter) mAssert("hFilterFunction", "ClgDlg_w", __LINE__, MFALSE, 0);
}

void mClgRemoveMessageFilter() {
  ClgDialogWindows& w = mClgDialogWindows();
  if (w.filter) UnhookWindowsHookEx(static_cast<HHOOK>(w.filter));
  w.filter = nullptr;
}

void* mClgDropListMenuOf(INT4 box) {
  HMENU menu = CreatePopupMenu();
  const INT4 m = Word(box, 8);
  const long texts = BoxAt(box) + Word(box, 9);
  for (INT4 i = 0; i < m; ++i) {
    const INT2 text = Record().word(texts + i);
    if (text == 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(kDropListFirstCommand + i), PoolText(text));
  }
  return menu;
}

void mClgDropListMenu(MHWND dialogWindow, INT4 box) {
  ClgDialogWindows& w = mClgDialogWindows();
  const HWND dialog = static_cast<HWND>(dialogWindow);
  HWND button = Window(box);
  BITMAP picture{};
  const HBITMAP up = LoadBitmapA(GetModuleHandleA(nullptr), "DrpLisUp");
  GetObjectA(up, sizeof picture, &picture);
  DeleteObject(up);
  RECT r{};
  GetWindowRect(button, &r);
  RECT arrow{r.right - picture.bmWidth, r.top, r.right, r.top + picture.bmHeight};
  if (!IsWindow(dialog)) mAssert("IsWindow( hWnd )", "ClgDlg_w", __LINE__, MFALSE, 0);
  if (IsRectEmpty(&arrow)) mAssert("! IsRectEmpty( &screen_rect )", "ClgDlg_w", __LINE__, MFALSE, 0);
  HMENU menu = static_cast<HMENU>(mClgDropListMenuOf(box));
  w.dropListBox = box;
  TrackPopupMenu(menu, TPM_LEFTALIGN, arrow.left, arrow.top, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void mClgDropListChoice(MHWND dialogWindow, INT4 i) {
  (void)dialogWindow;
  const INT4 box = mClgDialogWindows().dropListBox;
  // Only an item of the menu that was open opens its sub-dialog.
  if (box < 0 || box >= BoxCount() || Kind(box) != CLG_DROPLIST || i < 0 || i >= Word(box, 8)) return;
  if (Record().word(BoxAt(box) + Word(box, 9) + i) == 0) return;
  make_dialog(Record().word(BoxAt(box) + Word(box, 10) + i));
}

void mClgDrawDropList(const void* drawItem) {
  const DRAWITEMSTRUCT& d = *static_cast<const DRAWITEMSTRUCT*>(drawItem);
  const INT4 box = static_cast<INT4>(d.CtlID);
  const char* name = "DrpLisUp";
  bool sunken = false;
  if (d.itemAction == ODA_DRAWENTIRE) name = (d.itemState & ODS_FOCUS) ? "DrpLisFc" : "DrpLisUp";
  else if (d.itemAction == ODA_SELECT) name = (d.itemState & ODS_SELECTED) ? (sunken = true, "DrpLisFd") : "DrpLisFc";
  else if (d.itemAction == ODA_FOCUS) name = "DrpLisFc";
  const HBITMAP picture = LoadBitmapA(GetModuleHandleA(nullptr), name);
  BITMAP size{};
  GetObjectA(picture, sizeof size, &size);
  const RECT& r = d.rcItem;
  const RECT arrow{r.right - size.bmWidth, r.top, r.right, r.top + size.bmHeight};
  // The caption, ending 5 pixels left of the picture, its first letter underlined.
  if (box >= 0 && box < BoxCount()) {
    const char* caption = PoolText(Word(box, kBoxExtra));
    SetBkMode(d.hDC, TRANSPARENT);
    SIZE extent{};
    GetTextExtentPoint32A(d.hDC, caption, static_cast<int>(std::strlen(caption)), &extent);
    const int x = arrow.left - 5 - extent.cx, y = r.top + (r.bottom - r.top - extent.cy) / 2;
    TextOutA(d.hDC, x, y, caption, static_cast<int>(std::strlen(caption)));
    TextOutA(d.hDC, x, y, "_", 1);
  }
  // The picture on the button face, its white pixels letting the face show.
  FillRect(d.hDC, &arrow, GetSysColorBrush(COLOR_BTNFACE));
  HDC memory = CreateCompatibleDC(d.hDC);
  const HGDIOBJ old = SelectObject(memory, picture);
  SetTextColor(d.hDC, RGB(0, 0, 0));
  SetBkColor(d.hDC, RGB(255, 255, 255));
  BitBlt(d.hDC, arrow.left, arrow.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCAND);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(picture);
  FrameRect(d.hDC, &arrow, GetSysColorBrush(COLOR_WINDOWFRAME));
  // A one-pixel edge inside: raised (light top and left) or sunken.
  const HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  const HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  const HGDIOBJ oldPen = SelectObject(d.hDC, sunken ? dark : light);
  MoveToEx(d.hDC, arrow.left + 1, arrow.bottom - 2, nullptr);
  LineTo(d.hDC, arrow.left + 1, arrow.top + 1);
  LineTo(d.hDC, arrow.right - 1, arrow.top + 1);
  SelectObject(d.hDC, sunken ? light : dark);
  MoveToEx(d.hDC, arrow.right - 2, arrow.top + 2, nullptr);
  LineTo(d.hDC, arrow.right - 2, arrow.bottom - 2);
  LineTo(d.hDC, arrow.left + 1, arrow.bottom - 2);
  SelectObject(d.hDC, oldPen);
  DeleteObject(light);
  DeleteObject(dark);
  if (d.itemAction != ODA_DRAWENTIRE && d.itemAction != ODA_SELECT && d.itemAction != ODA_FOCUS)
    mAssert("FALSE", "ClgDlg_w", __LINE__, MFALSE, 0);
}

INT4 mClgValidateBox(INT4 box, INT4& start, INT4& length) {
  const ClgDialogRun& run = mClgDialogRun();
  if (box >= 0 && box < BoxCount() && Kind(box) == CLG_TABLE) {
    // The table checks its editor's text against the active cell and stores it.
    const HWND editor = TargetEdit(box);
    if (!editor || !SendMessageA(editor, EM_GETMODIFY, 0, 0)) return 1;
    return mClgCommitEditor(editor) ? 1 : -1;
  }
  if (box < 0 || box >= BoxCount() || Kind(box) != CLG_EDIT || !Window(box)) return 1;
  // The check reads the box's filter from the generator's record.
  mClgBindGenerator(run.record, mClgBuildValueBlock(run));
  return mClgValidateEditText(box, WindowText(Window(box)), start, length) == 0 ? 1 : -1;
}

INT4 mClgLabelledEdit(const char* text) {
  const INT4 n = mClgDialogWindows().current;
  for (const std::vector<INT4>& group : Groups(n))
    if (group.size() == 2 && Kind(group[0]) == CLG_TEXT && Kind(group[1]) == CLG_EDIT &&
        std::strcmp(PoolText(Word(group[0], 10)), text) == 0)
      return group[1];
  return -1;
}

INT4 mClgMnemonicLeavesBox(INT4 key) {
  const INT4 n = mClgDialogWindows().current;
  const char wanted = static_cast<char>(std::toupper(key & 0xFF));
  for (INT4 b = Desc(n, kDescFirst); b <= Desc(n, kDescLast); ++b) {
    const char* caption = nullptr;
    switch (Kind(b)) {
      case CLG_CHECK:
        if (Word(b, kBoxSubKind) != CLG_CHECK_ANY) caption = PoolText(Word(b, kBoxExtra));
        break;
      case CLG_RADIO: caption = PoolText(Word(b, 8)); break;
      case CLG_EDIT: caption = PoolText(Word(b, kEditName)); break;
      case CLG_BUTTON:
      case CLG_COMBO:
      case CLG_TABLE: caption = PoolText(Word(b, 8)); break;
      case CLG_TEXT: caption = PoolText(Word(b, 10)); break;
      default: break;
    }
    if (!caption || std::toupper(static_cast<unsigned char>(Mnemonic(caption))) != wanted || wanted == 0) continue;
    if (Kind(b) != CLG_TEXT) return 1;
    const INT4 edit = mClgLabelledEdit(caption);
    return edit >= 0 && Window(edit) && GetFocus() == Window(edit) ? 0 : 1;
  }
  return 0;
}

INT4 make_dialog(INT4 n) {
  ClgDialogWindows& w = mClgDialogWindows();
  ClgDialogRun& run = mClgDialogRun();
  if (n < 0 || n >= kMaxDialogs || n >= DialogCount() || !w.tables) {
    char trace[96];
    std::snprintf(trace, sizeof trace, "make_dialog(box) where box (%lu) is > MAX_BOXES (%lu)\n",
                  static_cast<unsigned long>(n), static_cast<unsigned long>(kMaxDialogs));
    OutputDebugStringA(trace);
    return 1;
  }
  if (n != 0 && !mClgPushDialog()) return 1;  // four sub-dialogs are open already
  w.current = n;
  w.radioGroup[static_cast<size_t>(n)] = -1;
  const INT4 first = Desc(n, kDescFirst), last = Desc(n, kDescLast);
  if (n != 0) {
    w.savedValues[static_cast<size_t>(n)].assign(run.values.begin() + first, run.values.begin() + last + 1);
    w.savedTexts[static_cast<size_t>(n)].assign(run.texts.begin() + first, run.texts.begin() + last + 1);
  }
  HWND owner = static_cast<HWND>(mClgFrameWindow());
  if (n != 0) {
    if (!GetFocus() && w.ok[0]) SetFocus(static_cast<HWND>(w.ok[0]));
    owner = GetFocus() ? GetAncestor(GetFocus(), GA_ROOT) : nullptr;
  }
  const INT_PTR result =
      DialogBoxParamA(GetModuleHandleA(nullptr), "MasterDialog", owner, DialogProc, static_cast<LPARAM>(n));
  w.ending = false;
  if (result == 0 || result == 1) run.showsCurrent[static_cast<size_t>(n)] = result == 0 ? 1 : 0;
  if (n != 0) w.current = mClgPopDialog();
  w.savedValues[static_cast<size_t>(n)].clear();
  w.savedTexts[static_cast<size_t>(n)].clear();
  for (INT4 b = first; b <= last; ++b) w.box[static_cast<size_t>(b)] = nullptr;
  return result == 0 ? 0 : 1;
}

MHWND mClgDialogOwner() {
  const ClgDialogWindows& w = mClgDialogWindows();
  if (w.tables && w.ok[static_cast<size_t>(w.current)] && IsWindow(static_cast<HWND>(w.ok[static_cast<size_t>(w.current)])))
    return GetParent(static_cast<HWND>(w.ok[static_cast<size_t>(w.current)]));
  return mClgFrameWindow();
}
