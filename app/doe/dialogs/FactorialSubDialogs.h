// The sub-dialogs that the "Factorial Designs" dialog opens from its buttons:
// the generators of a two-level design, its options and printed results, the
// Plackett-Burman design, its results, and the design options the other kinds
// share. Each edits the current design record; each lives for one modal run.
#pragma once
#include <memory>
#include <span>

#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"

class DOEFactDesignDialog;
class DOEListBox;

// Tab stops of a list that centre each column under its caption (captions
// firstCaption, firstCaption + 1, ...; each column as wide as so many digits).
void mDOESetListTabs(MHWND dialog, DOEListBox& list, int firstCaption, std::span<const INT4> widths);
// Fills the two-level design list of a "Designs..." sub-dialog for k factors.
void mDOEFillFactorialDesignList(MHWND dialog, DOEListBox& list, INT4 k);
// Runs the design sub-dialog of the kind (1 after OK; 0 for a kind without one).
INT4 mDOERunDesignSubDialog(UINT4 kind, bool factorsInitialized, MHWND parent);
// Runs the sub-dialog of "Options...", "Results..." or "Factors..." for the record's kind.
INT4 mDOERunFactorialSubDialog(UINT4 button, MHWND parent);
// Runs the available-designs display of the record's kind.
INT4 mDOERunDisplaySubDialog(MHWND parent);
// "Generators..." of the two-level Designs sub-dialog: its own OK first, then the
// generators dialog; a fold or alias order beyond the factors now present is reset.
void mDOEShowGenerators(DOEFactDesignDialog& designs);

class DOEGeneratorsDialog : public DOEDialog {
 public:
  DOEGeneratorsDialog() : DOEDialog("FactorialDesignGenerators", 1615) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  std::unique_ptr<DOEEdit> pBlockEdit, pFactorEdit;
};

class DOEFactorialResultsDialog : public DOEDialog {
 public:
  DOEFactorialResultsDialog() : DOEDialog("FactorialDesignResults", 1622) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  std::unique_ptr<DOEComboBox> pOrderList;
};

class DOEPBDesignDialog : public DOEDialog {
 public:
  explicit DOEPBDesignDialog(bool factorsInitialized)
      : DOEDialog("FactorialDesignPBDesign", 1616), bFactorsInitialized(factorsInitialized) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  bool bFactorsInitialized;
  std::unique_ptr<DOEListBox> pRunsList;
  std::unique_ptr<DOEEdit> pCenterEdit, pReplicateEdit;
};

class DOEPBResultsDialog : public DOEDialog {
 public:
  DOEPBResultsDialog() : DOEDialog("FactorialDesignPBResults", 1622) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;
};

// The options of a two-level design: fold, fraction, randomize with its base, store.
class DOEFactorialOptionsDialog : public DOEDialog {
 public:
  DOEFactorialOptionsDialog() : DOEDialog("FactorialDesignOptions", 1620) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  void EnableBase(bool on);
  std::unique_ptr<DOEComboBox> pFoldList;
  std::unique_ptr<DOEEdit> pFractionEdit, pBaseEdit;
};

// The options of the other kinds: randomize, its base, store the design.
class DOEDesignOptionsDialog : public DOEDialog {
 public:
  explicit DOEDesignOptionsDialog(bool responseSurface)
      : DOEDialog("FactorialDesignPBOptions", 1621), bResponseSurface(responseSurface) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  bool bResponseSurface;
  std::unique_ptr<DOEEdit> pBaseEdit;
};
