// What the worksheet model and the access layer ask of the macro language (see
// MacroVariableQuery.h).
#include "worksheet/MacroVariableQuery.h"

#include "qvxservice.h"

namespace {

constinit ServiceSlot<MacroVariableQuery> g_query;

}  // namespace

INT4 MacroVariableQuery::macroKind() { return 0; }
INT4 MacroVariableQuery::commandFileOpen() { return 0; }
INT4 MacroVariableQuery::varFlag(INT4, INT4) { return 0; }
INT4 MacroVariableQuery::varKnown(INT4, INT4) { return 0; }
INT4 MacroVariableQuery::varName(INT4, INT4, FSTRING, INT4, INT4, INT4) { return 0; }
const char* MacroVariableQuery::localColumnFlags() { return nullptr; }

MacroVariableQuery& mMacroVariableQuery() { return g_query.get(); }
void mSetMacroVariableQuery(MacroVariableQuery* query) { g_query.install(query); }
