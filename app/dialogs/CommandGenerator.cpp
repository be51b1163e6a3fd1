// The command generator (see CommandGenerator.h).
#include "dialogs/CommandGenerator.h"

#include <cstring>
#include <string>

#include "dialogs/ClgRecord.h"
#include "dialogs/CommandEmitter.h"
#include "dialogs/DialogServices.h"
#include "dialogs/DialogValidation.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableChecks.h"
#include "dialogs/TableSubcommands.h"
#include "dialogs/TextBoxItems.h"
#include "files/ui/FileNameDialog.h"
#include "interp/DialogCommandFlag.h"
#include "interp/SessionSwitches.h"
#include "qvxbase.h"

using namespace clg;

namespace {

constexpr INT4 kAnswerCancelled = 2;  // IDCANCEL of the save question

// Reports a record the generator cannot interpret. Its callers then return 0, so the box adds
// nothing and the walk goes on.
void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgGen", static_cast<UINT4>(line), MFALSE, 0); }

// The sub-kind decides how the extra words are read. A text check has its checked text at 1 and
// its unchecked text at 2; the "any" form has them at n + 1 and n + 2, n being word 0. In the
// remaining case the sub-kind is itself the kind of variable to store, with the subcommand text at
// 1 and the name stem at 2.
INT4 EmitCheck(INT4 box) {
  const INT4 sub = mClgBoxWord(box, kBoxSubKind);
  const INT4 value = mClgBoxValue(box);
  if (sub == CLG_CHECK_TEXT) return mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, value ? 1 : 2)));
  if (sub == CLG_CHECK_ANY) {
    const INT4 n = mClgBoxExtra(box, 0);
    return mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, value ? n + 1 : n + 2)));
  }
  const INT4 count = mClgStoreCount(box);
  if (value == 0 || count == 0) return 0;
  INT4 result = mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, 1)));
  std::string names;
  // This call fills in the reference text that the next line writes, so it has to come first.
  if (result == 0) result += mClgAddStoredNames(sub, names, mClgPoolText(mClgBoxExtra(box, 2)), count);
  if (result == 0) result += mClgAddToken(2, names.c_str());
  return result;
}

// Writes prefix, item text and suffix, all placed by the item count n in word 0. With n = 3 the
// item texts are words 5 to 7, the prefix is 8 and the suffix 9, so value 1 takes word 6. A value
// of n or more adds nothing.
INT4 EmitCombo(INT4 box) {
  const INT4 n = mClgBoxExtra(box, 0), v = mClgStoredValue(box);
  // The low bit of the sub-kind marks a box that stays silent while it holds its default.
  if ((mClgBoxWord(box, kBoxSubKind) & 1) && v == mClgDefaultValue(box)) return 0;
  if (v >= n) return 0;
  INT4 result = mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, 2 * n + 2)));
  result += mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, n + 2 + v)));
  result += mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, 2 * n + 3)));
  return result;
}

// Asks for the name while the command is being generated. Cancelling sets the abort flag, so the
// dialog is closed instead of shown again.
INT4 EmitFileName(INT4 box) {
  char buffer[kFileDialogNameLength] = {};
  // The buffer starts zeroed and the copy leaves its last byte alone, so a long initial name is
  // cut but still terminated.
  std::strncpy(buffer, mClgPoolText(mClgBoxExtra(box, 3)), sizeof buffer - 1);
  if (!GetFileName(buffer, mClgBoxExtra(box, 0), mClgPoolText(mClgBoxExtra(box, 2)), mClgBoxExtra(box, 1))) {
    mClgGeneration().abort = true;
    return 1;
  }
  INT4 result = mClgAddToken(2, " \"");
  result += mClgAddToken(2, buffer);
  result += mClgAddToken(2, "\"");
  return result;
}

// The literal contents of an edit box: one quoted string, a string list or the text.
INT4 EmitLiteral(INT4 box, const ClgTextFilter& filter, const char* text) {
  // Only mode 1 quotes; any other mode passes the text on unchanged.
  if (filter.i2LiteralMode != 1) return mClgAddToken(2, text);
  if (filter.i2MaxItems == 1) return mClgAddQuotedString(text, filter.flag(kFltSingleQuote) ? '\'' : '"');
  (void)box;
  return mClgAddStringList(text, filter);
}

}  // namespace

// The bare form leaves out prefix and suffix, for a token box that borrows another box's contents.
// A box with value 0, or one that must be changed to count and still equals its default, adds
// nothing, not even its prefix.
INT4 mClgEmitEditBox(INT4 box, bool bare) {
  if (mClgBoxValue(box) == 0) return 0;
  ClgTextFilter filter;
  mClgGetBoxFilter(box, filter);
  const char* text = mClgBoxText(box);
  if (filter.flag(kFltWhenChanged) && std::strcmp(text, mClgDefaultText(box)) == 0) return 0;
  INT4 result = bare ? 0 : mClgAddToken(2, filter.pszPrefix.c_str());
  if (result) return result;
  if (filter.bLiteral) result = EmitLiteral(box, filter, text);
  else if (filter.flag(kFltFreeText)) result = filter.flag(kFltSplit) ? mClgAddSplitText(text) : mClgAddToken(2, text);
  else result = mClgAddVariableList(text, filter);
  if (!bare && result == 0) result = mClgAddToken(2, filter.pszSuffix.c_str());
  return result;
}

// A token box has no input of its own: it writes fixed or derived text, emits other boxes, asks
// the user something or switches the graph mode. A non-zero result ends the whole walk.
INT4 mClgRunTokenProgram(INT4 box) {
  switch (mClgBoxWord(box, kBoxSubKind)) {
    case CLG_TOK_ITEMCOUNT: {
      INT4 first = 0;
      std::string count(" ");
      count += std::to_string(mClgBoxItems(mClgBoxExtra(box, 0), first));
      return mClgAddToken(2, count.c_str());
    }
    case CLG_TOK_BOXCONTENTS: {
      const INT4 result = mClgAddToken(2, " ");
      return result ? result : mClgEmitEditBox(mClgBoxExtra(box, 0), true);
    }
    case CLG_TOK_LITERAL: return mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, 0)));
    case CLG_TOK_AND:
    case CLG_TOK_OR: {
      const INT4 target = mClgBoxExtra(box, 0);
      const INT4 kind = mClgBoxWord(target, kBoxKind);
      if (kind != CLG_CHECK && kind != CLG_RADIO && kind != CLG_EDIT && kind != CLG_COMBO && kind != CLG_TOKEN) {
        Inconsistent("AND/OR target kind", __LINE__);
        return 0;
      }
      // The target gets no enabled test of its own; the one made by the walk concerns the token
      // box.
      return mClgEmitBox(target);
    }
    case CLG_TOK_FILENAME: return EmitFileName(box);
    case CLG_TOK_SAVEWORKSHEET: {
      const INT4 answer = mAskSaveWorksheetChanges(1, 0, 0, 0, 0, 0);
      // No answer and Cancel both abandon the command. Any other answer goes on and adds no text.
      if (answer == 0 || answer == kAnswerCancelled) {
        mClgGeneration().abort = true;
        return 1;
      }
      return 0;
    }
    // Word 0 is the number of boxes and words 1 onwards are their numbers. Disabled ones are
    // passed over, and a member may itself be a sequence.
    case CLG_TOK_SEQUENCE:
      for (INT4 i = 1; i <= mClgBoxExtra(box, 0); ++i) {
        const INT4 b = mClgBoxExtra(box, i);
        if (!mClgIsBoxEnabled(b)) continue;
        const INT4 result = mClgEmitBox(b);
        if (result) return result;
      }
      return 0;
    // Switches only when the session is in the other mode, and leaves a flag so that
    // mClgFinishCommand switches back after the command.
    case CLG_TOK_HIRESGRAPHS:
      if (mSessionSwitches().ProfessionalGraphics) return 0;
      mClgGeneration().switchBackToStd = true;
      return mClgAddToken(2, "GPro.\n");
    case CLG_TOK_CHARGRAPHS:
      if (!mSessionSwitches().ProfessionalGraphics) return 0;
      mClgGeneration().switchBackToPro = true;
      return mClgAddToken(2, "GStd.\n");
    default: Inconsistent("token sub-kind", __LINE__); return 0;
  }
}

INT4 mClgEmitBox(INT4 box) {
  switch (mClgBoxWord(box, kBoxKind)) {
    case CLG_CHECK: return EmitCheck(box);
    case CLG_RADIO: return mClgStoredValue(box) ? mClgAddToken(2, mClgPoolText(mClgBoxExtra(box, 2))) : 0;
    case CLG_EDIT: return mClgEmitEditBox(box, false);
    case CLG_COMBO: return EmitCombo(box);
    case CLG_TOKEN: return mClgRunTokenProgram(box);
    case CLG_TABLE: return mClgTableSubcommands(box);
    default: Inconsistent("box kind in the token program", __LINE__); return 0;
  }
}

// Slots 0 and 1 get a line end only if a line is open, which avoids blank lines. The switches back
// must follow the terminator, or they would become part of the command, and their flags are
// cleared once written.
INT4 mClgFinishCommand() {
  ClgGeneration& g = mClgGeneration();
  INT4 result = 0;
  if (g.lineColumn[0] >= 1) result += mClgAddToken(0, "\n");
  if (g.lineColumn[1] > 0) result += mClgAddToken(1, "\n");
  if (!g.bNoTerminator) result += mClgAddToken(2, ".");
  result += mClgAddToken(2, "\n");
  if (g.switchBackToStd) {
    result += mClgAddToken(2, "GStd.\n");
    g.switchBackToStd = false;
  }
  if (g.switchBackToPro) {
    result += mClgAddToken(2, "GPro.\n");
    g.switchBackToPro = false;
  }
  return result;
}

namespace {
// The checks of the dialog's attribute tables, run before its own checks: 1 with the
// fault's place when one fails.
INT4 ValidateTables(ClgGenerateResult& out) {
  if (mClgTableBook().list.empty()) return 0;
  ClgTableFault fault;
  // The checks run in this order and stop at the first failure, so the fault describes a single
  // cell.
  if (mClgCheckTableRows(fault) && mClgCheckTableValues(fault) && mClgCheckTableCross(fault)) return 0;
  out.dialog = fault.subDialog;
  out.box = fault.box;
  out.start = fault.selStart;
  out.length = fault.selLen;
  out.tableColumn = fault.column;
  out.tableRow = fault.row;
  return 1;
}
}  // namespace

// Binding comes first because the record and box accessors read what it sets. Every later step
// runs only while the status is 0: table checks, dialog checks, the walk, the finish.
INT4 mClgGenerateCommand(const std::vector<uint8_t>& record, const std::vector<uint8_t>& values, ClgGenerateResult& out) {
  mClgBindGenerator(record, values);
  out = ClgGenerateResult{};
  const RecordView r = mClgRecord();
  INT4 status = ValidateTables(out);
  if (status == 0) status = mClgValidateDialog(out.dialog, out.box, out.start, out.length);
  // The program's first word is the number of boxes, followed by their numbers in the order in
  // which their text appears.
  const long program = r.word(kHdrProgram);
  for (INT4 i = 1; i <= r.word(program) && status == 0; ++i) {
    const INT4 box = r.word(program + i);
    if (mClgIsBoxEnabled(box)) status = mClgEmitBox(box);
  }
  // A refusal without the abort flag leaves this false, and the dialog is shown again.
  if (mClgGeneration().abort) out.cancelled = true;
  if (status == 0) status = mClgFinishCommand();
  // Set only for a complete command.
  if (status == 0) mClgSetFromDialog(MTRUE);
  return status;
}
