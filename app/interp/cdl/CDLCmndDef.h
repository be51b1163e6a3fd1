// The command definitions of the definition-driven commands, read once per run
// from the compiled command-definition file and looked up by command word.
//
// Reading: a header (type 0, at most 84 text bytes beginning with "Quorvex
// Commands Version: 1"), then command records to the end of the file. A bad
// header, and equally a file that ends inside a record or holds a count larger
// than the rest of it, gives message 236 and leaves the collection as it was
// (empty on the first read): nothing of a damaged file is used. A nested record
// whose type word is not the expected one shows the base library's non-fatal
// assertion and is read as the expected kind. Of two commands whose names begin
// with the same four letters, the first read stays.
#pragma once
#include <map>

#include "interp/cdl/CDLCmnd.h"

class CDLStream;

class CDLCmndDef {
 public:
  void mReadCommandDefinitions(CDLStream& in);
  // The command stored under the key (four characters, blank-padded), or null.
  CDLCmnd* mFindCommandDefinition(const String& key);
  // defined = 1 and the parse's result when the word has a definition (0 when the
  // user ended the subcommands with ABORT); defined = 0 and 0 when it has none.
  MBOOL mMatchCommandDefinition(const String& word, CDLQVXCommand& command, MBOOL& defined);
  void mFreeCommandDefinitions();

  std::map<String, CDLCmnd, CDLNameLess> mapCommands;
};

// The one collection of the process.
CDLCmndDef& mCDLCmndDef();
