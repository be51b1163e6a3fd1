// The data commands' read state (see DataReadState.h).
#include "interp/DataReadState.h"

namespace {
DataReadState g_readState;
}  // namespace

DataReadState& mDataReadState() { return g_readState; }
