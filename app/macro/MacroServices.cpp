// What the rest of the program asks of the macro language (see MacroServices.h).
#include "macro/MacroServices.h"

#include <string>
#include <string_view>

#include "interp/InterpreterAccess.h"
#include "interp/MacroArgumentServices.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroNames.h"
#include "macro/MacroSubstitution.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

constinit ServiceSlot<MacroVariables> g_variables;

// The worksheet model's and the access layer's questions, answered by the
// interpreter's macro state and the seam functions below.
class MacroVariableAnswers final : public MacroVariableQuery {
 public:
  INT4 macroKind() override { return GETMACK(); }
  INT4 commandFileOpen() override { return ISEXEC(); }
  INT4 varFlag(INT4 kind, INT4 number) override { return MVARFLAG(kind, number); }
  INT4 varKnown(INT4 kind, INT4 number) override { return MVARKNOWN(kind, number); }
  INT4 varName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification) override {
    INT4 found = 0;
    MVARNAME(kind, number, text, length, width, justification, found, mWorkArea());
    return found;
  }
  const char* localColumnFlags() override { return mMacroVariables().localColumnFlags(); }
};

MacroVariableAnswers g_answers;

// The argument grammars' names, read with the macro language's token scanner and
// resolved by its name services. A local macro's names live in its symbol tables,
// which local macros bring; until then none of them resolves.
class MacroNameResolver final : public MacroArgumentResolver {
 public:
  void resolveName(const char* line, INT4 lineEnd, INT4& position, INT4& kind, INT4& number) override {
    kind = -1;
    number = 0;
    const MacroToken token = mScanToken(std::string_view(line, static_cast<size_t>(lineEnd)), position, lineEnd);
    if (token.type != kTokenName) return;
    if (GETMACK() == 1) {
      // NAME keeps the name it gives a variable named for a call: reading the
      // argument-list element clears its generated-name mark.
      const auto& word = mParsedCommand().CommandWord;
      mSetListClearMark(std::string_view(word.data(), 4) == "NAME");
      mResolveMacroName(token.text, kind, number);
      mSetListClearMark(false);
      return;
    }
    const INT4 length = static_cast<INT4>(token.text.size());
    INT4 base = 0, suffixLength = 0, suffix = 0;
    PARSESUFFIX(token.text.data(), length, base, suffixLength, suffix);
    RESOLVESUFFIX(token.text.data(), length, base, suffix, kind, number);
  }
  void subArgs(const char* line, INT4 lineEnd, INT4& position, INT4& group, INT4& depth) override {
    mSubstituteMacroName(line, lineEnd, position, depth == 1 ? group : 0);
  }
  INT4 explicitReference(INT4 kind, INT4 number) override { return mExplicitReferenceAllowed(kind, number) ? 1 : 0; }
  INT4 appendRange(const char* first, INT4 firstLength, const char* last, INT4 lastLength, INT4 kind) override {
    return mSubstituteMacroRange(std::string(first, static_cast<size_t>(firstLength)),
                                 std::string(last, static_cast<size_t>(lastLength)), kind);
  }
};

MacroNameResolver g_resolver;

}  // namespace

// The other subsystems ask about any variable they hold, so a number outside the
// flag table is simply not the macro layer's.
INT4 MacroVariables::varFlag(INT4 kind, INT4 number) {
  return GETMACK() == 1 && mMacroFlag(kind, number) != ' ' ? 1 : 0;
}

const char* MacroVariables::localColumnFlags() {
  static_assert(kMacroFlagCount == MAXCOL);
  return GETMACK() == 1 ? mMacroFlags().flags[static_cast<size_t>(VT_COL - 2)].data() : nullptr;
}

INT4 MacroVariables::varName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification) {
  return mMacroVariableName(kind, number, text, length, width, justification);
}

INT4 MacroVariables::varKnown(INT4 kind, INT4 number) {
  const char flag = mMacroFlag(kind, number);
  return flag == 'G' || flag == 'M' ? 1 : 0;
}

MacroVariables& mMacroVariables() { return g_variables.get(); }
void mSetMacroVariables(MacroVariables* variables) { g_variables.install(variables); }

INT4 MVARFLAG(const INT4& kind, const INT4& number) { return mMacroVariables().varFlag(kind, number); }
INT4 MVARKNOWN(const INT4& kind, const INT4& number) { return mMacroVariables().varKnown(kind, number); }

void MVARNAME(const INT4& kind, const INT4& number, FSTRING text, const INT4& length, const INT4& width,
              const INT4& justification, INT4& found, WorkArea&) {
  found = mMacroVariables().varName(kind, number, text, length, width, justification);
}

void mInstallMacroVariableQuery() { mSetMacroVariableQuery(&g_answers); }
void mInstallMacroNameResolver() { mSetMacroArgumentResolver(&g_resolver); }
