// The options of CATE, made by its parse routine and handed to its execution
// routine.
#pragma once
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct CategorizeOptions : CommandOptions {
  std::vector<INT4> inputs;      // the input columns
  INT4 cutpoints = 0;            // the cutpoint column; 0 none
  std::vector<INT4> categories;  // storage for the category numbers; empty: not requested
  std::vector<INT4> midpoints;   // storage for the midpoints; empty: not requested
};
