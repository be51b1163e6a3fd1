// Layer fixture: a test of three, which includes its own subsystem and one, a lower
// layer three does not list among its uses (a test need not).
#include "three/Three.h"
#include "one/One.h"
