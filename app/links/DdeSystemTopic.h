// The System topic of the program's DDE server: which topics, items and formats
// exist, whether the program is ready, a short help, the Session window's text, and
// the item by which a client chooses the topic of the program's next execute.
#pragma once
#include "qvxtypes.h"

// The answer to a data request on the System topic: a movable global memory block of
// 65000 bytes holding a terminated text, or null for no data.
MHANDLE mDdeServeSystemTopic(const char* item);
