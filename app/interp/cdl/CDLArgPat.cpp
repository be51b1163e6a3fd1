// Argument patterns and their matcher (see CDLArgPat.h).
#define QVX_MODULE "CDLArgPat"
#include "interp/cdl/CDLArgPat.h"

#include <cstdint>

#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "interp/ParsedCommand.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLStream.h"
#include "qvxbase.h"
#include "qvxmessages.h"

namespace {

// The matcher records its messages (named in qvxmessages.h) through the pending
// message of the definition-driven parse.

// The smallest argument-definition record: type, two kept words, counts, flags,
// default value and the three presence flags.
constexpr size_t kSmallestArgDef = 48;
// This comes to 17 bytes: 4 for the type word, at least 5 for the name and 4 for each of the two
// definition counts. CDLDefinition::Read hands it to Count as the least room one pattern can take.
constexpr size_t kSmallestPattern = 4 + 5 + 4 + 4;

// One pattern under trial during one match.
struct PatternCandidate {
  String strName;
  MBOOL bAlive = 1;
  // Together with i4DefIndex this is the pattern's cursor: which side it is on and which
  // definition there, counted from 1.
  MBOOL bOnInputs = 1;
  INT4 i4DefIndex = 1;
  CDLArgList vecInputValues;
  CDLArgList vecOutputValues;
  // Counts the arguments taken by the current definition only; it goes back to 0 whenever the
  // cursor moves on.
  INT4 i4MatchedCount = 0;

  // Frees the temporary objects of every pattern that lost. Copying a candidate would free them
  // twice, so the matcher sizes its vector once and empties the winner's lists after handing them
  // over.
  ~PatternCandidate() {
    for (CDLArgValue& v : vecInputValues) mCDLFreeArgValue(v);
    for (CDLArgValue& v : vecOutputValues) mCDLFreeArgValue(v);
  }
};

// Both sides of a pattern share this reader; only the expected type word differs. A failing read
// ends the loop but leaves the definition it was filling at the end of the vector.
void ReadArgDefs(CDLStream& in, std::vector<CDLArgDef>& defs, UINT4 type, const char* expression) {
  std::int32_t n = 0;
  if (!in.Count(n, kSmallestArgDef)) return;
  for (std::int32_t i = 0; i < n && !in.Bad(); ++i) {
    mCDLExpectRecord(in, type, expression, QVX_MODULE, __LINE__);
    defs.emplace_back().Read(in);
  }
}

}  // namespace

bool CDLNameLess::operator()(const String& a, const String& b) const { return mStrCompare(a.Text(), b.Text()) < 0; }

// A null name counts as the empty name, so null and "" are equal.
bool mCDLSameName(const char* a, const char* b) { return mStrCompare(a ? a : "", b ? b : "") == 0; }

void CDLArgPat::Read(CDLStream& in, String& name) {
  mCDLExpectRecord(in, CDL_ARG_PATTERN, "eRec == CDL_ARG_PATTERN", QVX_MODULE, __LINE__);
  in.Text(strName);
  name = strName;
  ReadArgDefs(in, vecInputs, CDL_INPUT_ARG_DEF, "eRec == CDL_INPUT_ARG_DEF");
  ReadArgDefs(in, vecOutputs, CDL_OUTPUT_ARG_DEF, "eRec == CDL_OUTPUT_ARG_DEF");
}

// The order of the reads is the record's layout and must stay as it is. A refused count returns
// early, leaving the remaining lists empty.
void CDLDefinition::Read(CDLStream& in, String& name) {
  std::uint32_t required = 0;
  in.Text(strName);
  name = strName;
  in.U32(required);
  bSubcmndRequired = static_cast<MBOOL>(required);
  in.U32(u4Kept);
  in.Text(strPreProcess);
  in.Text(strPostProcess);
  in.Text(strValidation);
  std::int32_t n = 0;
  if (!in.Count(n, 5)) return;
  for (std::int32_t i = 0; i < n && !in.Bad(); ++i) in.Text(lstGroupNames.emplace_back());
  if (!in.Count(n, kSmallestPattern)) return;
  for (std::int32_t i = 0; i < n && !in.Bad(); ++i) {
    CDLArgPat pattern;
    String key;
    pattern.Read(in, key);
    // A pattern with a name already present has been read to its end all the same, so the stream
    // stands at the next record.
    mapPatterns.try_emplace(key, std::move(pattern));  // the first of a name stays
  }
}

// Null stands for an unknown pattern as well as an index outside 1 to the side's size; callers
// take it as the end of the definitions. The pointer leads into mapPatterns, so the definition
// must outlive its use.
const CDLArgDef* CDLDefinition::GetArgDef(const char* pattern, MBOOL input, INT4 i) const {
  const auto p = mapPatterns.find(String(pattern));
  if (p == mapPatterns.end()) return nullptr;
  const std::vector<CDLArgDef>& side = input ? p->second.vecInputs : p->second.vecOutputs;
  if (i < 1 || i > static_cast<INT4>(side.size())) return nullptr;
  return &side[static_cast<size_t>(i - 1)];
}

// With two inputs and one output the places run input 1, input 2, output 1, and then the result is
// 0. The two out values are set even then, so callers look at the result first.
MBOOL CDLDefinition::NextArgDef(const char* pattern, MBOOL input, INT4 i, MBOOL& nextInput, INT4& next) const {
  nextInput = input;
  next = i + 1;
  const auto p = mapPatterns.find(String(pattern));
  if (p == mapPatterns.end()) return 0;
  if (input && next > static_cast<INT4>(p->second.vecInputs.size())) {
    nextInput = 0;
    next = 1;
  }
  return GetArgDef(pattern, nextInput, next) ? 1 : 0;
}

// Each argument is offered to every living pattern before the next argument is looked at. A
// definition takes arguments until it refuses one or reports itself full, and what it has taken is
// not given back to try another split.
MBOOL CDLDefinition::mMatchArgPattern(CDLArgList& inputs, CDLArgList& outputs, String& pattern,
                                      PendingMessage& pm) const {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 argCount = pc.ArgCount;
  // A definition without patterns accepts only an empty argument list, and the output lists and
  // the pattern name stay as they were.
  if (mapPatterns.empty()) {
    if (argCount == 0) return 1;
    pm.Record(msg::kTooManyArguments, 1, 1);
    return 0;
  }
  std::vector<PatternCandidate> candidates(mapPatterns.size());
  {
    size_t k = 0;
    for (const auto& [name, p] : mapPatterns) {
      candidates[k].strName = name;
      // A pattern without inputs has to start on its outputs, since the lookup of input 1 would
      // give null and drop it at once.
      candidates[k].bOnInputs = p.vecInputs.empty() ? 0 : 1;
      ++k;
    }
  }
  INT4 alive = static_cast<INT4>(candidates.size());
  bool tooMany = false;
  MBOOL kindMatched = 0;

  for (INT4 i = 1; i <= argCount && alive > 0; ++i) {
    for (PatternCandidate& c : candidates) {
      if (!kindMatched) pm.Code = 0;  // a kind refusal does not outlive the next attempt
      const bool wasAlive = c.bAlive != 0;
      MBOOL matched = 0;
      while (!matched && c.bAlive) {
        const CDLArgDef* def = GetArgDef(c.strName, c.bOnInputs, c.i4DefIndex);
        if (!def) {
          c.bAlive = 0;
          tooMany = false;
          break;
        }
        MBOOL tooFew = 0;
        const bool inRange = def->CheckCount(c.i4MatchedCount, tooFew) != 0;
        // While several patterns live, another may still accept the argument, so a refusal is only
        // held. With one left it prints at once if the definition has taken nothing yet or its
        // count is out of range.
        const INT4 reportNow = alive == 1 && (c.i4MatchedCount == 0 || !inRange) ? 1 : 0;
        MBOOL full = 0;
        CDLArgList& side = c.bOnInputs ? c.vecInputValues : c.vecOutputValues;
        matched = def->Match(reportNow, c.i4MatchedCount, pc.ArgKind[i - 1], mArgRef(i), i, side, full,
                             c.bOnInputs, pm, kindMatched);
        MBOOL nextInput = 0;
        INT4 next = 0;
        if (!matched) {
          // The definition may stop here because its count is already sufficient. One allowing 1
          // to 3 that has taken 2 and refuses the third argument passes that same argument to the
          // next definition, which starts again at 0.
          if (inRange && NextArgDef(c.strName, c.bOnInputs, c.i4DefIndex, nextInput, next)) {
            c.bOnInputs = nextInput;
            c.i4DefIndex = next;
            c.i4MatchedCount = 0;
            continue;  // the same argument on the next definition
          }
          c.bAlive = 0;
          tooMany = false;
        } else {
          ++c.i4MatchedCount;
          if (full && argCount > i + 1) {
            if (NextArgDef(c.strName, c.bOnInputs, c.i4DefIndex, nextInput, next)) {
              c.bOnInputs = nextInput;
              c.i4DefIndex = next;
              c.i4MatchedCount = 0;
            } else {
              c.bAlive = 0;
              tooMany = true;
            }
          }
        }
      }
      // The count drops within the pass, so a pattern tried later on the same argument may already
      // be the last one and report at once. The test on wasAlive keeps a dead pattern from being
      // counted again.
      if (wasAlive && !c.bAlive) --alive;
    }
  }

  PatternCandidate* winner = nullptr;
  if (tooMany) {
    pm.Record(msg::kTooManyArguments, 1, 1);
  } else {
    for (PatternCandidate& c : candidates) {
      if (!c.bAlive) continue;
      const CDLArgDef* def = GetArgDef(c.strName, c.bOnInputs, c.i4DefIndex);
      MBOOL tooFew = 0;
      if (!def) pm.Record(msg::kTooFewArguments, 1, 1);
      else if (def->CheckCount(c.i4MatchedCount, tooFew)) winner = &c;
      else pm.Record(tooFew ? msg::kTooFewArguments : msg::kTooManyArguments, 1, 1);
      break;  // the first alive candidate decides alone
    }
  }
  if (!winner) {
    if (pm.Reported) pm.Flush();
    else pm.Record(msg::kIllegalArgument, 1, 1);
    return 0;
  }
  // A refusal held from a pattern that lost does not outlive the match: a later
  // message of the same parse (a subcommand given without its arguments, say) is
  // its own, not the held one.
  pm.Code = 0;
  pattern = winner->strName;
  // The entries go in front of whatever the lists already hold. They are copied with their
  // pointers, so until the candidate's lists are cleared below, two lists name the same objects.
  inputs.insert(inputs.begin(), winner->vecInputValues.begin(), winner->vecInputValues.end());
  outputs.insert(outputs.begin(), winner->vecOutputValues.begin(), winner->vecOutputValues.end());
  winner->vecInputValues.clear();  // they belong to the parsed command now
  winner->vecOutputValues.clear();
  return 1;
}

// Writes straight to the output stream and not through a PendingMessage, so nothing is held or
// recorded; the caller has to mark the failure itself.
void CDLDefinition::mReportRequiredGroup() const {
  mStreamPutText("* ERROR *");
  mStreamSkip(1);
  mStreamPutText(" One of the following subcommands must be specified:");
  mStreamEndLine();
  mStreamSkip(11);
  for (size_t i = 0; i < lstGroupNames.size(); ++i) {
    if (i > 0) mStreamPutText(", ");
    mStreamPutText(lstGroupNames[i].Text());
  }
  mStreamEndLine();
  mStreamForceLine();
}
