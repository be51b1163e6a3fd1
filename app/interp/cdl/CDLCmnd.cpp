// Command and subcommand definitions and the definition-driven parse (see
// CDLCmnd.h).
#define QVX_MODULE "CDLCmnd"
#include "interp/cdl/CDLCmnd.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/AnswerRoutines.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "interp/ReaderState.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/PendingMessage.h"
#include "interp/Reader.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "interp/cdl/CDLHooks.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "interp/cdl/CDLStream.h"
#include "qvxbase.h"

namespace {

constexpr INT4 kCompletionImpossible = 24;
constexpr INT4 kSubcommandRequired = 203;
constexpr INT4 kNotPermittedHere = 219;
constexpr INT4 kNotInConjunction = 220;
constexpr INT4 kRequiredSubcommand = 224;
constexpr INT4 kRequiredSubsubcommand = 225;
constexpr INT4 kSubsubcommandRequired = 237;

// This comes to 60 bytes, in reading order: type word, skipped word, name, required flag, kept
// word, three routine names, the counts of groups, patterns and exclusions, the two flags and the
// count of children. Texts take at least 5 bytes, the rest 4.
constexpr size_t kSmallestSubcommand = 4 + 4 + 5 + 4 + 4 + 5 + 5 + 5 + 4 + 4 + 4 + 4 + 4 + 4;

bool Empty(const String& s) { return s.Text()[0] == '\0'; }

bool Holds(const std::vector<String>& names, const char* name) {
  return std::any_of(names.begin(), names.end(), [&](const String& n) { return mCDLSameName(n, name); });
}

// Message N printed at once after the held code is dropped, so that N itself shows.
void ReportOwn(PendingMessage& pm, INT4 code) {
  pm.Code = 0;
  pm.Record(code, 1, 1);
}

// CommandWord becomes the first four characters of the name, blank-padded.
void SetCommandWord(const char* name) {
  // "FIT" becomes "FIT " and "RESIDUALS" becomes "RESI". The array has no terminating zero, so its
  // length has to travel with it.
  char word[4] = {' ', ' ', ' ', ' '};
  for (int i = 0; i < 4 && name[i]; ++i) word[i] = name[i];
  const INT4 length = 4;
  SETCMDN(FSTRING{word, length}, length);
}

// Whether the line just read goes on with subcommands (it ends in ";"), and
// whether it ends the subcommands: the end of input, errors counted for the
// command, or a line ending in ".". Both look at the line's last significant
// character, where the reader leaves a line's terminator, as the subcommand reader
// does.
bool LineContinues() { return subc::LastChar() == ';'; }
INT4 SubcommandsEnded() {
  return mReaderState().EndOfInput > 0 || GETIERR() > 0 || subc::LastChar() == '.' ? 1 : 0;
}

// A refused subcommand line: typed, it is ignored and the user may go on; from a
// file or macro the rest of the subcommands goes and the command fails (24).
void mRejectSubcmnd(INT4& endFlag, PendingMessage& pm) {
  RESERR();
  if (subc::FromKeyboard()) {
    mStreamSkip(8);
    mStreamPutText("* Subcommand ignored.");
    mStreamForceLine();
    endFlag = 0;
    return;
  }
  endFlag = 1;
  mStreamSkip(8);
  mStreamPutText("* Remaining subcommands ignored.");
  mStreamForceLine();
  pm.Record(kCompletionImpossible, 0, 1);
}

}  // namespace

// ------------------------------------------------------------------ subcommands
CDLSubCmnd::CDLSubCmnd(const CDLSubCmnd& other)
    : CDLDefinition(other), lstExcluded(other.lstExcluded), bRequired(other.bRequired),
      bRepeatable(other.bRepeatable) {
  // The children are held by unique_ptr, so a copy has to clone each of them; this same
  // constructor does it level by level down to the leaves.
  for (const auto& [name, child] : other.mapChildren) mapChildren.emplace(name, std::make_unique<CDLSubCmnd>(*child));
}

// The subcommand's own type word and one unused word come before the common part, and the nested
// subcommands come last, each read by this same method.
void CDLSubCmnd::Read(CDLStream& in, String& name) {
  mCDLExpectRecord(in, CDL_QVX_SUBCMND, "eRec == CDL_QVX_SUBCMND", QVX_MODULE, 1480);
  std::uint32_t skipped = 0, required = 0, repeatable = 0;
  in.U32(skipped);
  CDLDefinition::Read(in, name);
  std::int32_t n = 0;
  if (!in.Count(n, 5)) return;
  for (std::int32_t i = 0; i < n && !in.Bad(); ++i) in.Text(lstExcluded.emplace_back());
  in.U32(required);
  in.U32(repeatable);
  bRequired = static_cast<MBOOL>(required);
  bRepeatable = static_cast<MBOOL>(repeatable);
  if (!in.Count(n, kSmallestSubcommand)) return;
  for (std::int32_t i = 0; i < n && !in.Bad(); ++i) {
    auto child = std::make_unique<CDLSubCmnd>();
    String key;
    child->Read(in, key);
    // The first child of a name stays; a later one is destroyed here after its bytes have been
    // consumed.
    mapChildren.try_emplace(key, std::move(child));
  }
}

// The child stays owned by this definition; null means the name is not among its direct children.
// Deeper levels are not searched.
CDLSubCmnd* CDLSubCmnd::FindChild(const char* name) const {
  const auto at = mapChildren.find(String(name));
  return at == mapChildren.end() ? nullptr : at->second.get();
}

// Lists each name before those of its children. Run turns the reader's result into an index into
// this list, so order and number must match the keyword cells built from it. A name used under two
// parents appears twice.
void CDLSubCmnd::CollectNames(std::vector<String>& names) const {
  for (const auto& [name, child] : mapChildren) {
    names.push_back(name);
    child->CollectNames(names);
  }
}

void CDLSubCmnd::AppendExcluded(std::vector<String>& names) const {
  names.insert(names.end(), lstExcluded.begin(), lstExcluded.end());
}

// Required names are looked up from the root, and the descent follows only the nodes actually
// given, so a subcommand that was left out does not demand its own children.
MBOOL CDLSubCmnd::CheckRequiredChildren(CDLQVXCommand& root, CDLQVXCommand& node, PendingMessage& pm) const {
  MBOOL result = 1;
  for (const auto& [name, child] : mapChildren) {
    if (child->bRequired && !root.Find(name)) {
      result = 0;
      SetCommandWord(name);
      ReportOwn(pm, kRequiredSubsubcommand);
    }
  }
  // All names missing at this level have been reported by now; the levels below are checked only
  // when this one is complete.
  if (!result) return 0;
  for (const auto& childNode : node.lstChildren)
    if (const CDLSubCmnd* d = FindChild(childNode->strName))
      if (!d->CheckRequiredChildren(root, *childNode, pm)) result = 0;
  return result;
}

// ---------------------------------------------------------------------- commands
void CDLCmnd::Read(CDLStream& in, String& name) {
  CDLDefinition::Read(in, name);
  std::int32_t n = 0;
  if (!in.Count(n, kSmallestSubcommand)) return;
  for (std::int32_t i = 0; i < n && !in.Bad(); ++i) {
    CDLSubCmnd sub;
    String key;
    sub.Read(in, key);
    mapSubcmnds.try_emplace(key, std::move(sub));
  }
}

// The pointer leads into the map's own entry. Map entries do not move when others are added, which
// lets the subcommand loop keep such pointers in levels_.
CDLSubCmnd* CDLCmnd::FindSubcmnd(const char* name) {
  const auto at = mapSubcmnds.find(String(name));
  return at == mapSubcmnds.end() ? nullptr : &at->second;
}

void CDLCmnd::CollectSubcmndNames(std::vector<String>& names) const {
  for (const auto& [name, sub] : mapSubcmnds) {
    names.push_back(name);
    sub.CollectNames(names);
  }
}

// Each missing subcommand gets its own message. Only when the top level is complete does the check
// go down into the subcommands given.
MBOOL CDLCmnd::CheckRequiredSubcmnds(CDLQVXCommand& root, PendingMessage& pm) {
  MBOOL result = 1;
  for (const auto& [name, sub] : mapSubcmnds) {
    if (sub.bRequired && !root.Find(name)) {
      result = 0;
      SetCommandWord(name);
      ReportOwn(pm, kRequiredSubcommand);
    }
  }
  if (!result) return 0;
  for (const auto& child : root.lstChildren)
    if (const CDLSubCmnd* d = FindSubcmnd(child->strName))
      if (!d->CheckRequiredChildren(root, *child, pm)) result = 0;
  return result;
}

// ------------------------------------------------------------------------ parse
namespace {

// The working state of one parse's subcommand loop.
class SubcommandLoop {
 public:
  SubcommandLoop(CDLCmnd& command, CDLQVXCommand& root, PendingMessage& pm)
      : d_(command), root_(root), pm_(pm), parentName_(command.strName) {}

  // Runs the loop; ok and aborted as the parse keeps them.
  void Run(MBOOL& ok, MBOOL& aborted);
  // Whether a subcommand word was found among the definitions at some point.
  bool GroupMet() const { return group_ != nullptr; }

 private:
  void Word(const String& word, MBOOL& ok, INT4& endFlag);

  CDLCmnd& d_;
  CDLQVXCommand& root_;
  PendingMessage& pm_;
  String parentName_;
  CDLDefinition* group_ = nullptr;  // the definition whose group the last word met
  // The open definitions from a top-level subcommand down to the innermost one; the next word is
  // looked up from the back. The pointers do not own anything.
  std::vector<CDLSubCmnd*> levels_;
  // Names ruled out by the subcommands accepted so far; it only grows during a parse.
  std::vector<String> excluded_;
  // Set when the current word has pushed a level, which must come off again if the word is
  // refused.
  bool matchedNew_ = false;
  bool member_ = false;
  // False when the word was refused because its group already had a member; the group's flag then
  // belongs to that earlier word and Run must not clear it.
  bool groupKept_ = true;
};

void SubcommandLoop::Run(MBOOL& ok, MBOOL& aborted) {
  std::vector<String> names;
  d_.CollectSubcmndNames(names);
  std::string keywords;
  for (const String& n : names) {
    // Each name fills a cell of exactly four characters, cut or blank-padded: "FIT" and
    // "RESIDUALS" give "FIT RESI".
    std::string cell(n.Text());
    cell.resize(4, ' ');
    keywords += cell.substr(0, 4);
  }
  const std::vector<INT4> codes(names.size(), -1);
  const INT4 count = static_cast<INT4>(names.size());
  WorkArea& WORK = mWorkArea();
  INT4 endFlag = 0;
  do {
    // A result of 1 aborts, 2 shows help, 3 ends the subcommands, and from 4 on it names a word: 4
    // is names[0], 5 is names[1]. Anything beyond the list is ignored.
    INT4 k = 0, errorFlag = 0;
    endFlag = 0;
    SUBCRD4(keywords.c_str(), codes.data(), count, k, errorFlag, endFlag, WORK, WORK);
    member_ = false;
    groupKept_ = true;
    if (errorFlag == 1) {
      ok = 0;
    } else if (k == 1) {
      aborted = 1;
    } else if (k == 2) {
      CMDHELP(1);
    } else if (k == 3) {
      endFlag = 1;
    } else if (k > 3 && k - 3 <= count) {
      Word(names[static_cast<size_t>(k - 4)], ok, endFlag);
    }
    if (!ok && errorFlag == 0) {
      mRejectSubcmnd(endFlag, pm_);
      if (endFlag == 0) {
        ok = 1;
        // Word marks the group before the subcommand's arguments are read, so a refusal after that
        // has to take the mark back, or a corrected second try would be turned away as a conflict.
        if (member_ && groupKept_ && group_) group_->bGroupMemberGiven = 0;  // a refused word does not count
      } else {
        mSkipSubcmnds();
      }
    } else if (errorFlag == 1 && endFlag == 0) {
      // After a reader error on a line that does not end the subcommands, the loop goes on as if
      // the line had not been given.
      ok = 1;
    }
  } while (!aborted && endFlag == 0);

  // Levels are otherwise checked when a later word closes them. The innermost one at the end has
  // had no such word, so its group is checked here.
  if (!levels_.empty()) {
    CDLSubCmnd* top = levels_.back();
    if (!top->lstGroupNames.empty() && !top->bGroupMemberGiven) {
      ok = 0;
      top->mReportRequiredGroup();
    }
  }
}

// Works in three steps: find the definition the word belongs to, check it against exclusions and
// groups, then read its arguments and attach a node to the tree. ok guards each step, and while it
// holds after the search, found is not null.
void SubcommandLoop::Word(const String& word, MBOOL& ok, INT4& endFlag) {
  matchedNew_ = false;
  CDLSubCmnd* found = nullptr;
  std::vector<CDLSubCmnd*> taken;  // levels taken off while searching
  // A level that does not know the word is closed, provided its group and its required subcommands
  // are satisfied. With A and B open and a word C that belongs to A, B comes off, C is found under
  // A, and A and C are open.
  while (!found && ok && !levels_.empty()) {
    CDLSubCmnd* top = levels_.back();
    found = top->FindChild(word);
    if (found) {
      parentName_ = top->strName;
      group_ = top;
      found->bGroupMemberGiven = 0;
      matchedNew_ = true;
      levels_.push_back(found);
      break;
    }
    const CDLQVXCommand* parentNode = root_.Find(parentName_);
    if (!top->lstGroupNames.empty() && !top->bGroupMemberGiven) {
      ok = 0;
      top->mReportRequiredGroup();
    } else if (top->bSubcmndRequired && (!parentNode || parentNode->lstChildren.empty())) {
      ok = 0;
      pm_.Record(kSubsubcommandRequired, 1, 1);
    } else {
      taken.push_back(top);
      levels_.pop_back();
    }
  }
  if (ok && !found) {
    found = d_.FindSubcmnd(word);
    if (found) {
      group_ = &d_;
      found->bGroupMemberGiven = 0;
      matchedNew_ = true;
      levels_.push_back(found);
      parentName_ = d_.strName;
    }
  }
  if (ok && !found) {
    // taken lists the innermost level first, so it is put back in reverse; levels_ is empty at
    // this point.
    levels_.insert(levels_.end(), taken.rbegin(), taken.rend());  // as before the word
    ok = 0;
    pm_.Record(kNotPermittedHere, 1, 1);
  }
  if (ok && Holds(excluded_, word)) {
    ok = 0;
    pm_.Record(kNotInConjunction, 1, 1);
  }
  member_ = group_ && Holds(group_->lstGroupNames, word);
  groupKept_ = true;
  if (ok && group_ && group_->bGroupMemberGiven && member_) {
    ok = 0;
    groupKept_ = false;
    pm_.Record(kNotInConjunction, 1, 1);
  } else if (group_ && !group_->bGroupMemberGiven) {
    group_->bGroupMemberGiven = member_ ? 1 : 0;
  }
  if (ok && !Empty(found->strPreProcess)) ok = mRunPreProcess(found->strPreProcess, root_, found->strName);

  std::unique_ptr<CDLQVXCommand> node;
  String pattern;
  if (ok) {
    // Until AddChild takes it, the node belongs to this function alone, so a subcommand refused on
    // the way never shows in the tree.
    node = std::make_unique<CDLQVXCommand>();
    if (Empty(found->strValidation)) {
      mParsedCommand().ReadMode = 3;
      endFlag = 0;
      RDCMDLN(mWorkArea());
      if (GETIERR() != 0) {
        ok = 0;
        PRTERRS();
      }
      // The terminator is known only once the line has been read, so endFlag is worked out again
      // here. With a validation routine this branch is skipped and endFlag keeps the value Run
      // passed in.
      endFlag = SubcommandsEnded();
      if (ok && endFlag == 0 && !LineContinues())
        mStreamWriteLine("* NOTE * Subcommand does not end in . or ; (; assumed).", 0);
      if (ok) ok = found->mMatchArgPattern(node->vecInputs, node->vecOutputs, pattern, pm_);
    } else {
      ok = mRunValidation(found->strValidation, node.get(), root_, pattern);
    }
  }
  if (ok) {
    node->strName = word;
    node->strPattern = pattern;
    // The routine gets the node separately because it is not in the tree yet; its refusal still
    // keeps the node out.
    if (!Empty(found->strPostProcess)) ok = mRunPostProcess(found->strPostProcess, node.get(), root_);
  }
  if (ok) {
    // Exclusions count only from an accepted subcommand, so a refused one rules nothing out.
    found->AppendExcluded(excluded_);
    root_.AddChild(std::move(node), parentName_, found->bRepeatable);
  } else if (matchedNew_) {
    levels_.pop_back();
  }
}

}  // namespace

// Runs in a fixed order: pre-process routine, arguments, subcommands, checks for what is required,
// post-process routine. Each step needs the earlier ones to have succeeded.
MBOOL CDLCmnd::mParseCDLCommand(CDLQVXCommand& root, MBOOL& aborted) {
  MBOOL ok = 1;
  aborted = 0;
  // The definition outlives a parse, so the mark left by the previous one has to go first.
  bGroupMemberGiven = 0;
  PendingMessage pm;
  String pattern;
  if (GETIERR() != 0) ok = 0;
  if (ok && !Empty(strPreProcess)) ok = mRunPreProcess(strPreProcess, root, strName);
  // A validation routine takes the place of the whole other branch: argument matching, the
  // subcommand loop and the required checks. That branch is also entered after a failure, which is
  // why its steps test ok themselves.
  if (ok && !Empty(strValidation)) {
    ok = mRunValidation(strValidation, nullptr, root, pattern);
  } else {
    if (ok) ok = mMatchArgPattern(root.vecInputs, root.vecOutputs, pattern, pm);
    if (ok) {
      // The root must carry its name before the loop runs, because top-level subcommands are
      // attached under the command's name as their parent.
      root.strName = strName;
      root.strPattern = pattern;
    }
    SubcommandLoop loop(*this, root, pm);
    if (ok && LineContinues()) loop.Run(ok, aborted);
    if (ok && !aborted && bSubcmndRequired && root.lstChildren.empty()) {
      ok = 0;
      ReportOwn(pm, kSubcommandRequired);
    }
    if (ok && !aborted) {
      // The command's own group is demanded only once some subcommand word has been recognised; a
      // command given without subcommands passes this check.
      if (loop.GroupMet() && !lstGroupNames.empty() && !bGroupMemberGiven) {
        mReportRequiredGroup();
        ok = 0;
      }
      if (ok) ok = CheckRequiredSubcmnds(root, pm);
    }
  }
  if (ok && !aborted && !Empty(strPostProcess)) ok = mRunPostProcess(strPostProcess, nullptr, root);
  // A failed or aborted parse leaves no partial tree behind. An abort can come with a result of 1,
  // so the caller has to look at aborted as well.
  if (!ok || aborted) root.Reset();
  return ok;
}
