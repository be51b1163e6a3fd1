// The editor's commands: one row per identifier with its action.
#include "session/editor/TerCommands.h"

#include <algorithm>
#include <iterator>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

namespace {

// The caret moves by one window width in columns, and the result is held at 0 on the left. With 80
// window columns and the caret at 30, sign -1 gives -50 and so column 0, while sign 1 gives 110.
// The right side is not limited here, so the column can lie past the line's end; a paste clamps it
// before use.
INT4 PageColumns(INT4 sign) {
  TerWindowState& t = Ter();
  t.CaretColumn = std::max(t.CaretColumn + sign * t.WindowColumns, 0);
  TerRepaint();
  return 1;
}

// An action takes no arguments, so a row that needs some wraps the call in a lambda without
// captures, which converts to this plain function pointer.
struct TerCommand {
  unsigned id;
  INT4 (*run)();
};

// Cut runs only where text may change; copy always.
INT4 Cut() {
  // The test must come before the copy, because TerCopyToClipboard goes on to delete the block for
  // ID_CUT without asking TerCanEdit itself.
  if (!TerCanEdit()) {
    TerBeep();
    return 0;
  }
  return TerCopyToClipboard(ID_CUT);
}

// Paste: refused while the command language is off and output is read-only; else
// the caret first goes to the end when it stands where text may not change. A
// paste from a key takes plain text only.
INT4 Paste(bool fromAccelerator) {
  if (!mEditorSessionLink().commandsEnabled() && mEditorSessionLink().outputReadOnly()) {
    TerBeep();
    return 0;
  }
  // Moving to the end also drops the selection, so the paste then inserts at the end of the text
  // and replaces no block.
  if (!TerCanEdit()) mTerMoveToEnd();
  return TerPasteFromClipboard(fromAccelerator ? 1 : 0);
}

// The table is searched from the top and the first matching row wins. ID_PASTE has no row because
// its action needs to know whether a key sent it, which run cannot be told.
const TerCommand kCommands[] = {
    {ID_COPY_BLOCK, TerCopyBlock},
    {ID_MOVE_BLOCK, TerMoveBlock},
    {ID_CUT, Cut},
    {ID_COPY, [] { return TerCopyToClipboard(ID_COPY); }},
    {ID_UNDO, TerUndoCommand},
    {ID_PGUP, TerPageUp},
    {ID_PGDN, TerPageDown},
    {ID_UP, TerLineUp},
    {ID_DOWN, TerLineDown},
    {ID_LEFT, TerCharLeft},
    {ID_RIGHT, TerCharRight},
    {ID_DEL, TerDelete},
    {ID_BACK_TAB, TerBackTab},
    {ID_HOME, TerLineBegin},
    {ID_END, TerLineEnd},
    {ID_FILE_BEGIN, TerTextBegin},
    {ID_FILE_END, TerTextEnd},
    {ID_INSERT_AFT, [] { return Ter().TerArg.WordWrap ? 0 : TerInsertLineAfter(); }},
    {ID_INSERT_BEF, [] { return Ter().TerArg.WordWrap ? 0 : TerInsertLineBefore(); }},
    {ID_DEL_LINE, TerDeleteLine},
    {ID_SPLIT_LINE,
     [] {
       // Word wrap is tested first, so in that mode the command does nothing and gives no beep.
       if (Ter().TerArg.WordWrap) return 0;
       if (!TerCanEdit()) {
         TerBeep();
         return 0;
       }
       return TerSplitLine(0);
     }},
    {ID_JOIN_LINE,
     [] {
       if (Ter().TerArg.WordWrap) return 0;
       if (!TerCanEdit()) {
         TerBeep();
         return 0;
       }
       return TerJoinLine();
     }},
    {ID_NEXT_WORD, TerNextWord},
    {ID_PREV_WORD, TerPrevWord},
    {ID_LINE_BLOCK, TerLineBlock},
    {ID_SELECT_ALL,
     [] {
       TerSelectAll();
       return 1;
     }},
    {ID_HELP,
     [] {
       mEditorPlatform().help(Ter().hTerWnd, TerGlobals().HelpFile, HELP_INDEX, 0);
       return 1;
     }},
    {ID_INS_OVR,
     [] {
       TerToggleInsert();
       return 1;
     }},
    {ID_NOTHING, [] { return 1; }},
    {ID_CHAR_NORMAL, [] { return TerSetCharStyle(127, 0); }},
    {ID_DUMP_TEXT, TerDumpText},
    {ID_CHAR_NORMAL2, [] { return TerSetCharStyle(127, 0); }},
    {ID_BOLD_ON, [] { return TerSetCharStyle(FS_BOLD, 1); }},
    {ID_ULINE_ON, [] { return TerSetCharStyle(FS_UNDERLINE, 1); }},
    {ID_ITALIC_ON, [] { return TerSetCharStyle(FS_ITALIC, 1); }},
    {ID_STRIKE_ON, [] { return TerSetCharStyle(FS_STRIKE, 1); }},
    {ID_SUPSCR_ON, [] { return TerSetCharStyle(FS_SUPERSCRIPT, 1); }},
    {ID_SUBSCR_ON, [] { return TerSetCharStyle(FS_SUBSCRIPT, 1); }},
    {ID_REVERSE_ON, [] { return TerSetCharStyle(FS_REVERSE, 1); }},
    {ID_PARA_NORMAL, TerClearParaFormat},
    {ID_CENTER, [] { return TerSetParaFlags(PF_CENTER, PF_RIGHT); }},
    {ID_RIGHT_JUSTIFY, [] { return TerSetParaFlags(PF_RIGHT, PF_CENTER); }},
    {ID_LEFT_INDENT, TerWidenLeftIndent},
    {ID_RIGHT_INDENT, TerWidenRightIndent},
    {ID_DOUBLE_SPACE, [] { return TerSetParaFlags(PF_DOUBLE, 0); }},
    {ID_DELETE, TerDelete},
    {ID_PAGE_LEFT, [] { return PageColumns(-1); }},
    {ID_PAGE_RIGHT, [] { return PageColumns(1); }},
    {ID_CTRL_ENTER, [] { return TerReturn(mEditorSessionLink().enterExecutes() ? 0 : 1); }},
    {ID_SWALLOW, [] { return 1; }},
    {ID_NEXT_TITLE, TerNextTitle},
    {ID_PREV_TITLE, TerPrevTitle},
    {ID_FONT_IO, [] { return TerSelectStyleFont(FONT_IO); }},
    {ID_FONT_TITLE, [] { return TerSelectStyleFont(FONT_TITLE); }},
    {ID_FONT_COMMENT, [] { return TerSelectStyleFont(FONT_COMMENT); }},
};

}  // namespace

// The result says only whether the identifier is known here. An action's own result is dropped, so
// a cut refused with a beep still returns true and is not handed to the default procedure.
bool TerRunCommand(unsigned id, bool fromAccelerator) {
  if (id == ID_PASTE) {
    Paste(fromAccelerator);
    return true;
  }
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [id](const TerCommand& c) { return c.id == id; });
  if (found == std::end(kCommands)) return false;
  found->run();
  return true;
}
