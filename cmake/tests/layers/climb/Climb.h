// Layer fixture: uses three, of layer 3 (a higher layer when climb is of layer 2).
#pragma once
#include "three/Three.h"
