// The values of a linear model's columns as the fits read them: the responses,
// the factors (a text factor as the codes of its levels, 1, 2, ... in the order
// the grouping service lists its texts, with the text of each code), the
// covariates and the weights.
#pragma once
#include "compute/WorkArea.h"
#include "stats/glm/GlmRun.h"

// Fills `data` from the worksheet; 0, or the catalogue message that stops the
// command: msg::kNoDataInColumn (a response without rows) or
// msg::kColumnLengthsNotEqual. weightColumn: 0 for none.
INT4 mModelData(const ModelTerms& model, INT4 weightColumn, GlmData& data, WorkArea& WORK);

// A scratch column of `rows` missing values for the residual graphs (the graph
// engine lends the first column not in use, so each is filled before the next is
// asked for); 0 when none is free.
INT4 mTakeScratchColumn(INT4 rows, WorkArea& WORK);
