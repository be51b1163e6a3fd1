// Client links saved with worksheets and projects (see SavedLinks.h).
#include "links/SavedLinks.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/TemporarilyCurrent.h"
#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdeServices.h"
#include "links/LinkCreation.h"
#include "links/LinkOwners.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

// Turns open links into flat XDATA records for a file and opens them again from such records. A
// save runs mBeginSavingLinks, then pops until 0 comes back, then mEndSavingLinks. A load pushes
// raw records, and reopenSavedLinks later checks them, asks about activation and passes each to
// Reopen, which binds the owner before opening the link. Both directions share the one
// mSavedLinksState, so the calls of one save must not be mixed with another's.
constexpr INT4 kRecordSize = static_cast<INT4>(sizeof(XDATA));
constexpr INT4 kMostColumn = 1000;
constexpr INT4 kMostPriority = 32;

constexpr const char* kActivateQuestion =
    "The file just read holds DDE links to other programs.\n\nActivate them now? Active links fetch their data at "
    "once, may start the programs they name and run their commands whenever data arrive. Links not activated are "
    "opened Inactive and kept with the worksheet.";
constexpr const char* kDroppedNote =
    "Some DDE links saved in the file were damaged and have not been opened.\n\nAction: Create them again if "
    "they are needed.";

using Record = std::array<char, sizeof(XDATA)>;

// A view into the record's own bytes, not a copy: the record must outlive the reference.
const XDATA& AsLink(const Record& record) { return *reinterpret_cast<const XDATA*>(record.data()); }

template <size_t N>
bool Terminated(const char (&field)[N]) {
  // The search stops after N bytes, so a field filled to its last byte without a terminator is
  // refused and never read past its end.
  return memchr(field, '\0', N) != nullptr;
}

// A record read from a file is used only when its texts end within their fields,
// it names a link and its numbers are in the ranges links are made with.
bool IsUsable(const XDATA& x) {
  // The terminators are tested first because later code reads these fields as C strings. Commands
  // and HostArea may be empty, the three names may not. A priority of 32 passes, 0 or 33 fails.
  return Terminated(x.Application) && Terminated(x.Topic) && Terminated(x.Item) && Terminated(x.Commands) &&
         Terminated(x.HostArea) && x.Application[0] && x.Topic[0] && x.Item[0] && x.Status >= LINK_ACTIVE &&
         x.Status <= LINK_DISCONNECTED && x.Action >= 0 && x.Action <= 2 && x.UpdateMethod >= 0 &&
         x.UpdateMethod <= 2 && x.Priority >= 1 && x.Priority <= kMostPriority && x.AnchorRow >= 0 &&
         x.AnchorColumn >= 0 && x.AnchorColumn <= kMostColumn && x.EndRow >= 0 && x.EndColumn >= 0;
}

bool IsOwnService(const char* application) { return _stricmp(application, mProgramString(IDS_PRODUCT_NAME)) == 0; }

// The topic a link of the program's own server is opened under now: its worksheet
// part after the first "]", under the project loaded now. A topic that names no
// worksheet ("System") keeps its name.
std::string TopicNow(const XDATA& x) {
  const std::string topic = x.Topic;
  const size_t close = topic.find(']');
  if (!IsOwnService(x.Application) || topic.empty() || topic[0] != '[' || close == std::string::npos) return topic;
  // For "[Old]Sheet1" the bracket is at 4, so "Sheet1" is put under the present project. With
  // nothing after the bracket, substr gives an empty name and does not throw.
  return mNormaliseLinkName(mLinkSourceNames().topic("", topic.substr(close + 1)));
}

void QueueManagerError() {
  // A code of 0 means there is nothing to report, so nothing is pushed.
  INT4 code = mDdeErrorToRunTimeError();
  if (code) mPushRunTimeError(&code);
}

// Opens one checked record in its owner worksheet (the worksheet of its saved
// title, else the current one); true when opened.
bool Reopen(const XDATA& x, bool activate) {
  const std::string savedTitle = x.HostArea;
  MHWND handle = savedTitle.empty() ? nullptr : mCFindWorksheetByTitle(savedTitle.c_str());
  Worksheet* owner = handle ? mCFindWorksheet(handle) : nullptr;
  // Stays in scope until the function returns, so the title lookup, the binding, the opening and
  // the repaint all run under it.
  const TemporarilyCurrent current(owner);
  const std::string ownerTitle = owner ? savedTitle : std::string(mGetCurrentWorksheetTitle());
  const std::string topic = TopicNow(x);
  // mPushPendingLink may have bound the link under the saved topic. When the topic has changed,
  // that entry is removed before the new one is made, or the owner would stay recorded under the
  // old name.
  if (topic != x.Topic) mDdeUnbindLink(x.Application, x.Topic, x.Item);
  if (!mBindLinkToWorksheet(x.Application, topic.c_str(), x.Item, ownerTitle.c_str())) return false;
  // Only a link saved Active comes back Active, and only after a Yes. A disconnected one is opened
  // Inactive even then.
  const INT4 status = activate && x.Status == LINK_ACTIVE ? LINK_ACTIVE : LINK_INACTIVE;
  if (!DMGR_OpenExternalDataLink(mDdeGetManager(), x.Application, topic.c_str(), x.Item, x.AnchorRow,
                                 x.AnchorColumn, x.EndRow, x.EndColumn, x.Commands, x.UpdateMethod,
                                 mDdeLinkDataCallback, x.Priority, status, x.Action)) {
    QueueManagerError();
    return false;
  }
  mDdeHost().repaintData();
  return true;
}

// Pops the handles until one can be locked; its record, or null (nothing left).
const XDATA* PopLocked(MHANDLE& hLink) {
  // Handles leave from the back, so the link collected last is saved first. One that cannot be
  // locked is used up and the next is tried. When a record is returned, the caller must unlock
  // hLink; on null, hLink has no meaning.
  SavedLinksState& s = mSavedLinksState();
  while (!s.collected.empty()) {
    hLink = s.collected.back();
    s.collected.pop_back();
    s.count = std::max(s.count - 1, 0);
    if (const XDATA* record = DMGR_LockLink(hLink)) return record;
  }
  return nullptr;
}

}  // namespace

SavedLinksState& mSavedLinksState() {
  static SavedLinksState state;
  return state;
}

INT4 mCollectLinkHandle(MHANDLE hLink, MCALLERWORD) {
  SavedLinksState& s = mSavedLinksState();
  s.collected.push_back(hLink);
  ++s.count;
  // A nonzero answer lets the enumeration go on to the next link.
  return 1;
}

INT4 mBeginSavingLinks(INT4 recordSize) {
  SavedLinksState& s = mSavedLinksState();
  // Emptied before the checks, so a refused save leaves no handles from an earlier one.
  s.collected.clear();
  s.count = 0;
  if (recordSize < kRecordSize || !mDdeIsLoaded()) return 0;
  DMGR_EnumLinks(mDdeGetManager(), mCollectLinkHandle, 0);
  return s.count;
}

INT4 mBeginSavingLinksF(const INT4& recordSize) { return mBeginSavingLinks(recordSize); }

INT4 mPopSavedLink(void* buffer, INT4 recordSize) {
  MHANDLE hLink = nullptr;
  // The arguments are tested before PopLocked, so a bad call does not use up a handle.
  const XDATA* record = buffer && recordSize > 0 ? PopLocked(hLink) : nullptr;
  if (!record) return 0;
  const size_t bytes = static_cast<size_t>(std::min(recordSize, kRecordSize));
  memcpy(buffer, record, bytes);
  // HostArea is rewritten only when the whole record was copied; in a shorter copy the field might
  // lie beyond the buffer's end. A link without a recorded owner keeps the HostArea it had.
  if (bytes == sizeof(XDATA)) {
    XDATA& copy = *static_cast<XDATA*>(buffer);
    if (const LINKOWNER* owner = mFindLinkOwner(copy.Application, copy.Topic, copy.Item)) {
      // Zeroing first and copying one byte less than the field keeps the title terminated, as
      // IsUsable demands when the record is read back.
      memset(copy.HostArea, 0, sizeof copy.HostArea);
      strncpy(copy.HostArea, owner->ownerTitle.c_str(), sizeof copy.HostArea - 1);
    }
  }
  DMGR_UnlockLink(hLink);
  return 1;
}

INT4 mPopSavedLinkF(FSTRING buffer, INT4 length, const INT4& recordSize) {
  if (!buffer.ptText || length <= 0) return 0;
  MHANDLE hLink = nullptr;
  const XDATA* record = PopLocked(hLink);
  if (!record) return 0;
  memset(buffer.ptText, ' ', static_cast<size_t>(length));
  // The smallest of the three sizes wins. With a 2100-byte buffer and a recordSize of 2092, the
  // last 8 bytes stay blank.
  memcpy(buffer.ptText, record, static_cast<size_t>(std::min({recordSize, kRecordSize, length})));
  DMGR_UnlockLink(hLink);
  return 1;
}

INT4 mEndSavingLinks() {
  mSavedLinksState().collected.clear();
  mSavedLinksState().count = 0;
  return 1;
}

INT4 mMakePendingLinkStack() {
  // Without this flag mPushPendingLinkF refuses records and reopenSavedLinks does nothing.
  mSavedLinksState().pendingMade = true;
  return 1;
}

INT4 mPushPendingLink(const void* record, INT4 recordSize) {
  SavedLinksState& s = mSavedLinksState();
  if (!record || recordSize <= 0) return 0;
  s.pendingMade = true;
  // Starts zeroed, so the fields missing from a short record read as 0 or empty.
  Record scratch{};
  memcpy(scratch.data(), record, static_cast<size_t>(std::min(recordSize, kRecordSize)));
  s.pending.push_back(scratch);
  const XDATA& x = AsLink(scratch);
  // An unusable record stays on the stack without an owner, so that reopenSavedLinks can count it
  // as dropped and tell the user.
  if (IsUsable(x)) mBindLinkToCurrentWorksheet(x.Application, x.Topic, x.Item, nullptr);
  return 1;
}

INT4 mPushPendingLinkF(FSTRING buffer, INT4 length, const INT4& recordSize) {
  SavedLinksState& s = mSavedLinksState();
  if (!s.pendingMade || !buffer.ptText || recordSize <= 0) return 0;
  Record scratch{};
  memcpy(scratch.data(), buffer.ptText, static_cast<size_t>(std::min({recordSize, kRecordSize, length})));
  s.pending.push_back(scratch);
  return 1;
}

INT4 DdeLinks::reopenSavedLinks() {
  SavedLinksState& s = mSavedLinksState();
  if (!s.pendingMade || s.pending.empty()) return 0;
  // The records are taken off the stack in the order they were read.
  std::vector<Record> records;
  // The swap empties the shared stack before any box is shown or link opened, so every later
  // return leaves it empty.
  records.swap(s.pending);
  if (!mDdeEnsureLoaded()) {
    // The records are dropped, and the owners recorded for them with them.
    for (const Record& record : records)
      if (IsUsable(AsLink(record))) mDdeUnbindLink(AsLink(record).Application, AsLink(record).Topic, AsLink(record).Item);
    return 0;
  }
  // The usable records keep their order at the front and the damaged ones follow from `bad`.
  // droppedSome must be set before the erase, which invalidates that iterator.
  const auto bad = std::stable_partition(records.begin(), records.end(),
                                         [](const Record& r) { return IsUsable(AsLink(r)); });
  const bool droppedSome = bad != records.end();
  records.erase(bad, records.end());
  const bool anyActive = std::any_of(records.begin(), records.end(),
                                     [](const Record& r) { return AsLink(r).Status == LINK_ACTIVE; });
  // No box appears when no record was saved Active. Any answer but Yes leaves activate false.
  const bool activate = anyActive && mMessageBox(kActivateQuestion, mProgramString(IDS_PRODUCT_NAME),
                                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
  mClearRunTimeErrors();
  INT4 opened = 0;
  // A failure does not stop the rest. Of 5 records with 1 damaged and 1 that will not open, 3 are
  // counted; the errors are shown first, then the note.
  for (const Record& record : records)
    if (Reopen(AsLink(record), activate)) ++opened;
  mShowRunTimeErrors();
  if (droppedSome) mMessageBox(kDroppedNote, mProgramString(IDS_PRODUCT_NAME), MB_OK | MB_ICONINFORMATION);
  return opened;
}
