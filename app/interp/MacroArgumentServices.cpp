// What the argument grammars ask of the macro language (see MacroArgumentServices.h).
#include "interp/MacroArgumentServices.h"

#include <algorithm>
#include <cstring>

#include "interp/InterpreterAccess.h"
#include "qvxbase.h"
#include "qvxservice.h"

namespace {

// Forwards MSUBARGS and RESOLVEMVAR to the installed resolver, whose default methods only step
// over the name through PastName. FINDQUOTE scans the line itself and needs no resolver. Positions
// count from 1, so the character at position p is line[p - 1]. The error level is separate state
// that installing a resolver leaves alone.
constinit ServiceSlot<MacroArgumentResolver> g_resolver;

// The position after the run of letters and digits that starts at the position.
INT4 PastName(const char* line, INT4 lineEnd, INT4 position) {
  // A null line, or a position outside 1 to lineEnd, comes back unchanged.
  if (!line) return position;
  while (position >= 1 && position <= lineEnd && mIsCharAlphaNumeric(line[position - 1])) ++position;
  return position;
}

}  // namespace

MacroArgumentResolver& mMacroArgumentResolver() { return g_resolver.get(); }
void mSetMacroArgumentResolver(MacroArgumentResolver* resolver) { g_resolver.install(resolver); }
MacroArgumentState& mMacroArgumentState() {
  static MacroArgumentState state;
  return state;
}
INT4 mMacroErrorLevel() { return mMacroArgumentState().errorLevel; }
void mSetMacroErrorLevel(INT4 level) { mMacroArgumentState().errorLevel = level; }

void FINDQUOTE(const char* line, const INT4& lineEnd, const INT4& open, INT4& close) {
  close = -1;
  if (!line || open < 1 || open > lineEnd) return;
  const char quote = line[open - 1];
  for (INT4 p = open + 1; p <= lineEnd; ++p) {
    if (line[p - 1] != quote) continue;
    // The bound keeps line[p] within the line, so a quote at lineEnd closes the text. In 'a''b'
    // with open 1, positions 3 and 4 are skipped as a pair and close becomes 6.
    if (p < lineEnd && line[p] == quote) {
      ++p;  // a doubled quote belongs to the text
      continue;
    }
    close = p;
    return;
  }
}

void MSUBARGS(const char* line, const INT4& lineEnd, INT4& position, INT4& group, INT4& depth, WorkArea&, WorkArea&) {
  mMacroArgumentResolver().subArgs(line, lineEnd, position, group, depth);
}

// Group and depth keep the caller's values.
void MacroArgumentResolver::subArgs(const char* line, INT4 lineEnd, INT4& position, INT4&, INT4&) {
  position = PastName(line, lineEnd, position);
}

void RESOLVEMVAR(const char* line, const INT4& lineEnd, INT4& position, INT4& kind, INT4& number) {
  mMacroArgumentResolver().resolveName(line, lineEnd, position, kind, number);
}

void MacroArgumentResolver::resolveName(const char* line, INT4 lineEnd, INT4& position, INT4& kind, INT4& number) {
  // Set even when no name starts here, so the caller never reads stale results.
  kind = -1;
  number = 0;
  position = PastName(line, lineEnd, position);
}
