#include "worksheet/DataEditorState.h"

namespace {
// The data editor's standard column width in characters, until its preferences exist.
constexpr INT4 kStandardColumnWidth = 8;
}  // namespace

void mDEInit(DE* state) {
  state->defaultColumnWidth = kStandardColumnWidth;
  state->reload = MFALSE;
  state->pendingChange = MFALSE;
  state->busy = MFALSE;
  state->cellActive = MFALSE;
  state->entryDirection = 0;
  state->compressed = MFALSE;
  state->activeColumn = 0;
  state->activeRow = 0;
  state->leftColumn = 1;
  state->topRow = 0;
  state->dataFontStyle = 0;
  state->labelFontStyle = 0;
  state->dataFontSize = 0;
  state->labelFontSize = 0;
  state->dataFontName[0] = '\0';
  state->labelFontName[0] = '\0';
  state->clipMissing[0] = '\0';
  state->printJustify = 0;
  state->printColumnLabels = 0;
  state->printRowLabels = 0;
  state->printColumnNames = 0;
  state->printGridLines = 0;
}

void mDEFree(DE* state) { mDEInit(state); }

DEBase::DEBase() = default;
DEBase::~DEBase() = default;
