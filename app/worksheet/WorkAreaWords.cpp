// The one work area of the program (see WorkAreaWords.h).
#include "worksheet/WorkAreaWords.h"

namespace {

WorkArea g_work;

}  // namespace

WorkArea& mWorkArea() { return g_work; }
