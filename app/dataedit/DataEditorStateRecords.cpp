// The data editor's state records; RESTART keeps them.
#include "dataedit/DataEditorStateRecords.h"

#include "dataedit/CellEditServices.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataEditorSettings.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowPrint.h"
#include "dataedit/WorkbookClosing.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DataEditorSettings", FreshRecord<DataEditorSettings, mDataEditorSettings>, nullptr},
    {"CtrlDTarget", FreshRecord<CtrlDTarget, mCtrlDTarget>, nullptr},
    {"WorkbookClosing", FreshRecord<WorkbookClosing, mWorkbookClosing>, nullptr},
    // The title that Print Worksheet gives every worksheet, and the window procedure
    // of the edit class that the cell editor's control passes its messages to.
    {"DEPrintTitle", FreshRecord<std::string, mDEPrintTitle>, nullptr},
    {"DECellEditPrevious", FreshRecord<WNDPROC, mDECellEditPrevious>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDataEditorStateRecords() { return kRecords; }
