// The program's one list of state (see ProgramState.h).
#include "shell/ProgramState.h"

#include "compute/ComputeStateRecords.h"
#include "datacmd/DataCommandStateRecords.h"
#include "datacmd/dialogs/DataCommandDialogStateRecords.h"
#include "dataedit/DataEditorStateRecords.h"
#include "dialogs/DialogStateRecords.h"
#include "doe/compute/DoeComputeStateRecords.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/DoeDialogStateRecords.h"
#include "doe/optimize/OptimizeStateRecords.h"
#include "files/store/FileStoreStateRecords.h"
#include "graph/elements/GraphElementStateRecords.h"
#include "graph/chargraph/CharGraphStateRecords.h"
#include "graph/engine/GraphEngineStateRecords.h"
#include "graphlib/GraphLibraryStateRecords.h"
#include "interp/InterpreterStateRecords.h"
#include "kernels/KernelStateRecords.h"
#include "links/LinksStateRecords.h"
#include "links/dialogs/LinkDialogStateRecords.h"
#include "links/odbc/OdbcStateRecords.h"
#include "macro/MacroStateRecords.h"
#include "qvxstate.h"
#include "session/SessionStateRecords.h"
#include "stats/regress/RegressStateRecords.h"
#include "shell/ShellStateRecords.h"
#include "stats/quality/QualityStateRecords.h"
#include "worksheet/WorksheetStateRecords.h"

namespace {

// Each layer's table, lowest layer first: a record's reset and its restart step run
// in this order.
constexpr std::span<const StateRecord> (*kTables[])() = {
    mKernelStateRecords,
    mGraphLibraryStateRecords,
    mWorksheetStateRecords,
    mComputeStateRecords,
    mInterpreterStateRecords,
    mLinksStateRecords,
    mFileStoreStateRecords,
    mOdbcStateRecords,
    mMacroStateRecords,
    mGraphEngineStateRecords,
    mCharGraphStateRecords,
    mGraphElementStateRecords,
    mQualityStateRecords,
    mDataCommandStateRecords,
    mDesignStateRecords,
    mDoeComputeStateRecords,
    mRegressStateRecords,
    mOptimizeStateRecords,
    mDialogStateRecords,
    mDoeDialogStateRecords,
    mDataEditorStateRecords,
    mSessionStateRecords,
    mDataCommandDialogStateRecords,
    mLinkDialogStateRecords,
    mShellStateRecords,
};

}  // namespace

// Rebuilds the registry from kTables, so the registry's content after the call depends on that
// array alone and not on what was registered before.
void mInstallProgramState() {
  StateRegistry& registry = mStateRegistry();
  // Emptying first makes a repeated call harmless: without it a second call would add the same
  // tables behind the first ones, and their records would be listed twice.
  registry.clear();
  // The array holds functions, not tables, so each layer's table is asked for only now, at
  // installation. They are added from the front of the array to its end, which carries the layer
  // order into the registry; a new layer's entry must therefore stand after the layers it builds
  // on.
  for (auto table : kTables) registry.add(table());
}
