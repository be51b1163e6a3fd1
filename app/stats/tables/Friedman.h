// The Friedman test for a randomized block design (FRIE): one response for every
// combination of a treatment and a block; treatments ranked within each block, the
// statistic S (and S adjusted for ties), a median for every treatment estimated from
// the medians of pairwise differences, the table of treatments with their rank
// sums and the grand median, and optionally residuals and fits.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> FRIEDPARSE(WorkArea& WORK);
void FRIEDEXEC(WorkArea& WORK, CommandOptions& options);

// The median of the values of X(1..n) below the missing value; the missing value
// when there are none or when no scratch space can be had.
double MEDIANX(const double* X, const INT4& n, WorkArea& IWORK, WorkArea& WORK);
