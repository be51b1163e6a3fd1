// Layer fixture: a file in a subfolder of the library that includes three, a
// subsystem of the program.
#include "three/Three.h"
