// How the power of two-level designs reaches the design-of-experiments dialogs'
// table of the most blocks a factorial design can be split into
// (mDOEMaxBlocks): the dialogs lie above the basic statistics, so the program
// installs an object here at start-up that asks them.
//
// The default object, for a program without the dialogs, allows 1 block.
#pragma once
#include "qvxtypes.h"

class DesignBlocksLink {
 public:
  virtual ~DesignBlocksLink() = default;
  // The largest number of blocks of the two-level factorial design with k factors
  // in r runs.
  virtual INT2 maxBlocks(INT2 factors, INT2 runs);
};
DesignBlocksLink& mDesignBlocksLink();
void mSetDesignBlocksLink(DesignBlocksLink* link);  // nullptr restores the default
