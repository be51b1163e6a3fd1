// The "Response Surface Design" and "Mixture Designs" dialogs and their design
// sub-dialogs. Both main dialogs offer two design types with their own ranges of
// factor (component) counts, a "Designs..." button that settles the design, and
// Options, Results and Factors buttons enabled once it is valid.
#pragma once
#include <memory>

#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/GeneratorEntry.h"

// Control identifiers of the response surface and mixture templates.
inline constexpr int kDOECentralCompositeRadio = 7098, kDOEBoxBehnkenRadio = 7099, kDOECentroidRadio = 7111,
                     kDOELatticeRadio = 7112, kDOEComponentList = 7066, kDOEComponentsButton = 7018,
                     kDOECubeEdit = 7187, kDOEAxialEdit = 7188, kDOEAlphaEdit = 7189, kDOEDefaultCenter = 7100,
                     kDOECustomCenter = 7101, kDOEDefaultAlpha = 7102, kDOEFaceCentred = 7103,
                     kDOECustomAlpha = 7104, kDOEAxialCaption = 7046, kDOEDegreeList = 7067, kDOEAugmentCheck = 7168,
                     kDOETotalEdit = 7196, kDOEBBRunsText = 7029, kDOEBBCenterText = 7042;

// What a two-type create dialog needs to know of its family.
struct DOETypeRange {
  // Compared with the record's u4DesignKind and kept in the dialog state as the shown type.
  UINT4 kind;
  int radio;
  // Both ends are included, and index 0 of the count list stands for first.
  UINT2 first, last;  // factor (component) counts offered
};

// Runs the steps common to both families and leaves the record changes, sub-dialogs and OK check
// to the derived classes through the virtual methods below. It edits the current design record
// directly.
class DOETwoTypeDialog : public DOEDialog {
 public:
  // The order of the two types matters: first is the fallback and the default, its radio
  // identifier must be the lower end of the radio group, and its kind decides whether the surface
  // or mixture Factors and Display dialogs open.
  DOETwoTypeDialog(const char* templateName, UINT4 helpId, DOETypeRange first, DOETypeRange second, int countList,
                   int factorsButton, bool choicesAllowed)
      : DOEDialog(templateName, helpId), types_{first, second}, countList_(countList), factorsButton_(factorsButton),
        bChoicesAllowed(choicesAllowed) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 protected:
  // Prepares the record for the type and count before RunDesign; false when it held no valid
  // design.
  virtual bool ApplyChoice(UINT4 kind, UINT2 count) = 0;
  // Runs the sub-dialog; its success is read from the record's bDesignValid, not from this result.
  virtual INT4 RunDesign(UINT4 kind) = 0;
  virtual INT4 RunOptions() = 0;
  virtual INT4 RunResults() = 0;
  // Judges the record against the type and count now chosen, since these may have changed after
  // the design was settled.
  virtual DOEEntryResult Check(UINT4 kind, UINT2 count) = 0;

  // The type the count list was last filled for, which lags behind Checked while a radio click is
  // handled.
  const DOETypeRange& Shown() const;
  const DOETypeRange& Checked() const;
  UINT2 ChosenCount() const;
  void FillCountList(const DOETypeRange& type);
  void EnableButtons(bool on);

  DOETypeRange types_[2];
  int countList_, factorsButton_;
  // When false, the type and count are locked and ResetToDefaults does nothing.
  bool bChoicesAllowed;
  // Set by ApplyChoice and handed to the design sub-dialog, so it must be current before
  // RunDesign.
  bool bEntriesInitialized = false;
  // The control objects are created in Initialize, because they need the dialog window; the other
  // methods rely on them.
  std::unique_ptr<DOEComboBox> pCountList;
  std::unique_ptr<DOEButton> pOptionsButton, pResultsButton, pFactorsButton;
};

class DOERSDesignDialog : public DOETwoTypeDialog {
 public:
  explicit DOERSDesignDialog(bool choicesAllowed = true);

 protected:
  bool ApplyChoice(UINT4 kind, UINT2 count) override;
  INT4 RunDesign(UINT4 kind) override;
  INT4 RunOptions() override;
  INT4 RunResults() override;
  DOEEntryResult Check(UINT4 kind, UINT2 count) override;
};

class DOEMixDesignDialog : public DOETwoTypeDialog {
 public:
  explicit DOEMixDesignDialog(bool choicesAllowed = true);

 protected:
  bool ApplyChoice(UINT4 kind, UINT2 count) override;
  INT4 RunDesign(UINT4 kind) override;
  INT4 RunOptions() override;
  INT4 RunResults() override;
  DOEEntryResult Check(UINT4 kind, UINT2 count) override;
};

// Picks a catalogue row, centre points and axial distance for the record's factor count, which
// must therefore be set before it opens.
class DOECCDesignDialog : public DOEDialog {
 public:
  explicit DOECCDesignDialog(bool entriesInitialized)
      : DOEDialog("RSDesignCCDesign", 1713), bEntriesInitialized(entriesInitialized) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  // Enables the edits to match the selected row and the radio buttons; called once at the start
  // and after each change of these.
  void FollowChoices();
  bool bEntriesInitialized;
  std::unique_ptr<DOEListBox> pDesignList;
  std::unique_ptr<DOEEdit> pCubeEdit, pAxialEdit, pAlphaEdit;
};

// The factor count must be in the record beforehand, as the runs, centre points and block choices
// are looked up from it.
class DOEBBDesignDialog : public DOEDialog {
 public:
  explicit DOEBBDesignDialog(bool entriesInitialized)
      : DOEDialog("RSDesignBBDesign", 1712), bEntriesInitialized(entriesInitialized) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  // True keeps the factor entries when the choice is stored.
  bool bEntriesInitialized;
  std::unique_ptr<DOEComboBox> pBlocksList;
  std::unique_ptr<DOEEdit> pCenterEdit;
};

// Printed results of the response surface and mixture designs.
class DOERSResultsDialog : public DOEDialog {
 public:
  explicit DOERSResultsDialog(const char* templateName) : DOEDialog(templateName, 1715) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;
};

// One class for both simplex types: lattice selects the template and help number and adds the
// degree list.
class DOESimplexDesignDialog : public DOEDialog {
 public:
  DOESimplexDesignDialog(bool lattice, bool entriesInitialized)
      : DOEDialog(lattice ? "MixDesignSLDesign" : "MixDesignSCDesign", lattice ? 1513 : 1512),
        bLattice(lattice),
        bEntriesInitialized(entriesInitialized) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  void FillDegrees();
  bool bLattice;
  bool bEntriesInitialized;
  // Null for a centroid design, so each use depends on bLattice.
  std::unique_ptr<DOEComboBox> pDegreeList;
  std::unique_ptr<DOEEdit> pTotalEdit;
};
