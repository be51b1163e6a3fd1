// Shared by the brushing tests: graph windows with no graph. Graph tests run earlier
// in the same program may have left the graph library started with graphs of
// worksheets that no longer exist, and brushing follows the active graph's worksheet.
#pragma once
#include "graphlib/GraphLibraryServices.h"
#include "qvxservice.h"

namespace brushtest {

class NoGraphWindows : public GraphWindows {
 public:
  MHWND associatedWorksheet(MHWND) override { return nullptr; }
};

}  // namespace brushtest
