// The walks over the link-to-worksheet table that keep links in step with their
// worksheets: a Data window destroyed, a worksheet retitled, the project saved. Each
// walks the keys as they were when it started, and skips an entry gone meanwhile.
#include <windows.h>

#include <cstring>
#include <vector>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdePrefs.h"
#include "links/LinkCreation.h"
#include "links/LinkOwners.h"
#include "qvxservice.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"

namespace {

constinit ServiceSlot<LinkSourceNames> g_sourceNames;

std::vector<std::string> KeySnapshot() {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : mLinkOwnerTable().entries) keys.push_back(key);
  return keys;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) == 0; }

bool IsOwnService(const std::string& application) {
  return SameIgnoringCase(application, mProgramString(IDS_PRODUCT_NAME));
}

std::string Normalised(const std::string& name) { return mNormaliseLinkName(name); }

// The text after the topic's first "]", or none when it has no "]".
bool RestOfTopic(const std::string& topic, std::string& rest) {
  const size_t close = topic.find(']');
  if (topic.empty() || topic[0] != '[' || close == std::string::npos) return false;
  rest = topic.substr(close + 1);
  return true;
}

// Closes the open link of the entry and opens it again under the new topic, owned
// by the title; its run-time errors are shown.
void Reopen(const LINKOWNER& entry, const std::string& newTopic, const std::string& ownerTitle) {
  mClearRunTimeErrors();
  const std::string application = Normalised(entry.application), topic = Normalised(entry.topic),
                    item = Normalised(entry.item);
  MHANDLE hLink = DMGR_LookupLink(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str());
  const XDATA* record = hLink ? DMGR_LockLink(hLink) : nullptr;
  if (!record) return;
  const LINKITEM link = *reinterpret_cast<const LINKITEM*>(record);
  DMGR_UnlockLink(hLink);
  DMGR_CloseExternalDataLink(mDdeGetManager(), application.c_str(), topic.c_str(), item.c_str());

  const std::string topicNow = Normalised(newTopic);
  mBindLinkToWorksheet(application.c_str(), topicNow.c_str(), item.c_str(), ownerTitle.c_str());
  const XDATA& x = link.xData;
  if (!DMGR_OpenExternalDataLink(mDdeGetManager(), application.c_str(), topicNow.c_str(), item.c_str(), x.AnchorRow,
                                 x.AnchorColumn, x.EndRow, x.EndColumn, x.Commands, x.UpdateMethod, link.UserFn,
                                 x.Priority, x.Status, x.Action)) {
    INT4 code = mDdeErrorToRunTimeError();
    if (code) mPushRunTimeError(&code);
  }
  mShowRunTimeErrors();
}

}  // namespace

std::string LinkSourceNames::topic(const std::string& name, const std::string& rest) {
  return "[" + (name.empty() ? std::string(mProgramString(IDS_UNTITLED)) : name) + "]" + rest;
}

LinkSourceNames& mLinkSourceNames() { return g_sourceNames.get(); }
void mSetLinkSourceNames(LinkSourceNames* names) { g_sourceNames.install(names); }

void mCloseWorksheetLinks(MHWND window) {
  auto& entries = mLinkOwnerTable().entries;
  for (const std::string& key : KeySnapshot()) {
    auto found = entries.find(key);
    if (found == entries.end() || mCFindWorksheetByTitle(found->second.ownerTitle.c_str()) != window) continue;
    const LINKOWNER entry = found->second;
    if (mDdeIsLoaded())
      DMGR_CloseExternalDataLink(mDdeGetManager(), Normalised(entry.application).c_str(),
                                 Normalised(entry.topic).c_str(), Normalised(entry.item).c_str());
    entries.erase(key);
  }
}

void mLinksWorksheetRenamed(const char* newTitleText, const char* oldTitleText) {
  const std::string newTitle = newTitleText ? newTitleText : "", oldTitle = oldTitleText ? oldTitleText : "";
  auto& entries = mLinkOwnerTable().entries;
  for (const std::string& key : KeySnapshot()) {
    auto found = entries.find(key);
    if (found == entries.end()) continue;
    const LINKOWNER entry = found->second;
    std::string rest;
    const bool namesOld = RestOfTopic(entry.topic, rest) && SameIgnoringCase(rest, oldTitle);
    const bool ownedByOld = SameIgnoringCase(entry.ownerTitle, oldTitle);
    const std::string ownerTitle = ownedByOld ? newTitle : entry.ownerTitle;
    if (namesOld && IsOwnService(entry.application) && mDdeIsLoaded()) {
      // The topic changes: the link is reopened under it (the project's name taken
      // afresh, as the server offers the worksheet now).
      Reopen(entry, mLinkSourceNames().topic("", newTitle), ownerTitle);
    } else if (ownedByOld) {
      // Same link, new owner: re-owned in place (reopening would deliver it again).
      mBindLinkToWorksheet(entry.application.c_str(), entry.topic.c_str(), entry.item.c_str(), ownerTitle.c_str());
    }
  }
}

void mLinksProjectSaved() {
  auto& entries = mLinkOwnerTable().entries;
  for (const std::string& key : KeySnapshot()) {
    auto found = entries.find(key);
    if (found == entries.end()) continue;
    const LINKOWNER entry = found->second;
    std::string rest;
    // A topic that names no worksheet ("System") keeps its name.
    if (!IsOwnService(entry.application) || !mDdeIsLoaded() || !RestOfTopic(entry.topic, rest)) continue;
    const std::string newTopic = mLinkSourceNames().topic("", rest);
    if (!SameIgnoringCase(newTopic, entry.topic)) Reopen(entry, newTopic, entry.ownerTitle);
  }
}
