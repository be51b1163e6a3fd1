// Layer fixture: a helper of stray's tests that includes stray.
#pragma once
#include "stray/Stray.h"
