// The response-surface units marks' slot (see SurfaceUnitsMarks.h).
#include "doe/design/SurfaceUnitsMarks.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<SurfaceUnitsMarks> g_marks;
}  // namespace

SurfaceUnitsMarks& mSurfaceUnitsMarks() { return g_marks.get(); }
void mSetSurfaceUnitsMarks(SurfaceUnitsMarks* marks) { g_marks.install(marks); }
