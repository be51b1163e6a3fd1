// The link dialogs' shared fields (see LinkDialogFields.h).
#include "links/dialogs/LinkDialogFields.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/LinkCreation.h"
#include "links/LinkDialogState.h"
#include "resources/LinkDialogIds.h"
#include "resources/ProgramStrings.h"

namespace {

// Moves link settings between dialog controls and the codes and records the link manager works
// with. Creating a link clears old errors, reads and checks the fields into a LinkRequest and
// hands it to mOpenLinkChecked; mShowLinkInFields goes the other way, from an open link's record
// to the controls. List choices are recognised by their text, so filling, selecting and reading
// must use the same strings. A refused field is noted in the shared focusTarget, from which
// mFocusNotedField later sets the focus.
constexpr INT4 kFieldLength = 511;
constexpr INT4 kMostColumn = 1000;
constexpr INT4 kMostPriority = 32;
// The position is the action code stored in a link: 0, 1 or 2. Reordering the texts would change
// the meaning of saved links.
constexpr const char* kActionTexts[] = {"Update data and execute commands", "Update data only",
                                        "Execute commmands only"};

HWND Item(MHWND dialog, INT4 id) { return GetDlgItem(static_cast<HWND>(dialog), id); }

std::string FieldText(MHWND dialog, INT4 id) {
  char text[kFieldLength + 1] = {};
  GetDlgItemTextA(static_cast<HWND>(dialog), id, text, sizeof text);
  return text;
}

void SetField(MHWND dialog, INT4 id, const char* text) { SetDlgItemTextA(static_cast<HWND>(dialog), id, text); }

std::string ListText(MHWND dialog, INT4 id) {
  const HWND list = Item(dialog, id);
  // A missing list or one without a selection gives an empty text, which the readers below turn
  // into code 0.
  const LRESULT selected = list ? SendMessageA(list, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (selected == CB_ERR) return std::string();
  const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, selected, 0);
  if (length == CB_ERR) return std::string();
  // The reported length leaves out the terminator, so "Active" needs 7 bytes for its 6 characters.
  // The resize below then cuts the string at the terminator.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
  text.resize(strlen(text.c_str()));
  return text;
}

void SelectListText(MHWND dialog, INT4 id, const char* text) {
  // Windows compares only the beginning of each entry, ignoring case, and -1 starts at the top.
  // Without a match the selection stays as it was.
  if (const HWND list = Item(dialog, id))
    SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
}

void FillList(MHWND dialog, INT4 id, std::initializer_list<const char*> texts) {
  const HWND list = Item(dialog, id);
  // Dialogs that lack this list are passed over, so one fill function can serve several layouts.
  if (!list) return;
  // Cleared first, so that a second fill does not double the entries.
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  for (const char* text : texts) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(list, CB_SETCURSEL, 0, 0);
}

// Tells the field's refusal in a box, selects the field's text and notes it for the
// focus; always false.
bool Refuse(MHWND dialog, INT4 field, const char* text) {
  mMessageBox(text, mProgramString(IDS_PRODUCT_NAME), MB_OK | MB_ICONINFORMATION);
  mLinkDialogState().focusTarget = Item(dialog, field);
  SendDlgItemMessageA(static_cast<HWND>(dialog), field, EM_SETSEL, 0, -1);
  return false;
}

std::string Formatted(UINT4 id, unsigned long low, unsigned long high) {
  char text[512];
  snprintf(text, sizeof text, mProgramString(id), low, high);
  return text;
}

}  // namespace

// The checks of the fields, in the dialog's order; the request when they pass.
bool mReadLinkFields(MHWND dialog, LinkRequest& r) {
  // A refusal returns at the first bad field and leaves the rest of r unset, so callers must not
  // use r after false.
  r.application = FieldText(dialog, IDC_LINK_APPLICATION);
  if (r.application.empty()) return Refuse(dialog, IDC_LINK_APPLICATION, mProgramString(IDS_LINK_SERVER_REQUIRED));
  r.topic = FieldText(dialog, IDC_LINK_TOPIC);
  if (r.topic.empty()) return Refuse(dialog, IDC_LINK_TOPIC, mProgramString(IDS_LINK_TOPIC_REQUIRED));
  r.item = FieldText(dialog, IDC_LINK_ITEM);
  if (r.item.empty()) return Refuse(dialog, IDC_LINK_ITEM, mProgramString(IDS_LINK_ITEM_REQUIRED));
  r.commands = FieldText(dialog, IDC_LINK_COMMANDS);
  r.updateMethod = mUpdateMethodFromText(ListText(dialog, IDC_LINK_UPDATE_METHOD).c_str());
  r.status = mStatusFromText(ListText(dialog, IDC_LINK_STATUS).c_str());
  const INT4 column = mDdeColumnDigits(FieldText(dialog, IDC_LINK_ANCHOR_COLUMN));
  // 1000 passes, 1001 is refused, and so is the -1 of an overlong text. An empty field gives 0,
  // which is accepted here but not by mGetExternalDataRequest.
  if (column < 0 || column > kMostColumn)
    return Refuse(dialog, IDC_LINK_ANCHOR_COLUMN, Formatted(IDS_LINK_COLUMN_RANGE, 1, kMostColumn).c_str());
  r.anchorColumn = column;
  const std::string priority = FieldText(dialog, IDC_LINK_PRIORITY);
  char* end = nullptr;
  // Checked as a long before it is narrowed. A number too big for a long comes back as the largest
  // one and is refused like 33.
  const long value = strtol(priority.c_str(), &end, 10);
  if (priority.empty() || value < 1 || value > kMostPriority)
    return Refuse(dialog, IDC_LINK_PRIORITY, mProgramString(IDS_LINK_PRIORITY_RANGE));
  r.priority = static_cast<INT4>(value);
  r.action = mGetDialogAction(dialog);
  r.anchorRow = 1;
  r.endRow = r.endColumn = 0;
  return true;
}

INT4 mDdeColumnDigits(const std::string& text) {
  // At most 9 characters, so the value cannot pass 999999999 and overflow.
  if (text.size() > 9) return -1;
  INT4 value = 0;
  // A character that is no digit counts as 0 but still takes a place: "C12" runs 0, 1, 12 and
  // gives 12, while "12a" gives 120.
  for (const char c : text) value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  return value;
}

INT4 mCreateLinkFromDialog(MHWND dialog) {
  const DdeLinkOperation operation;
  mClearRunTimeErrors();
  // The dialog itself stands for "no field refused". Refuse puts the field's window in its place,
  // and mFocusNotedField ignores the dialog's own handle.
  mLinkDialogState().focusTarget = dialog;
  if (!mDdeEnsureLoaded()) return 0;
  LinkRequest request;
  if (!mReadLinkFields(dialog, request)) return 0;
  const INT4 opened = mOpenLinkChecked(std::move(request));
  mShowRunTimeErrors();
  return opened;
}

INT4 mStatusFromText(const char* text) {
  // Only the second status text gives 1; null, empty and unknown texts give 0.
  return text && _stricmp(text, mProgramString(IDS_LINK_STATUS_FIRST + 1)) == 0 ? 1 : 0;
}

INT4 mUpdateMethodFromText(const char* text) {
  // Null is tested before the comparison. An empty text counts as Replace, while an unknown one
  // falls through to 2 below.
  if (!text || !*text || _stricmp(text, mProgramString(IDS_LINK_REPLACE)) == 0) return 0;
  return _stricmp(text, mProgramString(IDS_LINK_APPEND)) == 0 ? 1 : 2;
}

INT4 mSelectStatusText(INT4 code, char* buffer, INT4 size) {
  // For other codes the buffer is left untouched, so callers must test the result before using the
  // text.
  if ((code != 0 && code != 1) || size <= 0) return 0;
  snprintf(buffer, static_cast<size_t>(size), "%s", mProgramString(IDS_LINK_STATUS_FIRST + static_cast<UINT4>(code)));
  return 1;
}

INT4 mSelectUpdateMethodText(INT4 code, char* buffer, INT4 size) {
  // Method 2 has no text here, although mUpdateMethodFromText can answer it.
  if ((code != 0 && code != 1) || size <= 0) return 0;
  snprintf(buffer, static_cast<size_t>(size), "%s", mProgramString(code == 0 ? IDS_LINK_REPLACE : IDS_LINK_APPEND));
  return 1;
}

void mFillLinkOptionLists(MHWND dialog) {
  FillList(dialog, IDC_LINK_UPDATE_METHOD, {mProgramString(IDS_LINK_REPLACE), mProgramString(IDS_LINK_APPEND)});
  FillList(dialog, IDC_LINK_STATUS, {mProgramString(IDS_LINK_STATUS_FIRST), mProgramString(IDS_LINK_STATUS_FIRST + 1)});
  if (Item(dialog, IDC_LINK_PRIORITY)) {
    char text[16];
    snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(mGetDdePrefs()->DefPriority));
    SetField(dialog, IDC_LINK_PRIORITY, text);
  }
}

void mFillActionList(MHWND dialog) {
  FillList(dialog, IDC_LINK_ACTION, {kActionTexts[0], kActionTexts[1], kActionTexts[2]});
  // Undoes the first-entry selection made by FillList, so the list shows no choice at first.
  // mGetDialogAction reads that as 0.
  SendDlgItemMessageA(static_cast<HWND>(dialog), IDC_LINK_ACTION, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void mSelectDialogAction(MHWND dialog, INT4 code) {
  // A code outside 0 to 2, say 5, selects the first text instead of reading past the array.
  SelectListText(dialog, IDC_LINK_ACTION, kActionTexts[code == 1 || code == 2 ? code : 0]);
}

INT4 mGetDialogAction(MHWND dialog) {
  const std::string text = ListText(dialog, IDC_LINK_ACTION);
  for (INT4 code = 0; code < 3; ++code)
    if (_stricmp(text.c_str(), kActionTexts[code]) == 0) return code;
  return 0;
}

void mEnableFieldsForAction(MHWND dialog) {
  const INT4 action = mGetDialogAction(dialog);
  // Action 1 only updates data, so the command fields are disabled; action 2 only runs commands,
  // so the column and method are. Action 0 leaves both groups enabled.
  const BOOL commands = action != 1, placing = action != 2;
  for (const INT4 id : {IDC_LINK_COMMANDS, IDC_LINK_COMMANDS_LABEL})
    if (const HWND item = Item(dialog, id)) EnableWindow(item, commands);
  for (const INT4 id : {IDC_LINK_ANCHOR_COLUMN, IDC_LINK_ANCHOR_LABEL, IDC_LINK_UPDATE_METHOD, IDC_LINK_METHOD_LABEL})
    if (const HWND item = Item(dialog, id)) EnableWindow(item, placing);
}

void mLimitFieldText(MHWND dialog, INT4 field, INT4 length) {
  // The limit holds for typing and pasting; text set by the program is not cut by it.
  SendDlgItemMessageA(static_cast<HWND>(dialog), field, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void mSetAnchorFromSelection(MHWND dialog) {
  // The 1s stand if the host reports no selection. Only the left column is used, clamped so that 0
  // becomes 1 and 1200 becomes 1000.
  INT4 left = 1, top = 1, right = 1, bottom = 1;
  mDdeHost().dataSelection(left, top, right, bottom);
  char text[16];
  snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(std::clamp(left, 1, kMostColumn)));
  SetField(dialog, IDC_LINK_ANCHOR_COLUMN, text);
}

bool mIsOpenLinkHandle(MHANDLE hLink) {
  struct Search {
    MHANDLE wanted;
    bool found;
  } search{hLink, false};
  // The handle is only compared with those of the open links, never followed, so one whose link
  // has been closed can be asked about.
  if (!hLink || !mDdeIsLoaded()) return false;
  DMGR_EnumLinks(
      mDdeGetManager(),
      [](MHANDLE h, MCALLERWORD value) -> INT4 {
        auto* s = reinterpret_cast<Search*>(value);
        if (h == s->wanted) s->found = true;
        // 0 ends the enumeration once the handle is found. The lambda captures nothing so that it
        // can serve as a plain callback; its state travels through the caller word.
        return s->found ? 0 : 1;
      },
      reinterpret_cast<MCALLERWORD>(&search));
  return search.found;
}

INT4 mShowLinkInFields(MHWND dialog, MHANDLE hLink) {
  if (!mIsOpenLinkHandle(hLink)) return 0;
  const XDATA* record = DMGR_LockLink(hLink);
  if (!record) return 0;
  // Copied so that the lock is released before the controls are set, which can send messages back
  // to the dialog.
  const XDATA x = *record;
  DMGR_UnlockLink(hLink);
  SetField(dialog, IDC_LINK_APPLICATION, x.Application);
  SetField(dialog, IDC_LINK_TOPIC, x.Topic);
  SetField(dialog, IDC_LINK_ITEM, x.Item);
  SetField(dialog, IDC_LINK_COMMANDS, x.Commands);
  char text[512];
  snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(x.AnchorColumn));
  SetField(dialog, IDC_LINK_ANCHOR_COLUMN, text);
  snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(x.Priority));
  SetField(dialog, IDC_LINK_PRIORITY, text);
  // A method or status without a text leaves the list's selection as it was.
  if (mSelectUpdateMethodText(x.UpdateMethod, text, sizeof text)) SelectListText(dialog, IDC_LINK_UPDATE_METHOD, text);
  if (mSelectStatusText(x.Status, text, sizeof text)) SelectListText(dialog, IDC_LINK_STATUS, text);
  mSelectDialogAction(dialog, x.Action);
  // Must follow the selection of the action, because it reads the action back from the list.
  mEnableFieldsForAction(dialog);
  return 1;
}

void mReadFieldNames(MHWND dialog, std::string& application, std::string& topic, std::string& item) {
  // Nothing is refused here, unlike in mReadLinkFields, so the caller has to expect empty names.
  application = mNormaliseLinkName(FieldText(dialog, IDC_LINK_APPLICATION));
  topic = mNormaliseLinkName(FieldText(dialog, IDC_LINK_TOPIC));
  item = mNormaliseLinkName(FieldText(dialog, IDC_LINK_ITEM));
}

void mPutClipboardLinkInFields(MHWND dialog) {
  char application[512], topic[512], item[512];
  // Without a clipboard link all three fields keep their contents.
  if (!mGetClipboardLinkNames(application, topic, item)) return;
  SetField(dialog, IDC_LINK_APPLICATION, application);
  SetField(dialog, IDC_LINK_TOPIC, topic);
  SetField(dialog, IDC_LINK_ITEM, item);
}

void mFocusNotedField(MHWND dialog) {
  const HWND target = static_cast<HWND>(mLinkDialogState().focusTarget);
  if (!target || target == static_cast<HWND>(dialog)) return;
  // WM_NEXTDLGCTL moves the focus through the dialog manager, which also keeps the default button
  // right; a bare SetFocus would not. TRUE says that the first argument is a window handle.
  SendMessageA(static_cast<HWND>(dialog), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
  SendMessageA(target, EM_SETSEL, 0, -1);
}
