// Declarations typed in PAUSE mode (see MacroFrame.h): they go to the frame's
// extra declaration list and extra symbol table, which lookups try after the
// routine's own table.
#include <algorithm>
#include <string>
#include <vector>

#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroHead.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"

namespace {

std::string DeclaredName(const std::vector<INT4>& records, const std::string& names, size_t at) {
  return names.substr(static_cast<size_t>(records[at + 1] - 1), static_cast<size_t>(records[at + 2]));
}

// Whether the declaration kind names a variable (not a count or a copy marker).
bool Named(INT4 kind) { return kind != 9 && kind != 19 && kind != -1; }

// MCGROWXT: once the extra list holds more than its capacity less one step, the
// capacity grows by a step and the extra table is rebuilt at its new size with
// the symbols it held.
void MCGROWXT(MacroFrame& frame) {
  const INT4 count = static_cast<INT4>(frame.extraDeclarations.size()) / 6;
  if (count <= frame.extraCapacity - kExtraDeclarationStep) return;
  const INT4 oldSize = MTABSIZE(frame.extraCapacity);
  frame.extraCapacity += kExtraDeclarationStep;
  const INT4 newSize = MTABSIZE(frame.extraCapacity);
  std::vector<INT4> grown(static_cast<size_t>(newSize * kSymbolWords), -1);
  MTABCOPY(frame.extraTable, oldSize, grown, newSize, frame.extraDeclarations, count, frame.extraNames.data());
  frame.extraTable = std::move(grown);
}

// MCDUPDCL: the first new entry whose name the routine declares is error 5, and
// the extra list is cut back to the entries before it.
void MCDUPDCL(MacroFrame& frame, size_t firstNew) {
  const std::vector<INT4>& own = frame.declarations;
  std::vector<INT4>& extra = frame.extraDeclarations;
  for (size_t at = firstNew; at + 6 <= extra.size(); at += 6) {
    if (!Named(extra[at])) continue;
    const std::string name = DeclaredName(extra, frame.extraNames, at);
    for (size_t d = 0; d + 6 <= own.size(); d += 6) {
      if (!Named(own[d]) || own[d + 2] != extra[at + 2]) continue;
      if (!mSameText(DeclaredName(own, frame.names, d), name)) continue;
      mMacroError(5, 4, name);
      extra.resize(at);
      return;
    }
  }
}

}  // namespace

void mAddPausedDeclaration(MacroFrame& frame, const MacroInvocation& run, MacroLine& line) {
  MCGROWXT(frame);
  const size_t before = frame.extraDeclarations.size();
  mScanPausedDeclaration(line, frame.extraDeclarations, frame.extraNames);
  mUseFrame(&frame, &run);  // the names may have moved
  if (frame.extraDeclarations.size() == before) return;
  MCDUPDCL(frame, before);
  const MacroDeclaredTable extra{frame.extraDeclarations, frame.extraTable, MTABSIZE(frame.extraCapacity),
                                 frame.extraNames};
  // The entries before a refused name are kept and entered; the refusal stays
  // reported.
  MacroProcessor& m = mMacroProcessor();
  const INT4 severity = m.lastSeverity;
  m.lastSeverity = 0;
  if (MKDL(extra)) MGTRS(extra);
  m.lastSeverity = std::max(m.lastSeverity, severity);
  mUseFrame(&frame, &run);
}
