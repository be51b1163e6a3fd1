// Layer fixture: a test of helped that reaches helped only through the helper beside
// it, which includes helped: it is not at home.
#include "helped_test_support.h"
