// Layer fixture: a helper of helped's tests that includes helped's product header.
#pragma once
#include "helped/Helped.h"
