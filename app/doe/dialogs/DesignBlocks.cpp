// The blocks table of two-level factorial designs (see DesignBlocks.h).
#include "doe/dialogs/DesignBlocks.h"

#include "stats/basic/objects/DesignBlocksLink.h"

INT2 mDOEGetMaxBlocks(INT2 k, INT2 r) {
  switch (r) {
    case 4:
      return k == 2 ? 2 : 1;
    case 8:
      return k == 3 || k == 4 ? 4 : k == 5 || k == 6 ? 2 : 1;
    case 16:
      switch (k) {
        case 4: case 6: case 7: case 8:
          return 8;
        case 5: case 9: case 10: case 11: case 12:
          return 4;
        case 13: case 14:
          return 2;
        case 15:
          return 1;
        default:
          return 0;
      }
    case 32:
      return k == 5 || k == 6 ? 16 : 8;
    case 64:
      return k == 6 ? 32 : 16;
    case 128:
      return k == 7 ? 64 : k == 8 ? 32 : 16;
    default:
      return 0;
  }
}

INT2 mDOEResolution(INT2 k, INT2 r) {
  if (k < 1 || k > 15) return 0;
  const INT4 full = INT4{1} << k;
  if (full == r) return 999;
  if (full / 2 == r) return k;
  switch (r) {
    case 8:
      return k >= 5 && k <= 7 ? 3 : 0;
    case 16:
      return k >= 6 && k <= 8 ? 4 : k >= 9 ? 3 : 0;
    case 32:
      return k >= 7 ? 4 : 0;
    case 64:
      return k == 8 ? 5 : k >= 9 ? 4 : 0;
    case 128:
      return k == 9 ? 6 : k == 10 || k == 11 ? 5 : k >= 12 ? 4 : 0;
    default:
      return 0;
  }
}

namespace {

class DialogDesignBlocks final : public DesignBlocksLink {
 public:
  INT2 maxBlocks(INT2 factors, INT2 runs) override { return mDOEGetMaxBlocks(factors, runs); }
};
DialogDesignBlocks g_blocks;

}  // namespace

void mInstallDesignBlocksLink() { mSetDesignBlocksLink(&g_blocks); }
