// Layer fixture: a test of stray through a helper of its own tests, which includes
// stray: it is at home.
#include "stray_test_support.h"
