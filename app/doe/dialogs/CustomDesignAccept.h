// What Define Custom Design does with its entries, without its window: reading
// the factor columns, checking the design columns the user named, and the accept
// that turns the worksheet's columns into its custom design (design record,
// settings and analysis settings are the current records, DesignState.h; the
// settings block is the current description). Each step answers whether it passed
// and, when not, the one message to show; what it wrote before a refusal stays, as
// the dialog keeps its records as far as they were filled.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "doe/dialogs/CustomDesignRules.h"

class Worksheet;

struct DOECustomEntries {
  DOECustomVariant variant = kDOECustomFactorial;
  std::string factors;           // the factor edit's text
  bool generalFactorial = false;  // the factorial variant's general-full-factorial radio
};

struct DOECustomResult {
  bool ok = true;
  std::string message;
  bool created = false;  // a design column was created in the worksheet
  INT4 row = -1;         // the levels row or the design-column role to focus
  INT4 cell = 0;         // the levels row's cell to focus (2 Low, 3 High)
};

// The menu entry's working records: the current description (settings block),
// design and analysis settings, from the worksheet's custom design when it has
// one; another variant starts with a zeroed design and without levels, keeping
// the texts and columns. variant 0 factorial, 1 response surface, 2 mixture.
void mDOECustomBegin(Worksheet& worksheet, DOECustomVariant variant);
// After an accepted OK: the version text, and the records become the worksheet's
// custom design (settings, design, analysis settings).
void mDOECustomEnd(Worksheet& worksheet);

// The column filter of a design-column role (0 standard order, 1 run order, 2
// centre point, 3 blocks): the orders numeric or date/time, the centre point
// numeric, blocks also text; never a wholly missing column.
UINT4 mDOECustomRoleFlags(INT4 role);

// The worksheet column of factor f (from 0) of the working settings.
INT4 mDOECustomFactorColumn(UINT2 f);

// The design-columns dialog's accept: the texts of the standard order, run order,
// centre point and blocks edits, empty for a role left at its default (the centre
// point is read only for a two-level design). Each is checked with its role's
// filter and the factors' run count, all must differ, the centre points must be
// 0 or 1; then the settings take the texts and columns. A refusal names the role.
DOECustomResult mDOECustomSetDesignColumns(const std::array<std::string, 4>& texts);

// The levels dialog's accept: the rows' Low and High cells as typed and the Name
// cells; specified false for the default method. uncoded is the coding radio.
struct DOECustomLevelCells {
  std::string low, high, name;
};
DOECustomResult mDOECustomSetLevels(DOECustomVariant variant, bool specified, const std::vector<DOECustomLevelCells>& rows,
                                    bool uncoded);

// Reads the factor columns into the current records (run on OK and before either
// sub-dialog opens).
DOECustomResult mDOECustomReadFactors(const DOECustomEntries& entries);
// The named design columns in the order standard order, run order, centre point,
// blocks: their types, not a factor, the centre points only 0 and 1.
DOECustomResult mDOECustomCheckDesignColumns();
// The whole accept: the factors read, the checks, the columns created, the
// worksheet's design holder cleared and the records made the new design.
DOECustomResult mDOECustomAccept(const DOECustomEntries& entries);
