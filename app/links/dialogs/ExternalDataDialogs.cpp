// Get External Data, Execute External Command and Poke data into a DDE Server: the
// dialogs of one-shot requests, executes and pokes.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "links/LinkCreation.h"
#include "links/LinkDialogState.h"
#include "links/LinkSending.h"
#include "links/dialogs/LinkDialogFields.h"
#include "links/dialogs/LinkDialogs.h"
#include "resources/LinkDialogIds.h"
#include "resources/ProgramStrings.h"

namespace {

// Runs three modal dialogs that ask a DDE server for data once, send it a command, or poke
// worksheet cells into it. Each opens through RunDialog, and its procedure hands OK to a function
// that reads the fields and calls the link manager. For requests and executes, that function
// reports back through the shared focusTarget: a window there keeps the dialog open, null closes
// it. The poke dialog stays open after OK. Each procedure installs the F1 hook at the start and
// removes it on closing.
constexpr UINT4 kGetDataHelp = 55382, kExecuteHelp = 55383, kPokeHelp = 0;
constexpr INT4 kFieldLength = 511, kMostColumn = 1000;

std::string FieldText(HWND dialog, INT4 id, INT4 most = kFieldLength) {
  char text[kFieldLength + 1] = {};
  // `most` may not exceed kFieldLength, since the buffer holds 511 characters and the terminator.
  // The size passed counts the terminator, hence the + 1. A control the dialog lacks gives an
  // empty text.
  GetDlgItemTextA(dialog, id, text, most + 1);
  return text;
}

// Reads the leading number only: "12x" gives 12, and an empty or non-numeric field gives 0.
INT4 FieldNumber(HWND dialog, INT4 id) { return static_cast<INT4>(strtol(FieldText(dialog, id).c_str(), nullptr, 10)); }

// Tells the refusal, selects the field's text and notes it for the focus.
INT4 Refuse(HWND dialog, INT4 field, const char* text) {
  mMessageBox(text, mProgramString(IDS_PRODUCT_NAME), MB_OK | MB_ICONINFORMATION);
  // This is what keeps the dialog open: the procedures test focusTarget after OK, not the returned
  // 0.
  mLinkDialogState().focusTarget = GetDlgItem(dialog, field);
  SendDlgItemMessageA(dialog, field, EM_SETSEL, 0, -1);
  return 0;
}

bool OwnServiceIgnored(const std::string& application) {
  // True only when both hold: the server named is this program, in upper or lower case, and the
  // preference is set. The callers then push an error and send nothing.
  return _stricmp(application.c_str(), mProgramString(IDS_PRODUCT_NAME)) == 0 &&
         mGetDdePrefs()->ExternalRequestDDELinkOpt != 0;
}

// A dialog that closes with its hook removed.
void End(HWND dialog) {
  // EndDialog leads to WM_DESTROY, where the procedures remove the hook again, so mRemoveF1Hook
  // has to bear a second call.
  mRemoveF1Hook();
  EndDialog(dialog, 1);
}

INT4 RunDialog(const char* templateName, DLGPROC procedure) {
  // Answers 1 whether or not the dialog was shown, so the result does not tell a caller that
  // loading failed.
  if (!mDdeEnsureLoaded()) return 1;
  DialogBoxParamA(GetModuleHandleA(nullptr), templateName, static_cast<HWND>(mDdeHost().frameWindow()), procedure, 0);
  return 1;
}

}  // namespace

INT4 mGetExternalDataRequest(MHWND dialogWindow) {
  const HWND dialog = static_cast<HWND>(dialogWindow);
  mClearRunTimeErrors();
  // The dialog's own handle marks the request as unfinished. If loading fails, the dialog stays
  // open, and mFocusNotedField moves no focus because the target is the dialog itself.
  mLinkDialogState().focusTarget = dialog;
  if (!mDdeEnsureLoaded()) return 0;
  const LRESULT method = SendDlgItemMessageA(dialog, IDC_LINK_UPDATE_METHOD, CB_GETCURSEL, 0, 0);
  const std::string application = FieldText(dialog, IDC_LINK_APPLICATION);
  if (application.empty()) return Refuse(dialog, IDC_LINK_APPLICATION, mProgramString(IDS_LINK_SERVER_REQUIRED));
  const std::string topic = FieldText(dialog, IDC_LINK_TOPIC);
  if (topic.empty()) return Refuse(dialog, IDC_LINK_TOPIC, mProgramString(IDS_LINK_TOPIC_REQUIRED));
  const std::string item = FieldText(dialog, IDC_LINK_ITEM);
  if (item.empty()) return Refuse(dialog, IDC_LINK_ITEM, mProgramString(IDS_LINK_ITEM_REQUIRED));
  const INT4 column = mDdeColumnDigits(FieldText(dialog, IDC_LINK_ANCHOR_COLUMN));
  // An empty field or one without digits gives 0, and more than 9 characters give -1; both are
  // refused here, as is 1001.
  if (column < 1 || column > kMostColumn) {
    char text[512];
    snprintf(text, sizeof text, mProgramString(IDS_LINK_COLUMN_RANGE), 1ul, static_cast<unsigned long>(kMostColumn));
    return Refuse(dialog, IDC_LINK_ANCHOR_COLUMN, text);
  }
  // The fields have passed. From here the dialog closes even when the request fails, and the error
  // box tells the user.
  mLinkDialogState().focusTarget = nullptr;
  INT4 result = 0;
  if (OwnServiceIgnored(application)) {
    INT4 code = 22;
    mPushRunTimeError(&code);
  } else if (mCheckLinkTexts(application, topic, item, "")) {
    // The cell is row 1 of the chosen column with no end given. Only the second entry of the
    // method list passes 1; the first, or no selection, passes 0. Data are delivered to
    // mDdeLinkDataCallback.
    result = DMGR_RequestExternalData(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str(), 1, column,
                                      0, 0, method == 1 ? 1 : 0, mDdeLinkDataCallback)
                 ? 1
                 : 0;
    if (!result) {
      INT4 code = mDdeErrorToRunTimeError();
      if (code) mPushRunTimeError(&code);
    }
  }
  mShowRunTimeErrors();
  return result;
}

INT_PTR CALLBACK mGetExternalDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      mInstallF1Hook();
      mFillLinkOptionLists(dialog);
      mSetAnchorFromSelection(dialog);
      // Runs after the lists and the anchor are set. It replaces the server, topic and item only
      // when the clipboard holds a link.
      mPutClipboardLinkInFields(dialog);
      for (const INT4 id : {IDC_LINK_APPLICATION, IDC_LINK_TOPIC, IDC_LINK_ITEM}) mLimitFieldText(dialog, id, kFieldLength);
      SetFocus(GetDlgItem(dialog, IDC_LINK_APPLICATION));
      // FALSE tells Windows that the focus has been set here; TRUE would let it choose the first
      // control.
      return FALSE;
    case WM_DESTROY: mRemoveF1Hook(); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          mGetExternalDataRequest(dialog);
          // A refused field keeps the dialog open with the field selected.
          if (mLinkDialogState().focusTarget) mFocusNotedField(dialog);
          else End(dialog);
          return TRUE;
        case IDCANCEL: End(dialog); return TRUE;
        case IDC_LINK_HELP: mDdeHost().showHelp(dialog, kGetDataHelp); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT4 mDdeExecuteFromDialog(MHWND dialogWindow) {
  const HWND dialog = static_cast<HWND>(dialogWindow);
  mClearRunTimeErrors();
  // Null from the start, unlike in mGetExternalDataRequest, so a failed load closes this dialog.
  mLinkDialogState().focusTarget = nullptr;
  if (!mDdeEnsureLoaded()) return 0;
  const std::string application = FieldText(dialog, IDC_LINK_APPLICATION, 510);
  if (application.empty()) return Refuse(dialog, IDC_LINK_APPLICATION, mProgramString(IDS_LINK_SERVER_REQUIRED));
  // An empty command is not refused; only the server name is required.
  const std::string command = FieldText(dialog, IDC_LINK_EXECUTE_COMMAND);
  if (OwnServiceIgnored(application)) {
    INT4 code = 22;
    mPushRunTimeError(&code);
    mShowRunTimeErrors();
    return 0;
  }
  mDdeSendExecute(application, command);
  mShowRunTimeErrors();
  // 1 says the command was passed on, not that the server carried it out; failures appear only in
  // the error box.
  return 1;
}

INT_PTR CALLBACK mDdeExecuteDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: mInstallF1Hook(); return TRUE;
    case WM_DESTROY: mRemoveF1Hook(); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          mDdeExecuteFromDialog(dialog);
          if (mLinkDialogState().focusTarget) mFocusNotedField(dialog);
          else End(dialog);
          return TRUE;
        case IDCANCEL: End(dialog); return TRUE;
        case IDC_LINK_HELP: mDdeHost().showHelp(dialog, kExecuteHelp); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT4 mDdePokeFromDialog(MHWND dialogWindow) {
  const HWND dialog = static_cast<HWND>(dialogWindow);
  if (!mDdeEnsureLoaded()) return 0;
  // The names are not checked here, and no field is refused. An empty range field counts as 0 in
  // the range text.
  const std::string application = FieldText(dialog, IDC_LINK_APPLICATION), topic = FieldText(dialog, IDC_LINK_TOPIC),
                    item = FieldText(dialog, IDC_LINK_ITEM);
  std::string range;
  mDdeFormatRange(FieldNumber(dialog, IDC_LINK_FROM_ROW), FieldNumber(dialog, IDC_LINK_FROM_COLUMN),
                  FieldNumber(dialog, IDC_LINK_TO_ROW), FieldNumber(dialog, IDC_LINK_TO_COLUMN), range);
  // The topic names the worksheet as the program's own server does ("System": the
  // current one); a topic naming none sends nothing.
  if (MHANDLE data = mDdeRenderData(topic.c_str(), range.c_str())) {
    // The rendered block belongs to this function. The text pointer holds only until GlobalUnlock,
    // so the poke comes first, and the block is freed even when it could not be locked.
    const char* text = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(data)));
    if (text)
      DMGR_Poke(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str(), text,
                static_cast<UINT4>(strlen(text) + 1));
    GlobalUnlock(static_cast<HGLOBAL>(data));
    GlobalFree(static_cast<HGLOBAL>(data));
  }
  // Also 1 when nothing was rendered or the poke failed.
  return 1;
}

INT_PTR CALLBACK mDdePokeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: mInstallF1Hook(); return TRUE;
    case WM_DESTROY: mRemoveF1Hook(); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: mDdePokeFromDialog(dialog); return TRUE;  // open for the next range
        case IDCANCEL: End(dialog); return TRUE;
        case IDC_LINK_HELP: mDdeHost().showHelp(dialog, kPokeHelp); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The template names in these three calls must match dialog resources of the running executable,
// since that is the module RunDialog searches.
INT4 mDdeGetExternalData() { return RunDialog("DLG_GETEXTERNALDATA", mGetExternalDataDlgProc); }
INT4 mDdeShowExecuteDialog() { return RunDialog("DLG_EXECUTEEXTERNALCOMMAND", mDdeExecuteDlgProc); }
INT4 mDdeShowPokeDialog() { return RunDialog("XDATA_POKE", mDdePokeDlgProc); }
