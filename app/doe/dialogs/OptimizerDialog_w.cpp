// The Multiple Response Optimizer dialog (see OptimizerDialogs.h).
//
// Both lists show "C%-5lu" and the column's name in a fixed-pitch font; a list
// entry's column is the number after its first character. The checks of OK are
// OptimizerRecords.h's, shared with the optimizer's script line.
#include "doe/dialogs/OptimizerDialogs.h"

#include <windows.h>

#include <algorithm>

#include "doe/dialogs/OptimizerRecords.h"
#include "qvxbase.h"
#include "resources/OptimizerDialogIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

HWND Item(const DOEDialog& d, int id) { return GetDlgItem(static_cast<HWND>(d.hDlg), id); }

std::vector<DOEVarListItem> Candidates() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  // Without a current worksheet the list is simply empty, so the callers need no test of their
  // own.
  return worksheet ? mMROptCandidatesByColumn(worksheet->designHolder) : std::vector<DOEVarListItem>{};
}

// LB_INSERTSTRING puts the text at exactly the given index and does not sort, which lets MoveOne
// choose the place itself.
void Insert(DOEListBox& list, INT4 at, const std::string& text) {
  SendMessageA(static_cast<HWND>(list.hWnd), LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
}
void Delete(DOEListBox& list, INT4 at) { SendMessageA(static_cast<HWND>(list.hWnd), LB_DELETESTRING, static_cast<WPARAM>(at), 0); }

}  // namespace

std::vector<std::string> MROptDialog::SelectedEntries() const {
  std::vector<std::string> entries;
  // The pointer is tested in the loop condition because the list does not exist before Initialize
  // has run or when it failed; the result is then empty.
  for (INT4 i = 0; selected && i < selected->GetCount(); ++i) entries.push_back(selected->GetText(i));
  return entries;
}

INT4 MROptDialog::Initialize() {
  try {
    selected = std::make_unique<DOEListBox>(hDlg, IDC_MROPT_SELECTED);
    available = std::make_unique<DOEListBox>(hDlg, IDC_MROPT_AVAILABLE);
  } catch (const std::bad_alloc&) {
    // Both lists are dropped even if only one could not be made, so that the members that test for
    // them do nothing afterwards.
    selected.reset();
    available.reset();
  }
  if (!selected || !available) {
    // The dialog cannot go on without its lists: it ends as cancelled.
    mDOEShowMessageText(hDlg, mProgramString(IDS_DOE_OUT_OF_MEMORY));
    EndDialog(static_cast<HWND>(hDlg), 0);
    return 1;
  }
  const std::vector<DOEVarListItem> candidates = Candidates();
  // Candidates come in ascending column order, and Available is filled in that order. MoveOne
  // relies on it when it looks for the place of a returning entry.
  for (const DOEVarListItem& c : candidates)
    if (mMROptSettingsFindResponse(settings, static_cast<UINT4>(c.column)) < 0) available->AddString(c.text);
  for (const std::string& entry : mMROptSelectedEntries(settings, candidates)) selected->AddString(entry);
  if (available->GetCount() > 0) available->SetCurSel(0);
  if (selected->GetCount() > 0) selected->SetCurSel(0);
  UpdateSetup();
  return 1;
}

// Lists every candidate without regard to Selected, so a caller must also empty Selected or a
// response would stand in both lists.
void MROptDialog::FillAvailable() {
  available->Reset();
  for (const DOEVarListItem& c : Candidates()) available->AddString(c.text);
  if (available->GetCount() > 0) available->SetCurSel(0);
}

void MROptDialog::UpdateSetup() { EnableWindow(Item(*this, IDC_MROPT_SETUP), selected && selected->GetCount() > 0); }

void MROptDialog::UpdateButtons() {
  const bool anyAvailable = available->GetCount() > 0, anySelected = selected->GetCount() > 0;
  EnableWindow(Item(*this, IDC_MROPT_ADD), anyAvailable);
  EnableWindow(Item(*this, IDC_MROPT_ADD_ALL), anyAvailable);
  // Disabling the button that was just pressed would leave the keyboard focus on a disabled
  // window, so the focus goes to the list that still has entries.
  if (!anyAvailable) SetFocus(static_cast<HWND>(selected->hWnd));
  EnableWindow(Item(*this, IDC_MROPT_REMOVE), anySelected);
  EnableWindow(Item(*this, IDC_MROPT_REMOVE_ALL), anySelected);
  if (!anySelected) SetFocus(static_cast<HWND>(available->hWnd));
  UpdateSetup();
}

// ">" (toSelected) and "<": the source list's current entry, when it has one.
void MROptDialog::MoveOne(bool toSelected) {
  DOEListBox& from = toSelected ? *available : *selected;
  DOEListBox& to = toSelected ? *selected : *available;
  const INT4 at = from.GetCurSel();
  // The current selection is negative when the list has none, and there is nothing to move.
  if (at < 0) return;
  const std::string entry = from.GetText(at);
  // An entry going to Selected is appended, so that list keeps the order in which the user chose.
  INT4 placed = to.GetCount();
  if (!toSelected) {
    // Back into Available at its place in column order.
    const UINT4 column = mMROptEntryColumn(entry);
    // Looks for the first entry with a larger column: with columns 3, 7 and 9 in the list, column
    // 5 is placed at index 1. If none is larger, the entry stays at the end.
    for (INT4 i = 0; i < to.GetCount(); ++i)
      if (mMROptEntryColumn(to.GetText(i)) > column) {
        placed = i;
        break;
      }
  }
  Insert(to, placed, entry);
  to.SetCurSel(placed);
  Delete(from, at);
  // The entry after the moved one slides into its index and becomes current, so repeated clicks
  // walk down the list. After the last of three entries is moved, at is 2 and the count 2, so
  // index 1 is taken.
  if (from.GetCount() > 0) from.SetCurSel(std::min(at, from.GetCount() - 1));
  UpdateButtons();
}

// ">>" (toSelected) and "<<".
void MROptDialog::MoveAll(bool toSelected) {
  if (toSelected) {
    // Entries already in Selected keep their place; the others follow in column order.
    for (INT4 i = 0; i < available->GetCount(); ++i) selected->AddString(available->GetText(i));
    available->Reset();
    if (selected->GetCount() > 0) selected->SetCurSel(0);
  } else {
    selected->Reset();
    // The list is built anew from the worksheet instead of from the removed entries, which
    // restores column order without a search.
    FillAvailable();
  }
  UpdateButtons();
}

void MROptDialog::Command(UINT4 id, UINT4 notification) {
  // Notifications can arrive while the lists are being made or the dialog is closing, and the
  // handlers below dereference both lists.
  if (bClosing || !selected || !available) return;
  const bool clicked = notification == BN_CLICKED;
  if ((id == IDC_MROPT_ADD && clicked) || (id == IDC_MROPT_AVAILABLE && notification == LBN_DBLCLK)) {
    MoveOne(true);
  } else if (id == IDC_MROPT_ADD_ALL && clicked) {
    MoveAll(true);
  } else if ((id == IDC_MROPT_REMOVE && clicked) || (id == IDC_MROPT_SELECTED && notification == LBN_DBLCLK)) {
    MoveOne(false);
  } else if (id == IDC_MROPT_REMOVE_ALL && clicked) {
    MoveAll(false);
  } else if (id == IDC_MROPT_SELECTED && notification == LBN_SELCHANGE) {
    UpdateSetup();
  } else if (id == IDC_MROPT_SETUP && clicked) {
    mMROptDialogSetup(*this);
  } else if (id == IDC_MROPT_OPTIONS && clicked) {
    mMROptDialogOptions(*this);
  } else if (id == IDC_MROPT_GRAPHS && clicked) {
    mMROptDialogGraphs(*this);
  } else {
    // Leaves bHandled as it was, since nothing was done for this control.
    return;
  }
  bHandled = 1;
}

INT4 MROptDialog::Accept() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet || !selected) return 0;
  // Works directly on the settings the dialog was given, so a refusal can still leave records
  // removed or relabelled.
  const MROptFault fault = mMROptAcceptResponses(settings, mMROptCandidates(worksheet->designHolder), SelectedEntries());
  if (fault.ok) return 1;
  mDOEShowMessageText(hDlg, mProgramString(fault.message));
  return 0;
}

void MROptDialog::ResetToDefaults() {
  if (!selected || !available) return;
  FillAvailable();
  selected->Reset();
  UpdateSetup();
  // The texts are emptied but their number stays, so the starting point keeps one text per factor.
  std::fill(settings.startValues.begin(), settings.startValues.end(), std::string());
  settings.bStartValues = 0;
  settings.responses.clear();
}
