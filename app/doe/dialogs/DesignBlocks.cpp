// The blocks table of two-level factorial designs (see DesignBlocks.h).
#include "doe/dialogs/DesignBlocks.h"

#include "doe/design/DesignTerms.h"
#include "stats/basic/objects/DesignBlocksLink.h"

namespace {

class DialogDesignBlocks final : public DesignBlocksLink {
 public:
  INT2 maxBlocks(INT2 factors, INT2 runs) override { return mDOEMaxBlocks(factors, runs); }
};
DialogDesignBlocks g_blocks;

}  // namespace

void mInstallDesignBlocksLink() { mSetDesignBlocksLink(&g_blocks); }
