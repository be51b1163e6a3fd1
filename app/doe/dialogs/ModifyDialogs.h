// "Modify Design" (templates "ModifyFFDesign", "ModifyRSDesign", "ModifyMixDesign"):
// the choice of a modification of the current design, and its sub-dialogs that
// replicate the runs, randomize the run order, fold the design and add axial
// points (DesignModify.h does the work), each optionally on a copy of the design
// in a new worksheet.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"

inline constexpr int kDOEModifyNewWorksheet = 7502, kDOEModifyFactorsChoice = 7503, kDOEModifyReplicateChoice = 7504,
                     kDOEModifyRandomizeChoice = 7505, kDOEModifyFoldChoice = 7506, kDOEModifyAxialChoice = 7507;
inline constexpr int kDOEReplicateList = 7059;
inline constexpr int kDOERandomizeAll = 7508, kDOERandomizeBlock = 7509, kDOERandomizeBlockList = 7060,
                     kDOERandomizeBase = 7182;
inline constexpr int kDOEFoldAll = 7085, kDOEFoldOne = 7086, kDOEFoldFactorList = 7061;
inline constexpr int kDOEAxialDefault = 7102, kDOEAxialFace = 7103, kDOEAxialCustom = 7104, kDOEAxialAlpha = 7189,
                     kDOEAxialCenter = 7188;

// The checks of the sub-dialogs' fields, as the dialogs and the windowless host
// apply them: the base (empty, or a whole number of at least 1), the number of
// added centre points (empty for none, or a whole number) and the custom alpha (a
// number above 0, empty refused).
DOERange mDOERandomBaseRange();
DOERange mDOEAxialCenterRange();
DOERange mDOEAxialAlphaRange();

class DOEModifyDialog : public DOEDialog {
 public:
  explicit DOEModifyDialog(const char* templateName);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  UINT4 u4LastRadioId;
};
