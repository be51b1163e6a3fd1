// The table steps of a dialog run (see DialogTables.h).
#include "dialogs/DialogTables.h"

#include "qvxservice.h"

namespace {

constinit ServiceSlot<DialogTables> g_tables;

}  // namespace

DialogTables& mDialogTables() { return g_tables.get(); }
void mSetDialogTables(DialogTables* tables) { g_tables.install(tables); }

void mClgFinishDialogTables(INT4 keep) { mDialogTables().finish(keep); }
void mClgCloseDialogTables() { mDialogTables().close(); }
