// DOEHolder: the holder of a worksheet's design records, a member of every
// worksheet. The design records themselves belong to the design-of-experiments
// dialogs, which are not built yet: no record is ever created, so a holder only
// keeps its (empty) record slots.
#pragma once

struct DOERecord;  // a design record, defined with the design-of-experiments dialogs

struct DOEHolder {
  DOERecord* records[9];       // the first nine record pointers the worksheet writer looks at
  DOERecord* secondForm[2];    // the two pointers of the second-form design record
};

void mDOEHolderInit(DOEHolder* holder);  // zeroes the holder
void mDOEHolderFree(DOEHolder* holder);  // frees every record it holds
