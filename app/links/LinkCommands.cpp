// The DDE session commands (see LinkCommands.h).
#include "links/LinkCommands.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputBridge.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "links/LinkCreation.h"
#include "links/LinkSending.h"
#include "qvxmessages.h"

namespace {
// Past the line limit the list ends; the list's ending line ends it, even a NOTE
// line without an ending.
const SubcommandLimit kLimit{.message = kListJustEnds};
constexpr size_t kCommandsWidth = 2000;
constexpr INT4 kNameWidth = 128, kExecuteWidth = 512;
constexpr INT4 kColumnKind = 3;

// Entries of table 7.
constexpr INT4 kGet = 24, kAdd = 25, kRemove = 26, kDeactivate = 27, kActivate = 28, kPoke = 35;

// The keywords: XDGE reads the first two, XDAD all seven.
constexpr char kKeywords[] = "APPEREPLCOMMPRIOACTIINACPERF";
constexpr INT4 kPatterns[] = {10446, 10446, 11119, 1116, 0, 0, 1115};
constexpr INT4 kAppend = 1, kReplace = 2, kComm = 3, kPrio = 4, kActi = 5, kInac = 6, kPerf = 7;

// Argument i as a text of at most 80 characters, or false when it is no text.
bool TextArgument(INT4 i, WorkArea& WORK, std::string& out) {
  if (ISTXARG(i, WORK) != 1) return false;
  char buffer[kExecuteWidth] = {};
  INT4 got = 0;
  KTXGET(TXARGREF(i, WORK), kNameWidth, FSTRING{buffer, kNameWidth}, got, WORK);
  out.assign(buffer, static_cast<size_t>(std::clamp(got, 0, kLongestTextArgument)));
  return true;
}

// Arguments 1 to n must be texts (error 2).
bool Texts(INT4 n, WorkArea& WORK, std::string* out[]) {
  for (INT4 i = 1; i <= n; ++i)
    if (!TextArgument(i, WORK, *out[i - 1])) {
      REPERR(msg::kIllegalArgument, sev::kSevere);
      return false;
    }
  return true;
}

// The range message of an integer subcommand argument and the subcommand error:
// typed, the list goes on whatever the line's end.
SubcommandVerdict RangeError(INT4 lower, INT4 upper) {
  mStreamPutText("* ERROR * Specify an integer value between ");
  mStreamPutInt(lower, 0);
  mStreamPutText(" and ");
  mStreamPutInt(upper, 0);
  mStreamPutText(" inclusive.");
  mStreamForceLine();
  INT4 errorFlag = 0, endFlag = 0;
  SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
  return SubcommandVerdict::kGoOn;
}

// APPE and REPL: the method and the anchor column (none: 1).
void Anchor(DDEOPTIONS& o, INT4 method) {
  if (mArgCount() > 1) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  o.updateMethod = method;
  o.firstRow = 1;
  o.endRow = o.endColumn = 0;
  o.anchorColumn = mArgCount() == 1 && mArgKind(1) == kColumnKind ? mArgRef(1) : 1;
}

// One subcommand of the list.
SubcommandVerdict Subcommand(DDEOPTIONS& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kAppend:
    case kReplace:
      Anchor(o, keyword == kAppend ? 1 : 0);
      break;
    case kComm: {
      std::string text;
      TextArgument(1, WORK, text);
      // The buffer is never written past its end: what does not fit is cut.
      o.commands += text + "\r\n";
      if (o.commands.size() > kCommandsWidth) o.commands.resize(kCommandsWidth);
      break;
    }
    case kPrio:
    case kPerf: {
      const INT4 value = static_cast<INT4>(std::trunc(ARGREAL(1, WORK)));
      if (Failed()) break;
      const INT4 lower = keyword == kPrio ? 1 : 0, upper = keyword == kPrio ? 32 : 2;
      if (value < lower || value > upper) return RangeError(lower, upper);
      (keyword == kPrio ? o.priority : o.action) = value;
      break;
    }
    case kActi:
    case kInac:
      o.status = keyword == kActi ? 0 : 1;
      break;
  }
  return SubcommandVerdict::kAccepted;
}

// Reads the subcommand lines of XDGE (two keywords) or XDAD (seven); false when the
// command ends without action. An error a subcommand records ends the command, also
// at the terminal.
bool ReadSubcommands(DDEOPTIONS& o, INT4 keywordCount, WorkArea& WORK) {
  if (!mSubcommandsFollow()) return true;
  const auto onKeyword = [&o, &WORK](INT4 keyword) {
    const SubcommandVerdict verdict = Subcommand(o, keyword, WORK);
    return Failed() ? SubcommandVerdict::kStop : verdict;
  };
  return mReadSubcommands(kKeywords, kPatterns, keywordCount, onKeyword, WORK, SubcommandPreset::kNoteEnds, kLimit) ==
         SubcommandEnd::kDone;
}

// A text as a blank-padded argument of the given width.
struct Padded {
  Padded(const std::string& text, size_t width) : buffer(std::max(width, text.size()), ' ') {
    buffer.replace(0, text.size(), text);
    used = static_cast<INT4>(text.size());
  }
  FSTRING f() { return FSTRING{buffer.data(), static_cast<INT4>(buffer.size())}; }
  std::string buffer;
  INT4 used;
};

}  // namespace

std::unique_ptr<CommandOptions> DDECMDS(WorkArea& WORK) {
  if (Failed()) return nullptr;
  auto o = std::make_unique<DDEOPTIONS>();
  const ParsedCommand& pc = mParsedCommand();
  o->entry = pc.CommandEntry;
  const INT4 n = mArgCount();
  if (o->entry == kPoke ? (n < 3 || n > 7) : n != 3) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return nullptr;
  }
  std::string* names[] = {&o->application, &o->topic, &o->item};
  if (!Texts(3, WORK, names)) return nullptr;
  if (o->entry == kPoke) {
    INT4* values[] = {&o->fromRow, &o->fromColumn, &o->toRow, &o->toColumn};
    for (INT4 i = 4; i <= n; ++i) *values[i - 4] = ARGINT(i, WORK);
    if (Failed()) return nullptr;
    return o;
  }
  if (o->entry == kGet || o->entry == kAdd) {
    if (!ReadSubcommands(*o, o->entry == kGet ? 2 : 7, WORK)) return nullptr;
  }
  return o;
}

void DDECMDSEXEC(WorkArea&, CommandOptions& options) {
  DDEOPTIONS& o = mOptionsOf<DDEOPTIONS>(options);
  Padded a(o.application, kNameWidth), t(o.topic, kNameWidth), i(o.item, kNameWidth);
  switch (o.entry) {
    case kGet:
      mDdeGetExternalDataCmd(a.f(), a.used, t.f(), t.used, i.f(), i.used, o.updateMethod, o.firstRow,
                             o.anchorColumn, o.endRow, o.endColumn);
      break;
    case kAdd: {
      Padded c(o.commands, kCommandsWidth);
      mDdeCmdOpenLink(a.f(), a.used, t.f(), t.used, i.f(), i.used, o.updateMethod, o.firstRow, o.anchorColumn,
                      o.endRow, o.endColumn, c.f(), c.used, o.priority, o.status, o.action);
      break;
    }
    case kRemove:
      mDdeCmdCloseLink(a.f(), a.used, t.f(), t.used, i.f(), i.used);
      break;
    case kDeactivate:
      mDdeCmdDeactivateLink(a.f(), a.used, t.f(), t.used, i.f(), i.used);
      break;
    case kActivate:
      mDdeCmdActivateLink(a.f(), a.used, t.f(), t.used, i.f(), i.used);
      break;
    case kPoke:
      mDdeCmdPoke(a.f(), a.used, t.f(), t.used, i.f(), i.used, o.fromRow, o.fromColumn, o.toRow, o.toColumn);
      break;
  }
}

void DDEEXEC(WorkArea& WORK) {
  if (Failed()) return;
  if (mArgCount() != 2) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  std::string application, command;
  std::string* texts[] = {&application, &command};
  if (!Texts(2, WORK, texts)) return;
  Padded a(application, kNameWidth), c(command, kExecuteWidth);
  mDdeCmdExecute(a.f(), a.used, c.f(), c.used);
}
