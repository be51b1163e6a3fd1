// The Factorial Plots dialogs on screen: the main dialog ("FactPlot", or
// "FactPlotGen" for a general full factorial design, which has no cube plot) with
// a check box and a Setup button per plot and the data or fitted means radios;
// the setup dialog of each plot (responses and factors) and the options dialog of
// the main effects and interaction plots (Y scale, title, full matrix). They edit
// the three plot records of the worksheet's design holder; the rules of their OK
// are PlotAccept.h's.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "dialogs/ListWidget.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/DOEColumnControls.h"
#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"

// Controls of the templates.
inline constexpr int kDOEPlotMainCheck = 7601, kDOEPlotInteractionCheck = 7602, kDOEPlotCubeCheck = 7603;
inline constexpr int kDOEPlotMainSetup = 7611, kDOEPlotInteractionSetup = 7612, kDOEPlotCubeSetup = 7613;
inline constexpr int kDOEPlotDataMeans = 7621, kDOEPlotFittedMeans = 7622;
inline constexpr int kDOEPlotOptionsButton = 7631;
inline constexpr int kDOEPlotYMin = 7641, kDOEPlotYMax = 7642, kDOEPlotTitle = 7643, kDOEPlotFullMatrix = 7644;

class DOEFactPlotDialog : public DOEDialog {
 public:
  explicit DOEFactPlotDialog(bool general);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  // Main effects, interaction, cube: the records the dialogs edit.
  std::array<DOEFactPlotSettings, 3> plots{};

 private:
  bool bGeneral;
  std::array<std::unique_ptr<DOEButton>, 3> apCheck;
};

class DOEFactPlotSetupDialog : public DOEDialog {
 public:
  DOEFactPlotSetupDialog(DOEFactPlotSettings& plot, UINT4 plotKind, bool fittedMeans);
  ~DOEFactPlotSetupDialog() override;
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  DOEFactPlotSettings& rPlot;
  bool bFittedMeans;
  std::unique_ptr<DOEVariableList> pVarList;
  std::unique_ptr<DOESelectButton> pSelect;
  std::unique_ptr<DOEColumnEdit> pResponses;
  ListWidget listWidget_;
  std::vector<ListWidgetItem> pItems;
};

class DOEFactPlotOptionsDialog : public DOEDialog {
 public:
  explicit DOEFactPlotOptionsDialog(DOEFactPlotSettings& plot);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  DOEFactPlotSettings& rPlot;
  std::unique_ptr<DOEEdit> pYMin, pYMax, pTitle;
  std::unique_ptr<DOEButton> pFullMatrix;
};
