// Manage Links in its two forms, with the Add New Links and Change Links dialogs of
// the list form.
#include <windows.h>

#include <memory>
#include <string>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/LinkCreation.h"
#include "links/LinkDialogState.h"
#include "links/LinkOwners.h"
#include "links/dialogs/LinkDialogFields.h"
#include "links/dialogs/LinkDialogs.h"
#include "resources/LinkDialogIds.h"
#include "worksheet/CurrentWorksheet.h"

namespace {

// Runs the modal dialogs that list, add, change, remove, activate and deactivate DDE links.
// mDdeManageLinks opens either the list form, which runs the editing dialog on top of itself, or a
// single window that works on the names in its own fields. The dialogs pass data through the
// shared LinkDialogState: the selected link's names, the add-or-change flag, the placement object
// and the dialog noted for the focus. In the list form mTakeSelectedListLink must succeed before a
// link is closed or changed, because those steps work on the names it stores.
constexpr UINT4 kLinksHelp = 55381;
constexpr INT4 kAddLength = 511, kChangeLength = 255;
constexpr INT4 kNameFields[] = {IDC_LINK_APPLICATION, IDC_LINK_TOPIC, IDC_LINK_ITEM, IDC_LINK_COMMANDS};

// The state holds the placement as an untyped pointer that it does not own; the method that runs
// the dialog does. Null means that no position is to be saved.
DialogPlacement* Placement() { return static_cast<DialogPlacement*>(mLinkDialogState().placement); }

void SavePlacement() {
  if (DialogPlacement* placement = Placement()) placement->Save();
}

std::string SelectedLine(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return std::string();
  const LRESULT length = SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETTEXTLEN, selected, 0);
  // One character more than the reported length, because LB_GETTEXT also writes a terminating
  // zero; the resize below drops it again.
  std::string line(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(line.data()));
  line.resize(strlen(line.c_str()));
  return line;
}

// Ends the dialog where it is now kept for the next time.
INT_PTR Close(HWND dialog) {
  SavePlacement();
  EndDialog(dialog, 1);
  return TRUE;
}

// WM_TIMER serves as a private "refill" message here, with the line to select in wParam. Because
// it is posted, the list is refilled only after the current message has been handled.
void Refresh(HWND dialog, WPARAM line) { PostMessageA(dialog, WM_TIMER, line, 0); }

// The list emptied and filled with the current worksheet's links.
LRESULT FillList(HWND dialog) {
  SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_RESETCONTENT, 0, 0);
  // Without a loaded link manager the list just stays empty. The dialog's handle travels as the
  // enumeration's value, and mDdeAddLinkListLine adds the lines to that dialog.
  if (mDdeIsLoaded()) DMGR_EnumLinks(mDdeGetManager(), mDdeAddLinkListLine, reinterpret_cast<MCALLERWORD>(dialog));
  return SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETCOUNT, 0, 0);
}

// Runs the editing dialog of the template with a placement of its own.
void RunEditDialog(HWND owner, const char* templateName, bool add) {
  LinkDialogState& s = mLinkDialogState();
  // The editing dialog replaces the shared placement pointer with its own when it starts. The list
  // dialog's pointer is put back afterwards; otherwise closing the list would call Save on an
  // object already destroyed.
  void* const outer = s.placement;
  // Set before the dialog runs, since its WM_INITDIALOG and its buttons read the flag to tell
  // adding from changing.
  s.bAddNewLink = add;
  const auto placement = std::make_unique<DialogPlacement>();
  DialogBoxParamA(GetModuleHandleA(nullptr), templateName, owner, mLinkEditDlgProc,
                  reinterpret_cast<LPARAM>(placement.get()));
  s.placement = outer;
}

// The names and record of the selected link, kept so that a Change whose new link
// cannot be made opens the old one again.
struct SavedLink {
  bool kept = false;
  LINKITEM link{};
  std::string owner;
};

SavedLink KeepSelected() {
  const LinkDialogState& s = mLinkDialogState();
  SavedLink saved;
  const std::string a = mNormaliseLinkName(s.selectedApplication), t = mNormaliseLinkName(s.selectedTopic),
                    i = mNormaliseLinkName(s.selectedItem);
  MHANDLE hLink = DMGR_LookupLink(mDdeGetManager(), a.c_str(), t.c_str(), i.c_str());
  const XDATA* record = hLink ? DMGR_LockLink(hLink) : nullptr;
  // With no such link, kept stays false and Reopen does nothing.
  if (!record) return saved;
  // The locked record is read as a whole LINKITEM, so this relies on the XDATA lying at the start
  // of one. The copy must be made before the unlock.
  saved.link = *reinterpret_cast<const LINKITEM*>(record);
  DMGR_UnlockLink(hLink);
  const LINKOWNER* owner = mFindLinkOwner(a.c_str(), t.c_str(), i.c_str());
  // A link without a recorded owner is taken to belong to the current worksheet.
  saved.owner = owner ? owner->ownerTitle : mGetCurrentWorksheetTitle();
  saved.kept = true;
  return saved;
}

void Reopen(const SavedLink& saved) {
  if (!saved.kept) return;
  const XDATA& x = saved.link.xData;
  // The links list skips links without an owner, so the old title is bound again along with the
  // link.
  mBindLinkToWorksheet(x.Application, x.Topic, x.Item, saved.owner.c_str());
  // The old range, commands, priority and action are passed on unchanged, but the status is
  // reduced to two values: an active link comes back active, and one in any other status comes
  // back inactive.
  DMGR_OpenExternalDataLink(mDdeGetManager(), x.Application, x.Topic, x.Item, x.AnchorRow, x.AnchorColumn, x.EndRow,
                            x.EndColumn, x.Commands, x.UpdateMethod, mDdeLinkDataCallback, x.Priority,
                            x.Status == LINK_ACTIVE ? LINK_ACTIVE : LINK_INACTIVE, x.Action);
}

// Change: every field checked before the old link closes; when the new link cannot
// be made, the old one is opened again.
bool ChangeLink(HWND dialog) {
  LinkRequest request;
  // Noted before the fields are read, so that a failure has a place for the focus even if no
  // single field is at fault.
  mLinkDialogState().focusTarget = dialog;
  if (!mReadLinkFields(dialog, request)) return false;
  // The copy has to come before the close, which removes the link and clears the selected names.
  const SavedLink old = KeepSelected();
  mCloseSelectedLink(dialog);
  // From here the selected names are those typed in the fields, no longer those of the old link;
  // only the saved copy still knows the old ones.
  mTakeFieldNamesAsSelected(dialog);
  if (mCreateLinkFromDialog(dialog)) return true;
  Reopen(old);
  return false;
}

// Fills the fields from the weakest source to the strongest: the defaults first, then a link on
// the clipboard, and for a change the selected link's record last, so that it replaces what the
// clipboard put there.
void InitEditDialog(HWND dialog, bool add) {
  mSetAnchorFromSelection(dialog);
  mFillActionList(dialog);
  mSelectDialogAction(dialog, 0);
  mEnableFieldsForAction(dialog);
  mPutClipboardLinkInFields(dialog);
  for (const INT4 id : kNameFields) mLimitFieldText(dialog, id, add ? kAddLength : kChangeLength);
  if (!add) mShowSelectedLinkInFields(dialog);
  SetFocus(GetDlgItem(dialog, IDC_LINK_APPLICATION));
}

// The single-window form's actions on the names in the fields.
INT4 FieldsAction(HWND dialog, INT4 (*operation)(MHANDLE, const char*, const char*, const char*), bool usable) {
  mClearRunTimeErrors();
  mLinkDialogState().focusTarget = dialog;
  INT4 result = 0;
  if (mDdeEnsureLoaded()) {
    std::string a, t, i;
    mReadFieldNames(dialog, a, t, i);
    const bool exists = usable ? mCheckLinkUsable(mDdeGetManager(), a.c_str(), t.c_str(), i.c_str()) != 0
                               : DMGR_LookupLink(mDdeGetManager(), a.c_str(), t.c_str(), i.c_str()) != nullptr;
    if (exists) {
      result = operation(mDdeGetManager(), a.c_str(), t.c_str(), i.c_str()) ? 1 : 0;
      if (!result) {
        // The manager's error is translated to a run-time error; 0 means there is none to report,
        // so nothing is pushed.
        INT4 code = mDdeErrorToRunTimeError();
        if (code) mPushRunTimeError(&code);
      }
    }
  }
  mShowRunTimeErrors();
  return result;
}

}  // namespace

INT4 mTakeSelectedListLink(MHWND dialogWindow) {
  LinkDialogState& s = mLinkDialogState();
  // Cleared first, so an empty selection or a link that has gone leaves the flag false, although
  // the names may still be those of an earlier choice.
  s.bLinkSelected = false;
  MHANDLE hLink = mLinkOfListLine(SelectedLine(static_cast<HWND>(dialogWindow)));
  const XDATA* record = hLink ? DMGR_LockLink(hLink) : nullptr;
  if (!record) return 0;
  // The names are copied while the record is locked; the later steps find the link by name and
  // need no handle.
  s.selectedApplication = record->Application;
  s.selectedTopic = record->Topic;
  s.selectedItem = record->Item;
  DMGR_UnlockLink(hLink);
  s.bLinkSelected = true;
  return 1;
}

INT4 mCloseSelectedLink(MHWND dialog) {
  LinkDialogState& s = mLinkDialogState();
  s.focusTarget = dialog;
  mClearRunTimeErrors();
  s.selectedApplication = mNormaliseLinkName(s.selectedApplication);
  s.selectedTopic = mNormaliseLinkName(s.selectedTopic);
  s.selectedItem = mNormaliseLinkName(s.selectedItem);
  // These pointers are taken after the names are normalised, because the assignments above may
  // move the strings' storage.
  const char *a = s.selectedApplication.c_str(), *t = s.selectedTopic.c_str(), *i = s.selectedItem.c_str();
  INT4 result = 0;
  // A link that no longer exists gives 0 without an error from here.
  if (mDdeIsLoaded() && DMGR_LookupLink(mDdeGetManager(), a, t, i)) {
    if (DMGR_CloseExternalDataLink(mDdeGetManager(), a, t, i)) {
      // The names are forgotten only after a successful close; after a refusal they still name the
      // open link.
      s.selectedApplication.clear(), s.selectedTopic.clear(), s.selectedItem.clear();
      result = 1;
    } else {
      INT4 code = mDdeErrorToRunTimeError();
      if (code) mPushRunTimeError(&code);
    }
  }
  mShowRunTimeErrors();
  return result;
}

// Looks the link up again by its stored names instead of keeping a handle, so a link closed in the
// meantime simply yields a null handle.
INT4 mShowSelectedLinkInFields(MHWND dialog) {
  const LinkDialogState& s = mLinkDialogState();
  MHANDLE hLink = mDdeIsLoaded() ? DMGR_LookupLink(mDdeGetManager(), s.selectedApplication.c_str(),
                                                   s.selectedTopic.c_str(), s.selectedItem.c_str())
                                 : nullptr;
  return mShowLinkInFields(dialog, hLink);
}

// Returns 1 when a link of the typed names is already open. ChangeLink calls this only for its
// effect on the selected names.
INT4 mTakeFieldNamesAsSelected(MHWND dialog) {
  LinkDialogState& s = mLinkDialogState();
  mReadFieldNames(dialog, s.selectedApplication, s.selectedTopic, s.selectedItem);
  return DMGR_LookupLink(mDdeGetManager(), s.selectedApplication.c_str(), s.selectedTopic.c_str(),
                         s.selectedItem.c_str())
             ? 1
             : 0;
}

// Goes straight from the list line to the fields and leaves the selected names and the flag in the
// state alone.
INT4 mShowSelectedLineInFields(MHWND dialog) {
  return mShowLinkInFields(dialog, mLinkOfListLine(SelectedLine(static_cast<HWND>(dialog))));
}

INT4 mRemoveLinkFromFields(MHWND dialog) {
  // Passing false lets a link be removed on the strength of the lookup alone; deactivating and
  // activating pass true.
  return FieldsAction(static_cast<HWND>(dialog), DMGR_CloseExternalDataLink, false);
}
INT4 mDeactivateLinkFromFields(MHWND dialog) {
  return FieldsAction(static_cast<HWND>(dialog), DMGR_FreezeLink, true);
}
INT4 mActivateLinkFromFields(MHWND dialog) {
  // Lives until the method returns, so it spans the check, the activation and the error box.
  const DdeLinkOperation operation;
  return FieldsAction(static_cast<HWND>(dialog), DMGR_ActivateLink, true);
}

INT_PTR CALLBACK mLinkEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LinkDialogState& s = mLinkDialogState();
  switch (message) {
    case WM_INITDIALOG:
      s.placement = reinterpret_cast<void*>(lParam);
      if (DialogPlacement* placement = Placement()) placement->Restore(dialog);
      mFillLinkOptionLists(dialog);
      InitEditDialog(dialog, s.bAddNewLink);
      return FALSE;  // the focus is set
    case WM_HELP: mDdeHost().showHelp(dialog, kLinksHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_LINK_HELP: mDdeHost().showHelp(dialog, kLinksHelp); return TRUE;
        case IDC_LINK_ADD:
        case IDC_LINK_CHANGE: {
          // A button counts only in its own mode: Add while the flag is set, Change while it is
          // clear. A mismatch is treated like a failure and leaves the dialog open.
          const bool done = LOWORD(wParam) == IDC_LINK_ADD ? s.bAddNewLink && mCreateLinkFromDialog(dialog)
                                                           : !s.bAddNewLink && ChangeLink(dialog);
          if (!done) {
            mFocusNotedField(dialog);
            return TRUE;
          }
          return Close(dialog);
        }
        case IDC_LINK_ACTION: mEnableFieldsForAction(dialog); return TRUE;
        case IDCANCEL:
        // Cancel and Close also save the position, as a successful Add or Change does.
        case IDC_LINK_CLOSE: return Close(dialog);
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK mLinkSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LinkDialogState& s = mLinkDialogState();
  switch (message) {
    case WM_INITDIALOG:
      s.placement = reinterpret_cast<void*>(lParam);
      if (DialogPlacement* placement = Placement()) placement->Restore(dialog);
      s.bLinkSelected = false;
      SetDlgItemTextA(dialog, IDC_LINK_WORKSHEET_TITLE, mGetCurrentWorksheetTitle());
      // The list lines are lined up with padding blanks, which form columns only in a font of
      // fixed width.
      SendDlgItemMessageA(dialog, IDC_LINK_LIST, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)),
                          FALSE);
      // Both buttons stay off until the posted refill has found at least one line.
      EnableWindow(GetDlgItem(dialog, IDC_LINK_CHANGE), FALSE);
      EnableWindow(GetDlgItem(dialog, IDC_LINK_REMOVE), FALSE);
      Refresh(dialog, 0);
      return TRUE;
    case WM_TIMER: {
      const LRESULT lines = FillList(dialog);
      if (lines > 0) {
        if (wParam != 0) SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_SETCURSEL, wParam, 0);
        if (SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETCURSEL, 0, 0) == LB_ERR)
          SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_SETCURSEL, 0, 0);
      }
      EnableWindow(GetDlgItem(dialog, IDC_LINK_CHANGE), lines > 0);
      EnableWindow(GetDlgItem(dialog, IDC_LINK_REMOVE), lines > 0);
      return TRUE;
    }
    case WM_HELP: mDdeHost().showHelp(dialog, kLinksHelp); return TRUE;
    case WM_COMMAND: {
      // Read before any action, as the refill empties the list. With nothing selected LB_ERR (-1)
      // becomes 0, the first line.
      const WPARAM selected =
          static_cast<WPARAM>(std::max<LRESULT>(SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETCURSEL, 0, 0), 0));
      switch (LOWORD(wParam)) {
        case IDC_LINK_ADD:
          RunEditDialog(dialog, "LINKSADD", true);
          Refresh(dialog, 0);
          return TRUE;
        case IDC_LINK_LIST:
          // A double click acts as the Change button; the list's other notifications are left
          // unhandled.
          if (HIWORD(wParam) != LBN_DBLCLK) return FALSE;
          [[fallthrough]];
        case IDC_LINK_CHANGE:
          // When the line names no open link any more, no dialog opens, but the list is still
          // refilled and so drops the stale line.
          if (mTakeSelectedListLink(dialog)) {
            RunEditDialog(dialog, "LINKSCHANGE", false);
            s.bLinkSelected = false;
          }
          Refresh(dialog, selected);
          return TRUE;
        case IDC_LINK_REMOVE:
          if (mTakeSelectedListLink(dialog)) mCloseSelectedLink(dialog);
          s.bLinkSelected = false;
          Refresh(dialog, 0);
          return TRUE;
        case IDC_LINK_HELP: mDdeHost().showHelp(dialog, kLinksHelp); return TRUE;
        case IDCANCEL:
        case IDC_LINK_CLOSE: return Close(dialog);
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

INT_PTR CALLBACK mManageLinksDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      mFillLinkOptionLists(dialog);
      mSetAnchorFromSelection(dialog);
      mFillActionList(dialog);
      mSelectDialogAction(dialog, 0);
      mEnableFieldsForAction(dialog);
      mPutClipboardLinkInFields(dialog);
      SendDlgItemMessageA(dialog, IDC_LINK_LIST, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)),
                          FALSE);
      Refresh(dialog, 0);
      // The hook is needed because a key press goes to the control with the focus, not to the
      // dialog.
      mInstallF1Hook();
      for (const INT4 id : kNameFields) mLimitFieldText(dialog, id, kChangeLength);
      SetFocus(GetDlgItem(dialog, IDC_LINK_APPLICATION));
      return FALSE;
    }
    case WM_TIMER: FillList(dialog); return TRUE;
    // The hook is also removed on closing below. Removal clears the stored handle, so the second
    // call finds nothing to do.
    case WM_DESTROY: mRemoveF1Hook(); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_LINK_LIST:
          // Unlike in the list form, merely selecting a line copies its link into the fields, and
          // the buttons then work on those fields.
          if (HIWORD(wParam) == LBN_SELCHANGE) mShowSelectedLineInFields(dialog);
          return TRUE;
        case IDC_LINK_ADD:
        case IDC_LINK_REMOVE:
        case IDC_LINK_DEACTIVATE:
        case IDC_LINK_ACTIVATE: {
          const WORD id = LOWORD(wParam);
          if (id == IDC_LINK_ADD) mCreateLinkFromDialog(dialog);
          else if (id == IDC_LINK_REMOVE) mRemoveLinkFromFields(dialog);
          else if (id == IDC_LINK_DEACTIVATE) mDeactivateLinkFromFields(dialog);
          else mActivateLinkFromFields(dialog);
          // The list is refilled whether or not the operation succeeded. Being posted, the refill
          // runs after the focus has been set below.
          Refresh(dialog, 0);
          mFocusNotedField(dialog);
          return TRUE;
        }
        case IDC_LINK_ACTION: mEnableFieldsForAction(dialog); return TRUE;
        case IDC_LINK_HELP: mDdeHost().showHelp(dialog, kLinksHelp); return TRUE;
        case IDCANCEL:
        case IDC_LINK_CLOSE:
          mRemoveF1Hook();
          EndDialog(dialog, 1);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT4 mDdeManageLinks() {
  if (!mDdeEnsureLoaded()) return 1;
  const HWND frame = static_cast<HWND>(mDdeHost().frameWindow());
  // The keys are tested at the moment the command runs and choose the single-window form, which
  // keeps no placement.
  if (mShiftCtrlHeld()) {
    DialogBoxParamA(GetModuleHandleA(nullptr), "DLG_MANAGELINKS", frame, mManageLinksDlgProc, 0);
    return 1;
  }
  LinkDialogState& s = mLinkDialogState();
  const auto placement = std::make_unique<DialogPlacement>();
  DialogBoxParamA(GetModuleHandleA(nullptr), "LINKSELECT", frame, mLinkSelectDlgProc,
                  reinterpret_cast<LPARAM>(placement.get()));
  // The placement object is destroyed when this method returns, so the shared pointer must not
  // outlive it.
  s.placement = nullptr;
  return 1;
}
