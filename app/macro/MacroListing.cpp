// The INFO statement of a local macro: the local worksheet listed by kind (see
// MacroListing.h).
#include "macro/MacroListing.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/SessionOutput.h"
#include "macro/MacroNames.h"
#include "macro/MacroSymbols.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

// Prints the local worksheet of the running macro as three tables: constants, columns, then
// matrices. MCINFO writes the title and, for each kind, runs MCLISTDCL over the routine's
// declarations and then the extra ones, passing the same heading flag and running number through
// both. MCLISTDCL looks each name up in its symbol table, resolves its first element to a
// worksheet variable, and prints one fixed-width line. The small helpers pad fields, choose the
// type word and format constants.
std::string Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Pads on the right but also cuts, unlike Right, which lets a long number push the line wider.
std::string Field(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

struct Heading {
  const char* title;
  const char* range;
  const char* columns;
};
const Heading kHeadings[] = {
    {"     CONSTANT Declaration      ", "                           suffix range constant",
     "type      name     label    from   to      no.     value"},
    {"     COLUMN Declaration      ", "                           suffix range  column",
     "type      name     label    from   to      no.    length"},
    {"     MATRIX Declaration      ", "                           suffix range   matrix",
     "type      name     label    from   to      no.     rows cols"},
};

// The kind a declared symbol is listed under (2, 3, 4; 0 none) and its type word.
INT4 ListedKind(INT4 symbolKind, INT4 elementKind, const char*& type) {
  // The comma expression sets type and then yields 2, so suffixes and subcommands are listed among
  // the constants.
  if (symbolKind == 9) return type = "SUFFIX    ", 2;
  if (symbolKind == 99) return type = "SUBCMND   ", 2;
  if (symbolKind >= 2 && symbolKind <= 4) return type = "LOCAL     ", symbolKind;
  if (symbolKind >= 12 && symbolKind <= 14) return type = "ARGUMENT  ", symbolKind - 10;
  // A free argument has no kind of its own and is listed under the kind its first element was
  // bound to.
  if (symbolKind == 17) return type = "ARGUMENT  ", elementKind;
  return 0;
}

std::string ConstantValue(INT4 number, bool single) {
  // Text is shown only for a single constant; the first element of a longer range goes through the
  // numeric path below.
  if (single && mIsConstText(number)) {
    // Read through a field as wide as the constant's text, so that a text of any
    // length (up to 260 characters from a quoted argument) is listed whole.
    const INT4 width = std::max(mGetRCTextWidth(VT_CONST, number), 1);
    std::string text(static_cast<size_t>(width), ' ');
    INT4 length = 0;
    mFGetConstText(number, FSTRING{text.data(), width}, length, width);
    // Cuts the buffer to the length read back; the max keeps a negative length from becoming a
    // huge size.
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return "\"" + text + "\"";
  }
  double value = 0.0;
  mGetConstValue(number, value);
  if (value == kMissingValue) return "    *   ";
  if (value == kSystemConstants.UNSET) return "    -   ";
  char text[64];
  std::snprintf(text, sizeof text, "%8.3f", value);
  return text;
}

}  // namespace

void MCLISTDCL(INT4 kind, bool& headed, INT4& running, std::span<const INT4> declarations,
               const MacroTableView& view) {
  // Records are six integers: the symbol kind, then the name's position (from 1) and its length. A
  // trailing partial record is ignored.
  for (size_t at = 0; at + 6 <= declarations.size(); at += 6) {
    if (declarations[at] == 19 || declarations[at] == -1) continue;
    const std::string name(view.names + declarations[at + 1] - 1, static_cast<size_t>(declarations[at + 2]));
    INT4 hash = -1, slot = -1, symbolKind = -1, free = -1, first = 0, last = 0, value = -1;
    MHLOOK(view.entries, view.size, name.data(), static_cast<INT4>(name.size()), view.names, hash, slot, symbolKind,
           free, first, last, value);
    if (slot < 0) continue;
    // The first element: its local number and, for MFREE, the kind it was bound to.
    INT4 suffix = first;
    MRESNAME(name.data(), static_cast<INT4>(name.size()), suffix);
    // This refers to shared lookup state filled by MRESNAME, so the two values are copied out at
    // once.
    const MacroLookupResult& found = mMacroLookup();
    const INT4 local = found.foundValue;
    const INT4 elementKind = found.foundKind;
    const char* type = "";
    // MCINFO makes one pass per kind, so a declaration of another kind is passed over here and
    // picked up in its own pass. Kind 0 matches no pass.
    if (ListedKind(symbolKind, elementKind, type) != kind) continue;
    // A negative local number means nothing is bound; the line is still printed, with dashes in
    // place of the value or size.
    const INT4 number = local >= 0 ? mMapVariable(kind, local) : -1;
    const bool element = number >= 1;
    // The heading waits for the first line of its kind, so a kind with no entries prints nothing.
    if (!headed) {
      const Heading& h = kHeadings[kind - 2];
      mPutForcedLine("");
      mPutForcedLine(h.title);
      mPutForcedLine(h.range);
      mPutForcedLine(h.columns);
      headed = true;
    }
    const bool suffixed = first != 0 || (last != 0 && symbolKind != 9 && symbolKind != 99);
    std::string shown = name;
    // Fits the range mark into the eight-column field: six letters leave room for ".*", seven for
    // "." and eight for none.
    if (suffixed) shown += name.size() <= 6 ? ".*" : name.size() == 7 ? "." : "";
    std::string label;
    if (element && mIsRCNamed(kind, number)) label = std::string(mGetRCName(kind, number)).substr(0, 8);
    // A last suffix of -99 gives zero elements here, so such an entry does not advance the running
    // number.
    const INT4 elements = suffixed ? std::max(last - first + 1, 0) : 1;
    std::string line = Field(type, 10) + Field(shown, 8) + " " + Field(label, 8);
    line += suffixed ? Right(std::to_string(first), 5) : "    -";
    line += !suffixed || (kind != 2 && last == -99) ? "    -" : Right(std::to_string(last), 5);
    line += "    ";
    line += element ? Right(std::to_string(running), 4) : "    ";
    line += "   ";
    if (kind == 2) {
      line += element ? ConstantValue(number, elements == 1) : "    -   ";
    } else if (kind == 3) {
      line += element ? Right(std::to_string(mGetRCRowCt(kind, number)), 5) : "    -";
    } else {
      line += element ? Right(std::to_string(mGetRCRowCt(kind, number)), 5) +
                            Right(std::to_string(mGetRCColCt(kind, number)), 5)
                      : "    -    -";
    }
    // The next entry is numbered past the whole range: suffixes 1 to 5 starting at number 1 make
    // the next one 6.
    if (element) running += elements;
    mPutForcedLine(line);
  }
}

void MCINFO() {
  const MacroFrameTables& frame = mMacroFrameTables();
  std::string title = "Information on the Local Worksheet";
  // Blank-padded to 80 because the descriptor below passes that length with the bare buffer.
  title.resize(80, ' ');
  mSessionWriteTitle(FSTRING{title.data(), 80});
  if (frame.declarations.empty() && frame.extraDeclarations.empty()) {
    mPutForcedLine("  The worksheet is empty.");
    mPutForcedLine("");
    return;
  }
  for (INT4 kind = 2; kind <= 4; ++kind) {
    // Both are reset for each kind but shared by the two calls, so the extra declarations continue
    // the same table and numbering.
    bool headed = false;
    INT4 running = 1;
    MCLISTDCL(kind, headed, running, frame.declarations, frame.routine);
    // Each declaration list must go with its own table, since its name positions index that
    // table's names.
    MCLISTDCL(kind, headed, running, frame.extraDeclarations, frame.extra);
  }
  mPutForcedLine("");
}
