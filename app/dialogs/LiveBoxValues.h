// The live values of the running dialog: each box's current value and each edit
// box's current text as the dialog shows them, read and written by the table book and
// by the steps that reshape a sub-dialog before it opens. A dialog generated without
// a window has no live values: its values are the defaults block of its record, which
// the generator takes, and the "everywhere" accessors below read and write those.
#pragma once
#include <string>

#include "qvxtypes.h"

// A box's current value (0 for a box the dialog does not have).
UINT2 mClgLiveValue(INT4 box);
void mClgSetLiveValue(INT4 box, UINT2 value);
// An edit box's current text ("" for a box the dialog does not have).
std::string mClgLiveText(INT4 box);
// Puts a text in place of an edit box's current one; a text longer than the one it
// replaces is refused (false), the current text kept.
bool mClgSetLiveText(INT4 box, const std::string& text);
// The text of the item a drop-down list box's current value chooses ("" for another
// kind of box or a value beyond its items).
std::string mClgBoxItemText(INT4 box);

// A box's value where the dialog keeps it: the live value of a shown dialog, the
// record's default of one generated without a window.
UINT2 mClgGetBoxValue(INT4 box);
// Sets a box's value: in the live values of a shown dialog; in the record's defaults
// block (the values its generation works on) for one generated without a window.
void mClgSetBoxValue(INT4 box, UINT2 value);
// Sets an edit box's text the same way; a text longer than the one it replaces is
// refused (false), since the defaults block has no room for it either.
bool mClgSetBoxText(INT4 box, const std::string& text);
