// The design-command marks' slot (see DesignCommandMarks.h).
#include "doe/design/DesignCommandMarks.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<DesignCommandMarks> g_marks;
}  // namespace

DesignCommandMarks& mDesignCommandMarks() { return g_marks.get(); }
void mSetDesignCommandMarks(DesignCommandMarks* marks) { g_marks.install(marks); }
