// The link to the data commands' groups of rows (see RowGroupsLink.h).
#include "stats/basic/objects/RowGroupsLink.h"

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {
// Holds the installed maker of row groups and wraps its use, so that callers of mGroupRows get
// either finished groups or null with the error already recorded.
constinit ServiceSlot<RowGroupsLink> g_link;
}  // namespace

std::unique_ptr<RowGroups> RowGroupsLink::make() { return nullptr; }
RowGroupsLink& mRowGroupsLink() { return g_link.get(); }
void mSetRowGroupsLink(RowGroupsLink* link) { g_link.install(link); }

std::unique_ptr<RowGroups> mGroupRows(const std::vector<WorkVariable*>& columns, std::span<const INT4> rows) {
  std::unique_ptr<RowGroups> groups = mRowGroupsLink().make();
  // A missing object and a failed build are treated alike; the null test must come first.
  if (!groups || !groups->build(columns, rows)) {
    REPERR(msg::kNotImplemented, sev::kSevere);
    return nullptr;
  }
  return groups;
}
