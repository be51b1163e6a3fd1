// The values of a linear model's columns as the fits read them: the responses,
// the factors (a text factor as the codes of its levels, 1, 2, ... in the order
// the grouping service lists its texts, with the text of each code), the
// covariates and the weights.
#pragma once
#include <functional>
#include <vector>

#include "compute/WorkArea.h"
#include "stats/glm/GlmRun.h"
#include "stats/multivar/steps/Manova.h"

// Fills `data` from the worksheet; 0, or the catalogue message that stops the
// command: msg::kNoDataInColumn (a response without rows) or
// msg::kColumnLengthsNotEqual. weightColumn: 0 for none.
INT4 mModelData(const ModelTerms& model, INT4 weightColumn, GlmData& data, WorkArea& WORK);

// A scratch column of `rows` missing values for the residual graphs (the graph
// engine lends the first column not in use, so each is filled before the next is
// asked for); 0 when none is free.
INT4 mTakeScratchColumn(INT4 rows, WorkArea& WORK);

// A command's MANOVA requests as the MANOVA driver reads them: the tested terms,
// the error terms with their coefficients and, when ERROR is named, its own.
// `driverTerm` gives the driver's number of a model term (by the term's number).
std::vector<ManovaRequestData> mManovaRequests(const std::vector<ManovaRequest>& requests,
                                               const std::function<INT4(INT4)>& driverTerm);
