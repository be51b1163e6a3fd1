// The design dialogs' state: no hook, no pending message, the first kind shown.
#include "doe/dialogs/DoeDialogStateRecords.h"

#include "doe/dialogs/DOEDialog.h"

DOEDialogState& mDOEDialogState() {
  static DOEDialogState state;
  return state;
}


namespace {

constexpr StateRecord kRecords[] = {
    {"DOEDialogState", FreshRecord<DOEDialogState, mDOEDialogState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDoeDialogStateRecords() { return kRecords; }
