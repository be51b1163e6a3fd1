// The current row subset (see RowSubsetServices.h).
#include "datacmd/RowSubsetServices.h"

#include "qvxtypes.h"
#include "worksheet/RowMask.h"

void mResetRowSubsetState() {
  INT4 status = 0;
  mRowMaskClear(status);
}
