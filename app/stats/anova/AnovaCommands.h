// The command routines of the analysis of variance that the dispatcher runs.
//
// ONEW, AOVO, TWOW and NEST are built here (OneWayCommand.cpp, ColumnsOneWay.cpp,
// TwoWayCommand.cpp, NestedCommand.cpp), GLM, ANOV and ANCO in stats/glm
// (GlmCommand.h, BalancedCommand.h).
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
