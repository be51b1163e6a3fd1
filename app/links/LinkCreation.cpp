// Creating and managing client links (see LinkCreation.h).
#include "links/LinkCreation.h"

#include <windows.h>

#include <cstring>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/LinkOwners.h"
#include "resources/ProgramStrings.h"

namespace {

// Opens, closes, freezes, activates and pastes client links through the DMGR_ link manager calls.
// The open command and Paste Link both fill a LinkRequest and hand it to mOpenLinkChecked, which
// applies the refusals, records the owning worksheet and then opens the link. The other commands
// run through LinkCommand, which receives the manager operation as an argument. Inner routines
// queue run-time errors without showing them; the command entries clear the queue first and show
// it when the work is done. The manager must be loaded before its handle is used.
constexpr INT4 kFStringLimit = 512;
constexpr const char* kTextsTooLong =
    "Warning: A link's Server, Topic and Item may have at most 255 characters each and 505 together, and its "
    "commands at most 255 characters.\n\nAction: Shorten them and retry the operation.";

void Queue(INT4 code) {
  // Code 0 means no error and is dropped, so a converted manager error can be passed in unchecked.
  if (code) mPushRunTimeError(&code);
}

// Queues the run-time error of the link manager's last error.
void QueueManagerError() { Queue(mDdeErrorToRunTimeError()); }

bool IsOwnService(const std::string& application) {
  // The comparison ignores case, so it gives the same answer for an upper-cased name and for one
  // kept as typed.
  return _stricmp(application.c_str(), mProgramString(IDS_PRODUCT_NAME)) == 0;
}

// The three names of a session command, normalised; false when a used length is
// 512 or more.
bool Names(FSTRING a, INT4 al, FSTRING t, INT4 tl, FSTRING i, INT4 il, std::string& application, std::string& topic,
           std::string& item) {
  if (!mFStringText(a, al, application) || !mFStringText(t, tl, topic) || !mFStringText(i, il, item)) return false;
  // The names must be normalised as mOpenLinkChecked does it, or a link opened in upper case would
  // not be found by a lower-case command.
  application = mNormaliseLinkName(application);
  topic = mNormaliseLinkName(topic);
  item = mNormaliseLinkName(item);
  return true;
}

// The session commands' close, deactivate and activate: 1 on success.
INT4 LinkCommand(FSTRING a, INT4 al, FSTRING t, INT4 tl, FSTRING i, INT4 il,
                 INT4 (*operation)(MHANDLE, const char*, const char*, const char*), bool checkUsable) {
  mClearRunTimeErrors();
  INT4 result = 0;
  std::string application, topic, item;
  // The order matters: the manager is loaded before its handle is taken, and the names are
  // normalised before the lookup. When a test fails the operation is skipped and the result stays
  // 0; a link that is not found queues no error here. The close passes checkUsable as false, so a
  // link disconnected by its server can still be closed.
  if (mDdeEnsureLoaded() && Names(a, al, t, tl, i, il, application, topic, item) &&
      DMGR_LookupLink(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str()) &&
      (!checkUsable || mCheckLinkUsable(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str()))) {
    result = operation(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str()) ? 1 : 0;
    if (!result) QueueManagerError();
  }
  mShowRunTimeErrors();
  return result;
}

// The terminated text at p within the block's end, cut to 255 characters into out
// (512 bytes); p moves past its terminator (to the end when it has none).
void BlockText(const char*& p, const char* end, char* out) {
  // With p already at end this is 0 and the text comes out empty, so a block holding fewer than
  // three texts gives empty names.
  const size_t available = static_cast<size_t>(end - p);
  const size_t length = strnlen(p, available);
  memcpy(out, p, std::min(length, kLinkNameLimit));
  out[std::min(length, kLinkNameLimit)] = '\0';
  // The step uses the full length, not the cut one: a terminated text of 300 characters puts 255
  // in out but moves p by 301, to the start of the next text.
  p += std::min(available, length + 1);
}

}  // namespace

bool mFStringText(FSTRING text, INT4 used, std::string& out) {
  if (used < 0 || used >= kFStringLimit) return false;
  out.assign(text.ptText ? text.ptText : "", text.ptText ? static_cast<size_t>(used) : 0);
  // For a text of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // whole string is erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return true;
}

std::string mNormaliseLinkName(std::string name) {
  // Upper-casing works in place, and a second pass changes nothing, so names normalised by
  // mPasteLink can go through mOpenLinkChecked again.
  if (!mGetDdePrefs()->IsLinkNameCaseChecked && !name.empty())
    CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

INT4 mCheckLinkTexts(const std::string& application, const std::string& topic, const std::string& item,
                     const std::string& commands) {
  // Both name limits apply: 200, 200 and 105 characters make 505 and fit, while 200, 200 and 106
  // are refused although each name is under 255.
  const bool fits = application.size() <= kLinkNameLimit && topic.size() <= kLinkNameLimit &&
                    item.size() <= kLinkNameLimit &&
                    application.size() + topic.size() + item.size() <= kLinkNamesLimit &&
                    commands.size() <= kLinkCommandsLimit;
  if (!fits) mMessageBox(kTextsTooLong, mProgramString(IDS_PRODUCT_NAME), MB_OK | MB_ICONINFORMATION);
  return fits ? 1 : 0;
}

INT4 mOpenLinkChecked(LinkRequest r) {
  const DdeLinkOperation operation;
  r.application = mNormaliseLinkName(r.application);
  r.topic = mNormaliseLinkName(r.topic);
  r.item = mNormaliseLinkName(r.item);
  if (!mCheckLinkTexts(r.application, r.topic, r.item, r.commands)) return 0;
  // These pointers lead into the strings of r, so the names must not be changed from here on.
  const char *a = r.application.c_str(), *t = r.topic.c_str(), *i = r.item.c_str();
  if (MHANDLE existing = DMGR_LookupLink(mDdeGetManager(), a, t, i)) {
    // Active is assumed when the record cannot be locked, so such a link is refused as a duplicate
    // and not closed.
    INT4 status = LINK_ACTIVE;
    if (const XDATA* record = DMGR_LockLink(existing)) {
      status = record->Status;
      DMGR_UnlockLink(existing);
    }
    if (status != LINK_DISCONNECTED) {
      Queue(19);
      return 0;
    }
    // The disconnected link is still found under these names, so it is closed before they are
    // opened again.
    DMGR_CloseExternalDataLink(mDdeGetManager(), a, t, i);
  }
  if (IsOwnService(r.application) && mGetDdePrefs()->ExternalRequestDDELinkOpt != 0) {
    Queue(22);
    return 0;
  }
  // The owner is recorded first, so the entry is in the table when the manager starts the open.
  if (!mBindLinkToCurrentWorksheet(a, t, i, nullptr)) return 0;
  if (!DMGR_OpenExternalDataLink(mDdeGetManager(), a, t, i, r.anchorRow, r.anchorColumn, r.endRow, r.endColumn,
                                 r.commands.c_str(), r.updateMethod, mDdeLinkDataCallback, r.priority, r.status,
                                 r.action)) {
    QueueManagerError();
    return 0;
  }
  return 1;
}

INT4 mDdeCmdOpenLink(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength, FSTRING item,
                     INT4 itemLength, const INT4& updateMethod, const INT4& anchorRow, const INT4& anchorColumn,
                     const INT4& endRow, const INT4& endColumn, FSTRING commands, INT4 commandsLength,
                     const INT4& priority, const INT4& status, const INT4& action) {
  const DdeLinkOperation operation;
  mClearRunTimeErrors();
  LinkRequest r;
  if (!mDdeEnsureLoaded() || !mFStringText(application, applicationLength, r.application) ||
      !mFStringText(topic, topicLength, r.topic) || !mFStringText(item, itemLength, r.item)) {
    mShowRunTimeErrors();
    return 0;
  }
  // The commands bypass mFStringText and its 512 limit; the copy is bounded by the argument's own
  // length, and mCheckLinkTexts reports anything over 255 characters.
  if (commandsLength > 0) {
    // The commands keep their line ends; only the blanks that pad the buffer go.
    r.commands.assign(commands.ptText, static_cast<size_t>(std::min(commandsLength, commands.lLength)));
    r.commands.erase(r.commands.find_last_not_of(' ') + 1);
  }
  r.updateMethod = updateMethod;
  // Update methods 0 and 1 start at row 1 whatever was passed. With method 2, row 0 becomes 1 and
  // row 7 stays 7.
  r.anchorRow = updateMethod == 0 || updateMethod == 1 ? 1 : (anchorRow == 0 ? 1 : anchorRow);
  r.anchorColumn = anchorColumn < 0 ? 1 : anchorColumn;
  r.endRow = endRow;
  r.endColumn = endColumn;
  // Priority 0 asks for the default from the preferences.
  r.priority = priority == 0 ? mGetDdePrefs()->DefPriority : priority;
  r.status = status != 0 ? LINK_INACTIVE : LINK_ACTIVE;
  r.action = action;
  const INT4 opened = mOpenLinkChecked(std::move(r));
  mShowRunTimeErrors();
  return opened;
}

INT4 mDdeCmdCloseLink(FSTRING a, INT4 al, FSTRING t, INT4 tl, FSTRING i, INT4 il) {
  return LinkCommand(a, al, t, tl, i, il, DMGR_CloseExternalDataLink, false);
}

INT4 mDdeCmdDeactivateLink(FSTRING a, INT4 al, FSTRING t, INT4 tl, FSTRING i, INT4 il) {
  return LinkCommand(a, al, t, tl, i, il, DMGR_FreezeLink, true);
}

INT4 mDdeCmdActivateLink(FSTRING a, INT4 al, FSTRING t, INT4 tl, FSTRING i, INT4 il) {
  const DdeLinkOperation operation;
  return LinkCommand(a, al, t, tl, i, il, DMGR_ActivateLink, true);
}

INT4 mCheckLinkUsable(MHANDLE manager, const char* application, const char* topic, const char* item) {
  MHANDLE hLink = DMGR_LookupLink(manager, application, topic, item);
  // A missing link gives 0 with no error queued, unlike a failed lock or a disconnected link.
  if (!hLink) return 0;
  const XDATA* record = DMGR_LockLink(hLink);
  if (!record) {
    QueueManagerError();
    return 0;
  }
  // The status is copied while the record is locked, since the record must not be read after the
  // unlock.
  const INT4 status = record->Status;
  DMGR_UnlockLink(hLink);
  if (status == LINK_DISCONNECTED) {
    Queue(21);
    return 0;
  }
  return 1;
}

INT4 mReadClipboardLink(char* application, char* topic, char* item) {
  // The outputs are emptied first, so they hold valid texts on the failure returns too.
  application[0] = topic[0] = item[0] = '\0';
  const UINT format = mDdeLinkFormat();
  if (!OpenClipboard(nullptr)) {
    Queue(23);
    return 0;
  }
  INT4 result = 0;
  // A format of 0 skips the request, and the result stays 0 with no error queued.
  HANDLE data = format ? GetClipboardData(format) : nullptr;
  const char* block = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (block) {
    // Another program's data: every text is read within the block's size.
    const char* p = block;
    const char* end = block + GlobalSize(data);
    BlockText(p, end, application);
    // The name is compared as the block spells it, before any upper-casing. With the preference
    // on, the topic "C:\DIR\[A]B" becomes "[A]B", and a topic without "[" is kept. The two ranges
    // overlap, hence memmove; the extra 1 carries the terminator along.
    const bool excel = strcmp(application, "Excel") == 0;
    BlockText(p, end, topic);
    if (excel && mGetDdePrefs()->StripExcelTopicPath)
      if (const char* bracket = strchr(topic, '[')) memmove(topic, bracket, strlen(bracket) + 1);
    BlockText(p, end, item);
    // The clipboard still owns the handle, so it is unlocked but not freed, and this happens
    // before the clipboard is closed.
    GlobalUnlock(data);
    result = 1;
  }
  CloseClipboard();
  return result;
}

INT4 mGetClipboardLinkNames(char* application, char* topic, char* item) {
  return mReadClipboardLink(application, topic, item);
}

INT4 mPasteLink() {
  mClearRunTimeErrors();
  if (!mDdeEnsureLoaded()) return 0;
  INT4 left = 1, top = 1, right = 1, bottom = 1;
  mDdeHost().dataSelection(left, top, right, bottom);
  char application[512], topic[512], item[512];
  if (!mReadClipboardLink(application, topic, item)) {
    mShowRunTimeErrors();
    return 0;
  }
  LinkRequest r;
  r.application = mNormaliseLinkName(application);
  r.topic = mNormaliseLinkName(topic);
  r.item = mNormaliseLinkName(item);
  // Any link of these names, disconnected or not, is refused here.
  if (DMGR_LookupLink(mDdeGetManager(), r.application.c_str(), r.topic.c_str(), r.item.c_str())) {
    Queue(19);
  } else {
    // Only the top left corner of the selection is used; the end row and column keep the 0 of
    // LinkRequest.
    r.anchorRow = top == 0 ? 1 : top;
    r.anchorColumn = left == 0 ? 1 : left;
    r.priority = mGetDdePrefs()->DefPriority;
    // The result is not passed on: a refused open still returns 1, and its queued error is shown
    // below.
    mOpenLinkChecked(std::move(r));
  }
  mShowRunTimeErrors();
  return 1;
}
