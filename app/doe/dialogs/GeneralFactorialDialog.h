// The two sub-dialogs of a general full factorial design, one class: design mode
// ("Designs...": each factor's number of levels, the replicates, blocking on
// replicates) and factors mode ("Factors...", and the modify dialog: each factor's
// name and level values). Both edit the current design record through
// GeneralFactorialEntry.h.
#pragma once
#include <memory>

#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "tablecontrol/TableControl.h"

inline constexpr int kDOEBlockOnReplicates = 7477, kDOEReplicatesCaption = 7478;

class DOEGeneralFactorialDialog : public DOEDialog {
 public:
  DOEGeneralFactorialDialog(bool factorsMode, bool entriesInitialized)
      : DOEDialog(factorsMode ? "FactorialGeneralFactors" : "FactorialDesignGeneral", factorsMode ? 1619 : 1617),
        bFactorsMode(factorsMode),
        bEntriesInitialized(entriesInitialized) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  bool bFactorsMode;
  bool bEntriesInitialized;
  bool bColumnMode = false;  // the names are names of the design's worksheet columns
  TableControlBinding table;

 private:
  INT4 Columns() const { return bFactorsMode ? 4 : 3; }
  void Fill(bool defaults);
  void FollowReplicates();
  std::unique_ptr<DOEComboBox> pReplicateList;
  std::unique_ptr<DOEButton> pBlockCheck;
};

// Runs the general full factorial dialog of the mode over the parent (1 after OK).
INT4 mDOERunGeneralFactorialDialog(MHWND parent, bool factorsMode, bool entriesInitialized, bool columnMode,
                                   UINT4 helpId);
