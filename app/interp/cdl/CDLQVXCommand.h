// One node of a parsed definition-driven command: the root for the command, one
// node below it for each subcommand accepted (in the order given), a sub-subcommand
// below its subcommand's node. A handler reads the matched argument values through
// the accessors of CDLCmndUtilities.h; the tree and its temporary variables live
// for one command.
#pragma once
#include <list>
#include <memory>

#include "interp/cdl/CDLArgDef.h"
#include "kernels/String.h"

class CDLQVXCommand {
 public:
  CDLQVXCommand() = default;
  CDLQVXCommand(const CDLQVXCommand&) = delete;
  CDLQVXCommand& operator=(const CDLQVXCommand&) = delete;
  ~CDLQVXCommand() { Reset(); }

  // The node named `name`, searched depth first from this node: the node itself,
  // then its children's subtrees from the last child back to the first. Null when
  // none.
  CDLQVXCommand* Find(const char* name);
  // Hangs the node below the node named parentName; a node of the same name is
  // replaced unless repeatable.
  void AddChild(std::unique_ptr<CDLQVXCommand> node, const char* parentName, MBOOL repeatable);
  // Empties the node and its subtree and deletes the temporary variables.
  void Reset();
  // Copies the output variables of the node and its subtree into their worksheets.
  void CommitOutputs();

  CDLArgList vecInputs;
  CDLArgList vecOutputs;
  std::list<std::unique_ptr<CDLQVXCommand>> lstChildren;
  String strName;
  String strPattern;
};
