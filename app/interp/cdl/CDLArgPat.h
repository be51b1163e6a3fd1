// Argument patterns of the definition-driven commands and the part every command
// and subcommand definition shares.
//
// A command or subcommand may be written in several argument forms; each is a
// CDLArgPat: its input argument definitions, then its output argument definitions
// (CDLArgDef.h). mMatchArgPattern tries every pattern of a definition on the
// current line's arguments (ParsedCommand.h) at once, argument by argument, and
// hands the values of the one that fits to the parsed command; it makes sure one
// message has been printed when none fits.
#pragma once
#include <map>
#include <vector>

#include "interp/cdl/CDLArgDef.h"
#include "kernels/String.h"

class CDLStream;
class PendingMessage;

// Orders names by the base library's case-sensitive comparison.
struct CDLNameLess {
  bool operator()(const String& a, const String& b) const;
};
// 1 when the two names are equal under that comparison.
bool mCDLSameName(const char* a, const char* b);

class CDLArgPat {
 public:
  // Reads an argument-pattern record (type word included); name receives its name.
  void Read(CDLStream& in, String& name);

  std::vector<CDLArgDef> vecInputs;
  std::vector<CDLArgDef> vecOutputs;
  String strName;
};

class CDLDefinition {
 public:
  virtual ~CDLDefinition() = default;

  // Reads the common part of a command or subcommand record; name receives the name.
  void Read(CDLStream& in, String& name);
  // The i-th (from 1) input or output definition of the named pattern, or null.
  const CDLArgDef* GetArgDef(const char* pattern, MBOOL input, INT4 i) const;
  // The place after (input, i): the next definition on that side, or the first
  // output definition after the last input one. 1 when it holds a definition.
  MBOOL NextArgDef(const char* pattern, MBOOL input, INT4 i, MBOOL& nextInput, INT4& next) const;
  // Matches the current line's arguments against the patterns; on success the
  // values are in the two lists and the pattern's name in `pattern`. 0 after a
  // message has been printed.
  MBOOL mMatchArgPattern(CDLArgList& inputs, CDLArgList& outputs, String& pattern, PendingMessage& pm) const;
  // Prints that one of the group's subcommands must be given.
  void mReportRequiredGroup() const;

  std::vector<String> lstGroupNames;
  MBOOL bGroupMemberGiven = 0;  // working flag of one parse
  MBOOL bSubcmndRequired = 0;
  String strName;
  UINT4 u4Kept = 1;
  String strPreProcess;
  String strPostProcess;
  String strValidation;
  std::map<String, CDLArgPat, CDLNameLess> mapPatterns;
};
