// Command and subcommand definitions of the definition-driven commands, and the
// parse of a command line and its subcommand lines against them.
//
// A CDLCmnd holds its subcommands by name; a CDLSubCmnd its own subcommands (to any
// depth), the names it excludes once given, and whether it is required and
// repeatable. mParseCDLCommand matches the command line's arguments, reads the
// subcommand lines through the subcommand reader (each word found among the levels
// entered so far or at command level), checks the one-of groups, exclusions and
// required subcommands, and fills the parsed tree (CDLQVXCommand.h). After a
// failure or ABORT the tree is empty again.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "interp/cdl/CDLArgPat.h"

class CDLQVXCommand;

class CDLSubCmnd : public CDLDefinition {
 public:
  CDLSubCmnd() = default;
  CDLSubCmnd(const CDLSubCmnd& other);  // copies every child into a new object
  CDLSubCmnd& operator=(const CDLSubCmnd&) = delete;
  CDLSubCmnd(CDLSubCmnd&&) = default;

  // Reads a subcommand record (type word included); name receives its name.
  void Read(CDLStream& in, String& name);
  CDLSubCmnd* FindChild(const char* name) const;
  // Appends the names of the children, each followed by its own children's.
  void CollectNames(std::vector<String>& names) const;
  void AppendExcluded(std::vector<String>& names) const;
  // 1 when every required child is somewhere in the tree, and the same holds below
  // each child node of `node`; message 225 for each one missing.
  MBOOL CheckRequiredChildren(CDLQVXCommand& root, CDLQVXCommand& node, PendingMessage& pm) const;

  std::vector<String> lstExcluded;
  std::map<String, std::unique_ptr<CDLSubCmnd>, CDLNameLess> mapChildren;
  MBOOL bRequired = 0;
  MBOOL bRepeatable = 0;
};

class CDLCmnd : public CDLDefinition {
 public:
  // Reads a command record after its type word; name receives its name.
  void Read(CDLStream& in, String& name);
  CDLSubCmnd* FindSubcmnd(const char* name);
  void CollectSubcmndNames(std::vector<String>& names) const;
  // 1 when every required subcommand is somewhere in the tree and every child node
  // has its required children; message 224 for each one missing.
  MBOOL CheckRequiredSubcmnds(CDLQVXCommand& root, PendingMessage& pm);
  // Parses the current line and its subcommand lines into root; aborted is 1 when
  // the user ended the subcommands with ABORT. 1 when everything was accepted.
  MBOOL mParseCDLCommand(CDLQVXCommand& root, MBOOL& aborted);

  std::map<String, CDLSubCmnd, CDLNameLess> mapSubcmnds;
};
