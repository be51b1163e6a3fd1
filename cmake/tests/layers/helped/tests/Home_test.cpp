// Layer fixture: a test of helped that includes helped's product header itself, beside
// a helper: it is at home.
#include "helped/Helped.h"
#include "helped_test_support.h"
