// The analyse dialogs' response-and-column dialog class: "Analyze Factorial
// Design", "Analyze Response Surface Design" and "Analyze Mixture Design" with
// their responses field and sub-dialog buttons, and the covariates and graphs
// sub-dialogs. Every choice lives in the current analysis settings record.
//
// Also the standard behaviour of a dialog with the variable list and a column
// field, which the display-design options follow too.
#pragma once
#include <memory>

#include "doe/dialogs/DOEColumnControls.h"
#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"

inline constexpr int kDOETermsButton = 7005, kDOECovariatesButton = 7006, kDOEGraphsButton = 7007,
                     kDOEAnalyzeResultsButton = 7000, kDOEStorageButton = 7008;
inline constexpr int kDOEIncludeBlocks = 7166, kDOECodedUnits = 7135, kDOEUncodedUnits = 7136;
inline constexpr int kDOENormalEffects = 7149, kDOEParetoEffects = 7150, kDOEEffectsAlpha = 7201;
inline constexpr int kDOERegularResiduals = 7108, kDOEStandardizedResiduals = 7109, kDOEDeletedResiduals = 7110;
inline constexpr int kDOEFirstResidualPlot = 7151, kDOEResidualsVersusVariables = 7155;

// What a column field accepts.
struct DOEColumnRules {
  UINT4 flags = 0;
  INT4 requiredLength = 0;
  INT4 firstColumn = 1;
  INT4 maxColumns = 1000;
};

// The standard variable-list behaviour for one command of a dialog with the
// variable list, its Select button and the column field; true when taken.
bool mDOEColumnFieldCommand(DOEDialog& dialog, DOEVariableList& list, DOEColumnEdit& field, const DOEColumnRules& rules,
                            UINT4 id, UINT4 notification);
// The first column after the current design's own columns.
INT4 mDOEFirstColumnAfterDesign();

class DOEAnalyzeDialog : public DOEDialog {
 public:
  DOEAnalyzeDialog(const char* templateName, bool custom);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  UINT4 u4FilterFlags;
  UINT4 u4RequiredLength;
  UINT4 u4FirstColumn;
  UINT4 u4MaxColumns;

 private:
  enum class Kind { Main, Covariates, Graphs };
  DOEColumnRules Rules() const;
  void EnableVariables(bool on);
  void OpenSubDialog(UINT4 id);

  Kind kind_;
  bool bCustom;
  std::unique_ptr<DOEVariableList> pVarList;
  std::unique_ptr<DOESelectButton> pSelect;
  std::unique_ptr<DOEColumnEdit> pColumnField;
  std::unique_ptr<DOEButton> pBlocksCheck;
  std::unique_ptr<DOEEdit> pAlphaEdit;
  std::unique_ptr<DOEButton> pNormalCheck, pParetoCheck;
  std::unique_ptr<DOEButton> apResidualPlot[5];
};
