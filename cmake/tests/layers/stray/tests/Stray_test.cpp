// Layer fixture: a test kept with stray that includes nothing of stray, only one
// (a test of one's code, which belongs in one/tests).
#include "one/One.h"
