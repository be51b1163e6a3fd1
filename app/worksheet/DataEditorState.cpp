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
}

void mDEFree(DE* state) { mDEInit(state); }

DEBase::DEBase() = default;
DEBase::~DEBase() = default;
