// Layer fixture: a test of three that includes one, a lower layer three does not
// list among its uses (a test need not).
#include "one/One.h"
