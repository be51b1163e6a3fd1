// "Analyze Custom Design - Inner/Outer Array" (template "CustomArrayFit"): the
// response columns (one per outer-array condition) and the inner-array columns of
// a robust-design experiment, from which the dialog derives the array's design
// record; OK queues the robust-design macro call. Its sub-dialogs choose the
// signal-to-noise ratio, the graphs and the stored statistics. They edit the
// current records and the current custom-design description of the array.
#pragma once
#include <memory>
#include <vector>

#include "doe/dialogs/DOEColumnControls.h"
#include "doe/dialogs/DOEDialog.h"

inline constexpr int kDOEInnerArrayField = 7191, kDOEArrayOptionsButton = 7002, kDOEArrayGraphsButton = 7007,
                     kDOEArrayStorageButton = 7008;

class DOEArrayFitDialog : public DOEDialog {
 public:
  DOEArrayFitDialog() : DOEDialog("CustomArrayFit", 1590) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  UINT4 u4FilterFlags = 12;
  UINT4 u4RequiredLength = 0;
  UINT4 u4FirstColumn = 1;
  UINT2 u2MinFactors = 0;
  UINT2 u2MaxFactors = 15;

 private:
  // The checks of OK and of the sub-dialog buttons, with the design record derived
  // from the columns; false after a message.
  bool Validate();
  DOEColumnEdit* Current();

  int hCurrentField = kDOEFirstColumnField;
  std::unique_ptr<DOEVariableList> pVarList;
  std::unique_ptr<DOESelectButton> pSelect;
  std::unique_ptr<DOEColumnEdit> pResponseField, pInnerField;
};

// The options, graphs and storage sub-dialogs: radios or check boxes over words
// of the description.
class DOEArraySubDialog : public DOEDialog {
 public:
  enum class Kind { Options, Graphs, Storage };
  explicit DOEArraySubDialog(Kind kind);
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  Kind kind_;
};

class DOEArrayOptionsDialog : public DOEArraySubDialog {
 public:
  DOEArrayOptionsDialog() : DOEArraySubDialog(Kind::Options) {}
};
class DOEArrayGraphsDialog : public DOEArraySubDialog {
 public:
  DOEArrayGraphsDialog() : DOEArraySubDialog(Kind::Graphs) {}
};
class DOEArrayStorageDialog : public DOEArraySubDialog {
 public:
  DOEArrayStorageDialog() : DOEArraySubDialog(Kind::Storage) {}
};
