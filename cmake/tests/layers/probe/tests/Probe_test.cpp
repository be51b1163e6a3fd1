// Layer fixture: a test of probe that includes three (a higher layer when probe is
// of layer 1).
#include "three/Three.h"
