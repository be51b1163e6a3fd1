// The factor columns of the current design converted between units: coded (-1
// and +1; a general full factorial's level numbers) and uncoded (the levels), and
// for mixture designs between amounts, proportions and pseudo-components.
//
// Every value is checked and converted first and the columns are written only when
// all of them convert, so a refused conversion leaves the worksheet as it was; a
// missing value stays missing. A factor with text levels goes from its texts to
// -1 and +1 (a general full factorial: its level numbers) and back; a text that is
// no level, or a code that is none, is refused with its "DOE design corrupted."
// message instead of being taken for the high level.
#pragma once
#include "doe/design/DesignRecord.h"

struct DOEHolder;

// Converts the factor columns from the record's units to target; 1, or 0 after
// message 7312, 7310 or 7452 (none when quiet). The caller stores target in u4Units.
MBOOL mDOEConvertUnits(DOEHolder& holder, UINT4 target, bool quiet);
