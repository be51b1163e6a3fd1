// The workspace's saved flag (see ProjectSaved.h).
#include "files/store/ProjectSaved.h"

namespace {
MBOOL g_saved = MTRUE;
}  // namespace

void mSetProjectSaved(MBOOL flag) { g_saved = flag ? MTRUE : MFALSE; }
MBOOL mGetProjectSaved() { return g_saved; }
