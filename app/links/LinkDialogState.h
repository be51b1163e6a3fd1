// What the DDE link dialogs keep while they are open (a state record: as the program
// starts, nothing open, nothing selected): the field to give the focus after an
// operation, whether the editing dialog adds or changes, the names of the link
// chosen in the Manage Links list, the F1 message-filter hook and the placement of
// the dialog open now.
#pragma once
#include <string>

#include "qvxtypes.h"

struct LinkDialogState {
  MHWND focusTarget = nullptr;
  bool bAddNewLink = false;
  bool bLinkSelected = false;
  std::string selectedApplication, selectedTopic, selectedItem;
  void* f1Hook = nullptr;      // HHOOK while a dialog with a Help button is open
  void* placement = nullptr;   // the open dialog's DialogPlacement, not owned
};
LinkDialogState& mLinkDialogState();
