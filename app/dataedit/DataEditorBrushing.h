// The worksheet that graph brushing applies to, and its brushing-indicator settings
// (kept in that worksheet's data editor state).
#pragma once
#include "qvxtypes.h"

class Worksheet;

// The worksheet of the active graph (the graph library's associate): the current
// worksheet when the graph has none (or there is no graph); that worksheet when it
// is still open; none (null) when it has been closed.
Worksheet* mGetBrushWorksheet();

// The settings of the brushing worksheet. Without one a getter gives the starting
// value (off, empty name, 0 rows, automatic update, not reversed, no command text)
// and a setter does nothing.
MBOOL mGetIndicatorVarOn();
void mSetIndicatorVarOn(MBOOL on);
// The name's buffer (36 characters with the terminator); the setter keeps at most 35.
char* mGetIndicatorVarColumn();
void mSetIndicatorVarColumn(const char* name);
INT4 mGetIndicatorRowCount();
void mSetIndicatorRowCount(INT4 rows);
MBOOL mGetIndicatorAutoUpdate();
void mSetIndicatorAutoUpdate(MBOOL on);
MBOOL mGetIndicatorCodeReversed();
void mSetIndicatorCodeReversed(MBOOL on);
// The command text submitted after the indicator column changed; the setter takes
// the block (the state frees it) and frees a block stored before.
MHANDLE mGetIndicatorCommandText();
void mSetIndicatorCommandText(MHANDLE text);
