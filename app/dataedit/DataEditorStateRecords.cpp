// The data editor's state records; RESTART keeps them.
#include "dataedit/DataEditorStateRecords.h"

#include "dataedit/CellEditServices.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataEditorSettings.h"
#include "dataedit/WorkbookClosing.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DataEditorSettings", FreshRecord<DataEditorSettings, mDataEditorSettings>, nullptr},
    {"CtrlDTarget", FreshRecord<CtrlDTarget, mCtrlDTarget>, nullptr},
    {"WorkbookClosing", FreshRecord<WorkbookClosing, mWorkbookClosing>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDataEditorStateRecords() { return kRecords; }
