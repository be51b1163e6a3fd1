// After a design record is read (see DesignRead.h).
#include "doe/design/DesignRead.h"

#include "doe/design/DesignState.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/Worksheet.h"

// Makes the design held by a worksheet the current one, preferring a custom design. It decodes the
// holder's bytes into the shared state, builds fresh analysis settings from the design's term
// count, starts an empty model list and writes the settings back to the holder. The worksheet side
// reaches it through the notices object, once mInstallDesignReadNotices has run.
void mDOEAfterDesignRead(Worksheet& worksheet) {
  DOEHolder& holder = worksheet.designHolder;
  const bool custom = holder.HasCustomDesign();
  const DOEBlock& bytes = custom ? holder.customDesign : holder.design;
  // Without a stored design the current state stays untouched.
  if (bytes.empty()) return;
  DOECurrentState& current = mDOECurrent();
  current.custom = custom;
  current.design = mDOEDesignFromBytes(bytes);
  mDOEFreshAnalysisSettings(current.analysis, current.design.i4Terms);
  const UINT4 kind = current.design.u4DesignKind;
  // Kinds in neither branch, such as the simplex designs, get no new list.
  if (kind == kDOEBoxBehnken || kind == kDOECentralComposite)
    holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  else if (kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial)
    holder.factorialModels = std::make_unique<DOEStoredModelList>();
  (custom ? holder.customAnalysis : holder.analysis) = mDOEAnalysisBytes(current.analysis);
}

namespace {

class DesignReadNotices final : public DOEDesignNotices {
 public:
  void rebuildDesignSettings(Worksheet& worksheet) override { mDOEAfterDesignRead(worksheet); }
};
// Has static storage because its address is handed out on installation.
DesignReadNotices g_notices;

}  // namespace

void mInstallDesignReadNotices() { mSetDOEDesignNotices(&g_notices); }
