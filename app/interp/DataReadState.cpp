// The data commands' read state (see DataReadState.h).
#include "interp/DataReadState.h"

DataReadState& mDataReadState() {
  static DataReadState state;
  return state;
}
