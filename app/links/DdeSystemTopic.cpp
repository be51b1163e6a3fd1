// The System topic of the program's DDE server (see DdeSystemTopic.h).
#include "links/DdeSystemTopic.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdeServer.h"
#include "links/LinkOwners.h"
#include "resources/ProgramStrings.h"

namespace {

constexpr size_t kAnswerSize = 65000;
constexpr size_t kMaxTopic = 511;
constexpr const char* kSetExecuteTopic = "SetExecuteTopic(";

// The text in a zero-filled movable block of 65000 bytes (cut to 64999 characters).
MHANDLE Answer(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kAnswerSize);
  if (!block) return nullptr;
  if (char* p = static_cast<char*>(GlobalLock(block))) {
    memcpy(p, text.data(), std::min(text.size(), kAnswerSize - 1));
    GlobalUnlock(block);
    return block;
  }
  GlobalFree(block);
  return nullptr;
}

bool Is(const char* item, const char* name) { return _stricmp(item, name) == 0; }

// The answer of a fixed item from its string; false when the item is not one of them
// or its string cannot be read.
bool FixedAnswer(const char* item, std::string& text) {
  static constexpr struct {
    const char* name;
    UINT4 string;
  } kItems[] = {{"Topics", IDS_DDE_SYS_TOPICS}, {"SysItems", IDS_DDE_SYS_ITEMS}, {"Formats", IDS_DDE_SYS_FORMATS}};
  for (const auto& row : kItems) {
    if (!Is(item, row.name)) continue;
    text = mProgramString(row.string);
    return !text.empty();
  }
  return false;
}

}  // namespace

MHANDLE mDdeServeSystemTopic(const char* item) {
  if (!item) return nullptr;
  if (!mBindLinkToCurrentWorksheet(mProgramString(IDS_PRODUCT_NAME), "SYSTEM", item, nullptr)) return nullptr;
  std::string text;
  if (FixedAnswer(item, text)) return Answer(text);
  if (Is(item, "Status")) {
    text = mProgramString(mDdeMustWait(nullptr) ? IDS_DDE_SYS_BUSY : IDS_DDE_SYS_READY);
    return text.empty() ? nullptr : Answer(text);
  }
  if (Is(item, "Help")) {
    for (UINT4 id = IDS_DDE_SYS_HELP_FIRST; id <= IDS_DDE_SYS_HELP_LAST; ++id) text += mProgramString(id);
    return Answer(text);
  }
  if (Is(item, "Session")) return Answer(mDdeHost().sessionText());  // the user's clipboard is left alone
  if (const char* marker = strstr(item, kSetExecuteTopic)) {
    std::string topic(marker + strlen(kSetExecuteTopic));
    topic = topic.substr(0, topic.find(')'));
    if (topic.size() > kMaxTopic) topic.resize(kMaxTopic);
    mDdeSetExecuteTopic(topic.c_str());
    return Answer("");
  }
  return nullptr;
}
