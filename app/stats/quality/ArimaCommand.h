// ARIMA: a Box-Jenkins model of one column taken as a time series, estimated by
// back-forecasting least squares, with its forecasts, stored results and graphs.
//   ARIMA p d q C [C [C [C]]]            residuals, fits, coefficients
//   ARIMA p d q P D Q S C [C [C [C]]]    with seasonal terms of season length S
// Subcommands: CONS, NOCO, STAR C, FORE [origin] n [C [C C]], GSER, GACF, GPAC,
// GHIS, GNOR, GFIT, GORD, GVAR C ..., BRIE k.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"

std::unique_ptr<CommandOptions> ARIMAPARSE(WorkArea& WORK);
void ARIMAEXEC(WorkArea& WORK, CommandOptions& options);
