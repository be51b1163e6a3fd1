// Layer fixture: uses one.
#pragma once
#include "one/One.h"
