// The command routines of the analysis of variance that the dispatcher runs.
//
// ONEW, AOVO and TWOW are built (OneWayCommand.cpp, ColumnsOneWay.cpp,
// TwoWayCommand.cpp), GLM, ANOV and ANCO in stats/glm (GlmCommand.h,
// BalancedCommand.h). Until the others are, each
// command's parse routine (or its only routine) records message 49 ("Command not
// implemented in this version.") with severity 4 and its execution routine does
// nothing; their rows in commands/CommandTable.cpp are marked not built. Tests
// watch the routines through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

void AOVOEXEC(WorkArea& WORK);  // AOVO
void NESTEXEC(WorkArea& WORK);  // NEST
std::unique_ptr<CommandOptions> ONEWPARSE(WorkArea& WORK);  // ONEW
void ONEWEXEC(WorkArea& WORK, CommandOptions& options);  // ONEW
std::unique_ptr<CommandOptions> TWOWPARSE(WorkArea& WORK);  // TWOW
void TWOWEXEC(WorkArea& WORK, CommandOptions& options);  // TWOW
