// The link-to-worksheet table (see LinkOwners.h).
#include "links/LinkOwners.h"

#include <windows.h>

#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

// Keeps the table that ties each client link to its worksheet, one entry per key built from the
// link's three names. Binding, unbinding and finding all go through mLinkOwnerKey, so callers may
// pass the names in any case. Names within the 505 characters allowed for a link make a key of at
// most 508, which stays under this limit.
constexpr size_t kMaxKey = 511;

std::string Upper(const char* text) {
  std::string s = text ? text : "";
  if (!s.empty()) CharUpperBuffA(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

}  // namespace

LinkOwnerTable& mLinkOwnerTable() {
  static LinkOwnerTable state;
  return state;
}

std::string mLinkOwnerKey(const char* application, const char* topic, const char* item) {
  // '\x01' ends each name: no typed name holds it.
  std::string key = Upper(application) + '\x01' + Upper(topic) + '\x01' + Upper(item) + '\x01';
  // The empty string marks names that are too long; binding refuses it, so a search for such names
  // finds nothing.
  return key.size() > kMaxKey ? std::string() : key;
}

INT4 mBindLinkToWorksheet(const char* application, const char* topic, const char* item, const char* ownerTitle) {
  const std::string key = mLinkOwnerKey(application, topic, item);
  if (key.empty()) return 0;
  const std::string title = ownerTitle ? ownerTitle : "";
  auto& entries = mLinkOwnerTable().entries;
  // The title is compared with its case, so a change of case alone rewrites the entry and looks
  // the worksheet up afresh.
  if (auto found = entries.find(key); found != entries.end() && found->second.ownerTitle == title) return 1;
  MHWND handle = mCFindWorksheetByTitle(title.c_str());
  entries[key] = LINKOWNER{handle, handle ? mCFindWorksheet(handle) : nullptr, title, application ? application : "",
                           topic ? topic : "", item ? item : ""};
  return 1;
}

INT4 mBindLinkToCurrentWorksheet(const char* application, const char* topic, const char* item, const void*) {
  return mBindLinkToWorksheet(application, topic, item, mGetCurrentWorksheetTitle());
}

void mDdeUnbindLink(const char* application, const char* topic, const char* item) {
  const std::string key = mLinkOwnerKey(application, topic, item);
  if (!key.empty()) mLinkOwnerTable().entries.erase(key);
}

const LINKOWNER* mFindLinkOwner(const char* application, const char* topic, const char* item) {
  const auto& entries = mLinkOwnerTable().entries;
  auto found = entries.find(mLinkOwnerKey(application, topic, item));
  // The pointer leads into the map and is valid until that entry is erased.
  return found == entries.end() ? nullptr : &found->second;
}
