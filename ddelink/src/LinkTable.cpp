// The link table: every open link as one record, keyed by its link name, and the
// last error of the library.
#include <cstdio>
#include <cstring>
#include <vector>

#include "LinkManager.h"

namespace qvxlink {

namespace {

// The one table behind every link call; while it is null, lookups find nothing and deletes do
// nothing. The handles given out are its item handles, so a handle can be checked only while the
// table exists.
MHANDLE g_linkTable = nullptr;  // created on the first insert
INT4 g_lastError = 0;
MMODULE g_module = nullptr;

constexpr INT2 kLinkBuckets = 16;

// A null text passes, since the formatting and copying code treats it as empty. At most 255
// characters fit, leaving one byte for the terminator.
bool Fits(const char* text) { return !text || strlen(text) < kNameField; }

}  // namespace

void RecordModule(MMODULE module) { g_module = module; }
MMODULE Module() { return g_module; }

bool mLinkTableExists() { return g_linkTable != nullptr; }

void mSetLastError(INT4 code) { g_lastError = code; }
INT4 mLastError() { return g_lastError; }

bool mTextsFit(const char* application, const char* topic, const char* item, const char* commands) {
  return Fits(application) && Fits(topic) && Fits(item) && Fits(commands);
}

bool mFormatLinkName(char (&name)[512], const char* application, const char* topic, const char* item) {
  // The brackets, comma and space add 6 characters, so the three texts may hold 505 together.
  // Three texts of 255 pass mTextsFit but need 771 characters and are refused here; a cut name
  // could match another link's key.
  int written = snprintf(name, sizeof name, "[%s(%s, %s)]", application ? application : "", topic ? topic : "",
                         item ? item : "");
  if (written < 0 || static_cast<size_t>(written) >= sizeof name) {
    name[0] = '\0';
    return false;
  }
  return true;
}

MHANDLE mInsertLink(const LINKITEM& link) {
  if (!g_linkTable) g_linkTable = mHashMakeTable(kLinkBuckets, static_cast<INT2>(sizeof(LINKITEM)));
  MHANDLE hLink = g_linkTable ? mHashInsert(g_linkTable, link.xData.LinkName, &link) : nullptr;
  if (!hLink) mSetLastError(DMGR_ERR_MEMORY);
  return hLink;
}

MHANDLE mLookupLink(const char* application, const char* topic, const char* item) {
  if (!g_linkTable) return nullptr;
  char name[512];
  if (!mFormatLinkName(name, application, topic, item)) return nullptr;
  // The lookup writes the found record into a buffer, although only the handle is wanted here.
  Scratch<LINKITEM> scratch;
  if (!scratch.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return nullptr;
  }
  return mHashLookup(g_linkTable, name, scratch.get());
}

// Walks the table comparing handle values, so a stale handle is never locked or read to find out
// whether it is valid. The cost grows with the number of links.
bool mIsLinkHandle(MHANDLE hLink) {
  if (!g_linkTable || !hLink) return false;
  struct Search {
    MHANDLE wanted;
    bool found;
  } search{hLink, false};
  mHashEnumItems(
      g_linkTable,
      [](MHANDLE hItem, MCALLERWORD word) -> INT4 {
        auto* s = reinterpret_cast<Search*>(word);
        if (hItem == s->wanted) s->found = true;
        return 1;
      },
      reinterpret_cast<MCALLERWORD>(&search));
  return search.found;
}

LINKITEM* mLockLinkItem(MHANDLE hLink) {
  if (!mIsLinkHandle(hLink)) return nullptr;
  return static_cast<LINKITEM*>(mHashLock(g_linkTable, hLink));
}

void mUnlockLinkItem(MHANDLE hLink) {
  if (g_linkTable && hLink) mHashUnlock(g_linkTable, hLink);
}

INT4 mDeleteLink(MHANDLE hLink) {
  if (!g_linkTable) return 0;
  char name[512] = {};
  // The name is copied out because deletion goes by key and the item must be unlocked first. An
  // unknown handle leaves the name empty, so nothing is deleted and the result is still 1.
  if (LINKITEM* link = mLockLinkItem(hLink)) {
    memcpy(name, link->xData.LinkName, sizeof name);
    mUnlockLinkItem(hLink);
  }
  if (name[0]) mHashDelete(g_linkTable, name);
  return 1;
}

INT4 mSetLinkStatus(MHANDLE hLink, INT4 status) {
  if (!hLink) return 0;
  LINKITEM* link = mLockLinkItem(hLink);
  if (!link) {
    mSetLastError(DMGR_ERR_NO_LINK);
    return 0;
  }
  INT4 result = 1;
  // Checked with the item locked, so both outcomes go through the one unlock below.
  if (status < LINK_ACTIVE || status > LINK_THAWING) {
    mSetLastError(DMGR_ERR_STATUS);
    result = 0;
  } else {
    link->xData.Status = status;
  }
  mUnlockLinkItem(hLink);
  return result;
}

INT4 mEnumLinks(LINKENUMFN function, MCALLERWORD value) {
  if (g_linkTable && function) mHashEnumItems(g_linkTable, function, value);
  return 1;
}

INT4 mCountTableItems(MHANDLE hTable) {
  INT4 count = 0;
  // A table not yet created counts as empty. The callback adds one through the pointer passed in
  // word, and the comma expression then returns 1.
  if (hTable)
    mHashEnumItems(
        hTable, [](MHANDLE, MCALLERWORD word) -> INT4 { return ++*reinterpret_cast<INT4*>(word), 1; },
        reinterpret_cast<MCALLERWORD>(&count));
  return count;
}

void mDeleteAllLinks() {
  if (!g_linkTable) return;
  // Handles are gathered first and deleted afterwards, so the table does not change under its own
  // enumeration.
  std::vector<MHANDLE> links;
  mHashEnumItems(
      g_linkTable,
      [](MHANDLE hItem, MCALLERWORD word) -> INT4 {
        reinterpret_cast<std::vector<MHANDLE>*>(word)->push_back(hItem);
        return 1;
      },
      reinterpret_cast<MCALLERWORD>(&links));
  for (MHANDLE hLink : links) mDeleteLink(hLink);
}

}  // namespace qvxlink

using namespace qvxlink;

MHANDLE DMGR_LookupLink(MHANDLE, const char* application, const char* topic, const char* item) {
  return mLookupLink(application, topic, item);
}

INT4 DMGR_EnumLinks(MHANDLE, LINKENUMFN function, MCALLERWORD value) { return mEnumLinks(function, value); }

// The pointer leads into the table's own record, so the host's changes take effect there. Each
// successful call needs a DMGR_UnlockLink, and the pointer must not be used after it.
XDATA* DMGR_LockLink(MHANDLE hLink) {
  LINKITEM* link = mLockLinkItem(hLink);
  return link ? &link->xData : nullptr;
}

INT4 DMGR_UnlockLink(MHANDLE hLink) {
  mUnlockLinkItem(hLink);
  return 1;
}

INT4 DMGR_GetLastError(void) { return mLastError(); }
