// Layer fixture: a test of helped that includes only a helper of helped's tests,
// named with its folder (the helper's path is helped's, but no product header): it is
// not at home.
#include "helped/tests/helped_test_support.h"
