// The upper layers' answers to the access layer (see AccessLayerServices.h).
#include "shell/AccessLayerServices.h"

#include "compute/DataWindowNotices.h"
#include "compute/ProgramWindows.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataWindowServices.h"
#include "graph/engine/GraphEngineServices.h"
#include "datacmd/DataCommands.h"
#include "datacmd/LetCommand.h"
#include "macro/MacroCommands.h"
#include "macro/MacroRun.h"
#include "macro/MacroServices.h"
#include "session/SessionWindowServices.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"

namespace {

// The data editor's answers to the access layer's notices.
class DataEditorNotices : public DataWindowNotices {
 public:
  void columnChanged(INT4 c) override { mNoteColumnChanged(c); }
  MBOOL cellActiveInColumn(INT4 c) override { return mGetIsCellActive() && mGetActiveCol() == c ? MTRUE : MFALSE; }
  MBOOL isCompressed() override { return mGetIsCompressed(); }
  void locateColumn(INT4 c) override {
    INT4 left = 0, right = 0;
    mDEGetColumnPosition(c, left, right);
  }
  void placeCellEditor() override { mDEPlaceCellEditor(); }
  void repaintColumn(INT4 c) override { mDERepaintColumn(c); }
  void redrawColumn(INT4 c) override { mFDERedrawColumn(c); }
  void storeDataExtent() override { mDEStoreDataExtent(mDEGetDataExtent()); }
  void relayoutGrid() override {
    mDERepaintGrid();
    mDEUpdateCompressedMap();
    mDESetScrollRanges();
    mDERestoreCellEditor();
  }
  void redrawDataWindow(MBOOL relayout) override { mDERedrawDataWindow(relayout); }
  void applySettings() override { mDEApplySettings(); }
};
DataEditorNotices g_dataEditorNotices;

// The Session window's prompt marks, the shell's "Proceed" question and its Info
// window.
class WindowsForAccessLayer : public ProgramWindows {
 public:
  void preparePrompt() override {
    mSessionClearPending();
    mSessionMarkLine(2);
  }
  INT4 showProceedDialog(const char* command) override { return mShowProceedDialog(command); }
  MBOOL infoIsWorksheetSelected(const char* title) override { return mShellWindowNotices().infoIsWorksheetSelected(title); }
};
WindowsForAccessLayer g_windows;

// A macro condition runs through the LET command into the column the macro chose.
class LetForMacroConditions final : public MacroConditionCommand {
 public:
  void evaluate(INT4 column, WorkArea& WORK) override {
    mLetConditionTarget().CondColumn = column;
    LETCMD(WORK);
  }
};
LetForMacroConditions g_macroConditions;

}  // namespace

void mInstallAccessLayerServices() {
  mSetDataWindowNotices(&g_dataEditorNotices);
  mSetProgramWindows(&g_windows);
  mInstallMacroVariableQuery();
  mInstallMacroNameResolver();
  mInstallMacroRunner();
  mSetMacroConditionCommand(&g_macroConditions);
  mInstallEngineScratchColumns();
}
