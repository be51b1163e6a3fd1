// "Display Design" (templates "DisplayFactDesign" and "DisplayMixDesign"): run or
// standard order and the units of the factors (amounts, proportions or pseudo-
// components for mixtures), and its "Display Design - Options" sub-dialog that
// names the columns the sort leaves alone. Both write the current analysis
// settings; the entry point then sorts and converts the worksheet.
#pragma once
#include <memory>

#include "doe/dialogs/DOEColumnControls.h"
#include "doe/dialogs/DOEDialog.h"

inline constexpr int kDOERunOrder = 7133, kDOEStandardOrder = 7134, kDOEUnitsFirst = 7135, kDOEUnitsSecond = 7136,
                     kDOEUnitsPseudo = 7137, kDOEDisplayOptionsButton = 7002;

class DOEDisplayDialog : public DOEDialog {
 public:
  explicit DOEDisplayDialog(bool mixture);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  bool bMixture;
};

class DOEDisplayOptionsDialog : public DOEDialog {
 public:
  DOEDisplayOptionsDialog();
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  UINT4 u4FilterFlags;
  INT4 i4RequiredLength;
  INT4 i4FirstColumn;
  INT4 i4MaxColumns = 1000;

 private:
  std::unique_ptr<DOEVariableList> pVarList;
  std::unique_ptr<DOESelectButton> pSelect;
  std::unique_ptr<DOEColumnEdit> pColumnField;
};
