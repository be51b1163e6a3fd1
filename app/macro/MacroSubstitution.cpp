// Macro names in command lines (see MacroSubstitution.h): a local macro's names
// resolved through its symbol tables, and the arguments of the argument parser
// that a macro name or a through construct of macro names stands for.
#include "macro/MacroSubstitution.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/FreeGrammar.h"
#include "interp/GrammarSupport.h"
#include "interp/InterpreterAccess.h"
#include "interp/MacroArgumentServices.h"
#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroNames.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroQuotes.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"
#include "interp/CommandKit.h"

namespace {

// A name resolved in the running local macro.
struct Resolved {
  INT4 kind = -1;     // 2, 3, 4; -1 not found
  INT4 value = -1;    // local number or encoded reference; -1, -2 as MRESNAME
  INT4 order = -1;    // the symbol's order (-1 an explicit reference)
  INT4 suffix = 0;
  INT4 baseLength = 0;
  INT4 number = -1;   // the worksheet variable
  bool reference = false;  // an explicit reference
};

constexpr INT4 kLongestName = 8;

// A name token of the running local macro. As an argument of the argument parser
// (classify), a base name longer than 8 characters is error 1 and is looked up cut
// to 8.
Resolved Resolve(const std::string& token, bool classify = false) {
  Resolved r;
  const INT4 length = static_cast<INT4>(token.size());
  INT4 encoded = -1, number = -1;
  MPARSEVAR(token.data(), length, r.kind, encoded, number);
  if (r.kind > 0 && !mDeclaredMacroName(token)) {
    r.reference = true;
    r.value = encoded;
    r.number = number;
    r.baseLength = length;
    if (!mExplicitReferenceAllowed(r.kind, number)) {
      r.kind = -1;
      r.number = -1;
    }
    return r;
  }
  INT4 base = 0, suffixLength = 0, suffix = 0;
  PARSESUFFIX(token.data(), length, base, suffixLength, suffix);
  if (MacroReportFailed()) return r;
  if (classify && base > kLongestName) {
    mMacroError(1, 4, token);
    base = kLongestName;
  }
  MacroLookupResult& lookup = mMacroLookup();
  lookup.suffixLength = suffixLength;
  MRESNAME(token.data(), base, suffix);
  r.kind = lookup.foundKind;
  r.value = lookup.foundValue;
  r.order = lookup.foundOrder;
  r.suffix = suffix;
  r.baseLength = base;
  if (r.kind >= 2 && r.kind <= 4 && r.value >= 0) r.number = mMapVariable(r.kind, r.value);
  return r;
}

// The errors of a name that gave no variable; false.
bool Refuse(const Resolved& r, const std::string& token) {
  if (r.kind < 0) mMacroError(25, 4, token);
  else if (r.value == -2) mMacroError(3, 4, token);
  else if (r.value == -1 || r.value == -3) mMacroError(26, 4, token);
  else mMacroError(25, 4, token);
  return false;
}

bool Append(const Resolved& r, INT4 group) {
  if (grammar::ArgumentListFull()) return false;
  grammar::AppendArgument(r.kind, r.number, group);
  return true;
}

bool IsQuote(const MacroToken& token) {
  return token.type == kTokenChar && (token.text == "'" || token.text == "\"");
}

bool IsDash(const MacroToken& token) { return token.type == kTokenChar && token.text == "-"; }

// A macro error has ended the line: the command is cancelled.
void CancelAfterMacroError() {
  if (MacroReportFailed()) REPERR(msg::kUnnumbered, sev::kSevere);
}

// A single constant argument: the first text constant of a file command names its
// file and is no argument; any other constant is appended.
void AppendConstant(const Resolved& r, INT4 group) {
  if (mArgCount() == 0 && mIsConstText(r.number) && MFILECMD() == 1) {
    mFileNameFromConstant(r.number);
    return;
  }
  Append(r, group);
}

// A quoted text as an argument (position after its opening quote): a text
// constant made for the line. A file command takes it as its file name; as any
// other argument it is error 14 and cancels the command, as it does as an end of a
// through construct (error 11). The constant is given back before the command
// runs, since nothing refers to it any more.
void SubstituteQuoted(std::string_view text, INT4 lineEnd, INT4 p, INT4& position, INT4 group) {
  // The other commands that take a quoted file name (READ, SET, INSERT, TYPE, DIR,
  // CD) read it themselves when it comes first, as outside a macro.
  const ParsedCommand& cmd = mParsedCommand();
  if (mArgCount() == 0 && cmd.FileNameGiven == 0 && MFILECMD() == 0 && mQuotedFileNameCommand()) return;
  std::string quoted;
  INT4 ok = 0;
  mClassifyQuoted(1, 1, text, p, lineEnd, quoted, ok);
  position = p;
  if (MacroReportFailed() || ok != 1) return CancelAfterMacroError();
  Resolved r;
  r.kind = 2;
  r.value = mMacroLookup().foundValue;
  r.number = mMapVariable(2, r.value);
  INT4 q = p;
  if (IsDash(mScanToken(text, q, lineEnd))) {
    mMacroError(11, 4, quoted);
  } else if (mArgCount() == 0 && MFILECMD() == 1) {
    mFileNameFromConstant(r.number);
  } else {
    mMacroError(14, 4, quoted);
    Append(r, group);
  }
  mDropLocalConstant(r.value);
  CancelAfterMacroError();
}

// The second end of a through construct is a quoted text (position after its
// opening quote): error 11, or the error its quotes give; the command is cancelled.
void RefuseQuotedEnd(std::string_view text, INT4 lineEnd, INT4 p) {
  mRefuseQuotedRangeEnd(text, lineEnd, p);
  CancelAfterMacroError();
}

// The base name of a resolved token.
std::string Base(const std::string& token, const Resolved& r) {
  return token.substr(0, static_cast<size_t>(r.baseLength));
}

// The arguments of the through construct from the resolved name a (token
// firstText) to b (token secondText) of the same kind; line is the subject of
// error 30.
void AppendThrough(const Resolved& a, const std::string& firstText, const Resolved& b, const std::string& secondText,
                   std::string_view line, INT4 group) {
  if (b.number < 1) {
    Refuse(b, secondText);
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  if (a.order < 0 || a.order != b.order) {
    // Different declarations (or explicit references): the ends and, between two
    // symbols, every declaration of the kind in declaration order.
    if (a.order < 0 || b.order < 0) {
      mMacroError(30, 4, line);
      REPERR(msg::kUnnumbered, sev::kSevere);
      return;
    }
    mThroughDeclarations(a.order, a.suffix, b.order, b.suffix, a.kind, group);
    return;
  }
  const std::string base = Base(firstText, a);
  const INT4 step = b.suffix < a.suffix ? -1 : 1;
  for (INT4 s = a.suffix;; s += step) {
    INT4 suffix = s;
    MRESNAME(base.data(), static_cast<INT4>(base.size()), suffix);
    const MacroLookupResult& r = mMacroLookup();
    Resolved e;
    e.kind = r.foundKind;
    e.value = r.foundValue;
    if (e.kind >= 2 && e.kind <= 4 && e.value >= 0) e.number = mMapVariable(e.kind, e.value);
    if (e.number < 1) {
      Refuse(e, base + "." + std::to_string(s));
      REPERR(msg::kUnnumbered, sev::kSevere);
      return;
    }
    if (!Append(e, group)) return;
    if (s == b.suffix) break;
  }
}

}  // namespace

bool mDeclaredMacroName(const std::string& token) {
  if (token.find('.') != std::string::npos) return false;
  INT4 suffix = 0;
  MRESNAME(token.data(), static_cast<INT4>(token.size()), suffix);
  return mMacroLookup().foundKind != -1;
}

bool mExplicitReferenceAllowed(INT4 kind, INT4 number) {
  if (mMacroFlag(kind, number) != 'G') return true;
  std::string name = kind == 2 ? "K" : kind == 3 ? "C" : "M";
  name += std::to_string(number);
  mMacroError(58, 4, name);
  REPERR(msg::kUnnumbered, sev::kSevere);  // the command is cancelled
  return false;
}

void mResolveMacroName(const std::string& token, INT4& kind, INT4& number) {
  const Resolved r = Resolve(token);
  kind = r.number >= 1 ? r.kind : -1;
  number = r.number;
}

void mRefuseQuotedRangeEnd(std::string_view text, INT4 lineEnd, INT4& position) {
  std::string quoted;
  INT4 ok = 0;
  mClassifyQuoted(1, 1, text, position, lineEnd, quoted, ok);
  if (!MacroReportFailed() && ok == 1) {
    mDropLocalConstant(mMacroLookup().foundValue);
    mMacroError(11, 4, quoted);
  }
}

bool mClassifyArgumentName(const std::string& token, MacroArgumentName& name) {
  const Resolved r = Resolve(token, true);
  if (MacroReportFailed()) return false;
  if (r.number < 1) return Refuse(r, token);
  name = MacroArgumentName{r.kind, r.value, r.reference ? r.number : r.suffix, r.baseLength, r.reference};
  return true;
}

void mSubstituteMacroName(const char* line, INT4 lineEnd, INT4& position, INT4 group) {
  const std::string_view text(line, static_cast<size_t>(lineEnd));
  INT4 p = position;
  const MacroToken first = mScanToken(text, p, lineEnd);
  if (IsQuote(first)) return SubstituteQuoted(text, lineEnd, p, position, group);
  if (first.type != kTokenName) return;
  const Resolved a = Resolve(first.text, true);
  if (MacroReportFailed() || a.number < 1) {
    if (!MacroReportFailed()) Refuse(a, first.text);
    position = p;
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  INT4 q = p;
  const MacroToken dash = mScanToken(text, q, lineEnd);
  if (!IsDash(dash)) {
    position = p;
    if (a.kind == 2) AppendConstant(a, group);
    else Append(a, group);
    return;
  }
  const MacroToken second = mScanToken(text, q, lineEnd);
  position = q;
  if (IsQuote(second)) return RefuseQuotedEnd(text, lineEnd, q);
  const Resolved b = second.type == kTokenName ? Resolve(second.text, true) : Resolved{};
  if (MacroReportFailed()) return CancelAfterMacroError();
  if (second.type != kTokenName || b.kind != a.kind) {
    mMacroError(30, 4, text.substr(0, static_cast<size_t>(lineEnd)));
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  AppendThrough(a, first.text, b, second.text, text.substr(0, static_cast<size_t>(lineEnd)), group);
}

INT4 mSubstituteMacroRange(const std::string& first, const std::string& last, INT4 kind) {
  const ParsedCommand& cmd = mParsedCommand();
  const std::string_view line(cmd.InputLine.data(), static_cast<size_t>(std::max<INT4>(cmd.InputEnd, 0)));
  const Resolved a = Resolve(first);
  if (MacroReportFailed() || a.number < 1) {
    if (!MacroReportFailed()) Refuse(a, first);
    REPERR(msg::kUnnumbered, sev::kSevere);
    return 0;
  }
  const Resolved b = Resolve(last);
  if (MacroReportFailed() || b.kind != kind || a.kind != kind) {
    if (!MacroReportFailed()) mMacroError(30, 4, line);
    REPERR(msg::kUnnumbered, sev::kSevere);
    return 0;
  }
  if (a.order < 0 && b.order < 0 && b.number >= 1) {
    // Two explicit references: the worksheet variables between them, none of
    // which may hold a local of the macro.
    const INT4 step = b.number < a.number ? -1 : 1;
    for (INT4 n = a.number;; n += step) {
      if (!mExplicitReferenceAllowed(kind, n)) return 0;
      if (grammar::ArgumentListFull()) return 1;
      grammar::AppendArgument(kind, n, 0);
      if (n == b.number) break;
    }
    return 1;
  }
  AppendThrough(a, first, b, last, line, 0);
  return MacroReportFailed() ? 0 : 1;
}

bool mWalkThroughDeclarations(INT4 firstOrder, INT4 firstSuffix, INT4 secondOrder, INT4 secondSuffix, INT4 kind,
                              bool includeFirst, const ThroughVisit& visit) {
  const MacroFrameTables& frame = mMacroFrameTables();
  const INT4 step = firstOrder > secondOrder ? -1 : 1;
  for (INT4 order = firstOrder;; order += step) {
    const bool extra = order >= frame.declarationCount;
    const std::span<const INT4> d = extra ? frame.extraDeclarations : frame.declarations;
    const char* names = extra ? frame.extra.names : frame.routine.names;
    const size_t at = static_cast<size_t>((extra ? order - frame.declarationCount : order) * 6);
    if (at + 6 > d.size()) break;
    if (d[at] == 19 || d[at] == -1) {
      if (order == secondOrder) break;
      continue;
    }
    const std::string name(names + d[at + 1] - 1, static_cast<size_t>(d[at + 2]));
    // The symbol as entered: its suffix range and kind were settled at binding.
    INT4 hashSlot = -1, slot = -1, symbolKind = -1, free = -1, first = 0, last = 0, value = -1;
    const MacroTableView& view = extra ? frame.extra : frame.routine;
    MHLOOK(view.entries, view.size, name.data(), static_cast<INT4>(name.size()), view.names, hashSlot, slot, symbolKind,
           free, first, last, value);
    if (slot < 0) break;
    symbolKind = symbolKind >= 11 && symbolKind <= 14 ? symbolKind - 10
                 : symbolKind == 9 || symbolKind == 99 ? 2 : symbolKind;
    if (symbolKind == kind) {
      if (first == 0) last = 0;
      INT4 from = step > 0 ? first : last, to = step > 0 ? last : first;
      if (order == firstOrder) from = includeFirst ? firstSuffix : firstSuffix + step;
      if (order == secondOrder) to = secondSuffix;
      for (INT4 s = from; step > 0 ? s <= to : s >= to; s += step) {
        INT4 sx = s;
        MRESNAME(name.data(), static_cast<INT4>(name.size()), sx);
        const MacroLookupResult& r = mMacroLookup();
        if (r.foundValue < 0 || mMapVariable(kind, r.foundValue) < 1) {
          mMacroError(r.foundValue == -2 ? 3 : 26, 4, name);
          return false;
        }
        if (!visit(name, s, r.foundValue)) return false;
      }
    }
    if (order == secondOrder) break;
  }
  return true;
}

void mThroughDeclarations(INT4 firstOrder, INT4 firstSuffix, INT4 secondOrder, INT4 secondSuffix, INT4 kind,
                          INT4 group) {
  const bool walked = mWalkThroughDeclarations(
      firstOrder, firstSuffix, secondOrder, secondSuffix, kind, true, [kind, group](const std::string&, INT4, INT4 value) {
        if (grammar::ArgumentListFull()) return false;
        grammar::AppendArgument(kind, mMapVariable(kind, value), group);
        return true;
      });
  if (!walked && MacroReportFailed()) REPERR(msg::kUnnumbered, sev::kSevere);
}
