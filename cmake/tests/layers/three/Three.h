// Layer fixture: uses two.
#pragma once
#include "two/Two.h"
