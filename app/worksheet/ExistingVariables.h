// A pass over the variable numbers in use that visits only the variables that exist.
//
// Several steps of every command go over the numbers from the lowest to the highest
// in use and skip the absent ones. Finding each number anew costs as much as the
// step itself when few of them exist; reading the current worksheet's table slot by
// slot does not. The table is read again at each slot, so a visit that adds a
// variable (and grows the table) leaves the pass sound.
#pragma once
#include <algorithm>

#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

// Calls visit(number) for each number from first to last (in order) whose variable
// of the kind exists in the current worksheet.
template <class Visit>
void mForEachExistingRCVariable(INT4 kind, INT4 first, INT4 last, Visit visit) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  const VariableTable* table = worksheet->mGetVariableTable(kind);
  if (!table) return;
  for (INT4 number = std::max(first, 1); number <= last && static_cast<size_t>(number) <= table->size(); ++number)
    if ((*table)[static_cast<size_t>(number) - 1]) visit(number);
}
