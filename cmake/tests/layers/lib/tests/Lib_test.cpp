// Layer fixture: a test of the library, which stands in for the program and may
// include it (the library's tests are not read as its sources).
#include "three/Three.h"
