// The design menu's entry points that this program has: the three create
// commands of Stat > DOE and the states of the design menu's items.
#pragma once
#include "qvxtypes.h"

// Menu command identifiers of the design menu.
inline constexpr UINT4 kDOECreateFactorial = 102, kDOECreateSurface = 179, kDOECreateMixture = 240;

// Runs the create dialog of the command (102 factorial, 179 response surface, 240
// mixture) over the owner; on OK stores the record as the current worksheet's
// design and queues its command text. The dialog's result; 0 for another command
// or when there is no worksheet.
INT4 mDOECreateDesign(UINT4 command, MHWND owner);
// Greys or enables the design menu's items by the current worksheet's design when
// the state asks for enabling (0).
void mDOEUpdateMenu(MHWND menu, UINT4 state);
// After design columns changed: every used column is marked for update and its
// missing values recounted, and the Data window shows them again.
void mDOERefreshAfterColumnChange();
// Runs the factors dialog of the current design's kind in column mode over the
// owner: the names are the factor columns' names and each factor keeps its type.
// On OK the columns are named after their factors, rewritten for the changed
// levels and stored with the record in the worksheet's holder; from the modify
// dialog (fromModify) the columns must first hold the design's levels and the
// record is given back its old contents afterwards. The dialog's result; 0 for a
// kind without factors, or when the change could not be made. With newWorksheet
// the accepted change is made on a copy of the design in a new worksheet.
INT4 mDOEModifyFactors(bool fromModify, MHWND owner, bool newWorksheet = false);
