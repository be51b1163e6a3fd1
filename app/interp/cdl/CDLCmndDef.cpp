// The collection of command definitions and its reader (see CDLCmndDef.h).
#define QVX_MODULE "CDLCmndDef"
#include "interp/cdl/CDLCmndDef.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "interp/PendingMessage.h"
#include "interp/cdl/CDLFormat.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "interp/cdl/CDLStream.h"
#include "qvxbase.h"

namespace {

// Loads command definitions from a binary stream into a map keyed by four-character words, and
// hands a command to the definition found under its word for parsing. Records collect in a local
// map first and are merged only after the whole stream has been read without error. The collection
// is one process-wide static, so loading has to come before matching: until then no word counts as
// defined.
constexpr INT4 kBadDefinitionFile = 236;

bool HeaderIsGood(CDLStream& in) {
  std::uint32_t type = 0;
  std::int32_t length = 0;
  // The length is bounded before the read because text is a fixed buffer of kCDLHeaderLimit bytes.
  if (!in.U32(type) || !in.I32(length) || length < 0 || length > kCDLHeaderLimit) return false;
  char text[kCDLHeaderLimit] = {};
  if (in.Raw(text, static_cast<size_t>(length)) != static_cast<size_t>(length)) return false;
  return type == CDL_HEADER && length >= kCDLHeaderCompared &&
         std::memcmp(text, kCDLHeaderText, kCDLHeaderCompared) == 0;
}

String KeyOf(const char* name) {
  std::string key(name);
  // resize pads or cuts: LET gains one blank, REGRESS becomes REGR.
  key.resize(4, ' ');
  return String(key.substr(0, 4).c_str());
}

}  // namespace

void CDLCmndDef::mReadCommandDefinitions(CDLStream& in) {
  PendingMessage pm;
  if (!HeaderIsGood(in)) {
    pm.Record(kBadDefinitionFile, 1, 1);
    return;
  }
  std::map<String, CDLCmnd, CDLNameLess> read;
  while (in.Left() >= 4) {
    mCDLExpectRecord(in, CDL_QVX_CMND, "eRec == CDL_QVX_CMND", QVX_MODULE, __LINE__);
    CDLCmnd command;
    String name;
    command.Read(in, name);
    if (in.Bad()) break;
    read.try_emplace(KeyOf(name), std::move(command));
  }
  if (in.Bad()) {
    pm.Record(kBadDefinitionFile, 1, 1);
    return;
  }
  // try_emplace keeps a definition already held from an earlier read.
  for (auto& [key, command] : read) mapCommands.try_emplace(key, std::move(command));
}

CDLCmnd* CDLCmndDef::mFindCommandDefinition(const String& key) {
  const auto at = mapCommands.find(key);
  return at == mapCommands.end() ? nullptr : &at->second;
}

MBOOL CDLCmndDef::mMatchCommandDefinition(const String& word, CDLQVXCommand& command, MBOOL& defined) {
  defined = 1;
  CDLCmnd* definition = mFindCommandDefinition(word);
  if (!definition) {
    defined = 0;
    return 0;
  }
  MBOOL aborted = 0;
  const MBOOL ok = definition->mParseCDLCommand(command, aborted);
  // An abort returns 0 with defined still 1, so the caller can tell it from an unknown word.
  return ok && !aborted ? 1 : 0;
}

void CDLCmndDef::mFreeCommandDefinitions() { mapCommands.clear(); }

CDLCmndDef& mCDLCmndDef() {
  static CDLCmndDef collection;
  return collection;
}
