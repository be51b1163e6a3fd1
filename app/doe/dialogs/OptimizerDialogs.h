// The response optimizer's dialogs: "Multiple Response Optimizer" (MROPT2), which
// moves the analysed responses between its Available and Selected lists, and its
// Setup (the goal table with the desirability pictures), Options (starting point,
// optimization plot, stored desirability) and Graphs (the plots of the stored
// desirability) dialogs. All edit the working copy of the settings they are given;
// the menu entry keeps it with the worksheet on OK.
#pragma once
#include <memory>
#include <vector>

#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/FactorsDialog.h"
#include "tablecontrol/TableControl.h"
#include "worksheet/MROptSettings.h"

class MROptDialog : public DOEDialog {
 public:
  explicit MROptDialog(MROptSettings& edited) : DOEDialog("MROPT2", 1770), settings(edited) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  MROptSettings& settings;
  std::unique_ptr<DOEListBox> selected;   // 7077
  std::unique_ptr<DOEListBox> available;  // 7076

  // The Selected list's entries in order.
  std::vector<std::string> SelectedEntries() const;

 private:
  void FillAvailable();
  void MoveOne(bool toSelected);
  void MoveAll(bool toSelected);
  void UpdateButtons();
  void UpdateSetup();
};

class MROptSetupDialog : public DOEDialog {
 public:
  explicit MROptSetupDialog(std::vector<MROptResponse>& edited) : DOEDialog("MROPTSETUP", 1771), records(edited) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;

  std::vector<MROptResponse>& records;
  TableControlBinding table;
  DOETableLayout init{};
};

class MROptOptionsDialog : public DOEDialog {
 public:
  explicit MROptOptionsDialog(MROptSettings& edited) : DOEDialog("MROPTOPT", 1772), settings(edited) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;

  MROptSettings& settings;
  TableControlBinding table;
  DOETableLayout init{};
  INT4 factors = 0;
  std::unique_ptr<DOEButton> store;     // 7232
  std::unique_ptr<DOEButton> optiPlot;  // 7231
};

class MROptGraphsDialog : public DOEDialog {
 public:
  explicit MROptGraphsDialog(MROptSettings& edited) : DOEDialog("MROPTGRAPHS", 0), settings(edited) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  MROptSettings& settings;
  std::unique_ptr<DOEButton> optiPlot, contour, surface;               // 7231, 7172, 7173
  std::unique_ptr<DOEComboBox> contourX, contourY, surfaceX, surfaceY;  // 7466, 7467, 7073, 7074

 private:
  void EnablePlotChoices();
};

// The main dialog's buttons: each runs its dialog modally over the main dialog and
// answers its result.
INT4 mMROptDialogSetup(MROptDialog& dialog);
INT4 mMROptDialogOptions(MROptDialog& dialog);
INT4 mMROptDialogGraphs(MROptDialog& dialog);

// Shrinks the dialog's table (7222) to shown sevenths of its template height,
// keeping its place and width.
void mMROptFitTable(MHWND dialog, INT4 shown);
