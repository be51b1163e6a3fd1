// The option block of CATE, kept between its parse and execution routines.
#pragma once
#include <vector>

#include "qvxtypes.h"

struct CategorizeOptions {
  std::vector<INT4> inputs;      // the input columns
  INT4 cutpoints = 0;            // the cutpoint column; 0 none
  std::vector<INT4> categories;  // storage for the category numbers; empty: not requested
  std::vector<INT4> midpoints;   // storage for the midpoints; empty: not requested
};

// The one option block; CATEPARSE resets it.
CategorizeOptions& mCategorizeOptions();
