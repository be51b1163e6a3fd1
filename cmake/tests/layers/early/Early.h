// Layer fixture: uses late, of its own layer (declared after it in maps/later.txt).
#pragma once
#include "late/Late.h"
