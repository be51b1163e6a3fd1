// Define Custom Design ("UserDesignFactors", "UserDesignRS", "UserDesignMixture")
// and its two sub-dialogs: the design columns (standard order, run order, centre
// point, blocks) and the factors' low and high levels in a table. They write into
// the current records (the settings block is the current description); their
// rules live in CustomDesignAccept.h and CustomDesignRules.h.
#pragma once
#include <memory>

#include "doe/dialogs/CustomDesignAccept.h"
#include "doe/dialogs/DOEColumnControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "tablecontrol/TableControl.h"

class DOECustomDesignDialog : public DOEDialog {
 public:
  explicit DOECustomDesignDialog(const char* templateName);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  DOECustomVariant variant;

 private:
  DOECustomEntries Entries() const;
  // The factors read for a sub-dialog or OK; false after the message.
  bool ReadFactors();

  std::unique_ptr<DOEVariableList> pVarList;
  std::unique_ptr<DOESelectButton> pSelect;
  std::unique_ptr<DOEColumnEdit> pFactors;
  DOEColumnFieldSet fields;
};

class DOECustomColumnsDialog : public DOEDialog {
 public:
  explicit DOECustomColumnsDialog(DOECustomVariant variant);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  void EnableEdits();

  DOECustomVariant variant_;
  bool twoLevel_;
  std::unique_ptr<DOEVariableList> pVarList;
  std::unique_ptr<DOESelectButton> pSelect;
  std::unique_ptr<DOEColumnEdit> pEdits[4];
  DOEColumnFieldSet fields;
};

class DOECustomLevelsDialog : public DOEDialog {
 public:
  // Binds the table control's library; the destructor releases it.
  explicit DOECustomLevelsDialog(DOECustomVariant variant);
  ~DOECustomLevelsDialog() override;
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  TableControlBinding table;

 private:
  INT4 Rows() const;
  void FillDefaults();
  void EnableEntry(bool on);

  DOECustomVariant variant_;
};
