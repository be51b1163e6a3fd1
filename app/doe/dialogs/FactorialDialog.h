// The "Factorial Designs" dialog and its "Designs..." sub-dialog of the two
// two-level kinds. They edit the current design record in place; the menu entry
// point that runs the dialog stores the record and queues its command text.
#pragma once
#include <memory>

#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/DOEControls.h"

// Control identifiers of "FactorialDesign".
inline constexpr int kDOEResultsButton = 7000, kDOEFactorsButton = 7001, kDOEOptionsButton = 7002,
                     kDOEDesignsButton = 7003, kDOEDisplayButton = 7013, kDOEFactorCombo = 7058,
                     kDOEKindTwoLevel = 7078, kDOEKindGenerators = 7079, kDOEKindPlackettBurman = 7080,
                     kDOEKindGeneral = 7081;
// Control identifiers of the two-level "Designs..." sub-dialogs.
inline constexpr int kDOEGeneratorsButton = 7004, kDOEReplicateCombo = 7059, kDOEBlockCombo = 7060,
                     kDOECenterCombo = 7073, kDOEDesignList = 7074, kDOECenterEdit = 7181, kDOEReplicateEdit = 7186;

class DOEFactorialDialog : public DOEDialog {
 public:
  DOEFactorialDialog() : DOEDialog("FactorialDesign", 1610) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  UINT4 CheckedKind() const;
  UINT2 ChosenFactors() const;
  void FillFactorCombo(UINT2 most);
  void EnableSubDialogs(bool on);
  void RunDesigns();
  void RunDisplay();

  std::unique_ptr<DOEComboBox> pFactorCombo;
  std::unique_ptr<DOEButton> pOptionsButton, pResultsButton, pFactorsButton;
  bool bFactorsInitialized = false;
};

class DOEFactDesignDialog : public DOEDialog {
 public:
  DOEFactDesignDialog(bool specifyGenerators, bool factorsInitialized)
      : DOEDialog(specifyGenerators ? "FactorialDesignCustDesign" : "FactorialDesignDesign",
                  specifyGenerators ? 1614 : 1613),
        bSpecifyGenerators(specifyGenerators),
        bFactorsInitialized(factorsInitialized) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  INT4 RowRuns(INT4 row) const;
  void FillBlockCombo();

  bool bSpecifyGenerators;
  bool bFactorsInitialized;
  INT4 u2DesignRow = 0;
  INT4 u2ReplicateIndex = 0;
  std::unique_ptr<DOEListBox> pDesignList;
  std::unique_ptr<DOEComboBox> pReplicateCombo, pBlockCombo, pCenterCombo;
  std::unique_ptr<DOEButton> pGeneratorsButton;
  std::unique_ptr<DOEEdit> pCenterEdit, pReplicateEdit;
};
