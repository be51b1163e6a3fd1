// "Analyze Factorial Model - Terms" (template "CustomFactTerms"): the model of a
// factorial analysis built from main effects and interactions up to an order,
// crossed terms or the design's default model, and whether blocks and the
// centre-point column enter it. The lists and their rules are DOEFactTermLists.
#pragma once
#include <memory>

#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/FactorialTermLists.h"

inline constexpr int kDOECrossButton = 7025, kDOEDefaultButton = 7510, kDOEBlocksCheck = 7166, kDOECenterPtCheck = 7180;

// Whether the current design has blocks: 2 or more, or blocks given by generators.
bool mDOEDesignHasBlocks();

class DOEFactTermsDialog : public DOEDialog {
 public:
  explicit DOEFactTermsDialog(UINT4 helpId, bool custom = false);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  void Show();            // both lists and their highlights from the model
  void ReadMarks();       // the highlights of both lists into the model
  void UpdateButtons();
  bool General() const;

  bool bCustom;
  DOEFactTermLists lists_;
  std::unique_ptr<DOEComboBox> pOrderCombo;
  std::unique_ptr<DOEListBox> pAvailable, pSelected;
  std::unique_ptr<DOEButton> pBlocksCheck, pCenterPtCheck;
};
