#include "worksheet/DOEHolder.h"

void mDOEHolderInit(DOEHolder* holder) {
  for (DOERecord*& record : holder->records) record = nullptr;
  for (DOERecord*& record : holder->secondForm) record = nullptr;
}

// No design record can exist before the design dialogs do; the holder's slots
// are simply emptied.
void mDOEHolderFree(DOEHolder* holder) { mDOEHolderInit(holder); }
